// The bridge writes DVF working copies straight from the bitmap's rows: the file must be the one
// the image-object way writes (a straight-colour copy, an image object, a thumbnail resampled
// from a full copy), byte for byte, for every bitmap layout.
#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBMacCMBitmapTestSupport.h"

#include "CodecTestSupport.h"
#include "PictureLib/ownformats/CPictureDVF.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include "platform/Pixel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

// Noisy pixels (every colour byte and alpha value occurs), a few fully transparent ones.
std::unique_ptr<QUBMacCMBitmap> noisy(long wide, long high, long samples, bool drawn)
{
    // A drawn bitmap gets four samples whatever the samples argument says; the argument then only
    // feeds the seed. That is why the sample loop below asks the bitmap for its count.
    std::unique_ptr<QUBMacCMBitmap> bitmap = drawn
        ? QUBMacCMBitmap::createBitmapImageRep(nullptr, wide, high, 8, 4, true, wide * 4, 32)
        : jorv::test::bridgetest::patterned(wide, high, samples, 3);
    // The seed comes from the size and sample count alone, so a failing case has the same pixels
    // on the next run.
    std::uint32_t seed = 2024u + std::uint32_t(wide * 31 + high + samples);
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x) {
            auto* p = const_cast<std::uint8_t*>(jorv::test::bridgetest::at(*bitmap, x, y));
            seed = seed * 1103515245u + 12345u;
            // The | 1 keeps the other alpha values above zero, so exactly the pixels where x + 2y
            // divides by seven are transparent, such as (0,0), (5,1) and (3,2).
            const unsigned alpha = (x + 2 * y) % 7 == 0 ? 0 : (seed >> 24) | 1;
            for (long s = 0; s < bitmap->samplesPerPixel(); ++s) {
                const unsigned value = (seed >> (3 * s)) & 0xFF;
                // Drawn pixels are written premultiplied, so no colour exceeds its alpha: 200 at
                // alpha 51 is stored as 40. Other bitmaps keep the 200.
                p[s] = std::uint8_t(s == 3 ? alpha : drawn ? value * alpha / 255 : value);
            }
        }
    return bitmap;
}

// The image object the bridge used to fill before a save: straight colour, blue first.
void fillTheOldWay(CPicture& picture, const QUBMacCMBitmap& bitmap)
{
    const long wide = bitmap.pixelsWide();
    const long high = bitmap.pixelsHigh();
    const long samples = bitmap.samplesPerPixel();
    // Grey is widened to three equal bytes, and the rows of the copy are packed without padding:
    // 211 grey pixels take 633 bytes.
    const long rowBytes = wide * (samples == 1 ? 3 : samples);
    std::vector<std::uint8_t> copy(std::size_t(rowBytes * high));
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x) {
            const std::uint8_t* in = jorv::test::bridgetest::at(bitmap, x, y);
            std::uint8_t* out = copy.data() + y * rowBytes + x * (samples == 1 ? 3 : samples);
            for (long s = 0; s < (samples == 1 ? 3 : samples); ++s)
                out[s] = in[samples == 1 ? 0 : s];
        }
    // The division by alpha works in place on four-byte pixels, so it runs on the packed copy and
    // leaves the bitmap as the bridge saw it.
    if (bitmap.holdsPremultipliedColour())
        platform::unpremultiplyRGBA8888(platform::PixelBuffer{
            copy.data(), std::size_t(wide), std::size_t(high), std::size_t(rowBytes)});
    // ASSERT_TRUE returns without a value, so this helper has to be void and fills the caller's
    // picture by reference.
    ASSERT_TRUE(picture.CreateFromArray(copy.data(), std::uint32_t(wide), std::uint32_t(high),
                                        samples == 4 ? 32 : 24, std::uint32_t(rowBytes), false));
    // The swap walks the picture's own rows and so takes dwEffWidth as the stride; rowBytes
    // describes only the packed copy.
    QUBMacCMBitmap::swapRAndBComponents(picture.GetBits(), (unsigned long)(wide),
                                        (unsigned long)(high), picture.info.dwEffWidth, false);
}

