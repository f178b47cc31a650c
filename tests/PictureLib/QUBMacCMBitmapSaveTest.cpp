// The bridge's savers: the bitmap stays as it was, TIFF options, JRV key, option and container,
// per-thread settings, permissions, and the round trip through every writable format code.
#include "CodecTestSupport.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBMacCMBitmapTestSupport.h"

#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"
#include "ToolFixtures.h"

#include "platform/BitmapContext.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

using jorv::test::bridgetest::at;
using jorv::test::bridgetest::bytesOf;
using jorv::test::codectest::Bytes;
using jorv::test::codectest::readFile;

namespace {

// A smooth picture (so that JPEG stays close) with distinct rows: red grows to the right, green
// with the memory row, blue fixed; alpha falls along the diagonal.
std::unique_ptr<QUBMacCMBitmap> gradient(long wide, long high, long samples, long padding = 0)
{
    auto bitmap = jorv::test::bridgetest::patterned(wide, high, samples, padding);
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x) {
            auto* p = const_cast<std::uint8_t*>(at(*bitmap, x, y));
            p[0] = std::uint8_t(40 + 180 * x / std::max(1L, wide - 1));
            p[1] = std::uint8_t(30 + 200 * y / std::max(1L, high - 1));
            p[2] = 120;
            if (samples == 4)
                p[3] = std::uint8_t(255 - 9 * (x + y));
        }
    return bitmap;
}

// A container of page facts: node 999 holding the integer 7 under id 1.
CCustomFileStructure savedPageFacts()
{
    CCustomFileStructure inner(999);
    CSection leaf;
    int seven = 7;
    std::uint8_t value[5] = {};
    std::memcpy(value, &seven, 4);
    leaf.SetData(1, value, 5);
    inner.Add(&leaf);
    CCustomFileStructure outer;
    outer.Add(&inner);
    return outer;
}

// Largest difference of the colour samples of two bitmaps of the same size.
int colourDistance(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    int worst = 0;
    for (long y = 0; y < a.pixelsHigh(); ++y)
        for (long x = 0; x < a.pixelsWide(); ++x)
            for (int s = 0; s < 3; ++s)
                worst = std::max(worst, std::abs(int(at(a, x, y)[s]) - int(at(b, x, y)[s])));
    return worst;
}

// The picture as the image library reads it with the key; its rows compared with the bitmap's.
bool readsBackWithKey(const std::string& path, const char* key, const QUBMacCMBitmap& bitmap)
{
    CPicture back(path.c_str(), key, 1u, false, false);
    if (!back.GetBits() || back.head.biWidth != bitmap.pixelsWide())
        return false;
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        for (long x = 0; x < bitmap.pixelsWide(); ++x) {
            const tagRGBQUAD c = back.GetPixelColor(std::int32_t(x), std::int32_t(y));
            if (c.rgbRed != at(bitmap, x, y)[0] || c.rgbBlue != at(bitmap, x, y)[2])
                return false;
        }
    return true;
}

class QUBMacCMBitmapSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        QUBMacCMBitmap().init(); // no key or option left over from another test
    }
    jorv::test::TempDir dir;
};

} // namespace

TEST_F(QUBMacCMBitmapSaveTest, BitmapBytesAreUnchangedBySaving)
{
    for (const long samples : {3L, 4L}) {
        auto bitmap = gradient(7, 5, samples, 2);
        const auto before = bytesOf(*bitmap);
        for (const unsigned code : {1u, 4u, 5u, 7u, 10u}) {
            const QString path = dir.filePath(QStringLiteral("same%1-%2").arg(samples).arg(code));
            EXPECT_TRUE(bitmap->saveImageToFile(path, code, 90)) << code;
            EXPECT_EQ(bytesOf(*bitmap), before) << code;
        }
        EXPECT_FALSE(bitmap->saveImageToFile(dir.filePath("nowhere/x.png"), 4u, 90));
        EXPECT_EQ(bytesOf(*bitmap), before);
    }
    EXPECT_FALSE(QUBMacCMBitmap().saveImageToFile(dir.filePath("empty.png"), 4u, 90));
}

