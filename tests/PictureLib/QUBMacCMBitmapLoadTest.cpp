// The bridge's loaders: formats and depths, resolution, keys, the size limit and its alert (also
// from a worker thread), the 24-bit loader and bitmaps made from image objects.
#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBMacCMBitmapTestSupport.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"
#include "TestEnvironment.h"
#include "ToolFixtures.h"

#include "platform/Alert.h"
#include "platform/BitmapContext.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using jorv::test::bridgetest::at;

namespace {

// Makes a fixture with ImageMagick; the test fails when the tool is missing or fails.
#define MAKE_WITH_CONVERT(...)                                                                     \
    do {                                                                                           \
        if (!jorv::test::toolfix::requireTool("convert", "to write the fixture"))                  \
            return;                                                                                \
        ASSERT_TRUE(jorv::test::toolfix::runTool("convert", QStringList{__VA_ARGS__}));            \
    } while (false)

} // namespace

// A JPEG has no alpha, yet this loader gives four samples with alpha 255. The density of 300
// written into the file is not passed on: both resolutions read 0.
TEST(QUBMacCMBitmapLoadTest, JpegLoadsAsRgbaWithTheBottomRowFirstAndNoDpi)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath("photo.jpg");
    // The picture is blue with its upper two rows painted red, so that the row order can be told
    // from the colours. The macro leaves the test when the tool is missing.
    MAKE_WITH_CONVERT("-size", "4x4", "xc:blue", "-fill", "red", "-draw", "rectangle 0,0 3,1",
                      "-density", "300", "-quality", "100", path);
    auto bitmap = QUBMacCMBitmap::fromFile(path, "unused");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 4);
    EXPECT_TRUE(bitmap->hasAlpha());
    EXPECT_EQ(bitmap->bytesPerRow(), 16);
    EXPECT_EQ(bitmap->getXDpi(), 0);
    EXPECT_EQ(bitmap->getYDpi(), 0);
    // Memory row 0 is the bottom of the picture and row 3 the top. JPEG is lossy, so the colours
    // are held to limits and not to exact values.
    const std::uint8_t* bottom = at(*bitmap, 1, 0);
    const std::uint8_t* top = at(*bitmap, 1, 3);
    EXPECT_LT(bottom[0], 40);
    EXPECT_GT(bottom[2], 215);
    EXPECT_GT(top[0], 215);
    EXPECT_LT(top[2], 40);
    EXPECT_EQ(top[3], 255);
    // Drawn into by the toolkit path: premultiplied.
    EXPECT_TRUE(bitmap->isAlphaPremultiplied());
}

// The file holds red at half alpha; the bitmap holds that red already multiplied by the alpha, and
// no resolution.
TEST(QUBMacCMBitmapLoadTest, TiffLoadsAsPremultipliedRgba)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath("half.tif");
    MAKE_WITH_CONVERT("-size", "2x2", "xc:rgba(255,0,0,0.5)", "-depth", "8", path);
    auto bitmap = QUBMacCMBitmap::fromFile(path, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 4);
    EXPECT_EQ(bitmap->getXDpi(), 0);
    const std::uint8_t* p = at(*bitmap, 0, 0);
    // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(p[3], 128, 1);
    EXPECT_NEAR(p[0], p[3], 1); // red 255 at half alpha
    EXPECT_EQ(p[1], 0);
}

TEST(QUBMacCMBitmapLoadTest, TiffWithAssociatedAlphaKeepsItsStoredColours)
{
    // Stored premultiplied: red 128 at alpha 128 is full red at half opacity.
    jorv::test::TempDir dir;
    const QString path = dir.filePath("associated.tif");
    if (!jorv::test::toolfix::requireTool("convert", "to write the fixture"))
        return;
    // The define makes the tool store the colours already multiplied by alpha. A loader that
    // multiplied them once more would give a red of about 128 x 128 / 255 = 64 instead of 128.
    ASSERT_TRUE(jorv::test::toolfix::runTool("convert",
                                             {"-size", "2x2", "xc:rgba(255,0,0,0.5)", "-depth", "8",
                                              "-define", "tiff:alpha=associated", path}));
    auto bitmap = QUBMacCMBitmap::fromFile(path, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->isAlphaPremultiplied());
    const std::uint8_t* p = at(*bitmap, 1, 1);
    EXPECT_NEAR(p[3], 128, 1);
    EXPECT_NEAR(p[0], p[3], 1);
    EXPECT_EQ(p[1], 0);
}

