// Reads binary archives: indexes each level's records with every length checked against the bytes
// left, then decodes values on request (layout in Archive.h).
#include "platform/ArchiveReader.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace platform {
namespace {

// Payload size of the kinds whose size is fixed; -1 for the kinds that carry lengths.
qsizetype fixedPayloadSize(ArchiveKind kind)
{
    // These sizes drive both the bounds check in index() and the reads in readScalar() and
    // readColor(), so they must agree with the layout. A kind answering -1 has its first four
    // bytes taken as a length.
    switch (kind) {
    case ArchiveKind::Null: return 0;
    case ArchiveKind::Bool: return 1;
    case ArchiveKind::Int32:
    case ArchiveKind::UInt32:
    case ArchiveKind::Float: return 4;
    case ArchiveKind::Int64:
    case ArchiveKind::Double:
    case ArchiveKind::Date: return 8;
    case ArchiveKind::Color: return 16;
    case ArchiveKind::String:
    case ArchiveKind::Data:
    case ArchiveKind::Array:
    case ArchiveKind::Dictionary:
    case ArchiveKind::Object: break;
    }
    return -1;
}

// Reads four bytes unchecked: the caller must already know that they lie inside the archive. The
// data need not be aligned.
quint32 lengthAt(const char* data)
{
    return qFromBigEndian<quint32>(data);
}

} // namespace

ArchiveReader::ArchiveReader(const QByteArray& archive)
    : m_data(archive)
{
    // The size test comes first, so memcmp and the version read below stay within the six header
    // bytes: four of magic, two of version.
    if (m_data.size() < archive_format::kHeaderSize
        || std::memcmp(m_data.constData(), archive_format::kMagic, sizeof archive_format::kMagic)
            != 0) {
        fail(QStringLiteral("not an archive"));
        return;
    }
    m_version = qFromBigEndian<quint16>(m_data.constData() + sizeof archive_format::kMagic);
    // The version is stored before it is judged, so formatVersion() still tells which one was
    // refused.
    if (m_version < 1 || m_version > archive_format::kVersion) {
        fail(QStringLiteral("archive format version %1 is not supported").arg(m_version));
        return;
    }
    // An archive of exactly six bytes is valid and empty: the range is [6, 6) and no record is
    // read.
    index(archive_format::kHeaderSize, m_data.size());
}

// Reader over the records of one nested value. It holds the whole archive and absolute offsets, so
// offsets in its error messages count from the archive's start too. There is no header to check at
// this level.
ArchiveReader::ArchiveReader(const QByteArray& archive, qsizetype begin, qsizetype end, int depth,
                             int version)
    : m_data(archive)
    , m_depth(depth)
    , m_version(version)
{
    index(begin, end);
}

// Keeps the first message, since later failures are mostly consequences of it. Always answers
// false, so that bool functions can fail and return in one statement.
bool ArchiveReader::fail(const QString& message)
{
    if (!m_failed) {
        m_failed = true;
        m_error = message;
    }
    return false;
}

