// 8-bit RGB and RGB-with-alpha TIFF strips and tiles read straight into the rows give exactly
// what libtiff's RGBA reader gives for them (the reader the codec used for every colour page,
// kept here as the reference): strip heights, tile sizes, odd widths, the lossless codecs, the
// three alpha kinds and damaged files. The fixtures are made by ImageMagick and tiffcp at test
// time.
#include "PictureLib/codecs/CPictureTIF.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <tiffio.h>

using namespace jorv::test::toolfix;

namespace {

struct TiffReference {
    bool ok = false;
    int width = 0;
    int height = 0;
    Bytes rows;  // bottom row first, blue, green, red, rows padded to 4 bytes with zeros
    Bytes alpha; // bottom row first; empty without alpha
};

// The RGBA reader over the whole page, an unassociated alpha declared associated first so that
// the stored (straight) colours come through unchanged.
TiffReference tiffReferenceDecode(const std::string& path)
{
    TiffReference out;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return out;
    std::uint32_t w = 0, h = 0;
    std::uint16_t spp = 0, count = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    if (spp == 4 && TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count > 0
        && kinds[0] == EXTRASAMPLE_UNASSALPHA) {
        std::vector<std::uint16_t> declared(kinds, kinds + count);
        declared[0] = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, count, declared.data());
    }
    std::vector<std::uint32_t> raster(std::size_t(w) * h);
    out.ok = TIFFReadRGBAImage(tif, w, h, raster.data(), 1) != 0;
    TIFFClose(tif);
    const std::size_t rowBytes = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    out.width = int(w);
    out.height = int(h);
    out.rows.assign(rowBytes * h, 0);
    if (spp == 4)
        out.alpha.assign(std::size_t(w) * h, 0);
    if (!out.ok)
        return out;
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t abgr = raster[y * w + x];
            std::uint8_t* px = out.rows.data() + y * rowBytes + 3 * x;
            px[0] = std::uint8_t(TIFFGetB(abgr));
            px[1] = std::uint8_t(TIFFGetG(abgr));
            px[2] = std::uint8_t(TIFFGetR(abgr));
            if (spp == 4)
                out.alpha[y * w + x] = std::uint8_t(TIFFGetA(abgr));
        }
    return out;
}

class TiffRgbStripsIdentityTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;

    // A photo-like RGB(A) TIFF written by ImageMagick with the given options.
    std::string make(const std::string& name, int width, int height, bool alpha,
                     QStringList options)
    {
        const std::string tif = dir.file(QString::fromStdString(name + ".tif"));
        QStringList args{"-size",
                         QString("%1x%2").arg(width).arg(height),
                         "-seed",
                         "3",
                         "plasma:fractal",
                         "+noise",
                         "Gaussian",
                         "-depth",
                         "8"};
        if (alpha)
            args << "("
                 << "+clone"
                 << "-channel"
                 << "R"
                 << "-separate"
                 << ")"
                 << "-compose"
                 << "CopyOpacity"
                 << "-composite";
        else
            args << "-alpha"
                 << "off";
        args << options << q(tif);
        EXPECT_TRUE(runTool("convert", args)) << "ImageMagick is needed for these fixtures";
        return tif;
    }

    static void expectSameAsReference(const std::string& path, const char* what)
    {
        SCOPED_TRACE(what);
        const TiffReference reference = tiffReferenceDecode(path);
        CPictureTIF codec;
        const bool decoded = decodeWith(codec, jorv::test::codectest::readFile(path));
        ASSERT_EQ(decoded, reference.ok) << codec.info.szLastError;
        if (!decoded)
            return;
        EXPECT_EQ(codec.head.biWidth, reference.width);
        EXPECT_EQ(codec.head.biHeight, reference.height);
        ASSERT_EQ(codec.head.biSizeImage, reference.rows.size());
        EXPECT_EQ(std::memcmp(codec.GetBits(0), reference.rows.data(), reference.rows.size()), 0);
        ASSERT_EQ(codec.pAlphaMask != nullptr, !reference.alpha.empty());
        if (codec.pAlphaMask) {
            EXPECT_EQ(std::memcmp(codec.pAlphaMask, reference.alpha.data(), reference.alpha.size()),
                      0);
        }
    }
};

