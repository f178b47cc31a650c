// XOL: file layout, thumbnails, the row cipher and round trips through the format dispatch.
#include "OwnFormatTestSupport.h"

#include "PictureLib/ownformats/CPictureXOL.h"
#include "PictureLib/ownformats/own_format.h"

#include <gtest/gtest.h>

using namespace jorv::test::ownformat_test;

namespace {

// Eight characters fill the key field with no padding. The expected values below index this text
// directly: positions 4 to 7, here e, t, 1 and 2, feed the exclusive-or bytes, so a replacement
// needs eight characters as well.
constexpr const char* kXolPassword = "Secret12";

// p applied to the 8 bytes of a key field: the key of the first DES chunk of a picture.
std::array<char, 9> prepared(const char* text)
{
    auto key = keyField(text);
    setparity(key);
    return key;
}

} // namespace

TEST(OwnFormatXol, LayoutOfRowBody)
{
    auto image = makePicture(300, 200);
    // The last argument turns encryption off, so the stored rows can be compared byte for byte
    // with the image.
    setKey(*image, "", 1, false);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty()) << image->info.szLastError;

    // The signature ends in a null byte, so six bytes are compared with memcmp; a string
    // comparison would stop at the null.
    EXPECT_EQ(std::memcmp(file.data(), "_XGF_\0", 6), 0);
    EXPECT_EQ(le16(file, 6), 1);
    // Offset 8 holds the start of the directory, 12, and the 16-bit number found there is the
    // entry count, 14.
    EXPECT_EQ(le32(file, 8), 12u);
    EXPECT_EQ(le16(file, 12), 14);

    const std::vector<std::uint16_t> order = {101, 102, 103, 104, 105, 106, 107,
                                              108, 109, 111, 201, 301, 800, 999};
    const auto entries = directory(file);
    ASSERT_EQ(entries.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(entries[i].tag, order[i]);
    EXPECT_EQ(findTag(file, 101)->value, 300u);
    EXPECT_EQ(findTag(file, 102)->value, 200u);
    EXPECT_EQ(findTag(file, 103)->value, 24u);
    // Tag 105 is the size of a body row in bytes: 300 pixels * 24 bits / 8 = 900.
    EXPECT_EQ(findTag(file, 105)->value, 900u);
    EXPECT_EQ(findTag(file, 106)->value, 300u);
    EXPECT_EQ(findTag(file, 107)->value, 150u);
    EXPECT_EQ(findTag(file, 108)->value, 0u);
    // The blocks follow each other without gaps. The directory ends at 12 + 2 + 14 * 12 = 182,
    // where the 24 bytes of tag 301 start; 182 + 24 = 206 starts the thumbnail, and 206 + 40 +
    // 19800 = 20046 starts the rows.
    EXPECT_EQ(findTag(file, 301)->value, 182u);
    EXPECT_EQ(findTag(file, 301)->count, 24u);
    EXPECT_EQ(findTag(file, 800)->value, 206u);
    EXPECT_EQ(findTag(file, 800)->count, 40u + 19800u);
    const Entry body = *findTag(file, 999);
    EXPECT_EQ(body.type, 4);
    EXPECT_EQ(body.count, 180000u);
    EXPECT_EQ(body.value, 20046u);

    // Thumbnail header at 206: 100 x 66, 24 bits, 19800 row bytes.
    EXPECT_EQ(le32(file, 206), 40u);
    EXPECT_EQ(le32(file, 210), 100u);
    EXPECT_EQ(le32(file, 214), 66u);
    EXPECT_EQ(le16(file, 218), 1);
    EXPECT_EQ(le16(file, 220), 24);
    EXPECT_EQ(le32(file, 226), 19800u);

    // Without the encryption flag the 200 rows of 900 bytes are stored as the image holds them.
    ASSERT_EQ(file.size(), 20046u + 200u * 900u);
    // The sample covers the first and last rows, plus rows 0 and 16, which take DES when
    // encryption is on, and row 1, which takes the exclusive-or.
    for (int y : {0, 1, 16, 199})
        EXPECT_EQ(Bytes(file.begin() + 20046 + 900 * y, file.begin() + 20046 + 900 * (y + 1)),
                  imageRow(*image, y, 900));
}

