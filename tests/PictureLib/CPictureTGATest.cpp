// Targa codec: outside-tool variants, run-length packets across rows, the reduced read,
// orientation, encoding and broken files.
#include "CodecTestSupport.h"
#include "PictureLib/codecs/CPictureTGA.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jorv::test::codectest;

namespace {

// Writes every variant of a 200 x 32 picture with PIL, each beside its RGBA dump (top row first).
constexpr const char* kMakeVariants = R"(
import sys
from PIL import Image
folder = sys.argv[1]
im = Image.new('RGBA', (200, 32))
im.putdata([((x * 5) % 256, (y * 8) % 256, (x + y * 3) % 256, (x * 3 + y * 7) % 256)
            for y in range(32) for x in range(200)])
modes = {'L': im.convert('L'), 'LA': im.convert('LA'), 'P': im.convert('RGB').quantize(200),
         'RGB': im.convert('RGB'), 'RGBA': im}
for name, picture in modes.items():
    for orientation in (-1, 1):
        for compression in (None, 'tga_rle'):
            options = {'orientation': orientation}
            if compression:
                options['compression'] = compression
            base = '%s/%s_%d_%s' % (folder, name, orientation, compression or 'raw')
            picture.save(base + '.tga', **options)
            with open(base + '.rgba', 'wb') as out:
                out.write(Image.open(base + '.tga').convert('RGBA').tobytes())
)";

// Builds the 18-byte header. Type 1 is colour-mapped, 2 plain true colour and 10 run-length true
// colour. A descriptor of 0 stores the bottom row first; 0x20 means top row first and 0x10 right
// to left. Pixel data, and the colour map if there is one, must be appended by the caller.
Builder tgaHeader(int type, int width, int height, int depth, int descriptor = 0, int mapLength = 0)
{
    Builder b;
    // A non-zero map length also sets the map flag and an entry size of 24 bits, so the caller
    // owes three bytes for each entry, blue first.
    b.u8(0).u8(mapLength ? 1 : 0).u8(type).u16(0).u16(mapLength).u8(mapLength ? 24 : 0);
    b.u16(0).u16(0).u16(width).u16(height).u8(depth).u8(descriptor);
    return b;
}

// A refused picture gives an empty result, and the reason stays in the picture's szLastError.
Bytes tgaOf(CPicture& image)
{
    return encode(image, PICTURE_FORMAT_TGA);
}

} // namespace

TEST(CPictureTGATest, ToolVariantsDecodeLikeTheTool)
{
    // Without Pillow there are no files to compare against, so the test ends here.
    if (!jorv::test::requirePillow("to write the TGA variants"))
        return;
    jorv::test::TempDir dir;
    // The range stops at strlen, which keeps the terminating zero out of the script file.
    writeFile(dir.file("make.py"),
              Bytes(kMakeVariants, kMakeVariants + std::strlen(kMakeVariants)));
    ASSERT_TRUE(runPython(dir.file("make.py"), {dir.path()}));
    // These lists must match the modes, orientations and compression names in the script: 5 x 2 x
    // 2 gives 20 files.
    for (const char* mode : {"L", "LA", "P", "RGB", "RGBA"})
        for (const char* orientation : {"-1", "1"})
            for (const char* compression : {"raw", "tga_rle"}) {
                // Must follow the script's own pattern, for example RGB_-1_tga_rle.
                const std::string base = std::string(mode) + "_" + orientation + "_" + compression;
                SCOPED_TRACE(base);
                CPicture image;
                ASSERT_TRUE(decode(image, readFile(dir.file(QString::fromStdString(base + ".tga"))),
                                   PICTURE_FORMAT_TGA))
                    << image.info.szLastError;
                EXPECT_EQ(image.head.biWidth, 200);
                EXPECT_EQ(image.head.biHeight, 32);
                // The dump is what PIL reads back from the finished file, not the source image.
                // Losses from converting to grey or to a palette are thus in both sides, and an
                // exact match can be demanded.
                EXPECT_EQ(maxDifference(toRGBA(image),
                                        readFile(dir.file(QString::fromStdString(base + ".rgba")))),
                          0);
            }
}

