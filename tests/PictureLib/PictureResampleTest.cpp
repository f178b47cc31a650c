// Resampling of the image object in every mode, the B-spline kernel, and the fitted thumbnail.
#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using jorv::test::testimg::fill;
using jorv::test::testimg::rgb;
using jorv::test::testimg::uniform;

// Checks how pictures are scaled by computing the expected pixels by hand or from the source and
// comparing them with what Resample and Thumbnail deliver. Sources come from the shared image
// helpers, or are painted grey pixel by pixel with the small helper here. When a destination
// picture is passed, the source stays as it was and can serve as the reference; without one, the
// result replaces the picture itself. The kernel test calls the B-spline function directly, with
// no picture involved.
void paint(CPicture& picture, std::int32_t x, std::int32_t y, std::uint8_t value)
{
    picture.SetPixelColor(x, y, rgb(value, value, value));
}

TEST(PictureResampleTest, BoxFilterAveragesEachBlockTruncated)
{
    // Only the block at the origin gets values: 10 + 20 + 30 + 41 = 101, and 101 / 4 = 25.25 is
    // stored as 25. The other three blocks stay black, which shows that no neighbour leaks into
    // them.
    CPicture picture = uniform(4, 4, rgb(0, 0, 0));
    paint(picture, 0, 0, 10);
    paint(picture, 1, 0, 20);
    paint(picture, 0, 1, 30);
    paint(picture, 1, 1, 41);
    ASSERT_TRUE(picture.Resample(2, 2, 0));
    ASSERT_EQ(picture.head.biWidth, 2);
    ASSERT_EQ(picture.head.biHeight, 2);
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 25);
    EXPECT_EQ(picture.GetPixelColor(1, 0).rgbRed, 0);
    EXPECT_EQ(picture.GetPixelColor(1, 1).rgbBlue, 0);
}

TEST(PictureResampleTest, BoxFilterMatchesABlockAverageAtWholeScales)
{
    CPicture picture;
    fill(picture, 12, 9, 24);
    CPicture small;
    // 12 to 4 and 9 to 3 are both a factor of 3, so each result pixel covers exactly nine whole
    // source pixels and no fractional weights arise.
    ASSERT_TRUE(picture.Resample(4, 3, 0, &small));
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 4; ++x) {
            // The sums need more than a byte: nine channel values can reach 9 * 255 = 2295. The
            // integer division by 9 below then truncates as the filter does.
            int sums[3] = {0, 0, 0};
            for (std::int32_t j = 0; j < 3; ++j)
                for (std::int32_t i = 0; i < 3; ++i) {
                    const tagRGBQUAD c = picture.GetPixelColor(x * 3 + i, y * 3 + j);
                    sums[0] += c.rgbBlue;
                    sums[1] += c.rgbGreen;
                    sums[2] += c.rgbRed;
                }
            const tagRGBQUAD c = small.GetPixelColor(x, y);
            EXPECT_EQ(c.rgbBlue, sums[0] / 9) << x << "," << y;
            EXPECT_EQ(c.rgbGreen, sums[1] / 9);
            EXPECT_EQ(c.rgbRed, sums[2] / 9);
        }
}

TEST(PictureResampleTest, UniformPicturesStayUniformInEveryMode)
{
    // The ratios are mostly fractional, so source pixels are shared between result pixels. 600 x
    // 600 to 1 x 1 gathers 360000 pixels into one, and 100 x 3 to 7 x 30 shrinks one axis while
    // enlarging the other.
    const struct {
        std::int32_t width, height, newx, newy, mode;
    } cases[] = {
        {10, 10, 3, 3, 0},  {37, 23, 11, 7, 0}, {600, 600, 1, 1, 0},
        {7, 5, 20, 9, 0},   {37, 23, 11, 7, 1}, {7, 5, 20, 9, 1},
        {37, 23, 11, 7, 2}, {7, 5, 20, 9, 2},   {100, 3, 7, 30, 0},
    };
    for (const auto& c : cases) {
        CPicture picture = uniform(c.width, c.height, rgb(200, 100, 255));
        ASSERT_TRUE(picture.Resample(c.newx, c.newy, c.mode));
        ASSERT_EQ(picture.head.biWidth, c.newx);
        ASSERT_EQ(picture.head.biHeight, c.newy);
        for (std::int32_t y = 0; y < c.newy; ++y)
            for (std::int32_t x = 0; x < c.newx; ++x) {
                const tagRGBQUAD p = picture.GetPixelColor(x, y);
                // Truncation may lose one step where the weights add up to just below one.
                ASSERT_NEAR(p.rgbRed, 200, 1) << c.width << "->" << c.newx << " mode " << c.mode;
                ASSERT_NEAR(p.rgbGreen, 100, 1);
                ASSERT_NEAR(p.rgbBlue, 255, 1);
            }
    }
}

