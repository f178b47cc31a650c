// Writes a keyed and sequential binary archive (layout in Archive.h).
#pragma once

#include "platform/ArchiveFormat.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Values written without a key are read back in the same order; values written with a key are
// read back by key in any order. Both may be mixed at every level. Not thread-safe.
class ArchiveWriter {
public:
    using EncodeFn = std::function<void(ArchiveWriter&)>;

    ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // The archive written so far (header and records).
    QByteArray data() const { return m_bytes; }

    // False after a value could not be written (a length above 4 GiB, nesting deeper than
    // archive_format::kMaxDepth); such a value is left out and data() should not be used.
    bool ok() const { return !m_failed; }

    void encodeNull();
    void encodeNull(const QString& key);
    void encodeInt32(qint32 value);
    void encodeInt32(qint32 value, const QString& key);
    void encodeInt64(qint64 value);
    void encodeInt64(qint64 value, const QString& key);
    void encodeUInt32(quint32 value);
    void encodeUInt32(quint32 value, const QString& key);
    void encodeFloat(float value);
    void encodeFloat(float value, const QString& key);
    void encodeDouble(double value);
    void encodeDouble(double value, const QString& key);
    void encodeBool(bool value);
    void encodeBool(bool value, const QString& key);
    void encodeString(const QString& value);
    void encodeString(const QString& value, const QString& key);
    void encodeColor(const Color& value);
    void encodeColor(const Color& value, const QString& key);
    // Kept to the millisecond, in UTC; an invalid date reads back as invalid.
    void encodeDate(const QDateTime& value);
    void encodeDate(const QDateTime& value, const QString& key);
    void encodeData(const QByteArray& value);
    void encodeData(const QByteArray& value, const QString& key);

    // A nested list of values: encodeElements writes them (without keys) into the given writer.
    void encodeArray(const EncodeFn& encodeElements);
    void encodeArray(const EncodeFn& encodeElements, const QString& key);
    // A nested dictionary: encodeEntries writes keyed values into the given writer.
    void encodeDictionary(const EncodeFn& encodeEntries);
    void encodeDictionary(const EncodeFn& encodeEntries, const QString& key);
    // An object: its class name, then what the object's own encode function writes.
    void encodeObject(const QString& className, const EncodeFn& encodeBody);
    void encodeObject(const QString& className, const EncodeFn& encodeBody, const QString& key);

    // An array of strings.
    void encodeStringList(const QStringList& value);
    void encodeStringList(const QStringList& value, const QString& key);

private:
    ArchiveWriter(int depth, bool withHeader);

    void beginRecord(ArchiveKind kind, const QString* key);
    void writeBytes(const QByteArray& bytes); // quint32 length + bytes
    void writeNested(ArchiveKind kind, const QString* key, const QString* className,
                     const EncodeFn& fn);
    void writeScalar(ArchiveKind kind, const QString* key, quint64 bits, int size);
    void writeBlob(ArchiveKind kind, const QString* key, const QByteArray& bytes);
    void writeColor(const QString* key, const Color& value);
    void writeDate(const QString* key, const QDateTime& value);

    QByteArray m_bytes;
    QDataStream m_stream;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace platform
