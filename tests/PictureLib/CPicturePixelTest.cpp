// Palette and pixel access of the image object: entries, nearest colour, indices, lines, iterator.
#include "PictureLib/picture/CImageIterator.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureTestImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using jorv::test::testimg::rgb;

TEST(CPicturePaletteTest, EntriesAndBounds)
{
    CPicture picture(4, 4, 4, 0);
    // The size is in bytes: 16 entries of four bytes each.
    EXPECT_EQ(picture.GetPaletteSize(), 64u);
    picture.SetPaletteColor(3, 10, 20, 30, 40);
    tagRGBQUAD c = picture.GetPaletteColor(3);
    EXPECT_EQ(c.rgbRed, 10);
    EXPECT_EQ(c.rgbGreen, 20);
    EXPECT_EQ(c.rgbBlue, 30);
    EXPECT_EQ(c.rgbReserved, 40);
    // A packed colour has red in its lowest byte, so 0x00030201 is red 1, green 2, blue 3.
    picture.SetPaletteColor(4, 0x00030201u);
    EXPECT_EQ(picture.GetPaletteColor(4).rgbRed, 1);
    EXPECT_EQ(picture.GetPaletteColor(4).rgbBlue, 3);
    // Beyond the 16 entries nothing is written or read.
    picture.SetPaletteColor(16, rgb(1, 1, 1));
    EXPECT_EQ(picture.GetPaletteColor(16).rgbRed, 0);
    std::uint8_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(picture.GetPaletteColor(3, &r, &g, &b));
    EXPECT_EQ(r, 10);
    // This overload reports a missing entry through its return value, whereas the one returning a
    // quad gives zeros.
    EXPECT_FALSE(picture.GetPaletteColor(16, &r, &g, &b));

    CPicture trueColour(2, 2, 24, 0);
    EXPECT_EQ(trueColour.GetPalette(), nullptr);
    EXPECT_FALSE(trueColour.GetPaletteColor(0, &r, &g, &b));
    // Without a palette the write must simply do nothing; the test passes by getting past it.
    trueColour.SetPaletteColor(0, rgb(1, 2, 3));
}

TEST(CPicturePaletteTest, SetPaletteVariants)
{
    CPicture picture(2, 2, 1, 0);
    std::uint8_t reds[3] = {5, 6, 7};
    // With a single array, its values serve all three channels and give a grey. The count of 3 is
    // more than the two entries of a 1-bit palette, and entry 1 must still come out right.
    picture.SetPalette(3, reds);
    EXPECT_EQ(picture.GetPaletteColor(1).rgbBlue, 6);
    EXPECT_EQ(picture.GetPaletteColor(1).rgbGreen, 6);
    std::uint8_t greens[2] = {8, 9};
    picture.SetPalette(2, reds, greens);
    // When only blue is left out it follows green, hence 8 and not the 5 from the reds.
    EXPECT_EQ(picture.GetPaletteColor(0).rgbBlue, 8);
    rgb_color colours[2] = {{1, 2, 3}, {4, 5, 6}};
    picture.SetPalette(colours, 2);
    EXPECT_EQ(picture.GetPaletteColor(1).rgbBlue, 6);
    // This overload takes no count, so the array is given the full 256 entries even for a 1-bit
    // picture.
    tagRGBQUAD quads[256] = {};
    quads[1] = rgb(9, 9, 9, 9);
    picture.SetPalette(quads);
    EXPECT_EQ(picture.GetPaletteColor(1).rgbReserved, 9);
}

TEST(CPicturePaletteTest, GrayPaletteSteps)
{
    struct Case {
        std::uint32_t bpp;
        std::uint8_t index, level;
    };
    // The ramp spreads 0 to 255 evenly over the entries: steps of 255 at 1 bit, 255 / 15 = 17 at 4
    // bits and 1 at 8 bits.
    for (const Case c : {Case{1, 1, 255}, Case{4, 1, 17}, Case{4, 15, 255}, Case{8, 128, 128}}) {
        CPicture picture(2, 2, c.bpp, 0);
        picture.SetGrayPalette();
        EXPECT_EQ(picture.GetPaletteColor(c.index).rgbGreen, c.level) << c.bpp;
    }
}