TEST(PictureResampleTest, BilinearEnlargementRepeatsTheLastRowAndColumn)
{
    CPicture picture;
    fill(picture, 4, 4, 24);
    CPicture big;
    ASSERT_TRUE(picture.Resample(8, 8, 0, &big));
    // Scale 0.5: even destination pixels sit exactly on source pixels.
    for (std::int32_t y = 0; y < 8; y += 2)
        for (std::int32_t x = 0; x < 8; x += 2)
            EXPECT_TRUE(jorv::test::testimg::sameColour(
                big.GetPixelColor(x, y), jorv::test::testimg::colourAt(x / 2, y / 2)));
    // Destination 6 maps to source 6 * 0.5 = 3, the last pixel, and 7 maps to 3.5, whose right or
    // upper neighbour would be outside the picture. The last pixel has to stand in for it, so 6
    // and 7 come out equal.
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(
            jorv::test::testimg::sameColour(big.GetPixelColor(7, i), big.GetPixelColor(6, i)));
        EXPECT_TRUE(
            jorv::test::testimg::sameColour(big.GetPixelColor(i, 7), big.GetPixelColor(i, 6)));
    }
    // Between two pixels: the truncated mean.
    const tagRGBQUAD a = jorv::test::testimg::colourAt(0, 0),
                     b = jorv::test::testimg::colourAt(1, 0);
    // Blue is 2 at (0, 0) and 3 at (1, 0), so the mean of 2.5 becomes 2.
    EXPECT_EQ(big.GetPixelColor(1, 0).rgbBlue, (a.rgbBlue + b.rgbBlue) / 2);
}

TEST(PictureResampleTest, NearestPixelMode)
{
    CPicture picture;
    fill(picture, 9, 6, 24);
    CPicture small;
    // The factor is 3 on both axes and nothing is averaged: result (2, 1) is exactly source (6,
    // 3).
    ASSERT_TRUE(picture.Resample(3, 2, 1, &small));
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 3; ++x)
            EXPECT_TRUE(jorv::test::testimg::sameColour(
                small.GetPixelColor(x, y), jorv::test::testimg::colourAt(x * 3, y * 3)));
}

TEST(PictureResampleTest, PalettePicturesKeepTheirPalette)
{
    for (std::int32_t mode : {0, 1, 2}) {
        CPicture picture;
        fill(picture, 8, 8, 8);
        CPicture other;
        ASSERT_TRUE(picture.Resample(5, 11, mode, &other));
        EXPECT_EQ(other.head.biBitCount, 8);
        // 1024 bytes are 256 entries of four bytes, so unused entries are compared as well.
        EXPECT_EQ(std::memcmp(other.GetPalette(), picture.GetPalette(), 1024), 0);
        if (mode == 1) {
            // Source positions are truncated: 2 * 8 / 5 = 3.2 gives column 3, and 3 * 8 / 11 =
            // 2.18 gives row 2.
            EXPECT_EQ(other.GetPixelIndex(2, 3), picture.GetPixelIndex(3, 2));
        }
    }
}

TEST(PictureResampleTest, AlphaFollowsByNearestAndFillsTheThirtyTwoBitCopy)
{
    for (std::int32_t mode : {0, 1, 2}) {
        CPicture picture;
        picture.bKeepDib32 = true;
        fill(picture, 8, 6, 32, true);
        ASSERT_EQ(picture.info.wImageBpp, 32);
        ASSERT_TRUE(picture.Resample(4, 3, mode));
        EXPECT_EQ(picture.info.wImageBpp, 32) << "the recorded depth is kept";
        ASSERT_NE(picture.pAlphaMask, nullptr);
        ASSERT_NE(picture.pDib32, nullptr);
        // The pixels follow a 40-byte header. With four bytes per pixel the rows need no padding,
        // so row y starts at y * 4 * 4 bytes.
        const auto* dib = static_cast<const std::uint8_t*>(picture.pDib32) + 40;
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 4; ++x) {
                // Alpha is picked, not averaged, even in the modes that blend colours. Result (3,
                // 2) takes source (6, 4), which is 66 + 68 + 3 = 137.
                EXPECT_EQ(picture.AlphaGet(x, y), jorv::test::testimg::alphaAt(x * 2, y * 2));
                const std::uint8_t* p = dib + (y * 4 + x) * 4;
                const tagRGBQUAD c = picture.GetPixelColor(x, y);
                EXPECT_EQ(p[0], c.rgbBlue);
                EXPECT_EQ(p[1], c.rgbGreen);
                EXPECT_EQ(p[2], c.rgbRed);
                EXPECT_EQ(p[3], picture.AlphaGet(x, y));
            }
    }
}

