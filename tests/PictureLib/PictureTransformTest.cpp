// Geometric transforms of the image object: flip, mirror, quarter and half turns, rotation by
// any angle, crop, skew and canvas enlargement, at every depth.
#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using jorv::test::testimg::fill;
using jorv::test::testimg::pixelFrom;
using jorv::test::testimg::rgb;

// The parameter is the bit depth. GoogleTest builds a new fixture object for each test and each
// depth, so a test may change `source`, its record or its palette without another test seeing it.
class DepthTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    // 13 x 7: odd sizes, so 1- and 4-bit rows end with filler bits.
    static constexpr std::int32_t W = 13;
    static constexpr std::int32_t H = 7;
    CPicture source;
    void SetUp() override { fill(source, W, H, GetParam(), true); }
};

// Every pixel of `result` comes from the source pixel that `map` names.
void expectMapping(CPicture& result, CPicture& source,
                   const std::function<std::pair<int, int>(int, int)>& map)
{
    // The loops run over the size of `result`, so they say nothing about whether that size is
    // right; the left turn and the crop compare width and height first.
    for (std::int32_t y = 0; y < result.head.biHeight; ++y)
        for (std::int32_t x = 0; x < result.head.biWidth; ++x) {
            const auto [sx, sy] = map(x, y);
            // ASSERT_TRUE in a void helper leaves only the helper: the first wrong pixel is
            // reported and the calling test goes on.
            ASSERT_TRUE(pixelFrom(result, x, y, source, sx, sy)) << x << "," << y;
        }
}

TEST_P(DepthTest, FlipAndMirrorCarryTheAlphaChannelAndDropTheSelection)
{
    CPicture flipped(source);
    flipped.SelectionAddPixel(0, 0);
    ASSERT_TRUE(flipped.Flip());
    EXPECT_EQ(flipped.pSelectionMask, nullptr);
    expectMapping(flipped, source, [](int x, int y) { return std::pair(x, H - 1 - y); });

    CPicture mirrored(source);
    ASSERT_TRUE(mirrored.Mirror());
    expectMapping(mirrored, source, [](int x, int y) { return std::pair(W - 1 - x, y); });
    EXPECT_EQ(mirrored.info.dwImageWidth, std::uint32_t(W));
}

TEST_P(DepthTest, QuarterAndHalfTurns)
{
    CPicture left;
    ASSERT_TRUE(source.RotateLeft(&left));
    EXPECT_EQ(left.head.biWidth, H);
    EXPECT_EQ(left.head.biHeight, W);
    EXPECT_EQ(left.info.dwImageWidth, std::uint32_t(H));
    // Rows are stored bottom first, so the top left of the source is (0, 6). It is read for x = 0,
    // y = 0, the bottom left of the result, which makes this a turn against the clock.
    expectMapping(left, source, [](int x, int y) { return std::pair(y, H - 1 - x); });

    CPicture right;
    ASSERT_TRUE(source.RotateRight(&right));
    expectMapping(right, source, [](int x, int y) { return std::pair(W - 1 - y, x); });

    CPicture half;
    ASSERT_TRUE(source.Rotate180(&half));
    expectMapping(half, source, [](int x, int y) { return std::pair(W - 1 - x, H - 1 - y); });

    // A destination leaves the source as it was.
    EXPECT_EQ(source.head.biWidth, W);
}

TEST_P(DepthTest, LeftThenRightIsTheIdentity)
{
    // Without a destination the turns work on the object itself. Rows go from 13 pixels to 7 and
    // back, so the filler bits change on the way and none may end up as a pixel.
    CPicture turned(source);
    ASSERT_TRUE(turned.RotateLeft());
    ASSERT_TRUE(turned.RotateRight());
    EXPECT_TRUE(jorv::test::testimg::samePixels(turned, source));
    ASSERT_TRUE(turned.Rotate180());
    ASSERT_TRUE(turned.Rotate180());
    EXPECT_TRUE(jorv::test::testimg::samePixels(turned, source));
}

TEST_P(DepthTest, CropCutsARectangleCountedFromTheTop)
{
    CPicture cut;
    // These two marks show which part of the record a crop hands on: the background index follows,
    // the quality of 20 does not and reads 75 afterwards.
    source.info.nBkgndIndex = 1;
    source.info.nQuality = 20;
    // Columns 2-8, rows 1-4 from the top = stored rows 2-5.
    ASSERT_TRUE(source.Crop(2, 1, 9, 5, &cut));
    // The right and bottom bounds are exclusive: 9 - 2 = 7 columns and 5 - 1 = 4 rows.
    EXPECT_EQ(cut.head.biWidth, 7);
    EXPECT_EQ(cut.head.biHeight, 4);
    expectMapping(cut, source, [](int x, int y) { return std::pair(x + 2, y + 2); });
    EXPECT_EQ(cut.info.nBkgndIndex, 1);
    EXPECT_EQ(cut.info.nQuality, 75) << "the rest of the record takes the defaults";

    CPicture whole;
    ASSERT_TRUE(source.Crop(0, 0, W, H, &whole));
    EXPECT_TRUE(jorv::test::testimg::samePixels(whole, source));
    // Reversed and out-of-range bounds are ordered and clamped.
    CPicture reversed;
    // The bounds 18, 12 and -3, -3 are put in order, then cut to 0-13 and 0-7, which is the whole
    // picture.
    ASSERT_TRUE(source.Crop(W + 5, H + 5, -3, -3, &reversed));
    EXPECT_TRUE(jorv::test::testimg::samePixels(reversed, source));
}

