// Optional colours in the settings records.
#include "settings/ArchiveValues.h"

namespace settings::archive {

// A missing colour still writes a null, so the record has the same number of values either way and
// those after it keep their places.
void encodeOptionalColor(platform::ArchiveWriter& coder,
                         const std::optional<platform::Color>& color)
{
    if (color)
        coder.encodeColor(*color);
    else
        coder.encodeNull();
}

std::optional<platform::Color> decodeOptionalColor(platform::ArchiveReader& coder)
{
    // The kind is looked at before anything is read: the null must be consumed as a null, or the
    // next field would start on it.
    if (coder.nextKind() == platform::ArchiveKind::Null) {
        coder.decodeNull();
        return std::nullopt;
    }
    return coder.decodeColor();
}

} // namespace settings::archive

#include "settings/SettingsLog.h"

#include <QColor>
#include <QDateTime>

namespace settings::archive {
namespace {

using platform::ArchiveKind;
using platform::ArchiveReader;
using platform::ArchiveWriter;

// Declared ahead because lists and maps call it for their elements, and it calls them for nested
// ones.
void encodeValue(ArchiveWriter& coder, const QVariant& value, const QString* key);

// Elements go in without keys. One that cannot be archived writes nothing, so the ones after it
// move up: three elements with a bad second one read back as two.
void encodeList(ArchiveWriter& coder, const QVariantList& list)
{
    for (const QVariant& element : list)
        encodeValue(coder, element, nullptr);
}

void encodeMap(ArchiveWriter& coder, const QVariantMap& map)
{
    // QVariantMap iterates in key order, so equal maps write their entries in the same order.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        encodeValue(coder, it.value(), &it.key());
}

// Writes one value, under *key in a dictionary or as the next sequential value when key is null.
// The type of the variant picks the archive kind, which decodeValue later uses to rebuild it; a
// new case here needs its kind handled there.
void encodeValue(ArchiveWriter& coder, const QVariant& value, const QString* key)
{
    const QString k = key ? *key : QString();
    // Runs exactly one of the two lambdas, chosen by whether there is a key. k is empty in the
    // sequential case and is not used then.
    auto put = [&](auto&& sequential, auto&& keyed) { key ? keyed() : sequential(); };
    switch (value.typeId()) {
    // An invalid variant is a value of its own: it is written as a null and decodeValue gives an
    // invalid variant back.
    case QMetaType::UnknownType:
        put([&] { coder.encodeNull(); }, [&] { coder.encodeNull(k); });
        return;
    case QMetaType::Bool:
        put([&] { coder.encodeBool(value.toBool()); },
            [&] { coder.encodeBool(value.toBool(), k); });
        return;
    case QMetaType::Int:
        put([&] { coder.encodeInt32(value.toInt()); },
            [&] { coder.encodeInt32(value.toInt(), k); });
        return;
    case QMetaType::UInt:
        put([&] { coder.encodeUInt32(value.toUInt()); },
            [&] { coder.encodeUInt32(value.toUInt(), k); });
        return;
    // Long is 32 or 64 bits wide depending on the platform; the 64-bit form holds both.
    case QMetaType::LongLong:
    case QMetaType::Long:
        put([&] { coder.encodeInt64(value.toLongLong()); },
            [&] { coder.encodeInt64(value.toLongLong(), k); });
        return;
    case QMetaType::Float:
        put([&] { coder.encodeFloat(value.toFloat()); },
            [&] { coder.encodeFloat(value.toFloat(), k); });
        return;
    case QMetaType::Double:
        put([&] { coder.encodeDouble(value.toDouble()); },
            [&] { coder.encodeDouble(value.toDouble(), k); });
        return;
    case QMetaType::QString:
        put([&] { coder.encodeString(value.toString()); },
            [&] { coder.encodeString(value.toString(), k); });
        return;
    case QMetaType::QByteArray:
        put([&] { coder.encodeData(value.toByteArray()); },
            [&] { coder.encodeData(value.toByteArray(), k); });
        return;
    case QMetaType::QDateTime:
        put([&] { coder.encodeDate(value.toDateTime()); },
            [&] { coder.encodeDate(value.toDateTime(), k); });
        return;
    // Stored as the archive's own colour, so it comes back as a platform::Color and not as a
    // QColor.
    case QMetaType::QColor: {
        const platform::Color color = platform::Color::fromQColor(value.value<QColor>());
        put([&] { coder.encodeColor(color); }, [&] { coder.encodeColor(color, k); });
        return;
    }
    // A string list is widened to a variant list and comes back as one, with QString elements.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        // The lambda holds the list by reference; the list is a local of this case and outlives
        // the call that uses it.
        auto elements = [&list](ArchiveWriter& nested) { encodeList(nested, list); };
        put([&] { coder.encodeArray(elements); }, [&] { coder.encodeArray(elements, k); });
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        auto entries = [&map](ArchiveWriter& nested) { encodeMap(nested, map); };
        put([&] { coder.encodeDictionary(entries); }, [&] { coder.encodeDictionary(entries, k); });
        return;
    }
    default: break;
    }
    // The id of a custom type is given at run time, so it cannot be a case label and is compared
    // here.
    if (value.metaType() == QMetaType::fromType<platform::Color>()) {
        const platform::Color color = value.value<platform::Color>();
        put([&] { coder.encodeColor(color); }, [&] { coder.encodeColor(color, k); });
        return;
    }
    qCWarning(lcSettings) << "Settings value of type" << value.typeName()
                          << "cannot be archived; left out";
}

// The value holders of older settings files, read as the plain values they hold.
bool decodeHolder(const QString& className, ArchiveReader& body, QVariant& out)
{
    // An unknown class leaves out untouched, hence invalid, which is how decodeValue knows to drop
    // it. A CDwordVal may hold either integer kind, so its kind is asked before reading.
    if (className == QLatin1String("CIntVal"))
        out = body.decodeInt32();
    else if (className == QLatin1String("CDwordVal"))
        out = body.nextKind() == ArchiveKind::Int64 ? QVariant(body.decodeInt64())
                                                    : QVariant(body.decodeUInt32());
    else if (className == QLatin1String("CStrVal"))
        out = body.decodeString();
    return true; // another class: left out, the rest of the dictionary still reads
}

std::optional<QVariant> decodeValue(ArchiveReader& coder, const QString* key);

// Appends elements until the end of the array and stops at the first failure; elements read before
// it stay in the list, which the caller then discards.
bool decodeListInto(ArchiveReader& elements, QVariantList& list)
{
    while (!elements.atEnd()) {
        const std::optional<QVariant> value = decodeValue(elements, nullptr);
        // Asked before the value is used: decodeValue may hand back a variant even when the read
        // behind it failed.
        if (!elements.ok())
            return false;
        // Only an empty optional is dropped. A null holds an invalid variant and is kept, so it
        // still takes its place in the list.
        if (value)
            list.append(*value);
    }
    return true;
}

// Same rules as decodeListInto, but each value is looked up by its key, so the order in the
// archive does not matter.
bool decodeMapInto(ArchiveReader& entries, QVariantMap& map)
{
    for (const QString& key : entries.keys()) {
        const std::optional<QVariant> value = decodeValue(entries, &key);
        if (!entries.ok())
            return false;
        if (value)
            map.insert(key, *value);
    }
    return true;
}

// The next value (sequential) or the value under *key; empty for a value that is left out.
std::optional<QVariant> decodeValue(ArchiveReader& coder, const QString* key)
{
    // No kind means nothing can be read here, such as a missing key; callers tell this from damage
    // by asking ok().
    const std::optional<ArchiveKind> kind = key ? coder.kindOf(*key) : coder.nextKind();
    if (!kind)
        return std::nullopt;
    const QString k = key ? *key : QString();
    // The return type is spelled out so that both readers, whatever they return, end in a
    // QVariant.
    auto get = [&](auto&& sequential, auto&& keyed) -> QVariant {
        return key ? QVariant(keyed()) : QVariant(sequential());
    };
    switch (*kind) {
    case ArchiveKind::Null:
        // A sequential null must be consumed to reach the next value; under a key there is no
        // position to move.
        if (!key)
            coder.decodeNull();
        return QVariant();
    case ArchiveKind::Int32:
        return get([&] { return coder.decodeInt32(); }, [&] { return coder.decodeInt32(k); });
    case ArchiveKind::Int64:
        return get([&] { return coder.decodeInt64(); }, [&] { return coder.decodeInt64(k); });
    case ArchiveKind::UInt32:
        return get([&] { return coder.decodeUInt32(); }, [&] { return coder.decodeUInt32(k); });
    case ArchiveKind::Float:
        return get([&] { return coder.decodeFloat(); }, [&] { return coder.decodeFloat(k); });
    case ArchiveKind::Double:
        return get([&] { return coder.decodeDouble(); }, [&] { return coder.decodeDouble(k); });
    case ArchiveKind::Bool:
        return get([&] { return coder.decodeBool(); }, [&] { return coder.decodeBool(k); });
    case ArchiveKind::String:
        return get([&] { return coder.decodeString(); }, [&] { return coder.decodeString(k); });
    case ArchiveKind::Date:
        return get([&] { return coder.decodeDate(); }, [&] { return coder.decodeDate(k); });
    case ArchiveKind::Data:
        return get([&] { return coder.decodeData(); }, [&] { return coder.decodeData(k); });
    case ArchiveKind::Color: {
        const platform::Color color = key ? coder.decodeColor(k) : coder.decodeColor();
        return QVariant::fromValue(color);
    }
    case ArchiveKind::Array: {
        // Filled through the reference by the callback. If the nested read fails, the partial list
        // is dropped whole; dictionaries below do the same.
        QVariantList list;
        auto fn = [&list](ArchiveReader& elements) { return decodeListInto(elements, list); };
        const bool ok = key ? coder.decodeArray(fn, k) : coder.decodeArray(fn);
        return ok ? std::optional<QVariant>(list) : std::nullopt;
    }
    case ArchiveKind::Dictionary: {
        QVariantMap map;
        auto fn = [&map](ArchiveReader& entries) { return decodeMapInto(entries, map); };
        const bool ok = key ? coder.decodeDictionary(fn, k) : coder.decodeDictionary(fn);
        return ok ? std::optional<QVariant>(map) : std::nullopt;
    }
    case ArchiveKind::Object: {
        QVariant holder;
        auto fn = [&holder](const QString& className, ArchiveReader& body) {
            return decodeHolder(className, body, holder);
        };
        const bool ok = key ? coder.decodeAnyObject(fn, k) : coder.decodeAnyObject(fn);
        // Both conditions matter: ok can be true for a class decodeHolder does not know, and then
        // holder is still invalid.
        return ok && holder.isValid() ? std::optional<QVariant>(holder) : std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

// Skips by decoding and throwing the result away, so nested lists, dictionaries and objects are
// passed over by the same code that reads them.
bool skipValue(platform::ArchiveReader& coder)
{
    decodeValue(coder, nullptr);
    return coder.ok();
}

void encodeVariantMap(platform::ArchiveWriter& coder, const QVariantMap& map)
{
    coder.encodeDictionary([&map](ArchiveWriter& entries) { encodeMap(entries, map); });
}

bool decodeVariantMap(platform::ArchiveReader& coder, QVariantMap& into)
{
    // Returns before anything is consumed, so the caller can still skip the value.
    if (coder.nextKind() != ArchiveKind::Dictionary)
        return false;
    // Read into a local map first, so a dictionary that breaks off halfway never reaches into.
    QVariantMap map;
    if (!coder.decodeDictionary(
            [&map](ArchiveReader& entries) { return decodeMapInto(entries, map); }))
        return false;
    into = std::move(map);
    return true;
}

} // namespace settings::archive