TEST(OwnFormatXol, AlphaStoresDepth32)
{
    auto image = makePicture(300, 200, true);
    setKey(*image, "", 1, false);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(findTag(file, 103)->value, 32u);
    EXPECT_EQ(findTag(file, 105)->value, 1200u);
    EXPECT_EQ(findTag(file, 108)->value, 0u);
    // The body still starts at 20046, because the thumbnail keeps 24 bits per pixel even with
    // alpha. The body rows alone grow, to 300 * 4 = 1200 bytes.
    ASSERT_EQ(file.size(), 20046u + 200u * 1200u);
    // The image keeps alpha in a separate mask, while the file interleaves it as the fourth byte
    // of each pixel. Pixel 7 therefore starts at byte 28 of the stored row but at byte 21 of the
    // image row.
    const std::uint8_t* row = file.data() + 20046 + 1200 * 3;
    EXPECT_EQ(row[4 * 7 + 3], image->AlphaGet(7, 3));
    EXPECT_EQ(row[4 * 7 + 0], image->GetBits(3)[3 * 7]);

    CPicture back;
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, *image));
    EXPECT_EQ(back.info.wImageBpp, 32);
    ASSERT_NE(back.pAlphaMask, nullptr);
    EXPECT_EQ(back.AlphaGet(7, 3), image->AlphaGet(7, 3));
}

TEST(OwnFormatXol, ThumbnailSizes)
{
    struct Case {
        int width, height, tw, th;
    };
    // The longer side becomes 100 and the other is truncated: 200 * 100 / 300 gives 66. Small
    // pictures are enlarged, as 50 x 50 shows. For 1000 x 5 the height is 5 * 100 / 1000 = 0, and
    // the encode must still succeed with a thumbnail that has no rows.
    for (const Case c : {Case{300, 200, 100, 66}, Case{200, 300, 66, 100}, Case{50, 50, 100, 100},
                         Case{1000, 5, 100, 0}}) {
        auto image = makePicture(c.width, c.height);
        setKey(*image, "", 1, false);
        Bytes file = encode(*image, PICTURE_FORMAT_XOL);
        ASSERT_FALSE(file.empty()) << c.width << "x" << c.height;
        EXPECT_EQ(le32(file, 210), static_cast<std::uint32_t>(c.tw));
        EXPECT_EQ(le32(file, 214), static_cast<std::uint32_t>(c.th));
        // 246 is the thumbnail start 206 plus its 40-byte header. The 66-pixel case also shows
        // that thumbnail rows are not padded: 198 bytes each, not 200.
        EXPECT_EQ(findTag(file, 999)->value, 246u + c.tw * c.th * 3);
    }
}

TEST(OwnFormatXol, DesRowOf20BytesLeavesLastFourPlain)
{
    // 5 pixels at 32 bits: the one DES chunk of row 0 covers 16 bytes.
    auto image = makePicture(5, 2, true);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty());
    // The body offset is read from the directory because it depends on the thumbnail size, which
    // varies with the picture's proportions.
    const std::uint32_t b = findTag(file, 999)->value;
    Bytes plain;
    for (int x = 0; x < 5; ++x) {
        const std::uint8_t* p = image->GetBits(0) + 3 * x;
        plain.insert(plain.end(), {p[0], p[1], p[2], image->AlphaGet(x, 0)});
    }
    const Bytes stored(file.begin() + b, file.begin() + b + 20);
    const Bytes head = desEcb(Bytes(plain.begin(), plain.begin() + 16), prepared(kXolPassword));
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 16), head);
    // DES works on blocks of 8 bytes, so of 20 bytes the last 4 fill no block. They are stored
    // unchanged, without even the exclusive-or that a gap after a full 32-byte chunk gets.
    EXPECT_EQ(Bytes(stored.begin() + 16, stored.end()), Bytes(plain.begin() + 16, plain.end()));
}

