// JPEG bodies of the own formats: the head block, the enciphered body, reading back, cancelling.
#include "OwnFormatTestSupport.h"

#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/ownformats/CPictureQUC.h"
#include "PictureLib/ownformats/CPictureXOL.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"

#include <gtest/gtest.h>

using namespace jorv::test::ownformat_test;

namespace {

// The QUC bodies are enciphered under this password, while the JRV case expects its body under
// firstFormatPassword() even though the picture carries this one.
constexpr const char* kJpegBodyPassword = "Jp3gBody";

// The JPEG stream the codec produces for the image, as the body stores it before any cipher.
Bytes plainJpeg(CPicture& image, int quality)
{
    CPicMemFile file;
    file.Open();
    EXPECT_TRUE(CPictureJPG::EncodeStream(image, &file, quality, nullptr));
    return Bytes(file.pBuffer, file.pBuffer + file.nSize);
}

// The array starts as zeros and the head key is copied to its front, so the bytes after it stay
// zero. setparity then changes the key in place from the two numbers. The tests pass 1 and 1,
// matching the 1 they give setKey; other numbers could prepare a different key and the head block
// would not decipher.
std::array<char, 9> headKeyPrepared(unsigned current, unsigned stored)
{
    std::array<char, 9> key{};
    const auto head = OwnFormatKeys::headKey();
    std::copy(head.begin(), head.end(), key.begin());
    setparity(key, current, stored);
    return key;
}

struct Body {
    Bytes head; // the 16 stored head-block bytes
    // Little-endian, stored directly behind the 16 head bytes.
    std::uint32_t length;
    Bytes bytes; // the stored body
};

// The values of tags 301 and 999 are used as offsets from the start of the file, to the head block
// and to the body. Both lookups are dereferenced unchecked, so the file must hold both tags.
Body bodyOf(const Bytes& file)
{
    const std::uint32_t headArea = findTag(file, 301)->value;
    const std::uint32_t b = findTag(file, 999)->value;
    Body body;
    body.head.assign(file.begin() + headArea, file.begin() + headArea + 16);
    body.length = le32(file, headArea + 16);
    // Taken up to the end of the file and not by the stored length, so a test that compares the
    // two notices bytes left over behind the body.
    body.bytes.assign(file.begin() + b, file.end());
    return body;
}

} // namespace

TEST(OwnFormatJpegBody, XolKeepsBodyPlainBehindZeroedStart)
{
    auto image = makePicture(96, 64);
    setKey(*image, kJpegBodyPassword, 1, true); // the flag does not touch XOL bodies
    image->info.nSaveOption = 1;
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    ASSERT_FALSE(file.empty()) << image->info.szLastError;
    // Quality 100 is passed although the picture's own quality is not set here: an XOL body is
    // expected at 100.
    const Bytes plain = plainJpeg(*image, 100);
    const Body body = bodyOf(file);

    ASSERT_EQ(body.length, plain.size());
    ASSERT_EQ(body.bytes.size(), plain.size());
    EXPECT_EQ(Bytes(body.bytes.begin(), body.bytes.begin() + 16), Bytes(16, 0));
    EXPECT_EQ(Bytes(body.bytes.begin() + 16, body.bytes.end()),
              Bytes(plain.begin() + 16, plain.end()));
    // The 16 bytes zeroed in the body are found here, enciphered under the head key; together the
    // two places give back the whole stream.
    EXPECT_EQ(desEcb(body.head, headKeyPrepared(1, 1), false),
              Bytes(plain.begin(), plain.begin() + 16));

    // JPEG loses detail, so the picture read back is compared with a decode of the plain stream
    // and not with the source image.
    CPicture reference;
    CPicMemFile plainFile(const_cast<std::uint8_t*>(plain.data()),
                          static_cast<std::uint32_t>(plain.size()));
    ASSERT_TRUE(CPictureJPG::DecodeStream(reference, &plainFile, nullptr, nullptr));
    CPicture back; // XOL bodies read without the password
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_XOL)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, reference));
    EXPECT_EQ(back.info.dwType, PICTURE_FORMAT_XOL);
    EXPECT_EQ(back.info.nSaveOption, 1);
    // The two densities differ, so a reader that swapped the axes would fail.
    EXPECT_EQ(back.info.xDPI, 300);
    EXPECT_EQ(back.info.yDPI, 150);
}

