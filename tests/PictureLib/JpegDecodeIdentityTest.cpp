// The JPEG decoder gives exactly the bytes of the plain way of decoding: libjpeg's red, green,
// blue rows read one at a time into a zero-filled block, swapped to blue, green, red, CMYK rows
// multiplied out by K, and no row ever left with heap bytes. The fixtures (subsamplings,
// progressive, grey, CMYK, restart markers, odd widths, cut files) are made at test time.
#include "PictureLib/codecs/CPicFileJpg.h"
#include "PictureLib/codecs/CPictureJPG.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

using namespace jorv::test::toolfix;

namespace {

struct ReferenceError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void referenceErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ReferenceError*>(cinfo->err)->jump, 1);
}

// The decoded block as the straightforward decoder gives it: rows bottom first, dwEffWidth
// bytes each (padding zero), blue, green, red. Empty when libjpeg refuses the stream.
struct Reference {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    Bytes rows;
};

// Kept plain on purpose: this is the slow reference the fast path is held to.
Reference referenceDecode(const Bytes& jpeg)
{
    Reference out;
    jpeg_decompress_struct cinfo;
    ReferenceError jerr;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = referenceErrorExit;
    jerr.pub.emit_message = [](j_common_ptr, int) {};
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return Reference{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const int c = cinfo.output_components;
    const std::size_t rowBytes
        = ((std::size_t(cinfo.output_width) * 8 * (c == 4 ? 3 : c) + 31) >> 5) << 2;
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.bitCount = 8 * c;
    out.rows.assign(rowBytes * cinfo.output_height, 0);
    std::vector<std::uint8_t> line(std::size_t(cinfo.output_width) * c);
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint8_t* row = out.rows.data()
            + std::size_t(cinfo.output_height - 1 - cinfo.output_scanline) * rowBytes;
        JSAMPROW target = line.data();
        jpeg_read_scanlines(&cinfo, &target, 1);
        for (std::size_t x = 0; x < cinfo.output_width; ++x) {
            const std::uint8_t* s = line.data() + x * c;
            if (c == 1) {
                row[x] = s[0];
            } else if (c == 3) {
                row[3 * x] = s[2];
                row[3 * x + 1] = s[1];
                row[3 * x + 2] = s[0];
            } else {
                row[3 * x] = std::uint8_t(s[3] * s[2] / 255);
                row[3 * x + 1] = std::uint8_t(s[3] * s[1] / 255);
                row[3 * x + 2] = std::uint8_t(s[3] * s[0] / 255);
            }
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return out;
}

class JpegDecodeIdentityTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;

    // A JPEG made by cjpeg with the given options from a photo-like picture.
    Bytes cjpeg(const std::string& name, int width, int height, int channels, QStringList options)
    {
        return jorv::test::codectest::readFile(
            cjpegFixture(dir, name, width, height, channels, options));
    }

    static void expectSameAsReference(const Bytes& jpeg, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(jpeg.empty());
        const Reference reference = referenceDecode(jpeg);
        ASSERT_FALSE(reference.rows.empty());
        CPictureJPG codec;
        ASSERT_TRUE(decodeWith(codec, jpeg)) << codec.info.szLastError;
        EXPECT_EQ(codec.head.biWidth, reference.width);
        EXPECT_EQ(codec.head.biHeight, reference.height);
        EXPECT_EQ(codec.head.biBitCount, reference.bitCount == 32 ? 24 : reference.bitCount);
        ASSERT_EQ(codec.head.biSizeImage, reference.rows.size());
        EXPECT_EQ(std::memcmp(codec.GetBits(0), reference.rows.data(), reference.rows.size()), 0);
    }
};

TEST_F(JpegDecodeIdentityTest, EveryLayoutDecodesToTheReferenceBytes)
{
    std::vector<JpegLayout> layouts = jpegLayouts();
    // Large enough that helper threads map its rows' pages while it decodes.
    layouts.push_back({"large", 1800, 1600, 3, {"-quality", "90"}});
    for (const JpegLayout& c : layouts)
        expectSameAsReference(cjpeg(c.name, c.width, c.height, c.channels, c.options), c.name);
}

TEST_F(JpegDecodeIdentityTest, OwnEncoderOutputDecodesToTheReferenceBytes)
{
    for (const auto& [w, h] : {std::pair{333, 211}, std::pair{7, 9}, std::pair{16, 16}}) {
        CPicture image;
        image.Create(std::uint32_t(w), std::uint32_t(h), 24, 0);
        const Bytes samples = photoSamples(w, h, 3);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.GetBits(std::uint32_t(y)), samples.data() + std::size_t(y) * w * 3,
                        std::size_t(w) * 3);
        image.info.nQuality = 80;
        expectSameAsReference(encodeWith<CPictureJPG>(image), "own encoder");
    }
}

TEST_F(JpegDecodeIdentityTest, CmykDecodesToTheReferenceBytes)
{
    expectSameAsReference(jorv::test::codectest::readFile(cmykJpegFixture(dir, 45, 31)), "cmyk");
}

// Cut streams decode to their end with flat rows after the cut, exactly like the plain loop.
TEST_F(JpegDecodeIdentityTest, CutFilesDecodeToTheReferenceBytes)
{
    const Bytes baseline = cjpeg("cutBaseline", 320, 240, 3, {"-quality", "90"});
    const Bytes progressive = cjpeg("cutProgressive", 200, 150, 3, {"-progressive"});
    const Bytes grey = cjpeg("cutGrey", 260, 300, 1, {});
    const Bytes large = cjpeg("cutLarge", 1800, 1600, 3, {"-quality", "90"});
    // It spans three of the reader's buffers, and its cuts end the data in each of them.
    ASSERT_GT(large.size(), 2 * CPictureJPG::CPicFileJpg::kBufferSize) << large.size();
    for (const Bytes* whole : {&baseline, &progressive, &grey, &large})
        for (const double part : {0.3, 0.5, 0.85}) {
            const Bytes cut(whole->begin(), whole->begin() + std::ptrdiff_t(whole->size() * part));
            expectSameAsReference(cut, "cut");
        }
}

// A decode stopped before its first row leaves zeroed rows, as a zero-filled block would.
TEST_F(JpegDecodeIdentityTest, CancelledDecodeLeavesZeroRows)
{
    const Bytes jpeg = cjpeg("cancel", 90, 70, 3, {});
    CPictureJPG codec;
    codec.info.nEscape = 1;
    EXPECT_FALSE(decodeWith(codec, jpeg));
    ASSERT_NE(codec.GetBits(0), nullptr);
    const Bytes zeros(codec.head.biSizeImage, 0);
    EXPECT_EQ(std::memcmp(codec.GetBits(0), zeros.data(), zeros.size()), 0);
}

} // namespace
