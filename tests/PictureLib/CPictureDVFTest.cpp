// DVF codec: file layout, key colour, alpha, thumbnail reads, versions and broken files.
#include "CodecTestSupport.h"
#include "PictureLib/ownformats/CPictureDVF.h"
#include "PictureLib/ownformats/dvf_format.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jorv::test::codectest;

namespace {

// An empty result means the encoder refused the picture; the reason is then in the image's own
// info.szLastError.
Bytes dvfOf(CPicture& image)
{
    return encode(image, PICTURE_FORMAT_DVF);
}

} // namespace

TEST(CPictureDVFTest, LayoutOfA300By200Picture)
{
    CPicture image;
    makeGradient(image, 300, 200);
    const Bytes file = dvfOf(image);
    // A row of 300 pixels takes 900 bytes, already a multiple of four, so 200 rows make 180000.
    // The longer side of the thumbnail is 100 and the other is cut to a whole number: 200 * 100 /
    // 300 = 66. Its rows of 300 bytes need no padding either.
    ASSERT_EQ(file.size(), 283u + 180000 + 40 + 100 * 66 * 3 + 8);
    EXPECT_EQ(std::memcmp(file.data(), "DVF", 3), 0);
    EXPECT_EQ(le16(file, 3), 7);
    EXPECT_EQ(
        std::memcmp(file.data() + 5, picturelib::dvf::kBanner, sizeof(picturelib::dvf::kBanner)),
        0);
    EXPECT_EQ(le16(file, 264), 200);
    EXPECT_EQ(le16(file, 266), 300);
    EXPECT_EQ(file[268], 8);
    EXPECT_EQ(file[269], 24);
    // A colour channel ends at 255, so 300 in the three key words cannot be mistaken for a key
    // colour.
    EXPECT_EQ(le16(file, 270), 300); // no key colour
    EXPECT_EQ(le16(file, 272), 300);
    EXPECT_EQ(le16(file, 274), 300);
    EXPECT_EQ(std::memcmp(file.data() + 276, "ART", 3), 0);
    EXPECT_EQ(le16(file, 281), 900);
    // The thumbnail header starts straight after the pixel rows, at 180283. The last eight bytes
    // of the file hold that same offset, which is how a reader finds the thumbnail.
    const std::size_t thumb = 283 + 180000;
    EXPECT_EQ(le32(file, thumb + 4), 100u);
    EXPECT_EQ(le32(file, thumb + 8), 66u);
    EXPECT_EQ(le32(file, thumb + 20), 100u * 66 * 3);
    EXPECT_EQ(le32(file, file.size() - 8), 180283u);
    EXPECT_EQ(le32(file, file.size() - 4), 0u);

    CPicture back;
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_DVF)) << back.info.szLastError;
    EXPECT_EQ(toRGBA(back), toRGBA(image));
    EXPECT_EQ(back.info.dwKeyColor, 0xFFFFFFFFu);
    EXPECT_EQ(back.pAlphaMask, nullptr);
}

TEST(CPictureDVFTest, ThumbnailRead)
{
    CPicture tall;
    makeGradient(tall, 200, 300);
    const Bytes file = dvfOf(tall);
    CPicture thumb;
    ASSERT_TRUE(decode(thumb, file, PICTURE_FORMAT_DVF, true)) << thumb.info.szLastError;
    EXPECT_EQ(thumb.head.biWidth, 66);
    EXPECT_EQ(thumb.head.biHeight, 100);
    // Although only the small picture is loaded, the info fields still report the size and depth
    // of the full one.
    EXPECT_EQ(thumb.info.dwImageWidth, 200u);
    EXPECT_EQ(thumb.info.dwImageHeight, 300u);
    EXPECT_EQ(thumb.info.wImageBpp, 24);
    CPicture expected(tall, true, false, false);
    ASSERT_TRUE(expected.Resample(66, 100, 0));
    EXPECT_EQ(toRGBA(thumb), toRGBA(expected));

    // A picture over 100 times as wide as high still gets a thumbnail of one row.
    CPicture strip;
    makeGradient(strip, 1000, 5);
    CPicture stripThumb;
    // 5 * 100 / 1000 would be cut to 0, so the height has to be raised to 1.
    ASSERT_TRUE(decode(stripThumb, dvfOf(strip), PICTURE_FORMAT_DVF, true));
    EXPECT_EQ(stripThumb.head.biWidth, 100);
    EXPECT_EQ(stripThumb.head.biHeight, 1);
}

