// Test-only template packages: a package described field by field, written as the reader expects
// it (records through CFileData::WriteFileData, zlib data from Python's zlib, numbers and names
// scrambled with the package key), with knobs that damage one field at a time.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace packagetest {

struct Record {
    Record() = default;
    Record(std::uint8_t recordType, std::u16string recordName, QByteArray recordContent)
        : type(recordType)
        , name(std::move(recordName))
        , content(std::move(recordContent))
    {
    }

    std::uint8_t type = 17;
    std::u16string name;
    QByteArray content;
    // Damage: the zlib data in place of the content's, the claimed unpacked and stored sizes
    // (before scrambling), the stored size and name length as written.
    std::optional<QByteArray> zlibData;
    std::optional<std::uint32_t> unpackedSize;
    std::optional<std::uint32_t> storedSize;
    std::optional<std::uint32_t> rawStoredSize;
    // Zero bytes the body holds after its zlib data and 4 + d bytes, left out of a written file
    // as a hole (the stored size counts them), so that a package of gigabytes stays small.
    std::uint64_t hole = 0;
};

struct Package {
    QByteArray prefix = "MZ stub of the self-extractor";
    QByteArray preview;
    std::u16string key = u"A07";
    // Written as the key length byte instead of twice the key's units.
    std::optional<std::uint8_t> keyLength;
    std::int32_t borders = 0, brushes = 1, backgrounds = 0, masks = 0, textures = 0;
    std::u16string diskSpace = u"1 MB";
    std::u16string volume = u"Flowers";
    std::u16string category = u"Nature";
    std::u16string dimension = u"30 x 20 cm";
    std::int32_t dpi = 300;
    std::int32_t field19 = 0;
    std::optional<std::uint32_t> recordCount;
    // Written as the byte count of field 10 instead of its 260-byte slot.
    std::optional<std::uint32_t> volumeSlot;
    // Damage of the trailer and directory.
    std::optional<std::int64_t> p, a, b;
    std::optional<std::int32_t> previewLength;
    std::uint8_t lastSignatureByte = 0;
    std::vector<Record> records;
};

// Python's zlib.compress of the bytes; empty, with a test failure recorded, when python3 is
// missing or fails.
QByteArray pythonZlib(const QByteArray& bytes);
// The package's bytes (its holes as zero bytes); empty when the zlib data could not be made.
QByteArray build(const Package& package);
// Writes the package, its records' holes left sparse.
bool writePackage(const QString& path, const Package& package);
// A small JPEG picture for previews.
QByteArray previewJpeg();

// The scrambling the reader undoes: numbers plus the key's first non-zero digit, texts by the
// inverse of the text rule.
std::uint32_t scrambleNumber(std::uint32_t number, const std::u16string& key);
std::u16string scrambleText(std::u16string text, const std::u16string& key);

} // namespace packagetest