// A drawn (premultiplied) half-transparent red reaches the files that keep alpha as straight
// red at that alpha; the bitmap keeps its premultiplied bytes.
TEST_F(QUBMacCMBitmapSaveTest, PremultipliedBitmapsAreSavedStraight)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 3, 2, 8, 4, true, 12, 32);
    ASSERT_NE(bitmap, nullptr);
    {
        QImage view = bitmap->imageView();
        platform::BitmapContext context(view);
        context.fillRect(platform::Rect(0, 0, 2, 2), platform::Color(1, 0, 0, 0.5f));
    }
    ASSERT_TRUE(bitmap->isAlphaPremultiplied());
    const std::uint8_t alpha = at(*bitmap, 0, 0)[3];
    ASSERT_NEAR(alpha, 128, 1);
    ASSERT_NEAR(at(*bitmap, 0, 0)[0], alpha, 1); // premultiplied red
    const auto before = bytesOf(*bitmap);
    for (const auto& [code, extension] : {std::pair{4u, "png"}, {6u, "tga"}, {7u, "dvf"}}) {
        const QString path = dir.filePath(QStringLiteral("drawn.%1").arg(extension));
        ASSERT_TRUE(bitmap->saveImageToFile(path, code, 100)) << extension;
        EXPECT_EQ(bytesOf(*bitmap), before) << extension;
        auto back = QUBMacCMBitmap::fromFile(path, nullptr);
        ASSERT_NE(back, nullptr) << extension;
        ASSERT_EQ(back->samplesPerPixel(), 4) << extension;
        EXPECT_FALSE(back->isAlphaPremultiplied()) << extension;
        const std::uint8_t* half = at(*back, 1, 1);
        EXPECT_EQ(half[0], 255) << extension;
        EXPECT_EQ(half[1], 0) << extension;
        EXPECT_EQ(half[2], 0) << extension;
        EXPECT_EQ(half[3], alpha) << extension;
        EXPECT_EQ(at(*back, 2, 0)[3], 0) << extension; // never drawn: transparent
    }
}

TEST_F(QUBMacCMBitmapSaveTest, TiffIsLzwWithHorizontalDifferencing)
{
    if (!jorv::test::toolfix::requireTool("tiffinfo", "to read the written file"))
        return;
    auto bitmap = gradient(16, 8, 3);
    const QString path = dir.filePath("lzw.tif");
    ASSERT_TRUE(bitmap->saveImageToFile(path, 5u, 75));
    QString info;
    ASSERT_TRUE(jorv::test::toolfix::runTool("tiffinfo", {path}, &info));
    EXPECT_TRUE(info.contains("Compression Scheme: LZW")) << info.toStdString();
    EXPECT_TRUE(info.contains("horizontal differencing")) << info.toStdString();
}

TEST_F(QUBMacCMBitmapSaveTest, JrvCarriesKeyOptionVersionAndContainer)
{
    auto bitmap = gradient(24, 16, 3);
    const CCustomFileStructure facts = savedPageFacts();
    bitmap->setCustomFileStructure(&facts);
    bitmap->setXDpi(300);
    bitmap->setYDpi(300);
    QUBMacCMBitmap::setEncrptPassword("Page1234xyz"); // cut to 8 bytes
    QUBMacCMBitmap::setEncodeOption(0x10001);         // only the low 16 bits count
    const std::string path = dir.file("page.jrv");
    ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(path), 10u, 90));

    CPicture back(path.c_str(), "Page1234", 1u, false, false);
    ASSERT_NE(back.GetBits(), nullptr) << back.info.szLastError;
    EXPECT_EQ(back.info.nSaveOption, 1);
    EXPECT_EQ(back.info.nImgVersion, 1u);
    EXPECT_EQ(back.info.xDPI, 300);
    CSection* node = back.m_stCFS.Extract(999);
    ASSERT_NE(node, nullptr);
    CSection* leaf = node->Extract(1);
    ASSERT_NE(leaf, nullptr);
    int value = 0;
    EXPECT_EQ(leaf->Extract(1, value), 7);
    // The bridge's loader hands the picture over without the container.
    auto loaded = QUBMacCMBitmap::fromFile(QString::fromStdString(path), "Page1234");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->customFileStructure(), nullptr);
    EXPECT_LE(colourDistance(*loaded, *bitmap), 12);

    // Without a container the page is still written, with an empty one.
    bitmap->setCustomFileStructure(nullptr);
    EXPECT_TRUE(bitmap->saveImageToFile(dir.filePath("bare.jrv"), 10u, 90));
}

