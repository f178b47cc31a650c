// The PNG encoder: the chunks it writes (checked here and with pngcheck), the transparent index
// and colour rules, alpha scaling, round trips and write failures.
#include "PictureLib/codecs/CPicturePNG.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <string>

using namespace jorv::test::toolfix;

namespace {

// Chunks of a PNG stream by type (the last of each type wins), with the number of each.
struct Chunks {
    std::map<std::string, Bytes> data;
    std::map<std::string, int> count;
};

// Skips the 8-byte signature, then walks the chunks: 4 bytes of length, 4 of type, the data and 4
// of CRC, hence the 12. The CRC is not compared. A chunk that claims more bytes than remain ends
// the walk, and those before it are kept.
Chunks readChunks(const Bytes& png)
{
    Chunks c;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8)
            | png[at + 3];
        const std::string type(png.begin() + std::ptrdiff_t(at + 4),
                               png.begin() + std::ptrdiff_t(at + 8));
        if (at + 12 + length > png.size())
            break;
        c.data[type] = Bytes(png.begin() + std::ptrdiff_t(at + 8),
                             png.begin() + std::ptrdiff_t(at + 8 + length));
        ++c.count[type];
        at += 12 + length;
    }
    return c;
}

// Reads a big-endian number; `b` must hold at least 4 bytes from `at` on.
std::uint32_t be32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

} // namespace

TEST(PngEncode, RgbWithWhiteBackgroundAndResolution)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 5, 4);
    image.SetXDPI(72);
    image.SetYDPI(300);
    const Bytes bytes = encodeWith<CPicturePNG>(image);
    const Chunks c = readChunks(bytes);
    ASSERT_EQ(c.data.count("IHDR"), 1u);
    // Width and height fill the first 8 bytes of IHDR; bit depth and colour type follow.
    EXPECT_EQ(c.data.at("IHDR")[8], 8);
    EXPECT_EQ(c.data.at("IHDR")[9], PNG_COLOR_TYPE_RGB);
    // The chunk has 16 bits a sample even in an 8-bit file, so white is 0, 255 three times.
    EXPECT_EQ(c.data.at("bKGD"), (Bytes{0, 255, 0, 255, 0, 255}));
    // 72 / 0.0254 = 2834.6 is rounded up to 2835 and 300 / 0.0254 = 11811.02 down to 11811 dots a
    // metre. The last byte is the unit, 1 for the metre.
    EXPECT_EQ(be32(c.data.at("pHYs"), 0), 2835u);
    EXPECT_EQ(be32(c.data.at("pHYs"), 4), 11811u);
    EXPECT_EQ(c.data.at("pHYs")[8], 1);
    CPicturePNG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    EXPECT_EQ(jorv::test::codectest::toRGBA(image), jorv::test::codectest::toRGBA(back));
    EXPECT_EQ(back.info.xDPI, 72);
}

TEST(PngEncode, TransparentIndexLeavesAsIndexZero)
{
    CPicture image(6, 4, 8, 0);
    image.SetStdPalette();
    for (int x = 0; x < 6; ++x)
        image.SetPixelIndex(x, 0, static_cast<std::uint8_t>(x));
    // Both colours are read before encoding, because the encoder swaps the two entries in the
    // caller's own image.
    const tagRGBQUAD zero = image.GetPaletteColor(0);
    const tagRGBQUAD five = image.GetPaletteColor(5);
    image.info.nBkgndIndex = 5;

    jorv::test::TempDir dir;
    const Bytes bytes = encodeWith<CPicturePNG>(image);
    ASSERT_FALSE(bytes.empty());
    // The caller's image now has the two entries and their pixels swapped.
    EXPECT_EQ(image.info.nBkgndIndex, 0);
    EXPECT_EQ(image.GetPaletteColor(0).rgbRed, five.rgbRed);
    EXPECT_EQ(image.GetPaletteColor(5).rgbRed, zero.rgbRed);
    EXPECT_EQ(image.GetPixelIndex(5, 0), 0);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 5);

    const Chunks c = readChunks(bytes);
    // tRNS lists alpha values from entry 0 on, so one byte is enough once the transparent entry is
    // at the front; at index 5 it would take six.
    EXPECT_EQ(c.data.at("tRNS"), Bytes{0});
    EXPECT_EQ(c.data.at("PLTE")[0], five.rgbRed);
    if (requireTool("pngcheck", "to check the written file")) {
        const std::string path = dir.file("t.png");
        jorv::test::codectest::writeFile(path, bytes);
        QString out;
        EXPECT_TRUE(runTool("pngcheck", {"-v", q(path)}, &out)) << out.toStdString();
        EXPECT_TRUE(out.contains("tRNS")) << out.toStdString();
    }
    CPicturePNG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    EXPECT_EQ(back.info.nBkgndIndex, 0);
}

