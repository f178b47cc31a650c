/*
 * Reads a package record into memory and writes one back in the same field order. Reading takes
 * the header first and the body only once its size has passed the checks. Scrambled values pass
 * through both ways unchanged. A record of which only the header was read has an empty body, so
 * writing it puts zeros in the body's place.
 */
#include "gallery/package/CFileData.h"

#include "gallery/package/PackageFile.h"

#include <QIODevice>

#include <algorithm>

using namespace gallery::package;

CFileData::CFileData(std::uint32_t size)
    : m_nUnpackedSize(size)
    , m_body(size)
{
}

bool CFileData::ReadFileHeader(PackageFile& file)
{
    // Zeroed, so that whatever lies beyond the name length becomes zero units, which end the name.
    std::array<std::uint8_t, 2 * kNameUnits> name{};
    // The chain reads the fields in file order. The size test comes last because only then does
    // bytesLeft count what follows the header. On failure, fields already read may hold new
    // values.
    if (!file.readU8(m_nType) || !file.readU8(m_nNameLength) || !file.readU32(m_nStoredSize)
        || !file.readBytes(std::span(name).first(m_nNameLength)) || !file.readU32(m_nUnpackedSize)
        || std::int64_t(m_nStoredSize) > file.bytesLeft())
        return false;
    m_szName.fill(u'\0');
    // Low byte first: the bytes 0x41 0x00 make the unit 'A'.
    for (std::size_t unit = 0; unit < kNameUnits; ++unit)
        m_szName[unit] = char16_t(name[2 * unit] | name[2 * unit + 1] << 8);
    m_nBodyPos = file.pos();
    m_body.clear();
    return true;
}

bool CFileData::ReadFileData(PackageFile& file)
{
    // The size is checked before the body is asked for: a package may claim gigabytes.
    if (!ReadFileHeader(file) || m_nStoredSize > kMaxStoredSize)
        return false;
    m_body.assign(m_nStoredSize, 0);
    return file.readBytes(m_body);
}

bool CFileData::WriteFileData(QIODevice& file) const
{
    QByteArray bytes;
    // Lowest byte first: 300 (0x12C) is written as 2C 01 00 00.
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char(value >> shift & 0xff));
    };
    bytes.append(char(m_nType));
    bytes.append(char(m_nNameLength));
    put32(m_nStoredSize);
    // An odd length ends on half a unit: 5 bytes are units 0 and 1 and the low byte of unit 2.
    for (std::size_t byte = 0; byte < m_nNameLength; ++byte) {
        const char16_t unit = m_szName[byte / 2];
        bytes.append(char(byte % 2 == 0 ? unit & 0xff : unit >> 8));
    }
    put32(m_nUnpackedSize);
    // The stored size rules, not the buffer: a stored size of 10 with a body of 4 gives 4 bytes
    // and 6 zeros, and a longer body is cut.
    const std::size_t fromBody = std::min<std::size_t>(m_body.size(), m_nStoredSize);
    bytes.append(reinterpret_cast<const char*>(m_body.data()), qsizetype(fromBody));
    bytes.append(QByteArray(qsizetype(m_nStoredSize - fromBody), '\0'));
    // A short write counts as failure too.
    return file.write(bytes) == bytes.size();
}

QString CFileData::nameText() const
{
    const auto end = std::find(m_szName.begin(), m_szName.end(), u'\0');
    return QString::fromUtf16(m_szName.data(), qsizetype(end - m_szName.begin()));
}

void CFileData::setName(const std::u16string& name)
{
    m_szName.fill(u'\0');
    const std::size_t units = std::min(name.size(), kNameUnits);
    std::copy_n(name.begin(), units, m_szName.begin());
    // Three units give 2 * (3 + 1) = 8 bytes. The cap of 254 keeps the length even and inside its
    // one-byte field.
    m_nNameLength = std::uint8_t(std::min<std::size_t>(2 * (units + 1), 254));
}