TEST_P(DepthTest, ExpandCentresOnTheCanvas)
{
    CPicture big;
    const tagRGBQUAD white = rgb(255, 255, 255);
    // In the depths with a palette the margin can only show a palette colour, so white is made an
    // entry first. Pixels with index 0 turn white as well, which is why the expected colours are
    // read from `source` after this.
    source.SetPaletteColor(0, white);
    ASSERT_TRUE(source.Expand(W + 3, H + 5, white, &big));
    EXPECT_EQ(big.head.biWidth, W + 3);
    EXPECT_EQ(big.head.biHeight, H + 5);
    EXPECT_EQ(big.pAlphaMask, nullptr);
    // left 1, right 2, top 2, bottom 3: the odd pixels go right and to the bottom margin.
    for (std::int32_t y = 0; y < big.head.biHeight; ++y)
        for (std::int32_t x = 0; x < big.head.biWidth; ++x) {
            // Rows count from the bottom, so the bottom margin of 3 comes first and the picture
            // fills rows 3-9 of 12.
            const bool inside = x >= 1 && x < 1 + W && y >= 3 && y < 3 + H;
            const tagRGBQUAD expected = inside ? source.GetPixelColor(x - 1, y - 3) : white;
            ASSERT_TRUE(jorv::test::testimg::sameColour(big.GetPixelColor(x, y), expected))
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(1u, 4u, 8u, 24u));

TEST(PictureTransformTest, ExpandPutsTheExtraColumnOnTheRight)
{
    CPicture picture;
    fill(picture, 100, 100, 24);
    // One extra column cannot be halved: the left margin gets 0 and the right 1, so column 0 stays
    // in place and column 100 is new.
    ASSERT_TRUE(picture.Expand(101, 100, rgb(1, 2, 3)));
    EXPECT_EQ(picture.head.biWidth, 101);
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPixelColor(0, 0),
                                                jorv::test::testimg::colourAt(0, 0)));
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPixelColor(100, 50), rgb(1, 2, 3)));
}

