// The TIFF writer and the libtiff stream adapter: tags of written pages (checked with libtiff
// and tiffdump), page sequences, failing streams and the adapter's open, seek and tile copy.
#include "PictureLib/codecs/CPictureTIF.h"
#include "PictureLib/codecs/TiffStreamAdapter.h"
#include "PictureLib/io/CPicIOFile.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <string>

using namespace jorv::test::toolfix;
using jorv::test::codectest::readFile;

namespace {

class TiffWriterTest : public ::testing::Test {
protected:
    // Pages go through real files here because readTags opens them by path, apart from the codec's
    // own reader.
    jorv::test::TempDir dir;
};

// Tags of page `page` of a TIFF block, read with libtiff.
struct Tags {
    // TIFFGetField leaves its output alone when a tag is absent, so these zeros stand for a
    // missing tag. Zero is also the value of PHOTOMETRIC_MINISWHITE, so only `ok` shows that the
    // page was really read.
    std::uint16_t photometric = 0, compression = 0, spp = 0, bps = 0, subfile = 0;
    std::uint32_t rowsPerStrip = 0;
    std::uint16_t pageNumber = 0, pageCount = 0;
    std::string pageName;
    bool ok = false;
};

// `page` is libtiff's directory index, counted from 0. If the file can't be opened or the
// directory doesn't exist, the result keeps its defaults with `ok` false.
Tags readTags(const std::string& path, int page = 0)
{
    Tags t;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return t;
    if (TIFFSetDirectory(tif, tdir_t(page))) {
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &t.photometric);
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &t.compression);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &t.spp);
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &t.bps);
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &t.rowsPerStrip);
        // libtiff stores this tag as 32 bits, so it needs a variable of that width; passing the
        // 16-bit field directly would write past it.
        std::uint32_t subfile = 0;
        TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &subfile);
        t.subfile = static_cast<std::uint16_t>(subfile);
        TIFFGetField(tif, TIFFTAG_PAGENUMBER, &t.pageNumber, &t.pageCount);
        // The string belongs to the TIFF handle, so it is copied into the result before TIFFClose
        // releases it.
        char* name = nullptr;
        if (TIFFGetField(tif, TIFFTAG_PAGENAME, &name) && name)
            t.pageName = name;
        t.ok = true;
    }
    TIFFClose(tif);
    return t;
}

// The image is taken by non-const reference because encoding may change its palette and indices,
// as the bilevel test shows. The path is returned so that a call can be nested inside readTags.
std::string saveTiff(CPicture& image, const std::string& path)
{
    jorv::test::codectest::writeFile(path, encodeWith<CPictureTIF>(image));
    return path;
}

} // namespace

TEST_F(TiffWriterTest, GreyIsMinIsBlackPackBits)
{
    CPicture grey(10, 6, 8, 0);
    grey.SetGrayPalette();
    for (int x = 0; x < 10; ++x)
        grey.SetPixelIndex(x, 2, static_cast<std::uint8_t>(x * 20));
    const std::string path = saveTiff(grey, dir.file("grey.tif"));
    const Tags t = readTags(path);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.photometric, PHOTOMETRIC_MINISBLACK);
    EXPECT_EQ(t.compression, COMPRESSION_PACKBITS);
    EXPECT_EQ(t.subfile, 0);
    CPictureTIF back;
    ASSERT_TRUE(decodeWith(back, readFile(path)));
    EXPECT_EQ(jorv::test::codectest::toRGBA(back), jorv::test::codectest::toRGBA(grey));

    // A grey palette alone doesn't give a min-is-black page: with 4 bits per pixel the same greys
    // are expected as a palette page.
    CPicture sixteen(10, 6, 4, 0);
    sixteen.SetGrayPalette();
    EXPECT_EQ(readTags(saveTiff(sixteen, dir.file("g16.tif"))).photometric, PHOTOMETRIC_PALETTE);
}