TEST(CPictureDVFTest, AlphaAndKeyColour)
{
    CPicture image;
    makeGradient(image, 5, 4);
    image.AlphaCreate();
    image.AlphaSet(1, 2, 200);
    image.AlphaSet(4, 3, 255);
    // The overall maximum is folded into the stored alpha. With 128 of 255, a value of 200 becomes
    // 200 * 128 / 255 = 100 and 255 becomes 128.
    image.info.nAlphaMax = 128;
    image.SetKeyColor(0xAB123456);
    const Bytes file = dvfOf(image);
    EXPECT_EQ(file[268], 8);
    EXPECT_EQ(file[269], 32);
    EXPECT_EQ(le16(file, 281), 20);
    // The first key word takes the lowest byte of the colour, 0x56. The top byte 0xAB has no word
    // of its own, so it reads back as 0.
    EXPECT_EQ(le16(file, 270), 0x56);
    CPicture back;
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_DVF));
    EXPECT_EQ(back.info.dwKeyColor, 0x00123456u);
    EXPECT_EQ(back.AlphaGet(1, 2), 200 * 128 / 255);
    EXPECT_EQ(back.AlphaGet(4, 3), 128);
    EXPECT_EQ(back.info.wImageBpp, 32);
    EXPECT_EQ(back.GetPixelColor(3, 1).rgbRed, image.GetPixelColor(3, 1).rgbRed);
}

TEST(CPictureDVFTest, VersionsAndRefusals)
{
    CPicture image;
    makeGradient(image, 4, 3);
    Bytes file = dvfOf(image);
    file[4] = 1; // version word 0x0107: only the low byte counts
    CPicture v107;
    EXPECT_TRUE(decode(v107, file, PICTURE_FORMAT_DVF));

    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
        const char* error;
    };
    const Case cases[] = {
        {"magic", 0, 'X', "Not a DVF"},
        {"version 100", 3, 100, "Bad Version of DVF"},
        {"banner", 10, '#', "It is not a Dorvain Graphics File"},
        {"depth 12", 269, 12, "bad DVF header"},
        {"width 0", 266, 0, "bad DVF header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes broken = dvfOf(image);
        broken[c.at] = c.value;
        // The width is a two-byte word, so its upper byte is cleared too.
        if (c.at == 266)
            broken[267] = 0;
        CPicture back;
        EXPECT_FALSE(decode(back, broken, PICTURE_FORMAT_DVF));
        EXPECT_STREQ(back.info.szLastError, c.error);
    }

    // A palette image is refused rather than converted, and the message lands on the source image.
    CPicture indexed(4, 3, 8, 0);
    EXPECT_TRUE(dvfOf(indexed).empty());
    EXPECT_STREQ(indexed.info.szLastError, "Bit depth must be 24 or 32");
}

TEST(CPictureDVFTest, CorruptInputFailsWithoutCrash)
{
    CPicture image;
    makeGradient(image, 40, 30);
    const Bytes good = dvfOf(image);
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    Bytes zeroThumb = good;
    put32(zeroThumb, 283 + 40 * 30 * 3 + 8, 0); // thumbnail height 0
    Bytes pointerPastEnd = good;
    // The low half of the thumbnail offset now points far behind the end of the file.
    put32(pointerPastEnd, good.size() - 8, 0x7FFFFFF0);
    Bytes hugeSize = good;
    // 65535 by 65535 pixels of three bytes need about 12.9 GB, while the file holds 3600 bytes of
    // rows.
    hugeSize[264] = hugeSize[265] = hugeSize[266] = hugeSize[267] = 0xFF;
    struct Case {
        const char* name;
        Bytes file;
        bool thumbnail;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, false, "Error reading DVF"},
        {"magic only", cut(3), false, "Error reading DVF"},
        {"no header", cut(261), false, "Not a DVF"},
        {"no key words", cut(272), false, "Error reading DVF"},
        {"half the rows", cut(283 + 120 * 15), false, "corrupted DVF"},
        {"lying size", hugeSize, false, "corrupted DVF"},
        {"thumbnail of no rows", zeroThumb, true, "bad DVF header"},
        {"pointer past the end", pointerPastEnd, true, "Error reading DVF"},
        {"no thumbnail", cut(283 + 3600), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture back;
        EXPECT_FALSE(decode(back, c.file, PICTURE_FORMAT_DVF, c.thumbnail));
        // A null error checks the failure alone. In the case that uses it, the file stops after
        // the rows, so its last eight bytes are pixels and not an offset.
        if (c.error) {
            EXPECT_STREQ(back.info.szLastError, c.error);
        }
    }
}
