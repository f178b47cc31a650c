// One file record of a template package in memory: type, name, sizes and the body as read. The
// type, the unpacked size and the name are stored scrambled (CEncryptDecryptKey).
#pragma once

#include "gallery/package/PackageFormat.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

namespace gallery::package {
class PackageFile;
}

class CFileData {
public:
    CFileData() = default;
    // A record whose unpacked size is size, with a body buffer of that many bytes.
    explicit CFileData(std::uint32_t size);

    // Reads type, name length, stored size, the name's bytes, unpacked size and the body. False,
    // with nothing read past the file, when a field or the body is not in the file, or when the
    // body is larger than any record may be (kMaxStoredSize): nothing is held for it then.
    bool ReadFileData(gallery::package::PackageFile& file);
    // The same without the body: the file is left at its start (m_nBodyPos), so that the body can
    // be read in pieces. False as above, except that a body of any size is accepted.
    bool ReadFileHeader(gallery::package::PackageFile& file);
    // Writes the same fields in the same order as they stand (the name's name-length bytes, the
    // stored-size bytes of the body, zeros where the body is shorter).
    bool WriteFileData(QIODevice& file) const;

    // The name's units up to the first zero unit.
    QString nameText() const;
    // Sets the name's units (and name length, in bytes, with the ending zero unit when it fits).
    void setName(const std::u16string& name);

    std::uint8_t m_nType = 0;
    std::uint8_t m_nNameLength = 0;
    std::uint32_t m_nStoredSize = 0;
    std::uint32_t m_nUnpackedSize = 0;
    std::array<char16_t, gallery::package::kNameUnits> m_szName{};
    // The unscrambled name, set by the importer.
    QString m_strName;
    // Where the body starts in the file, set by the readers.
    std::int64_t m_nBodyPos = 0;
    std::vector<std::uint8_t> m_body;
};