// The load says a picture is opaque only where its loader wrote every alpha byte as 255: a
// colour or grey JPEG, a TIFF without alpha. A file whose name says JPEG but that holds a PNG
// with alpha keeps its alpha and is not said to be opaque; nor is any format the image library
// reads (the load has not looked).
TEST(QUBMacCMBitmapLoadTest, TheLoadSaysOpaqueOnlyWhereItWroteEveryAlphaItself)
{
    jorv::test::TempDir dir;
    // One fixture and what its load has to report. The flag and the pixel count are separate
    // expectations: opaque requires a count of 0, but a count of 0 does not require opaque.
    struct Case {
        const char* name;
        QStringList made;
        // Prefix put before the output path. It fixes the format the tool writes, whatever the
        // file's extension says; an empty one leaves the choice to the extension.
        const char* writtenAs;
        bool opaque;
        // Number of pixels whose alpha is not 255.
        long translucentPixels;
    };
    // Fixtures are 9 x 7, so a wholly translucent one counts 63 pixels. The last case has alpha
    // 255 in all its pixels and still is not called opaque, because it comes through the image
    // library.
    const Case cases[] = {
        {"colour.jpg", {"-size", "9x7", "plasma:", "-quality", "90"}, "", true, 0},
        {"grey.jpg", {"-size", "9x7", "gradient:", "-colorspace", "Gray"}, "", true, 0},
        {"rgb.tif", {"-size", "9x7", "xc:rgb(10,20,30)", "-alpha", "off"}, "", true, 0},
        {"half.tif", {"-size", "9x7", "xc:rgba(255,0,0,0.5)", "-depth", "8"}, "", false, 63},
        {"png.jpg", {"-size", "9x7", "xc:rgba(10,20,30,0.4)"}, "PNG32:", false, 63},
        {"rgba.png", {"-size", "9x7", "xc:rgb(10,20,30)"}, "PNG32:", false, 0},
    };
    if (!jorv::test::toolfix::requireTool("convert", "to write the fixtures"))
        return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // For png.jpg the argument becomes PNG32: followed by the path, which writes a PNG under a
        // JPEG name.
        ASSERT_TRUE(jorv::test::toolfix::runTool(
            "convert", c.made + QStringList{QString::fromLatin1(c.writtenAs) + path}));
        const QUBMacCMBitmap::Loaded loaded = QUBMacCMBitmap::loadFile(path, nullptr);
        ASSERT_NE(loaded.bitmap, nullptr);
        // The count below reads sample 3 of each pixel, so the test stops here if a bitmap has
        // fewer than four samples.
        ASSERT_EQ(loaded.bitmap->samplesPerPixel(), 4);
        EXPECT_EQ(loaded.opaque, c.opaque);
        long translucent = 0;
        for (long y = 0; y < loaded.bitmap->pixelsHigh(); ++y)
            for (long x = 0; x < loaded.bitmap->pixelsWide(); ++x)
                translucent += at(*loaded.bitmap, x, y)[3] != 255;
        EXPECT_EQ(translucent, c.translucentPixels);
        // The same bitmap as the plain load gives.
        const auto plain = QUBMacCMBitmap::fromFile(path, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(std::memcmp(plain->bitmapData(), loaded.bitmap->bitmapData(), plain->byteCount()),
                  0);
    }
}