// Walks the records of [begin, end) once, remembering where each value lies. Every length is
// compared with the bytes left before it is used, so nothing here allocates more than one index
// entry per record read.
void ArchiveReader::index(qsizetype begin, qsizetype end)
{
    const char* data = m_data.constData();
    qsizetype pos = begin;
    // Drops what was indexed so far, so that a level is either indexed whole or appears empty. The
    // offset reported is where pos stands, which after an excessive length is just behind the
    // length field.
    const auto truncated = [&] {
        fail(QStringLiteral("archive truncated at offset %1").arg(pos));
        m_sequence.clear();
        m_keyed.clear();
        m_keyOrder.clear();
    };
    // Reads a quint32 length and checks that as many bytes follow.
    const auto skipCounted = [&]() -> bool {
        // Both checks compare with the bytes left instead of adding to pos first, so a huge length
        // cannot push the offset past the end before it is refused.
        if (end - pos < 4)
            return false;
        const quint32 length = lengthAt(data + pos);
        pos += 4;
        if (qsizetype(length) > end - pos)
            return false;
        pos += qsizetype(length);
        return true;
    };

    while (pos < end) {
        const quint8 tag = quint8(data[pos++]);
        // Example: tag 0x82 has the key flag set and leaves 2, a keyed Int32; tag 0x02 is the same
        // kind without a key.
        const quint8 kindValue = tag & quint8(~archive_format::kKeyedFlag);
        if (kindValue < archive_format::kFirstKind || kindValue > archive_format::kLastKind) {
            fail(QStringLiteral("unknown value kind %1 at offset %2").arg(kindValue).arg(pos - 1));
            // Called for its clearing only: fail() has already stored the unknown kind, so the
            // truncation message is discarded.
            truncated();
            return;
        }
        const auto kind = ArchiveKind(kindValue);
        QString key;
        const bool keyed = (tag & archive_format::kKeyedFlag) != 0;
        if (keyed) {
            // Taken before skipCounted() moves pos. With a length field at offset 6 and a key of 3
            // bytes, keyStart is 10 and pos ends at 13, so the key is the 3 bytes between them.
            const qsizetype keyStart = pos + 4;
            if (!skipCounted())
                return truncated();
            key = QString::fromUtf8(data + keyStart, pos - keyStart);
        }
        // For kinds that carry lengths the payload starts at the length field, not behind it; the
        // readers below add the 4 bytes themselves.
        const qsizetype payloadBegin = pos;
        const qsizetype fixed = fixedPayloadSize(kind);
        if (fixed >= 0) {
            if (end - pos < fixed)
                return truncated();
            pos += fixed;
        } else if (!skipCounted() || (kind == ArchiveKind::Object && !skipCounted())) {
            return truncated();
        }
        const Entry entry{kind, payloadBegin, pos};
        if (!keyed) {
            m_sequence.push_back(entry);
        } else {
            // Must be tested before the insert below, which would make every key look known. A
            // repeated key keeps its first place in the order.
            if (!m_keyed.contains(key))
                m_keyOrder.append(key);
            m_keyed.insert(key, entry); // a key written twice: the later value holds
        }
    }
}

std::optional<ArchiveKind> ArchiveReader::nextKind() const
{
    if (m_failed || atEnd())
        return std::nullopt;
    return m_sequence[m_next].kind;
}

std::optional<QString> ArchiveReader::nextClassName() const
{
    // An empty optional compares unequal to a kind, so this also covers the end of the sequence
    // and a failed reader.
    if (nextKind() != ArchiveKind::Object)
        return std::nullopt;
    return readClassName(m_sequence[m_next]);
}

// Answers null for a missing key and, once the reader has failed, for every key; containsKey() and
// kindOf() therefore report nothing after a failure. The pointer leads into m_keyed, which only
// index() fills during construction.
const ArchiveReader::Entry* ArchiveReader::entryOf(const QString& key) const
{
    if (m_failed)
        return nullptr;
    const auto it = m_keyed.constFind(key);
    return it == m_keyed.cend() ? nullptr : &it.value();
}

bool ArchiveReader::containsKey(const QString& key) const
{
    return entryOf(key) != nullptr;
}

std::optional<ArchiveKind> ArchiveReader::kindOf(const QString& key) const
{
    const Entry* entry = entryOf(key);
    return entry ? std::optional<ArchiveKind>(entry->kind) : std::nullopt;
}

std::optional<QString> ArchiveReader::classNameOf(const QString& key) const
{
    const Entry* entry = entryOf(key);
    if (!entry || entry->kind != ArchiveKind::Object)
        return std::nullopt;
    return readClassName(*entry);
}

// Steps past the next sequential value and answers it when it has the kind asked for. Null means
// that the reader has failed, now or earlier; unlike a missing key, running out of values is a
// failure.
const ArchiveReader::Entry* ArchiveReader::takeNext(ArchiveKind kind)
{
    if (m_failed)
        return nullptr;
    if (atEnd()) {
        fail(QStringLiteral("no more values where a %1 was expected").arg(archiveKindName(kind)));
        return nullptr;
    }
    // The position advances even when the kind is wrong. That value cannot be retried, because the
    // failure blocks all later reads.
    const Entry& entry = m_sequence[m_next++];
    if (entry.kind != kind) {
        fail(QStringLiteral("expected a %1, found a %2")
                 .arg(archiveKindName(kind), archiveKindName(entry.kind)));
        return nullptr;
    }
    return &entry;
}