TEST(PngEncode, PaletteLengthFollowsTheIndicesUsedInSmallPictures)
{
    // Both pictures use only the indices 0-9. The small one writes 10 entries, 30 bytes, while the
    // one of 300 x 300 pixels keeps all 256.
    for (auto [side, entries] : {std::pair{100, 10u}, std::pair{300, 256u}}) {
        CPicture image(static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side), 8, 0);
        image.SetStdPalette();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.SetPixelIndex(x, y, static_cast<std::uint8_t>((x + y) % 10));
        const Chunks c = readChunks(encodeWith<CPicturePNG>(image));
        EXPECT_EQ(c.data.at("PLTE").size(), 3 * entries) << side;
    }
}

TEST(PngEncode, AlphaIsScaledByAlphaMax)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 4, 4);
    image.AlphaCreate();
    image.AlphaSet(std::uint8_t(255));
    image.AlphaSet(1, 1, 100);
    // Each alpha value is multiplied by 128 / 255 on the way out: 255 gives 128, and 100 gives 50,
    // as 50.2 is cut off.
    image.info.nAlphaMax = 128;
    const Bytes bytes = encodeWith<CPicturePNG>(image);
    EXPECT_EQ(readChunks(bytes).data.at("IHDR")[9], PNG_COLOR_TYPE_RGB_ALPHA);
    CPicturePNG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    EXPECT_EQ(back.AlphaGet(0, 0), 128);
    EXPECT_EQ(back.AlphaGet(1, 1), 100 * 128 / 255);
}

TEST(PngEncode, TransparentColourOfTrueColourBecomesAlpha)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 4, 4);
    const tagRGBQUAD key = image.GetPixelColor(2, 1);
    // A 24-bit picture has no palette entry to mark, so pixels of the transparent colour are
    // written with alpha 0 and the others with 255. That alpha channel is made for the file alone:
    // the caller's picture has none afterwards.
    image.info.nBkgndIndex = 0;
    image.info.nBkgndColor = {key.rgbBlue, key.rgbGreen, key.rgbRed, 0};
    const Bytes bytes = encodeWith<CPicturePNG>(image);
    EXPECT_EQ(image.pAlphaMask, nullptr);
    CPicturePNG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    ASSERT_NE(back.pAlphaMask, nullptr);
    EXPECT_EQ(back.AlphaGet(2, 1), 0);
    EXPECT_EQ(back.AlphaGet(1, 1), 255);
}

TEST(PngEncode, RoundTripOfEveryDepth)
{
    for (std::uint32_t bpp : {1u, 4u, 8u}) {
        CPicture image(11, 7, bpp, 0);
        image.SetStdPalette();
        if (bpp == 1) {
            image.SetPaletteColor(0, 0, 0, 0);
            image.SetPaletteColor(1, 255, 255, 255);
        }
        // Eleven pixels take 11 bits at depth 1 and 44 at depth 4, so these rows end with filler
        // bits. The pattern reaches both values at 1 bit, all 16 at 4 bits and 0-36 at 8 bits.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x)
                image.SetPixelIndex(x, y, static_cast<std::uint8_t>((x * 3 + y) % (1u << bpp)));
        CPicture back;
        ASSERT_TRUE(jorv::test::codectest::decode(
            back, jorv::test::codectest::encode(image, PICTURE_FORMAT_PNG), PICTURE_FORMAT_PNG));
        EXPECT_EQ(back.head.biBitCount, bpp);
        EXPECT_EQ(jorv::test::codectest::toRGBA(image), jorv::test::codectest::toRGBA(back)) << bpp;
    }
}