TEST(PictureTransformTest, RefusedGeometryChangesNothing)
{
    CPicture picture;
    fill(picture, 10, 8, 24);
    CPicture empty;
    const tagRGBQUAD c = rgb(0, 0, 0);
    EXPECT_FALSE(picture.Crop(5, 5, 5, 20));
    EXPECT_FALSE(picture.Crop(0, 3, 10, 3));
    EXPECT_FALSE(picture.Expand(-1, 0, 0, 0, c));
    EXPECT_FALSE(picture.Expand(9, 8, c));
    // The picture's 10 columns plus 0x7FFFFFFF do not fit a signed 32-bit width, so the sum has to
    // be refused and not wrapped.
    EXPECT_FALSE(picture.Expand(0x7FFFFFFF, 0, 1, 0, c));
    EXPECT_FALSE(picture.Rotate(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(picture.head.biWidth, 10);
    EXPECT_EQ(picture.head.biHeight, 8);
    EXPECT_FALSE(empty.Flip());
    EXPECT_FALSE(empty.Mirror());
    EXPECT_FALSE(empty.RotateLeft());
    EXPECT_FALSE(empty.Rotate(10));
    EXPECT_FALSE(empty.Crop(0, 0, 1, 1));
    EXPECT_FALSE(empty.Skew(1, 1, 0, 0));
    EXPECT_FALSE(empty.Expand(1, 1, 1, 1, c));
}

TEST(PictureTransformTest, RotateEnlargesTheCanvas)
{
    // The canvas is larger than the turned rectangle: at 90 degrees 10 x 20 becomes 20 + 2 by 10 +
    // 2. The margin differs between angles, as 4 x 3 at 180 degrees gives 6 x 6, so each case
    // states its full size.
    const struct {
        float angle;
        std::int32_t width, height, newWidth, newHeight;
    } cases[] = {
        {90, 10, 20, 22, 12}, {0, 10, 20, 12, 22},  {0, 1, 1, 3, 3},
        {180, 4, 3, 6, 6},    {45, 10, 10, 15, 17}, {-90, 10, 20, 22, 12},
    };
    for (const auto& c : cases) {
        CPicture picture;
        fill(picture, c.width, c.height, 24);
        ASSERT_TRUE(picture.Rotate(c.angle));
        EXPECT_EQ(picture.head.biWidth, c.newWidth) << c.angle;
        EXPECT_EQ(picture.head.biHeight, c.newHeight) << c.angle;
    }
}

TEST(PictureTransformTest, RotateByZeroShiftsByOneAndFillsWithTheBackground)
{
    const std::int32_t w = 5, h = 4;
    for (std::uint32_t bpp : {8u, 24u}) {
        CPicture picture;
        fill(picture, w, h, bpp, true);
        CPicture turned;
        ASSERT_TRUE(picture.Rotate(0, &turned));
        ASSERT_EQ(turned.head.biWidth, w + 2);
        ASSERT_EQ(turned.head.biHeight, h + 2);
        ASSERT_NE(turned.pAlphaMask, nullptr);
        for (std::int32_t y = 0; y < h + 2; ++y)
            for (std::int32_t x = 0; x < w + 2; ++x) {
                // The source moves right and up by one and its first column and row are doubled:
                // with w = 5, columns 0 and 1 both show source column 0, column 5 shows column 4
                // and column 6 lies outside.
                if (x <= w && y <= h) {
                    EXPECT_TRUE(
                        pixelFrom(turned, x, y, picture, std::max(x - 1, 0), std::max(y - 1, 0)))
                        << bpp << ":" << x << "," << y;
                } else {
                    // Outside the source: the colour of pixel (0, 0), transparent.
                    EXPECT_TRUE(jorv::test::testimg::sameColour(turned.GetPixelColor(x, y),
                                                                picture.GetPixelColor(0, 0)));
                    EXPECT_EQ(turned.AlphaGet(x, y), 0);
                }
            }
    }
}

TEST(PictureTransformTest, RotateByNinetyMatchesTheQuarterTurnInside)
{
    CPicture picture;
    fill(picture, 6, 4, 24);
    CPicture turned;
    ASSERT_TRUE(picture.Rotate(90, &turned));
    // Positive angles turn clockwise on screen: the top-left pixel ends up top-right.
    const std::int32_t top = picture.head.biHeight - 1;
    // The turned picture has a margin, so the corner's colour is looked for in the upper right
    // quarter and not at an exact place. Rows count from the bottom, so a large y is near the top.
    bool found = false;
    for (std::int32_t y = 0; y < turned.head.biHeight && !found; ++y)
        for (std::int32_t x = 0; x < turned.head.biWidth && !found; ++x)
            found = jorv::test::testimg::sameColour(turned.GetPixelColor(x, y),
                                                    jorv::test::testimg::colourAt(0, top))
                && x > turned.head.biWidth / 2 && y > turned.head.biHeight / 2;
    EXPECT_TRUE(found);
}

TEST(PictureTransformTest, RotateStopsWhenCancelled)
{
    CPicture picture;
    fill(picture, 8, 8, 24);
    picture.info.nEscape = 1;
    CPicture turned;
    // A cancelled rotation still returns true and hands over the enlarged canvas, so the return
    // value does not tell whether the rotation was completed.
    EXPECT_TRUE(picture.Rotate(30, &turned));
    EXPECT_GT(turned.head.biWidth, 8);
}

TEST(PictureTransformTest, SkewShearsOnlyTheSelection)
{
    CPicture picture;
    fill(picture, 8, 6, 24, true);
    CPicture original(picture);
    ASSERT_TRUE(picture.Skew(0, 0, 0, 0));
    EXPECT_TRUE(jorv::test::testimg::samePixels(picture, original));

    // xgain 1: row y reads from column x + (y - 2).
    CPicture sheared(original);
    ASSERT_TRUE(sheared.Skew(1.0f, 0.0f, 0, 2));
    EXPECT_TRUE(pixelFrom(sheared, 1, 4, original, 3, 4));
    EXPECT_TRUE(pixelFrom(sheared, 3, 0, original, 1, 0));
    EXPECT_EQ(sheared.AlphaGet(7, 5), 0) << "outside the source alpha reads as 0";

    CPicture selected(original);
    tagRECT box;
    box.left = 2;
    box.right = 4;
    box.bottom = 1;
    box.top = 3;
    ASSERT_TRUE(selected.SelectionAddRect(box));
    ASSERT_TRUE(selected.Skew(1.0f, 0.0f, 0, 0));
    EXPECT_NE(selected.pSelectionMask, nullptr);
    // Row 2 reads two columns to the right, so column 2 shows column 4. Column 5 lies beyond the
    // box and keeps its own pixel; sheared, it would show column 7.
    EXPECT_TRUE(pixelFrom(selected, 2, 2, original, 4, 2));
    EXPECT_TRUE(pixelFrom(selected, 5, 2, original, 5, 2)) << "outside the selection";
    EXPECT_TRUE(pixelFrom(selected, 2, 0, original, 2, 0));
    // Extreme gains read far outside the picture without trouble.
    EXPECT_TRUE(selected.Skew(3e9f, -3e9f, -0x7FFFFFFF, 0x7FFFFFFF));
}

} // namespace