TEST(CPicturePaletteTest, IsGrayScaleOnlyForIdentityRamp)
{
    CPicture grey(2, 2, 8, 0);
    grey.SetGrayPalette();
    EXPECT_TRUE(grey.IsGrayScale());
    // One channel of one entry being off by 1 is enough to lose the grey state.
    grey.SetPaletteColor(7, rgb(7, 7, 8));
    EXPECT_FALSE(grey.IsGrayScale());
    CPicture bw(2, 2, 1, 0);
    bw.SetGrayPalette();
    // Black and white are both grey, but entry 1 has level 255 and not 1, so the index is not the
    // grey level.
    EXPECT_FALSE(bw.IsGrayScale());
    CPicture colour(2, 2, 24, 0);
    EXPECT_FALSE(colour.IsGrayScale());
}

TEST(CPicturePaletteTest, StandardPalettes)
{
    CPicture four(2, 2, 4, 0);
    four.SetStdPalette();
    EXPECT_EQ(four.GetPaletteColor(1).rgbRed, 128);
    EXPECT_EQ(four.GetPaletteColor(7).rgbGreen, 192);
    EXPECT_EQ(four.GetPaletteColor(15).rgbBlue, 255);

    CPicture eight(2, 2, 8, 0);
    eight.SetStdPalette();
    struct Entry {
        std::uint8_t index, r, g, b;
    };
    // Entries 8, 9, 246, 247, 249 and 255 belong to the fixed Windows system colours, which take
    // the first and last ten places. The other samples come from the colour and grey ranges in
    // between.
    for (const Entry e :
         {Entry{8, 192, 220, 192}, Entry{9, 166, 202, 240}, Entry{10, 255, 240, 212},
          Entry{15, 255, 170, 37}, Entry{16, 255, 170, 0}, Entry{21, 80, 50, 0},
          Entry{28, 255, 85, 0}, Entry{226, 242, 242, 242}, Entry{245, 14, 14, 14},
          Entry{246, 255, 251, 240}, Entry{247, 160, 160, 164}, Entry{249, 255, 0, 0},
          Entry{255, 255, 255, 255}}) {
        const tagRGBQUAD c = eight.GetPaletteColor(e.index);
        EXPECT_EQ(c.rgbRed, e.r) << int(e.index);
        EXPECT_EQ(c.rgbGreen, e.g) << int(e.index);
        EXPECT_EQ(c.rgbBlue, e.b) << int(e.index);
        EXPECT_EQ(c.rgbReserved, 0);
    }
}

TEST(CPicturePaletteTest, ClrImportant)
{
    struct Case {
        std::uint32_t bpp, count, stored;
    };
    // Counts above the palette size are cut to it: 3 becomes 2 at 1 bit and 20 becomes 16 at 4
    // bits. At 8 bits 300 is stored as 0, which in a bitmap header means that all colours matter.
    // A picture without a palette stores 0 too.
    for (const Case c : {Case{1, 2, 2}, Case{1, 3, 2}, Case{4, 20, 16}, Case{4, 16, 16},
                         Case{8, 200, 200}, Case{8, 300, 0}, Case{8, 0, 0}, Case{24, 5, 0}}) {
        CPicture picture(2, 2, c.bpp, 0);
        picture.SetClrImportant(c.count);
        EXPECT_EQ(picture.head.biClrImportant, c.stored) << c.bpp << " " << c.count;
    }
}

TEST(CPicturePaletteTest, BlendPalette)
{
    CPicture picture(2, 2, 1, 0);
    picture.SetPaletteColor(0, rgb(100, 0, 200));
    // The colour 0x0000FF is pure red and 50 is a percentage: red becomes (100 * 50 + 255 * 50) /
    // 100 = 177 after cutting, blue 200 * 50 / 100 = 100.
    picture.BlendPalette(0x0000FFu, 50);
    EXPECT_EQ(picture.GetPaletteColor(0).rgbRed, 177);
    EXPECT_EQ(picture.GetPaletteColor(0).rgbBlue, 100);
    // A percentage over 100 counts as 100, so the entry becomes the blend colour itself.
    picture.BlendPalette(0x00FF00u, 500);
    EXPECT_EQ(picture.GetPaletteColor(0).rgbGreen, 255);
}

TEST(CPicturePaletteTest, SwapIndexSwapsEntriesAndPixelsOnce)
{
    CPicture picture(3, 1, 8, 0);
    picture.SetPaletteColor(1, rgb(1, 1, 1));
    picture.SetPaletteColor(2, rgb(2, 2, 2));
    picture.SetPixelIndex(0, 0, 1);
    picture.SetPixelIndex(1, 0, 2);
    picture.SetPixelIndex(2, 0, 3);
    picture.SwapIndex(1, 2);
    EXPECT_EQ(picture.GetPaletteColor(1).rgbRed, 2);
    // Both directions must be handled in one pass. Replacing 1 by 2 and afterwards 2 by 1 would
    // turn both pixels into 1.
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 2);
    EXPECT_EQ(picture.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(picture.GetPixelIndex(2, 0), 3);
    // The colour of every pixel is unchanged.
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 1);
}

