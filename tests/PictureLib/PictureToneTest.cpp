// Colour depth and tone operations of the image object: negative, grey scale, lowering and
// raising the depth, dithering.
#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using jorv::test::testimg::fill;
using jorv::test::testimg::rgb;
using jorv::test::testimg::uniform;

// Checks the operations that change tone or depth by comparing palette indexes, colours, alpha and
// the background entry with values worked out beforehand. The operations work in place, so a test
// that needs the earlier state saves or copies it first. The helper here makes a flat grey picture
// in which a pixel's index is also its brightness; its fill covers the row padding too.
CPicture greyLevel(std::int32_t width, std::int32_t height, std::uint8_t level)
{
    CPicture picture(std::uint32_t(width), std::uint32_t(height), 8, 0);
    picture.SetGrayPalette();
    std::memset(picture.GetBits(), level, picture.head.biSizeImage);
    return picture;
}

TEST(PictureToneTest, NegativeTwiceGivesTheTrueColourPictureBack)
{
    CPicture picture;
    // Seven pixels take 7 * 3 = 21 bytes and rows are padded to 24, so bytes 21 to 23 hold no
    // pixel.
    fill(picture, 7, 3, 24);
    // Filler bytes are inverted too.
    picture.GetBits(0)[21] = 0x5A;
    // The fourth value, 9, is there to show that the background colour has its channels inverted
    // (1 becomes 254) but its reserved byte left alone.
    picture.info.nBkgndColor = rgb(1, 2, 3, 9);
    // Copies the whole buffer, padding included, so the comparison after the second call is byte
    // for byte.
    std::vector<std::uint8_t> before(picture.GetBits(),
                                     picture.GetBits() + picture.head.biSizeImage);
    ASSERT_TRUE(picture.Negative());
    EXPECT_EQ(picture.GetBits(0)[21], 0xA5);
    EXPECT_TRUE(
        jorv::test::testimg::sameColour(picture.GetPixelColor(2, 1),
                                        rgb(255 - jorv::test::testimg::colourAt(2, 1).rgbRed,
                                            255 - jorv::test::testimg::colourAt(2, 1).rgbGreen,
                                            255 - jorv::test::testimg::colourAt(2, 1).rgbBlue)));
    EXPECT_EQ(picture.info.nBkgndColor.rgbRed, 254);
    EXPECT_EQ(picture.info.nBkgndColor.rgbReserved, 9);
    ASSERT_TRUE(picture.Negative());
    EXPECT_EQ(
        std::vector<std::uint8_t>(picture.GetBits(), picture.GetBits() + picture.head.biSizeImage),
        before);
}

TEST(PictureToneTest, NegativeKeepsToTheSelection)
{
    CPicture picture = uniform(6, 4, rgb(10, 20, 30));
    // Right and top are exclusive, and bottom is the smaller row number. The box selects columns 1
    // and 2 in rows 0 and 1, so (3, 1) and (1, 2) lie just outside it.
    tagRECT box;
    box.left = 1;
    box.right = 3;
    box.bottom = 0;
    box.top = 2;
    ASSERT_TRUE(picture.SelectionAddRect(box));
    ASSERT_TRUE(picture.Negative());
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPixelColor(1, 1), rgb(245, 235, 225)));
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPixelColor(3, 1), rgb(10, 20, 30)));
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPixelColor(1, 2), rgb(10, 20, 30)));
}

