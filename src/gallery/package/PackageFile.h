// A package file opened for reading: its size known first, then fields read one at a time in
// little-endian order, each read refused when it would go past the end of the file.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <span>

namespace gallery::package {

class PackageFile {
public:
    // Opens the file for reading, only a regular file and without waiting; ok() tells whether
    // that worked.
    explicit PackageFile(const QString& path);

    bool ok() const { return m_ok; }
    std::int64_t size() const { return m_size; }
    std::int64_t pos() const { return m_pos; }
    std::int64_t bytesLeft() const { return m_size - m_pos; }

    // Goes to a position inside the file (the end counts); false outside it.
    bool seek(std::int64_t position);
    // Each answers false, reading nothing, when the bytes are not all in the file.
    bool readU8(std::uint8_t& value);
    bool readU32(std::uint32_t& value);
    bool readI32(std::int32_t& value);
    bool readI64(std::int64_t& value);
    bool readBytes(std::span<std::uint8_t> bytes);
    bool skip(std::int64_t count);

private:
    QFile m_file;
    std::int64_t m_size = 0;
    std::int64_t m_pos = 0;
    bool m_ok = false;
};

} // namespace gallery::package
