// The TIFF decoder: files written here with libtiff and recompressed, tiled or retagged by
// tiffcp and tiffset; pages, orientation, colour maps, unsupported depths and corrupt input.
#include "PictureLib/codecs/CPictureTIF.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace jorv::test::toolfix;
using jorv::test::codectest::readFile;

namespace {

// Writes small TIFF files, decodes them with CPictureTIF and compares pixels, palettes, alpha,
// resolution and error texts with values worked out from the same description. A TiffLayout
// describes one file, writeTiff stores it in the test's temporary directory, and tiffcp, tiffset
// or direct byte patches then change it where plain writing is not enough. Layout rows run from
// the top, while GetPixelIndex, GetBits and AlphaGet count rows from the bottom, so expected
// positions are flipped as height - 1 - y. The corrupt-input test instead starts from the
// library's own encoder and damages its bytes.
struct TiffLayout {
    std::uint32_t width = 30;
    std::uint32_t height = 20;
    std::uint16_t spp = 1;
    std::uint16_t bps = 8;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t inkset = 0;
    std::uint16_t extraSample = 0; // ExtraSamples kind of a fourth sample; 0 writes no tag
    std::vector<std::uint16_t> red, green, blue; // colour map
    Bytes rows;                                  // top row first, scanline bytes each
    int pages = 1;
    bool resolution = true; // false writes none of the three resolution tags
    double xResolution = 150.0;
    double yResolution = 75.5;
    std::uint16_t resolutionUnit = RESUNIT_INCH;
};

// Bits of one row with its samples interleaved, rounded up to whole bytes: 21 bilevel pixels take
// (21 + 7) / 8 = 3 bytes, and four 4-bit pixels take 2.
std::uint32_t scanlineBytes(const TiffLayout& s)
{
    return (std::uint32_t(s.bps) * s.spp * s.width + 7) / 8;
}

void silenceLibtiff()
{
    // The fixtures are written with plain libtiff; keep its chatter out of the test log.
    static const bool once = [] {
        // The handler is process-wide, so setting it once is enough. Only warnings are silenced;
        // libtiff's error handler is left as it was.
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)once;
}

// Writes the layout's page s.pages times with the same content. The caller must supply at least
// scanlineBytes x height bytes in rows, because they are read without a length check. False means
// that the file could not be opened or a write failed.
bool writeTiff(const std::string& path, const TiffLayout& s)
{
    silenceLibtiff();
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    bool ok = true;
    for (int page = 0; page < s.pages && ok; ++page) {
        // The tags are set again for each page, since TIFFWriteDirectory starts the next one with
        // an empty directory.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.spp);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bps);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
        // Seven rows per strip do not divide the usual 20 rows, so the strips hold 7, 7 and 6 and
        // the decoder has to handle a short last one.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 7u);
        if (s.resolution) {
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, s.xResolution);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, s.yResolution);
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, s.resolutionUnit);
        }
        if (s.inkset)
            TIFFSetField(tif, TIFFTAG_INKSET, s.inkset);
        if (s.extraSample)
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &s.extraSample);
        // libtiff reads 1 << bps entries from each of the three arrays, so they must all have that
        // length; red alone decides whether the tag is written.
        if (!s.red.empty())
            TIFFSetField(tif, TIFFTAG_COLORMAP, s.red.data(), s.green.data(), s.blue.data());
        const std::uint32_t line = scanlineBytes(s);
        for (std::uint32_t y = 0; y < s.height && ok; ++y)
            ok = TIFFWriteScanline(tif, const_cast<std::uint8_t*>(s.rows.data()) + y * line, y, 0)
                >= 0;
        // A single page gets its directory from TIFFClose. With several, the page must be ended
        // here, or the next one would overwrite its tags.
        if (s.pages > 1)
            ok = ok && TIFFWriteDirectory(tif);
    }
    // Closing comes after failures too, so the handle is released whatever the result.
    TIFFClose(tif);
    return ok;
}

// Values rise by 8 per column and 1 per row, so a swapped or mirrored axis changes them. The
// largest, 29 x 8 + 19 = 251, still fits a byte.
TiffLayout greyLayout()
{
    TiffLayout s;
    for (std::uint32_t y = 0; y < s.height; ++y)
        for (std::uint32_t x = 0; x < s.width; ++x)
            s.rows.push_back(static_cast<std::uint8_t>(x * 8 + y));
    return s;
}