// PNG goes through the image library: three-sample pictures stay at three samples, the resolution
// is kept, and an alpha channel comes through with straight colours.
TEST(QUBMacCMBitmapLoadTest, PngKeepsItsResolutionAndAlpha)
{
    jorv::test::TempDir dir;
    const QString rgb = dir.filePath("rgb.png");
    MAKE_WITH_CONVERT("-size", "3x2", "xc:rgb(10,20,30)", "-units", "PixelsPerInch", "-density",
                      "150", "PNG24:" + rgb);
    auto opaque = QUBMacCMBitmap::fromFile(rgb, nullptr);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->samplesPerPixel(), 3);
    // PNG stores resolution in pixels per metre, so the 150 has been converted back from about 150
    // / 0.0254 = 5906.
    EXPECT_EQ(opaque->getXDpi(), 150);
    EXPECT_EQ(opaque->getYDpi(), 150);
    EXPECT_EQ(at(*opaque, 2, 1)[0], 10);
    EXPECT_EQ(at(*opaque, 2, 1)[2], 30);

    const QString rgba = dir.filePath("rgba.png");
    MAKE_WITH_CONVERT("-size", "2x2", "xc:rgba(10,20,30,0.4)", "PNG32:" + rgba);
    auto translucent = QUBMacCMBitmap::fromFile(rgba, nullptr);
    ASSERT_NE(translucent, nullptr);
    EXPECT_EQ(translucent->samplesPerPixel(), 4);
    EXPECT_EQ(translucent->bytesPerRow(), 8);
    const std::uint8_t* p = at(*translucent, 1, 1);
    // The colours stay 10 and 30 beside alpha 0.4 x 255 = 102. Premultiplied they would have been
    // 4 and 12.
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 102);
    EXPECT_FALSE(translucent->isAlphaPremultiplied());
}

