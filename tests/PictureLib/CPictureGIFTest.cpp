// GIF codec: interlacing, animation and composition, the three body codings checked against
// our decoder and an outside one, header details, tiled true-colour files and broken files.
#include "CodecTestSupport.h"
#include "PictureLib/codecs/CPictureGIF.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jorv::test::codectest;

namespace {

// The option stays set on the caller's image, so each later call overwrites it, with 0 when none
// is given.
Bytes gifOf(CPicture& image, std::uint32_t option = 0)
{
    image.info.dwEncodeOption = option;
    return encode(image, PICTURE_FORMAT_GIF);
}

bool sameIndices(CPicture& a, CPicture& b)
{
    // The sizes are compared first because the loops use the size of a for both pictures.
    if (a.head.biWidth != b.head.biWidth || a.head.biHeight != b.head.biHeight)
        return false;
    for (int y = 0; y < a.head.biHeight; ++y)
        for (int x = 0; x < a.head.biWidth; ++x)
            if (a.GetPixelIndex(x, y) != b.GetPixelIndex(x, y))
                return false;
    return true;
}

// Numbers of codes between clear codes in the data of the first image (as a decoder's table
// grows), starting at the code size byte.
std::vector<int> codesBetweenClears(const Bytes& gif, std::size_t at)
{
    // The image data is a code size byte followed by blocks, each with a length byte in front; a
    // length of 0 ends them. The blocks are joined first because a code may straddle two of them.
    const int size = gif[at++];
    Bytes data;
    for (int n = gif[at++]; n > 0; n = gif[at++]) {
        data.insert(data.end(), gif.begin() + std::ptrdiff_t(at),
                    gif.begin() + std::ptrdiff_t(at) + n);
        at += std::size_t(n);
    }
    // With code size 8 the clear code is 256, the end code 257, the first free table entry 258,
    // and codes start 9 bits wide.
    const int clear = 1 << size;
    int width = size + 1;
    int next = clear + 2;
    bool first = true;
    std::size_t bit = 0;
    std::vector<int> runs;
    int count = 0;
    for (;;) {
        int code = 0;
        // Codes are packed from the lowest bit up, so the first bit read is bit 0 of the code.
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        // A clear code closes the current run and puts table and width back to their start. A
        // clear at the very beginning therefore records a run of 0. The data must contain an end
        // code, as that is the loop's way out.
        if (code == clear) {
            runs.push_back(count);
            count = 0;
            width = size + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (code == clear + 1)
            break;
        ++count;
        // The first code after a clear has no predecessor to extend, so it adds no entry. Each
        // later one adds an entry until the table holds 4096. Codes widen as soon as next no
        // longer fits, for example from 9 to 10 bits when it reaches 512, and stay at 12 bits from
        // then on.
        if (!first && next < 4096) {
            ++next;
            if (next >= (1 << width) && width < 12)
                ++width;
        }
        first = false;
    }
    runs.push_back(count);
    return runs;
}

// Both files come from the same quantized picture and differ only in row order. A height of 37 is
// no multiple of 8, so the four interlace passes have 5, 5, 9 and 18 rows and a wrong pass length
// shows up. Pillow's own decoding of the plain file is the reference.
constexpr const char* kInterlaceTwins = R"(
import sys
from PIL import Image
folder = sys.argv[1]
im = Image.new('RGB', (61, 37))
im.putdata([((x * 9) % 256, (y * 7) % 256, (x * y) % 256) for y in range(37) for x in range(61)])
p = im.quantize(120)
p.save(folder + '/inter.gif', interlace=1)
p.save(folder + '/plain.gif', interlace=0)
with open(folder + '/pil.rgba', 'wb') as out:
    out.write(Image.open(folder + '/plain.gif').convert('RGBA').tobytes())
)";

// Takes the GIF path and the output path as arguments and writes bare RGBA bytes, which can be
// compared directly with toRGBA.
constexpr const char* kPilDecode = R"(
import sys
from PIL import Image
with open(sys.argv[2], 'wb') as out:
    out.write(Image.open(sys.argv[1]).convert('RGBA').tobytes())
)";

} // namespace

