// The bridge's conversions: grey to RGB, RGB(A) to RGBA and back, alpha masks, picture plus
// mask, mirroring and rectangle copies.
#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBMacCMBitmapTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using jorv::test::bridgetest::at;
using jorv::test::bridgetest::bytesOf;
using jorv::test::bridgetest::patterned;
using jorv::test::bridgetest::sampleAt;

namespace {

// A 32-bit bitmap whose alpha is `level` everywhere and whose colours are sampleAt.
std::unique_ptr<QUBMacCMBitmap> withAlpha(long wide, long high, std::uint8_t level,
                                          long padding = 0)
{
    auto bitmap = patterned(wide, high, 4, padding);
    // Only byte 3 of each pixel is overwritten. The colours from patterned stay as they are, so
    // with a low level a colour can lie above its own alpha, which the clone and mask tests rely
    // on.
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x)
            const_cast<std::uint8_t*>(at(*bitmap, x, y))[3] = level;
    return bitmap;
}

} // namespace

// Covers a missing source, tightly packed rows, rows with a gap, and the arguments that are
// refused.
TEST(QUBMacCMBitmapConvertTest, GreyToRgb)
{
    // A null source is no failure here: it gives a white bitmap of the asked size, 2 x 2 pixels x
    // 3 samples = 12 bytes of 255.
    auto white = QUBMacCMBitmap::convert8Bppto24Bpp(nullptr, 2, 2);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->bytesPerRow(), 6);
    EXPECT_EQ(bytesOf(*white), std::vector<std::uint8_t>(12, 255));

    const std::uint8_t grey[] = {0, 128, 255};
    auto rgb = QUBMacCMBitmap::convert8Bppto24Bpp(grey, 3, 1);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(bytesOf(*rgb), (std::vector<std::uint8_t>{0, 0, 0, 128, 128, 128, 255, 255, 255}));
    EXPECT_EQ(rgb->bitsPerPixel(), 24);

    const std::uint8_t two[] = {10, 20, 30, 40};
    // The last argument is a gap behind the output rows, not the input's: 2 x 3 + 2 = 8 bytes a
    // row, with the gap written as zeros. The grey input is read without gaps, so 30 opens the
    // second row.
    auto gapped = QUBMacCMBitmap::convert8Bppto24Bpp(two, 2, 2, 2);
    ASSERT_NE(gapped, nullptr);
    EXPECT_EQ(gapped->bytesPerRow(), 8);
    EXPECT_EQ(
        bytesOf(*gapped),
        (std::vector<std::uint8_t>{10, 10, 10, 20, 20, 20, 0, 0, 30, 30, 30, 40, 40, 40, 0, 0}));
    // A negative gap and a width of zero are both refused with null, even though the source
    // pointer is good.
    EXPECT_EQ(QUBMacCMBitmap::convert8Bppto24Bpp(two, 2, 2, -1), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::convert8Bppto24Bpp(two, 0, 2), nullptr);
}

// The alpha comes from the flag alone, 255 or 0, and the bitmap reports an alpha channel in both
// cases.
TEST(QUBMacCMBitmapConvertTest, RgbToRgbaWithFixedAlpha)
{
    for (const bool opaque : {true, false}) {
        // A source row is 3 x 3 + 3 = 12 bytes, as long as a packed RGBA row of the result. Equal
        // row lengths therefore prove nothing, and the samples have to be compared pixel by pixel.
        auto source = patterned(3, 2, 3, 3); // rows with a gap of 3 bytes
        auto rgba = QUBMacCMBitmap::convert24Bppto32Bpp(source.get(), opaque, 3, 2);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->bytesPerRow(), 12);
        EXPECT_TRUE(rgba->hasAlpha());
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 3; ++x) {
                const std::uint8_t* p = at(*rgba, x, y);
                EXPECT_EQ(p[0], sampleAt(x, y, 0));
                EXPECT_EQ(p[1], sampleAt(x, y, 1));
                EXPECT_EQ(p[2], sampleAt(x, y, 2));
                EXPECT_EQ(p[3], opaque ? 255 : 0);
            }
    }
}

