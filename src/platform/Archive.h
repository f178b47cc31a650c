// Keyed and sequential binary archives, our stand-in for the platform's coder archiving: the value
// kinds, the layout's constants, and the writer and reader.
//
// Layout (big-endian, as QDataStream writes it): the magic "JRVA", a quint16 format version, then
// records until the end. A record is one tag byte (the value kind, plus 0x80 when it carries a
// key), the key (quint32 byte length + UTF-8) when keyed, then the value:
//   Null: nothing          Int32, UInt32, Float: 4 bytes        Int64, Double, Date: 8 bytes
//   Bool: 1 byte (0 or 1)  Color: four floats (red, green, blue, alpha)
//   String, Data: quint32 length + bytes (UTF-8 for strings)
//   Array, Dictionary: quint32 length + the records of the nested values (no magic)
//   Object: class name (quint32 length + UTF-8), then quint32 length + the records of its body
// Floats are their IEEE bit patterns; a date is milliseconds since 1970 UTC (INT64_MIN: invalid).
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