// GoogleTest builds a new fixture for each test, so the tests never share a directory. Within one
// test the cases reuse the same file names.
class DvfRowWriterTest : public testing::Test {
protected:
    jorv::test::TempDir dir;
};

TEST_F(DvfRowWriterTest, BridgeFileIsTheImageObjectsFile)
{
    struct Case {
        long wide, high, samples;
        bool drawn;
    };
    // Four samples drawn and read, three, grey; wide, tall, a sliver, sizes at the thumbnail's.
    for (const Case& c :
         {Case{301, 257, 4, true}, Case{257, 301, 4, false}, Case{640, 97, 3, false},
          Case{211, 333, 1, false}, Case{1500, 2, 4, true}, Case{101, 101, 3, false},
          Case{100, 100, 4, true}, Case{99, 250, 4, false}}) {
        SCOPED_TRACE(testing::Message() << c.wide << " x " << c.high << " x " << c.samples);
        const auto bitmap = noisy(c.wide, c.high, c.samples, c.drawn);
        ASSERT_NE(bitmap, nullptr);
        const std::string bridged = dir.file("bridged.dvf");
        ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(bridged), 7u, 100));
        CPicture picture(0u);
        fillTheOldWay(picture, *bitmap);
        const std::string reference = dir.file("reference.dvf");
        ASSERT_TRUE(picture.Save(reference.c_str(), 7u));
        // Whole files are compared, so a difference outside the pixel data fails the case too.
        EXPECT_EQ(jorv::test::codectest::readFile(bridged),
                  jorv::test::codectest::readFile(reference));
    }
}

// The thumbnail shrunk while the rows are written is the one resampled from a full copy.
TEST_F(DvfRowWriterTest, ThumbnailIsTheResampledCopy)
{
    for (const auto& [wide, high, alpha] :
         {std::tuple{333, 211, true}, std::tuple{150, 1201, false}, std::tuple{2001, 3, true}}) {
        CPicture picture;
        ASSERT_TRUE(picture.Create(std::uint32_t(wide), std::uint32_t(high), 24, 0));
        std::uint32_t seed = 5;
        // The noise runs over the full row stride, so any padding bytes after the pixels are
        // filled as well.
        for (int y = 0; y < high; ++y)
            for (std::uint32_t x = 0; x < picture.info.dwEffWidth; ++x) {
                seed = seed * 1103515245u + 12345u;
                // The top byte is taken because the low bits of such a generator repeat after a
                // few steps.
                picture.GetBits(std::uint32_t(y))[x] = std::uint8_t(seed >> 24);
            }
        if (alpha) {
            ASSERT_TRUE(picture.AlphaCreate());
            picture.AlphaSet(1, 1, 7);
        }
        const std::string path = dir.file("picture.dvf");
        ASSERT_TRUE(picture.Save(path.c_str(), 7u));

        CPicture copy(picture, true, false, false);
        // The longer side becomes 100 and the other is scaled with integer division, but never
        // below 1: 333 x 211 gives 100 x 63, 150 x 1201 gives 12 x 100, and 2001 x 3 would give a
        // height of 0 and is raised to 1.
        const std::int32_t tw = wide > high ? 100 : std::max(1, wide * 100 / high);
        const std::int32_t th = wide > high ? std::max(1, high * 100 / wide) : 100;
        ASSERT_TRUE(copy.Resample(tw, th, 0));
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CPicture thumb;
        // The result is kept and checked only after fclose, since a failed ASSERT would return and
        // leave the file open.
        const bool read = thumb.Decode(file, 7u, true);
        std::fclose(file);
        ASSERT_TRUE(read);
        ASSERT_EQ(thumb.head.biWidth, tw);
        ASSERT_EQ(thumb.head.biHeight, th);
        // Only the three bytes per pixel are compared, which leaves row padding out of the check.
        for (std::int32_t y = 0; y < th; ++y)
            ASSERT_EQ(std::memcmp(thumb.GetBits(std::uint32_t(y)), copy.GetBits(std::uint32_t(y)),
                                  std::size_t(tw) * 3),
                      0)
                << "row " << y;
    }
}

} // namespace