// An own-format file with a JPEG body is written from the bitmap's rows without copying them
// into an image first; the file is byte for byte the one the image made of a copy writes.
TEST_F(QUBMacCMBitmapSaveTest, OwnFormatJpegBodiesFromTheRowsEqualThoseFromACopy)
{
    struct Case {
        const char* name;
        long wide, high, samples, padding;
        bool noise;               // a body of several megabytes, enciphered in many pieces
        bool translucent = false; // the fourth samples not 255: no colour, so no difference
    };
    const Case cases[] = {
        {"opaque four samples", 240, 150, 4, 0, false},
        {"three samples with padded rows", 241, 97, 3, 5, false},
        {"thumbnail one pixel smaller both ways", 101, 100, 4, 8, false},
        {"tall", 60, 700, 3, 0, false},
        {"noise", 1200, 900, 4, 0, true},
        {"four samples of any fourth value", 333, 211, 4, 0, true, true},
    };
    std::mt19937 random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = gradient(c.wide, c.high, c.samples, c.padding);
        if (c.samples == 4)
            bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
        for (long y = 0; c.noise && y < c.high; ++y)
            for (long x = 0; x < c.wide; ++x)
                for (int s = 0; s < (c.translucent ? 4 : 3); ++s)
                    const_cast<std::uint8_t*>(at(*bitmap, x, y))[s] = std::uint8_t(random());
        bitmap->setXDpi(240);
        bitmap->setYDpi(180);
        for (const unsigned format : {8u, 9u, 10u}) {
            SCOPED_TRACE(format);
            // The image as the bridge filled it before: the rows copied, blue first.
            CPicture copy(0u);
            ASSERT_TRUE(copy.CreateFromArray(const_cast<std::uint8_t*>(bitmap->bitmapData()),
                                             std::uint32_t(c.wide), std::uint32_t(c.high),
                                             std::uint32_t(c.samples * 8),
                                             std::uint32_t(bitmap->bytesPerRow()), false));
            QUBMacCMBitmap::swapRAndBComponents(copy.GetBits(), (unsigned long)c.wide,
                                                (unsigned long)c.high, copy.info.dwEffWidth, false);
            copy.SetXDPI(240);
            copy.SetYDPI(180);
            copy.info.nQuality = 95;
            copy.info.nSaveOption = 1;
            copy.info.encption = 1;
            const std::string expected = dir.file(QStringLiteral("copy-%1").arg(format));
            if (format == 10u) {
                CCustomFileStructure none;
                copy.SetCustomFileStructure(none);
                ASSERT_TRUE(copy.Save(expected.c_str(), "Pict5678", 1u, format));
            } else {
                ASSERT_TRUE(copy.Save(expected.c_str(), format));
            }

            const QUBMacCMBitmap::OwnFormatSave own{1, "Pict5678"};
            const std::string path = dir.file(QStringLiteral("rows-%1").arg(format));
            ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(path), format, 95, own));
            const Bytes written = readFile(path);
            EXPECT_GT(written.size(), 1000u);
            EXPECT_TRUE(written == readFile(expected));
        }
    }
}

TEST_F(QUBMacCMBitmapSaveTest, InitClearsTheKeyOfItsOwnThreadOnly)
{
    // Rows bodies (option 0) are enciphered with the key, so the key a file was written with is
    // the one that reads it back.
    auto bitmap = gradient(8, 8, 3);
    QUBMacCMBitmap::setEncrptPassword("secret");
    QUBMacCMBitmap().init();
    const std::string cleared = dir.file("cleared.jrv");
    ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(cleared), 10u, 90));
    EXPECT_TRUE(readsBackWithKey(cleared, "", *bitmap));
    EXPECT_FALSE(readsBackWithKey(cleared, "secret", *bitmap));

    QUBMacCMBitmap::setEncrptPassword("secret");
    QUBMacCMBitmap::setEncrptPassword(""); // an empty text changes nothing
    std::thread([] {
        QUBMacCMBitmap().init();
        QUBMacCMBitmap::setEncrptPassword("other");
    }).join();
    const std::string kept = dir.file("kept.jrv");
    ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(kept), 10u, 90));
    EXPECT_TRUE(readsBackWithKey(kept, "secret", *bitmap));

    // Creating a bitmap clears the key as init does.
    QUBMacCMBitmap::setEncrptPassword("secret");
    auto other = QUBMacCMBitmap::createBitmapImageRep(nullptr, 1, 1, 8, 3, false, 3, 24);
    const std::string created = dir.file("created.jrv");
    ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(created), 10u, 90));
    EXPECT_TRUE(readsBackWithKey(created, "", *bitmap));
}

