// One reading of a template package: the trailer with its signature, the key block with the
// package key and where the records start, and the information block's nineteen fields. A plain
// class; every field starts zeroed. The readers report nothing: a file that cannot be opened
// leaves the object as it was, and a file whose positions or lengths do not fit leaves it zeroed,
// which the importer takes for a wrong signature.
#pragma once

#include "gallery/package/PackageFormat.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace gallery::package {
class PackageFile;
}

class exePackage {
public:
    // The signature read, the positions A, B and C and the key; false (and the object zeroed
    // unless the file could not be opened) when anything lies outside the file or its slot.
    bool readPackagePositions(const QString& path);
    // Fields 1 to 18, and 19 when the signature matches; false as above. Needs the positions.
    bool readPackageInfo(const QString& path);
    // Copies the L preview bytes into the file at outputPath (created or replaced). Alerts
    // "2004 :Unable to open File!" when the output cannot be written; a package that cannot be
    // read gives no message. Answers whether the preview was written.
    bool extractImageFile(const QString& path, const QString& outputPath) const;

    // One information field (tag, n, n bytes) into its place: a 32-bit number (n ≤ 4) or a byte
    // slot (n ≤ its size). False when n does not fit or the bytes are not in the file.
    using Place = std::variant<std::int32_t*, std::uint32_t*, std::span<std::uint8_t>>;
    static bool read(gallery::package::PackageFile& file, Place place);

    bool signatureMatches() const { return m_signature == gallery::package::kSignature; }
    // What the importer asks before it unpacks: the exact signature and field 19 at 0.
    bool isImportable() const { return signatureMatches() && m_nField19 == 0; }
    // The key's units up to the first zero unit.
    std::u16string_view key() const;
    // A text field as a string, up to its first zero unit.
    static QString text(const std::array<char16_t, gallery::package::kTextUnits>& field);

    std::int64_t m_nKeyPos = 0;    // A
    std::int64_t m_nInfoPos = 0;   // B
    std::int64_t m_nRecordPos = 0; // C
    std::array<char16_t, gallery::package::kKeyUnits> m_szKey{};
    std::int32_t m_nBorders = 0;     // field 1
    std::int32_t m_nBrushes = 0;     // field 2
    std::int32_t m_nBackgrounds = 0; // field 3
    std::int32_t m_nMasks = 0;       // field 4
    std::int32_t m_nTextures = 0;    // field 5
    std::array<std::uint8_t, gallery::package::kField6Slot> m_field6{};
    std::uint32_t m_nRecords = 0;                                       // field 7
    std::array<char16_t, gallery::package::kTextUnits> m_szDiskSpace{}; // field 8
    std::array<char16_t, gallery::package::kTextUnits> m_szField9{};
    std::array<char16_t, gallery::package::kTextUnits> m_szVolume{};    // field 10
    std::array<char16_t, gallery::package::kTextUnits> m_szCategory{};  // field 11
    std::array<char16_t, gallery::package::kTextUnits> m_szDimension{}; // field 12
    std::int32_t m_nDPI = 0;                                            // field 13
    std::array<std::array<char16_t, gallery::package::kTextUnits>, 4> m_szFields14To17{};
    std::int32_t m_nField18 = 0;
    std::int32_t m_nField19 = 0;
    std::array<std::uint8_t, 11> m_signature{};

private:
    bool readText(gallery::package::PackageFile& file,
                  std::array<char16_t, gallery::package::kTextUnits>& field);
};
