// BMP codec: outside-tool variants, header forms, run-length data, the reduced read, the page
// trailer, encoding and broken files.
#include "CodecTestSupport.h"
#include "PictureLib/codecs/CPictureBMP.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace jorv::test::codectest;

namespace {

// A 24-bit BMP file of the image with an optional pixel-data override.
Bytes bmpOf(CPicture& image)
{
    return encode(image, PICTURE_FORMAT_BMP);
}

// The image made a 7 x 4 gradient of that resolution, and its BMP file.
Bytes gradientBmpOf(CPicture& image, std::int32_t xDpi, std::int32_t yDpi)
{
    makeGradient(image, 7, 4);
    image.SetXDPI(xDpi);
    image.SetYDPI(yDpi);
    return bmpOf(image);
}

// Rewrites a V5-header file made by the tool into the 40-byte form followed by its three bit
// masks (which the V5 header holds at the same place), keeping the pixel data.
Bytes toInfoHeaderWithMasks(const Bytes& v5)
{
    const std::uint32_t offBits = le32(v5, 10);
    Builder out;
    out.raw(Bytes(v5.begin(), v5.begin() + 14 + 40));
    out.raw(Bytes(v5.begin() + 54, v5.begin() + 66));
    out.raw(Bytes(v5.begin() + offBits, v5.end()));
    put32(out.b, 10, 66);
    put32(out.b, 2, static_cast<std::uint32_t>(out.b.size()));
    put32(out.b, 14, 40);
    return out.b;
}

// The 24-bit file as 16-bit 5-6-5 pixels with a 40-byte header and bit-field masks (the tool
// writes 16-bit bit fields only with inconsistent headers).
Bytes to565(const Bytes& bmp24)
{
    const std::uint32_t offBits = le32(bmp24, 10);
    const int width = static_cast<int>(le32(bmp24, 18));
    const int height = static_cast<int>(le32(bmp24, 22));
    const std::size_t row24 = std::size_t(((width * 24 + 31) / 32) * 4);
    const std::size_t row16 = std::size_t(((width * 16 + 31) / 32) * 4);
    Builder b;
    b.u16(0x4D42).u32(66 + std::uint32_t(row16 * height)).u32(0).u32(66);
    b.u32(40)
        .u32(std::uint32_t(width))
        .u32(std::uint32_t(height))
        .u16(1)
        .u16(16)
        .u32(3)
        .u32(std::uint32_t(row16 * height))
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0);
    b.u32(0xF800).u32(0x07E0).u32(0x001F);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = bmp24.data() + offBits + y * row24;
        for (int x = 0; x < width; ++x, p += 3)
            b.u16(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
        b.fill(row16 - std::size_t(width) * 2, 0);
    }
    return b.b;
}

// The same file stored top row first with a negative height.
Bytes toTopDown(const Bytes& bmp)
{
    const std::uint32_t offBits = le32(bmp, 10);
    const auto width = static_cast<std::int32_t>(le32(bmp, 18));
    const auto height = static_cast<std::int32_t>(le32(bmp, 22));
    const int depth = le16(bmp, 28);
    const std::size_t row = std::size_t(((width * depth + 31) / 32) * 4);
    Bytes out(bmp.begin(), bmp.begin() + offBits);
    for (int y = height - 1; y >= 0; --y)
        out.insert(out.end(), bmp.begin() + offBits + y * row,
                   bmp.begin() + offBits + (y + 1) * row);
    put32(out, 22, static_cast<std::uint32_t>(-height));
    return out;
}

// A bare 40-byte-header BMP file of width x height at 4 or 8 bits, palette of `colours` grey
// entries, with the given pixel data (run-length when compression is 1 or 2).
Bytes handmadeBmp(int width, int height, int depth, int compression, int colours, const Bytes& data)
{
    Builder b;
    const std::uint32_t offBits = 14 + 40 + 4u * colours;
    b.u16(0x4D42).u32(offBits + std::uint32_t(data.size())).u32(0).u32(offBits);
    b.u32(40)
        .u32(std::uint32_t(width))
        .u32(std::uint32_t(height))
        .u16(1)
        .u16(depth)
        .u32(std::uint32_t(compression));
    b.u32(std::uint32_t(data.size())).u32(2835).u32(2835).u32(std::uint32_t(colours)).u32(0);
    for (int i = 0; i < colours; ++i)
        b.u8(i * 10).u8(i * 10).u8(i * 10).u8(0);
    b.raw(data);
    return b.b;
}

