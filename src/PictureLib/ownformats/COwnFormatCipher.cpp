// Row ciphers and key preparation of the own picture formats.
#include "PictureLib/ownformats/COwnFormatPicture.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"

#include <algorithm>
#include <cstring>

namespace {

// Largest piece a DES row chunk covers; the rest of the chunk's gap is exclusive-or (XOL) or
// left as it is (QUC, JRV).
constexpr std::int64_t kChunkBytes = 32;

// The exclusive-or rows: byte i is combined with (key copy byte 4 + i mod 4) + i. The same call
// enciphers and deciphers.
void xorRow(std::uint8_t* row, std::uint32_t length, const char* keyCopy)
{
    for (std::uint32_t i = 0; i < length; ++i) {
        const auto k = static_cast<std::uint8_t>(keyCopy[4 + i % 4]);
        row[i] ^= static_cast<std::uint8_t>(k + i);
    }
}

} // namespace

bool COwnFormatPicture::RowIsCiphered(std::int32_t y) const
{
    return m_kind == OwnFormatKind::XOL || y % 4 == 0;
}

void COwnFormatPicture::TakeKeyCopy()
{
    std::memset(szKeyCopy, 0, sizeof szKeyCopy);
    for (std::size_t i = 0; i < 8 && info.key[i] != '\0'; ++i)
        szKeyCopy[i] = info.key[i];
}

void COwnFormatPicture::PrepareKey(std::span<char, 9> key, unsigned current, unsigned stored) const
{
    if (m_kind == OwnFormatKind::XOL)
        setparity(key);
    else
        setparity(key, current, stored);
}

void COwnFormatPicture::EncrptDecrpt(std::uint8_t* row, std::uint32_t length, std::int32_t y,
                                     bool encipher)
{
    if (info.encption == 0 || row == nullptr)
        return;
    if ((y & 15) != 0) {
        xorRow(row, length, szKeyCopy);
        return;
    }
    if (m_kind == OwnFormatKind::XOL)
        CipherRowXol(row, length, encipher);
    else
        CipherRowQuc(row, length, encipher);
}

// Rows 0, 16, 32, ... of XOL: 32-byte DES chunks separated by exclusive-or gaps of at most a tenth
// of the row. The working key is prepared again before every chunk, so consecutive chunks of the
// picture alternate between the prepared and the plain password.
void COwnFormatPicture::CipherRowXol(std::uint8_t* row, std::uint32_t length, bool encipher)
{
    std::int64_t gap = length / 10;
    std::int64_t remaining = length;
    std::int64_t position = 0;
    while (remaining != 0) {
        TakeKeyCopy();
        PrepareKey(info.key, info.nImgVersion, dwFileVersion);
        m_des.initkey(info.key);
        const auto chunk = static_cast<int>(std::min(remaining, kChunkBytes));
        char* at = reinterpret_cast<char*>(row + position);
        if (encipher)
            m_des.encryptMac(at, chunk);
        else
            m_des.decrypt(at, chunk);
        position += kChunkBytes;
        const std::int64_t left = remaining - kChunkBytes;
        gap = std::min(gap, left);
        // A chunk shorter than 32 bytes ends the row: its "gap" is negative and covers nothing.
        for (std::int64_t k = 0; k < gap; ++k)
            row[position + k] ^= static_cast<std::uint8_t>(szKeyCopy[4 + k % 4]);
        if (gap > 0)
            position += gap;
        remaining = left - gap;
    }
}

// Rows 0, 16, 32, ... of QUC and JRV: chunks of 32 bytes back to back at the start of the row, as
// many as the count below allows; the rest of the row stays as it is. The key is prepared once
// per row.
void COwnFormatPicture::CipherRowQuc(std::uint8_t* row, std::uint32_t length, bool encipher)
{
    std::int64_t gap = length / 10;
    TakeKeyCopy();
    PrepareKey(info.key, info.nImgVersion, dwFileVersion);
    m_des.initkey(info.key);
    std::int64_t remaining = length;
    for (std::int64_t k = 0; remaining > 0; ++k) {
        const auto chunk = static_cast<int>(std::min(remaining, kChunkBytes));
        char* at = reinterpret_cast<char*>(row + kChunkBytes * k);
        if (encipher)
            m_des.encryptMac(at, chunk);
        else
            m_des.decrypt(at, chunk);
        const std::int64_t left = remaining - kChunkBytes;
        if (gap > left) {
            gap = left;
            remaining = -500;
        } else {
            remaining = left - gap - 500;
        }
    }
}

std::array<char, 9> COwnFormatPicture::PreparedHeadKey() const
{
    std::array<char, 9> key{};
    const auto headKey = OwnFormatKeys::headKey();
    std::copy(headKey.begin(), headKey.end(), key.begin());
    switch (m_kind) {
    case OwnFormatKind::XOL: setparity(key); break;
    case OwnFormatKind::QUC:
        // The writer's stored version equals its own, so writing and reading both use (V, F).
        setparity(key, info.nImgVersion, dwFileVersion);
        break;
    case OwnFormatKind::JRV:
        // The reader always prepares with current version 1; the writer does the same so that a
        // page of any version reads back (identical to (V, V) for the versions 0 and 1).
        setparity(key, 1, dwFileVersion);
        break;
    }
    return key;
}

std::array<char, 9> COwnFormatPicture::PreparedBodyKey()
{
    std::array<char, 9> key{};
    if (m_kind == OwnFormatKind::JRV) {
        // JRV bodies always use the first format password, whatever key the caller gave, on
        // writing as on reading, so every JRV page reads back.
        const std::string password = OwnFormatKeys::firstFormatPassword();
        std::copy_n(password.begin(), std::min<std::size_t>(password.size(), 8), key.begin());
        setparity(key, 1, dwFileVersion);
        return key;
    }
    // XOL and QUC prepare the working key in place (XOL does not use it further).
    PrepareKey(info.key, info.nImgVersion, dwFileVersion);
    std::copy_n(info.key, 9, key.begin());
    return key;
}
