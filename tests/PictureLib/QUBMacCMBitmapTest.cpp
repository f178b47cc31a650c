// The bitmap class: layouts, views, resolution, container, per-thread settings, format codes and
// the red/blue swap.
#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBMacCMBitmapTestSupport.h"

#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using jorv::test::bridgetest::at;
using jorv::test::bridgetest::patterned;

// Builds bitmaps from raw bytes and checks them byte by byte, so a lost row, a shifted sample or
// touched padding shows up. Most tests start from patterned(), whose samples follow from their
// position, and read back with at() and bytesOf(), which address memory rows from the top. Drawing
// and capture rectangles instead count y upwards from the bottom, so those tests convert between
// the two. The tests share no state.
TEST(QUBMacCMBitmapTest, CreatingInitialiserCopiesThePixels)
{
    // Two rows of 8 bytes: 2 pixels x 3 samples give 6 bytes, and 2 zero bytes pad the row.
    // bytesOf covers the padding too, so the comparison below spans the whole 16-byte block.
    const std::vector<std::uint8_t> pixels{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(pixels.data(), 2, 2, 8, 3, false, 8, 24);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), 2);
    EXPECT_EQ(bitmap->pixelsHigh(), 2);
    EXPECT_EQ(bitmap->bytesPerRow(), 8);
    EXPECT_EQ(bitmap->bitsPerPixel(), 24);
    EXPECT_FALSE(bitmap->hasAlpha());
    EXPECT_EQ(bitmap->colorSpaceName(), QUBMacCMBitmap::ColorSpace::DeviceRGB);
    EXPECT_EQ(jorv::test::bridgetest::bytesOf(*bitmap), pixels);
    // The DPI fields start at 0; the point size measures the pixels at 72 dpi.
    EXPECT_EQ(bitmap->getXDpi(), 0);
    EXPECT_EQ(bitmap->getYDpi(), 0);
    EXPECT_EQ(bitmap->size(), (platform::Size{2, 2}));
    EXPECT_FLOAT_EQ(bitmap->dpiX(), 72.0f);

    // Null pixel data is accepted and gives a cleared bitmap: 3 pixels x 4 samples make the 12
    // zero bytes expected here.
    auto blank = QUBMacCMBitmap::createBitmapImageRep(nullptr, 3, 1, 8, 4, true, 12, 32);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(jorv::test::bridgetest::bytesOf(*blank), std::vector<std::uint8_t>(12, 0));
}

TEST(QUBMacCMBitmapTest, LayoutsThatAreNotInterleaved8BitRGBAreRefused)
{
    struct Case {
        long wide, high, bps, spp;
        bool alpha;
        long rowBytes, bpp;
    };
    // Rows are kept consistent apart from the fault they name, so that a refusal can be put down
    // to it. The too-wide one, for instance, has 1 << 21 pixels and exactly 3 << 21 bytes per row.
    const Case cases[] = {
        {0, 1, 8, 3, false, 3, 24},             // no width
        {1, 0, 8, 3, false, 3, 24},             // no height
        {2, 1, 8, 3, false, 5, 24},             // row shorter than its pixels
        {1, 1, 16, 3, false, 6, 48},            // 16-bit samples
        {1, 1, 8, 3, true, 3, 24},              // alpha without its sample
        {1, 1, 8, 4, false, 4, 32},             // four samples without alpha
        {1, 1, 8, 3, false, 4, 32},             // padded pixels
        {1, 1, 8, 1, false, 1, 8},              // grey is not device RGB
        {1 << 21, 1, 8, 3, false, 3 << 21, 24}, // wider than any picture
        {40000, 40000, 8, 4, true, 160000, 32}, // above the pixel-block limit
    };
    for (const Case& c : cases) {
        // Null data is valid for a good layout, so the null result here comes from the layout and
        // not from the missing pixels.
        EXPECT_EQ(QUBMacCMBitmap::createBitmapImageRep(nullptr, c.wide, c.high, c.bps, c.spp,
                                                       c.alpha, c.rowBytes, c.bpp),
                  nullptr)
            << c.wide << "x" << c.high << " spp " << c.spp;
    }
}