struct ToolVariant {
    const char* name;
    const char* convertArgs; // from src.png (or srca.png) to out.bmp
    Bytes (*reshape)(const Bytes&);
    int tolerance;
};

Bytes keep(const Bytes& b)
{
    return b;
}

// Page-file trailer: text, thumbnail header, rows (top row first), page header, offset, tag.
Bytes pageFile(const std::string& tag, bool pageHeader, int thumbDepth = 24, int sizeImage = -1)
{
    Builder b;
    b.str("<?xml version=\"1.0\"?><Page/>\n");
    const auto start = static_cast<std::uint32_t>(b.b.size());
    const int rowBytes = 100 * thumbDepth / 8;
    b.u32(40)
        .u32(100)
        .u32(100)
        .u16(1)
        .u16(thumbDepth)
        .u32(0)
        .u32(std::uint32_t(sizeImage >= 0 ? sizeImage : rowBytes * 100))
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0);
    for (int y = 0; y < 100; ++y) // top 40 rows red, the rest blue (BGR)
        for (int x = 0; x < rowBytes / 3; ++x)
            y < 40 ? b.u8(0).u8(0).u8(255) : b.u8(255).u8(0).u8(0);
    if (pageHeader)
        b.u32(40)
            .u32(1600)
            .u32(1200)
            .u16(1)
            .u16(24)
            .u32(0)
            .u32(4800u * 1200)
            .u32(300)
            .u32(300)
            .u32(0)
            .u32(0);
    b.u32(start).u32(0);
    b.str(tag).u8(0);
    return b.b;
}

} // namespace

TEST(CPictureBMPTest, ToolVariantsDecodeLikeTheTool)
{
    if (!jorv::test::requireTool("convert", "to write the BMP variants"))
        return;
    jorv::test::TempDir dir;
    const std::string src = dir.file("src.png");
    const std::string srca = dir.file("srca.png");
    ASSERT_TRUE(convert("-size 37x23 gradient:red-blue -swirl 90 -depth 8 " + src));
    ASSERT_TRUE(convert(src
                        + " ( +clone -colorspace gray ) -alpha off -compose CopyOpacity"
                          " -composite -depth 8 "
                        + srca));

    const ToolVariant variants[] = {
        {"24-bit", "SRC -type TrueColor bmp3:OUT", keep, 0},
        {"core header", "SRC -type TrueColor bmp2:OUT", keep, 0},
        {"8-bit palette", "SRC -colors 60 -type Palette bmp3:OUT", keep, 0},
        {"4-bit palette", "SRC -colors 12 -type Palette bmp3:OUT", keep, 0},
        {"1-bit", "SRC -monochrome bmp3:OUT", keep, 0},
        {"RLE8", "SRC -colors 60 -compress RLE -type Palette bmp3:OUT", keep, 0},
        // Channels cut to 5 and 6 bits differ from the full picture by at most 7.
        {"565 bit fields", "SRC -type TrueColor bmp3:OUT", to565, 7},
        {"32-bit with alpha", "SRCA bmp:OUT", toInfoHeaderWithMasks, 0},
        {"negative height", "SRC -type TrueColor bmp3:OUT", toTopDown, 0},
    };
    for (const ToolVariant& v : variants) {
        SCOPED_TRACE(v.name);
        std::string args = v.convertArgs;
        const std::string out = dir.file("out.bmp");
        args.replace(args.find(args.find("SRCA") != std::string::npos ? "SRCA" : "SRC"),
                     args.find("SRCA") != std::string::npos ? 4 : 3,
                     args.find("SRCA") != std::string::npos ? srca : src);
        args.replace(args.find("OUT"), 3, out);
        ASSERT_TRUE(convert(args));
        // The tool decodes the file it wrote; a reshaped copy holds the same picture.
        const Bytes file = v.reshape(readFile(out));
        ASSERT_TRUE(convert(out + " -depth 8 rgba:" + dir.file("tool.rgba")));

        CPicture image;
        ASSERT_TRUE(decode(image, file, PICTURE_FORMAT_BMP)) << image.info.szLastError;
        EXPECT_EQ(image.head.biWidth, 37);
        EXPECT_EQ(image.head.biHeight, 23);
        EXPECT_LE(maxDifference(toRGBA(image), readFile(dir.file("tool.rgba"))), v.tolerance);
    }
}