TEST(PictureToneTest, NegativeOfPalettePictures)
{
    CPicture coloured;
    fill(coloured, 4, 4, 8);
    // The index is (1 * 3 + 2 * 5 + 1) % 256 = 14, and entry 14 has red 42, which turns into 213.
    const std::uint8_t index = coloured.GetPixelIndex(1, 2);
    const tagRGBQUAD entry = coloured.GetPaletteColor(index);
    ASSERT_TRUE(coloured.Negative());
    EXPECT_EQ(coloured.GetPixelIndex(1, 2), index) << "only the palette changes";
    EXPECT_EQ(coloured.GetPaletteColor(index).rgbRed, 255 - entry.rgbRed);

    // A grey picture is handled the other way round: the indexes are inverted, 40 to 215 and 200
    // to 55, and the palette stays. Inverting the palette instead would break the rule that index
    // equals brightness.
    CPicture grey = greyLevel(3, 3, 40);
    grey.SetPixelIndex(0, 0, 200);
    ASSERT_TRUE(grey.Negative());
    EXPECT_EQ(grey.GetPixelIndex(1, 1), 215);
    EXPECT_EQ(grey.GetPixelIndex(0, 0), 55);
    EXPECT_TRUE(grey.IsGrayScale());
}

TEST(PictureToneTest, GrayScaleWeightsTheChannels)
{
    // The levels fit weights of about 0.299, 0.587 and 0.114 for red, green and blue. The single
    // channels give 76 + 149 + 29 = 254, yet white gives 255, so the weighted sum must be
    // truncated once at the end and not per channel. The last case is 29.9 + 88.05 + 22.8 =
    // 140.75, stored as 140.
    const struct {
        tagRGBQUAD colour;
        std::uint8_t level;
    } cases[] = {
        {rgb(255, 0, 0), 76},      {rgb(0, 255, 0), 149}, {rgb(0, 0, 255), 29},
        {rgb(255, 255, 255), 255}, {rgb(0, 0, 0), 0},     {rgb(100, 150, 200), 140},
    };
    for (const auto& c : cases) {
        CPicture picture = uniform(2, 2, c.colour);
        ASSERT_TRUE(picture.GrayScale());
        EXPECT_EQ(picture.head.biBitCount, 8);
        EXPECT_TRUE(picture.IsGrayScale());
        EXPECT_EQ(picture.GetPixelIndex(1, 1), c.level);
    }
}

TEST(PictureToneTest, GrayScaleOfPalettePictures)
{
    CPicture bw(9, 2, 1, 0);
    bw.SetPaletteColor(0, rgb(0, 0, 0));
    bw.SetPaletteColor(1, rgb(255, 255, 255));
    // At one bit per pixel, column 8 is the first bit of the row's second byte, so this also
    // covers the step across a byte boundary.
    bw.SetPixelIndex(8, 1, 1);
    bw.AlphaCreate();
    bw.info.nBkgndIndex = 1;
    ASSERT_TRUE(bw.GrayScale());
    EXPECT_EQ(bw.head.biBitCount, 8);
    EXPECT_EQ(bw.GetPixelIndex(8, 1), 255);
    EXPECT_EQ(bw.GetPixelIndex(7, 1), 0);
    // The background index has to follow the pixels: entry 1 was white, and white is index 255 in
    // the grey palette.
    EXPECT_EQ(bw.info.nBkgndIndex, 255);
    EXPECT_NE(bw.pAlphaMask, nullptr);

    CPicture coloured(3, 3, 8, 0);
    coloured.SetPaletteColor(7, rgb(255, 0, 0));
    coloured.SetPixelIndex(2, 2, 7);
    ASSERT_TRUE(coloured.GrayScale());
    EXPECT_EQ(coloured.GetPixelIndex(2, 2), 76);
    EXPECT_TRUE(coloured.IsGrayScale());
}

TEST(PictureToneTest, DecreaseBppPicksTheNearestStandardColour)
{
    CPicture picture = uniform(3, 2, rgb(255, 0, 0));
    ASSERT_TRUE(picture.DecreaseBpp(8, false));
    EXPECT_EQ(picture.head.biBitCount, 8);
    EXPECT_EQ(picture.GetPixelIndex(2, 1), 249);

    CPicture same = uniform(3, 2, rgb(1, 2, 3));
    // Asking for the depth the picture already has succeeds without a change, while 16 and 32 are
    // refused and leave it at 24 bits.
    EXPECT_TRUE(same.DecreaseBpp(24, false));
    EXPECT_EQ(same.head.biBitCount, 24);
    EXPECT_FALSE(same.DecreaseBpp(16, false));
    EXPECT_FALSE(same.DecreaseBpp(32, false));
    EXPECT_EQ(same.head.biBitCount, 24);

    // 200 is 55 away from white and 200 away from black.
    CPicture twoColours = uniform(2, 1, rgb(200, 200, 200));
    ASSERT_TRUE(twoColours.DecreaseBpp(1, false));
    EXPECT_EQ(twoColours.GetPixelIndex(0, 0), 1);
    EXPECT_TRUE(jorv::test::testimg::sameColour(twoColours.GetPaletteColor(1), rgb(255, 255, 255)));
}

