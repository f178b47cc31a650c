// Bitsliced DES: 256 blocks in 64 words of 256 bits, word p holding DES bit p + 1 of every block.
#include "PictureLib/ownformats/DesBitslice.h"

#include "PictureLib/ownformats/des_tables.h"

#include <cstring>
#include <utility>

namespace picturelib::des {

namespace {

// One bit of each of the 256 blocks of a batch: lane g holds blocks 64g to 64g + 63, block j of
// the lane in bit j. Without a wider vector unit the compiler splits the operations in halves.
using Word = std::uint64_t __attribute__((vector_size(32)));
constexpr int kLanes = 4;
constexpr std::size_t kLaneBlocks = 64;
static_assert(kLanes * kLaneBlocks == kBatchBlocks);

// Blocks are big-endian: byte 0 holds bits 1 to 8.
std::uint64_t loadBlock(const char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return __builtin_bswap64(x);
}

void storeBlock(std::uint64_t x, char* p)
{
    x = __builtin_bswap64(x);
    std::memcpy(p, &x, 8);
}

// Transposes a 64 x 64 bit matrix in place: afterwards bit y of a[x] is what bit 63 - x of
// a[63 - y] was. Its own inverse.
[[gnu::always_inline]] inline void transpose64(std::uint64_t* a)
{
    std::uint64_t mask = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = (a[k] ^ (a[k | j] >> j)) & mask;
            a[k] ^= t;
            a[k | j] ^= t << j;
        }
    }
}

// The position in f(R, K) (0-based) of each S-box output bit, S1's four first: the inverse of P.
constexpr std::array<std::uint8_t, 32> inverseP()
{
    std::array<std::uint8_t, 32> inverse{};
    for (int j = 0; j < 32; ++j)
        inverse[kP[j] - 1] = std::uint8_t(j);
    return inverse;
}
constexpr std::array<std::uint8_t, 32> kPInverse = inverseP();

// S-box Box on six words of inputs (bits 1 to 6): each output bit is the OR, over the four rows
// (bits 1 and 6), of the row's choice AND the OR of the inner values (bits 2 to 5) whose entry
// has that bit. The entries are known when compiling, so only those terms are made; XORs its
// four output bits into their places of f in `out`.
template <int Box>
[[gnu::always_inline]] inline void substitute(const Word (&in)[6], Word* out)
{
    const Word hi[4] = {~(in[1] | in[2]), ~in[1] & in[2], in[1] & ~in[2], in[1] & in[2]};
    const Word lo[4] = {~(in[3] | in[4]), ~in[3] & in[4], in[3] & ~in[4], in[3] & in[4]};
    const Word row[4] = {~(in[0] | in[5]), ~in[0] & in[5], in[0] & ~in[5], in[0] & in[5]};
    Word inner[16];
#pragma GCC unroll 16
    for (int c = 0; c < 16; ++c)
        inner[c] = hi[c >> 2] & lo[c & 3];
#pragma GCC unroll 4
    for (int bit = 0; bit < 4; ++bit) {
        Word result = {};
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r) {
            Word any = {};
#pragma GCC unroll 16
            for (int c = 0; c < 16; ++c) {
                if ((kS[Box][r * 16 + c] >> (3 - bit)) & 1)
                    any |= inner[c];
            }
            result |= row[r] & any;
        }
        out[kPInverse[4 * Box + bit]] ^= result;
    }
}

// S-box Box's part of one round: its six inputs, E(R) with the round's key bits (masks of 0 or
// all ones) XORed in, and its outputs XORed into L.
template <int Box>
[[gnu::always_inline]] inline void sboxStep(const Word* r, Word* l, const std::uint64_t* key)
{
    Word in[6];
#pragma GCC unroll 6
    for (int k = 0; k < 6; ++k) {
        const std::uint64_t m = key[6 * Box + k];
        in[k] = r[kE[6 * Box + k] - 1] ^ Word { m, m, m, m };
    }
    substitute<Box>(in, l);
}

// One round: l ^= f(r, K).
template <int... Box>
[[gnu::always_inline]] inline void round(const Word* r, Word* l, const std::uint64_t* key,
                                         std::integer_sequence<int, Box...>)
{
    (sboxStep<Box>(r, l, key), ...);
}

// The masks of the 16 rounds' sub-keys, in the order the rounds use them.
struct KeyMasks {
    std::uint64_t bits[16][48];
};

KeyMasks keyMasks(std::span<const std::uint8_t, 96> schedule, bool decipher)
{
    KeyMasks masks{};
    for (int n = 0; n < 16; ++n) {
        const int round = decipher ? 15 - n : n;
        for (int i = 0; i < 48; ++i) {
            const bool set = (schedule[std::size_t(6 * round + i / 8)] >> (7 - i % 8)) & 1;
            masks.bits[n][i] = set ? ~std::uint64_t{0} : 0;
        }
    }
    return masks;
}

// One batch, built for the widest vector unit the processor has (chosen once at load); the
// same logic in every build.
__attribute__((target_clones("avx2", "default"))) void cryptBatch(const KeyMasks& masks,
                                                                  char* blocks)
{
    // The blocks' bits as words: lane g's 64 blocks in reverse order, so that after the
    // transposition word p holds DES bit p + 1 of block j in bit j.
    Word bits[64];
    for (int g = 0; g < kLanes; ++g) {
        std::uint64_t lane[64];
        for (std::size_t j = 0; j < kLaneBlocks; ++j)
            lane[63 - j] = loadBlock(blocks + 8 * (kLaneBlocks * std::size_t(g) + j));
        transpose64(lane);
        for (int p = 0; p < 64; ++p)
            bits[p][g] = lane[p];
    }
    // IP chooses the words of L0 and R0.
    Word halves[2][32];
    for (int i = 0; i < 32; ++i) {
        halves[0][i] = bits[kIP[i] - 1];
        halves[1][i] = bits[kIP[32 + i] - 1];
    }
    Word* l = halves[0];
    Word* r = halves[1];
    for (int n = 0; n < 16; ++n) {
        round(r, l, masks.bits[n], std::make_integer_sequence<int, 8>{});
        std::swap(l, r);
    }
    // The output is IP^-1 of R16 followed by L16.
    for (int q = 0; q < 64; ++q) {
        const int source = kFP[q] - 1;
        bits[q] = source < 32 ? r[source] : l[source - 32];
    }
    for (int g = 0; g < kLanes; ++g) {
        std::uint64_t lane[64];
        for (int p = 0; p < 64; ++p)
            lane[p] = bits[p][g];
        transpose64(lane);
        for (std::size_t j = 0; j < kLaneBlocks; ++j)
            storeBlock(lane[63 - j], blocks + 8 * (kLaneBlocks * std::size_t(g) + j));
    }
}

} // namespace

void cryptBatches(std::span<const std::uint8_t, 96> schedule, char* blocks, std::size_t batches,
                  bool decipher)
{
    if (batches == 0)
        return;
    const KeyMasks masks = keyMasks(schedule, decipher);
    for (std::size_t b = 0; b < batches; ++b)
        cryptBatch(masks, blocks + 8 * kBatchBlocks * b);
}

} // namespace picturelib::des
