// The PNG decoder over files written here with libpng (exact chunks and depths): colour types
// and depths, transparency, resolution, interlacing and corrupt input.
#include "PictureLib/codecs/CPicturePNG.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

using namespace jorv::test::toolfix;

namespace {

// Describes one PNG file for writePng. Nothing checks `rows`: it has to hold height times the row
// size, with each row rounded up to whole bytes, so five 2-bit pixels take 2 bytes. Members left
// at their defaults add no optional chunk.
struct PngSpec {
    int width = 4;
    int height = 3;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlace = false;
    std::vector<png_color> palette;
    Bytes trns;
    bool phys = false;
    png_uint_32 physX = 0;
    png_uint_32 physY = 0;
    int physUnit = PNG_RESOLUTION_UNKNOWN;
    bool bkgd = false;
    png_color_16 background{};
    Bytes rows; // top row first, each row exactly as PNG stores it (before filtering)
};

// libpng hands over the file in pieces and in order. The io pointer is the byte vector that
// writePng registered, so each piece goes to its end.
void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With a null flush function libpng would fall back on its own, which takes the io pointer for a
// FILE.
void noFlush(png_structp)
{
}

// Returns an empty vector when libpng refuses the description, so a caller that may ask for an
// invalid file has to look at the size.
Bytes writePng(const PngSpec& s)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this has to come before the calls that rely
    // on it. The second return is non-zero, frees both structures and gives up the bytes written
    // so far.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendTo, noFlush);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    // The optional chunks have to be set before png_write_info, which writes those that precede
    // the pixels.
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.trns.empty())
        png_set_tRNS(png, info, s.trns.data(), int(s.trns.size()), nullptr);
    if (s.phys)
        png_set_pHYs(png, info, s.physX, s.physY, s.physUnit);
    if (s.bkgd)
        png_set_bKGD(png, info, &s.background);
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // Gives 7 passes for Adam7 and otherwise 1. Each pass is given all the full rows and libpng
    // picks the pixels that belong to it, so `rows` looks the same for both kinds.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < s.height; ++y)
            png_write_row(png, const_cast<png_bytep>(s.rows.data() + std::size_t(y) * rowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

PngSpec rgbSpec()
{
    PngSpec s;
    s.width = 3;
    s.height = 2;
    s.rows = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    return s;
}

// Entry i is (30i, 255 - 30i, 10i), so entry 7 is (210, 45, 70). The indices count 0-7 in reading
// order and run on from row to row; 4 x 2 pixels use each entry once.
PngSpec paletteSpec(int w, int h)
{
    PngSpec s;
    s.width = w;
    s.height = h;
    s.colorType = PNG_COLOR_TYPE_PALETTE;
    for (int i = 0; i < 8; ++i)
        s.palette.push_back({png_byte(i * 30), png_byte(255 - i * 30), png_byte(i * 10)});
    for (int i = 0; i < w * h; ++i)
        s.rows.push_back(png_byte(i % 8));
    return s;
}

PngSpec rgbaSpec()
{
    PngSpec s;
    s.width = 2;
    s.height = 2;
    s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    s.rows = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 6};
    return s;
}

} // namespace

TEST(PngDecode, RgbFileIsBlueFirstAndTopRowLast)
{
    PngSpec s = rgbSpec();
    // A background colour alone must not create an alpha channel. `png_color_16` takes index, red,
    // green, blue and grey in this order.
    s.bkgd = true;
    s.background = {0, 1, 2, 3, 0};
    CPicturePNG codec;
    ASSERT_TRUE(decodeWith(codec, writePng(s))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 24);
    EXPECT_EQ(codec.pAlphaMask, nullptr);
    const std::uint8_t* top = codec.GetBits(1);
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[2], 255);
    EXPECT_TRUE(near(pixelFromTop(codec, 2, 1), {70, 80, 90}, 0));
}

