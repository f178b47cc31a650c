// Fuzz target: platform::ArchiveReader. Every value is read by its kind (keyed ones first, then the
// sequence, nested arrays, dictionaries and objects alike) and written again with ArchiveWriter.
// What the writer made must read back without failure, and copying that once more must give the
// same bytes.
#include "platform/Archive.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

using platform::ArchiveKind;
using platform::ArchiveReader;
using platform::ArchiveWriter;

namespace {

// Declared ahead because copyValue and copyLevel call each other, one round for each level of
// nesting.
bool copyLevel(ArchiveReader& in, ArchiveWriter& out);

// Copies one value: the keyed one under `key`, or the next of the sequence when key is null.
bool copyValue(ArchiveReader& in, ArchiveWriter& out, ArchiveKind kind, const QString* key)
{
    // The writer's callbacks return nothing, so a failure deeper down reaches the caller through
    // this flag. copyLevel stands first in the && so that the body is copied even after an earlier
    // failure; once false, the flag stays false.
    bool nestedOk = true;
    auto nested = [&](ArchiveReader& body, ArchiveWriter& bodyOut) {
        nestedOk = copyLevel(body, bodyOut) && nestedOk;
        return nestedOk;
    };
    switch (kind) {
    case ArchiveKind::Null:
        // A keyed null is written without a read, since kindOf has already told what it is. In the
        // sequence decodeNull has to take the item, or the loop in copyLevel would meet the same
        // null again.
        if (key)
            out.encodeNull(*key);
        else if (in.decodeNull())
            out.encodeNull();
        break;
    case ArchiveKind::Int32:
        key ? out.encodeInt32(in.decodeInt32(*key), *key) : out.encodeInt32(in.decodeInt32());
        break;
    case ArchiveKind::Int64:
        key ? out.encodeInt64(in.decodeInt64(*key), *key) : out.encodeInt64(in.decodeInt64());
        break;
    case ArchiveKind::UInt32:
        key ? out.encodeUInt32(in.decodeUInt32(*key), *key) : out.encodeUInt32(in.decodeUInt32());
        break;
    case ArchiveKind::Float:
        key ? out.encodeFloat(in.decodeFloat(*key), *key) : out.encodeFloat(in.decodeFloat());
        break;
    case ArchiveKind::Double:
        key ? out.encodeDouble(in.decodeDouble(*key), *key) : out.encodeDouble(in.decodeDouble());
        break;
    case ArchiveKind::Bool:
        key ? out.encodeBool(in.decodeBool(*key), *key) : out.encodeBool(in.decodeBool());
        break;
    case ArchiveKind::String:
        key ? out.encodeString(in.decodeString(*key), *key) : out.encodeString(in.decodeString());
        break;
    case ArchiveKind::Color:
        key ? out.encodeColor(in.decodeColor(*key), *key) : out.encodeColor(in.decodeColor());
        break;
    case ArchiveKind::Date:
        key ? out.encodeDate(in.decodeDate(*key), *key) : out.encodeDate(in.decodeDate());
        break;
    case ArchiveKind::Data:
        key ? out.encodeData(in.decodeData(*key), *key) : out.encodeData(in.decodeData());
        break;
    case ArchiveKind::Array:
    case ArchiveKind::Dictionary: {
        const bool array = kind == ArchiveKind::Array;
        // The writer opens its container first and the reader walks the source container inside
        // that call, so values pass straight from one level to the matching one.
        auto body = [&](ArchiveWriter& bodyOut) {
            auto fn = [&](ArchiveReader& r) { return nested(r, bodyOut); };
            if (array)
                key ? in.decodeArray(fn, *key) : in.decodeArray(fn);
            else
                key ? in.decodeDictionary(fn, *key) : in.decodeDictionary(fn);
        };
        if (array)
            key ? out.encodeArray(body, *key) : out.encodeArray(body);
        else
            key ? out.encodeDictionary(body, *key) : out.encodeDictionary(body);
        break;
    }
    case ArchiveKind::Object: {
        // The nesting is the other way round from arrays: encodeObject needs the class name, which
        // is known only once the reader has opened the object, so the reader makes the outer call.
        auto fn = [&](const QString& className, ArchiveReader& body) {
            auto bodyFn = [&](ArchiveWriter& bodyOut) { nested(body, bodyOut); };
            key ? out.encodeObject(className, bodyFn, *key) : out.encodeObject(className, bodyFn);
            return nestedOk;
        };
        key ? in.decodeAnyObject(fn, *key) : in.decodeAnyObject(fn);
        break;
    }
    }
    return nestedOk && in.ok();
}

bool copyLevel(ArchiveReader& in, ArchiveWriter& out)
{
    for (const QString& key : in.keys()) {
        const std::optional<ArchiveKind> kind = in.kindOf(key);
        if (!kind || !copyValue(in, out, *kind, &key))
            return false;
    }
    // Testing ok() on every round ends the loop after a failed read, which might otherwise never
    // reach the end. The null key makes copyValue use the sequence calls.
    while (in.ok() && !in.atEnd()) {
        const std::optional<ArchiveKind> kind = in.nextKind();
        if (!kind || !copyValue(in, out, *kind, nullptr))
            return false;
    }
    return in.ok();
}

// The copy of an archive; ok tells whether it read without failure.
QByteArray copyArchive(const QByteArray& bytes, bool& ok)
{
    ArchiveReader in(bytes);
    ArchiveWriter out;
    ok = in.ok() && copyLevel(in, out);
    // The result is settled before the extra read below, so that read cannot turn a good copy into
    // a failed one.
    ok = ok && out.ok();
    // Reading past the end must fail cleanly too.
    in.decodeInt32();
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16u * 1024u * 1024u)
        return -1;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    bool ok = false;
    // ok is not looked at for this copy, because fuzz input may be damaged. Whatever was written
    // up to the failure must still read as an archive, which firstCopyOk tells.
    const QByteArray first = copyArchive(input, ok);
    bool firstCopyOk = false;
    const QByteArray second = copyArchive(first, firstCopyOk);
    bool secondCopyOk = false;
    const QByteArray third = copyArchive(second, secondCopyOk);
    if (!firstCopyOk || !secondCopyOk || second != third)
        __builtin_trap();
    return 0;
}
