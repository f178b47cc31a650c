// The own formats' JPEG body held in pieces: whatever sizes the encoder writes in, and whether
// the body goes to the file as it is made or afterwards, the bytes are those of enciphering the
// whole body at once, with its first 16 bytes taken out.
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

// Writes `bytes` into a body in writes of the given sizes (cycled) and finishes it; answers what
// it wrote to a stream: as it went when `streamed`, else by writeTo afterwards.
Bytes throughBody(const Bytes& bytes, const CDes* cipher, const std::vector<std::size_t>& writes,
                  bool streamed, Bytes& head)
{
    CPicMemFile out;
    out.Open();
    COwnFormatBody body(cipher, streamed ? &out : nullptr);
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
    if (!streamed) {
        EXPECT_TRUE(body.writeTo(&out));
    }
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
             {static_cast<const CDes*>(&des), static_cast<const CDes*>(nullptr)})
            for (const bool streamed : {false, true}) {
                SCOPED_TRACE(streamed ? "streamed" : "kept");
                Bytes head;
                const Bytes written = throughBody(plain, cipher, c.writes, streamed, head);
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

TEST(OwnFormatBody, AnOutputThatRefusesBytesFailsTheBody)
{
    // A stream that takes nothing, as a full disk does.
    class Refusing final : public CPicFile {
    public:
        bool Close() override { return true; }
        std::uint32_t Read(void*, std::uint32_t, std::uint32_t) override { return 0; }
        std::uint32_t Write(const void*, std::uint32_t, std::uint32_t) override { return 0; }
        bool Seek(std::int32_t, std::int32_t) override { return false; }
        std::int32_t Tell() override { return 0; }
        std::int32_t Size() override { return 0; }
        bool Flush() override { return false; }
        bool Eof() override { return true; }
        std::int32_t Error() override { return 1; }
        std::int32_t GetC() override { return -1; }
    } full;
    COwnFormatBody body(nullptr, &full);
    const Bytes plain = randomBytes(COwnFormatBody::kPieceBytes + 100, 3);
    body.Write(plain.data(), 1, std::uint32_t(plain.size()));
    EXPECT_FALSE(body.finish());
}