TEST(CPictureBMPTest, RunLength4MatchesTheTool)
{
    // 6 x 3 at 4 bits: a run, an absolute run of 5 (one padding byte), one of 3 (none), a
    // delta, end of line and end of bitmap.
    const Bytes rle = {
        4, 0x12, 0,    5,    0x34, 0x56, 0x70, 0, 0, 0, // row 0: 1 2 1 2 3 4 | 5 6 7 ...
        0, 3,    0xAB, 0xC0, 2,    0x99, 0,    0,       // row 1: A B C 9 9
        0, 2,    2,    0,    2,    0xEE, 0,    1,       // row 2: delta 2, E E
        0, 0,    0,    0,    0,    0,    0,    0};      // slack after the end, which the tool wants
    const Bytes file = handmadeBmp(6, 3, 4, 2, 16, rle);
    CPicture image;
    ASSERT_TRUE(decode(image, file, PICTURE_FORMAT_BMP)) << image.info.szLastError;
    const int expected[3][6] = {{1, 2, 1, 2, 3, 4}, {10, 11, 12, 9, 9, 0}, {0, 0, 14, 14, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.GetPixelIndex(x, y), expected[y][x]) << x << "," << y;

    if (!jorv::test::requireTool("convert", "to decode the run-length file for comparison"))
        return;
    jorv::test::TempDir dir;
    writeFile(dir.file("r4.bmp"), file);
    ASSERT_TRUE(convert(dir.file("r4.bmp") + " -depth 8 rgba:" + dir.file("r4.rgba")));
    EXPECT_EQ(maxDifference(toRGBA(image), readFile(dir.file("r4.rgba"))), 0);
}

TEST(CPictureBMPTest, RunLength8AbsoluteRunsAndOverrunsStayInTheBuffer)
{
    // Absolute run of 3 (odd: one padding byte), then a run of 200 that passes the end of the
    // 4 x 2 picture: the excess is dropped.
    const Bytes rle = {0, 3, 7, 8, 9, 0, 200, 5, 0, 1};
    CPicture image;
    ASSERT_TRUE(decode(image, handmadeBmp(4, 2, 8, 1, 16, rle), PICTURE_FORMAT_BMP));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 7);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 9);
    EXPECT_EQ(image.GetPixelIndex(3, 0), 5);
    EXPECT_EQ(image.GetPixelIndex(3, 1), 5);
}

TEST(CPictureBMPTest, HeaderForms)
{
    CPicture source;
    makeGradient(source, 5, 3);
    const Bytes plain = bmpOf(source);

    // A 108-byte (V4) header reads like the 40-byte one; bit fields are for 16 and 32 bits only.
    Builder v4;
    v4.raw(Bytes(plain.begin(), plain.begin() + 54))
        .fill(68, 0)
        .raw(Bytes(plain.begin() + 54, plain.end()));
    put32(v4.b, 10, 14 + 108);
    put32(v4.b, 14, 108);
    CPicture plainV4;
    ASSERT_TRUE(decode(plainV4, v4.b, PICTURE_FORMAT_BMP)) << plainV4.info.szLastError;
    EXPECT_EQ(toRGBA(plainV4), toRGBA(source));
    put32(v4.b, 30, 3);
    CPicture bitfields;
    EXPECT_FALSE(decode(bitfields, v4.b, PICTURE_FORMAT_BMP));
    EXPECT_STREQ(bitfields.info.szLastError, "unknown compression");

    // Other long headers only in their plain form.
    Builder h100;
    h100.raw(Bytes(plain.begin(), plain.begin() + 54))
        .fill(60, 0)
        .raw(Bytes(plain.begin() + 54, plain.end()));
    put32(h100.b, 10, 14 + 100);
    put32(h100.b, 14, 100);
    put32(h100.b, 30, 3);
    CPicture refused;
    EXPECT_FALSE(decode(refused, h100.b, PICTURE_FORMAT_BMP));
    EXPECT_STREQ(refused.info.szLastError, "Error reading BMP info");

    // A 64-byte header: 24 bytes skipped.
    Builder h64;
    h64.raw(Bytes(plain.begin(), plain.begin() + 54))
        .fill(24, 0xEE)
        .raw(Bytes(plain.begin() + 54, plain.end()));
    put32(h64.b, 10, 14 + 64);
    put32(h64.b, 14, 64);
    CPicture from64;
    ASSERT_TRUE(decode(from64, h64.b, PICTURE_FORMAT_BMP));
    EXPECT_EQ(toRGBA(from64), toRGBA(source));

    // Without "BM" the info header starts at once and the pixels follow the palette.
    CPicture bare;
    ASSERT_TRUE(decode(bare, Bytes(plain.begin() + 14, plain.end()), PICTURE_FORMAT_BMP));
    EXPECT_EQ(toRGBA(bare), toRGBA(source));
    EXPECT_EQ(bare.head.biSize, 40u);
}