// A four-sample source is accepted too. Its colours are kept while its own alpha is replaced by
// the fixed one, so sample 3 is 255 and not the pattern's value.
TEST(QUBMacCMBitmapConvertTest, RgbaSourceOfWidthFiveKeepsEveryPixel)
{
    auto source = patterned(5, 3, 4);
    auto rgba = QUBMacCMBitmap::convert24Bppto32Bpp(source.get(), true, 5, 3);
    ASSERT_NE(rgba, nullptr);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 5; ++x) {
            EXPECT_EQ(at(*rgba, x, y)[0], sampleAt(x, y, 0));
            EXPECT_EQ(at(*rgba, x, y)[2], sampleAt(x, y, 2));
            EXPECT_EQ(at(*rgba, x, y)[3], 255);
        }
}

TEST(QUBMacCMBitmapConvertTest, RgbaOfOtherSizesAndDepths)
{
    // Larger than the source: the source's pixels, the rest zero.
    auto source = patterned(2, 1, 3);
    auto wide = QUBMacCMBitmap::convert24Bppto32Bpp(source.get(), true, 3, 2);
    // The 2 x 1 source fills the start of a 3 x 2 result. Pixel (2, 0) and row 1 have no source,
    // so their alpha is 0 although opaque was asked for: the flag reaches copied pixels only.
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(at(*wide, 1, 0)[1], sampleAt(1, 0, 1));
    EXPECT_EQ(at(*wide, 1, 0)[3], 255);
    EXPECT_EQ(at(*wide, 2, 0)[3], 0);
    EXPECT_EQ(at(*wide, 0, 1)[3], 0);
    // A grey source gives grey colours.
    auto grey = patterned(2, 1, 1);
    auto fromGrey = QUBMacCMBitmap::convert24Bppto32Bpp(grey.get(), false, 2, 1);
    ASSERT_NE(fromGrey, nullptr);
    // Red and blue are both compared with sample 0, the one sample a grey pixel has.
    EXPECT_EQ(at(*fromGrey, 1, 0)[0], sampleAt(1, 0, 0));
    EXPECT_EQ(at(*fromGrey, 1, 0)[2], sampleAt(1, 0, 0));
    EXPECT_EQ(QUBMacCMBitmap::convert24Bppto32Bpp(nullptr, true, 2, 1), nullptr);
}

// The two conversions differ in how they find a row. One reads the source as a single run of
// pixels, the other steps by the source's row length, and they agree only when the rows have no
// gap.
TEST(QUBMacCMBitmapConvertTest, RgbaToRgbReadsContinuouslyOrByRows)
{
    auto exact = patterned(3, 2, 4);
    auto rgb = QUBMacCMBitmap::convert32to24(exact.get());
    ASSERT_NE(rgb, nullptr);
    // The result is packed: 3 pixels x 3 samples = 9 bytes a row, with the alpha dropped.
    EXPECT_EQ(rgb->bytesPerRow(), 9);
    EXPECT_FALSE(rgb->hasAlpha());
    EXPECT_EQ(at(*rgb, 2, 1)[1], sampleAt(2, 1, 1));

    // With a row gap only the offset form finds the second row's pixels.
    auto padded = patterned(3, 2, 4, 4);
    auto byRows = QUBMacCMBitmap::convert32to24WithOffset(padded.get());
    ASSERT_NE(byRows, nullptr);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x)
            EXPECT_EQ(at(*byRows, x, y)[2], sampleAt(x, y, 2));
    auto continuous = QUBMacCMBitmap::convert32to24(padded.get());
    ASSERT_NE(continuous, nullptr);
    // A padded row is 3 x 4 + 4 = 16 bytes. The continuous read takes its fourth pixel from byte
    // 12, where the gap begins, so the second row starts with the fill byte instead of a colour.
    EXPECT_EQ(at(*continuous, 0, 1)[0], 0xEE); // the first row's gap
    // A source of three samples has no alpha to drop and is refused; the offset form likewise
    // answers a null source with null.
    EXPECT_EQ(QUBMacCMBitmap::convert32to24(patterned(2, 2, 3).get()), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::convert32to24WithOffset(nullptr), nullptr);
}

