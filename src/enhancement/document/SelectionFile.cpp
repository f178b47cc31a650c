/*
 * Turns shapes into the bytes of a selection file and back. encode puts the version string first
 * and then lets each shape that isArchived accepts write itself; decode steps over that first
 * element and rebuilds the shapes by class name. Reading is all or nothing: one bad element
 * discards the shapes already built. As the version is not compared, mask and lasso files are read
 * alike.
 */
#include "enhancement/document/SelectionFile.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

namespace enhancement::selection {

namespace {

// Reads past one element of any kind without building anything from it.
bool skipElement(platform::ArchiveReader& reader)
{
    using platform::ArchiveKind;
    const auto kind = reader.nextKind();
    if (!kind)
        return false;
    // Accepts a container without taking its items out one by one.
    const auto ignore = [](platform::ArchiveReader&) { return true; };
    switch (*kind) {
    case ArchiveKind::Null: return reader.decodeNull();
    case ArchiveKind::Int32: reader.decodeInt32(); break;
    case ArchiveKind::Int64: reader.decodeInt64(); break;
    case ArchiveKind::UInt32: reader.decodeUInt32(); break;
    case ArchiveKind::Float: reader.decodeFloat(); break;
    case ArchiveKind::Double: reader.decodeDouble(); break;
    case ArchiveKind::Bool: reader.decodeBool(); break;
    case ArchiveKind::String: reader.decodeString(); break;
    case ArchiveKind::Color: reader.decodeColor(); break;
    case ArchiveKind::Date: reader.decodeDate(); break;
    case ArchiveKind::Data: reader.decodeData(); break;
    case ArchiveKind::Array: return reader.decodeArray(ignore);
    case ArchiveKind::Dictionary: return reader.decodeDictionary(ignore);
    case ArchiveKind::Object:
        return reader.decodeAnyObject(
            [](const QString&, platform::ArchiveReader&) { return true; });
    }
    // The scalar cases drop the decoded value, so the reader's own state has to tell whether the
    // decoding worked.
    return reader.ok();
}

} // namespace

QString versionString(Version version)
{
    return version == Version::Mask ? QStringLiteral("MASK_VERSION_5")
                                    : QStringLiteral("LASSO_VERSION_5");
}

// A further class accepted here needs a branch in decode too; otherwise a single shape of an
// unknown class name makes the whole file unreadable.
bool isArchived(const CDrawObj& object)
{
    if (const auto* path = dynamic_cast<const CDrawBezier*>(&object))
        return path->IsFinished == 1;
    if (const auto* rect = dynamic_cast<const CDrawRect*>(&object))
        return rect->m_bIsBg == 0;
    return false;
}

QByteArray encode(const std::vector<const CDrawObj*>& objects, Version version)
{
    platform::ArchiveWriter writer;
    writer.encodeArray([&](platform::ArchiveWriter& array) {
        array.encodeString(versionString(version));
        for (const CDrawObj* object : objects) {
            // Null pointers are passed over. When no shape qualifies, the array still holds the
            // version string, and decode answers an empty list for it, not a damaged file.
            if (object && isArchived(*object))
                object->encodeWithCoder(array);
        }
    });
    return writer.data();
}

std::optional<std::vector<std::unique_ptr<CDrawObj>>> decode(const QByteArray& bytes)
{
    platform::ArchiveReader reader(bytes);
    std::vector<std::unique_ptr<CDrawObj>> objects;
    const bool read = reader.decodeArray([&objects](platform::ArchiveReader& array) {
        // An array without even a first element counts as damaged.
        if (array.atEnd() || !skipElement(array))
            return false;
        while (!array.atEnd()) {
            // Only the two shape classes are ever built; anything else damages the file.
            std::unique_ptr<CDrawObj> object;
            const bool ok = array.decodeAnyObject(
                [&object](const QString& className, platform::ArchiveReader& body) {
                    if (className == QLatin1String("CDrawBezier"))
                        object = CDrawBezier::decode(body);
                    else if (className == QLatin1String("CDrawRect"))
                        object = CDrawRect::decode(body);
                    return object != nullptr;
                });
            // The pointer is tested besides the result, so no null shape can enter the list
            // whatever decodeAnyObject answers.
            if (!ok || !object)
                return false;
            objects.push_back(std::move(object));
        }
        return true;
    });
    // Bytes left over after the array also make the file damaged, even when all its shapes were
    // read.
    if (!read || !reader.ok() || !reader.atEnd())
        return std::nullopt;
    return objects;
}

} // namespace enhancement::selection