TEST(OwnFormatJpegBody, QucWithoutEncryptionDiffersFromXolOnlyInMagic)
{
    auto image = makePicture(50, 40);
    setKey(*image, kJpegBodyPassword, 1, false);
    image->info.nSaveOption = 1;
    const Bytes xol = encode(*image, PICTURE_FORMAT_XOL);
    const Bytes quc = encode(*image, PICTURE_FORMAT_QUC);
    ASSERT_EQ(xol.size(), quc.size());
    // The first 6 bytes hold the magic; from there on the files must agree byte for byte, offsets
    // and head block included.
    EXPECT_EQ(Bytes(xol.begin() + 6, xol.end()), Bytes(quc.begin() + 6, quc.end()));
    EXPECT_NE(Bytes(xol.begin(), xol.begin() + 6), Bytes(quc.begin(), quc.begin() + 6));
}

TEST(OwnFormatJpegBody, QucAndJrvEncipherWholeBlocksOnly)
{
    struct Case {
        std::uint32_t type;
        int quality;
        std::string bodyPassword;
    };
    for (const Case& c : {Case{PICTURE_FORMAT_QUC, 100, kJpegBodyPassword},
                          Case{PICTURE_FORMAT_JRV, 80, OwnFormatKeys::firstFormatPassword()}}) {
        // Find a picture whose stream length is not a multiple of 8.
        std::unique_ptr<CPicture> image;
        Bytes plain;
        // DES works on blocks of 8 bytes, so only a length with a remainder shows what happens to
        // the tail: 1003 bytes would be 125 blocks and 3 plain bytes. If every width up to 63 gave
        // a multiple of 8, the check after the loop stops the test.
        for (int width = 33; width < 64; ++width) {
            image = makePicture(width, 21);
            image->info.nQuality = static_cast<std::uint8_t>(c.quality);
            plain = plainJpeg(*image, c.quality);
            if (plain.size() % 8 != 0)
                break;
        }
        ASSERT_NE(plain.size() % 8, 0u);
        setKey(*image, kJpegBodyPassword, 1);
        image->info.nSaveOption = 1;
        Bytes file = encode(*image, c.type);
        const Body body = bodyOf(file);
        ASSERT_EQ(body.length, plain.size());

        const std::size_t tail = plain.size() % 8;
        EXPECT_EQ(Bytes(body.bytes.end() - tail, body.bytes.end()),
                  Bytes(plain.end() - tail, plain.end()));
        auto bodyKey = keyField(c.bodyPassword.c_str());
        setparity(bodyKey, 1, 1);
        Bytes expected = plain;
        // The start is zeroed before the body is enciphered, so deciphering gives zeros there and
        // not the JPEG's first bytes.
        std::fill(expected.begin(), expected.begin() + 16, 0);
        EXPECT_EQ(desEcb(body.bytes, bodyKey, false), expected);
        EXPECT_EQ(desEcb(body.head, headKeyPrepared(1, 1), false),
                  Bytes(plain.begin(), plain.begin() + 16));

        CPicture back;
        setKey(back, kJpegBodyPassword, 1);
        EXPECT_TRUE(decode(back, file, c.type)) << back.info.szLastError;
    }
}

