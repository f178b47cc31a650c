// The thumbnail cache's on-disk layout: the index file ("TU04", then entries of a name length,
// the upper-cased name with its zero byte and a record offset) and the 30020-byte records.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace thumbctrl::cachefile {

inline constexpr std::uint32_t kVersionWord = 0x34305554; // "TU04"
inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFF;
inline constexpr int kThumbSide = 100;
inline constexpr std::uint32_t kPixelBytes = kThumbSide * kThumbSide * 3;
inline constexpr std::uint32_t kRecordHeaderBytes = 20; // five 32-bit words
inline constexpr std::uint32_t kRecordBytes = kRecordHeaderBytes + kPixelBytes;
// Longest stored name with its zero byte.
inline constexpr std::uint32_t kMaxNameBytes = 256;

struct IndexEntry {
    QByteArray name; // without the zero byte
    std::uint32_t offset = 0;
};

// The five words of a record, in file order.
struct RecordFacts {
    std::uint32_t modTime = 0;
    std::uint32_t format = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitCount = 0;
};

// Whether a name may be stored: 1-255 bytes, no zero byte, no "/", not "." or "..".
bool storableName(QByteArrayView name);

// The entries of an index file's bytes, checked one by one: the version word, each length
// 1-256 and within the bytes left, the name's last byte zero and no other, a storable name, each
// offset a multiple of the record size below `recordFileSize`. Empty (no value) when any of
// that fails: the index is damaged. An index of the version word only has no entries. An entry
// counts only when its whole record is in the file and no earlier entry names that record, so
// no record is ever given to two names and there are never more entries than whole records.
std::optional<std::vector<IndexEntry>> decodeIndex(const QByteArray& bytes,
                                                   std::uint64_t recordFileSize);
// Whether the bytes begin with the version word.
bool hasVersionWord(const QByteArray& bytes);

// The index file's bytes for the entries, in the given order; unstorable names are left out.
QByteArray encodeIndex(const std::vector<IndexEntry>& entries);

QByteArray encodeRecordFacts(const RecordFacts& facts);
RecordFacts decodeRecordFacts(const std::uint8_t* bytes);

} // namespace thumbctrl::cachefile