// A half-transparent red pixel and a fully transparent green one, read from a PNG and drawn
// onto white and onto black: pink and dark red, and nothing where the picture is transparent.
TEST(QUBMacCMBitmapLoadTest, StraightPngDrawsAsItShows)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath("half.png");
    // This QImage format holds straight colours, so the file gets red 255 beside alpha 128, and a
    // green of 255 in a pixel that must not show at all.
    QImage file(2, 1, QImage::Format_RGBA8888);
    file.setPixelColor(0, 0, QColor(255, 0, 0, 128));
    file.setPixelColor(1, 0, QColor(0, 255, 0, 0));
    ASSERT_TRUE(file.save(path, "PNG"));
    auto bitmap = QUBMacCMBitmap::fromFile(path, nullptr);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->samplesPerPixel(), 4);
    EXPECT_FALSE(bitmap->isAlphaPremultiplied());
    EXPECT_EQ(at(*bitmap, 0, 0)[0], 255);
    EXPECT_EQ(at(*bitmap, 0, 0)[3], 128);

    struct Case {
        QColor background;
        int red[3];   // the half-transparent pixel drawn
        int clear[3]; // the transparent one: the background
    };
    // Over white, red stays 128 + 127 = 255 while green and blue keep 127 of the background; over
    // black, 128 of red is left. Where alpha is 0 the background has to come through exactly,
    // without a trace of the hidden green.
    const Case cases[] = {{Qt::white, {255, 127, 127}, {255, 255, 255}},
                          {Qt::black, {128, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        QImage canvas(2, 1, QImage::Format_RGBA8888_Premultiplied);
        canvas.fill(c.background);
        {
            // The inner block ends the context's life before the canvas is read, so the drawing is
            // over by the time its pixels are checked.
            platform::BitmapContext context(canvas);
            context.drawImage(bitmap->imageView(), platform::Rect(0, 0, 2, 1));
        }
        // Both pixels lie in this one row, four bytes each: the red one at p[0], the transparent
        // one at p[4].
        const uchar* p = canvas.constScanLine(0);
        for (int s = 0; s < 3; ++s) {
            EXPECT_NEAR(p[s], c.red[s], 1) << c.background.name().toStdString() << " " << s;
            EXPECT_EQ(p[4 + s], c.clear[s]) << c.background.name().toStdString() << " " << s;
        }
    }
}

TEST(QUBMacCMBitmapLoadTest, PaletteBmpLoadsAs24Bit)
{
    // 5 x 3, 8 bits a pixel, palette entry i = (red 10 i, green 20, blue 200 - 10 i); pixel
    // (x, stored row y) has index x + y.
    jorv::test::codectest::Builder bmp;
    // BMP rows are padded to a multiple of four bytes: 5 one-byte indices take 8.
    const int rowBytes = 8;
    // The pixels follow the 14-byte file header, the 40-byte info header and 256 palette entries
    // of 4 bytes, at byte 1078.
    const int dataAt = 14 + 40 + 256 * 4;
    bmp.str("BM").u32(dataAt + rowBytes * 3).u32(0).u32(dataAt);
    // The height of 3 is positive, which in a BMP means that the bottom row is stored first. The
    // resolution of 2835 pixels per metre is 72 dpi, the value expected below.
    bmp.u32(40).u32(5).u32(3).u16(1).u16(8).u32(0).u32(rowBytes * 3).u32(2835).u32(2835);
    bmp.u32(256).u32(0);
    // Palette entries are stored blue, green, red and a spare byte. The clamps keep high entries
    // within a byte, for example entry 30 with red 255 and blue 0; the pixels use indices 0 to 6.
    for (int i = 0; i < 256; ++i)
        bmp.u8(std::max(0, 200 - 10 * i)).u8(20).u8(std::min(255, 10 * i)).u8(0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            bmp.u8(x + y);
        // Three zero bytes fill the row up to 8.
        bmp.fill(rowBytes - 5, 0);
    }
    jorv::test::TempDir dir;
    const std::string path = dir.file("palette.bmp");
    jorv::test::codectest::writeFile(path, bmp.b);

    auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 3);
    EXPECT_FALSE(bitmap->hasAlpha());
    EXPECT_EQ(bitmap->bytesPerRow(), 16); // the image's rows, 4-byte aligned
    EXPECT_EQ(bitmap->getXDpi(), 72);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 5; ++x) {
            // Stored row y is memory row y, so no flip is needed here. Pixel (4, 2) has index 6
            // and gives red 60, green 20, blue 140.
            EXPECT_EQ(at(*bitmap, x, y)[0], 10 * (x + y));
            EXPECT_EQ(at(*bitmap, x, y)[1], 20);
            EXPECT_EQ(at(*bitmap, x, y)[2], 200 - 10 * (x + y));
        }
}

TEST(QUBMacCMBitmapLoadTest, PathWithoutExtensionTriesEveryFormat)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath("picture");
    MAKE_WITH_CONVERT("-size", "2x2", "xc:rgb(1,2,3)", "PNG24:" + path);
    // Without an extension the name yields format 0. The load below still succeeds, so 0 does not
    // stop it but leaves the format to be found from the file.
    EXPECT_EQ(QUBMacCMBitmap::getImageFormat(path, false), 0u);
    auto bitmap = QUBMacCMBitmap::fromFile(path, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(at(*bitmap, 0, 0)[2], 3);
}

// The same file is loaded without and with its key, so the nulls cannot come from a bad file.
TEST(QUBMacCMBitmapLoadTest, JrvNeedsAKey)
{
    jorv::test::TempDir dir;
    const std::string path = dir.file("page.jrv");
    CPicture picture;
    jorv::test::testimg::fill(picture, 6, 4, 24);
    ASSERT_TRUE(picture.Save(path.c_str(), "key", 1, 10));

    // Without a key both loaders refuse the file: the general one and the 24-bit one, chosen by
    // the third argument.
    EXPECT_EQ(QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr, true), nullptr);
    // A key that names no file is not even looked for.
    EXPECT_EQ(QUBMacCMBitmap::fromFile(dir.filePath("missing.jrv"), nullptr), nullptr);
    auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(path), "key");
    ASSERT_NE(bitmap, nullptr);
    const tagRGBQUAD c = jorv::test::testimg::colourAt(2, 1);
    // The bitmap stores red first, so samples 0 and 2 are compared with the named fields of the
    // colour and not with its byte order.
    EXPECT_EQ(at(*bitmap, 2, 1)[0], c.rgbRed);
    EXPECT_EQ(at(*bitmap, 2, 1)[2], c.rgbBlue);
}

