// The package's own scrambling of record numbers and names, undone with the key the package
// carries. Texts are UTF-16 units ending at the first zero unit (or at the end of their slot).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class CEncryptDecryptKey {
public:
    // The number less the key's first non-zero decimal digit, modulo 2^32 (a caller of a one-byte
    // field keeps the low byte, which is the same rule modulo 256).
    static std::uint32_t DecryptNumberUsingKey(std::uint32_t number, std::u16string_view key);
    // XOR, then by the text's length n mod 3: Swap (0), Rotate(NO) (1), Rotate(YES) (2).
    static void DecryptUsingKey(std::span<char16_t> text, std::u16string_view key);
    // Unit i combined with key unit i mod key length, a unit equal to its key unit kept.
    static void XOR(std::span<char16_t> text, std::u16string_view key);
    // Units 0 and 1 exchanged, 2 and 3, ...; with an odd length the last stays.
    static void Swap(std::span<char16_t> text);
    // YES: the last unit to the front; NO: the first unit to the end.
    static void Rotate(std::span<char16_t> text, bool direction);
    static std::size_t StringLength(std::span<const char16_t> text);
    // The value of the key's first digit "1" to "9"; 0 when it has none.
    static std::uint32_t keyDigit(std::u16string_view key);
};