TEST_F(TiffWriterTest, RgbaIsFourSamplesJpeg)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 13, 11);
    image.AlphaCreate();
    image.AlphaSet(std::uint8_t(200));
    image.info.nQuality = 80;
    const std::string path = saveTiff(image, dir.file("rgba.tif"));
    const Tags t = readTags(path);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.spp, 4);
    EXPECT_EQ(t.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(t.compression, COMPRESSION_JPEG);
    // JPEG works in blocks of 8 rows, so strips must hold a multiple of 8. With a height of 11,
    // using the image height as the strip height would fail, as 11 % 8 is 3.
    EXPECT_EQ(t.rowsPerStrip % 8, 0u);
    CPictureTIF back;
    ASSERT_TRUE(decodeWith(back, readFile(path))) << back.info.szLastError;
    // JPEG is lossy, so the pixels are not compared with the source.
    EXPECT_EQ(back.head.biWidth, 13);
}

TEST_F(TiffWriterTest, BilevelIsMinIsWhiteWithEntryZeroLight)
{
    // Entry 0 starts black and one pixel uses the white entry 1, which is the reverse of the order
    // the writer needs, so it has to swap both palette and bits.
    CPicture image(12, 4, 1, 0);
    image.SetPaletteColor(0, 0, 0, 0);
    image.SetPaletteColor(1, 255, 255, 255);
    image.SetPixelIndex(3, 1, 1);
    // Taken before saving, since the save rewrites the image in place.
    const Bytes before = jorv::test::codectest::toRGBA(image);
    const std::string path = saveTiff(image, dir.file("bw.tif"));
    const Tags t = readTags(path);
    EXPECT_EQ(t.photometric, PHOTOMETRIC_MINISWHITE);
    EXPECT_EQ(t.compression, COMPRESSION_CCITTFAX4);
    // The image itself was swapped and inverted, and still looks the same.
    EXPECT_EQ(image.GetPaletteColor(0).rgbRed, 255);
    // The pixel held index 1 (white) before the save. It now holds 0, and entry 0 is white, so its
    // colour is unchanged.
    EXPECT_EQ(image.GetPixelIndex(3, 1), 0);
    EXPECT_EQ(jorv::test::codectest::toRGBA(image), before);
    CPictureTIF back;
    ASSERT_TRUE(decodeWith(back, readFile(path)));
    EXPECT_EQ(jorv::test::codectest::toRGBA(back), before);
}

TEST_F(TiffWriterTest, LzwOfEveryDepth)
{
    for (std::uint32_t bpp : {1u, 4u, 8u, 24u}) {
        CPicture image;
        if (bpp == 24) {
            jorv::test::codectest::makeGradient(image, 9, 5);
        } else {
            image.Create(9, 5, bpp, 0);
            image.SetStdPalette();
            if (bpp == 1) {
                image.SetPaletteColor(0, 0, 0, 0);
                image.SetPaletteColor(1, 255, 255, 255);
            }
            // Scatters the indices over the rows while staying within the depth: x = 7 goes to row
            // 2 with index 1 at 1 bit, but index 7 at 4 and 8 bits.
            for (int x = 0; x < 9; ++x)
                image.SetPixelIndex(x, x % 5, static_cast<std::uint8_t>(x % (1 << bpp)));
        }
        // A lossless codec is chosen explicitly because the pixels are compared byte for byte
        // below.
        image.info.dwEncodeOption = COMPRESSION_LZW;
        const Bytes before = jorv::test::codectest::toRGBA(image);
        CPicture back;
        ASSERT_TRUE(jorv::test::codectest::decode(
            back, jorv::test::codectest::encode(image, PICTURE_FORMAT_TIF), PICTURE_FORMAT_TIF))
            << bpp << ": " << back.info.szLastError;
        EXPECT_EQ(jorv::test::codectest::toRGBA(back), before) << bpp;
    }
}