TEST(QUBMacCMBitmapTest, InitSetsDpiAndCopiesAreDeep)
{
    // A default-constructed bitmap has no pixels. init() sets the DPI fields to 96, whereas the
    // creating call leaves them at 0.
    QUBMacCMBitmap bitmap;
    EXPECT_TRUE(bitmap.isNull());
    bitmap.init();
    EXPECT_EQ(bitmap.getXDpi(), 96);
    EXPECT_EQ(bitmap.getYDpi(), 96);

    auto source = patterned(3, 2, 4);
    source->setXDpi(300);
    CCustomFileStructure container(7);
    source->setCustomFileStructure(&container);
    QUBMacCMBitmap copy(*source);
    EXPECT_EQ(jorv::test::bridgetest::bytesOf(copy), jorv::test::bridgetest::bytesOf(*source));
    // Equal bytes at a different address show that the copy owns its pixels; sharing them would
    // let a change in one bitmap reach the other.
    EXPECT_NE(copy.bitmapData(), source->bitmapData());
    EXPECT_EQ(copy.getXDpi(), 300);
    ASSERT_NE(copy.customFileStructure(), nullptr);
    EXPECT_NE(copy.customFileStructure(), source->customFileStructure());
    EXPECT_EQ(copy.customFileStructure()->GetDataInfo().m_iID, 7);
}

TEST(QUBMacCMBitmapTest, ContainerIsADeepCopyAndNullDropsIt)
{
    auto bitmap = patterned(1, 1, 3);
    auto container = std::make_unique<CCustomFileStructure>(42);
    bitmap->setCustomFileStructure(container.get());
    // The caller's container is destroyed before the bitmap's is read, so a bitmap that merely
    // kept the pointer would read freed memory here.
    container.reset();
    ASSERT_NE(bitmap->customFileStructure(), nullptr);
    EXPECT_EQ(bitmap->customFileStructure()->GetDataInfo().m_iID, 42);
    bitmap->setCustomFileStructure(nullptr);
    EXPECT_EQ(bitmap->customFileStructure(), nullptr);
}

TEST(QUBMacCMBitmapTest, ResolutionThroughThePointSize)
{
    auto bitmap = patterned(300, 150, 3);
    bitmap->setdpiX(150);
    bitmap->setdpiY(300);
    // Points are pixels x 72 / dpi: 300 x 72 / 150 = 144 wide and 150 x 72 / 300 = 36 high.
    EXPECT_EQ(bitmap->size(), (platform::Size{144, 36}));
    EXPECT_FLOAT_EQ(bitmap->dpiX(), 150.0f);
    EXPECT_FLOAT_EQ(bitmap->dpiY(), 300.0f);
    // A dpi of 0 has no point size, so the call is ignored and the earlier 150 stays.
    bitmap->setdpiX(0);
    EXPECT_FLOAT_EQ(bitmap->dpiX(), 150.0f);
    // The DPI fields are separate.
    EXPECT_EQ(bitmap->getXDpi(), 0);
    EXPECT_EQ(bitmap->getBitsPerPixel(), 24);
    EXPECT_EQ(patterned(1, 1, 4)->getBitsPerPixel(), 32);
    // A one-sample bitmap is created with 8 bits per pixel, yet this getter reports 24 for it.
    EXPECT_EQ(patterned(1, 1, 1)->getBitsPerPixel(), 24);
}

