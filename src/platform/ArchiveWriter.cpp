// Writes the records of a binary archive with QDataStream (layout in Archive.h).
#include "platform/ArchiveWriter.h"

#include "platform/PlatformLog.h"

#include <QIODevice>

#include <algorithm>
#include <bit>
#include <limits>

namespace platform {
namespace {

// A length field in the archive is a quint32, so 4294967295 bytes still fit and 4294967296 do not.
// The sign test comes first because a negative size cast to quint64 would become a huge number.
bool fitsLength(qsizetype size)
{
    return size >= 0 && quint64(size) <= std::numeric_limits<quint32>::max();
}

} // namespace

ArchiveWriter::ArchiveWriter()
    : ArchiveWriter(0, true)
{
}

// Used directly for nested writers, which pass their level and no header. The stream writes
// straight into m_bytes, so m_bytes has to stay declared before m_stream in the class.
ArchiveWriter::ArchiveWriter(int depth, bool withHeader)
    : m_stream(&m_bytes, QIODevice::WriteOnly)
    , m_depth(depth)
{
    m_stream.setByteOrder(QDataStream::BigEndian);
    // Only the outermost writer emits the magic and version. The bytes of a nested writer are
    // copied into its parent, where a second header would be read as records.
    if (withHeader) {
        m_stream.writeRawData(archive_format::kMagic, sizeof archive_format::kMagic);
        m_stream << archive_format::kVersion;
    }
}

// Starts every record: one tag byte, then the key as length-prefixed UTF-8 if there is one. A null
// key pointer means a sequential value, while an empty key still counts as a key and is written
// with length 0.
void ArchiveWriter::beginRecord(ArchiveKind kind, const QString* key)
{
    // Kind and keyed flag share one byte, so no ArchiveKind value may use the flag's bit.
    const quint8 tag = quint8(kind) | (key ? archive_format::kKeyedFlag : 0);
    m_stream << tag;
    if (key)
        writeBytes(key->toUtf8());
}

void ArchiveWriter::writeBytes(const QByteArray& bytes)
{
    // The cast keeps only the low 32 bits, which is why writeBlob and writeNested check their
    // sizes with fitsLength beforehand.
    m_stream << quint32(bytes.size());
    // QDataStream takes an int length: write blobs above 2 GiB in pieces.
    constexpr qsizetype kPiece = qsizetype(1) << 30;
    // With 2.5 GiB the loop writes pieces of 1, 1 and 0.5 GiB. Empty input writes just the zero
    // length.
    for (qsizetype offset = 0; offset < bytes.size(); offset += kPiece)
        m_stream.writeRawData(bytes.constData() + offset,
                              int(std::min(kPiece, bytes.size() - offset)));
}

// Common path for fixed-size values. The caller passes the bit pattern widened to 64 bits, and
// size says how many low bytes are stored: encodeInt32(-1) arrives as 0xFFFFFFFF and becomes four
// FF bytes. Sizes other than 0, 1 and 4 are written as 8 bytes.
void ArchiveWriter::writeScalar(ArchiveKind kind, const QString* key, quint64 bits, int size)
{
    beginRecord(kind, key);
    switch (size) {
    case 0: break;
    case 1: m_stream << quint8(bits); break;
    case 4: m_stream << quint32(bits); break;
    default: m_stream << bits; break;
    }
}

void ArchiveWriter::writeBlob(ArchiveKind kind, const QString* key, const QByteArray& bytes)
{
    // Checked before the tag goes out, so an oversized value leaves no half record behind, only
    // the failed flag.
    if (!fitsLength(bytes.size())) {
        m_failed = true;
        return;
    }
    beginRecord(kind, key);
    writeBytes(bytes);
}

void ArchiveWriter::writeColor(const QString* key, const Color& value)
{
    beginRecord(ArchiveKind::Color, key);
    // The components go out as raw 32-bit patterns, since QDataStream would write a float as 8
    // bytes at its default precision. Their order is part of the format.
    for (float component : {value.red, value.green, value.blue, value.alpha})
        m_stream << std::bit_cast<quint32>(component);
}

void ArchiveWriter::writeDate(const QString* key, const QDateTime& value)
{
    // An invalid date is stored as a reserved value. The time zone of a valid one is not stored,
    // only its instant.
    const qint64 msecs = value.isValid() ? value.toMSecsSinceEpoch() : archive_format::kInvalidDate;
    writeScalar(ArchiveKind::Date, key, quint64(msecs), 8);
}

// A null record is the tag alone, because size 0 writes no payload.
void ArchiveWriter::encodeNull()
{
    writeScalar(ArchiveKind::Null, nullptr, 0, 0);
}
void ArchiveWriter::encodeNull(const QString& key)
{
    writeScalar(ArchiveKind::Null, &key, 0, 0);
}

void ArchiveWriter::encodeInt32(qint32 value)
{
    writeScalar(ArchiveKind::Int32, nullptr, quint32(value), 4);
}
void ArchiveWriter::encodeInt32(qint32 value, const QString& key)
{
    writeScalar(ArchiveKind::Int32, &key, quint32(value), 4);
}

void ArchiveWriter::encodeInt64(qint64 value)
{
    writeScalar(ArchiveKind::Int64, nullptr, quint64(value), 8);
}
void ArchiveWriter::encodeInt64(qint64 value, const QString& key)
{
    writeScalar(ArchiveKind::Int64, &key, quint64(value), 8);
}

void ArchiveWriter::encodeUInt32(quint32 value)
{
    writeScalar(ArchiveKind::UInt32, nullptr, value, 4);
}
void ArchiveWriter::encodeUInt32(quint32 value, const QString& key)
{
    writeScalar(ArchiveKind::UInt32, &key, value, 4);
}

void ArchiveWriter::encodeFloat(float value)
{
    writeScalar(ArchiveKind::Float, nullptr, std::bit_cast<quint32>(value), 4);
}
void ArchiveWriter::encodeFloat(float value, const QString& key)
{
    writeScalar(ArchiveKind::Float, &key, std::bit_cast<quint32>(value), 4);
}

void ArchiveWriter::encodeDouble(double value)
{
    writeScalar(ArchiveKind::Double, nullptr, std::bit_cast<quint64>(value), 8);
}
void ArchiveWriter::encodeDouble(double value, const QString& key)
{
    writeScalar(ArchiveKind::Double, &key, std::bit_cast<quint64>(value), 8);
}

void ArchiveWriter::encodeBool(bool value)
{
    writeScalar(ArchiveKind::Bool, nullptr, value ? 1 : 0, 1);
}
void ArchiveWriter::encodeBool(bool value, const QString& key)
{
    writeScalar(ArchiveKind::Bool, &key, value ? 1 : 0, 1);
}

// A null string and an empty one both become length 0, so the archive does not keep them apart.
void ArchiveWriter::encodeString(const QString& value)
{
    writeBlob(ArchiveKind::String, nullptr, value.toUtf8());
}
void ArchiveWriter::encodeString(const QString& value, const QString& key)
{
    writeBlob(ArchiveKind::String, &key, value.toUtf8());
}

void ArchiveWriter::encodeColor(const Color& value)
{
    writeColor(nullptr, value);
}
void ArchiveWriter::encodeColor(const Color& value, const QString& key)
{
    writeColor(&key, value);
}

void ArchiveWriter::encodeDate(const QDateTime& value)
{
    writeDate(nullptr, value);
}
void ArchiveWriter::encodeDate(const QDateTime& value, const QString& key)
{
    writeDate(&key, value);
}

void ArchiveWriter::encodeData(const QByteArray& value)
{
    writeBlob(ArchiveKind::Data, nullptr, value);
}
void ArchiveWriter::encodeData(const QByteArray& value, const QString& key)
{
    writeBlob(ArchiveKind::Data, &key, value);
}

// Arrays, dictionaries and objects all pass through here. The payload length precedes the payload,
// so the content is first collected in a separate writer and copied into this one when complete.
// Each level therefore holds its own buffer until it ends.
void ArchiveWriter::writeNested(ArchiveKind kind, const QString* key, const QString* className,
                                const EncodeFn& fn)
{
    // The outermost writer has depth 0. The test runs before fn is called, so the callback of a
    // level that is too deep is not run at all.
    if (m_depth + 1 > archive_format::kMaxDepth) {
        qCWarning(lcPlatform) << "Archive nesting deeper than" << archive_format::kMaxDepth
                              << "left out";
        m_failed = true;
        return;
    }
    ArchiveWriter nested(m_depth + 1, false);
    // Calling an empty std::function would throw; without one the record just gets an empty
    // payload.
    if (fn)
        fn(nested);
    const QByteArray name = className ? className->toUtf8() : QByteArray();
    // A failure inside the nested writer fails this one too and so climbs to the outermost ok().
    // Nothing has been written here yet, so the whole nested record is dropped.
    if (!nested.ok() || !fitsLength(nested.m_bytes.size()) || !fitsLength(name.size())) {
        m_failed = true;
        return;
    }
    beginRecord(kind, key);
    // Tests the pointer, not the text: an object with an empty class name still gets its length
    // field, which keeps the object layout uniform.
    if (className)
        writeBytes(name);
    writeBytes(nested.m_bytes);
}

void ArchiveWriter::encodeArray(const EncodeFn& encodeElements)
{
    writeNested(ArchiveKind::Array, nullptr, nullptr, encodeElements);
}

void ArchiveWriter::encodeArray(const EncodeFn& encodeElements, const QString& key)
{
    writeNested(ArchiveKind::Array, &key, nullptr, encodeElements);
}

void ArchiveWriter::encodeDictionary(const EncodeFn& encodeEntries)
{
    writeNested(ArchiveKind::Dictionary, nullptr, nullptr, encodeEntries);
}

void ArchiveWriter::encodeDictionary(const EncodeFn& encodeEntries, const QString& key)
{
    writeNested(ArchiveKind::Dictionary, &key, nullptr, encodeEntries);
}

void ArchiveWriter::encodeObject(const QString& className, const EncodeFn& encodeBody)
{
    writeNested(ArchiveKind::Object, nullptr, &className, encodeBody);
}

void ArchiveWriter::encodeObject(const QString& className, const EncodeFn& encodeBody,
                                 const QString& key)
{
    writeNested(ArchiveKind::Object, &key, &className, encodeBody);
}

void ArchiveWriter::encodeStringList(const QStringList& value)
{
    // Capturing by reference works because writeNested runs the function before it returns. For
    // the list "a", "b" the payload is two String records of 6 bytes each (tag, 4-byte length, one
    // character), so the array's length field holds 12.
    encodeArray([&value](ArchiveWriter& elements) {
        for (const QString& string : value)
            elements.encodeString(string);
    });
}

void ArchiveWriter::encodeStringList(const QStringList& value, const QString& key)
{
    encodeArray(
        [&value](ArchiveWriter& elements) {
            for (const QString& string : value)
                elements.encodeString(string);
        },
        key);
}

} // namespace platform