TEST(QUBMacCMBitmapConvertTest, AlphaMasks)
{
    // A mask is taken from the alpha sample, so three-sample sources and null give no mask.
    EXPECT_EQ(QUBMacCMBitmap::maskImageFromImage(patterned(2, 2, 3).get(), 0), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::maskImage24BitFromImage(patterned(2, 2, 3).get()), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::maskImageFromImage(nullptr, 0), nullptr);

    auto source = withAlpha(3, 2, 200);
    // A gap of 0 fits this source, whose rows are packed. The result has one sample a pixel, 3
    // bytes a row and 6 in all, each holding the alpha of 200.
    auto grey = QUBMacCMBitmap::maskImageFromImage(source.get(), 0);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->samplesPerPixel(), 1);
    EXPECT_EQ(grey->bytesPerRow(), 3);
    EXPECT_EQ(grey->colorSpaceName(), QUBMacCMBitmap::ColorSpace::CalibratedWhite);
    EXPECT_EQ(bytesOf(*grey), std::vector<std::uint8_t>(6, 200));

    auto padded = patterned(2, 3, 4, 4);
    // The gap is the caller's to give and has to match the source's padding: rows here are 2 x 4 +
    // 4 = 12 bytes, so 4 leads to the right alpha in each row.
    auto byGap = QUBMacCMBitmap::maskImageFromImage(padded.get(), 4);
    ASSERT_NE(byGap, nullptr);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 2; ++x)
            EXPECT_EQ(at(*byGap, x, y)[0], sampleAt(x, y, 3));
    // A gap that would read past the source stops there.
    auto tooFar = QUBMacCMBitmap::maskImageFromImage(padded.get(), 40);
    ASSERT_NE(tooFar, nullptr);
    // With a gap of 40 the rows would lie 8 + 40 = 48 bytes apart, putting row 2 at byte 96 of a
    // source that holds 36. The bitmap is still made, and its samples there are zero.
    EXPECT_EQ(at(*tooFar, 0, 2)[0], 0);

    // This form takes no gap argument, yet finds the rows of the padded source. It writes the
    // alpha three times, so the mask is a grey picture in RGB with packed rows of 2 x 3 = 6 bytes.
    auto rgbMask = QUBMacCMBitmap::maskImage24BitFromImage(padded.get());
    ASSERT_NE(rgbMask, nullptr);
    EXPECT_EQ(rgbMask->bytesPerRow(), 6);
    const std::uint8_t* p = at(*rgbMask, 1, 2);
    EXPECT_EQ(p[0], sampleAt(1, 2, 3));
    EXPECT_EQ(p[1], sampleAt(1, 2, 3));
    EXPECT_EQ(p[2], sampleAt(1, 2, 3));
}

TEST(QUBMacCMBitmapConvertTest, PictureWithGreyMaskBecomesRgba)
{
    // Picture rows are 9 + 3 = 12 bytes and mask rows 3 + 1 = 4, so each source has to be stepped
    // by its own row length for colour and alpha to stay together.
    auto picture = patterned(3, 2, 3, 3);
    auto mask = patterned(3, 2, 1, 1);
    auto rgba = QUBMacCMBitmap::setMaskImage(picture.get(), mask.get());
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->bytesPerRow(), 12);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x) {
            EXPECT_EQ(at(*rgba, x, y)[1], sampleAt(x, y, 1));
            EXPECT_EQ(at(*rgba, x, y)[3], sampleAt(x, y, 0)) << x << "," << y;
        }
    // An RGB mask gives its first sample; a smaller mask leaves the rest transparent.
    auto small = patterned(1, 1, 3);
    auto partly = QUBMacCMBitmap::setMaskImage(picture.get(), small.get());
    ASSERT_NE(partly, nullptr);
    // The mask covers pixel (0, 0) alone. Its neighbours to the right and in the next row get
    // alpha 0, not 255.
    EXPECT_EQ(at(*partly, 0, 0)[3], sampleAt(0, 0, 0));
    EXPECT_EQ(at(*partly, 1, 0)[3], 0);
    EXPECT_EQ(at(*partly, 0, 1)[3], 0);
    // A missing mask gives no bitmap at all, not an opaque copy of the picture.
    EXPECT_EQ(QUBMacCMBitmap::setMaskImage(picture.get(), nullptr), nullptr);
}