TEST(PictureToneTest, DecreaseBppWithAGivenPaletteAndImportantColours)
{
    // Entry 9 matches exactly and entry 3 is off by 5 in red. A search of the full palette finds
    // 9; limited to entries 0 to 4, it has to settle for 3.
    std::vector<tagRGBQUAD> palette(16, rgb(0, 0, 0));
    palette[3] = rgb(250, 0, 0);
    palette[9] = rgb(255, 0, 0);
    CPicture picture = uniform(2, 2, rgb(255, 0, 0));
    CPicture limited(picture);
    ASSERT_TRUE(picture.DecreaseBpp(4, false, palette.data()));
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 9);
    // Only the first 5 entries are searched.
    ASSERT_TRUE(limited.DecreaseBpp(4, false, palette.data(), 5));
    EXPECT_EQ(limited.GetPixelIndex(0, 0), 3);
}

TEST(PictureToneTest, DecreaseBppSpreadsTheError)
{
    CPicture picture = uniform(2, 1, rgb(100, 100, 100));
    // Without error spreading both pixels would be black, since 100 is closer to 0 than to 255.
    ASSERT_TRUE(picture.DecreaseBpp(1, true));
    // 100 goes to black; 7/16 of its error lifts the next pixel to 143, which goes to white.
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(picture.GetPixelIndex(1, 0), 1);

    CPicture half = uniform(16, 16, rgb(128, 128, 128));
    ASSERT_TRUE(half.DecreaseBpp(1, true));
    // Index 1 is white, so adding up the indexes counts the white pixels. About half of the 256
    // are expected; the wide bounds leave the exact pattern open but catch a picture that turned
    // all white, as plain nearest matching would make it.
    int white = 0;
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x)
            white += half.GetPixelIndex(x, y);
    EXPECT_GT(white, 64);
    EXPECT_LT(white, 192);
}

TEST(PictureToneTest, IncreaseBppToTrueColour)
{
    CPicture picture(4, 2, 8, 0);
    picture.SetPaletteColor(5, rgb(30, 20, 10));
    picture.SetPixelIndex(3, 1, 5);
    picture.info.nBkgndIndex = 5;
    ASSERT_TRUE(picture.IncreaseBpp(24));
    EXPECT_EQ(picture.head.biBitCount, 24);
    // Pixel 3 starts at byte 3 * 3 = 9 of its row, and the bytes are stored blue first.
    const std::uint8_t* pixel = picture.GetBits(1) + 9;
    EXPECT_EQ(pixel[0], 10);
    EXPECT_EQ(pixel[1], 20);
    EXPECT_EQ(pixel[2], 30);
    // A true-colour picture has no palette to index, so the background index must be turned into
    // the colour of its entry.
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.info.nBkgndColor, rgb(30, 20, 10)));
    EXPECT_EQ(picture.pAlphaMask, nullptr);
    EXPECT_TRUE(picture.IncreaseBpp(24));
}

TEST(PictureToneTest, IncreaseBppTurnsPaletteAlphaIntoAnAlphaChannel)
{
    CPicture picture(2, 1, 8, 0);
    // The last argument is the entry's alpha. One entry with a nonzero value is enough for a mask
    // to appear, and then pixel 0 gets the 0 of its own entry.
    picture.SetPaletteColor(1, 9, 9, 9, 128);
    picture.SetPixelIndex(1, 0, 1);
    ASSERT_TRUE(picture.IncreaseBpp(24));
    ASSERT_NE(picture.pAlphaMask, nullptr);
    EXPECT_EQ(picture.AlphaGet(1, 0), 128);
    EXPECT_EQ(picture.AlphaGet(0, 0), 0);
}