TEST_F(TiffWriterTest, TwoPagesCarryNamesAndNumbers)
{
    CPicture first;
    jorv::test::codectest::makeGradient(first, 8, 8);
    CPicture second(5, 5, 8, 0);
    second.SetGrayPalette();
    CPicture* pages[] = {&first, &second};
    CPicMemFile file;
    file.Open();
    ASSERT_TRUE(first.Encode(&file, pages, 2, PICTURE_FORMAT_TIF)) << first.info.szLastError;
    const std::string path = dir.file("two.tif");
    jorv::test::codectest::writeFile(path, Bytes(file.pBuffer, file.pBuffer + file.Size()));

    // Directories count from 0, while the written names and numbers count from 1.
    for (int page : {0, 1}) {
        const Tags t = readTags(path, page);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.subfile, FILETYPE_PAGE);
        EXPECT_EQ(t.pageName, "Page " + std::to_string(page + 1));
        EXPECT_EQ(t.pageNumber, page + 1);
        EXPECT_EQ(t.pageCount, page + 1);
    }
    if (requireTool("tiffdump", "to read the written tags")) {
        QString out;
        ASSERT_TRUE(runTool("tiffdump", {q(path)}, &out));
        // The count of 7 is the six characters of the name plus the closing NUL.
        EXPECT_TRUE(out.contains("PageName (285) ASCII (2) 7<Page 1\\0>")) << out.toStdString();
        EXPECT_TRUE(out.contains("PageName (285) ASCII (2) 7<Page 2\\0>"));
        EXPECT_TRUE(out.contains("PageNumber (297) SHORT (3) 2<1 1>"));
        EXPECT_TRUE(out.contains("PageNumber (297) SHORT (3) 2<2 2>"));
    }
    CPicture back;
    // Frames count from 0, so this asks for the second page; its width of 5 tells it from the
    // first, which is 8 wide.
    back.info.nFrame = 1;
    ASSERT_TRUE(jorv::test::codectest::decode(back, readFile(path), PICTURE_FORMAT_TIF));
    EXPECT_EQ(back.head.biWidth, 5);
    EXPECT_EQ(back.info.nNumFrames, 2);
}

TEST_F(TiffWriterTest, MultiPageArgumentsAreChecked)
{
    CPictureTIF codec;
    CPicture* none[] = {nullptr};
    CPicMemFile file;
    file.Open();
    // Both the stream and the picture are null here, and the message names the stream, so the
    // stream is checked first.
    EXPECT_FALSE(codec.Encode(nullptr, none, 1));
    EXPECT_STREQ(codec.info.szLastError, "invalid file pointer");
    EXPECT_FALSE(codec.Encode(&file, nullptr, 1));
    EXPECT_STREQ(codec.info.szLastError, "multipage TIFF, no images!");
    EXPECT_FALSE(codec.Encode(&file, none, 1));
    EXPECT_STREQ(codec.info.szLastError, "Bad image pointer");
}

TEST_F(TiffWriterTest, WriteFailuresAreReported)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 64, 64);
    for (std::uint32_t limit : {0u, 8u, 1000u}) {
        // A fresh codec for each limit keeps an error text from an earlier pass from satisfying
        // the check.
        CPictureTIF codec;
        codec.Ghost(&image);
        jorv::test::codectest::FailingFile file(limit);
        EXPECT_FALSE(codec.Encode(&file, false)) << limit;
        EXPECT_NE(codec.info.szLastError[0], '\0');
        // A failed encode must not leave the codec holding a TIFF handle.
        EXPECT_EQ(codec.m_pWriteTiff, nullptr);
    }
    // A disk that fills up only when the buffered bytes are flushed.
    FILE* full = std::fopen("/dev/full", "wb");
    // Writes to this Linux device fail with "no space left", but stdio reports that only once its
    // buffer is flushed.
    ASSERT_NE(full, nullptr) << "/dev/full not available";
    CPictureTIF codec;
    codec.Ghost(&image);
    CPicIOFile file(full);
    EXPECT_FALSE(codec.Encode(&file, false));
    EXPECT_STREQ(codec.info.szLastError, "Error saving TIFF file");
    std::fclose(full);
}

