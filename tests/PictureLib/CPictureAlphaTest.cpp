// Alpha channel of the image object: creation, whole-plane operations, splitting and stripping.
#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"

#include <gtest/gtest.h>

namespace {

using jorv::test::testimg::rgb;

// With no alpha plane the setters do nothing and reads give 0. Only the calls that return a bool
// report the missing plane.
TEST(CPictureAlphaTest, WithoutChannel)
{
    CPicture picture(3, 2, 24, 0);
    picture.AlphaSet(1, 1, 50);
    EXPECT_EQ(picture.AlphaGet(1, 1), 0);
    // The cast picks the overload that fills the whole plane with one value; another overload
    // takes an image.
    picture.AlphaSet(std::uint8_t(9));
    picture.AlphaInvert();
    picture.AlphaClear();
    EXPECT_FALSE(picture.AlphaFlip());
    EXPECT_FALSE(picture.AlphaMirror());
    CPicture destination;
    EXPECT_FALSE(picture.AlphaSplit(&destination));
}

TEST(CPictureAlphaTest, CreateIsTransparentAndBounded)
{
    CPicture picture(3, 2, 24, 0);
    ASSERT_NE(picture.AlphaCreate(), nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.AlphaGet(x, y), 0);
    // x = 3 is one past the last column. Writes outside the picture are dropped and reads there
    // give 0.
    picture.AlphaSet(3, 0, 7);
    picture.AlphaSet(-1, 0, 7);
    EXPECT_EQ(picture.AlphaGet(3, 0), 0);
    picture.AlphaSet(std::uint8_t(10));
    picture.AlphaInvert();
    // Inverting takes the value from 255: 255 - 10 = 245.
    EXPECT_EQ(picture.AlphaGet(2, 1), 245);
    picture.AlphaClear();
    EXPECT_EQ(picture.AlphaGet(2, 1), 0);
    picture.AlphaDelete();
    EXPECT_EQ(picture.pAlphaMask, nullptr);
}

TEST(CPictureAlphaTest, FlipAndMirror)
{
    CPicture picture(3, 2, 24, 0);
    picture.AlphaCreate();
    // One marked pixel traces both moves: the flip swaps rows, taking (0,0) to (0,1), and the
    // mirror swaps columns, taking it on to (2,1).
    picture.AlphaSet(0, 0, 1);
    ASSERT_TRUE(picture.AlphaFlip());
    EXPECT_EQ(picture.AlphaGet(0, 1), 1);
    EXPECT_EQ(picture.AlphaGet(0, 0), 0);
    ASSERT_TRUE(picture.AlphaMirror());
    EXPECT_EQ(picture.AlphaGet(2, 1), 1);
    EXPECT_EQ(picture.AlphaGet(0, 1), 0);
}

TEST(CPictureAlphaTest, CopyRequiresSameSize)
{
    CPicture source(3, 2, 24, 0);
    source.AlphaCreate();
    source.AlphaSet(2, 1, 88);
    source.info.nAlphaMax = 100;
    CPicture other(3, 3, 24, 0);
    // The heights differ, 3 against 2. A refused copy must not leave a plane behind.
    EXPECT_FALSE(other.AlphaCopy(source));
    EXPECT_EQ(other.pAlphaMask, nullptr);
    // Only width and height have to match, so an 8-bit picture can take the plane of a 24-bit one.
    // nAlphaMax travels with it.
    CPicture same(3, 2, 8, 0);
    ASSERT_TRUE(same.AlphaCopy(source));
    EXPECT_EQ(same.AlphaGet(2, 1), 88);
    EXPECT_EQ(same.info.nAlphaMax, 100);
    CPicture noAlpha(3, 2, 24, 0);
    EXPECT_FALSE(same.AlphaCopy(noAlpha));
}

TEST(CPictureAlphaTest, SetFromGreyImageAndSplit)
{
    CPicture grey(3, 2, 8, 0);
    grey.SetGrayPalette();
    // In a grey picture the pixel index serves as the alpha value, so index 123 becomes alpha 123.
    grey.SetPixelIndex(1, 1, 123);
    CPicture picture(3, 2, 24, 0);
    ASSERT_TRUE(picture.AlphaSet(grey));
    EXPECT_EQ(picture.AlphaGet(1, 1), 123);

    // Size and depth fit here, but without a grey palette the indexes do not stand for grey levels
    // and the picture is refused.
    CPicture notGrey(3, 2, 8, 0);
    EXPECT_FALSE(picture.AlphaSet(notGrey));
    CPicture otherSize(2, 2, 8, 0);
    otherSize.SetGrayPalette();
    EXPECT_FALSE(picture.AlphaSet(otherSize));

    CPicture split;
    // Splitting is the reverse of setting from a grey image: the plane comes back as an 8-bit grey
    // picture whose indexes are the alpha values.
    ASSERT_TRUE(picture.AlphaSplit(&split));
    EXPECT_EQ(split.head.biBitCount, 8);
    EXPECT_TRUE(split.IsGrayScale());
    EXPECT_EQ(split.GetPixelIndex(1, 1), 123);
    EXPECT_EQ(split.info.dwType, 0u);
    EXPECT_FALSE(picture.AlphaSplit(nullptr));
}

TEST(CPictureAlphaTest, PaletteAlpha)
{
    CPicture picture(2, 1, 8, 0);
    EXPECT_FALSE(picture.AlphaPaletteIsValid());
    // The fourth value is the entry's alpha. One entry with a nonzero alpha is enough to make the
    // palette alpha valid.
    picture.SetPaletteColor(1, rgb(10, 10, 10, 77));
    EXPECT_TRUE(picture.AlphaPaletteIsValid());
    picture.SetPixelIndex(1, 0, 1);
    CPicture split;
    // Each pixel is looked up through its palette entry: index 1 gives 77, while index 0 has an
    // entry with alpha 0.
    ASSERT_TRUE(picture.AlphaPaletteSplit(&split));
    EXPECT_EQ(split.GetPixelIndex(1, 0), 77);
    EXPECT_EQ(split.GetPixelIndex(0, 0), 0);
    picture.AlphaPaletteClear();
    EXPECT_FALSE(picture.AlphaPaletteIsValid());
    EXPECT_FALSE(picture.AlphaPaletteSplit(&split));
}

TEST(CPictureAlphaTest, StripBlendsOntoBackground)
{
    // Alpha 128 gives (200 * 128 + 100 * 127) / 255 = 150 after truncation. In the last case
    // nAlphaMax 0 scales the pixel's alpha of 255 down to 0, so only the background remains.
    struct Case {
        std::uint8_t alpha, alphaMax, expectedRed;
    };
    // Red 200 over a background red of 100.
    for (const Case c :
         {Case{0, 255, 100}, Case{255, 255, 200}, Case{128, 255, 150}, Case{255, 0, 100}}) {
        CPicture picture(2, 2, 24, 0);
        picture.info.nBkgndColor = rgb(100, 50, 25);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                picture.SetPixelColor(x, y, rgb(200, 60, 30));
        picture.AlphaCreate();
        picture.AlphaSet(c.alpha);
        picture.info.nAlphaMax = c.alphaMax;
        picture.AlphaStrip();
        // The plane has to go once it is blended in, or a second strip would blend the pixels
        // again.
        EXPECT_EQ(picture.pAlphaMask, nullptr);
        EXPECT_EQ(picture.GetPixelColor(1, 1).rgbRed, c.expectedRed) << int(c.alpha);
        if (c.alpha == 0) {
            EXPECT_EQ(picture.GetPixelColor(0, 0).rgbBlue, 25);
        }
    }
}

TEST(CPictureAlphaTest, StripWithoutAlphaChangesNothing)
{
    CPicture picture(2, 2, 24, 0);
    picture.SetPixelColor(0, 0, rgb(1, 2, 3));
    // The background is far from the pixel's red of 1, so any blending would show.
    picture.info.nBkgndColor = rgb(100, 100, 100);
    picture.AlphaStrip();
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 1);
}

