// DES block cipher (FIPS 46-3) with its key schedule held per object, and the key preparations
// that the own picture formats apply before building a schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One DES key schedule and the block and buffer transforms that use it.
//
// Each own-format coding owns its CDes, so two threads that code pictures at the same time never
// share a schedule. An object is not meant to be shared between threads; the transforms are const
// and allocate nothing.
class CDes {
public:
    // The schedule is zero until the first initkey.
    CDes() = default;

    // Builds the whole schedule from the 8 key bytes at key (byte 0 holds key bits 1 to 8, most
    // significant bit first; the least significant bit of each byte is the unused parity bit).
    void initkey(const char* key);

    // Enciphers or deciphers one 8-byte block in place with the current schedule.
    void encrypt8(char* block) const;
    void decrypt8(char* block) const;

    // Electronic-codebook processing of buffer[0 .. length - 1] in place: whole 8-byte blocks only,
    // the last length mod 8 bytes stay as they are; a length below 8 changes nothing.
    void encryptMac(char* buffer, int length) const;
    void decrypt(char* buffer, int length) const;

    // The 16 round sub-keys, 6 bytes each, in round order.
    std::span<const std::uint8_t, 96> schedule() const { return keys; }

    // The threads a buffer of `blocks` cipher blocks is shared out to: one per usable processor,
    // at most 4, and none beyond the first for less than 64 Ki blocks each.
    static std::size_t threadsFor(std::size_t blocks);

private:
    // Sub-key n (48 bits into 6 bytes); n = 0 first loads C and D, later rounds rely on the halves
    // that the previous call left, so it must be called for n = 0, 1, ..., 15 in that order.
    void KS(int n, const char* key, std::uint8_t* subkey);
    // Rotates a 28-bit half kept in the top 28 bits of 4 bytes left by shift bits.
    static void rotate(std::uint8_t* half, int shift);
    // The cipher function f(R, K), with the sub-key K's S-box groups as initkey lays them out.
    static std::uint32_t f(std::uint32_t r, std::uint32_t evenKey, std::uint32_t oddKey);
    void crypt8(char* block, bool decipher) const;
    // Count consecutive blocks at blocks, each as crypt8 does it.
    template <int Count>
    void cryptBlocks(char* blocks, bool decipher) const;
    // Blocks a buffer's bands cipher side by side.
    static constexpr int kSideBySide = 4;
    void cryptBuffer(char* buffer, int length, bool decipher) const;

    std::uint8_t keys[96] = {};
    // The same sub-keys, each S-box's six bits in a byte of their own, for f.
    std::uint32_t m_evenKeys[16] = {};
    std::uint32_t m_oddKeys[16] = {};
    std::uint8_t C[4] = {};
    std::uint8_t D[4] = {};
};

// The parity transform p: keeps the seven low bits of c and sets the top bit when c has an even
// number of one bits. It is its own inverse.
std::uint8_t oddparity(std::uint8_t c);

// Applies p to each of the 8 key bytes of a key field in place.
void setparity(std::span<char, 9> key);

// The version-dependent key preparation of the QUC and JRV formats, in place on a 9-byte key field
// (8 key bytes and a terminating byte): with current < stored the key becomes p(k0), k0, ..., k0;
// otherwise byte j becomes p of byte (stored - 1 + j) as the field holds it at that moment. Bytes
// outside the field (the one in front of it for stored 0, those behind the terminator for stored
// above 2) are taken as 0.
void setparity(std::span<char, 9> key, unsigned current, unsigned stored);