TEST(CPicturePaletteTest, NearestIndexSearchAndCache)
{
    CPicture picture(2, 2, 1, 0);
    picture.SetGrayPalette();
    EXPECT_EQ(picture.GetNearestIndex(rgb(10, 10, 10)), 0);
    EXPECT_EQ(picture.GetNearestIndex(rgb(200, 200, 200)), 1);
    // The search leaves its colour and result in info, and a repeated question for the same colour
    // is answered from there.
    EXPECT_TRUE(picture.info.last_c_isvalid);
    // A planted cache answer shows the second call does not search again.
    picture.info.last_c_index = 0;
    EXPECT_EQ(picture.GetNearestIndex(rgb(200, 200, 200)), 0);
    // Entry 0 was black already, so even a write that changes nothing drops the cached answer.
    // Without that, a real palette change could leave a stale index behind.
    picture.SetPaletteColor(0, rgb(0, 0, 0));
    EXPECT_FALSE(picture.info.last_c_isvalid);
    EXPECT_EQ(picture.GetNearestIndex(rgb(200, 200, 200)), 1);
}

TEST(CPicturePaletteTest, NearestIndexTiesGoToLowestIndex)
{
    CPicture picture(2, 2, 4, 0);
    for (int i = 0; i < 16; ++i)
        picture.SetPaletteColor(static_cast<std::uint8_t>(i), rgb(0, 0, 0));
    // In the end entries 3 and 7 are the only dark ones and the rest are white. Red 110 lies
    // exactly 10 from both 100 and 120, so only the order of the search decides.
    picture.SetPaletteColor(3, rgb(100, 0, 0));
    picture.SetPaletteColor(7, rgb(120, 0, 0));
    picture.SetPaletteColor(0, rgb(255, 255, 255));
    for (int i = 1; i < 16; ++i) {
        if (i != 3 && i != 7)
            picture.SetPaletteColor(static_cast<std::uint8_t>(i), rgb(255, 255, 255));
    }
    EXPECT_EQ(picture.GetNearestIndex(rgb(110, 0, 0)), 3);
    // biClrImportant limits the entries searched.
    picture.SetClrImportant(4);
    // Entry 7 would be closer, 1 away against 21, but with four important colours only entries 0
    // to 3 are searched. Asking for 121 and not 110 again also keeps the cache from answering.
    EXPECT_EQ(picture.GetNearestIndex(rgb(121, 0, 0)), 3);
}

TEST(CPicturePixelTest, OneBitAddressing)
{
    CPicture picture(16, 1, 1, 0);
    picture.SetPixelIndex(0, 0, 1);
    EXPECT_EQ(picture.GetBits(0)[0], 0x80);
    // The leftmost pixel is the highest bit of a byte. Pixel 9 is the second pixel of byte 1, so
    // its mask is 0x80 >> 1 = 0x40.
    picture.SetPixelIndex(9, 0, 1);
    EXPECT_EQ(picture.GetBits(0)[1], 0x40);
    EXPECT_EQ(picture.GetPixelIndex(9, 0), 1);
    picture.SetPixelIndex(9, 0, 0);
    EXPECT_EQ(picture.GetBits(0)[1], 0);
}

TEST(CPicturePixelTest, FourBitAddressing)
{
    CPicture picture(4, 1, 4, 0);
    picture.SetPixelIndex(0, 0, 0xA);
    // Even pixels use the upper half of the byte and odd ones the lower. The value 0x15 is cut to
    // its low four bits, otherwise it would spill into pixel 0 and spoil the 0xA.
    picture.SetPixelIndex(1, 0, 0x15);
    EXPECT_EQ(picture.GetBits(0)[0], 0xA5);
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 0xA);
    EXPECT_EQ(picture.GetPixelIndex(1, 0), 0x5);
}

TEST(CPicturePixelTest, IndexOutsideAndWithoutPalette)
{
    CPicture picture(2, 2, 8, 0);
    picture.SetPixelIndex(0, 0, 5);
    // A write outside the picture is dropped; pixel (0, 0) keeps its 5, as the next check shows.
    picture.SetPixelIndex(5, 5, 9);
    EXPECT_EQ(picture.GetPixelIndex(-1, 0), 5); // the first byte of the rows
    // Once a background index is set, it is the answer for positions outside the picture, cut to
    // one byte: 0x107 gives 7.
    picture.info.nBkgndIndex = 0x107;
    EXPECT_EQ(picture.GetPixelIndex(-1, 0), 7);
    CPicture colour(2, 2, 24, 0);
    // A 24-bit picture has no indices, so the write is ignored and reads give 0.
    colour.SetPixelIndex(0, 0, 3);
    EXPECT_EQ(colour.GetPixelIndex(0, 0), 0);
    CPicture empty;
    EXPECT_EQ(empty.GetPixelIndex(0, 0), 0);
}

