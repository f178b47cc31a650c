// The value kinds and layout constants shared by ArchiveWriter and ArchiveReader (see Archive.h).
#pragma once

#include <QtGlobal>

#include <limits>

namespace platform {

enum class ArchiveKind : quint8 {
    Null = 1,
    Int32 = 2,
    Int64 = 3,
    UInt32 = 4,
    Float = 5,
    Double = 6,
    Bool = 7,
    String = 8,
    Color = 9,
    Date = 10,
    Data = 11,
    Array = 12,
    Dictionary = 13,
    Object = 14,
};

namespace archive_format {

inline constexpr char kMagic[4] = {'J', 'R', 'V', 'A'};
inline constexpr quint16 kVersion = 1;
inline constexpr int kHeaderSize = 6;

// Set in a tag byte when the record carries a key.
inline constexpr quint8 kKeyedFlag = 0x80;
inline constexpr quint8 kFirstKind = 1;
inline constexpr quint8 kLastKind = 14;

// Deepest nesting of arrays, dictionaries and objects written or read.
inline constexpr int kMaxDepth = 64;

inline constexpr qint64 kInvalidDate = std::numeric_limits<qint64>::min();

} // namespace archive_format

// The kind's name for error messages ("Int32", "Object", ...).
const char* archiveKindName(ArchiveKind kind);

} // namespace platform