TEST(PictureResampleTest, SameSizeCopiesIntoTheDestination)
{
    CPicture picture;
    fill(picture, 5, 4, 24, true);
    // The selection gives the copy something beyond pixels and alpha to carry over.
    picture.SelectionAddPixel(1, 1);
    CPicture copy;
    ASSERT_TRUE(picture.Resample(5, 4, 0, &copy));
    EXPECT_TRUE(jorv::test::testimg::samePixels(copy, picture));
    EXPECT_NE(copy.pSelectionMask, nullptr);
    EXPECT_NE(picture.pSelectionMask, nullptr);
}

TEST(PictureResampleTest, RefusesEmptySizes)
{
    CPicture picture;
    fill(picture, 5, 4, 24);
    EXPECT_FALSE(picture.Resample(0, 4));
    EXPECT_FALSE(picture.Resample(4, 0));
    EXPECT_FALSE(picture.Resample(-3, 4));
    // A refusal must leave the picture usable, so the old width is still there after three failed
    // calls.
    EXPECT_EQ(picture.head.biWidth, 5);
    CPicture empty;
    EXPECT_FALSE(empty.Resample(2, 2));
    EXPECT_FALSE(empty.Thumbnail(2, 2, rgb(0, 0, 0)));
    EXPECT_FALSE(picture.Thumbnail(0, 2, rgb(0, 0, 0)));
}

TEST(PictureResampleTest, CancelledResampleStillDeliversTheRequestedSize)
{
    for (std::int32_t mode : {0, 1, 2}) {
        CPicture picture;
        fill(picture, 20, 20, 24);
        // The cancel flag is already set when Resample starts. Callers still get success and a
        // picture of the new size, but its pixels are left unchecked because they may be
        // incomplete.
        picture.info.nEscape = 1;
        EXPECT_TRUE(picture.Resample(7, 5, mode));
        EXPECT_EQ(picture.head.biWidth, 7);
        EXPECT_EQ(picture.head.biHeight, 5);
    }
}

TEST(PictureResampleTest, BSplineKernel)
{
    // The weights at -1, 0 and 1 add up to 1/6 + 4/6 + 1/6 = 1, which keeps flat areas at their
    // level. Beyond a distance of 2 the kernel is zero.
    EXPECT_FLOAT_EQ(CPicture::b3spline(0.0f), 4.0f / 6.0f);
    EXPECT_FLOAT_EQ(CPicture::b3spline(1.0f), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(CPicture::b3spline(-1.0f), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(CPicture::b3spline(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(CPicture::b3spline(-2.5f), 0.0f);
    // Within a distance of 1 the cubic B-spline is 2/3 - x² + |x|³/2, here 32/48 - 12/48 + 3/48 =
    // 23/48.
    EXPECT_FLOAT_EQ(CPicture::b3spline(0.5f), 23.0f / 48.0f);
}

TEST(PictureResampleTest, ThumbnailFitsAndCentresOnTheCanvas)
{
    CPicture picture = uniform(400, 200, rgb(10, 200, 30));
    const tagRGBQUAD white = rgb(255, 255, 255);
    CPicture thumb;
    ASSERT_TRUE(picture.Thumbnail(100, 100, white, &thumb));
    ASSERT_EQ(thumb.head.biWidth, 100);
    ASSERT_EQ(thumb.head.biHeight, 100);
    EXPECT_EQ(picture.head.biWidth, 400);
    for (std::int32_t y = 0; y < 100; ++y) {
        // 400 x 200 shrinks by 4 to 100 x 50, leaving 50 rows of canvas, 25 on each side. The
        // picture therefore fills rows 25 to 74.
        const bool canvas = y < 25 || y >= 75;
        const tagRGBQUAD c = thumb.GetPixelColor(50, y);
        EXPECT_EQ(c.rgbGreen, canvas ? 255 : 200) << y;
    }

    // A picture that fits is only centred; a sliver keeps one row.
    CPicture small = uniform(50, 20, rgb(1, 2, 3));
    ASSERT_TRUE(small.Thumbnail(100, 100, white));
    EXPECT_EQ(small.head.biWidth, 100);
    // 50 x 20 is not enlarged. Its margins are (100 - 50) / 2 = 25 and (100 - 20) / 2 = 40, so
    // (25, 40) is its corner and (24, 40) is already canvas.
    EXPECT_TRUE(jorv::test::testimg::sameColour(small.GetPixelColor(25, 40), rgb(1, 2, 3)));
    EXPECT_TRUE(jorv::test::testimg::sameColour(small.GetPixelColor(24, 40), white));
    // Fitting the width divides by 10, which would leave a tenth of a row; the height must not
    // drop to zero.
    CPicture sliver = uniform(1000, 1, rgb(1, 2, 3));
    ASSERT_TRUE(sliver.Thumbnail(100, 100, white));
    EXPECT_TRUE(jorv::test::testimg::sameColour(sliver.GetPixelColor(50, 50), rgb(1, 2, 3)));
}

} // namespace