TEST(CPicturePixelTest, ColourReadWrite)
{
    CPicture picture(3, 3, 24, 0);
    picture.info.nBkgndColor = rgb(0, 0, 0, 33);
    picture.SetPixelColor(1, 2, rgb(10, 20, 30, 99));
    tagRGBQUAD c = picture.GetPixelColor(1, 2);
    EXPECT_EQ(c.rgbRed, 10);
    EXPECT_EQ(c.rgbGreen, 20);
    EXPECT_EQ(c.rgbBlue, 30);
    // Without an alpha plane there is nowhere to keep the 99, and the reserved byte is read from
    // nBkgndColor instead.
    EXPECT_EQ(c.rgbReserved, 33);
    picture.AlphaCreate();
    // The last argument asks for alpha to be written too; together with the new plane it lets the
    // 99 survive.
    picture.SetPixelColor(1, 2, rgb(10, 20, 30, 99), true);
    EXPECT_EQ(picture.GetPixelColor(1, 2).rgbReserved, 99);
    picture.SetPixelColor(0, 0, 0x00332211u);
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 0x11);
    // The weights add up to 1024, so the shift by 10 divides by their sum: 18590 >> 10 = 18.
    EXPECT_EQ(picture.GetPixelGray(1, 2), (30 * 117 + 20 * 601 + 10 * 306) >> 10);
}

TEST(CPicturePixelTest, ColourOutsideTheImage)
{
    CPicture picture(2, 2, 24, 0);
    picture.SetPixelColor(0, 0, rgb(1, 2, 3));
    EXPECT_EQ(picture.GetPixelColor(-1, 0).rgbRed, 1);
    // nBkgndIndex works as a switch here: once it is 0 or more, reads outside the picture give
    // nBkgndColor and no longer the first pixel.
    picture.info.nBkgndIndex = 0;
    picture.info.nBkgndColor = rgb(9, 9, 9);
    EXPECT_EQ(picture.GetPixelColor(-1, 0).rgbRed, 9);

    CPicture paletted(2, 2, 8, 0);
    paletted.SetPaletteColor(4, rgb(44, 44, 44));
    paletted.info.nBkgndIndex = 4;
    // Column 2 is one past the end. A palette picture answers with the palette colour of the
    // background index.
    EXPECT_EQ(paletted.GetPixelColor(2, 0).rgbRed, 44);

    CPicture empty;
    // With no pixels to fall back on, nBkgndColor is returned even though no background index was
    // set.
    empty.info.nBkgndColor = rgb(5, 6, 7);
    EXPECT_EQ(empty.GetPixelColor(0, 0).rgbRed, 5);
}

TEST(CPicturePixelTest, PaletteImageGetsNearestIndex)
{
    CPicture picture(2, 2, 1, 0);
    picture.SetGrayPalette();
    picture.SetPixelColor(1, 1, rgb(250, 240, 230));
    EXPECT_EQ(picture.GetPixelIndex(1, 1), 1);
}

