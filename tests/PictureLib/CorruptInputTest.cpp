// Replays every damaged input the fuzz targets ever found (tests/data/corrupt/): each is read the
// way the programs read it and must end in an error or a clean result, never a crash, so the
// fixes hold without the fuzzer. The sanitizer build runs these too.
#include "CodecTestSupport.h"
#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing fixture fails here with its path and gives back an empty vector, on which the calling
// test then stops. EXPECT is used because gtest's ASSERT macros return without a value and so
// cannot stand in a function that returns one.
Bytes readFixture(const char* name)
{
    const std::string path = jorv::test::testDataPath(QStringLiteral("corrupt/")
                                                      + QString::fromLatin1(name))
                                 .toStdString();
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A decoded picture's buffers must be as large as its header says.
void expectConsistent(CPicture& image)
{
    // A decode may succeed without leaving a pixel block; there is then no buffer to measure.
    if (!image.pDibBlock)
        return;
    ASSERT_GT(image.head.biWidth, 0);
    ASSERT_GT(image.head.biHeight, 0);
    // Both factors are widened before the multiplication, so a large header cannot wrap the
    // product in 32 bits and slip under biSizeImage.
    const std::uint64_t rows = std::uint64_t(image.info.dwEffWidth)
        * std::uint64_t(image.head.biHeight);
    EXPECT_LE(rows, image.head.biSizeImage);
    // Reads the last byte of the highest-numbered row, so that a block shorter than the header
    // claims shows up as a bad access in the sanitizer build. The volatile keeps the compiler from
    // dropping a read whose value is not used.
    volatile std::uint8_t last = image.GetBits(
        std::uint32_t(image.head.biHeight - 1))[image.info.dwEffWidth - 1];
    (void)last;
}

// Every decode the programs make of a picture they did not write: each format code with and
// without the thumbnail flag, the try-every-decoder read, and every header-only read.
void decodeEveryWay(Bytes bytes)
{
    // Held in a named string for the whole function because the loops below keep its c_str()
    // pointer and compare against it.
    const std::string password = OwnFormatKeys::firstFormatPassword();
    for (std::uint32_t code = PICTURE_FORMAT_UNKNOWN; code <= PICTURE_FORMAT_JRV; ++code) {
        // Codes from PICTURE_FORMAT_XOL upwards are read with the right key and with a wrong one,
        // since damage may meet either.
        const bool ownFormat = code >= PICTURE_FORMAT_XOL;
        for (const bool thumbnail : {false, true}) {
            for (const char* key : {password.c_str(), "wrong!pw"}) {
                // Compares pointers, not texts: it asks whether this is the list's first key. The
                // wrong key is skipped for the other formats, so they decode twice (the two
                // thumbnail settings) and an own format four times.
                if (!ownFormat && key != password.c_str())
                    continue;
                CPicture image(code);
                image.bKeepDib32 = true;
                image.SetEncrptionKey(key);
                image.info.nImgVersion = 1;
                // A new picture and a new stream for each attempt: nothing a failed decode leaves
                // behind, such as a read position, reaches the next one.
                CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
                // Either outcome is accepted, but each has its condition: a success must have
                // buffers that fit its header, and a failure must not leave a half-read pixel
                // block on the picture.
                if (image.Decode(&file, code, thumbnail))
                    expectConsistent(image);
                else
                    EXPECT_EQ(image.pDibBlock, nullptr);
            }
        }
        // Not every code has a codec, nor every codec a header-only read, so both pointers are
        // checked before the call.
        const PictureCodecOps* ops = FindPictureCodec(code);
        if (ops && ops->decodeHeader) {
            CPicture image(code);
            tagPictureHeader header;
            header.imagetype = code;
            CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            // The result is ignored on purpose, as a damaged header may be accepted or refused;
            // what counts is that the call returns and creates no pixel block.
            ops->decodeHeader(image, &file, header);
            EXPECT_EQ(image.pDibBlock, nullptr);
        }
    }
}

// What a damaged container keeps must write back as exactly its own size, in place.
void readContainer(Bytes bytes)
{
    CCustomFileStructure node;
    CPicMemFile in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    node.ReadFromFile(&in, static_cast<unsigned>(bytes.size()), 0);
    CPicMemFile out;
    out.Open();
    // The size is asked of the node after the read, not taken from the input's length, because a
    // damaged container may keep less than the file held. Written at position 0, the stream must
    // end exactly there; a write that followed a stale stored position would make it longer.
    const unsigned size = node.GetTotalSizeInBytes();
    EXPECT_EQ(node.WriteToFile(&out, size, 0), size);
    EXPECT_EQ(std::uint32_t(out.Size()), size);
}

// Selects which of the two functions above gets the fixture's bytes.
enum class Reader { Picture, Container };

// One row per damaged file. The file name also becomes the test's name, and the fault text is
// printed with any failure of that row.
struct CorruptCase {
    const char* file;
    Reader reader;
    const char* fault; // what went wrong before the fix
};

// A new row needs its file in the corrupt/ directory of the test data and a name that stays unique
// after caseName has replaced its punctuation.
const CorruptCase kCases[] = {
    {"section-root-position.cfs", Reader::Container,
     "the root's stored position was kept, so writing the container again seeked 1.7 GB"},
    {"jpeg-exif-resolution-overflow.jpg", Reader::Picture,
     "an EXIF resolution of 3456172032 dpi overflowed the pixels-per-metre conversion"},
    {"bmp-trailer-size-overflow.pg", Reader::Picture,
     "the page-file trailer's thumbnail width x height x depth overflowed 64 bits"},
    {"bmp-info-size-overflow.bmp", Reader::Picture,
     "a 40-byte info header without an image size: depth x width x height overflowed 64 bits"},
    {"gif-tiled-frames-without-data.gif", Reader::Picture,
     "tiles of 5140 x 5140 pixels without data were copied pixel by pixel onto the canvas"},
    {"png-text-chunk-announces-1gib.png", Reader::Picture,
     "libpng allocated and cleared the 1.1 GB a text chunk's length announced"},
    {"tiff-tile-width-23-packed.tif", Reader::Picture,
     "1-bit tiles 23 pixels wide: rounding their rows up to bytes ran the copy past the row"},
    {"jpeg-cut-scan-tall.jpg", Reader::Picture,
     "a 496-byte file cut in its scan decoded thousands of data-less rows one by one "
     "(the fuzzer's version announced 5632 x 50176 pixels)"},
    {"bmp-32bit-16383-square-without-pixels.bmp", Reader::Picture,
     "54 bytes made one load hold 3.3 GB: pixel block, alpha, a whole-picture read buffer and "
     "the 32-bit copy, each below the per-buffer cap"},
    {"bmp-32bit-16383-top-down-without-pixels.bmp", Reader::Picture,
     "as above, and turning the top-down picture copied it whole once more"},
    {"bmp-32bit-18918-square-without-pixels.bmp", Reader::Picture,
     "a pixel block just below the cap beside an alpha channel and a whole-picture read buffer"},
};

class CorruptInputTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptInputTest, EndsInErrorOrCleanResult)
{
    const CorruptCase& c = GetParam();
    SCOPED_TRACE(c.fault);
    // An empty fixture would be refused by the decoders and look like a pass, so the test stops on
    // it first.
    Bytes bytes = readFixture(c.file);
    ASSERT_FALSE(bytes.empty());
    switch (c.reader) {
    case Reader::Picture: decodeEveryWay(bytes); break;
    case Reader::Container: readContainer(bytes); break;
    }
}