TEST(CPictureBMPTest, V4AndV5MasksLayOutThePixels)
{
    // A header of `size` bytes with the four masks behind its first 40, pixels top row first.
    const auto file = [](std::uint32_t size, int depth, std::array<std::uint32_t, 4> masks,
                         const std::vector<std::uint32_t>& pixels) {
        const auto width = static_cast<std::uint32_t>(pixels.size());
        const std::uint32_t rowBytes = ((width * depth + 31) / 32) * 4;
        Builder b;
        b.u16(0x4D42).u32(14 + size + rowBytes).u32(0).u32(14 + size);
        b.u32(size)
            .u32(width)
            .u32(std::uint32_t(-1))
            .u16(1)
            .u16(depth)
            .u32(3)
            .u32(rowBytes)
            .u32(2835)
            .u32(2835)
            .u32(0)
            .u32(0);
        for (std::uint32_t m : masks)
            b.u32(m);
        b.fill(size - 56, 0);
        for (std::uint32_t v : pixels)
            depth == 16 ? b.u16(int(v)) : b.u32(v);
        b.fill(rowBytes - width * depth / 8, 0);
        return b.b;
    };
    struct Case {
        const char* name;
        Bytes bmp;
        std::vector<int> rgba; // the two pixels as they show
    };
    const Case cases[] = {
        // 10-bit colours in red, green, blue order from the low bits, 2-bit alpha.
        {"V4 32-bit",
         file(108, 32, {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000},
              {1023u | (512u << 10) | (3u << 20) | (3u << 30), 4u | (1u << 30)}),
         {255, 128, 0, 255, 1, 0, 0, 85}},
        // No alpha mask: opaque, whatever the fourth byte holds.
        {"V5 32-bit",
         file(124, 32, {0xFF0000, 0xFF00, 0xFF, 0}, {0x12345678, 0xFF0000}),
         {0x34, 0x56, 0x78, 255, 255, 0, 0, 255}},
        // 4-4-4-4: colours shifted into the high bits, alpha scaled to the full range.
        {"V5 16-bit",
         file(124, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF80F, 0x1234}),
         {128, 0, 240, 255, 0x20, 0x30, 0x40, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture image;
        image.bKeepDib32 = true;
        ASSERT_TRUE(decode(image, c.bmp, PICTURE_FORMAT_BMP)) << image.info.szLastError;
        ASSERT_NE(image.pAlphaMask, nullptr);
        const Bytes rgba = toRGBA(image);
        EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.end()), c.rgba);
    }
}

TEST(CPictureBMPTest, EncodeOffsetsAndRoundTrips)
{
    CPicture rgb;
    const Bytes file24 = gradientBmpOf(rgb, 300, 300);
    ASSERT_FALSE(file24.empty());
    EXPECT_EQ(le32(file24, 10), 54u);
    EXPECT_EQ(le32(file24, 2), file24.size());
    CPicture back24;
    ASSERT_TRUE(decode(back24, file24, PICTURE_FORMAT_BMP));
    EXPECT_EQ(toRGBA(back24), toRGBA(rgb));
    EXPECT_EQ(back24.info.xDPI, 300);

    CPicture indexed(7, 4, 8, 0);
    indexed.SetGrayPalette();
    indexed.SetPixelIndex(3, 2, 200);
    const Bytes file8 = bmpOf(indexed);
    EXPECT_EQ(le32(file8, 10), 1078u);
    CPicture back8;
    ASSERT_TRUE(decode(back8, file8, PICTURE_FORMAT_BMP));
    EXPECT_EQ(back8.head.biBitCount, 8);
    EXPECT_EQ(back8.GetPixelIndex(3, 2), 200);

    // An alpha channel makes a 32-bit file whose alpha is scaled by nAlphaMax.
    rgb.AlphaCreate();
    rgb.AlphaSet(2, 1, 200);
    rgb.info.nAlphaMax = 128;
    const Bytes file32 = bmpOf(rgb);
    EXPECT_EQ(le16(file32, 28), 32);
    EXPECT_EQ(le32(file32, 10), 54u);
    CPicture back32;
    ASSERT_TRUE(decode(back32, file32, PICTURE_FORMAT_BMP));
    EXPECT_EQ(back32.info.wImageBpp, 32);
    EXPECT_EQ(back32.AlphaGet(2, 1), 200 * 128 / 255);
    EXPECT_EQ(rgb.head.biBitCount, 24);
}

