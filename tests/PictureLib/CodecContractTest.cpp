// The contract every codec of the format table keeps: a picture written through a file and
// through memory reads back with its pixels (exactly, or within a tolerance for a lossy format),
// a write that fails says so, and the header-only read agrees with the full read. The rows come
// from the format table and each codec's facts, so a new codec is covered without test code.
#include "CodecTestSupport.h"
#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace jorv::test::codectest;

namespace {

// JPEG's chroma subsampling moves the colours of this steep little gradient by up to about 20;
// rows out of order or swapped channels differ by far more.
constexpr int kLossyTolerance = 24;
constexpr char kKey[] = "abcdefgh";

// The texts a full disk gives, where the format's description names one; a codec without a row
// is held to giving some message.
const std::map<std::uint32_t, std::string> kWriteErrors = {
    {PICTURE_FORMAT_BMP, "Write Error in BMP file"},
    {PICTURE_FORMAT_GIF, "Write Error in GIF file"},
    {PICTURE_FORMAT_JPG, "Output file write error --- out of disk space?"},
    {PICTURE_FORMAT_PNG, "Error saving PNG file"},
    {PICTURE_FORMAT_TGA, "Write Error in TGA file"},
    {PICTURE_FORMAT_DVF, "Write Error in DVF file"},
};

std::vector<std::uint32_t> codecCodes()
{
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code = 0; code < kPictureFormatCount; ++code)
        if (FindPictureCodec(code))
            codes.push_back(code);
    return codes;
}

const PictureCodecFacts& factsOf(std::uint32_t code)
{
    return FindPictureCodec(code)->facts;
}

// A picture as deep as the codec writes without reducing it: a colour gradient, or a palette
// picture for a palette format.
void makeSource(CPicture& image, std::uint32_t code, int w = 23, int h = 17)
{
    if (factsOf(code).deepestWrite < 24)
        makeIndexed(image, w, h, factsOf(code).deepestWrite);
    else
        makeGradient(image, w, h);
    image.SetXDPI(150);
    image.SetYDPI(150);
}

// What a caller sets before reading or writing a keyed format.
void prepare(CPicture& image, std::uint32_t code)
{
    if (factsOf(code).keyed) {
        image.SetEncrptionKey(kKey);
        image.info.nImgVersion = 1;
    }
}

void expectSamePixels(CPicture& back, CPicture& source, std::uint32_t code)
{
    ASSERT_EQ(back.head.biWidth, source.head.biWidth);
    ASSERT_EQ(back.head.biHeight, source.head.biHeight);
    const int tolerance = factsOf(code).lossy ? kLossyTolerance : 0;
    EXPECT_LE(maxDifference(toRGBA(back), toRGBA(source), true), tolerance);
}

class CodecContractTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    std::uint32_t code() const { return GetParam(); }
    std::string path(const char* stem) const
    {
        return dir.file(QString::fromLatin1(stem) + "." + pic_idesc[code()].extension);
    }
    jorv::test::TempDir dir;
};

TEST_P(CodecContractTest, RoundTripThroughAFile)
{
    CPicture source;
    makeSource(source, code());
    prepare(source, code());
    ASSERT_TRUE(source.Save(path("round").c_str(), code())) << source.info.szLastError;

    CPicture back;
    prepare(back, code());
    ASSERT_TRUE(back.Load(path("round").c_str(), code())) << back.info.szLastError;
    EXPECT_EQ(back.info.dwType, code());
    expectSamePixels(back, source, code());

    // The try-every-decoder read finds the format by its bytes.
    CPicture found;
    prepare(found, code());
    ASSERT_TRUE(found.Load(path("round").c_str(), PICTURE_FORMAT_UNKNOWN))
        << found.info.szLastError;
    expectSamePixels(found, source, code());
}

TEST_P(CodecContractTest, RoundTripThroughMemoryGivesTheFileBytes)
{
    CPicture source;
    makeSource(source, code());
    prepare(source, code());
    std::uint8_t* buffer = nullptr;
    std::int32_t size = 0;
    ASSERT_TRUE(source.Encode(buffer, size, code())) << source.info.szLastError;
    const Bytes bytes(buffer, buffer + size);
    std::free(buffer);

    CPicture back;
    prepare(back, code());
    Bytes copy = bytes;
    ASSERT_TRUE(back.Decode(copy.data(), std::uint32_t(copy.size()), code()))
        << back.info.szLastError;
    EXPECT_EQ(back.info.dwType, code());
    expectSamePixels(back, source, code());

    // Written through a file, the same picture gives the same bytes.
    ASSERT_TRUE(source.Save(path("same").c_str(), code()));
    EXPECT_EQ(readFile(path("same")), bytes);
}

TEST_P(CodecContractTest, FailedWriteIsReported)
{
    CPicture source;
    makeSource(source, code(), 60, 40);
    prepare(source, code());
    std::uint8_t* buffer = nullptr;
    std::int32_t size = 0;
    ASSERT_TRUE(source.Encode(buffer, size, code()));
    std::free(buffer);
    // Nothing written, a header cut short, and a disk that fills up half-way.
    for (std::uint32_t limit : {0u, 10u, std::uint32_t(size / 2)}) {
        SCOPED_TRACE(limit);
        std::strcpy(source.info.szLastError, "");
        FailingFile file(limit);
        EXPECT_FALSE(source.Encode(&file, code()));
        const auto text = kWriteErrors.find(code());
        if (text != kWriteErrors.end())
            EXPECT_EQ(source.info.szLastError, text->second);
        else
            EXPECT_NE(source.info.szLastError[0], '\0');
    }
}

TEST_P(CodecContractTest, HeaderOnlyReadAgreesWithTheFullRead)
{
    CPicture source;
    makeSource(source, code());
    prepare(source, code());
    ASSERT_TRUE(source.Save(path("head").c_str(), code()));

    CPicture full;
    prepare(full, code());
    ASSERT_TRUE(full.Load(path("head").c_str(), code()));
    tagPictureHeader header;
    header.imagetype = code();
    CPicture reader;
    prepare(reader, code());
    const bool read = reader.Load(path("head").c_str(), header);
    EXPECT_EQ(reader.pDibBlock, nullptr);
    if (!FindPictureCodec(code())->decodeHeader) {
        // A format without one refuses the read and says so.
        EXPECT_FALSE(read);
        EXPECT_STREQ(reader.info.szLastError, "Decode: no header-only read for this format");
        return;
    }
    ASSERT_TRUE(read) << reader.info.szLastError;
    EXPECT_EQ(header.biWidth, full.head.biWidth);
    EXPECT_EQ(header.biHeight, full.head.biHeight);
    EXPECT_EQ(header.biBitCount, full.head.biBitCount);
    EXPECT_EQ(header.xDPI, full.info.xDPI);
}

INSTANTIATE_TEST_SUITE_P(FormatTable, CodecContractTest, ::testing::ValuesIn(codecCodes()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return std::string(pic_idesc[info.param].extension);
                         });

// Every code of the format table from BMP to JRV has a codec: a row above each.
TEST(CodecContract, EveryFormatOfTheTableHasACodec)
{
    for (std::uint32_t code = PICTURE_FORMAT_BMP; code <= PICTURE_FORMAT_JRV; ++code)
        EXPECT_NE(FindPictureCodec(code), nullptr) << code;
}

} // namespace