TEST(QUBMacCMBitmapTest, ViewIsZeroCopyAndDrawsWithYUp)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 4, 3, 8, 4, true, 16, 32);
    ASSERT_NE(bitmap, nullptr);
    QImage view = bitmap->imageView();
    // constBits() does not detach the image, so equal pointers prove that the view lies on the
    // bitmap's own memory.
    EXPECT_EQ(view.constBits(), bitmap->bitmapData());
    EXPECT_EQ(view.format(), QImage::Format_RGBA8888_Premultiplied);
    {
        // The inner block ends the context before the bytes are examined.
        platform::BitmapContext context(view);
        ASSERT_TRUE(context.isValid());
        // Without antialiasing the filled pixel gets full values, which allows the exact
        // comparisons with 255 and 0 below.
        context.setShouldAntialias(false);
        context.fillRect(platform::Rect(0, 0, 1, 1), platform::Color(1, 0, 0, 1));
    }
    // y = 0 is the last memory row.
    const std::uint8_t* corner = at(*bitmap, 0, 2);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[3], 255);
    EXPECT_EQ(at(*bitmap, 0, 0)[3], 0);

    // Rows of 3-byte pixels need no alignment.
    auto packed = patterned(5, 2, 3);
    // Five 3-byte pixels make a 15-byte row. QImage assumes rows aligned to 4 bytes unless it is
    // told the row length, so the view must pass the bitmap's own.
    QImage packedView = packed->imageView();
    ASSERT_FALSE(packedView.isNull());
    EXPECT_EQ(packedView.bytesPerLine(), 15);
    {
        platform::BitmapContext context(packedView);
        context.setShouldAntialias(false);
        // With y upwards in a bitmap 2 rows high, y = 1 is memory row 0, so the fill lands on
        // pixel (4, 0).
        context.fillRect(platform::Rect(4, 1, 1, 1), platform::Color(0, 0, 1, 1));
    }
    EXPECT_EQ(at(*packed, 4, 0)[2], 255);
    EXPECT_EQ(at(*packed, 4, 0)[0], 0);
    // The left neighbour must keep its pattern byte, 3 x 13 + 5 = 44; a wrong row length or pixel
    // offset would spill into it.
    EXPECT_EQ(at(*packed, 3, 0)[0], jorv::test::bridgetest::sampleAt(3, 0, 0));
    EXPECT_EQ(patterned(5, 2, 3, 1)->imageView().format(), QImage::Format_RGB888);
    EXPECT_EQ(patterned(5, 2, 3, 1)->imageView().bytesPerLine(), 16);
    EXPECT_EQ(patterned(5, 2, 1)->imageView().format(), QImage::Format_Grayscale8);
    EXPECT_TRUE(QUBMacCMBitmap().imageView().isNull());
}

TEST(QUBMacCMBitmapTest, BitmapFormatChoosesTheViewAndSurvivesCopies)
{
    auto bitmap = patterned(2, 2, 4);
    const auto before = jorv::test::bridgetest::bytesOf(*bitmap);
    EXPECT_EQ(bitmap->bitmapFormat(), QUBMacCMBitmap::BitmapFormat::Default);
    EXPECT_TRUE(bitmap->isAlphaPremultiplied());
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    EXPECT_FALSE(bitmap->isAlphaPremultiplied());
    EXPECT_EQ(jorv::test::bridgetest::bytesOf(*bitmap), before); // the flag changes no byte
    EXPECT_EQ(bitmap->imageView().format(), QImage::Format_RGBA8888);
    // The const overload of imageView() must choose the same format as the other one.
    EXPECT_EQ(std::as_const(*bitmap).imageView().format(), QImage::Format_RGBA8888);

    const QUBMacCMBitmap copy(*bitmap);
    EXPECT_FALSE(copy.isAlphaPremultiplied());
    QUBMacCMBitmap assigned;
    // The target starts with the default format, so the flag must travel with the assignment.
    assigned = copy;
    EXPECT_FALSE(assigned.isAlphaPremultiplied());
    const QUBMacCMBitmap moved(std::move(assigned));
    EXPECT_FALSE(moved.isAlphaPremultiplied());

    // Without alpha there is nothing to premultiply: the views stay as they were.
    auto rgb = patterned(2, 2, 3);
    rgb->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    EXPECT_EQ(rgb->imageView().format(), QImage::Format_RGB888);
}

TEST(QUBMacCMBitmapTest, FocusedViewRectCapturesWithTheTopRowFirst)
{
    // Red holds 10 x column and green 10 x memory row, so a captured pixel tells where it came
    // from: red 10 and green 20 mean column 1, row 2.
    QImage canvas(4, 4, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            canvas.setPixelColor(x, y, QColor(x * 10, y * 10, 0, 255));
    // User-space rectangle x 1..3, y 0..2 (the two bottom rows: memory rows 2 and 3).
    auto capture = QUBMacCMBitmap::initWithFocusedViewRect(canvas, platform::Rect(1, 0, 2, 2));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->pixelsWide(), 2);
    EXPECT_EQ(capture->pixelsHigh(), 2);
    EXPECT_EQ(capture->bytesPerRow(), 8);
    EXPECT_EQ(at(*capture, 0, 0)[0], 10);
    EXPECT_EQ(at(*capture, 0, 0)[1], 20);
    EXPECT_EQ(at(*capture, 1, 1)[0], 20);
    EXPECT_EQ(at(*capture, 1, 1)[1], 30);
    // Fractions widen to whole pixels; parts outside are cut; nothing left gives null.
    auto clipped = QUBMacCMBitmap::initWithFocusedViewRect(canvas, platform::Rect(3.5, 3.5, 5, 5));
    // The rectangle runs from 3.5 to 8.5, widens to 3..9 and is cut to 3..4, leaving one column.
    // User row 3 is memory row 0, hence green 0.
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->pixelsWide(), 1);
    EXPECT_EQ(at(*clipped, 0, 0)[1], 0);
    EXPECT_EQ(QUBMacCMBitmap::initWithFocusedViewRect(canvas, platform::Rect(5, 5, 2, 2)), nullptr);
}