// Red climbs from 40 to 185 and green falls from 200 to 124, so no value wraps around; a jump from
// 255 to 0 would be blurred by JPEG.
TiffLayout rgbLayout()
{
    TiffLayout s;
    s.spp = 3;
    s.photometric = PHOTOMETRIC_RGB;
    // Smooth ramps, so that JPEG compression keeps them close.
    for (std::uint32_t y = 0; y < s.height; ++y)
        for (std::uint32_t x = 0; x < s.width; ++x)
            s.rows.insert(s.rows.end(), {std::uint8_t(40 + 5 * x), std::uint8_t(200 - 4 * y), 90});
    return s;
}

// 21 pixels fill 3 bytes and leave 3 unused bits, which tests a row that does not end on a byte.
// The photometric value changes the tag alone; the stored bits are the same for both polarities,
// starting with 0xF0.
TiffLayout bilevelLayout(std::uint16_t photometric)
{
    TiffLayout s;
    s.width = 21;
    s.height = 9;
    s.bps = 1;
    s.photometric = photometric;
    for (std::uint32_t y = 0; y < s.height; ++y)
        for (std::uint32_t b = 0; b < 3; ++b)
            s.rows.push_back(static_cast<std::uint8_t>(0xF0 ^ (y * 17 + b)));
    return s;
}

// Sample of a grey fixture at (x, y) counted from the top.
int greyAt(const TiffLayout& s, std::uint32_t x, std::uint32_t y)
{
    // One byte per pixel is assumed, so this holds for 8-bit layouts with a single sample.
    return s.rows[y * s.width + x];
}

// Gives red, green, blue and alpha bytes whatever the depth of the image, so that pictures can be
// compared without regard to their palettes.
Bytes decodeToRgba(CPicture& codec)
{
    return jorv::test::codectest::toRGBA(codec);
}

class TiffCodecTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;

    // Returns an empty string when writing fails. Reusing a name replaces the earlier file, which
    // the loops below rely on.
    std::string fixture(const char* name, const TiffLayout& s)
    {
        const std::string path = dir.file(name);
        return writeTiff(path, s) ? path : std::string();
    }

    // `source` recompressed (or retiled) by tiffcp; empty when tiffcp is missing.
    std::string tiffcp(const std::string& source, const char* name, QStringList options)
    {
        if (!requireTool("tiffcp", "to write the fixture"))
            return {};
        const std::string target = dir.file(name);
        // tiffcp takes its output last, so the target has to follow the source and both must come
        // after the options.
        options << q(source) << q(target);
        return runTool("tiffcp", options) ? target : std::string();
    }
};

} // namespace

TEST_F(TiffCodecTest, CompressionsMadeByTiffcp)
{
    // The uncompressed files are decoded first and serve as references, so the loop shows that a
    // compression adds no difference of its own. The references themselves are tied to the
    // fixtures by the spot checks below.
    const TiffLayout grey = greyLayout();
    const TiffLayout rgb = rgbLayout();
    const TiffLayout bilevel = bilevelLayout(PHOTOMETRIC_MINISWHITE);
    const std::string greyPath = fixture("grey.tif", grey);
    const std::string rgbPath = fixture("rgb.tif", rgb);
    const std::string bilevelPath = fixture("bilevel.tif", bilevel);
    ASSERT_FALSE(greyPath.empty() || rgbPath.empty() || bilevelPath.empty());
    if (!requireTool("tiffcp", "to write the fixtures"))
        return;

    CPictureTIF plainGrey, plainRgb, plainBilevel;
    ASSERT_TRUE(decodeWith(plainGrey, readFile(greyPath))) << plainGrey.info.szLastError;
    ASSERT_TRUE(decodeWith(plainRgb, readFile(rgbPath))) << plainRgb.info.szLastError;
    ASSERT_TRUE(decodeWith(plainBilevel, readFile(bilevelPath)));
    // Row 2 from the top is row 17 from the bottom of 20; the expected grey is 3 x 8 + 2 = 26.
    EXPECT_EQ(plainGrey.GetPixelIndex(3, 19 - 2), greyAt(grey, 3, 2));
    EXPECT_EQ(plainGrey.info.xDPI, 150);
    // The layout's default of 75.5 per inch loses its fraction rather than being rounded to 76.
    EXPECT_EQ(plainGrey.info.yDPI, 75);

    struct Case {
        const char* name;
        const std::string* source;
        CPictureTIF* reference;
        QStringList options;
        // Largest difference allowed between RGBA bytes: 0 for lossless schemes, 12 for JPEG.
        int tolerance;
    };
    // JPEG strips must hold a multiple of 8 rows (the fixtures have 7).
    const Case cases[] = {
        {"lzw grey", &greyPath, &plainGrey, {"-c", "lzw:2"}, 0},
        {"packbits grey", &greyPath, &plainGrey, {"-c", "packbits"}, 0},
        {"lzw rgb", &rgbPath, &plainRgb, {"-c", "lzw"}, 0},
        {"jpeg rgb", &rgbPath, &plainRgb, {"-c", "jpeg", "-r", "16"}, 12},
        {"jpeg grey", &greyPath, &plainGrey, {"-c", "jpeg", "-r", "16"}, 12},
        {"g4 bilevel", &bilevelPath, &plainBilevel, {"-c", "g4"}, 0},
    };
    for (const Case& c : cases) {
        const std::string path = tiffcp(*c.source, "c.tif", c.options);
        ASSERT_FALSE(path.empty()) << c.name;
        CPictureTIF codec;
        ASSERT_TRUE(decodeWith(codec, readFile(path))) << c.name << ": " << codec.info.szLastError;
        // The depth is compared separately because the RGBA conversion would hide, for example, a
        // bilevel picture that was widened to 8 bits.
        EXPECT_EQ(codec.head.biBitCount, c.reference->head.biBitCount) << c.name;
        EXPECT_LE(
            jorv::test::codectest::maxDifference(decodeToRgba(codec), decodeToRgba(*c.reference)),
            c.tolerance)
            << c.name;
    }
}