TEST_F(TiffRgbStripsIdentityTest, StripLayoutsAndCodecsGiveTheReaderBytes)
{
    struct Case {
        const char* name;
        int width, height;
        bool alpha;
        QStringList options;
    };
    const Case cases[] = {
        {"lzw one row a strip",
         37,
         23,
         false,
         {"-compress", "LZW", "-define", "tiff:rows-per-strip=1"}},
        {"lzw seven rows", 64, 50, false, {"-compress", "LZW", "-define", "tiff:rows-per-strip=7"}},
        {"lzw one strip",
         101,
         31,
         false,
         {"-compress", "LZW", "-define", "tiff:rows-per-strip=31"}},
        {"lzw predictor", 90, 40, false, {"-compress", "LZW", "-define", "tiff:predictor=2"}},
        {"deflate", 33, 33, false, {"-compress", "Zip"}},
        {"packbits", 45, 20, false, {"-compress", "RLE"}},
        {"uncompressed", 7, 9, false, {"-compress", "None"}},
        {"associated alpha",
         51,
         30,
         true,
         {"-compress", "LZW", "-define", "tiff:alpha=associated"}},
        {"unassociated alpha",
         51,
         30,
         true,
         {"-compress", "LZW", "-define", "tiff:alpha=unassociated"}},
        {"unspecified alpha",
         51,
         30,
         true,
         {"-compress", "LZW", "-define", "tiff:alpha=unspecified"}},
        // Tiles, with parts past the right and bottom edges.
        {"lzw tiles", 100, 70, false, {"-compress", "LZW", "-define", "tiff:tile-geometry=32x32"}},
        {"one tile", 16, 16, false, {"-compress", "None", "-define", "tiff:tile-geometry=16x16"}},
        {"deflate tiles",
         81,
         47,
         false,
         {"-compress", "Zip", "-define", "tiff:tile-geometry=16x48"}},
        {"tiles with alpha",
         70,
         33,
         true,
         {"-compress", "LZW", "-define", "tiff:alpha=unassociated", "-define",
          "tiff:tile-geometry=32x16"}},
    };
    for (const Case& c : cases)
        expectSameAsReference(make(c.name, c.width, c.height, c.alpha, c.options), c.name);
}

// Strips and tiles with damaged compressed data fail (or decode) exactly as the reader does.
TEST_F(TiffRgbStripsIdentityTest, DamagedStripsAndTilesBehaveLikeTheReader)
{
    for (const bool alpha : {false, true}) {
        const std::string whole = make(alpha ? "damaged alpha" : "damaged", 120, 90, alpha,
                                       {"-compress", "LZW", "-define", "tiff:rows-per-strip=8"});
        const std::string tiles = make(alpha ? "damaged tiles alpha" : "damaged tiles", 120, 90,
                                       alpha,
                                       {"-compress", "LZW", "-define", "tiff:tile-geometry=32x32"});
        for (const std::string& file : {whole, tiles}) {
            Bytes bytes = jorv::test::codectest::readFile(file);
            // ImageMagick writes the strips and tiles before the directory: damage inside them
            // keeps the tags.
            const std::ptrdiff_t at = 8 + std::ptrdiff_t(bytes.size() / 3);
            std::fill(bytes.begin() + at, bytes.begin() + at + 64, std::uint8_t(0xFF));
            const std::string damaged = file + ".damaged.tif";
            jorv::test::codectest::writeFile(damaged, bytes);
            expectSameAsReference(damaged, file.c_str());
        }
    }
}

} // namespace
