// DES against the published known answers, against nettle, and the key preparations.
#include "PictureLib/ownformats/CDes.h"

#include <gtest/gtest.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Block = std::array<char, 8>;

// Puts the most significant byte first, whatever the machine's byte order: 0x0123456789ABCDEF
// gives 0x01 at index 0 and 0xEF at index 7. The constants below can so be written as the
// published tables print them.
Block fromHex(std::uint64_t v)
{
    Block b{};
    for (int i = 7; i >= 0; --i) {
        b[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
    return b;
}

// The inverse of fromHex. It takes a pointer rather than a Block so that it can also read one
// block out of the middle of a longer buffer.
std::uint64_t toHex(const char* p)
{
    std::uint64_t v = 0;
    // The cast in the loop matters where char is signed: a byte such as 0xFF would otherwise widen
    // to all ones and overwrite the bytes already shifted in.
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}

// Builds a new CDes for each call, so no schedule of an earlier key can hide a fault in initkey.
std::uint64_t encipher(std::uint64_t key, std::uint64_t plain)
{
    CDes des;
    const Block k = fromHex(key);
    des.initkey(k.data());
    Block b = fromHex(plain);
    des.encrypt8(b.data());
    return toHex(b.data());
}

// Uses the same initkey as encipher: one schedule serves both directions, and decrypt8 needs no
// preparation of its own.
std::uint64_t decipher(std::uint64_t key, std::uint64_t cipher)
{
    CDes des;
    const Block k = fromHex(key);
    des.initkey(k.data());
    Block b = fromHex(cipher);
    des.decrypt8(b.data());
    return toHex(b.data());
}

// One known answer; the three values are written as fromHex reads them, first byte highest.
struct Kat {
    std::uint64_t key;
    std::uint64_t plain;
    std::uint64_t cipher;
};

// Checks each row in both directions, so a table of encryptions also tests decryption. EXPECT lets
// the remaining rows run after a mismatch, and the trace names the failing row in hex, as it
// stands in the table.
void expectKats(const std::vector<Kat>& table)
{
    for (const Kat& t : table) {
        SCOPED_TRACE(::testing::Message() << std::hex << "key " << t.key << " plain " << t.plain);
        EXPECT_EQ(encipher(t.key, t.plain), t.cipher);
        EXPECT_EQ(decipher(t.key, t.cipher), t.plain);
    }
}

} // namespace

TEST(Des, Fips81Example)
{
    CDes des;
    const Block key = fromHex(0x0123456789ABCDEFull);
    des.initkey(key.data());
    // 24 characters, exactly three blocks, so no tail is left unciphered.
    std::string text = "Now is the time for all ";
    // Works in place and leaves ciphertext of the same length in the buffer, not a single check
    // value; the three blocks are compared one by one below.
    des.encryptMac(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(toHex(text.data()), 0x3FA40E8A984D4815ull);
    EXPECT_EQ(toHex(text.data() + 8), 0x6A271787AB8883F9ull);
    EXPECT_EQ(toHex(text.data() + 16), 0x893D51EC4B563B53ull);
    des.decrypt(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(text, "Now is the time for all ");
}

// SP 800-17 variable plaintext known-answer test (key 0101...01, one plaintext bit set); read
// backwards it is the inverse permutation test.
TEST(Des, VariablePlaintextAndInversePermutation)
{
    // Entry i belongs to the plaintext whose bit i, counted from the top, is set: entry 0 to
    // 0x8000000000000000 and entry 63 to 1. The order must stay as it is, since the loop below
    // pairs them by index.
    constexpr std::uint64_t expected[64] = {
        0x95F8A5E5DD31D900, 0xDD7F121CA5015619, 0x2E8653104F3834EA, 0x4BD388FF6CD81D4F,
        0x20B9E767B2FB1456, 0x55579380D77138EF, 0x6CC5DEFAAF04512F, 0x0D9F279BA5D87260,
        0xD9031B0271BD5A0A, 0x424250B37C3DD951, 0xB8061B7ECD9A21E5, 0xF15D0F286B65BD28,
        0xADD0CC8D6E5DEBA1, 0xE6D5F82752AD63D1, 0xECBFE3BD3F591A5E, 0xF356834379D165CD,
        0x2B9F982F20037FA9, 0x889DE068A16F0BE6, 0xE19E275D846A1298, 0x329A8ED523D71AEC,
        0xE7FCE22557D23C97, 0x12A9F5817FF2D65D, 0xA484C3AD38DC9C19, 0xFBE00A8A1EF8AD72,
        0x750D079407521363, 0x64FEED9C724C2FAF, 0xF02B263B328E2B60, 0x9D64555A9A10B852,
        0xD106FF0BED5255D7, 0xE1652C6B138C64A5, 0xE428581186EC8F46, 0xAEB5F5EDE22D1A36,
        0xE943D7568AEC0C5C, 0xDF98C8276F54B04B, 0xB160E4680F6C696F, 0xFA0752B07D9C4AB8,
        0xCA3A2B036DBC8502, 0x5E0905517BB59BCF, 0x814EEB3B91D90726, 0x4D49DB1532919C9F,
        0x25EB5FC3F8CF0621, 0xAB6A20C0620D1C6F, 0x79E90DBC98F92CCA, 0x866ECEDD8072BB0E,
        0x8B54536F2F3E64A8, 0xEA51D3975595B86B, 0xCAFFC6AC4542DE31, 0x8DD45A2DDF90796C,
        0x1029D55E880EC2D0, 0x5D86CB23639DBEA9, 0x1D1CA853AE7C0C5F, 0xCE332329248F3228,
        0x8405D1ABE24FB942, 0xE643D78090CA4207, 0x48221B9937748A23, 0xDD7C0BBD61FAFD54,
        0x2FBC291A570DB5C4, 0xE07C30D7E4E26E12, 0x0953E2258E8E90A1, 0x5B711BC4CEEBF2EE,
        0xCC083F1E6D9E85F6, 0xD2FD8867D50D2DFE, 0x06E7EA22CE92708F, 0x166B40B44ABA4BD6};
    std::vector<Kat> table;
    for (int i = 0; i < 64; ++i)
        table.push_back({0x0101010101010101ull, 0x8000000000000000ull >> i, expected[i]});
    expectKats(table);
}

// SP 800-17 variable key known-answer test: one key bit set (parity bits kept odd), plaintext 0.
TEST(Des, VariableKey)
{
    // 56 entries for 8 key bytes of 7 effective bits each, in the order of the loops below: first
    // byte first, and within a byte from bit 7 down to bit 1.
    constexpr std::uint64_t expected[56] = {
        0x95A8D72813DAA94D, 0x0EEC1487DD8C26D5, 0x7AD16FFB79C45926, 0xD3746294CA6A6CF3,
        0x809F5F873C1FD761, 0xC02FAFFEC989D1FC, 0x4615AA1D33E72F10, 0x2055123350C00858,
        0xDF3B99D6577397C8, 0x31FE17369B5288C9, 0xDFDD3CC64DAE1642, 0x178C83CE2B399D94,
        0x50F636324A9B7F80, 0xA8468EE3BC18F06D, 0xA2DC9E92FD3CDE92, 0xCAC09F797D031287,
        0x90BA680B22AEB525, 0xCE7A24F350E280B6, 0x882BFF0AA01A0B87, 0x25610288924511C2,
        0xC71516C29C75D170, 0x5199C29A52C9F059, 0xC22F0A294A71F29F, 0xEE371483714C02EA,
        0xA81FBD448F9E522F, 0x4F644C92E192DFED, 0x1AFA9A66A6DF92AE, 0xB3C1CC715CB879D8,
        0x19D032E64AB0BD8B, 0x3CFAA7A7DC8720DC, 0xB7265F7F447AC6F3, 0x9DB73B3C0D163F54,
        0x8181B65BABF4A975, 0x93C9B64042EAA240, 0x5570530829705592, 0x8638809E878787A0,
        0x41B9A79AF79AC208, 0x7A9BE42F2009A892, 0x29038D56BA6D2745, 0x5495C6ABF1E5DF51,
        0xAE13DBD561488933, 0x024D1FFA8904E389, 0xD1399712F99BF02E, 0x14C1D7C1CFFEC79E,
        0x1DE5279DAE3BED6F, 0xE941A33F85501303, 0xDA99DBBC9A03F379, 0xB7FC92F91D8E92E9,
        0xAE8E5CAA3CA04E85, 0x9CC62DF43B6EED74, 0xD863DBB5C59A91A0, 0xA1AB2190545B91D7,
        0x0875041E64C570F7, 0x5A594528BEBEF1CC, 0xFCDB3291DE21F0C0, 0x869EFD7F9F265A09};
    std::vector<Kat> table;
    int n = 0;
    for (int byte = 0; byte < 8; ++byte) {
        for (int bit = 7; bit >= 1; --bit) { // bit 0 of each byte is the parity bit
            std::uint64_t key = 0x0101010101010101ull;
            // Byte 0 is the highest one, hence 7 - byte. For byte 0 and bit 7 the shift is 63, and
            // clearing bit 56 then gives the key 0x8001010101010101; the last key, byte 7 and bit
            // 1, ends in 02.
            std::uint64_t one = std::uint64_t{1} << (8 * (7 - byte) + bit);
            // The set key bit makes the byte's parity even; the parity bit restores odd parity.
            key = (key | one) & ~(std::uint64_t{1} << (8 * (7 - byte)));
            // n runs on across both loops and reaches 56 at the end, the size of the table.
            table.push_back({key, 0, expected[n++]});
        }
    }
    expectKats(table);
}

// Every row enciphers a zero block, so the rows differ by their keys alone, and deciphering must
// bring each back to zero.
TEST(Des, PermutationOperation)
{
    expectKats({
        {0x1046913489980131, 0, 0x88D55E54F54C97B4}, {0x1007103489988020, 0, 0x0C0CC00C83EA48FD},
        {0x10071034C8980120, 0, 0x83BC8EF3A6570183}, {0x1046103489988020, 0, 0xDF725DCAD94EA2E9},
        {0x1086911519190101, 0, 0xE652B53B550BE8B0}, {0x1086911519580101, 0, 0xAF527120C485CBB0},
        {0x5107B01519580101, 0, 0x0F04CE393DB926D5}, {0x1007B01519190101, 0, 0xC9F00FFC74079067},
        {0x3107915498080101, 0, 0x7CFD82A593252B4E}, {0x3107919498080101, 0, 0xCB49A2F9E91363E3},
        {0x10079115B9080140, 0, 0x00B588BE70D23F56}, {0x3107911598080140, 0, 0x406A9A6AB43399AE},
        {0x1007D01589980101, 0, 0x6CB773611DCA9ADA}, {0x9107911589980101, 0, 0x67FD21C17DBB5D70},
        {0x9107D01589190101, 0, 0x9592CB4110430787}, {0x1007D01598980120, 0, 0xA6B7FF68A318DDD3},
        {0x1007940498190101, 0, 0x4D102196C914CA16}, {0x0107910491190401, 0, 0x2DFA9F4573594965},
        {0x0107910491190101, 0, 0xB46604816C0E0774}, {0x0107940491190401, 0, 0x6E7E6221A4F34E87},
        {0x19079210981A0101, 0, 0xAA85E74643233199}, {0x1007911998190801, 0, 0x2E5A19DB4D1962D6},
        {0x10079119981A0801, 0, 0x23A866A809D30894}, {0x1007921098190101, 0, 0xD812D961F017D320},
        {0x100791159819010B, 0, 0x055605816E58608F}, {0x1004801598190101, 0, 0xABD88E8B1B7716F1},
        {0x1004801598190102, 0, 0x537AC95BE69DA1E1}, {0x1004801598190108, 0, 0xAED0F6AE3C25CDD8},
        {0x1002911598100104, 0, 0xB3E35A5EE53E7B8D}, {0x1002911598190104, 0, 0x61C79C71921A2EF8},
        {0x1002911598100201, 0, 0xE2F5728F0995013C}, {0x1002911698100101, 0, 0x1AEAC39A61F0A464},
    });
}

// Key and plaintext both change from row to row, while the known-answer tables above hold one of
// the two fixed.
TEST(Des, SubstitutionTable)
{
    expectKats({
        {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},
        {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
        {0x07A1133E4A0B2686, 0x0248D43806F67172, 0x868EBB51CAB4599A},
        {0x3849674C2602319E, 0x51454B582DDF440A, 0x7178876E01F19B2A},
        {0x04B915BA43FEB5B6, 0x42FD443059577FA2, 0xAF37FB421F8C4095},
        {0x0113B970FD34F2CE, 0x059B5E0851CF143A, 0x86A560F10EC6D85B},
        {0x0170F175468FB5E6, 0x0756D8E0774761D2, 0x0CD3DA020021DC09},
        {0x43297FAD38E373FE, 0x762514B829BF486A, 0xEA676B2CB7DB2B7A},
        {0x07A7137045DA2A16, 0x3BDD119049372802, 0xDFD64A815CAF1A0F},
        {0x04689104C2FD3B2F, 0x26955F6835AF609A, 0x5C513C9C4886C088},
        {0x37D06BB516CB7546, 0x164D5E404F275232, 0x0A2AEEAE3FF4AB77},
        {0x1F08260D1AC2465E, 0x6B056E18759F5CCA, 0xEF1BF03E5DFA575A},
        {0x584023641ABA6176, 0x004BD6EF09176062, 0x88BF0DB6D70DEE56},
        {0x025816164629B007, 0x480D39006EE762F2, 0xA1F9915541020B56},
        {0x49793EBC79B3258F, 0x437540C8698F3CFA, 0x6FBF1CAFCFFD0556},
        {0x4FB05E1515AB73A7, 0x072D43A077075292, 0x2F22E49BAB7CA1AC},
        {0x49E95D6D4CA229BF, 0x02FE55778117F12A, 0x5A6B612CC26CCE4A},
        {0x018310DC409B26D6, 0x1D9D5C5018F728C2, 0x5F4C038ED12B2E41},
        {0x1C587F1C13924FEF, 0x305532286D6F295A, 0x63FAC0D034D9F793},
    });
}

TEST(Des, ThousandRandomBlocksEqualNettle)
{
    // The fixed seed makes a failing block number reproducible. Random keys seldom have proper
    // parity in all eight bytes; the comparison works because both ciphers ignore the parity bits.
    std::mt19937_64 rng(20240607);
    for (int i = 0; i < 1000; ++i) {
        const Block key = fromHex(rng());
        const Block plain = fromHex(rng());

        des_ctx ctx;
        des_set_key(&ctx,
                    reinterpret_cast<const std::uint8_t*>(key.data())); // weak keys are set too
        std::uint8_t reference[8];
        des_encrypt(&ctx, 8, reference, reinterpret_cast<const std::uint8_t*>(plain.data()));

        CDes des;
        des.initkey(key.data());
        Block ours = plain;
        des.encrypt8(ours.data());
        ASSERT_EQ(std::memcmp(ours.data(), reference, 8), 0) << "block " << i;
        // Deciphers our own output in place, which has just been shown equal to nettle's, so this
        // checks decrypt8 against the reference too.
        des.decrypt8(ours.data());
        ASSERT_EQ(ours, plain) << "block " << i;
    }
}

TEST(Des, BufferProcessesWholeBlocksOnly)
{
    CDes des;
    const Block key = fromHex(0x133457799BBCDFF1ull);
    des.initkey(key.data());

    // Two whole blocks and a tail of 4 bytes. The fill gives the blocks different contents: the
    // first starts with 1, the second with 8 * 7 + 1 = 57.
    std::array<char, 20> buffer{};
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<char>(i * 7 + 1);
    const auto original = buffer;
    des.encryptMac(buffer.data(), 20);

    // Bytes 0-15 are two independent blocks: each equals the block enciphered alone.
    for (int b = 0; b < 2; ++b) {
        Block alone;
        // Takes the plaintext from the untouched copy, since the buffer already holds ciphertext.
        // If the second block depended on the first, it would differ from the block enciphered
        // alone.
        std::memcpy(alone.data(), original.data() + 8 * b, 8);
        des.encrypt8(alone.data());
        EXPECT_EQ(std::memcmp(alone.data(), buffer.data() + 8 * b, 8), 0);
    }
    // The tail stays plaintext: a caller whose length is no multiple of 8 gets its last bytes back
    // unciphered.
    EXPECT_EQ(std::memcmp(buffer.data() + 16, original.data() + 16, 4), 0);

    des.decrypt(buffer.data(), 20);
    EXPECT_EQ(buffer, original);

    // Lengths below one block, zero and negative ones must leave the buffer alone rather than be
    // rounded up or turned into a huge unsigned count.
    for (int length : {7, 1, 0, -1, -100}) {
        auto copy = original;
        des.encryptMac(copy.data(), length);
        des.decrypt(copy.data(), length);
        EXPECT_EQ(copy, original) << "length " << length;
    }
    // The loop above would also pass if encryptMac changed the bytes and decrypt changed them
    // back, so enciphering is checked here by itself.
    auto seven = original;
    des.encryptMac(seven.data(), 7);
    EXPECT_EQ(seven, original);
}

TEST(Des, LargeBuffersInBandsEqualBlockByBlock)
{
    // Large enough to be shared out to threads: several bands, an odd block count and a tail
    // of 5 bytes that stays as it is.
    CDes des;
    const Block key = fromHex(0x0E329232EA6D0D73ull);
    des.initkey(key.data());
    std::mt19937_64 rng(7);
    // 3 * 65536 + 17 = 196625 blocks and 5 bytes, 1573005 bytes in all. The 17 keeps the blocks
    // from dividing evenly into bands.
    std::vector<char> original(8 * (3 * 64 * 1024 + 17) + 5);
    for (char& c : original)
        c = static_cast<char>(rng());
    std::vector<char> expected = original;
    // The condition stops before the incomplete block, so expected keeps the 5 tail bytes as they
    // were and the comparison covers them as well.
    for (std::size_t at = 0; at + 8 <= expected.size(); at += 8)
        des.encrypt8(expected.data() + at);
    std::vector<char> buffer = original;
    des.encryptMac(buffer.data(), static_cast<int>(buffer.size()));
    // ASSERT, because deciphering a wrong ciphertext would only add a second failure that says
    // nothing new.
    ASSERT_EQ(buffer, expected);
    des.decrypt(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(buffer, original);
}

TEST(Des, BuffersOfManyKeysAroundTheBatchSizeEqualBlockByBlock)
{
    // Buffers are ciphered many blocks at a time, the blocks beyond the last whole batch one by
    // one: every key and every count of blocks around the batch's size gives the bytes of the
    // block-by-block cipher, both ways.
    std::mt19937_64 rng(11);
    // The generator runs on through both loops, so each key and each buffer gets new random bytes.
    for (int k = 0; k < 6; ++k) {
        CDes des;
        const Block key = fromHex(rng());
        des.initkey(key.data());
        // Chosen around 256: one block short of it, exactly that, one over, twice that and 3 more,
        // and four times that with nothing left over.
        for (const std::size_t blocks : {255u, 256u, 257u, 515u, 1024u}) {
            SCOPED_TRACE(testing::Message() << "key " << k << ", " << blocks << " blocks");
            std::vector<char> original(8 * blocks);
            for (char& c : original)
                c = static_cast<char>(rng());
            // The reference comes from encrypt8, which the known answers and nettle have checked
            // on its own.
            std::vector<char> expected = original;
            for (std::size_t at = 0; at < expected.size(); at += 8)
                des.encrypt8(expected.data() + at);
            std::vector<char> buffer = original;
            des.encryptMac(buffer.data(), static_cast<int>(buffer.size()));
            ASSERT_EQ(buffer, expected);
            des.decrypt(buffer.data(), static_cast<int>(buffer.size()));
            ASSERT_EQ(buffer, original);
        }
    }
}

TEST(Des, ParityBitsDoNotChangeTheSchedule)
{
    CDes a, b, c;
    const Block key = fromHex(0x0123456789ABCDEFull);
    // Flips the lowest bit of each byte, giving 0x0022446688AACCEE; these are the bits DES leaves
    // out of the schedule.
    const Block lowBitsFlipped = fromHex(0x0123456789ABCDEFull ^ 0x0101010101010101ull);
    // The counter-check: the top bit of the first byte does count. Without it, a schedule that
    // ignored the key entirely would pass the test.
    const Block topBitFlipped = fromHex(0x0123456789ABCDEFull ^ 0x8000000000000000ull);
    a.initkey(key.data());
    b.initkey(lowBitsFlipped.data());
    c.initkey(topBitFlipped.data());
    EXPECT_TRUE(std::equal(a.schedule().begin(), a.schedule().end(), b.schedule().begin()));
    EXPECT_FALSE(std::equal(a.schedule().begin(), a.schedule().end(), c.schedule().begin()));
}

// The expected values show the rule: bit 7 is flipped when the lower seven bits hold an even
// number of ones, whatever bit 7 was. 0x41 has two ones there and becomes 0xC1, and 0xC1 goes back
// to 0x41; 0x7F has seven and stays. Bit 7 is not the bit DES ignores, so this transform changes
// the key schedule.
TEST(Des, ParityTransform)
{
    EXPECT_EQ(oddparity(0x41), 0xC1);
    EXPECT_EQ(oddparity(0xC1), 0x41);
    EXPECT_EQ(oddparity(0x7F), 0x7F);
    EXPECT_EQ(oddparity(0x80), 0x00);
    EXPECT_EQ(oddparity(0x00), 0x80);
    // Tries all 256 bytes: the transform undoes itself, and the lower seven bits never change.
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        EXPECT_EQ(oddparity(oddparity(byte)), byte);
        EXPECT_EQ(oddparity(byte) & 0x7F, byte & 0x7F);
    }
}

namespace {

using Field = std::array<char, 9>;

// Builds the key field that setparity works on: at most 8 characters, the rest zero, and a ninth
// byte that is always zero. Longer texts are cut, so characters after the eighth have no effect.
Field field(const char* text)
{
    Field f{};
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 8);
    std::memcpy(f.data(), text, n);
    return f;
}

// The expected form of one character after setparity, kept short for the tables below.
char p(char c)
{
    return static_cast<char>(oddparity(static_cast<std::uint8_t>(c)));
}

} // namespace

TEST(Des, SetParityVariants)
{
    const Field key = field("Abc#1234");

    Field same = key;
    setparity(same, 1, 1);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(same[j], p(key[j]));
    // The ninth byte is not transformed; if it were, the zero would have become 0x80.
    EXPECT_EQ(same[8], '\0');
    setparity(same, 1, 1);
    EXPECT_EQ(same, key); // applying it twice is the identity

    Field one = key;
    // Without further arguments the result for this key is the same as with 1, 1.
    setparity(one);
    EXPECT_EQ(one, (Field{p('A'), p('b'), p('c'), p('#'), p('1'), p('2'), p('3'), p('4'), 0}));

    Field older = key;
    // With 0, 1 only the first character counts. The later places hold a plain 'A', which is what
    // the transform gives for the already changed first byte: 0x41 to 0xC1 and back to 0x41.
    setparity(older, 0, 1);
    EXPECT_EQ(older, (Field{p('A'), 'A', 'A', 'A', 'A', 'A', 'A', 'A', 0}));

    Field shifted = key;
    // With 2, 2 each place takes the character after it: the 'A' drops out, and the eighth place
    // reads the zero terminator, which becomes 0x80.
    setparity(shifted, 2, 2);
    EXPECT_EQ(shifted,
              (Field{p('b'), p('c'), p('#'), p('1'), p('2'), p('3'), p('4'),
                     static_cast<char>(0x80), 0}));

    // Stored version 0 takes the byte in front of the field as 0: the key no longer depends on
    // the password.
    Field zero = key;
    // Each byte follows from the one before it: the assumed 0 gives 0x80, 0x80 gives 0, and so on
    // in turn.
    setparity(zero, 0, 0);
    EXPECT_EQ(zero,
              (Field{static_cast<char>(0x80), 0, static_cast<char>(0x80), 0,
                     static_cast<char>(0x80), 0, static_cast<char>(0x80), 0, 0}));
    // Another password and another second argument still give the same field, so the zero in the
    // last argument is what decides.
    Field zeroOther = field("other");
    setparity(zeroOther, 1, 0);
    EXPECT_EQ(zeroOther, zero);

    // Versions above 2 read zeros beyond the field instead of foreign memory.
    Field far = key;
    // All eight places now read past the ninth byte, and a zero there becomes 0x80.
    setparity(far, 9, 9);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(far[j], static_cast<char>(0x80));
}

TEST(Des, ShortPasswordPadsWithZeroBytesThatBecome0x80)
{
    Field key = field("ab");
    // Places 2 to 7 are zero after field("ab"). Zero has no bits set, an even count, so bit 7 is
    // switched on, and these padding bytes do enter the key.
    setparity(key, 1, 1);
    for (int j = 2; j < 8; ++j)
        EXPECT_EQ(key[j], static_cast<char>(0x80));
}

TEST(Des, SchedulesInTwoThreadsDoNotDisturbEachOther)
{
    // Each run has its own generator, cipher object and output, so the two threads could only
    // disturb each other through state shared between CDes objects.
    auto run = [](std::uint64_t seed, std::vector<char>& out) {
        std::mt19937_64 rng(seed);
        out.resize(8 * 4000);
        CDes des;
        // Sets a new key before every one of the 4000 blocks, so that key setup in one thread
        // often falls between setup and use in the other.
        for (std::size_t i = 0; i < out.size(); i += 8) {
            const Block key = fromHex(rng());
            des.initkey(key.data());
            const Block b = fromHex(rng());
            std::memcpy(out.data() + i, b.data(), 8);
            des.encrypt8(out.data() + i);
        }
    };
    std::vector<char> alone1, alone2, both1, both2;
    // The runs without a second thread come first and serve as the reference for the same seeds.
    run(1, alone1);
    run(2, alone2);
    // std::thread copies its arguments; std::ref makes the run write into the test's own vector.
    std::thread t1(run, 1, std::ref(both1));
    std::thread t2(run, 2, std::ref(both2));
    // Both threads must have ended before their vectors are read below.
    t1.join();
    t2.join();
    EXPECT_EQ(both1, alone1);
    EXPECT_EQ(both2, alone2);
}