TEST(CPictureGIFTest, InterlacedDecodesLikeItsTwin)
{
    if (!jorv::test::requirePillow("to write the interlaced twins"))
        return;
    jorv::test::TempDir dir;
    writeFile(dir.file("make.py"),
              Bytes(kInterlaceTwins, kInterlaceTwins + std::strlen(kInterlaceTwins)));
    ASSERT_TRUE(runPython(dir.file("make.py"), {dir.path()}));
    const Bytes inter = readFile(dir.file("inter.gif"));
    const Bytes plain = readFile(dir.file("plain.gif"));
    CPicture a;
    CPicture b;
    ASSERT_TRUE(decode(a, inter, PICTURE_FORMAT_GIF));
    ASSERT_TRUE(decode(b, plain, PICTURE_FORMAT_GIF));
    EXPECT_EQ(a.head.biBitCount, 8);
    // Two links make the proof: the interlaced picture equals the plain one, and the plain one
    // equals what Pillow decoded.
    EXPECT_TRUE(sameIndices(a, b));
    EXPECT_EQ(toRGBA(b), readFile(dir.file("pil.rgba")));
    EXPECT_EQ(a.info.nNumFrames, 1);
}

TEST(CPictureGIFTest, AnimationFramesAndComposition)
{
    // A red screen, a green frame whose left half is transparent, a blue frame with one
    // transparent corner; every frame is drawn over its predecessor (disposal method 1).
    CPicture frames[3];
    frames[0].Create(20, 10, 8, 0);
    frames[1].Create(8, 4, 8, 0);
    frames[2].Create(5, 5, 8, 0);
    // The frames share the same colours, and frame i is filled with index i + 1, so an index in
    // the composed picture tells which frame it came from.
    for (int i = 0; i < 3; ++i) {
        frames[i].SetPaletteColor(1, 255, 0, 0);
        frames[i].SetPaletteColor(2, 0, 255, 0);
        frames[i].SetPaletteColor(3, 0, 0, 255);
        for (int y = 0; y < frames[i].head.biHeight; ++y)
            for (int x = 0; x < frames[i].head.biWidth; ++x)
                frames[i].SetPixelIndex(x, y, static_cast<std::uint8_t>(i + 1));
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            frames[1].SetPixelIndex(x, y, 0); // left half transparent
    frames[2].SetPixelIndex(0, 4, 0);         // top-left corner transparent
    // Offsets count from the top left of the screen. Frame 1 covers columns 2 to 9 and rows 3 to
    // 6, with columns 2 to 5 transparent; frame 2 covers columns 12 to 16 and rows 2 to 6.
    frames[1].info.xOffset = 2;
    frames[1].info.yOffset = 3;
    frames[2].info.xOffset = 12;
    frames[2].info.yOffset = 2;
    frames[1].info.nBkgndIndex = frames[2].info.nBkgndIndex = 0;
    frames[1].info.dwFrameDelay = 7;

    CPictureGIF writer;
    writer.SetDisposalMethod(1);
    writer.SetLoops(5);
    CPicture* pages[3] = {&frames[0], &frames[1], &frames[2]};
    CPicMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, pages, 3, true)) << writer.info.szLastError;
    const Bytes file(out.pBuffer, out.pBuffer + out.nSize);
    // The header and screen descriptor take 13 bytes, then come 256 table entries of three bytes,
    // so the loop extension starts at 781. Its count is 16 bytes in, behind the application name
    // and the start of the data block.
    const std::size_t loop = 13 + 256 * 3;
    EXPECT_EQ(file[loop + 1], 0xFF);
    EXPECT_EQ(le16(file, loop + 16), 4); // loop count 5 written as 4

    CPicture tooFar;
    tooFar.info.nFrame = 3;
    EXPECT_FALSE(decode(tooFar, file, PICTURE_FORMAT_GIF));
    // A frame number past the end fails, yet the frame count is filled in, so a caller can learn
    // it from the failed call.
    EXPECT_EQ(tooFar.info.nNumFrames, 3);

    CPicture last;
    last.info.nFrame = 2;
    ASSERT_TRUE(decode(last, file, PICTURE_FORMAT_GIF));
    EXPECT_EQ(last.info.nNumFrames, 3);
    // The result has the size of the screen, not the 5 by 5 of the requested frame.
    ASSERT_EQ(last.head.biWidth, 20);
    // Screen coordinates (x, row from the top) to stored order.
    auto at = [&](int x, int top) { return last.GetPixelIndex(x, 9 - top); };
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(3, 4), 1);  // under the transparent half of frame 1
    EXPECT_EQ(at(7, 4), 2);  // frame 1
    EXPECT_EQ(at(12, 2), 1); // transparent corner of frame 2 keeps frame 0
    EXPECT_EQ(at(13, 2), 3);
    EXPECT_EQ(at(16, 6), 3);

    CPicture firstOnly;
    ASSERT_TRUE(decode(firstOnly, file, PICTURE_FORMAT_GIF));
    // Stored row 5 is screen row 4, the spot that is green after composition. With no frame number
    // set, only the first frame is decoded and the spot is still red.
    EXPECT_EQ(firstOnly.GetPixelIndex(7, 5), 1);
}