TEST(PngDecode, RgbaFileGetsAlphaChannelAndThirtyTwoBitCopy)
{
    PngSpec s = rgbaSpec();
    s.bkgd = true;
    s.background = {0, 0x34, 0x78, 0xBC, 0};
    CPicturePNG codec;
    codec.bKeepDib32 = true;
    ASSERT_TRUE(decodeWith(codec, writePng(s))) << codec.info.szLastError;
    ASSERT_NE(codec.pAlphaMask, nullptr);
    EXPECT_EQ(codec.AlphaGet(0, 1), 255);
    EXPECT_EQ(codec.AlphaGet(1, 1), 128);
    EXPECT_EQ(codec.AlphaGet(0, 0), 0);
    EXPECT_TRUE(near(pixelFromTop(codec, 1, 1), {9, 8, 7}, 0));
    EXPECT_EQ(codec.info.nBkgndColor.rgbRed, 0x34);
    EXPECT_EQ(codec.info.nBkgndColor.rgbGreen, 0x78);
    EXPECT_EQ(codec.info.nBkgndColor.rgbBlue, 0xBC);
    ASSERT_NE(codec.pDib32, nullptr);
    // The pixels follow the 40-byte bitmap header. A row takes 2 x 4 = 8 bytes, so pixel (1, 1)
    // starts at 8 + 4.
    const auto* dib32 = static_cast<const std::uint8_t*>(codec.pDib32) + 40;
    // Row 1 of the copy is the top row: blue, green, red, alpha of (1, 1) is 0, 255, 0, 128.
    EXPECT_EQ(dib32[8 + 4], 0);
    EXPECT_EQ(dib32[8 + 5], 255);
    EXPECT_EQ(dib32[8 + 7], 128);
}

TEST(PngDecode, PaletteTransparency)
{
    PngSpec single = paletteSpec(4, 2);
    // One fully transparent entry is kept as the transparent index, without palette alpha.
    single.trns = {0};
    CPicturePNG a;
    ASSERT_TRUE(decodeWith(a, writePng(single))) << a.info.szLastError;
    EXPECT_EQ(a.head.biBitCount, 8);
    EXPECT_EQ(a.info.nBkgndIndex, 0);
    EXPECT_FALSE(a.info.bAlphaPaletteEnabled);
    EXPECT_EQ(a.GetPaletteColor(1).rgbRed, 30);

    PngSpec three = paletteSpec(4, 2);
    // Partly transparent entries cannot be expressed by one index, so the alpha goes into the
    // palette and the index is -1. Entries after the third are opaque, also those beyond the
    // file's eight.
    three.trns = {0, 128, 64};
    CPicturePNG b;
    ASSERT_TRUE(decodeWith(b, writePng(three)));
    EXPECT_EQ(b.info.nBkgndIndex, -1);
    EXPECT_TRUE(b.info.bAlphaPaletteEnabled);
    EXPECT_EQ(b.GetPaletteColor(0).rgbReserved, 0);
    EXPECT_EQ(b.GetPaletteColor(1).rgbReserved, 128);
    EXPECT_EQ(b.GetPaletteColor(2).rgbReserved, 64);
    EXPECT_EQ(b.GetPaletteColor(3).rgbReserved, 255);
    EXPECT_EQ(b.GetPaletteColor(255).rgbReserved, 255);
    EXPECT_EQ(b.GetPixelIndex(1, 1), 1);
}

TEST(PngDecode, TwoBitGreyBecomesFourBit)
{
    PngSpec s;
    s.width = 5;
    s.height = 1;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    s.bitDepth = 2;
    s.rows = {0b00011011, 0b11000000}; // 0, 1, 2, 3, 3
    CPicturePNG codec;
    ASSERT_TRUE(decodeWith(codec, writePng(s))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 4);
    const int expected[] = {0, 85, 170, 255, 255};
    // The pixels keep their values 0-3 in the 4-bit picture and the palette does the scaling: 255
    // / 3 = 85 a step, so 2 shows as 170. The fifth pixel comes from the second byte.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(codec.GetPixelIndex(x, 0), x == 4 ? 3 : x);
        EXPECT_EQ(codec.GetPixelColor(x, 0).rgbRed, expected[x]);
    }
}

// Per metre the chunk is turned into dots per inch. A file without the chunk stores no
// resolution and reads as a picture of any format that stores none; unit 0 gives the pixels'
// aspect ratio, so such a chunk reads as a file without one, unless both numbers can be dots per
// inch. The header-only read agrees.
TEST(PngDecode, ResolutionFromPhysicalSize)
{
    const int none = CPicture().info.xDPI;
    struct Case {
        bool phys;
        png_uint_32 x, y;
        int unit, dpiX, dpiY;
    };
    // 2835 x 0.0254 = 72.009 and 11811 x 0.0254 = 299.9994, so the result has to be rounded:
    // cutting it off would give 299.
    const Case cases[] = {{true, 2835, 11811, PNG_RESOLUTION_METER, 72, 300},
                          {false, 0, 0, 0, none, none},
                          {true, 1, 1, PNG_RESOLUTION_UNKNOWN, none, none},
                          {true, 2, 1, PNG_RESOLUTION_UNKNOWN, none, none},
                          {true, 300, 300, PNG_RESOLUTION_UNKNOWN, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phys ? std::to_string(c.x) + ":" + std::to_string(c.y) + " unit "
                             + std::to_string(c.unit)
                            : std::string("no pHYs"));
        PngSpec s = rgbSpec();
        s.phys = c.phys;
        s.physX = c.x;
        s.physY = c.y;
        s.physUnit = c.unit;
        const Bytes bytes = writePng(s);
        CPicturePNG codec;
        ASSERT_TRUE(decodeWith(codec, bytes));
        EXPECT_EQ(codec.info.xDPI, c.dpiX);
        EXPECT_EQ(codec.info.yDPI, c.dpiY);
        tagPictureHeader h;
        ASSERT_TRUE(headerWith<CPicturePNG>(h, bytes));
        EXPECT_EQ(h.xDPI, c.dpiX);
        EXPECT_EQ(h.yDPI, c.dpiY);
    }
}