TEST_F(TiffCodecTest, TiledGreyWithPartialRightTile)
{
    // With 16 x 16 tiles, 50 x 37 pixels need 4 columns and 3 rows of tiles. The last column
    // carries just 2 picture pixels and the last row 5; the rest is filler that must not reach the
    // image.
    TiffLayout grey = greyLayout();
    grey.width = 50;
    grey.height = 37;
    // greyLayout filled the rows for 30 x 20, so they are rebuilt for the new size.
    grey.rows.clear();
    for (std::uint32_t i = 0; i < grey.width * grey.height; ++i)
        grey.rows.push_back(static_cast<std::uint8_t>(i * 13));
    // The step of 13 repeats after 256 pixels, so a tile put in the wrong place does not match by
    // accident as a flat area would.
    const std::string striped = fixture("g.tif", grey);
    const std::string tiled = tiffcp(striped, "tiled.tif", {"-t", "-w", "16", "-l", "16"});
    if (tiled.empty())
        FAIL() << "tiffcp not available";
    CPictureTIF codec;
    ASSERT_TRUE(decodeWith(codec, readFile(tiled))) << codec.info.szLastError;
    ASSERT_EQ(codec.head.biWidth, 50);
    for (std::uint32_t y = 0; y < grey.height; ++y)
        for (std::uint32_t x = 0; x < grey.width; ++x)
            ASSERT_EQ(codec.GetPixelIndex(int(x), int(grey.height - 1 - y)), greyAt(grey, x, y))
                << x << "," << y;
}

TEST_F(TiffCodecTest, PageBeyondTheCountFailsWithTheCount)
{
    TiffLayout two = greyLayout();
    two.pages = 2;
    const Bytes bytes = readFile(fixture("two.tif", two));
    CPictureTIF codec;
    // Frames count from 0: frame 1 is the second and last page of this file.
    codec.info.nFrame = 1;
    ASSERT_TRUE(decodeWith(codec, bytes)) << codec.info.szLastError;
    EXPECT_EQ(codec.info.nNumFrames, 2);

    // This half goes through CPicture's format dispatch instead of the codec itself, so the page
    // count and the error text must get back to the caller's object although decoding failed.
    CPicture image;
    image.info.nFrame = 2;
    EXPECT_FALSE(jorv::test::codectest::decode(image, bytes, PICTURE_FORMAT_TIF));
    EXPECT_STREQ(image.info.szLastError, "Error: page not present in TIFF file");
    EXPECT_EQ(image.info.nNumFrames, 2);
}

