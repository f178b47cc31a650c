/*
 * Reads a regular file through a position kept in m_pos and checked against the size taken at
 * opening. The integer readers go through readBytes(), and skip() goes through seek(), so those
 * two hold the bounds checks and move m_pos.
 */
#include "gallery/package/PackageFile.h"

#include "platform/Fs.h"

#include <array>

namespace gallery::package {

PackageFile::PackageFile(const QString& path)
{
    // A package can be any file the user points at: a pipe or a device is refused, never waited
    // on.
    m_ok = platform::Fs::openRegularFile(path, m_file) == platform::ReadStatus::Ok;
    if (m_ok)
        m_size = m_file.size();
}

bool PackageFile::seek(std::int64_t position)
{
    if (!m_ok || position < 0 || position > m_size || !m_file.seek(position))
        return false;
    m_pos = position;
    return true;
}

bool PackageFile::readBytes(std::span<std::uint8_t> bytes)
{
    const auto count = std::int64_t(bytes.size());
    // After a failed open the size stays 0 and m_ok is false, so even an empty read is refused.
    if (!m_ok || count > bytesLeft())
        return false;
    if (count == 0)
        return true;
    if (m_file.read(reinterpret_cast<char*>(bytes.data()), count) != count)
        return false;
    m_pos += count;
    return true;
}

bool PackageFile::skip(std::int64_t count)
{
    // Comparing with bytesLeft() first keeps m_pos + count from overflowing.
    return count >= 0 && count <= bytesLeft() && seek(m_pos + count);
}

bool PackageFile::readU8(std::uint8_t& value)
{
    return readBytes({&value, 1});
}

bool PackageFile::readU32(std::uint32_t& value)
{
    std::array<std::uint8_t, 4> b{};
    if (!readBytes(b))
        return false;
    // The first byte is the lowest: 01 02 00 00 gives 1 + 2 * 256 = 513.
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
        | std::uint32_t(b[3]) << 24;
    return true;
}

bool PackageFile::readI32(std::int32_t& value)
{
    std::uint32_t raw = 0;
    if (!readU32(raw))
        return false;
    value = std::int32_t(raw);
    return true;
}

bool PackageFile::readI64(std::int64_t& value)
{
    // The low half comes first in the file.
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (!readU32(low) || !readU32(high))
        return false;
    value = std::int64_t(std::uint64_t(high) << 32 | low);
    return true;
}

} // namespace gallery::package