TEST(TiffStreamAdapter, ReadingLeavesTheStreamUsable)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 4, 4);
    Bytes bytes = encodeWith<CPictureTIF>(image);
    ASSERT_FALSE(bytes.empty());
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    TIFF* tif = TIFFOpenEx(&file, "rb");
    ASSERT_NE(tif, nullptr);
    TIFFClose(tif);
    // libtiff has moved the position, so rewind first. This works only if TIFFClose left the
    // caller's stream open.
    ASSERT_TRUE(file.Seek(0, 0));
    std::uint8_t magic[2] = {};
    EXPECT_EQ(file.Read(magic, 1, 2), 2u);
    // A TIFF starts with "II" or "MM" for its byte order, so the two bytes are equal either way.
    EXPECT_EQ(magic[0], magic[1]);
}

TEST(TiffStreamAdapter, EmptyStreamOpenedForAppendingBecomesATiff)
{
    CPicMemFile file;
    file.Open();
    TIFF* tif = TIFFOpenEx(&file, "a");
    ASSERT_NE(tif, nullptr);
    TIFFClose(tif);
    // Nothing was drawn, so the 8 bytes are the classic TIFF header, written just by opening the
    // empty stream.
    ASSERT_GE(file.Size(), 8);
    EXPECT_TRUE((file.pBuffer[0] == 'I' && file.pBuffer[2] == 42)
                || (file.pBuffer[0] == 'M' && file.pBuffer[3] == 42));

    // 0x11 repeated is no byte order mark, so libtiff rejects the header and the open gives null.
    Bytes garbage(64, 0x11);
    CPicMemFile notTiff(garbage.data(), 64);
    EXPECT_EQ(TIFFOpenEx(&notTiff, "rb"), nullptr);
    EXPECT_EQ(TIFFOpenEx(nullptr, "rb"), nullptr);
}

TEST(TiffStreamAdapter, RefusedSeekYieldsZero)
{
    Bytes bytes(10, 0);
    CPicMemFile file(bytes.data(), 10);
    // libtiff's toff_t is unsigned, so -1 arrives as a huge offset and has to be refused.
    EXPECT_EQ(TiffStreamAdapter::_tiffSeekProc(&file, toff_t(-1), SEEK_SET), 0u);
    EXPECT_EQ(TiffStreamAdapter::_tiffSeekProc(&file, static_cast<toff_t>(-20), SEEK_CUR), 0u);
    EXPECT_EQ(TiffStreamAdapter::_tiffSeekProc(&file, 4, SEEK_SET), 4u);
    // Counted back from the end: 10 - 2 = 8.
    EXPECT_EQ(TiffStreamAdapter::_tiffSeekProc(&file, static_cast<toff_t>(-2), SEEK_END), 8u);
    // 7 is not a valid seek origin.
    EXPECT_EQ(TiffStreamAdapter::_tiffSeekProc(&file, 0, 7), 0u);
    EXPECT_EQ(TiffStreamAdapter::_tiffSizeProc(&file), 10u);
}

TEST(TiffStreamAdapter, TileToStripCopiesRunsWithSkews)
{
    const Bytes tile = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes strip(12, 0);
    // Two runs of three bytes, skipping 3 in the output and 1 in the input after each. The first
    // run fills strip[1..3] from 1, 2, 3; the second starts at 1 + 3 + 3 = 7 and takes 5, 6, 7, as
    // the input skips the 4. Bytes in the gaps stay untouched.
    EXPECT_EQ(CPictureTIF::TileToStrip(strip.data() + 1, tile.data(), 2, 3, 3, 1), 2u);
    EXPECT_EQ(strip, (Bytes{0, 1, 2, 3, 0, 0, 0, 5, 6, 7, 0, 0}));
}