TEST_F(TiffCodecTest, MinIsWhiteBilevelHasWhiteEntryZero)
{
    // The polarity is expressed in the palette and not by inverting pixels. GetBits(8) below is
    // the top one of the 9 rows, as rows are stored from the bottom up.
    const TiffLayout s = bilevelLayout(PHOTOMETRIC_MINISWHITE);
    CPictureTIF codec;
    ASSERT_TRUE(decodeWith(codec, readFile(fixture("w.tif", s)))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 1);
    EXPECT_EQ(codec.GetPaletteColor(0).rgbRed, 255);
    EXPECT_EQ(codec.GetPaletteColor(1).rgbRed, 0);
    // The stored bits are kept: the first byte of the top row.
    EXPECT_EQ(codec.GetBits(8)[0], s.rows[0]);

    // The same bits with the opposite polarity must give the mirrored palette, which rules out a
    // fixed one.
    CPictureTIF black;
    ASSERT_TRUE(
        decodeWith(black, readFile(fixture("b.tif", bilevelLayout(PHOTOMETRIC_MINISBLACK)))));
    EXPECT_EQ(black.GetPaletteColor(0).rgbRed, 0);
    EXPECT_EQ(black.GetPaletteColor(1).rgbRed, 255);
}

TEST_F(TiffCodecTest, OrientationSixTurnsLeft)
{
    const TiffLayout grey = greyLayout();
    const std::string path = fixture("o.tif", grey);
    if (!requireTool("tiffset", "to set the orientation"))
        return;
    // Tag 274 is the orientation, and the file is changed in place.
    ASSERT_TRUE(runTool("tiffset", {"-s", "274", "6", q(path)}));
    CPictureTIF codec;
    ASSERT_TRUE(decodeWith(codec, readFile(path))) << codec.info.szLastError;
    // The quarter turn exchanges the sides, 30 x 20 becoming 20 x 30. Output pixel (x, y) comes
    // from file pixel (29 - y, x), so the two corners checked below should read 232 and 19.
    ASSERT_EQ(codec.head.biWidth, 20);
    ASSERT_EQ(codec.head.biHeight, 30);
    // A quarter turn counter-clockwise: the file's top-right corner comes to the top-left.
    EXPECT_EQ(pixelFromTop(codec, 0, 0).r, greyAt(grey, 29, 0));
    EXPECT_EQ(pixelFromTop(codec, 19, 29).r, greyAt(grey, 0, 19));

    // libtiff (and so tiffset) will not write an orientation above 8: patch the entry.
    Bytes bytes = readFile(path);
    // Bytes 4 to 7 of the header give the position of the first directory: a 2-byte entry count,
    // then entries of 12 bytes with the tag at 0 and the value at 8. The little-endian reads fit a
    // file written on a little-endian machine.
    const std::uint32_t dirAt = jorv::test::codectest::le32(bytes, 4);
    for (std::uint16_t i = 0; i < jorv::test::codectest::le16(bytes, dirAt); ++i) {
        const std::size_t e = dirAt + 2 + 12u * i;
        if (jorv::test::codectest::le16(bytes, e) == TIFFTAG_ORIENTATION)
            bytes[e + 8] = 9;
    }
    CPictureTIF ignored;
    ASSERT_TRUE(decodeWith(ignored, bytes)) << ignored.info.szLastError;
    // An orientation outside 1 to 8 is ignored instead of failing the file, so the width stays 30.
    EXPECT_EQ(ignored.head.biWidth, 30);
}

TEST_F(TiffCodecTest, ColourMapsOfEightAndSixteenBits)
{
    TiffLayout s;
    s.width = 4;
    s.height = 1;
    s.bps = 4;
    s.photometric = PHOTOMETRIC_PALETTE;
    // Two pixels per byte, high half first: the row holds the indices 0, 1, 2, 3.
    s.rows = {0x01, 0x23};
    // Colour map entries are 16 bits wide, but some files store 8-bit values in them. A factor of
    // 257 spreads 255 to 65535, and a factor of 1 leaves it at 255; both maps must lead to the
    // same palette.
    for (std::uint16_t scale : {257, 1}) {
        s.red.assign(16, 0);
        s.green.assign(16, 0);
        s.blue.assign(16, 0);
        for (int i = 0; i < 16; ++i) {
            s.red[i] = static_cast<std::uint16_t>(i * 16 * scale);
            s.green[i] = static_cast<std::uint16_t>(255 * scale);
            s.blue[i] = static_cast<std::uint16_t>(i * scale);
        }
        CPictureTIF codec;
        ASSERT_TRUE(decodeWith(codec, readFile(fixture("p.tif", s)))) << codec.info.szLastError;
        EXPECT_EQ(codec.head.biBitCount, 4);
        // Entry 3 is 3 x 16 = 48. In the wide map it is stored as 12336, whose high byte is 48
        // again; dropping the low byte of the narrow map would give 0.
        EXPECT_EQ(codec.GetPaletteColor(3).rgbRed, 48) << scale;
        EXPECT_EQ(codec.GetPaletteColor(3).rgbGreen, 255) << scale;
        EXPECT_EQ(codec.GetPixelIndex(2, 0), 2);
    }
}

