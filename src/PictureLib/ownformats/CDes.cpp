// DES as published in FIPS 46-3: standard tables, table-driven permutations and S-boxes.
#include "PictureLib/ownformats/CDes.h"

#include "PictureLib/ownformats/DesBitslice.h"
#include "PictureLib/ownformats/des_tables.h"
#include "platform/UsableCores.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Table64 = std::array<std::uint8_t, 64>;
using picturelib::des::kFP;
using picturelib::des::kIP;
using picturelib::des::kP;
using picturelib::des::kS;

// Permuted choices of the key schedule: PC-1 gives C (first 28) and D (last 28).
constexpr std::array<std::uint8_t, 56> kPC1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr std::array<std::uint8_t, 48> kPC2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Left rotations of C and D for rounds 1 to 16.
constexpr std::array<int, 16> kShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// A 64-bit permutation as eight lookup tables, one per input byte, so a block is permuted with
// eight loads and ORs.
using ByteTable = std::array<std::array<std::uint64_t, 256>, 8>;

constexpr ByteTable makeByteTable(const Table64& table)
{
    ByteTable result{};
    for (int i = 0; i < 64; ++i) {
        const int src = table[i] - 1; // 0 = most significant bit of byte 0
        const int byte = src / 8;
        const int bitInByte = 7 - src % 8;
        for (int v = 0; v < 256; ++v) {
            if ((v >> bitInByte) & 1)
                result[byte][v] |= std::uint64_t{1} << (63 - i);
        }
    }
    return result;
}

constexpr ByteTable kIPTable = makeByteTable(kIP);
constexpr ByteTable kFPTable = makeByteTable(kFP);

// S-box i followed by P, indexed by the 6-bit S-box input: f is then eight lookups and ORs.
using SPTable = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SPTable makeSPTable()
{
    SPTable result{};
    for (int box = 0; box < 8; ++box) {
        for (int in = 0; in < 64; ++in) {
            const int row = ((in >> 4) & 2) | (in & 1); // outer two bits
            const int col = (in >> 1) & 15;             // inner four bits
            const std::uint32_t s = std::uint32_t{kS[box][row * 16 + col]} << (28 - 4 * box);
            std::uint32_t out = 0;
            for (int k = 0; k < 32; ++k) {
                if ((s >> (32 - kP[k])) & 1)
                    out |= std::uint32_t{1} << (31 - k);
            }
            result[box][in] = out;
        }
    }
    return result;
}

constexpr SPTable kSP = makeSPTable();

std::uint64_t permute(const ByteTable& table, std::uint64_t x)
{
    std::uint64_t out = 0;
    for (int byte = 0; byte < 8; ++byte)
        out |= table[byte][(x >> (56 - 8 * byte)) & 0xFF];
    return out;
}

// Blocks are big-endian: byte 0 holds bits 1 to 8.
std::uint64_t loadBlock(const char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(x) : x;
}

void storeBlock(std::uint64_t x, char* p)
{
    if constexpr (std::endian::native == std::endian::little)
        x = __builtin_bswap64(x);
    std::memcpy(p, &x, 8);
}

// Bit n (1-based, most significant bit of byte 0 first) of a byte string.
int bitAt(const std::uint8_t* bytes, int n)
{
    --n;
    return (bytes[n / 8] >> (7 - n % 8)) & 1;
}

void setBit(std::uint8_t* bytes, int n, int value)
{
    --n;
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (n % 8));
    if (value)
        bytes[n / 8] |= mask;
    else
        bytes[n / 8] &= static_cast<std::uint8_t>(~mask);
}

} // namespace

void CDes::initkey(const char* key)
{
    for (int n = 0; n < 16; ++n) {
        KS(n, key, keys + 6 * n);
        std::uint64_t k = 0;
        for (int i = 0; i < 6; ++i)
            k = (k << 8) | keys[6 * n + i];
        // The 6-bit group of S-box b sits where f finds that box's input: the even boxes in
        // the first word, the odd ones in the second, box 0 and 1 in the top byte.
        const auto group = [k](int box) { return std::uint32_t(k >> (42 - 6 * box)) & 63u; };
        m_evenKeys[n] = group(0) << 24 | group(2) << 16 | group(4) << 8 | group(6);
        m_oddKeys[n] = group(1) << 24 | group(3) << 16 | group(5) << 8 | group(7);
    }
}

void CDes::KS(int n, const char* key, std::uint8_t* subkey)
{
    if (n == 0) {
        const auto* k = reinterpret_cast<const std::uint8_t*>(key);
        std::memset(C, 0, sizeof C);
        std::memset(D, 0, sizeof D);
        for (int i = 0; i < 28; ++i) {
            setBit(C, i + 1, bitAt(k, kPC1[i]));
            setBit(D, i + 1, bitAt(k, kPC1[28 + i]));
        }
    }
    rotate(C, kShifts[n]);
    rotate(D, kShifts[n]);
    std::memset(subkey, 0, 6);
    for (int i = 0; i < 48; ++i) {
        const int src = kPC2[i];
        setBit(subkey, i + 1, src <= 28 ? bitAt(C, src) : bitAt(D, src - 28));
    }
}

void CDes::rotate(std::uint8_t* half, int shift)
{
    std::uint32_t v = (std::uint32_t{half[0]} << 24) | (std::uint32_t{half[1]} << 16)
        | (std::uint32_t{half[2]} << 8) | half[3];
    v >>= 4; // the 28 bits, right-aligned
    v = ((v << shift) | (v >> (28 - shift))) & 0x0FFFFFFFu;
    v <<= 4;
    half[0] = static_cast<std::uint8_t>(v >> 24);
    half[1] = static_cast<std::uint8_t>(v >> 16);
    half[2] = static_cast<std::uint8_t>(v >> 8);
    half[3] = static_cast<std::uint8_t>(v);
}