TEST(CPictureTGATest, PacketsContinueIntoTheNextRow)
{
    // 8 x 2, 24-bit, run-length: a raw packet of 5, a run of 10 starting 3 pixels before the
    // end of row 0, then a raw packet of 3 crossing nothing.
    Builder b = tgaHeader(10, 8, 2, 24);
    // A packet's count byte holds the number of pixels less one, so 4 announces 5 literal pixels.
    b.u8(4);
    for (int i = 0; i < 5; ++i)
        b.u8(i).u8(i).u8(i);
    // The high bit marks a run and 9 means 10 pixels. Three of them end row 0 and seven go on into
    // row 1, so the decoder has to carry the rest of a packet over the row change.
    b.u8(128 + 9).u8(10).u8(20).u8(30);
    // Count byte 0 is one literal pixel with red 3. It fills the last place, (7, 1): 5 + 10 + 1 =
    // 16 pixels.
    b.u8(0).u8(1).u8(2).u8(3);
    CPicture image;
    ASSERT_TRUE(decode(image, b.b, PICTURE_FORMAT_TGA)) << image.info.szLastError;
    // With descriptor 0 the first stored row is the bottom one, y = 0.
    for (int x = 5; x < 8; ++x)
        EXPECT_EQ(image.GetPixelColor(x, 0).rgbRed, 30) << x;
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(image.GetPixelColor(x, 1).rgbRed, 30) << x;
    EXPECT_EQ(image.GetPixelColor(7, 1).rgbRed, 3);

    // A raw packet of 6 starting 2 pixels before the end of row 0 (top-down this time).
    Builder raw = tgaHeader(10, 4, 2, 24, 0x20);
    // A run of two pixels, leaving two places free in the top row.
    raw.u8(128 + 1).u8(9).u8(9).u8(9);
    // Six literal pixels follow with blue 100 to 105: 100 and 101 finish the top row, 102 to 105
    // fill the bottom one.
    raw.u8(5);
    for (int i = 0; i < 6; ++i)
        raw.u8(100 + i).u8(0).u8(0);
    CPicture crossing;
    ASSERT_TRUE(decode(crossing, raw.b, PICTURE_FORMAT_TGA));
    EXPECT_EQ(crossing.GetPixelColor(3, 1).rgbBlue, 101); // top row, last pixel
    EXPECT_EQ(crossing.GetPixelColor(0, 0).rgbBlue, 102); // next row down
    EXPECT_EQ(crossing.GetPixelColor(3, 0).rgbBlue, 105);
}

TEST(CPictureTGATest, OrientationAndDepths)
{
    // Right-to-left rows are mirrored; a top-down 32-bit picture keeps alpha with its colours.
    Builder b = tgaHeader(2, 3, 2, 32, 0x30);
    // Pixel i carries blue i and alpha 10 * i, so a colour that was moved without its alpha would
    // show.
    for (int i = 0; i < 6; ++i)
        b.u8(i).u8(0).u8(0).u8(10 * i);
    CPicture image;
    ASSERT_TRUE(decode(image, b.b, PICTURE_FORMAT_TGA));
    EXPECT_EQ(image.GetPixelColor(2, 1).rgbBlue, 0); // first stored pixel: top right
    EXPECT_EQ(image.AlphaGet(2, 1), 0);
    // The sixth and last stored pixel ends up at the bottom left, with blue 5 and alpha 50.
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbBlue, 5);
    EXPECT_EQ(image.AlphaGet(0, 0), 50);
    EXPECT_EQ(image.info.wImageBpp, 32);

    // 15- and 16-bit pictures with the same words decode alike.
    CPicture depth15;
    CPicture depth16;
    Builder w15 = tgaHeader(2, 2, 1, 15);
    w15.u16(0x7FFF).u16(0x1234);
    Builder w16 = tgaHeader(2, 2, 1, 16);
    w16.u16(0x7FFF).u16(0x1234);
    ASSERT_TRUE(decode(depth15, w15.b, PICTURE_FORMAT_TGA));
    ASSERT_TRUE(decode(depth16, w16.b, PICTURE_FORMAT_TGA));
    EXPECT_EQ(toRGBA(depth15), toRGBA(depth16));
    // The five red bits are all set and only shifted up: 31 * 8 = 248, not stretched to 255.
    EXPECT_EQ(depth16.GetPixelColor(0, 0).rgbRed, 248);

    // A colour map of 16 entries gives 16 colours and leaves the rest black.
    Builder mapped = tgaHeader(1, 2, 1, 8, 0, 16);
    for (int i = 0; i < 16; ++i)
        mapped.u8(i).u8(2 * i).u8(3 * i);
    // Index 15 is the last map entry, with blue 15, green 30 and red 45. Index 200 lies beyond the
    // 16 entries and must still decode, as black.
    mapped.u8(15).u8(200);
    CPicture palette;
    ASSERT_TRUE(decode(palette, mapped.b, PICTURE_FORMAT_TGA));
    EXPECT_EQ(palette.GetPixelColor(0, 0).rgbRed, 45);
    EXPECT_EQ(palette.GetPixelColor(1, 0).rgbRed, 0);
}