TEST(QUBMacCMBitmapLoadTest, UnreadableFilesGiveNullWithoutAlert)
{
    jorv::test::TempDir dir;
    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The hook records alerts and has to be in place before the first load. A count of 0 shows
    // that unreadable and missing files are reported by null alone.
    platform::AlertTestHook hook;
    EXPECT_EQ(QUBMacCMBitmap::fromFile(text, nullptr), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::fromFile(dir.filePath("missing.jpg"), nullptr), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::fromFile(dir.filePath("missing.bmp"), nullptr, false), nullptr);
    EXPECT_EQ(hook.count(), 0);
}

// The limit is on the area, 8000 x 5335 = 42,680,000 pixels, and not on either side; an area equal
// to it passes. In the last check 65536 x 65537 is 65536 more than 2 to the 32nd, so a 32-bit
// product would come out as just 65536.
TEST(QUBMacCMBitmapLoadTest, SizeLimitIsTheAreaOf8000By5335)
{
    EXPECT_FALSE(QUBMacCMBitmap::exceedsSizeLimit(8000, 5335));
    // Wider than 8000, but at 36,000,000 pixels still below the limit.
    EXPECT_FALSE(QUBMacCMBitmap::exceedsSizeLimit(9000, 4000));
    EXPECT_FALSE(QUBMacCMBitmap::exceedsSizeLimit(5335, 8000));
    // One more column gives 42,685,335 pixels and one more row 42,688,000; both are over.
    EXPECT_TRUE(QUBMacCMBitmap::exceedsSizeLimit(8001, 5335));
    EXPECT_TRUE(QUBMacCMBitmap::exceedsSizeLimit(8000, 5336));
    // 32-bit products would wrap to a small area here.
    EXPECT_TRUE(QUBMacCMBitmap::exceedsSizeLimit(65536, 65537));
}

// Shares one oversized picture among the tests of the suite, because writing some 42 million
// pixels for each of them would be slow.
class QUBMacCMBitmapBigLoadTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new jorv::test::TempDir;
        // 8001 x 5335 is one column over the limit, the smallest step past it at this height.
        jorv::test::bridgetest::writePlainPng(s_dir->filePath("over.png"), 8001, 5335);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        // Cleared after the delete so that no dangling pointer stays behind in the static.
        s_dir = nullptr;
    }
    // Usable only between the suite's set-up and tear-down, while s_dir points to a directory.
    static QString over() { return s_dir->filePath("over.png"); }
    static inline jorv::test::TempDir* s_dir = nullptr;
};

TEST_F(QUBMacCMBitmapBigLoadTest, OversizedPictureGivesNullAndOneAlert)
{
    platform::AlertTestHook hook;
    EXPECT_EQ(QUBMacCMBitmap::fromFile(over(), nullptr), nullptr);
    // Has to stop the test on a mismatch: front() on an empty list of records would be undefined.
    ASSERT_EQ(hook.count(), 1);
    const platform::AlertRecord alert = hook.records().front();
    EXPECT_EQ(alert.request.style, platform::AlertStyle::Critical);
    EXPECT_EQ(alert.request.titleKey, "Error");
    EXPECT_EQ(alert.request.textKey, "IMG_MAX_LIMIT_ERR");
    EXPECT_EQ(alert.request.defaultButtonKey, "OK");
    // Empty keys for the other two buttons mean that OK is the sole choice.
    EXPECT_TRUE(alert.request.alternateButtonKey.isEmpty());
    EXPECT_TRUE(alert.request.otherButtonKey.isEmpty());
}