TEST(OwnFormatXol, RowCipherOf17RowsAndRoundTrip)
{
    // 11 pixels at 24 bits: 33 bytes, one DES chunk of 32 and a gap of one exclusive-or byte.
    auto image = makePicture(11, 17);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty());
    const std::uint32_t b = findTag(file, 999)->value;
    // Encrypted rows keep their plain length of 11 * 3 = 33 bytes, so a row is still found by
    // multiplication.
    auto storedRow = [&](int y) {
        return Bytes(file.begin() + b + 33 * y, file.begin() + b + 33 * (y + 1));
    };

    // Row 0: the first chunk uses p of the password; its gap byte the password's byte 4.
    const Bytes row0 = imageRow(*image, 0, 33);
    Bytes expected0 = desEcb(Bytes(row0.begin(), row0.begin() + 32), prepared(kXolPassword));
    // Byte 32 is combined with e (0x65) alone here. In rows 1 to 15 the same position takes 0x65 +
    // 32 = 0x85, so the two kinds of row are not interchangeable.
    expected0.push_back(static_cast<std::uint8_t>(row0[32] ^ kXolPassword[4]));
    EXPECT_EQ(storedRow(0), expected0);

    // Rows 1 to 15: byte i ^= password byte (4 + i mod 4) + i.
    for (int y = 1; y < 16; ++y) {
        const Bytes plain = imageRow(*image, y, 33);
        Bytes expected(33);
        // For byte 5 the index is 4 + 1, the letter t (0x74), and 0x74 + 5 = 0x79 is the mask. The
        // sum is cut to one byte before it is applied.
        for (int i = 0; i < 33; ++i)
            expected[i] = static_cast<std::uint8_t>(
                plain[i] ^ static_cast<std::uint8_t>(kXolPassword[4 + i % 4] + i));
        EXPECT_EQ(storedRow(y), expected) << "row " << y;
    }

    // Row 16: the second chunk of the picture uses the password itself again.
    const Bytes row16 = imageRow(*image, 16, 33);
    // The key depends on how many DES chunks came before, prepared for the first and raw for the
    // second. Rows must therefore be coded from the top down, in the same order on both sides.
    const Bytes expected16 = desEcb(Bytes(row16.begin(), row16.begin() + 32),
                                    keyField(kXolPassword));
    const Bytes stored16 = storedRow(16);
    EXPECT_EQ(Bytes(stored16.begin(), stored16.begin() + 32), expected16);

    CPicture back;
    setKey(back, kXolPassword);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, *image));
    EXPECT_EQ(back.info.encption, 1);
    EXPECT_EQ(back.info.nSaveOption, 0);
    EXPECT_EQ(back.info.xDPI, 300);
    EXPECT_EQ(back.info.dwType, PICTURE_FORMAT_XOL);
}

TEST(OwnFormatXol, LargeRowsRoundTripWithShortPassword)
{
    // Rows of 3000 bytes take nine DES chunks with gaps and a last short chunk.
    auto image = makePicture(1000, 40);
    // Two characters leave positions 4 to 7, which the exclusive-or uses, outside the password, so
    // encoder and decoder must agree on the padding too.
    setKey(*image, "ab");
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty());
    CPicture back;
    setKey(back, "ab");
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL));
    EXPECT_TRUE(samePixels(back, *image));
}

TEST(OwnFormatXol, WrongPasswordGivesOtherPixelsWithoutError)
{
    auto image = makePicture(40, 20);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    CPicture back;
    setKey(back, "Wrong!!!");
    // The file offers no way to detect a wrong password: decoding succeeds and the pixels are
    // merely different. The size is still right because the directory is not encrypted.
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL)) << back.info.szLastError;
    EXPECT_FALSE(samePixels(back, *image));
    EXPECT_EQ(back.head.biWidth, 40);
}