TEST_F(QUBMacCMBitmapSaveTest, FiltersCodeZeroResolutionAndGreyBitmaps)
{
    auto bitmap = gradient(5, 4, 3);
    bitmap->setXDpi(240);
    bitmap->setYDpi(120);
    const QString png = dir.filePath("by-extension.png");
    ASSERT_TRUE(bitmap->saveImageToFile(png, 0u, 90));
    auto back = QUBMacCMBitmap::fromFile(png, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getXDpi(), 240);
    EXPECT_EQ(back->getYDpi(), 120);
    EXPECT_EQ(colourDistance(*back, *bitmap), 0);

    // The DVF flag wins over the filter given.
    const std::string dvf = dir.file("copy.png");
    ASSERT_TRUE(bitmap->saveImageToFile(QString::fromStdString(dvf), "image/png", 100, true));
    CPicture asDvf(dvf.c_str(), 7, false, false);
    EXPECT_NE(asDvf.GetBits(), nullptr);
    EXPECT_EQ(asDvf.info.dwType, 7u);
    EXPECT_FALSE(bitmap->saveImageToFile(dir.filePath("unknown.xyz"), "image/xyz", 100, false));

    auto grey = jorv::test::bridgetest::patterned(3, 2, 1);
    const QString greyPath = dir.filePath("grey.bmp");
    ASSERT_TRUE(grey->saveImageToFile(greyPath, 1u, 100));
    auto greyBack = QUBMacCMBitmap::fromFile(greyPath, nullptr);
    ASSERT_NE(greyBack, nullptr);
    EXPECT_EQ(at(*greyBack, 2, 1)[0], jorv::test::bridgetest::sampleAt(2, 1, 0));
    EXPECT_EQ(at(*greyBack, 2, 1)[2], jorv::test::bridgetest::sampleAt(2, 1, 0));
}

TEST_F(QUBMacCMBitmapSaveTest, SavedFilesAreNotWorldWritable)
{
    const mode_t mask = ::umask(022);
    auto bitmap = gradient(2, 2, 3);
    const QString path = dir.filePath("mode.bmp");
    ASSERT_TRUE(bitmap->saveImageToFile(path, 1u, 100));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ::umask(mask);
}

// Saved with every format code of the format table that has a codec and loaded again through
// the bridge: the same pixels, the same row order. The rows come from the table and the codecs'
// facts, so a new codec is covered without a new row.
TEST_F(QUBMacCMBitmapSaveTest, RoundTripThroughEveryWritableFormat)
{
    // JPEG's chroma subsampling blurs this steep little gradient by up to 20; rows out of order
    // would differ by 160 and more. The bridge writes TIFF with LZW, which is exact although the
    // format may hold JPEG-coded pixels.
    const auto tolerance = [](unsigned code) {
        return FindPictureCodec(code)->facts.lossy && code != QUBMacCMBitmap::kFormatTIFF ? 24 : 0;
    };
    auto smooth = gradient(9, 6, 3, 1);
    // GIF keeps 24-bit pictures through the standard palette with error diffusion, which is
    // exact only for colours of that palette: black and white, in rows that differ.
    auto blackAndWhite = jorv::test::bridgetest::patterned(9, 6, 3, 1);
    for (long y = 0; y < 6; ++y)
        for (long x = 0; x < 9; ++x)
            std::memset(const_cast<std::uint8_t*>(at(*blackAndWhite, x, y)),
                        (x * 7 + y * 3) % 5 < 2 ? 255 : 0, 3);
    for (unsigned code = 0; code < kPictureFormatCount; ++code) {
        const PictureCodecOps* codec = FindPictureCodec(code);
        if (!codec)
            continue;
        const char* extension = pic_idesc[code].extension;
        // A palette format is checked with colours of its standard palette.
        const QUBMacCMBitmap* bitmap = codec->facts.deepestWrite < 24 ? blackAndWhite.get()
                                                                      : smooth.get();
        const QString path = dir.filePath(QStringLiteral("round.%1").arg(extension));
        ASSERT_TRUE(bitmap->saveImageToFile(path, code, 100)) << extension;
        auto back = QUBMacCMBitmap::fromFile(path, "");
        ASSERT_NE(back, nullptr) << extension;
        ASSERT_EQ(back->pixelsWide(), 9) << extension;
        ASSERT_EQ(back->pixelsHigh(), 6) << extension;
        EXPECT_LE(colourDistance(*back, *bitmap), tolerance(code)) << extension;
    }

    // Alpha survives the formats that keep it: straight samples, as files hold them, go out and
    // come back byte for byte.
    auto translucent = gradient(6, 4, 4);
    translucent->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    for (const auto& [code, extension] : {std::pair{4u, "png"}, {6u, "tga"}, {7u, "dvf"}}) {
        const QString path = dir.filePath(QStringLiteral("alpha.%1").arg(extension));
        ASSERT_TRUE(translucent->saveImageToFile(path, code, 100));
        auto back = QUBMacCMBitmap::fromFile(path, nullptr);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->samplesPerPixel(), 4) << code;
        EXPECT_EQ(bytesOf(*back), bytesOf(*translucent)) << code;
    }
}