TEST(CPictureGIFTest, EncodeOptionsDecodeToTheSamePixels)
{
    if (!jorv::test::requirePillow("to decode the written files for comparison"))
        return;
    jorv::test::TempDir dir;
    writeFile(dir.file("decode.py"), Bytes(kPilDecode, kPilDecode + std::strlen(kPilDecode)));
    // 311 is odd and no multiple of 8, so at 1 and 4 bits the last byte of pixels in a row is only
    // partly used.
    for (int bpp : {1, 4, 8}) {
        CPicture image;
        makeIndexed(image, 311, 67, bpp);
        for (std::uint32_t option : {0u, 1u, 2u}) {
            SCOPED_TRACE(testing::Message() << bpp << " bits, option " << option);
            const Bytes file = gifOf(image, option);
            ASSERT_FALSE(file.empty()) << image.info.szLastError;
            CPicture back;
            ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_GIF));
            EXPECT_EQ(back.head.biBitCount, bpp);
            EXPECT_TRUE(sameIndices(image, back));
            writeFile(dir.file("x.gif"), file);
            ASSERT_TRUE(
                runPython(dir.file("decode.py"), {dir.filePath("x.gif"), dir.filePath("x.rgba")}));
            // Our own decoder could share a mistake with the encoder, so Pillow's pixels are held
            // against the original image as well.
            EXPECT_EQ(readFile(dir.file("x.rgba")), toRGBA(image));
        }
    }
}

TEST(CPictureGIFTest, HeaderDetails)
{
    CPicture image8;
    makeIndexed(image8, 100, 100, 8);
    const Bytes file8 = gifOf(image8, 1);
    EXPECT_EQ(std::memcmp(file8.data(), "GIF89a", 6), 0);
    // The low three bits give the table size as 2 to the power of n + 1: 7 here means 256 entries.
    // In the same way 0xE3 below means 16 entries and 0x80 means 2.
    EXPECT_EQ(file8[10], 0xE7);
    EXPECT_EQ(file8[13 + 768], 0x21); // the graphic control follows 256 table entries
    // The graphic control takes 8 bytes and the image descriptor 10, so the code size byte is at
    // body + 10.
    const std::size_t body = 13 + 768 + 8;
    EXPECT_EQ(file8[body], 0x2C);
    EXPECT_EQ(file8[body + 10], 8);
    const std::vector<int> runs = codesBetweenClears(file8, body + 10);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], 0);
    // After a clear, entries 258 to 4095 are free, which is 3838, and the first code adds none.
    // The table is thus full after 3839 codes, and the encoder must clear exactly then.
    EXPECT_EQ(runs[1], 3839);
    EXPECT_EQ(runs[2], 3839);

    CPicture image4;
    makeIndexed(image4, 9, 9, 4);
    EXPECT_EQ(gifOf(image4)[10], 0xE3);
    CPicture image1;
    makeIndexed(image1, 9, 9, 1);
    const Bytes file1 = gifOf(image1);
    EXPECT_EQ(file1[10], 0x80);
    // The offset adds 13 bytes of header, 6 of table, 8 of graphic control and 10 of image
    // descriptor. GIF allows no code size below 2, even for two colours.
    EXPECT_EQ(file1[13 + 6 + 8 + 10], 2); // code size 2 for 1-bit pictures

    // The transparent index and delay travel in the graphic control.
    image4.info.nBkgndIndex = 5;
    image4.info.dwFrameDelay = 0x1234;
    const Bytes withTrans = gifOf(image4);
    const std::size_t gce = 13 + 48;
    // The flag byte is 1 because only the transparency bit is set; without it a decoder ignores
    // the index at gce + 6.
    EXPECT_EQ(withTrans[gce + 3], 1);
    EXPECT_EQ(le16(withTrans, gce + 4), 0x1234);
    EXPECT_EQ(withTrans[gce + 6], 5);
}