// A new alpha needs straight colours: a premultiplied picture is divided by its own alpha first,
// a straight one is copied as it is; either way the result is straight.
TEST(QUBMacCMBitmapConvertTest, MaskedPicturesAreStraight)
{
    auto mask = patterned(2, 1, 1);
    for (const auto format : {QUBMacCMBitmap::BitmapFormat::Default,
                              QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied}) {
        auto picture = withAlpha(2, 1, 128);
        // Just the first pixel is set by hand, to 64, 32, 0 at alpha 128; the checks below look at
        // no other.
        std::uint8_t* p = picture->bitmapData();
        p[0] = 64;
        p[1] = 32;
        p[2] = 0;
        // Setting the format changes how the bytes are read, not the bytes. The same 64, 32, 0
        // therefore stands for two different colours in the two rounds.
        picture->setBitmapFormat(format);
        auto rgba = QUBMacCMBitmap::setMaskImage(picture.get(), mask.get());
        ASSERT_NE(rgba, nullptr);
        EXPECT_FALSE(rgba->isAlphaPremultiplied());
        const bool premultiplied = format == QUBMacCMBitmap::BitmapFormat::Default;
        // Dividing by the old alpha gives 64 x 255 / 128 = 127.5, rounded to 128, and 32 x 255 /
        // 128 = 63.75, rounded to 64. The straight picture keeps 64 and 32.
        EXPECT_EQ(at(*rgba, 0, 0)[0], premultiplied ? 128 : 64);
        EXPECT_EQ(at(*rgba, 0, 0)[1], premultiplied ? 64 : 32);
        EXPECT_EQ(at(*rgba, 0, 0)[2], 0);
        // The old alpha of 128 is gone in both rounds: the mask's sample replaces it and is not
        // multiplied with it.
        EXPECT_EQ(at(*rgba, 0, 0)[3], sampleAt(0, 0, 0));
    }
    // Fixed alphas over copied colours, and masks of three-sample pictures, are straight too.
    auto rgb = patterned(2, 1, 3);
    auto widened = QUBMacCMBitmap::convert24Bppto32Bpp(rgb.get(), false, 2, 1);
    ASSERT_NE(widened, nullptr);
    EXPECT_FALSE(widened->isAlphaPremultiplied());
    auto masked = QUBMacCMBitmap::setMaskImage(rgb.get(), mask.get());
    ASSERT_NE(masked, nullptr);
    EXPECT_FALSE(masked->isAlphaPremultiplied());
}

TEST(QUBMacCMBitmapConvertTest, MirroringTwiceRestoresAndKeepsTheLayout)
{
    // The pixel sizes of grey, RGB and RGBA are run through the same checks, each with a 3-byte
    // gap, since mirroring has to move whole pixels and leave the gap where it is.
    for (const long samples : {1L, 3L, 4L}) {
        auto bitmap = patterned(5, 3, samples, 3);
        const auto before = bytesOf(*bitmap);
        // Mode 6 swaps the rows top to bottom: with three rows, memory row 0 now holds what was
        // row 2, with the columns unchanged.
        EXPECT_TRUE(bitmap->rotateFlip(6));
        EXPECT_EQ(at(*bitmap, 1, 0)[0], sampleAt(1, 2, 0));
        EXPECT_TRUE(bitmap->rotateFlip(6));
        EXPECT_EQ(bytesOf(*bitmap), before) << samples;

        // Mode 4 mirrors each row: column 0 takes column 4 of the same row. Checking the last
        // sample shows that the order of samples inside a pixel is not reversed.
        EXPECT_TRUE(bitmap->rotateFlip(4));
        EXPECT_EQ(bitmap->samplesPerPixel(), samples);
        EXPECT_EQ(bitmap->bytesPerRow(), 5 * samples + 3);
        EXPECT_EQ(at(*bitmap, 0, 1)[samples - 1], sampleAt(4, 1, samples - 1));
        EXPECT_EQ(at(*bitmap, 5, 1)[0], 0xEE); // the row gap stays
        bitmap->rotateFlip(4);
        EXPECT_EQ(bytesOf(*bitmap), before) << samples;
    }
    // A bitmap without pixels has nothing to mirror, and that counts as success.
    QUBMacCMBitmap empty;
    EXPECT_TRUE(empty.rotateFlip(6));
}

