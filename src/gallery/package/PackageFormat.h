// The on-disk constants of template packages: the trailer found from the end of the file, the
// slots of the information fields and the limits every length is checked against.
#pragma once

#include <array>
#include <cstdint>

namespace gallery::package {

// "DVN_PRJ_70" and one zero byte: the last 11 bytes of a package.
inline constexpr std::array<std::uint8_t, 11> kSignature = {'D', 'V', 'N', '_', 'P', 'R',
                                                            'J', '_', '7', '0', 0};
// The trailer: position P (8 bytes) then the signature, at the very end.
inline constexpr std::int64_t kTrailerSize = 19;
// A and B lie 25 and 17 bytes before P.
inline constexpr std::int64_t kDirectoryOffset = 25;
// The 5 bytes between the preview picture and the key length.
inline constexpr std::int64_t kKeyGap = 5;
// The longest key: 36 UTF-16 units.
inline constexpr std::uint8_t kMaxKeyBytes = 72;
inline constexpr std::size_t kKeyUnits = 36;

// Slots of the information fields, in bytes.
inline constexpr std::uint32_t kNumberSlot = 4;
inline constexpr std::uint32_t kField6Slot = 12;
inline constexpr std::uint32_t kTextSlot = 260;
inline constexpr std::size_t kTextUnits = kTextSlot / 2;
// Units of a record's name.
inline constexpr std::size_t kNameUnits = 260;

// A record's unpacked file is never larger than this, whatever the package claims.
inline constexpr std::uint32_t kMaxUnpackedSize = 512u * 1024u * 1024u;
// A record's body (its zlib data, 4 bytes and the key digit's count after it) is never larger
// than zlib's bound for the largest unpacked file allows; a larger one is refused before any of
// it is read.
inline constexpr std::uint32_t kMaxStoredSize = kMaxUnpackedSize + (kMaxUnpackedSize >> 12)
    + (kMaxUnpackedSize >> 14) + (kMaxUnpackedSize >> 25) + 13 + 4 + 9;
// The files of one package together are never larger than this, and never more than the free
// space: both are checked against the records' headers before anything is written.
inline constexpr std::uint64_t kMaxPackageUnpackedSize = std::uint64_t(2) << 30;
// Output paths are at most this many bytes of UTF-8.
inline constexpr int kMaxOutputPathBytes = 259;
// A package name is at most this many bytes of UTF-8.
inline constexpr int kMaxPackageNameBytes = 255;

// Record types.
enum RecordType : std::uint8_t {
    kBorders = 16,
    kBrushes = 17,
    kBackgrounds = 18,
    kMasks = 19,
    kTextures = 20,
    kTemplateFolder = 21, // the folder only; the record carries no file
    kTemplates = 80,
};

} // namespace gallery::package