// A missing key answers null without failing, while a value of another kind fails. Nothing is
// consumed, so keyed values can be read in any order and more than once.
const ArchiveReader::Entry* ArchiveReader::findKeyed(const QString& key, ArchiveKind kind)
{
    const Entry* entry = entryOf(key);
    if (entry && entry->kind != kind) {
        fail(QStringLiteral("expected a %1 for key \"%2\", found a %3")
                 .arg(archiveKindName(kind), key, archiveKindName(entry->kind)));
        return nullptr;
    }
    return entry;
}

// Answers the raw bits, for the callers to cast to their type. A null entry gives 0, which is also
// 0.0 as a float or double. Four-byte values are widened without sign: an Int32 of -1 comes back
// as 0xFFFFFFFF and becomes -1 again in the cast to qint32.
quint64 ArchiveReader::readScalar(const Entry* entry, int size) const
{
    if (!entry)
        return 0;
    const char* at = m_data.constData() + entry->begin;
    return size == 4 ? qFromBigEndian<quint32>(at) : qFromBigEndian<quint64>(at);
}

QByteArray ArchiveReader::readBlob(const Entry* entry) const
{
    if (!entry)
        return QByteArray();
    const qsizetype begin = entry->begin + 4; // the length was checked by index()
    // This constructor copies the bytes, so the result does not depend on the reader's lifetime.
    return QByteArray(m_data.constData() + begin, entry->end - begin);
}

// Only for entries of kind Object, whose payload starts with the counted class name; index() has
// checked that the name fits.
QString ArchiveReader::readClassName(const Entry& entry) const
{
    const quint32 length = lengthAt(m_data.constData() + entry.begin);
    return QString::fromUtf8(m_data.constData() + entry.begin + 4, qsizetype(length));
}

Color ArchiveReader::readColor(const Entry* entry) const
{
    if (!entry)
        return Color();
    const char* at = m_data.constData() + entry->begin;
    // The components lie at byte offsets 0, 4, 8 and 12 of the 16-byte payload.
    const auto component = [at](int i) {
        return std::bit_cast<float>(qFromBigEndian<quint32>(at + 4 * i));
    };
    return Color(component(0), component(1), component(2), component(3));
}