TEST(QUBMacCMBitmapConvertTest, CloneCopiesARectangleCountedFromTheBottom)
{
    auto source = patterned(4, 3, 3);
    // (1, 0, 2, 2): columns 1-2 of the two bottom rows, which are memory rows 1 and 2.
    auto clone = QUBMacCMBitmap::cloneImage(source.get(), platform::Rect(1, 0, 2, 2));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->pixelsWide(), 2);
    EXPECT_EQ(clone->pixelsHigh(), 2);
    // A three-sample source comes out with four samples, the added alpha being 255.
    EXPECT_EQ(clone->samplesPerPixel(), 4);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 2; ++x) {
            // Clone row y is source memory row y + 1: of the three rows, memory row 0 is the top
            // one and lies outside the rectangle.
            EXPECT_EQ(at(*clone, x, y)[0], sampleAt(x + 1, y + 1, 0));
            EXPECT_EQ(at(*clone, x, y)[2], sampleAt(x + 1, y + 1, 2));
            EXPECT_EQ(at(*clone, x, y)[3], 255);
        }
    // At alpha 255 premultiplied and straight colours are the same bytes, so the widened copy may
    // carry this format without any arithmetic.
    EXPECT_TRUE(clone->isAlphaPremultiplied());
    // The rectangle at (9, 9) lies wholly outside the 4 x 3 source; with no pixel to copy, the
    // result is null and not an empty bitmap.
    EXPECT_EQ(QUBMacCMBitmap::cloneImage(source.get(), platform::Rect(9, 9, 1, 1)), nullptr);
    EXPECT_EQ(QUBMacCMBitmap::cloneImage(nullptr, platform::Rect(0, 0, 1, 1)), nullptr);
}

// Four-sample bitmaps are cloned byte for byte, in their own format: colours above their alpha
// (only meaningful straight) come through unchanged.
TEST(QUBMacCMBitmapConvertTest, CloneKeepsTheSamplesAndTheFormat)
{
    for (const auto format : {QUBMacCMBitmap::BitmapFormat::Default,
                              QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied}) {
        // Alpha 10 makes any rescaling of the colours show: a division or multiplication by it
        // would change the samples compared below.
        auto source = withAlpha(4, 3, 10);
        source->setBitmapFormat(format);
        auto clone = QUBMacCMBitmap::cloneImage(source.get(), platform::Rect(1, 0, 2, 2));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->bitmapFormat(), format);
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 2; ++x)
                for (int s = 0; s < 4; ++s)
                    EXPECT_EQ(at(*clone, x, y)[s], at(*source, x + 1, y + 1)[s]);
    }
}

// Only the pixels that are not opaque change when a premultiplied picture is made straight,
// whether their row is all opaque or not; the padding behind the rows is left alone.
TEST(QUBMacCMBitmapConvertTest, MakeStraightDividesOnlyTranslucentPixels)
{
    // Rows are 3 x 4 + 4 = 16 bytes. The fill bytes in the gap are part of the later comparison,
    // so a loop that ran over a row's end would be noticed.
    auto picture = patterned(3, 3, 4, 4);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 3; ++x) {
            auto* p = const_cast<std::uint8_t*>(at(*picture, x, y));
            p[0] = 60;
            p[1] = 30;
            p[2] = 0;
            p[3] = 255;
        }
    // Row 1 holds one half-transparent pixel among opaque ones; rows 0 and 2 are opaque.
    const_cast<std::uint8_t*>(at(*picture, 2, 1))[3] = 128;
    const std::vector<std::uint8_t> before = bytesOf(*picture);
    ASSERT_TRUE(picture->holdsPremultipliedColour());
    picture->makeStraight();
    EXPECT_FALSE(picture->holdsPremultipliedColour());
    std::vector<std::uint8_t> expected = before;
    // Byte index of pixel (2, 1): one row of 16 bytes plus two pixels of 4, which is 24.
    const std::size_t changed = std::size_t(picture->bytesPerRow()) + 2 * 4;
    // Red becomes 60 x 255 / 128 = 119.5, rounded to 120, and green 30 x 255 / 128 = 59.8, rounded
    // to 60. Blue stays 0 and the alpha stays 128, so two bytes differ in the whole buffer.
    expected[changed] = 120;
    expected[changed + 1] = 60;
    EXPECT_EQ(bytesOf(*picture), expected);
}