TEST(PngDecode, SixteenBitSamplesBecomeEightBit)
{
    PngSpec rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.bitDepth = 16;
    // Samples are stored high byte first and the high byte is what remains: 0x1234 becomes 0x12
    // and 0x0001 becomes 0.
    rgb.rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x01, 0x80, 0x00};
    CPicturePNG a;
    ASSERT_TRUE(decodeWith(a, writePng(rgb))) << a.info.szLastError;
    EXPECT_EQ(a.head.biBitCount, 24);
    EXPECT_TRUE(near(pixelFromTop(a, 0, 0), {0x12, 0x56, 0x9A}, 0));
    EXPECT_TRUE(near(pixelFromTop(a, 1, 0), {0xFF, 0x00, 0x80}, 0));

    // One 16-bit grey sample a pixel: rows are sized to the 8-bit image row.
    PngSpec grey;
    grey.width = 7;
    grey.height = 3;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.bitDepth = 16;
    for (int i = 0; i < 21; ++i) {
        grey.rows.push_back(png_byte(i * 10));
        // This low byte tells cutting off from rounding: 0x1EEE gives 30 when the low byte is
        // dropped, while 7918 / 257 = 30.8 would round to 31.
        grey.rows.push_back(0xEE);
    }
    CPicturePNG b;
    ASSERT_TRUE(decodeWith(b, writePng(grey))) << b.info.szLastError;
    EXPECT_EQ(b.head.biBitCount, 8);
    EXPECT_TRUE(b.IsGrayScale());
    EXPECT_EQ(b.GetPixelIndex(3, 2), 30);
    EXPECT_EQ(b.GetPixelIndex(6, 0), 200);
}

TEST(PngDecode, GreyWithAlphaKeepsGreyAndAlpha)
{
    for (int depth : {8, 16}) {
        for (bool interlace : {false, true}) {
            PngSpec s;
            s.width = 3;
            s.height = 2;
            s.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
            s.bitDepth = depth;
            s.interlace = interlace;
            // Grey 100 + i and alpha 40 * i (low bytes 0x99, which the 8-bit values drop).
            for (int i = 0; i < 6; ++i) {
                s.rows.push_back(png_byte(100 + i));
                if (depth == 16)
                    s.rows.push_back(0x99);
                s.rows.push_back(png_byte(40 * i));
                if (depth == 16)
                    s.rows.push_back(0x99);
            }
            CPicturePNG codec;
            ASSERT_TRUE(decodeWith(codec, writePng(s))) << codec.info.szLastError;
            EXPECT_EQ(codec.head.biBitCount, 8);
            EXPECT_TRUE(codec.IsGrayScale());
            ASSERT_NE(codec.pAlphaMask, nullptr);
            // Sample 0 is the top left pixel, stored at (0, 1). Sample 5 is the bottom right one,
            // stored at (2, 0), with grey 105 and alpha 5 x 40 = 200.
            EXPECT_EQ(codec.GetPixelIndex(0, 1), 100);
            EXPECT_EQ(codec.AlphaGet(0, 1), 0);
            EXPECT_EQ(codec.GetPixelIndex(2, 0), 105);
            EXPECT_EQ(codec.AlphaGet(2, 0), 200);
            EXPECT_EQ(codec.AlphaGet(1, 0), 160);
        }
    }
}