QDateTime ArchiveReader::readDate(const Entry* entry) const
{
    const auto msecs = qint64(readScalar(entry, 8));
    // The entry is tested as well as the value, because readScalar() answers 0 for a null entry,
    // and that would pass for a real date, the start of 1970.
    if (!entry || msecs == archive_format::kInvalidDate)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

bool ArchiveReader::readBool(const Entry* entry)
{
    if (!entry)
        return false;
    const auto value = quint8(m_data.at(entry->begin));
    // Only 0 and 1 are accepted; a byte of 2 fails the reader rather than counting as true.
    if (value > 1)
        return fail(QStringLiteral("boolean value %1 out of range").arg(value));
    return value == 1;
}

// Common path of arrays and dictionaries: indexes the nested records in a reader of their own and
// hands that to fn. An empty fn accepts the value once its records are indexed. Values that fn
// leaves unread are no error.
bool ArchiveReader::readNested(const Entry* entry, const DecodeFn& fn)
{
    if (!entry)
        return false;
    // The top level has depth 0, so a reader at depth 63 can still open one at 64, and that one
    // can open none. The cap also bounds the recursion of decode functions that call each other
    // level by level.
    if (m_depth + 1 > archive_format::kMaxDepth)
        return fail(
            QStringLiteral("archive nested deeper than %1 levels").arg(archive_format::kMaxDepth));
    ArchiveReader nested(m_data, entry->begin + 4, entry->end, m_depth + 1, m_version);
    const bool accepted = !nested.failed() && (!fn || fn(nested));
    // Looked at before the function's answer: a nested failure counts even if fn answered true,
    // and its message says more than the general one below.
    if (nested.failed())
        return fail(nested.errorString());
    if (!accepted)
        return fail(QStringLiteral("a nested value was rejected by its reader"));
    return true;
}

// As readNested(), but with a class name ahead of the body. A null expectedClass lets any class
// through and leaves the decision to fn.
bool ArchiveReader::readObject(const Entry* entry, const QString* expectedClass,
                               const DecodeAnyObjectFn& fn)
{
    if (!entry)
        return false;
    const QString className = readClassName(*entry);
    // Compared before the body is indexed, so an object of the wrong class never reaches the
    // caller's function.
    if (expectedClass && className != *expectedClass)
        return fail(QStringLiteral("expected an object of class \"%1\", found \"%2\"")
                        .arg(*expectedClass, className));
    if (m_depth + 1 > archive_format::kMaxDepth)
        return fail(
            QStringLiteral("archive nested deeper than %1 levels").arg(archive_format::kMaxDepth));
    // Skips the name's length field, the name and the body's length field. For a name of 5 bytes
    // the body starts at begin + 4 + 5 + 4 = begin + 13. The body's length itself is not read, as
    // entry->end already marks its end.
    const qsizetype bodyBegin = entry->begin + 4
        + qsizetype(lengthAt(m_data.constData() + entry->begin)) + 4;
    ArchiveReader body(m_data, bodyBegin, entry->end, m_depth + 1, m_version);
    const bool accepted = !body.failed() && (!fn || fn(className, body));
    if (body.failed())
        return fail(body.errorString());
    if (!accepted)
        return fail(
            QStringLiteral("object of class \"%1\" was rejected by its reader").arg(className));
    return true;
}

QStringList ArchiveReader::readStringList(const Entry* entry)
{
    QStringList result;
    const bool ok = readNested(entry, [&result](ArchiveReader& elements) {
        // The ok() test is needed to end the loop: after a failure takeNext() no longer advances,
        // so atEnd() might never become true.
        while (!elements.atEnd() && elements.ok())
            result.append(elements.decodeString());
        return elements.ok();
    });
    // One bad element discards the whole list, so callers never see a partial one. An empty list
    // can thus mean empty, missing or failed; ok() and containsKey() tell these apart.
    return ok ? result : QStringList();
}

bool ArchiveReader::decodeNull()
{
    return takeNext(ArchiveKind::Null) != nullptr;
}

// In each pair of decode functions below, the one without a key consumes the next sequential value
// through takeNext(), and the one with a key looks it up through findKeyed().
qint32 ArchiveReader::decodeInt32()
{
    return qint32(readScalar(takeNext(ArchiveKind::Int32), 4));
}
qint32 ArchiveReader::decodeInt32(const QString& key)
{
    return qint32(readScalar(findKeyed(key, ArchiveKind::Int32), 4));
}
qint64 ArchiveReader::decodeInt64()
{
    return qint64(readScalar(takeNext(ArchiveKind::Int64), 8));
}
qint64 ArchiveReader::decodeInt64(const QString& key)
{
    return qint64(readScalar(findKeyed(key, ArchiveKind::Int64), 8));
}
quint32 ArchiveReader::decodeUInt32()
{
    return quint32(readScalar(takeNext(ArchiveKind::UInt32), 4));
}
quint32 ArchiveReader::decodeUInt32(const QString& key)
{
    return quint32(readScalar(findKeyed(key, ArchiveKind::UInt32), 4));
}

float ArchiveReader::decodeFloat()
{
    // The cast to quint32 is required: bit_cast accepts only types of equal size, and readScalar()
    // answers 64 bits.
    return std::bit_cast<float>(quint32(readScalar(takeNext(ArchiveKind::Float), 4)));
}

float ArchiveReader::decodeFloat(const QString& key)
{
    return std::bit_cast<float>(quint32(readScalar(findKeyed(key, ArchiveKind::Float), 4)));
}

double ArchiveReader::decodeDouble()
{
    return std::bit_cast<double>(readScalar(takeNext(ArchiveKind::Double), 8));
}
double ArchiveReader::decodeDouble(const QString& key)
{
    return std::bit_cast<double>(readScalar(findKeyed(key, ArchiveKind::Double), 8));
}

bool ArchiveReader::decodeBool()
{
    return readBool(takeNext(ArchiveKind::Bool));
}
bool ArchiveReader::decodeBool(const QString& key)
{
    return readBool(findKeyed(key, ArchiveKind::Bool));
}
// Bytes that are not valid UTF-8 do not fail the reader; Qt puts replacement characters in their
// place.
QString ArchiveReader::decodeString()
{
    return QString::fromUtf8(readBlob(takeNext(ArchiveKind::String)));
}
QString ArchiveReader::decodeString(const QString& key)
{
    return QString::fromUtf8(readBlob(findKeyed(key, ArchiveKind::String)));
}
Color ArchiveReader::decodeColor()
{
    return readColor(takeNext(ArchiveKind::Color));
}
Color ArchiveReader::decodeColor(const QString& key)
{
    return readColor(findKeyed(key, ArchiveKind::Color));
}
QDateTime ArchiveReader::decodeDate()
{
    return readDate(takeNext(ArchiveKind::Date));
}
QDateTime ArchiveReader::decodeDate(const QString& key)
{
    return readDate(findKeyed(key, ArchiveKind::Date));
}
QByteArray ArchiveReader::decodeData()
{
    return readBlob(takeNext(ArchiveKind::Data));
}
QByteArray ArchiveReader::decodeData(const QString& key)
{
    return readBlob(findKeyed(key, ArchiveKind::Data));
}

bool ArchiveReader::decodeArray(const DecodeFn& decodeElements)
{
    return readNested(takeNext(ArchiveKind::Array), decodeElements);
}

bool ArchiveReader::decodeArray(const DecodeFn& decodeElements, const QString& key)
{
    return readNested(findKeyed(key, ArchiveKind::Array), decodeElements);
}

// Read exactly like an array; only the kind tag differs. Whether the nested records carry keys is
// not checked here, so the caller's function finds that out.
bool ArchiveReader::decodeDictionary(const DecodeFn& decodeEntries)
{
    return readNested(takeNext(ArchiveKind::Dictionary), decodeEntries);
}

bool ArchiveReader::decodeDictionary(const DecodeFn& decodeEntries, const QString& key)
{
    return readNested(findKeyed(key, ArchiveKind::Dictionary), decodeEntries);
}

bool ArchiveReader::decodeObject(const QString& expectedClass, const DecodeFn& decodeBody)
{
    return readObject(takeNext(ArchiveKind::Object), &expectedClass,
                      [&decodeBody](const QString&, ArchiveReader& body) {
                          // The empty case must be handled here, because readObject() sees only
                          // this wrapper, which is never empty itself.
                          return !decodeBody || decodeBody(body);
                      });
}

bool ArchiveReader::decodeObject(const QString& expectedClass, const DecodeFn& decodeBody,
                                 const QString& key)
{
    return readObject(findKeyed(key, ArchiveKind::Object), &expectedClass,
                      [&decodeBody](const QString&, ArchiveReader& body) {
                          return !decodeBody || decodeBody(body);
                      });
}

bool ArchiveReader::decodeAnyObject(const DecodeAnyObjectFn& decode)
{
    return readObject(takeNext(ArchiveKind::Object), nullptr, decode);
}

// A missing key answers false without calling decode and without failing the reader, so ok() tells
// it from a rejected object.
bool ArchiveReader::decodeAnyObject(const DecodeAnyObjectFn& decode, const QString& key)
{
    return readObject(findKeyed(key, ArchiveKind::Object), nullptr, decode);
}

QStringList ArchiveReader::decodeStringList()
{
    return readStringList(takeNext(ArchiveKind::Array));
}
QStringList ArchiveReader::decodeStringList(const QString& key)
{
    return readStringList(findKeyed(key, ArchiveKind::Array));
}

} // namespace platform