TEST(QUBMacCMBitmapTest, FormatCodesFromFiltersPathsAndExtensions)
{
    struct Case {
        const char* text;
        bool filter;
        unsigned code;
    };
    // Case is ignored, and with the filter flag both "image/jpeg" and a bare "jpeg" are accepted.
    // For paths the text after the last dot of the file name counts: "x.tar.png" gives 4, while
    // the dot in the folder "b.jpg" gives nothing. Unknown text gives 0.
    const Case cases[] = {
        {"IMAGE/JPEG", true, 3},
        {"image/bmp", true, 1},
        {"image/gif", true, 2},
        {"image/png", true, 4},
        {"image/tiff", true, 5},
        {"image/targa", true, 6},
        {"image/dvf", true, 7},
        {"image/quc", true, 9},
        {"image/jrv", true, 10},
        {"jpeg", true, 3},
        {"TIF", true, 5},
        {"", true, 0},
        {"xol", true, 0},
        {"image/xol", true, 0},
        {"/a/b/photo.JPG", false, 3},
        {"/a/b.jpg/photo", false, 0},
        {"photo.jpeg", false, 3},
        {"x.tga", false, 6},
        {"x.jrv", false, 10},
        {"x.xol", false, 0},
        {"x.jpe", false, 0},
        {"x.tar.png", false, 4},
        {"noextension", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QUBMacCMBitmap::getImageFormat(QString::fromUtf8(c.text), c.filter), c.code)
            << c.text;
    // This variant takes a bare extension; unlike the filter form, it does not strip the "image/"
    // prefix.
    EXPECT_EQ(QUBMacCMBitmap::getImageFormatForExt("Dvf"), 7u);
    EXPECT_EQ(QUBMacCMBitmap::getImageFormatForExt("quc"), 9u);
    EXPECT_EQ(QUBMacCMBitmap::getImageFormatForExt("image/jpeg"), 0u);
}

TEST(QUBMacCMBitmapTest, SwapExchangesRedAndBlueOfWholePixelsOnly)
{
    // Each 8-byte row ends in two padding bytes of 9, which must stay while the second row starts
    // at byte 8, not 6.
    std::vector<std::uint8_t> rgb{1, 2, 3, 4, 5, 6, 9, 9, 10, 11, 12, 13, 14, 15, 9, 9};
    QUBMacCMBitmap::swapRAndBComponents(rgb.data(), 2, 2, 8, false);
    EXPECT_EQ(rgb,
              (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9, 9, 12, 11, 10, 15, 14, 13, 9, 9}));

    std::vector<std::uint8_t> rgba{1, 2, 3, 4, 5, 6, 7, 8};
    QUBMacCMBitmap::swapRAndBComponents(rgba.data(), 2, 1, 8, true);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));

    // Rows shorter than width x 3: the pixel cut by the row end stays as it is.
    std::vector<std::uint8_t> cut{1, 2, 3, 4, 5};
    // The second pixel would need bytes 3 to 5, but the buffer ends at byte 4, so swapping it
    // would reach past the end.
    QUBMacCMBitmap::swapRAndBComponents(cut.data(), 2, 1, 5, false);
    EXPECT_EQ(cut, (std::vector<std::uint8_t>{3, 2, 1, 4, 5}));

    // Null data and a height of 0 are both accepted and change nothing.
    QUBMacCMBitmap::swapRAndBComponents(nullptr, 2, 2, 8, false);
    std::vector<std::uint8_t> untouched{1, 2, 3};
    QUBMacCMBitmap::swapRAndBComponents(untouched.data(), 1, 0, 3, false);
    EXPECT_EQ(untouched, (std::vector<std::uint8_t>{1, 2, 3}));
}
