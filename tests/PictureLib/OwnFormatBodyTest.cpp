// The own formats' JPEG body held in pieces: whatever sizes the encoder writes in, the bytes are
// those of enciphering the whole body at once, with its first 16 bytes taken out.
#include "PictureLib/ownformats/COwnFormatBody.h"

#include "PictureLib/io/CPicMemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random());
    return bytes;
}

// What the body stream must hold: zeros over the head, then every whole block enciphered.
Bytes expectedBody(Bytes bytes, const CDes* cipher)
{
    std::memset(bytes.data(), 0, 16);
    if (cipher)
        cipher->encryptMac(reinterpret_cast<char*>(bytes.data()), int(bytes.size()));
    return bytes;
}

// Writes `bytes` into a body in writes of the given sizes (cycled), finishes it and reads back
// what it writes to a stream.
Bytes throughBody(const Bytes& bytes, const CDes* cipher, const std::vector<std::size_t>& writes,
                  Bytes& head)
{
    COwnFormatBody body(cipher);
    std::size_t at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t n = std::min(writes[i % writes.size()], bytes.size() - at);
        EXPECT_EQ(body.Write(bytes.data() + at, 1, std::uint32_t(n)), n);
        at += n;
    }
    EXPECT_EQ(body.Tell(), std::int32_t(bytes.size()));
    EXPECT_TRUE(body.finish());
    EXPECT_EQ(body.size(), bytes.size());
    head.assign(body.head(), body.head() + 16);
    CPicMemFile out;
    out.Open();
    EXPECT_TRUE(body.writeTo(&out));
    return Bytes(out.pBuffer, out.pBuffer + out.Size());
}

} // namespace

TEST(OwnFormatBody, PiecesGiveTheWholeBodysCipherWhateverTheWriteSizes)
{
    CDes des;
    des.initkey("Key5678\0");
    const std::size_t piece = COwnFormatBody::kPieceBytes;
    struct Case {
        std::size_t size;
        std::vector<std::size_t> writes;
    };
    const Case cases[] = {
        {16, {16}},                    // only the head
        {21, {3, 5}},                  // a tail of 5 bytes stays plain
        {piece - 3, {65536}},          // one piece, not full
        {piece, {piece}},              // exactly one piece
        {piece + 9, {1, 65536, 4093}}, // a second piece of one block and a byte
        {3 * piece + 5, {65536}},      // the encoder's writes across many pieces
        {2 * piece + 8, {3 * piece}},  // one write filling several pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes plain = randomBytes(c.size, unsigned(c.size));
        for (const CDes* cipher :
             {static_cast<const CDes*>(&des), static_cast<const CDes*>(nullptr)}) {
            Bytes head;
            const Bytes written = throughBody(plain, cipher, c.writes, head);
            EXPECT_TRUE(written == expectedBody(plain, cipher));
            EXPECT_TRUE(head == Bytes(plain.begin(), plain.begin() + 16));
        }
    }
}

TEST(OwnFormatBody, ABodyShorterThanTheHeadIsRefused)
{
    CDes des;
    des.initkey("Key5678\0");
    for (const CDes* cipher : {static_cast<const CDes*>(&des), static_cast<const CDes*>(nullptr)}) {
        COwnFormatBody empty(cipher);
        EXPECT_FALSE(empty.finish());
        COwnFormatBody shortBody(cipher);
        const Bytes fifteen(15, 7);
        EXPECT_EQ(shortBody.Write(fifteen.data(), 1, 15), 15u);
        EXPECT_FALSE(shortBody.finish());
    }
}

TEST(OwnFormatBody, IsWriteOnly)
{
    COwnFormatBody body(nullptr);
    std::uint8_t byte = 0;
    EXPECT_EQ(body.Read(&byte, 1, 1), 0u);
    EXPECT_FALSE(body.Seek(0, 0));
    EXPECT_EQ(body.GetC(), -1);
}