TEST(CPictureGIFTest, TrueColourImagesAreReducedOrTiled)
{
    CPicture rgb;
    makeGradient(rgb, 40, 20);
    const Bytes reduced = gifOf(rgb);
    ASSERT_FALSE(reduced.empty());
    EXPECT_EQ(rgb.head.biBitCount, 24); // the caller's image keeps its depth
    CPicture back;
    ASSERT_TRUE(decode(back, reduced, PICTURE_FORMAT_GIF));
    EXPECT_EQ(back.head.biBitCount, 8);

    CPictureGIF tiler;
    // EncodeRGB keeps full colour by spreading the picture over several frames with up to 256
    // colours each. Its 800 pixels may hold more colours than one table can.
    tiler.Ghost(&rgb);
    CPicMemFile out;
    out.Open();
    ASSERT_TRUE(tiler.EncodeRGB(&out));
    const Bytes tiled(out.pBuffer, out.pBuffer + out.nSize);
    CPicture assembled;
    ASSERT_TRUE(decode(assembled, tiled, PICTURE_FORMAT_GIF));
    // The colours of all frames together may not fit one palette, so the reader has to build a
    // 24-bit picture.
    EXPECT_EQ(assembled.head.biBitCount, 24);
    EXPECT_EQ(assembled.info.nNumFrames, 6);
    EXPECT_EQ(toRGBA(assembled), toRGBA(rgb));
}

TEST(CPictureGIFTest, CommentsAndLoops)
{
    CPictureGIF codec;
    // The comment is cut to 255 characters, which with the closing zero just fills the 256 bytes
    // GetComment writes to.
    const std::string longText(300, 'c');
    codec.SetComment(longText.c_str());
    char comment[256];
    codec.GetComment(comment);
    EXPECT_EQ(std::strlen(comment), 255u);

    CPicture frame;
    makeIndexed(frame, 4, 4, 4);
    CPicture* pages[1] = {&frame};
    // One loop needs no loop extension, so the graphic control follows the table directly. Zero is
    // written as it is, unlike the 5 that becomes 4 in the animation test.
    for (int loops : {1, 0}) {
        CPictureGIF writer;
        writer.SetLoops(loops);
        CPicMemFile out;
        out.Open();
        ASSERT_TRUE(writer.Encode(&out, pages, 1, false));
        const Bytes file(out.pBuffer, out.pBuffer + out.nSize);
        const std::size_t after = 13 + 48;
        if (loops == 1) {
            EXPECT_EQ(file[after + 1], 0xF9); // straight to the graphic control
        } else {
            EXPECT_EQ(file[after + 1], 0xFF);
            EXPECT_EQ(le16(file, after + 16), 0);
        }
    }
    CPictureGIF writer;
    CPicMemFile out;
    out.Open();
    CPicture* none[1] = {nullptr};
    EXPECT_FALSE(writer.Encode(&out, none, 1, false));
    EXPECT_STREQ(writer.info.szLastError, "multipage GIF, no images!");
    CPicture* second[2] = {&frame, nullptr};
    EXPECT_FALSE(writer.Encode(&out, second, 2, false));
    EXPECT_STREQ(writer.info.szLastError, "Bad image pointer");
    // Even with a good first page nothing has been written, so the page pointers are checked
    // before the header goes out.
    EXPECT_EQ(out.nSize, 0);
}