TEST(PngDecode, InterlacedFilesMatchPlainOnes)
{
    for (PngSpec s : {paletteSpec(13, 11), rgbaSpec(), rgbSpec()}) {
        // The 2 x 2 picture grows to 9 x 10 so that all seven Adam7 passes have pixels. The 3 x 2
        // one stays small, which leaves passes 2, 3 and 5 empty.
        if (s.colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
            s.width = 9;
            s.height = 10;
            s.rows.clear();
            for (int i = 0; i < 90 * 4; ++i)
                s.rows.push_back(png_byte(i * 7));
        }
        CPicturePNG plain;
        ASSERT_TRUE(decodeWith(plain, writePng(s)));
        s.interlace = true;
        CPicturePNG interlaced;
        ASSERT_TRUE(decodeWith(interlaced, writePng(s))) << interlaced.info.szLastError;
        EXPECT_EQ(jorv::test::codectest::toRGBA(plain), jorv::test::codectest::toRGBA(interlaced))
            << s.colorType;
    }
    PngSpec twoBit;
    twoBit.width = 9;
    twoBit.height = 9;
    twoBit.colorType = PNG_COLOR_TYPE_GRAY;
    twoBit.bitDepth = 2;
    // Nine 2-bit pixels need 18 bits, so a row takes 3 bytes and nine rows 27. Here pixels
    // narrower than a byte have to reach their places pass by pass.
    for (int i = 0; i < 27; ++i)
        twoBit.rows.push_back(png_byte(i * 37));
    CPicturePNG plain;
    ASSERT_TRUE(decodeWith(plain, writePng(twoBit)));
    twoBit.interlace = true;
    CPicturePNG interlaced;
    ASSERT_TRUE(decodeWith(interlaced, writePng(twoBit)));
    EXPECT_EQ(jorv::test::codectest::toRGBA(plain), jorv::test::codectest::toRGBA(interlaced));
}

TEST(PngDecode, HeaderOnlyReadReportsFilePixelDepth)
{
    Bytes bytes = writePng(rgbaSpec());
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CPicturePNG codec;
    tagPictureHeader h;
    ASSERT_TRUE(codec.Decode(&file, h));
    // The depth is that of the file, 4 channels of 8 bits. GetBits stays null below because the
    // header-only call creates no pixels.
    EXPECT_EQ(h.biBitCount, 32u);
    EXPECT_EQ(h.biWidth, 2);
    EXPECT_EQ(h.xDPI, CPicture().info.xDPI);
    EXPECT_EQ(codec.GetBits(), nullptr);
}

TEST(PngDecode, CancelStopsTheDecode)
{
    CPicturePNG codec;
    codec.info.nEscape = 1;
    EXPECT_FALSE(decodeWith(codec, writePng(rgbSpec())));
}

TEST(PngCorruptInput, ErrorsWithoutCrashing)
{
    const Bytes good = writePng(paletteSpec(20, 20));
    ASSERT_GT(good.size(), 60u);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // The signature takes 8 bytes and the IHDR chunk 25. So 0 and 4 end before the signature is
    // complete, 8 right after it, 20 inside IHDR and 40 inside the length and type of the next
    // chunk.
    for (std::size_t n : {0u, 4u, 8u, 20u, 40u})
        cases.push_back(
            {"truncated header", Bytes(good.begin(), good.begin() + std::ptrdiff_t(n))});
    // The closing IEND chunk takes 12 bytes, so dropping 20 also cuts off the end of the pixel
    // data.
    cases.push_back({"truncated data", Bytes(good.begin(), good.end() - 20)});
    Bytes crc = good;
    crc[29] ^= 0xFF; // inside the IHDR CRC
    cases.push_back({"bad CRC", crc});
    // The IHDR data start at offset 16: width in 16-19, height in 20-23, CRC in 29-32. The CRC
    // keeps its old value, so it no longer matches here or in the next case.
    Bytes wide = good;
    wide[16] = 0x7F; // IHDR width
    cases.push_back({"lying width", wide});
    Bytes zero = good;
    zero[20] = zero[21] = zero[22] = zero[23] = 0; // IHDR height
    cases.push_back({"zero height", zero});

    PngSpec longPalette = paletteSpec(4, 4);
    // A PNG palette has at most 256 entries. If libpng refuses to write this one, writePng returns
    // nothing and there is no case to add.
    longPalette.palette.resize(300);
    const Bytes written = writePng(longPalette);
    if (!written.empty())
        cases.push_back({"palette of 300", written});
    PngSpec big = paletteSpec(4, 4);
    big.trns = Bytes(200, 7);
    big.palette.resize(16);
    cases.push_back({"tRNS longer than the palette", writePng(big)});

    for (const Case& c : cases) {
        CPicturePNG codec;
        const bool ok = decodeWith(codec, c.bytes);
        if (std::string(c.name) == "tRNS longer than the palette")
            continue; // libpng trims or refuses; either way no crash
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(codec.info.szLastError[0], '\0') << c.name;
        // The header-only read meets the same bytes. Its result is not compared, since some of the
        // damage lies behind the part it needs; the call just has to return.
        CPicturePNG header;
        Bytes copy = c.bytes;
        CPicMemFile file(copy.data(), static_cast<std::uint32_t>(copy.size()));
        tagPictureHeader h;
        header.Decode(&file, h);
    }
}