// The load runs on a worker while this thread plays the GUI thread and handles events. The refusal
// has to be the same as on the GUI thread: no bitmap and one alert.
TEST_F(QUBMacCMBitmapBigLoadTest, AlertOfAWorkerLoadRunsOnTheGuiThread)
{
    std::atomic<bool> onGuiThread{false};
    // Called when the alert comes up, in place of a user's answer. It notes whether the current
    // thread is the one the application object lives on, and answers with the default button.
    platform::AlertTestHook hook([&](const platform::AlertRecord&) {
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return platform::Alert::DefaultReturn;
    });
    std::atomic<bool> done{false};
    // Starts as true so that the check below passes only if the worker has stored its result. A
    // plain bool is enough: it is read after the join.
    bool loaded = true;
    // The 24-bit loader, which applies the same limit.
    std::thread worker([&] {
        loaded = QUBMacCMBitmap::fromFile(over(), nullptr, false) != nullptr;
        done = true;
    });
    // The events have to be handled here until the worker is done. Joining at once would block
    // this thread, and the worker's alert would have no event loop to run in.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(hook.count(), 1);
    EXPECT_TRUE(onGuiThread);
}

TEST_F(QUBMacCMBitmapBigLoadTest, PicturesUpToTheAreaLoad)
{
    platform::AlertTestHook hook;
    // One picture exactly at the limit and one that is wider but smaller in area; neither may be
    // refused or raise an alert.
    for (const auto& [wide, high] : {std::pair{8000, 5335}, std::pair{9000, 4000}}) {
        const QString path = s_dir->filePath(QStringLiteral("%1x%2.png").arg(wide).arg(high));
        ASSERT_TRUE(jorv::test::bridgetest::writePlainPng(path, wide, high));
        auto bitmap = QUBMacCMBitmap::fromFile(path, nullptr);
        ASSERT_NE(bitmap, nullptr) << wide << "x" << high;
        EXPECT_EQ(bitmap->pixelsWide(), wide);
        EXPECT_EQ(bitmap->pixelsHigh(), high);
        // The directory lives until the suite ends, so each big file is removed as soon as it has
        // been checked.
        QFile::remove(path);
    }
    EXPECT_EQ(hook.count(), 0);
}

// With the third argument given, the result has three samples even for a PNG with alpha, and a
// JPEG is decoded for its colour space flag as well.
TEST(QUBMacCMBitmapLoadTest, TwentyFourBitLoaderKeepsTheImageRowsAndItsColourSpace)
{
    jorv::test::TempDir dir;
    const QString rgba = dir.filePath("rgba.png");
    MAKE_WITH_CONVERT("-size", "3x2", "xc:rgba(10,20,30,0.4)", "-units", "PixelsPerInch",
                      "-density", "200", "PNG32:" + rgba);
    auto bitmap = QUBMacCMBitmap::fromFile(rgba, nullptr, true);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 3);
    // Rows keep the image's alignment: 3 x 3 = 9 bytes, padded to 12.
    EXPECT_EQ(bitmap->bytesPerRow(), 12);
    // The alpha of 0.4 is dropped without touching the colours: 10 and 30 are the stored values,
    // neither multiplied nor blended with a background.
    EXPECT_EQ(at(*bitmap, 2, 1)[0], 10);
    EXPECT_EQ(at(*bitmap, 2, 1)[2], 30);
    EXPECT_EQ(bitmap->getXDpi(), 200);

    // JPEG goes through the image library here, and the flag is the decoder's colour space on
    // the loading thread only.
    const QString jpeg = dir.filePath("grey.jpg");
    MAKE_WITH_CONVERT("-size", "4x4", "xc:gray50", "-colorspace", "Gray", jpeg);
    auto grey = QUBMacCMBitmap::fromFile(jpeg, nullptr, false);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->samplesPerPixel(), 3);
    const int flag = grey->getColorSpace();
    EXPECT_NE(flag, 0);
    // Starts at -1, so that a 0 afterwards must have been read by the thread.
    int otherThread = -1;
    std::thread([&] { otherThread = QUBMacCMBitmap().getColorSpace(); }).join();
    EXPECT_EQ(otherThread, 0);
    // init() is called on another, temporary bitmap and still clears what grey reports. The flag
    // belongs to the thread and not to the object, so it has to be read before anything else
    // resets it.
    QUBMacCMBitmap().init();
    EXPECT_EQ(grey->getColorSpace(), 0);
}

