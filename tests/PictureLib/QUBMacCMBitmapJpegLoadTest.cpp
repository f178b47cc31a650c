// The bridge's JPEG load gives the bitmap the picture itself gives when drawn: every layout
// (subsamplings, progressive, restart markers, grey, CMYK, odd sizes, cut files) byte for byte
// against the picture decoded by the image library and drawn into opaque RGBA by hand, and
// broken or mislabelled files as the general loader has them.
#include "PictureLib/QUBMacCMBitmap.h"

#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"
#include "ToolFixtures.h"

#include "platform/Pixel.h"

#include <QString>

#include <gtest/gtest.h>

using namespace jorv::test::toolfix;

namespace {

// The picture as the image library decodes it, drawn into 32-bit RGBA rows, bottom row first:
// the plain way the bridge's bitmap is held to. Empty when the library gives no picture.
Bytes drawnByHand(const std::string& path, long& width, long& height)
{
    CPicture picture(path.c_str(), std::int32_t(QUBMacCMBitmap::kFormatJPEG), false, true);
    if (!picture.pDibBlock || !picture.GetBits())
        return {};
    if (picture.head.biBitCount < 24)
        picture.IncreaseBpp(24);
    width = picture.head.biWidth;
    height = picture.head.biHeight;
    Bytes rgba;
    for (long y = 0; y < height; ++y) {
        const std::uint8_t* in = picture.GetBits(std::uint32_t(y));
        for (long x = 0; x < width; ++x, in += 3) {
            for (const std::uint8_t c : {in[2], in[1], in[0]})
                rgba.push_back(platform::premultiplyValue(c, 255));
            rgba.push_back(255);
        }
    }
    return rgba;
}

Bytes bitmapBytes(const QUBMacCMBitmap& bitmap)
{
    const std::uint8_t* data = bitmap.bitmapData();
    return Bytes(data, data + std::size_t(bitmap.bytesPerRow()) * std::size_t(bitmap.pixelsHigh()));
}

void expectDrawnByHand(const std::string& path, const std::string& name)
{
    SCOPED_TRACE(name);
    long width = 0;
    long height = 0;
    const Bytes expected = drawnByHand(path, width, height);
    ASSERT_FALSE(expected.empty());
    const auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(path), "unused");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), width);
    EXPECT_EQ(bitmap->pixelsHigh(), height);
    EXPECT_EQ(bitmap->samplesPerPixel(), 4);
    EXPECT_EQ(bitmap->bytesPerRow(), 4 * width);
    EXPECT_TRUE(bitmap->isAlphaPremultiplied());
    EXPECT_TRUE(bitmapBytes(*bitmap) == expected);
}

class QUBMacCMBitmapJpegLoadTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;
};

} // namespace

TEST_F(QUBMacCMBitmapJpegLoadTest, EveryLayoutLoadsAsThePictureDrawn)
{
    for (const JpegLayout& c : jpegLayouts())
        expectDrawnByHand(cjpegFixture(dir, c.name, c.width, c.height, c.channels, c.options),
                          c.name);
    expectDrawnByHand(cmykJpegFixture(dir, 45, 31), "cmyk");
}

// Cut files decode to their end with flat rows after the cut, as the picture has them.
TEST_F(QUBMacCMBitmapJpegLoadTest, CutFilesLoadAsThePictureDrawn)
{
    const Bytes whole = jorv::test::codectest::readFile(
        cjpegFixture(dir, "whole", 640, 480, 3, {"-quality", "90"}));
    for (const double part : {0.3, 0.85}) {
        const std::string path = dir.file(QStringLiteral("cut%1.jpg").arg(int(part * 100)));
        jorv::test::codectest::writeFile(
            path, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * part)));
        expectDrawnByHand(path, path);
    }
}

// A file whose data libjpeg refuses gives null; a picture of another format under a JPEG name
// loads as that format, as the general loader reads it.
TEST_F(QUBMacCMBitmapJpegLoadTest, BrokenAndMislabelledFilesLoadAsBefore)
{
    const std::string broken = dir.file("broken.jpg");
    jorv::test::codectest::writeFile(broken, Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x01});
    EXPECT_EQ(QUBMacCMBitmap::fromFile(QString::fromStdString(broken), "unused"), nullptr);

    const std::string empty = dir.file("empty.jpg");
    jorv::test::codectest::writeFile(empty, Bytes{});
    EXPECT_EQ(QUBMacCMBitmap::fromFile(QString::fromStdString(empty), "unused"), nullptr);

    const std::string bmp = dir.file("picture.jpg");
    CPicture picture;
    ASSERT_NE(picture.Create(7, 5, 24, PICTURE_FORMAT_BMP), nullptr);
    picture.GetBits(0)[0] = 200;
    ASSERT_TRUE(picture.Save(bmp.c_str(), PICTURE_FORMAT_BMP));
    const auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(bmp), "unused");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), 7);
    EXPECT_EQ(bitmap->pixelsHigh(), 5);
    // Blue 200 in the bottom left pixel, drawn as red, green, blue, alpha.
    EXPECT_EQ(bitmap->bitmapData()[2], 200);
    EXPECT_EQ(bitmap->bitmapData()[3], 255);
}