TEST(CPictureTGATest, ReducedReadForThumbnails)
{
    // Through a file: a memory stream grows in small steps, which is slow for big pictures.
    CPicture big;
    makeGradient(big, 1500, 1000);
    jorv::test::TempDir dir;
    const std::string path = dir.file("big.tga");
    ASSERT_TRUE(big.Save(path.c_str(), PICTURE_FORMAT_TGA));
    CPicture thumb;
    // The last argument asks for the reduced read. Here it keeps one pixel in ten each way, while
    // dwImageWidth and dwImageHeight still report the full size of the file.
    ASSERT_TRUE(thumb.Load(path.c_str(), PICTURE_FORMAT_TGA, true));
    EXPECT_EQ(thumb.head.biWidth, 150);
    EXPECT_EQ(thumb.head.biHeight, 100);
    EXPECT_EQ(thumb.info.dwImageWidth, 1500u);
    EXPECT_EQ(thumb.info.dwImageHeight, 1000u);
    // Pixels are picked, not averaged: (7, 33) must equal (70, 330) of the original.
    const tagRGBQUAD a = thumb.GetPixelColor(7, 33);
    const tagRGBQUAD b = big.GetPixelColor(70, 330);
    // Three bytes compare blue, green and red and leave the fourth out.
    EXPECT_EQ(std::memcmp(&a, &b, 3), 0);

    CPicture rows99;
    makeGradient(rows99, 20, 99);
    CPicture whole;
    // Small pictures are not reduced even when asked: 99 and 150 rows both come back whole.
    ASSERT_TRUE(decode(whole, tgaOf(rows99), PICTURE_FORMAT_TGA, true));
    EXPECT_EQ(whole.head.biHeight, 99);
    CPicture rows150;
    makeGradient(rows150, 20, 150);
    CPicture stepOne;
    ASSERT_TRUE(decode(stepOne, tgaOf(rows150), PICTURE_FORMAT_TGA, true));
    EXPECT_EQ(toRGBA(stepOne), toRGBA(rows150));
}

TEST(CPictureTGATest, Encode)
{
    CPicture rgb;
    makeGradient(rgb, 6, 4);
    rgb.AlphaCreate();
    rgb.AlphaSet(1, 1, 90);
    const Bytes file = tgaOf(rgb);
    // 18 header bytes plus 6 x 4 pixels of 4 bytes make 114, so the file is uncompressed and has
    // nothing after the pixels.
    ASSERT_EQ(file.size(), 18u + 6 * 4 * 4);
    // The alpha mask turns a 24-bit picture into a 32-bit file. Byte 17 is the descriptor, and 0
    // means bottom row first.
    EXPECT_EQ(file[16], 32);
    EXPECT_EQ(file[17], 0);
    CPicture back;
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_TGA));
    EXPECT_EQ(toRGBA(back), toRGBA(rgb));

    CPicture indexed(6, 4, 8, 0);
    indexed.SetGrayPalette();
    indexed.SetPixelIndex(2, 3, 77);
    const Bytes file8 = tgaOf(indexed);
    // The map is 256 x 3 = 768 bytes. The pixels take 6 x 4 = 24, so the padding that widens a row
    // to 8 bytes in memory is not written.
    EXPECT_EQ(file8.size(), 18u + 768 + 24);
    CPicture back8;
    ASSERT_TRUE(decode(back8, file8, PICTURE_FORMAT_TGA));
    EXPECT_EQ(back8.GetPixelIndex(2, 3), 77);

    // Depths below 8 are refused, and the message lands on the picture that was to be saved.
    for (int bpp : {1, 4}) {
        CPicture low(4, 4, static_cast<std::uint32_t>(bpp), 0);
        EXPECT_TRUE(tgaOf(low).empty());
        EXPECT_STREQ(low.info.szLastError, "Bit depth must be 8 or 24");
    }
}

TEST(CPictureTGATest, CorruptInputFailsOrDecodesWithoutCrash)
{
    CPicture rgb;
    makeGradient(rgb, 10, 6);
    const Bytes good = tgaOf(rgb);
    // Patches one byte in a copy, so good stays intact for the other cases.
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    // The single packet gives 128 pixels of the 90,000 that the header promises, and then the data
    // ends.
    Builder endless = tgaHeader(10, 300, 300, 24);
    endless.u8(255).u8(1).u8(2).u8(3);
    struct Case {
        const char* name;
        Bytes file;
        const char* error;
    };
    // Offset 2 is the image type, 16 the depth and 13 the high byte of the width, which turns 10
    // into 65290. The truncated file keeps 42 bytes after its header, too few for 60 pixels at any
    // accepted depth. The map of 257 entries is one more than an 8-bit index can reach.
    const Case cases[] = {
        {"empty", {}, "Not a TGA"},
        {"type 0", with(2, 0), "Unknown TGA image type"},
        {"type 4", with(2, 4), "Unknown TGA image type"},
        {"depth 12", with(16, 12), "bad TGA header"},
        {"colour map 257", tgaHeader(1, 2, 2, 8, 0, 257).b, "bad TGA header"},
        {"truncated rows", Bytes(good.begin(), good.begin() + 60), "corrupted TGA"},
        {"lying size", with(13, 0xFF), "corrupted TGA"},
        {"short run-length data", endless.b, "corrupted TGA"},
        {"header only, compressed", tgaHeader(10, 2, 2, 24).b, "corrupted TGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picture for each case keeps an earlier message from satisfying the check.
        CPicture image;
        EXPECT_FALSE(decode(image, c.file, PICTURE_FORMAT_TGA));
        EXPECT_STREQ(image.info.szLastError, c.error);
    }
}