TEST(QUBMacCMBitmapLoadTest, TwentyFourBitLoaderGivesAColourJpegAsTheImageLibraryDecodesIt)
{
    // A colour JPEG goes straight into the bitmap: the same rows (padding included), the same
    // resolution and flag as the image library's decode with its blue and red swapped.
    jorv::test::TempDir dir;
    const QString jpeg = dir.filePath("colour.jpg");
    // The lime point marks the top left corner, which shows the row order. The two densities
    // differ, so horizontal and vertical resolution cannot be mixed up unnoticed.
    MAKE_WITH_CONVERT("-size", "5x3", "gradient:red-blue", "-fill", "lime", "-draw", "point 0,0",
                      "-units", "PixelsPerInch", "-density", "240x180", "-quality", "90", jpeg);
    auto bitmap = QUBMacCMBitmap::fromFile(jpeg, nullptr, false);
    ASSERT_NE(bitmap, nullptr);
    // Read before the second decode: the flag is shared by the loads of this thread, and the
    // CPicture below decodes the same file again.
    const int flag = bitmap->getColorSpace();
    CPicture picture(QFile::encodeName(jpeg).constData(), PICTURE_FORMAT_JPG, false, false);
    ASSERT_NE(picture.GetBits(0), nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 3);
    EXPECT_FALSE(bitmap->hasAlpha());
    EXPECT_EQ(bitmap->pixelsWide(), 5);
    EXPECT_EQ(bitmap->pixelsHigh(), 3);
    // Stops the test if the row lengths differ, since the loop below walks both buffers row by row
    // and compares them at equal offsets.
    ASSERT_EQ(bitmap->bytesPerRow(), long(picture.info.dwEffWidth));
    EXPECT_EQ(bitmap->bytesPerRow(), 16);
    EXPECT_EQ(bitmap->getXDpi(), 240);
    EXPECT_EQ(bitmap->getYDpi(), 180);
    EXPECT_EQ(bitmap->getXDpi(), picture.info.xDPI);
    EXPECT_EQ(flag, picture.info.nColorSpace);
    for (long y = 0; y < 3; ++y) {
        const std::uint8_t* ours = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        const std::uint8_t* theirs = picture.GetBits(0) + y * picture.info.dwEffWidth;
        for (long x = 0; x < 5; ++x) {
            // The bitmap has red first and the image library blue first, so samples 0 and 2 are
            // compared crosswise and green directly.
            EXPECT_EQ(ours[x * 3], theirs[x * 3 + 2]) << x << "," << y;
            EXPECT_EQ(ours[x * 3 + 1], theirs[x * 3 + 1]) << x << "," << y;
            EXPECT_EQ(ours[x * 3 + 2], theirs[x * 3]) << x << "," << y;
        }
        // The row's padding is written, as zeros.
        EXPECT_EQ(ours[15], 0);
    }
    // The top row (last in memory) starts with the lime point.
    const std::uint8_t* lime = bitmap->bitmapData() + 2 * bitmap->bytesPerRow();
    // Lime is 0, 255, 0, but JPEG compression blurs a single point into its surroundings, so wide
    // limits are used.
    EXPECT_LT(lime[0], 60);
    EXPECT_GT(lime[1], 180);
}