// gtest takes only letters, digits and underscores in a parameter's name, so
// "bmp-info-size-overflow.bmp" becomes "bmp_info_size_overflow_bmp". The cast to unsigned char is
// needed because isalnum is undefined for negative values other than EOF.
std::string caseName(const ::testing::TestParamInfo<CorruptCase>& info)
{
    std::string name = info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, CorruptInputTest, ::testing::ValuesIn(kCases), caseName);

// Rows after the end of a cut scan are copied from the library's settled data-less row instead of
// being decoded; the picture must stay exactly what the library itself makes of the file.
TEST(CorruptInputJpeg, RowsAfterACutScanMatchTheLibrary)
{
    // Without djpeg there is no reference to compare with, so the test ends before it decodes
    // anything.
    if (!jorv::test::requireTool("djpeg", "to decode the cut file for comparison"))
        return;
    jorv::test::TempDir dir;
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        CPicture source;
        // A width of 37 is no multiple of JPEG's 8-pixel blocks, so the last block of each row is
        // only partly used.
        jorv::test::codectest::makeGradient(source, 37, 300);
        if (grey)
            source.GrayScale();
        source.info.nQuality = 90;
        const Bytes whole = jorv::test::codectest::encode(source, PICTURE_FORMAT_JPG);
        ASSERT_FALSE(whole.empty());
        // The first fifth must still hold the complete headers, or neither decoder would know of
        // 300 rows; most of the scan is gone.
        Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 5));
        const std::string path = dir.file(QStringLiteral("cut.jpg"));
        const std::string ppm = dir.file(QStringLiteral("cut.pnm"));
        jorv::test::codectest::writeFile(path, cut);
        // djpeg answers 2 when it warned ("Premature end of JPEG file").
        ASSERT_TRUE(jorv::test::runTool(
            "djpeg",
            {"-pnm", "-outfile", QString::fromStdString(ppm), QString::fromStdString(path)},
            nullptr, {0, 2}));
        const Bytes reference = jorv::test::codectest::readFile(ppm);

        CPicture image;
        ASSERT_TRUE(image.Decode(cut.data(), std::uint32_t(cut.size()), PICTURE_FORMAT_JPG))
            << image.info.szLastError;
        // The height comes from the header and must not shrink to the rows that had data.
        ASSERT_EQ(image.head.biHeight, 300);
        const int channels = grey ? 1 : 3;
        // "P5"/"P6", width, height, 255, each followed by one white-space byte.
        const std::string header = std::string(grey ? "P5" : "P6") + "\n37 300\n255\n";
        // Checked before the raw pointer below walks the samples: in colour 14 header bytes and 37
        // x 300 x 3 = 33300 samples.
        ASSERT_GE(reference.size(), header.size() + std::size_t(37 * 300 * channels));
        // An exact match of the header proves that the samples begin right at header.size().
        ASSERT_EQ(std::string(reference.begin(), reference.begin() + std::ptrdiff_t(header.size())),
                  header);
        const std::uint8_t* samples = reference.data() + header.size();
        for (int y = 0; y < 300; ++y) {
            // The PNM file runs from the top down and the picture's rows from the bottom up, so y
            // 0 is compared with row 299.
            const std::uint8_t* row = image.GetBits(std::uint32_t(299 - y));
            for (int x = 0; x < 37; ++x) {
                // PNM rows have no padding: x 2, y 1 in colour lies at (37 + 2) * 3 = 117. The
                // picture's own rows may be padded, which is why each is fetched through GetBits.
                const std::uint8_t* expected = samples + (std::size_t(y) * 37 + x) * channels;
                if (grey) {
                    ASSERT_EQ(row[x], expected[0]) << "x " << x << " y " << y;
                } else {
                    // The picture stores blue, green, red and the PNM file red, green, blue, hence
                    // the crossed indices.
                    ASSERT_EQ(row[3 * x], expected[2]) << "x " << x << " y " << y;
                    ASSERT_EQ(row[3 * x + 1], expected[1]) << "x " << x << " y " << y;
                    ASSERT_EQ(row[3 * x + 2], expected[0]) << "x " << x << " y " << y;
                }
            }
        }
    }
}

TEST(CorruptInputResolution, ResolutionsBeyondTheHeaderFieldAreClamped)
{
    CPicture image;
    // These resolutions times about 39.37 inches per metre do not fit 32 bits. The header field
    // must stop at the type's limit while info.xDPI keeps the value as it was given.
    image.SetXDPI(std::numeric_limits<std::int32_t>::max());
    image.SetYDPI(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(image.info.xDPI, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(image.head.biXPelsPerMeter, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(image.head.biYPelsPerMeter, std::numeric_limits<std::int32_t>::min());
    image.SetXDPI(300);
    // An ordinary value is still converted: 300 / 0.0254 = 11811.02, stored as 11811.
    EXPECT_EQ(image.head.biXPelsPerMeter, 11811);
}

} // namespace