TEST(PictureToneTest, IncreaseBppToPaletteDepths)
{
    CPicture one;
    // Nine columns reach into a second byte per row at one bit, and the alpha mask has to survive
    // the change of depth.
    fill(one, 9, 3, 1, true);
    CPicture four(one);
    ASSERT_TRUE(four.IncreaseBpp(4));
    EXPECT_EQ(four.head.biBitCount, 4);
    CPicture eight(one);
    ASSERT_TRUE(eight.IncreaseBpp(8));
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 9; ++x) {
            EXPECT_TRUE(jorv::test::testimg::pixelFrom(four, x, y, one, x, y));
            EXPECT_TRUE(jorv::test::testimg::pixelFrom(eight, x, y, one, x, y));
            // The check above compares indexes and alpha only, so the colours need their own look
            // through both palettes.
            EXPECT_TRUE(jorv::test::testimg::sameColour(eight.GetPixelColor(x, y),
                                                        one.GetPixelColor(x, y)));
        }
    // Raising never lowers: going from 8 to 4 is refused, as is the unsupported 16, while the same
    // depth counts as success.
    EXPECT_FALSE(eight.IncreaseBpp(4));
    EXPECT_FALSE(eight.IncreaseBpp(16));
    EXPECT_TRUE(eight.IncreaseBpp(8));
    CPicture empty;
    EXPECT_FALSE(empty.IncreaseBpp(24));
}

TEST(PictureToneTest, OrderedDitherOfMidGreyWhitensHalfOfEveryBlock)
{
    CPicture picture = greyLevel(8, 8, 128);
    ASSERT_TRUE(picture.Dither(1));
    ASSERT_EQ(picture.head.biBitCount, 1);
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPaletteColor(0), rgb(0, 0, 0)));
    EXPECT_TRUE(jorv::test::testimg::sameColour(picture.GetPaletteColor(1), rgb(255, 255, 255)));
    // Each rank from 0 to 15 occurs once per 4 x 4 block. At level 128 the ranks below 8 turn
    // white, so the first row reads white, black, white, black. The 8 x 8 picture also shows that
    // the pattern repeats.
    const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(picture.GetPixelIndex(x, y), bayer[y % 4][x % 4] < 8 ? 1 : 0);

    // Full brightness must beat the highest rank too, and a width of 5 runs past one block. The
    // source here is true colour, not grey.
    CPicture white = uniform(5, 5, rgb(255, 255, 255));
    ASSERT_TRUE(white.Dither(1));
    for (std::int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(white.GetPixelIndex(x, 2), 1);
}

TEST(PictureToneTest, ErrorDiffusionDitherStartsBlackAtMidGrey)
{
    // The first pixel has no error carried into it, so it shows the threshold itself: 128 still
    // counts as black, and its whole value passes on as error.
    CPicture picture = greyLevel(4, 2, 128);
    ASSERT_TRUE(picture.Dither(0));
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 0);
    // 128 + 7 * 128 / 16 = 184: white.
    EXPECT_EQ(picture.GetPixelIndex(1, 0), 1);

    // A picture that already has one bit per pixel is accepted and its white centre stays white.
    CPicture bits(3, 3, 1, 0);
    bits.SetPixelIndex(1, 1, 1);
    ASSERT_TRUE(bits.Dither(0));
    EXPECT_EQ(bits.GetPixelIndex(1, 1), 1);
    CPicture empty;
    EXPECT_FALSE(empty.Dither(0));
    EXPECT_FALSE(empty.GrayScale());
    EXPECT_FALSE(empty.Negative());
    EXPECT_FALSE(empty.DecreaseBpp(1, false));
}

} // namespace