TEST(OwnFormatXol, ThumbnailReadNeedsNoKeyAndRecordsFullSize)
{
    auto image = makePicture(300, 200);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);

    CPicture expected(*image, true, false, false);
    // The comparison below is exact, so this size and resampling mode must match what the encoder
    // used for its thumbnail.
    ASSERT_TRUE(expected.Resample(100, 66, 0));

    CPicture thumb; // no key, no version
    ASSERT_TRUE(decode(thumb, file, PICTURE_FORMAT_XOL, true)) << thumb.info.szLastError;
    EXPECT_EQ(thumb.head.biWidth, 100);
    EXPECT_EQ(thumb.head.biHeight, 66);
    EXPECT_EQ(thumb.head.biBitCount, 24);
    EXPECT_EQ(thumb.info.dwImageWidth, 300u);
    EXPECT_EQ(thumb.info.dwImageHeight, 200u);
    EXPECT_EQ(thumb.info.wImageBpp, 24);
    EXPECT_EQ(thumb.info.xDPI, 300);
    EXPECT_EQ(thumb.info.yDPI, 150);
    // The body is encrypted, yet a thumbnail read reports 0, so this field does not tell a caller
    // whether the full picture needs a password.
    EXPECT_EQ(thumb.info.encption, 0);
    EXPECT_TRUE(samePixels(thumb, expected));
}

TEST(OwnFormatXol, HeaderOnlyRead)
{
    auto image = makePicture(64, 48, true);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    CPictureXOL codec;
    CPicMemFile stream(file.data(), static_cast<std::uint32_t>(file.size()));
    tagPictureHeader header;
    header.imagetype = PICTURE_FORMAT_XOL;
    // This overload fills the header from the directory, so the codec needs no key although the
    // rows are encrypted.
    ASSERT_TRUE(codec.Decode(&stream, header));
    EXPECT_EQ(header.biWidth, 64);
    EXPECT_EQ(header.biHeight, 48);
    EXPECT_EQ(header.biBitCount, 32u);
    EXPECT_EQ(header.xDPI, 300);
    EXPECT_EQ(header.nSaveOption, 0);
    EXPECT_EQ(header.imagetype, PICTURE_FORMAT_XOL);
    EXPECT_EQ(codec.head.biWidth, 0); // no pixels
}

TEST(OwnFormatXol, EncoderRefusals)
{
    CPicture grey(10, 10, 8, 0);
    EXPECT_TRUE(encode(grey, PICTURE_FORMAT_XOL).empty());
    EXPECT_STREQ(grey.info.szLastError, "Bit depth must be 24 or 32");

    auto odd = makePicture(10, 10);
    odd->info.nSaveOption = 2; // would be written as rows but read as a JPEG body
    EXPECT_TRUE(encode(*odd, PICTURE_FORMAT_XOL).empty());

    // The width is one above 65535, the largest 16-bit value.
    auto wide = makePicture(65536, 1);
    EXPECT_TRUE(encode(*wide, PICTURE_FORMAT_XOL).empty());

    CPicture empty;
    EXPECT_TRUE(encode(empty, PICTURE_FORMAT_XOL).empty());
    EXPECT_STREQ(empty.info.szLastError, "null image!!!");
}

TEST(OwnFormatXol, KeyOfCodecStaysPreparedAfterDecode)
{
    // The receiving image carries the working key as the last preparation left it: with one DES
    // row the password is prepared once.
    auto image = makePicture(11, 3);
    setKey(*image, kXolPassword);
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    CPicture back;
    setKey(back, kXolPassword);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL));
    EXPECT_EQ(std::memcmp(back.info.key, prepared(kXolPassword).data(), 9), 0);
    EXPECT_EQ(image->info.key[0], kXolPassword[0]); // the encoder's ghost never touches the caller
}

TEST(OwnFormatXol, CodecParityHelpers)
{
    // 0x41 has two bits set, so the top bit is added to make the count odd.
    EXPECT_EQ(CPictureXOL::oddparity(0x41), 0xC1);
    auto key = keyField("AB");
    CPictureXOL::setparity(key);
    EXPECT_EQ(static_cast<std::uint8_t>(key[0]), 0xC1);
    // Position 7 lies beyond the two letters: the padding is prepared as well, and a zero byte
    // becomes 0x80.
    EXPECT_EQ(static_cast<std::uint8_t>(key[7]), 0x80);
}