// A JRV's JPEG body is written at the picture's quality; reading it tells that quality, so that
// the picture written again keeps it.
TEST(OwnFormatJpegBody, AJrvBodyTellsItsQuality)
{
    // Two qualities, so that a reader answering with one fixed value cannot pass both rounds.
    for (const int quality : {60, 85}) {
        auto image = makePicture(48, 32);
        image->info.nQuality = static_cast<std::uint8_t>(quality);
        image->info.nSaveOption = 1;
        setKey(*image, kJpegBodyPassword, 1);
        Bytes file = encode(*image, PICTURE_FORMAT_JRV);
        ASSERT_FALSE(file.empty()) << image->info.szLastError;
        CPicture back;
        setKey(back, kJpegBodyPassword, 1);
        ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << back.info.szLastError;
        EXPECT_EQ(back.info.nSaveOption, 1);
        EXPECT_EQ(back.info.nQuality, quality);
    }
}

TEST(OwnFormatJpegBody, QucBodyWithWrongKeyFailsOrGivesNoise)
{
    auto image = makePicture(64, 48);
    setKey(*image, kJpegBodyPassword, 1);
    image->info.nSaveOption = 1;
    Bytes file = encode(*image, PICTURE_FORMAT_QUC);
    CPicture right;
    setKey(right, kJpegBodyPassword, 1);
    ASSERT_TRUE(decode(right, file, PICTURE_FORMAT_QUC));
    CPicture wrong;
    setKey(wrong, "NotMine!", 1);
    // The head block does not depend on the password, so the stream can still begin as a JPEG and
    // the decoder may accept the noise behind it. Both outcomes pass; only the right pixels under
    // the wrong key fail.
    const bool ok = decode(wrong, file, PICTURE_FORMAT_QUC);
    if (ok) {
        EXPECT_FALSE(samePixels(wrong, right));
    }
}

TEST(OwnFormatJpegBody, CancelStopsTheDecode)
{
    auto image = makePicture(64, 48);
    setKey(*image, kJpegBodyPassword, 1);
    image->info.nSaveOption = 1;
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    CPictureXOL codec;
    // Set before the decode starts. An XOL body needs no password, so the missing key is not what
    // makes the decode fail.
    codec.info.nEscape = 1;
    CPicMemFile stream(file.data(), static_cast<std::uint32_t>(file.size()));
    EXPECT_FALSE(codec.Decode(&stream, false));
}

TEST(OwnFormatJpegBody, DensityInDotsPerCentimetre)
{
    auto image = makePicture(16, 16);
    Bytes plain = plainJpeg(*image, 90);
    // The JFIF segment follows the start marker: units at 13, densities at 14 and 16.
    ASSERT_EQ(std::memcmp(plain.data() + 6, "JFIF", 4), 0);
    // Unit 2 means dots per centimetre in JFIF, and each density is two bytes, high byte first.
    // 118 * 2.54 = 299.72, which must be rounded to 300; cutting off the fraction would give 299.
    plain[13] = 2;
    plain[14] = 0;
    plain[15] = 118;
    plain[16] = 0;
    plain[17] = 118;
    CPictureQUC codec;
    ASSERT_TRUE(codec.JpgFileToRGB(plain.data(), plain.size()));
    EXPECT_EQ(codec.info.xDPI, 300);
    EXPECT_EQ(codec.info.yDPI, 300);
    // Reading a bare JPEG stream must leave the codec's own type in place.
    EXPECT_EQ(codec.info.dwType, PICTURE_FORMAT_QUC);
}

TEST(OwnFormatJpegBody, HeaderOnlyReadReportsJpegBody)
{
    auto image = makePicture(64, 48);
    setKey(*image, kJpegBodyPassword, 1);
    image->info.nSaveOption = 1;
    Bytes file = encode(*image, PICTURE_FORMAT_XOL);
    // No key is set: the header must be readable without the password.
    CPictureXOL codec;
    CPicMemFile stream(file.data(), static_cast<std::uint32_t>(file.size()));
    tagPictureHeader header;
    ASSERT_TRUE(codec.Decode(&stream, header));
    EXPECT_EQ(header.nSaveOption, 1);
    EXPECT_EQ(header.biBitCount, 24u);
}