// The header's pixels per metre are read in dots per inch. 0, as most writers leave them, is no
// resolution: the file reads as a picture of any format that stores none. The header-only read
// agrees.
TEST(CPictureBMPTest, ResolutionFromPixelsPerMetre)
{
    CPicture rgb;
    const Bytes stated = gradientBmpOf(rgb, 300, 150);
    ASSERT_GE(stated.size(), 54u);
    Bytes unstated = stated;
    std::fill(unstated.begin() + 38, unstated.begin() + 46, std::uint8_t(0));
    const std::int32_t none = CPicture().info.xDPI;
    struct Case {
        const char* name;
        const Bytes& bytes;
        std::int32_t x, y;
    };
    for (const Case& c :
         {Case{"300 x 150", stated, 300, 150}, Case{"0 x 0", unstated, none, none}}) {
        SCOPED_TRACE(c.name);
        CPicture decoded;
        ASSERT_TRUE(decode(decoded, c.bytes, PICTURE_FORMAT_BMP));
        EXPECT_EQ(decoded.info.xDPI, c.x);
        EXPECT_EQ(decoded.info.yDPI, c.y);
        tagPictureHeader h;
        ASSERT_TRUE(jorv::test::toolfix::headerWith<CPictureBMP>(h, c.bytes));
        EXPECT_EQ(h.xDPI, c.x);
        EXPECT_EQ(h.yDPI, c.y);
    }
}

TEST(CPictureBMPTest, ReducedReadForThumbnails)
{
    CPicture big;
    makeGradient(big, 1500, 1000);
    const Bytes file = bmpOf(big);

    CPicture thumb;
    ASSERT_TRUE(decode(thumb, file, PICTURE_FORMAT_BMP, true));
    EXPECT_EQ(thumb.head.biWidth, 150);
    EXPECT_EQ(thumb.head.biHeight, 100);
    EXPECT_EQ(thumb.info.dwImageWidth, 1500u);
    EXPECT_EQ(thumb.info.dwImageHeight, 1000u);
    for (int y : {0, 1, 57, 99})
        for (int x : {0, 3, 149}) {
            const tagRGBQUAD a = thumb.GetPixelColor(x, y);
            const tagRGBQUAD b = big.GetPixelColor(x * 10, y * 10);
            EXPECT_EQ(std::memcmp(&a, &b, 3), 0) << x << "," << y;
        }

    // 299 rows are read whole; 300 rows give 100.
    CPicture rows299;
    makeGradient(rows299, 12, 299);
    CPicture whole;
    ASSERT_TRUE(decode(whole, bmpOf(rows299), PICTURE_FORMAT_BMP, true));
    EXPECT_EQ(whole.head.biHeight, 299);
    CPicture rows300;
    makeGradient(rows300, 12, 300);
    CPicture reduced;
    ASSERT_TRUE(decode(reduced, bmpOf(rows300), PICTURE_FORMAT_BMP, true));
    EXPECT_EQ(reduced.head.biHeight, 100);
    EXPECT_EQ(reduced.head.biWidth, 4);

    // 8-bit pictures and pictures too narrow for a reduced width are read whole.
    CPicture narrow;
    makeGradient(narrow, 1, 400);
    CPicture narrowBack;
    ASSERT_TRUE(decode(narrowBack, bmpOf(narrow), PICTURE_FORMAT_BMP, true));
    EXPECT_EQ(narrowBack.head.biHeight, 400);
    CPicture indexed(10, 400, 8, 0);
    CPicture indexedBack;
    ASSERT_TRUE(decode(indexedBack, bmpOf(indexed), PICTURE_FORMAT_BMP, true));
    EXPECT_EQ(indexedBack.head.biHeight, 400);
}

TEST(CPictureBMPTest, TopDown32BitKeepsAlphaAndRecord)
{
    CPicture rgb;
    makeGradient(rgb, 6, 5);
    rgb.AlphaCreate();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            rgb.AlphaSet(x, y, static_cast<std::uint8_t>(10 * y + x));
    const Bytes file = toTopDown(bmpOf(rgb));
    CPicture back;
    back.bKeepDib32 = true;
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_BMP));
    EXPECT_EQ(toRGBA(back), toRGBA(rgb));
    EXPECT_EQ(back.info.wImageBpp, 32);
    ASSERT_NE(back.pDib32, nullptr);
    const auto* dib32 = static_cast<const std::uint8_t*>(back.pDib32) + 40;
    EXPECT_EQ(dib32[(4 * 6 + 5) * 4 + 3], 45); // row 4, column 5 in stored order
}

