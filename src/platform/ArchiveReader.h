// Reads a keyed and sequential binary archive (layout in Archive.h) without trusting it.
#pragma once

#include "platform/ArchiveFormat.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Reads what an ArchiveWriter wrote. The archive may come from a file and is not trusted: every
// length is checked against the bytes left before anything is read or allocated, nesting is
// capped, and each value is tagged with its kind, so asking for the wrong kind fails instead of
// misreading. The first failure sticks: failed() stays true and every later read answers its
// default value (0, false, empty). A missing key is not a failure: it answers the default and
// containsKey() tells it apart.
//
// Nothing is constructed from what the data says: an object is handed to the caller's decode
// function only when its class name is the one the caller expects at that position. Not
// thread-safe; a reader shares the archive's bytes (QByteArray is implicitly shared).
class ArchiveReader {
public:
    using DecodeFn = std::function<bool(ArchiveReader&)>;
    using DecodeAnyObjectFn = std::function<bool(const QString& className, ArchiveReader& body)>;

    // Checks the magic and the version and indexes the top level.
    explicit ArchiveReader(const QByteArray& archive);

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    // What failed first, for the log; empty while ok().
    QString errorString() const { return m_error; }
    // The format version the archive was written with.
    int formatVersion() const { return m_version; }

    // Sequential values of this level (those written without a key), read in order.
    int count() const { return int(m_sequence.size()); }
    bool atEnd() const { return m_next >= m_sequence.size(); }
    // Kind of the next sequential value; empty at the end or after a failure.
    std::optional<ArchiveKind> nextKind() const;
    // Class name of the next sequential value when it is an object.
    std::optional<QString> nextClassName() const;

    // Keyed values of this level.
    bool containsKey(const QString& key) const;
    std::optional<ArchiveKind> kindOf(const QString& key) const;
    std::optional<QString> classNameOf(const QString& key) const;
    // Keys in the order they were first written.
    QStringList keys() const { return m_keyOrder; }

    // Fails unless the next value is a null.
    bool decodeNull();
    bool isNull(const QString& key) const { return kindOf(key) == ArchiveKind::Null; }

    qint32 decodeInt32();
    qint32 decodeInt32(const QString& key);
    qint64 decodeInt64();
    qint64 decodeInt64(const QString& key);
    quint32 decodeUInt32();
    quint32 decodeUInt32(const QString& key);
    float decodeFloat();
    float decodeFloat(const QString& key);
    double decodeDouble();
    double decodeDouble(const QString& key);
    bool decodeBool();
    bool decodeBool(const QString& key);
    QString decodeString();
    QString decodeString(const QString& key);
    Color decodeColor();
    Color decodeColor(const QString& key);
    // In UTC; invalid when an invalid date was written (or on failure).
    QDateTime decodeDate();
    QDateTime decodeDate(const QString& key);
    QByteArray decodeData();
    QByteArray decodeData(const QString& key);

    // Nested values are read by the caller's function from a reader over the nested records. The
    // answer is false when the value is missing (keyed), of another kind, malformed, or when the
    // function answers false or leaves its reader failed; all but a missing key make this reader
    // fail too.
    bool decodeArray(const DecodeFn& decodeElements);
    bool decodeArray(const DecodeFn& decodeElements, const QString& key);
    bool decodeDictionary(const DecodeFn& decodeEntries);
    bool decodeDictionary(const DecodeFn& decodeEntries, const QString& key);

    // An object of the class expectedClass: decodeBody reads its body. Another class name fails.
    bool decodeObject(const QString& expectedClass, const DecodeFn& decodeBody);
    bool decodeObject(const QString& expectedClass, const DecodeFn& decodeBody, const QString& key);
    // An object of whichever class: decode gets the class name and the body and decides (answering
    // false for a class it does not expect there).
    bool decodeAnyObject(const DecodeAnyObjectFn& decode);
    bool decodeAnyObject(const DecodeAnyObjectFn& decode, const QString& key);

    // An array of strings; any other element fails.
    QStringList decodeStringList();
    QStringList decodeStringList(const QString& key);

private:
    // One value's place in the archive: its kind and the byte range of its payload.
    struct Entry {
        ArchiveKind kind;
        qsizetype begin;
        qsizetype end;
    };

    ArchiveReader(const QByteArray& archive, qsizetype begin, qsizetype end, int depth,
                  int version);

    void index(qsizetype begin, qsizetype end);
    bool fail(const QString& message);
    const Entry* takeNext(ArchiveKind kind);
    const Entry* findKeyed(const QString& key, ArchiveKind kind);
    const Entry* entryOf(const QString& key) const;

    quint64 readScalar(const Entry* entry, int size) const;
    QByteArray readBlob(const Entry* entry) const;
    QString readClassName(const Entry& entry) const;
    Color readColor(const Entry* entry) const;
    QDateTime readDate(const Entry* entry) const;
    bool readBool(const Entry* entry);
    bool readNested(const Entry* entry, const DecodeFn& fn);
    bool readObject(const Entry* entry, const QString* expectedClass, const DecodeAnyObjectFn& fn);
    QStringList readStringList(const Entry* entry);

    QByteArray m_data;
    std::vector<Entry> m_sequence;
    std::size_t m_next = 0;
    QHash<QString, Entry> m_keyed;
    QStringList m_keyOrder;
    int m_depth = 0;
    int m_version = 0;
    bool m_failed = false;
    QString m_error;
};

} // namespace platform