// Blended colours need not be in the palette, so the result is 24-bit without one. Pixel 0 is
// opaque and keeps 200; pixel 1 has alpha 0 and takes the black background.
TEST(CPictureAlphaTest, StripOfPaletteImageMakesTrueColour)
{
    CPicture picture(2, 1, 8, 0);
    picture.SetPaletteColor(0, rgb(200, 200, 200, 255));
    picture.SetPaletteColor(1, rgb(200, 200, 200, 0));
    picture.SetPixelIndex(1, 0, 1);
    picture.info.nBkgndColor = rgb(0, 0, 0);
    // The section is there to check that attached data survives the change from 8 to 24 bits.
    // Extract finds it by the 3 given to SetData.
    CSection leaf;
    std::uint8_t data[2] = {1, 0};
    leaf.SetData(3, data, 2);
    picture.m_stCFS.Add(&leaf);
    picture.AlphaStrip();
    EXPECT_NE(picture.m_stCFS.Extract(3), nullptr);
    EXPECT_EQ(picture.head.biBitCount, 24);
    EXPECT_EQ(picture.GetPalette(), nullptr);
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 200);
    EXPECT_EQ(picture.GetPixelColor(1, 0).rgbRed, 0);
    EXPECT_EQ(picture.info.nQuality, 75);
}

} // namespace