TEST(CPictureGIFTest, FailedWritesAreReported)
{
    CPicture image;
    makeIndexed(image, 60, 40, 8);
    // The header and table end at 781 and the image descriptor at 799. The limits therefore stop
    // the writer at the start, in the table, at the start of the data and well inside it, for each
    // body coding.
    for (std::uint32_t option : {0u, 1u, 2u})
        for (std::uint32_t limit : {0u, 100u, 800u, 1500u}) {
            image.info.dwEncodeOption = option;
            FailingFile file(limit);
            EXPECT_FALSE(image.Encode(&file, PICTURE_FORMAT_GIF)) << option << " " << limit;
            EXPECT_STREQ(image.info.szLastError, "Write Error in GIF file");
        }
}

TEST(CPictureGIFTest, CorruptInputFailsOrDecodesWithoutCrash)
{
    CPicture image;
    makeIndexed(image, 50, 30, 8);
    const Bytes good = gifOf(image, 2);
    const std::size_t body = 13 + 768 + 8;
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    // LZW data of pseudo-random codes: prefix chains that lead anywhere.
    Bytes junk(good.begin(), good.begin() + std::ptrdiff_t(body + 11));
    // A fixed seed gives the same bytes in every run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    std::uint32_t seed = 99;
    for (int block = 0; block < 20; ++block) {
        junk.push_back(255);
        for (int i = 0; i < 255; ++i) {
            seed = seed * 1664525u + 1013904223u;
            junk.push_back(static_cast<std::uint8_t>(seed >> 24));
        }
    }
    // The zero closes the list of data blocks and 0x3B ends the file, so only the codes themselves
    // are wrong.
    junk.push_back(0);
    junk.push_back(0x3B);
    // An 8-bit frame far larger than any picture may be.
    Builder huge;
    // The data bytes 0x4C 0x01 hold three codes of 3 bits: 4 clears, 1 is a pixel and 5 ends. The
    // refusal thus comes from the frame size, not from bad codes.
    huge.str("GIF89a").u16(65535).u16(65535).u8(0x87).u8(0).u8(0).fill(768, 7);
    huge.u8(0x2C).u16(0).u16(0).u16(65535).u16(65535).u8(0).u8(2).u8(2).u8(0x4C).u8(0x01).u8(0).u8(
        0x3B);
    // The only frame lies outside the screen.
    Builder outside;
    // The screen is 4 by 4, and a frame of 4 by 4 at offset 2 reaches columns and rows 2 to 5,
    // past the last one at 3.
    outside.str("GIF89a").u16(4).u16(4).u8(0x80).u8(0).u8(0).fill(6, 0);
    outside.u8(0x2C).u16(2).u16(2).u16(4).u16(4).u8(0).u8(2).u8(2).u8(0x4C).u8(0x01).u8(0).u8(0x3B);
    struct Case {
        const char* name;
        Bytes file;
        bool decodes;
    };
    // Damage before the pixel data makes the decoder fail. Damage within the data is tolerated:
    // the call succeeds, and the pixels it yields are not checked here.
    const Case cases[] = {
        {"empty", {}, false},
        {"GIF7", with(3, '7'), false},
        {"screen only", Bytes(good.begin(), good.begin() + 13), false},
        {"cut in the table", Bytes(good.begin(), good.begin() + 300), false},
        {"cut in the data", Bytes(good.begin(), good.begin() + std::ptrdiff_t(body + 40)), true},
        {"code size 12", with(body + 10, 12), true},
        {"random codes", junk, true},
        {"huge frame", huge.b, false},
        {"frame outside the screen", outside.b, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture back;
        EXPECT_EQ(decode(back, c.file, PICTURE_FORMAT_GIF), c.decodes);
    }
}