TEST(CPictureBMPTest, PageTrailer)
{
    CPicture page;
    ASSERT_TRUE(decode(page, pageFile("DVN_PRJ_13", true), PICTURE_FORMAT_UNKNOWN, true))
        << page.info.szLastError;
    EXPECT_EQ(page.head.biWidth, 100);
    EXPECT_EQ(page.head.biHeight, 100);
    EXPECT_EQ(page.info.dwType, 0u);
    EXPECT_EQ(page.info.dwImageWidth, 1600u);
    EXPECT_EQ(page.info.dwImageHeight, 1200u);
    // Upright: the stored first rows (red) are the top of the picture.
    EXPECT_EQ(page.GetPixelColor(50, 99).rgbRed, 255);
    EXPECT_EQ(page.GetPixelColor(50, 0).rgbBlue, 255);

    CPicture eleven;
    ASSERT_TRUE(decode(eleven, pageFile("DVN_PRJ_11", false), PICTURE_FORMAT_UNKNOWN, true));
    EXPECT_EQ(eleven.info.dwImageWidth, 100u);
    EXPECT_EQ(eleven.info.dwImageHeight, 100u);
    EXPECT_EQ(eleven.info.wImageBpp, 24);

    const Bytes refused[] = {
        pageFile("DVN_PRJ_10", true),
        pageFile("DVN_PRJ_123", true),
        pageFile("DVN_PRJ_1x", true),
        pageFile("DVN_PRJ_13", true, 24, 29999), // size not width x height x depth / 8
        pageFile("DVN_PRJ_13", true, 32),        // deeper than the image's rows
    };
    for (const Bytes& file : refused) {
        CPicture image;
        EXPECT_FALSE(decode(image, file, PICTURE_FORMAT_UNKNOWN, true));
        EXPECT_EQ(image.pDibBlock, nullptr);
    }
}

TEST(CPictureBMPTest, CorruptInputFailsOrDecodesWithoutCrash)
{
    CPicture rgb;
    makeGradient(rgb, 9, 7);
    const Bytes good = bmpOf(rgb);
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        put32(b, at, value);
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
        const char* error; // null: decoding may succeed
    };
    const Case cases[] = {
        {"empty", {}, "Not a BMP"},
        {"file header only", Bytes(good.begin(), good.begin() + 14), "Error reading BMP info"},
        {"truncated rows", Bytes(good.begin(), good.begin() + 100), nullptr},
        {"huge width", patched(18, 0x7FFFFFFF), "Bad BMP size 2147483647 x 7"},
        {"negative width", patched(18, 0xFFFFFFF0), nullptr},
        {"most negative height", patched(22, 0x80000000), nullptr},
        {"zero height", patched(22, 0), nullptr},
        {"unknown header size", patched(14, 39), "Error reading BMP info"},
        {"huge header size", patched(14, 0xFFFFFFF0), "Error reading BMP info"},
        {"offset past the end", patched(10, 0x7FFFFFF0), nullptr},
        {"24-bit compressed", patched(30, 1), "unknown compression"},
        {"depth 7", patched(28, 7), "Unsupported BMP bit depth 7"},
        {"8-bit, bad compression", handmadeBmp(4, 4, 8, 5, 2, Bytes(16, 0)),
         "compression type not supported"},
        {"RLE8 without end", handmadeBmp(4, 4, 8, 1, 2, Bytes{3, 1, 0, 2, 255, 255, 0, 200}),
         nullptr},
        {"RLE4 delta far away", handmadeBmp(4, 4, 4, 2, 2, Bytes{0, 2, 255, 255, 2, 0x11, 0, 0}),
         nullptr},
        {"palette count huge", patched(46, 0xFFFFFFFF), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture image;
        const bool ok = decode(image, c.file, PICTURE_FORMAT_BMP);
        if (c.error) {
            EXPECT_FALSE(ok);
            EXPECT_STREQ(image.info.szLastError, c.error);
        }
        if (ok) {
            EXPECT_NE(image.GetBits(0), nullptr);
        }
    }
}