TEST_F(TiffCodecTest, SixteenBitGreyKeepsTheHighByte)
{
    TiffLayout s;
    s.width = 5;
    s.height = 2;
    s.bps = 16;
    for (int i = 0; i < 10; ++i) {
        const std::uint16_t v = static_cast<std::uint16_t>(i * 6000 + 0x55);
        // Low byte first, the native order of a little-endian machine, in which libtiff expects
        // 16-bit samples.
        s.rows.push_back(static_cast<std::uint8_t>(v));
        s.rows.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    CPictureTIF codec;
    ASSERT_TRUE(decodeWith(codec, readFile(fixture("16.tif", s)))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 8);
    // The last sample is 54085, and 54085 >> 8 = 211. Scaling by 257 to the nearest would give
    // 210, so the value tells the two methods apart.
    EXPECT_EQ(codec.GetPixelIndex(4, 0), (9 * 6000 + 0x55) >> 8);
}

TEST_F(TiffCodecTest, GreyWithAlphaAndCmykAndLab)
{
    TiffLayout ga;
    ga.width = 3;
    ga.height = 1;
    ga.spp = 2;
    // Grey and alpha alternate. No ExtraSamples tag is written, yet the second sample must still
    // arrive as alpha.
    ga.rows = {10, 255, 20, 128, 30, 0};
    CPictureTIF a;
    ASSERT_TRUE(decodeWith(a, readFile(fixture("ga.tif", ga)))) << a.info.szLastError;
    EXPECT_EQ(a.GetPixelIndex(1, 0), 20);
    EXPECT_EQ(a.AlphaGet(1, 0), 128);

    TiffLayout cmyk;
    cmyk.width = 2;
    cmyk.height = 1;
    cmyk.spp = 4;
    cmyk.photometric = PHOTOMETRIC_SEPARATED;
    cmyk.inkset = INKSET_CMYK;
    // The first pixel has no ink and must be white; the second has full black ink alone.
    cmyk.rows = {0, 0, 0, 0, 0, 0, 0, 255};
    CPictureTIF c;
    ASSERT_TRUE(decodeWith(c, readFile(fixture("cmyk.tif", cmyk)))) << c.info.szLastError;
    EXPECT_EQ(c.info.nColorSpace, 4);
    // The fourth sample is ink and not transparency: its value of 0 in the first pixel must not
    // make that pixel transparent, so the mask reads 255.
    ASSERT_NE(c.pAlphaMask, nullptr);
    EXPECT_EQ(c.AlphaGet(0, 0), 255);
    EXPECT_TRUE(near(pixelFromTop(c, 0, 0), {255, 255, 255}, 0));
    EXPECT_TRUE(near(pixelFromTop(c, 1, 0), {0, 0, 0}, 0));

    TiffLayout lab;
    lab.width = 2;
    lab.height = 1;
    lab.spp = 3;
    lab.photometric = PHOTOMETRIC_CIELAB;
    // Full lightness with both colour axes at 0, then zero lightness.
    lab.rows = {255, 0, 0, 0, 0, 0};
    CPictureTIF l;
    ASSERT_TRUE(decodeWith(l, readFile(fixture("lab.tif", lab)))) << l.info.szLastError;
    EXPECT_EQ(l.info.nColorSpace, 6);
    EXPECT_EQ(l.head.biBitCount, 24);
    EXPECT_TRUE(near(pixelFromTop(l, 0, 0), {255, 255, 255}, 2));
    const Rgb dark = pixelFromTop(l, 1, 0);
    // Zero lightness comes out near 8 instead of pure black, so the expected value is 8 and not 0.
    EXPECT_TRUE(near(dark, {8, 8, 8}, 1)) << dark.r << " " << dark.g << " " << dark.b;

    // With a fourth sample: alpha channel and, when kept, the 32-bit copy.
    lab.spp = 4;
    lab.rows = {255, 0, 0, 200, 0, 0, 0, 50};
    CPictureTIF la;
    // The flag has to be set before decoding, because the 32-bit copy is made during it.
    la.bKeepDib32 = true;
    ASSERT_TRUE(decodeWith(la, readFile(fixture("laba.tif", lab)))) << la.info.szLastError;
    EXPECT_EQ(la.AlphaGet(0, 0), 200);
    ASSERT_NE(la.pDib32, nullptr);
    // The pixels follow a 40-byte bitmap header, four bytes each with alpha last, so bytes 3 and 7
    // are the two alpha values. Byte 1 is green, which must be close to white.
    const auto* dib32 = static_cast<const std::uint8_t*>(la.pDib32) + 40;
    EXPECT_EQ(dib32[3], 200);
    EXPECT_EQ(dib32[7], 50);
    EXPECT_GE(dib32[1], 253);
}

TEST_F(TiffCodecTest, UnsupportedDepthsAreRefused)
{
    // The rows made for 8 bits are longer than 2-bit or 4-bit pixels need; the surplus is simply
    // not written.
    TiffLayout twoBit = greyLayout();
    twoBit.bps = 2;
    TiffLayout rgb4 = rgbLayout();
    rgb4.bps = 4;
    TiffLayout palette16;
    palette16.width = 2;
    palette16.height = 1;
    palette16.bps = 16;
    palette16.photometric = PHOTOMETRIC_PALETTE;
    palette16.rows = Bytes(4, 0);
    // A 16-bit palette has 65536 entries per colour, and libtiff reads that many when the tag is
    // set.
    palette16.red.assign(65536, 0);
    palette16.green.assign(65536, 0);
    palette16.blue.assign(65536, 0);
    for (const TiffLayout* s : {&twoBit, &rgb4, &palette16}) {
        const std::string path = fixture("u.tif", *s);
        ASSERT_FALSE(path.empty());
        CPictureTIF codec;
        EXPECT_FALSE(decodeWith(codec, readFile(path)));
        // rfind with position 0 can match at the start alone, so this is a prefix test and leaves
        // the rest of the message free.
        EXPECT_EQ(std::string(codec.info.szLastError).rfind("Unsupported TIFF picture", 0), 0u)
            << codec.info.szLastError;
    }
}

TEST_F(TiffCodecTest, HeaderOnlyRead)
{
    TiffLayout cmyk = rgbLayout();
    cmyk.spp = 4;
    cmyk.photometric = PHOTOMETRIC_SEPARATED;
    // Four bytes for each of the 30 x 20 pixels replace the three-sample rows; the values do not
    // matter, as just the header is read.
    cmyk.rows.assign(std::size_t(cmyk.width) * cmyk.height * 4, 9);
    for (auto [recipe, bits] : {std::pair{greyLayout(), 8u}, std::pair{cmyk, 32u}}) {
        Bytes bytes = readFile(fixture("h.tif", recipe));
        // The memory file is given the vector's own storage, so bytes is declared before it and
        // outlives it.
        CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        CPictureTIF codec;
        tagPictureHeader h;
        ASSERT_TRUE(codec.Decode(&file, h));
        // The header reports bits per pixel as stored in the file: 8 for grey, and 4 samples x 8 =
        // 32 for CMYK.
        EXPECT_EQ(h.biBitCount, bits);
        EXPECT_EQ(h.biWidth, 30);
        EXPECT_EQ(h.xDPI, 150);
        // No pixel storage may be created by a header-only read.
        EXPECT_EQ(codec.GetBits(), nullptr);
    }
}

// The resolution is read in dots per inch whatever unit the file keeps it in: per centimetre it
// is turned into inches to the nearest (118.11 per centimetre is 300 per inch, 28.35 is 72), per
// inch it is taken as it stands. Without a unit the tags are an aspect ratio, and the file reads
// as one without them, unless both can be dots per inch (300 x 300), which they then are. The
// header-only read says the same.
TEST_F(TiffCodecTest, ResolutionIsReadInDotsPerInch)
{
    // The value a fresh picture starts with stands for "no resolution", so the test does not
    // depend on what that default is.
    const std::int32_t none = CPicture().info.xDPI;
    struct Case {
        bool tags;
        std::uint16_t unit;
        double x, y;
        std::int32_t dpiX, dpiY;
    };
    // 118.11 x 2.54 = 299.9994, which would become 299 if cut off, so centimetres must be rounded;
    // 75.5 per inch is cut to 75. Without a unit, 1 x 1 and 2 x 1 are mere ratios and leave the
    // default.
    for (const Case& c : {Case{true, RESUNIT_INCH, 300.0, 75.5, 300, 75},
                          Case{true, RESUNIT_CENTIMETER, 118.11, 28.35, 300, 72},
                          Case{false, RESUNIT_INCH, 0, 0, none, none},
                          Case{true, RESUNIT_NONE, 1.0, 1.0, none, none},
                          Case{true, RESUNIT_NONE, 2.0, 1.0, none, none},
                          Case{true, RESUNIT_NONE, 300.0, 300.0, 300, 300}}) {
        SCOPED_TRACE(c.tags ? "unit " + std::to_string(c.unit) + ", " + std::to_string(c.x) + " x "
                             + std::to_string(c.y)
                            : std::string("no resolution tags"));
        TiffLayout layout = rgbLayout();
        layout.resolution = c.tags;
        layout.resolutionUnit = c.unit;
        layout.xResolution = c.x;
        layout.yResolution = c.y;
        const Bytes bytes = readFile(fixture("resolution.tif", layout));
        CPictureTIF decoded;
        ASSERT_TRUE(decodeWith(decoded, bytes));
        EXPECT_EQ(decoded.info.xDPI, c.dpiX);
        EXPECT_EQ(decoded.info.yDPI, c.dpiY);
        tagPictureHeader h;
        // Both ways of reading run on the same bytes, so a conversion done in one and left out of
        // the other is caught.
        ASSERT_TRUE(headerWith<CPictureTIF>(h, bytes));
        EXPECT_EQ(h.xDPI, c.dpiX);
        EXPECT_EQ(h.yDPI, c.dpiY);
    }
}

TEST_F(TiffCodecTest, CancelledDecode)
{
    CPictureTIF codec;
    // The cancel flag is raised before decoding starts. The file itself is valid, so the failure
    // and its text must come from the flag.
    codec.info.nEscape = 1;
    EXPECT_FALSE(decodeWith(codec, readFile(fixture("g.tif", greyLayout()))));
    EXPECT_STREQ(codec.info.szLastError, "Cancelled");
}

TEST(TiffCorruptInput, ErrorsWithoutCrashing)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 40, 30);
    // LZW makes the strips depend on intact data: cut or misread strips then give errors instead
    // of plausible pixels.
    image.info.dwEncodeOption = COMPRESSION_LZW;
    const Bytes good = jorv::test::codectest::encode(image, PICTURE_FORMAT_TIF);
    // Makes sure that the 100-byte prefix below is a real cut and not the whole file.
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // Nothing at all, part of the header, the complete 8-byte header without a directory, and a
    // little more.
    for (std::size_t n : {0u, 3u, 8u, 100u})
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + std::ptrdiff_t(n))});
    cases.push_back(
        {"cut strips", Bytes(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2))});
    // 0x49 is the letter I, so the data opens with the valid little-endian mark "II" but fails at
    // the version number that follows.
    cases.push_back({"garbage", Bytes(500, 0x49)});

    // Directory entries rewritten to lie: width, height, rows per strip, strip offsets.
    const std::uint32_t dirAt = jorv::test::codectest::le32(good, 4);
    const std::uint16_t entries = jorv::test::codectest::le16(good, dirAt);
    // Returns a copy of the good file with the value field of one tag overwritten. If the tag is
    // absent the copy stays valid, and the check in the loop below would then report that decoding
    // succeeded.
    const auto patched = [&](std::uint16_t tag, std::uint32_t value) {
        Bytes b = good;
        for (std::uint16_t i = 0; i < entries; ++i) {
            const std::size_t e = dirAt + 2 + 12u * i;
            if (jorv::test::codectest::le16(b, e) == tag) {
                const std::uint16_t type = jorv::test::codectest::le16(b, e + 2);
                // A SHORT occupies the first two bytes of the 4-byte value field, other types here
                // the whole of it. Where an entry has too many values to fit, the field holds
                // their position, and the patch then redirects the entry instead.
                if (type == TIFF_SHORT) {
                    b[e + 8] = std::uint8_t(value);
                    b[e + 9] = std::uint8_t(value >> 8);
                } else {
                    jorv::test::codectest::put32(b, e + 8, value);
                }
            }
        }
        return b;
    };
    cases.push_back({"huge width", patched(TIFFTAG_IMAGEWIDTH, 0xFFFFu)});
    cases.push_back({"huge height", patched(TIFFTAG_IMAGELENGTH, 0xFFFFu)});
    // patched changes one tag per copy, so the pair is written by hand. Setting the low two bytes
    // to 0xFF gives at least 65535 for SHORT and LONG entries alike.
    cases.push_back({"huge width and height", [&] {
                         Bytes b = good;
                         for (std::uint16_t i = 0; i < entries; ++i) {
                             const std::size_t e = dirAt + 2 + 12u * i;
                             const std::uint16_t tag = jorv::test::codectest::le16(b, e);
                             if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH)
                                 b[e + 8] = b[e + 9] = 0xFF;
                         }
                         return b;
                     }()});
    cases.push_back({"strip offset past the end", patched(TIFFTAG_STRIPOFFSETS, 0x7FFFFFF0u)});
    cases.push_back({"zero width", patched(TIFFTAG_IMAGEWIDTH, 0)});
    cases.push_back({"bits per sample 3", patched(TIFFTAG_BITSPERSAMPLE, 3)});
    // Bytes 4 to 7 of the header point to the first directory, here far beyond the data.
    cases.push_back({"first directory past the end", [&] {
                         Bytes b = good;
                         jorv::test::codectest::put32(b, 4, 0x7FFFFFF0u);
                         return b;
                     }()});

    for (const Case& c : cases) {
        CPictureTIF codec;
        EXPECT_FALSE(decodeWith(codec, c.bytes)) << c.name;
        // A failure must also leave a message, not merely return false.
        EXPECT_NE(codec.info.szLastError[0], '\0') << c.name;
        // The case is const, so the memory file works on a copy that may be written to.
        Bytes copy = c.bytes;
        CPicMemFile file(copy.data(), static_cast<std::uint32_t>(copy.size()));
        CPictureTIF header;
        tagPictureHeader h;
        // The result is ignored on purpose: a file with cut strips can still have a readable
        // header. What counts is that the call returns.
        header.Decode(&file, h);
    }
}