// Three kinds of picture are handed over, 24-bit, 32-bit with alpha and 8-bit with a palette, and
// then an empty one and null.
TEST(QUBMacCMBitmapLoadTest, BitmapFromAnImageObjectLeavesItsPixelsAlone)
{
    CPicture picture;
    jorv::test::testimg::fill(picture, 3, 2, 24);
    picture.SetXDPI(300);
    // A copy of the whole pixel buffer, padding included, taken before the call. The swap of red
    // and blue has to happen in the bitmap and not in the picture's own memory.
    const std::vector<std::uint8_t> before(picture.GetBits(),
                                           picture.GetBits() + picture.head.biSizeImage);
    auto bitmap = QUBMacCMBitmap::createBitmapImageRepFromPicture(&picture);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->samplesPerPixel(), 3);
    EXPECT_EQ(bitmap->bytesPerRow(), std::int32_t(picture.info.dwEffWidth));
    // The 300 dpi set on the picture is not carried over; a bitmap made this way reports 0.
    EXPECT_EQ(bitmap->getXDpi(), 0);
    const tagRGBQUAD c = jorv::test::testimg::colourAt(2, 1);
    EXPECT_EQ(at(*bitmap, 2, 1)[0], c.rgbRed);
    EXPECT_EQ(at(*bitmap, 2, 1)[2], c.rgbBlue);
    EXPECT_EQ(
        std::vector<std::uint8_t>(picture.GetBits(), picture.GetBits() + picture.head.biSizeImage),
        before);

    // A picture with alpha hands over its 32-bit copy.
    CPicture source;
    // Set before the picture and its alpha are created, so that the 32-bit copy exists by the time
    // it is needed; the check of pDib32 below confirms it.
    source.bKeepDib32 = true;
    ASSERT_NE(source.Create(2, 2, 32, 0), nullptr);
    ASSERT_NE(source.AlphaCreate(), nullptr);
    ASSERT_NE(source.pDib32, nullptr);
    std::vector<std::uint8_t> bgra(16);
    // Index i runs over the 2 x 2 pixels row by row: i = 3 is pixel (1, 1) at byte 12. Samples are
    // laid out blue, green, red, alpha.
    for (int i = 0; i < 4; ++i) {
        const tagRGBQUAD p = jorv::test::testimg::colourAt(i % 2, i / 2);
        bgra[4 * i] = p.rgbBlue;
        bgra[4 * i + 1] = p.rgbGreen;
        bgra[4 * i + 2] = p.rgbRed;
        bgra[4 * i + 3] = jorv::test::testimg::alphaAt(i % 2, i / 2);
    }
    source.Bitfield2RGB(bgra.data(), 0, 0, 0, 32);
    auto rgba = QUBMacCMBitmap::createBitmapImageRepFromPicture(&source);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->samplesPerPixel(), 4);
    EXPECT_EQ(rgba->bytesPerRow(), 8);
    EXPECT_EQ(at(*rgba, 1, 1)[0], jorv::test::testimg::colourAt(1, 1).rgbRed);
    EXPECT_EQ(at(*rgba, 1, 1)[2], jorv::test::testimg::colourAt(1, 1).rgbBlue);
    EXPECT_EQ(at(*rgba, 1, 1)[3], jorv::test::testimg::alphaAt(1, 1));
    // The copy's colours are handed on as they were filled in, without multiplying by alpha, so
    // the bitmap has to be marked straight.
    EXPECT_FALSE(rgba->isAlphaPremultiplied());

    CPicture palette;
    jorv::test::testimg::fill(palette, 3, 2, 8);
    auto raised = QUBMacCMBitmap::createBitmapImageRepFromPicture(&palette);
    ASSERT_NE(raised, nullptr);
    // The palette picture itself has been raised from 8 to 24 bits: for such a source the call
    // changes the object it is given, so a caller cannot count on its old depth afterwards.
    EXPECT_EQ(palette.head.biBitCount, 24);
    EXPECT_EQ(raised->samplesPerPixel(), 3);

    CPicture empty;
    // A picture without pixels is answered with null, just like a null pointer.
    EXPECT_EQ(QUBMacCMBitmap::createBitmapImageRepFromPicture(&empty), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::createBitmapImageRepFromPicture(nullptr), nullptr);
}