TEST(CPicturePixelTest, Transparency)
{
    CPicture colour(2, 2, 24, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_FALSE(colour.IsTransparent(x, y));
    colour.AlphaCreate();
    colour.AlphaSet(1, 1, 255);
    // A new alpha plane starts at 0, so every pixel is transparent until its alpha is raised.
    EXPECT_TRUE(colour.IsTransparent(0, 0));
    EXPECT_FALSE(colour.IsTransparent(1, 1));
    // The plane is removed so that the key colour alone decides. The index of 0 switches the key
    // on, and the colour must match exactly: red 1 against 0 already counts as solid.
    colour.AlphaDelete();
    colour.info.nBkgndIndex = 0;
    colour.info.nBkgndColor = rgb(0, 0, 0);
    colour.SetPixelColor(1, 0, rgb(1, 0, 0));
    EXPECT_TRUE(colour.IsTransparent(0, 0));
    EXPECT_FALSE(colour.IsTransparent(1, 0));

    CPicture paletted(2, 1, 8, 0);
    paletted.info.nBkgndIndex = 3;
    paletted.SetPixelIndex(1, 0, 3);
    EXPECT_TRUE(paletted.IsTransparent(1, 0));
    EXPECT_FALSE(paletted.IsTransparent(0, 0));
}

TEST(CPicturePixelTest, DrawLineBresenham)
{
    CPicture picture(5, 3, 24, 0);
    const tagRGBQUAD white = rgb(255, 255, 255);
    // The arguments are start x, end x, start y, end y, so this line runs from (0, 0) to (3, 1).
    // It moves up one row halfway, after two pixels.
    picture.DrawLine(0, 3, 0, 1, white);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if (picture.GetPixelColor(x, y).rgbRed == 255)
                set.emplace_back(x, y);
    // The scan goes row by row, which is why the expected points are listed by y and then by x.
    EXPECT_EQ(set, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
}

TEST(CPicturePixelTest, DrawLineSteepReversedAndClipped)
{
    CPicture picture(3, 6, 8, 0);
    picture.SetGrayPalette();
    // This runs from (2, 5) to (0, 0), steep and with both coordinates falling. Stepping along y
    // gives one pixel in each of the six rows; stepping along x would set only three. The grey
    // palette makes white land on index 255.
    picture.DrawLine(2, 0, 5, 0, 0x00FFFFFFu);
    int count = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            count += picture.GetPixelIndex(x, y) == 255;
    EXPECT_EQ(count, 6);
    EXPECT_EQ(picture.GetPixelIndex(2, 5), 255);
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 255);
    // A line far outside the picture sets nothing and does not crash.
    picture.DrawLine(-100, -50, 10, 10, 0x00FFFFFFu);
}

TEST(CPicturePixelTest, ColourConversions)
{
    const tagRGBQUAD q = CPicture::RGBtoRGBQUAD(0x00112233u);
    EXPECT_EQ(q.rgbRed, 0x33);
    EXPECT_EQ(q.rgbGreen, 0x22);
    EXPECT_EQ(q.rgbBlue, 0x11);
    EXPECT_EQ(q.rgbReserved, 0);
    // A packed colour has no room for the reserved byte, so the 0x99 is dropped.
    EXPECT_EQ(CPicture::RGBQUADtoRGB(rgb(0x33, 0x22, 0x11, 0x99)), 0x00112233u);

    CPicture picture(2, 1, 24, 0);
    std::uint8_t bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    picture.RGBtoBGR(bytes, 9); // dwEffWidth 8 limits it to the first two pixels
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[3], 6);
    // The third pixel would need byte 8, beyond the limit, so it is left whole and not swapped in
    // part.
    EXPECT_EQ(bytes[6], 7);
    CPicture paletted(2, 1, 8, 0);
    paletted.RGBtoBGR(bytes, 9);
    // A palette picture's rows hold indices, so the call leaves the bytes alone; a second swap
    // would have brought back the 1.
    EXPECT_EQ(bytes[0], 3);
}

TEST(CImageIteratorTest, UpsetSetYAndRows)
{
    CPicture picture(2, 3, 24, 0);
    CImageIterator it(&picture);
    // Rows are stored from the bottom up, so the top of the picture is the last row, and PrevRow
    // moves down towards row 0.
    EXPECT_EQ(it.Upset(), picture.GetBits(2));
    EXPECT_EQ(it.GetY(), 2);
    const std::uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The length is cut to the 8 bytes of a stored row, which also keeps the copy within the
    // source array.
    it.SetRow(row, 100);
    EXPECT_EQ(picture.GetBits(2)[7], 8);
    EXPECT_TRUE(it.PrevRow());
    EXPECT_EQ(it.GetY(), 1);
    // A shorter length copies just that many bytes and leaves the rest of the row as it was.
    it.SetRow(row, 3);
    EXPECT_EQ(picture.GetBits(1)[2], 3);
    EXPECT_EQ(picture.GetBits(1)[3], 0);
    it.SetY(0);
    // Stepping back from row 0 fails and leaves the iterator outside the rows, so a SetRow after
    // it has no target.
    EXPECT_FALSE(it.PrevRow());
    it.SetRow(row, -1); // past the rows: nothing is written

    it.SetY(3); // the end marker
    EXPECT_EQ(it.GetY(), 3);
    EXPECT_FALSE(it.ItOK());
    it.SetRow(row, -1);
    // One past the last row is accepted as a position, but anything further is ignored and the
    // iterator stays at 3.
    it.SetY(7);
    EXPECT_EQ(it.GetY(), 3);

    CPicture empty;
    CImageIterator none(&empty);
    // A picture without pixels gives a null row pointer, and SetRow has to cope with that.
    EXPECT_EQ(none.Upset(), nullptr);
    none.SetRow(row, 8);
}

} // namespace