TEST_F(TiffCodecTest, AlphaColoursComeOutAsStored)
{
    // Straight (unassociated) alpha keeps its colours; associated alpha keeps its premultiplied
    // ones and marks the image so. 16-bit samples round to the nearest 8-bit value.
    struct Case {
        std::uint16_t bps;
        std::uint16_t kind;
        std::vector<int> samples; // red, green, blue, alpha of two pixels
        std::vector<int> expected;
    };
    // In 16 bits the expected value is v / 257 to the nearest: 2700 gives 10.5 and so 11, where
    // taking the high byte would give 10; 128 gives 0.498 and so 0. Pixels with alpha 0 keep their
    // colours, as 200, 100, 50 shows.
    const Case cases[] = {
        {8,
         EXTRASAMPLE_UNASSALPHA,
         {253, 10, 0, 246, 200, 100, 50, 0},
         {253, 10, 0, 246, 200, 100, 50, 0}},
        {8, EXTRASAMPLE_ASSOCALPHA, {120, 60, 0, 128, 0, 0, 0, 0}, {120, 60, 0, 128, 0, 0, 0, 0}},
        {16,
         EXTRASAMPLE_UNASSALPHA,
         {65000, 2700, 0, 60900, 51400, 128, 65535, 0},
         {253, 11, 0, 237, 200, 0, 255, 0}},
    };
    for (const Case& c : cases) {
        // Labels a failure with depth and alpha kind in one number: 8 bits with kind 2 reads 82.
        SCOPED_TRACE(c.bps * 10 + c.kind);
        TiffLayout s;
        s.width = 2;
        s.height = 1;
        s.spp = 4;
        s.bps = c.bps;
        s.photometric = PHOTOMETRIC_RGB;
        s.extraSample = c.kind;
        for (int v : c.samples) {
            s.rows.push_back(static_cast<std::uint8_t>(v & 0xFF));
            if (c.bps == 16)
                s.rows.push_back(static_cast<std::uint8_t>(v >> 8)); // native byte order
        }
        const std::string path = fixture("alpha.tif", s);
        ASSERT_FALSE(path.empty());
        CPictureTIF codec;
        ASSERT_TRUE(decodeWith(codec, readFile(path))) << codec.info.szLastError;
        ASSERT_NE(codec.pAlphaMask, nullptr);
        // The mark is set for associated alpha alone. Code that treated straight colours as
        // premultiplied would blend them wrongly.
        EXPECT_EQ(codec.info.bAlphaPremultiplied, c.kind == EXTRASAMPLE_ASSOCALPHA);
        const Bytes rgba = decodeToRgba(codec);
        // Bytes are widened to int so that a mismatch prints as numbers and can be compared with
        // the table directly.
        EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.end()), c.expected);
    }
}
