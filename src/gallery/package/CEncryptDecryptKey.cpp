/*
 * Unscrambles UTF-16 texts in place and numbers by value, holding no state. A text is XORed with
 * the repeating key and then has its units shuffled in a way chosen by its length, while a number
 * loses one digit taken from the key. The steps measure the length anew up to the first zero unit,
 * so none of them may bring a zero into the text.
 */
#include "gallery/package/CEncryptDecryptKey.h"

#include <algorithm>
#include <utility>

std::uint32_t CEncryptDecryptKey::keyDigit(std::u16string_view key)
{
    // Zeros are passed over like letters: "a07b3" gives 7.
    for (const char16_t unit : key) {
        if (unit >= u'1' && unit <= u'9')
            return std::uint32_t(unit - u'0');
    }
    return 0;
}

std::uint32_t CEncryptDecryptKey::DecryptNumberUsingKey(std::uint32_t number,
                                                        std::u16string_view key)
{
    // Unsigned arithmetic wraps: 2 less digit 5 is 4294967293, whose low byte 253 is also 2 - 5
    // modulo 256.
    return number - keyDigit(key);
}

std::size_t CEncryptDecryptKey::StringLength(std::span<const char16_t> text)
{
    return std::size_t(std::find(text.begin(), text.end(), u'\0') - text.begin());
}

void CEncryptDecryptKey::XOR(std::span<char16_t> text, std::u16string_view key)
{
    // The modulo below would divide by zero with an empty key.
    if (key.empty())
        return;
    const std::size_t n = StringLength(text);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t keyUnit = key[i % key.size()];
        // A unit equal to its key unit would become zero and cut the text short.
        if (text[i] != keyUnit)
            text[i] = char16_t(text[i] ^ keyUnit);
    }
}

void CEncryptDecryptKey::Swap(std::span<char16_t> text)
{
    const std::size_t n = StringLength(text);
    // Written as i + 1 < n because n - 1 would wrap for an empty text. "abcde" becomes "badce".
    for (std::size_t i = 0; i + 1 < n; i += 2)
        std::swap(text[i], text[i + 1]);
}

void CEncryptDecryptKey::Rotate(std::span<char16_t> text, bool direction)
{
    const std::size_t n = StringLength(text);
    // With no units, end - 1 would lie before the start. "abc" becomes "cab" when direction is
    // true and "bca" when it is false.
    if (n < 2)
        return;
    const auto first = text.begin();
    const auto end = first + std::ptrdiff_t(n);
    if (direction)
        std::rotate(first, end - 1, end);
    else
        std::rotate(first, first + 1, end);
}

void CEncryptDecryptKey::DecryptUsingKey(std::span<char16_t> text, std::u16string_view key)
{
    const std::size_t n = StringLength(text);
    if (n == 0)
        return;
    // XOR comes first because key units are matched to positions before the shuffle. It keeps the
    // length, so n still holds: 4 units (4 % 3 = 1) move the first to the end, 5 units move the
    // last to the front.
    XOR(text, key);
    switch (n % 3) {
    case 0: Swap(text); break;
    case 1: Rotate(text, false); break;
    default: Rotate(text, true); break;
    }
}