std::uint32_t CDes::f(std::uint32_t r, std::uint32_t evenKey, std::uint32_t oddKey)
{
    // The expansion E gives S-box b the six bits of R from bit 4b to bit 4b + 5 (1-based from
    // the most significant, bit 0 being bit 32 and bit 33 being bit 1): R rotated right by
    // 27 - 4b holds them in its low six bits. Rotated right by 3 R has the even boxes' inputs
    // at the bottom of its four bytes, rotated left by 1 the odd boxes'.
    const std::uint32_t even = std::rotr(r, 3) ^ evenKey;
    const std::uint32_t odd = std::rotl(r, 1) ^ oddKey;
    return kSP[0][(even >> 24) & 63] | kSP[2][(even >> 16) & 63] | kSP[4][(even >> 8) & 63]
        | kSP[6][even & 63] | kSP[1][(odd >> 24) & 63] | kSP[3][(odd >> 16) & 63]
        | kSP[5][(odd >> 8) & 63] | kSP[7][odd & 63];
}

void CDes::crypt8(char* block, bool decipher) const
{
    cryptBlocks<1>(block, decipher);
}

template <int Count>
void CDes::cryptBlocks(char* blocks, bool decipher) const
{
    // Count blocks side by side: their rounds do not wait on one another, so the processor
    // overlaps them.
    std::uint32_t l[Count];
    std::uint32_t r[Count];
#pragma GCC unroll 8
    for (int i = 0; i < Count; ++i) {
        const std::uint64_t x = permute(kIPTable, loadBlock(blocks + 8 * i));
        l[i] = static_cast<std::uint32_t>(x >> 32);
        r[i] = static_cast<std::uint32_t>(x);
    }
    for (int round = 0; round < 16; ++round) {
        const int n = decipher ? 15 - round : round;
#pragma GCC unroll 8
        for (int i = 0; i < Count; ++i) {
            const std::uint32_t next = l[i] ^ f(r[i], m_evenKeys[n], m_oddKeys[n]);
            l[i] = r[i];
            r[i] = next;
        }
    }
    // The output is IP^-1 of R16 followed by L16.
#pragma GCC unroll 8
    for (int i = 0; i < Count; ++i)
        storeBlock(permute(kFPTable, (std::uint64_t{r[i]} << 32) | l[i]), blocks + 8 * i);
}

void CDes::encrypt8(char* block) const
{
    crypt8(block, false);
}

void CDes::decrypt8(char* block) const
{
    crypt8(block, true);
}

std::size_t CDes::threadsFor(std::size_t blocks)
{
    constexpr std::size_t kBlocksPerThread = 64 * 1024;
    return std::min<std::size_t>(std::clamp(platform::usableCores(), 1, 4),
                                 (blocks + kBlocksPerThread - 1) / kBlocksPerThread);
}

void CDes::cryptBuffer(char* buffer, int length, bool decipher) const
{
    if (buffer == nullptr || length < 8)
        return;
    // Each 8-byte block is ciphered on its own, so a picture body's blocks are shared out to a
    // few threads in whole-block bands; the bytes are the same as one thread's.
    const std::size_t blocks = std::size_t(length) / 8;
    const std::size_t threads = threadsFor(blocks);
    auto band = [this, buffer, decipher](std::size_t first, std::size_t end) {
        // Whole batches bitsliced, the rest block by block.
        const std::size_t batches = (end - first) / picturelib::des::kBatchBlocks;
        picturelib::des::cryptBatches(keys, buffer + first * 8, batches, decipher);
        std::size_t block = first + batches * picturelib::des::kBatchBlocks;
        for (; block + kSideBySide <= end; block += kSideBySide)
            cryptBlocks<kSideBySide>(buffer + block * 8, decipher);
        for (; block < end; ++block)
            crypt8(buffer + block * 8, decipher);
    };
    if (threads <= 1) {
        band(0, blocks);
        return;
    }
    const std::size_t step = (blocks + threads - 1) / threads;
    std::vector<std::thread> workers;
    for (std::size_t first = step; first < blocks; first += step)
        workers.emplace_back(band, first, std::min(blocks, first + step));
    band(0, std::min(blocks, step));
    for (std::thread& worker : workers)
        worker.join();
}

void CDes::encryptMac(char* buffer, int length) const
{
    cryptBuffer(buffer, length, false);
}

void CDes::decrypt(char* buffer, int length) const
{
    cryptBuffer(buffer, length, true);
}

std::uint8_t oddparity(std::uint8_t c)
{
    const int ones = std::popcount(c);
    return static_cast<std::uint8_t>((c & 0x7F) | (((1 + ones) % 2) ? 0x80 : 0));
}

void setparity(std::span<char, 9> key)
{
    for (int j = 0; j < 8; ++j)
        key[j] = static_cast<char>(oddparity(static_cast<std::uint8_t>(key[j])));
}

void setparity(std::span<char, 9> key, unsigned current, unsigned stored)
{
    auto p = [](char c) { return static_cast<char>(oddparity(static_cast<std::uint8_t>(c))); };
    if (current < stored) {
        const char k0 = key[0];
        key[0] = p(k0);
        // Each later byte is p of the new byte 0, that is the old byte 0 (p is its own inverse).
        for (int j = 1; j < 8; ++j)
            key[j] = p(key[0]);
        return;
    }
    for (unsigned j = 0; j < 8; ++j) {
        // Position of the source byte relative to the field, which may lie outside it.
        const long long source = static_cast<long long>(stored) - 1 + j;
        const char byte = (source >= 0 && source < 9) ? key[static_cast<std::size_t>(source)]
                                                      : '\0';
        key[j] = p(byte);
    }
}
