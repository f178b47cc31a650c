// The private pasteboard payload: an array of page objects, each archived by its own coding.
#include "pageview/view/PageObjectPasteboard.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Archive.h"

#include <QLoggingCategory>

#include <cmath>
#include <initializer_list>

namespace {

Q_LOGGING_CATEGORY(lcPasteboard, "jorv.pageview.pasteboard")

// The page-object kinds a payload may hold, by archived class name.
struct Kind {
    const char* className;
    bool (*is)(const CPaintObj&);
    undo::PaintObjPtr (*make)();
};

// The cast also accepts classes derived from T, so an object of a subclass counts as this kind.
template <class T>
bool isKind(const CPaintObj& object)
{
    return dynamic_cast<const T*>(&object) != nullptr;
}

template <class T>
undo::PaintObjPtr makeKind()
{
    return std::make_shared<T>();
}

// The names are written into payloads and looked up again on reading, so changing one makes
// payloads that carry the old name unreadable. kindOf() takes the first match, so a kind derived
// from another one in the table has to stand before it.
constexpr Kind kKinds[] = {
    {"CPaintPhoto", &isKind<CPaintPhoto>, &makeKind<CPaintPhoto>},
    {"CPaintShape", &isKind<CPaintShape>, &makeKind<CPaintShape>},
    {"CPaintText", &isKind<CPaintText>, &makeKind<CPaintText>},
    {"CPaintMultiLineText", &isKind<CPaintMultiLineText>, &makeKind<CPaintMultiLineText>},
    {"CPaintLine", &isKind<CPaintLine>, &makeKind<CPaintLine>},
};

const Kind* kindOf(const CPaintObj& object)
{
    for (const Kind& kind : kKinds)
        if (kind.is(object))
            return &kind;
    return nullptr;
}

const Kind* kindNamed(const QString& className)
{
    for (const Kind& kind : kKinds)
        if (className == QLatin1String(kind.className))
            return &kind;
    return nullptr;
}

// The finite test is needed because a NaN compares false with everything and would pass the size
// test alone. The limit itself is allowed: 65536 passes, -65537 does not. Negative widths and
// heights pass within the same range.
bool saneRect(const platform::Rect& r)
{
    for (const double v : {r.x(), r.y(), r.width(), r.height()})
        if (!std::isfinite(v) || std::fabs(v) > double(PageObjectPasteboard::kMaxCoordinate))
            return false;
    return true;
}

// One archived object: made fresh of the kind its class names, filled by its own coding.
undo::PaintObjPtr decodeObject(const QString& className, platform::ArchiveReader& body)
{
    const Kind* kind = kindNamed(className);
    if (kind == nullptr) {
        // The name comes from the payload and may be of any length, so the log gets its first 64
        // characters.
        qCWarning(lcPasteboard) << "pasteboard holds an object of class" << className.left(64);
        return nullptr;
    }
    undo::PaintObjPtr object = kind->make();
    // The reader's failure state counts beside the coding's own answer, so an object filled from a
    // broken body is dropped.
    if (!object->initWithCoder(body) || body.failed())
        return nullptr;
    if (!saneRect(object->getPosition()) || !saneRect(object->getBaseRect())) {
        qCWarning(lcPasteboard) << "pasteboard object has a rectangle out of range";
        return nullptr;
    }
    return object;
}

} // namespace

QByteArray PageObjectPasteboard::archive(const undo::PaintObjList& objects)
{
    platform::ArchiveWriter coder;
    coder.encodeArray([&objects](platform::ArchiveWriter& array) {
        for (const undo::PaintObjPtr& object : objects) {
            const Kind* kind = object ? kindOf(*object) : nullptr;
            // A skipped object leaves no gap or marker, so the array may be shorter than the list.
            if (kind == nullptr)
                continue;
            array.encodeObject(
                QString::fromLatin1(kind->className),
                [&object](platform::ArchiveWriter& body) { object->encodeWithCoder(body); });
        }
    });
    // An empty byte array means that the archiving failed.
    return coder.ok() ? coder.data() : QByteArray();
}

undo::PaintObjList PageObjectPasteboard::unarchive(const QByteArray& payload)
{
    platform::ArchiveReader coder(payload);
    // A payload has exactly one top-level value, the array that archive() writes.
    if (coder.failed() || coder.count() != 1) {
        qCWarning(lcPasteboard) << "pasteboard payload is not an archive of page objects";
        return {};
    }
    undo::PaintObjList objects;
    const bool read = coder.decodeArray([&objects](platform::ArchiveReader& array) {
        // 4096 objects are accepted; 4097 are refused before the first one is made.
        if (array.count() > kMaxObjects)
            return false;
        while (!array.atEnd()) {
            undo::PaintObjPtr object;
            const bool decoded = array.decodeAnyObject(
                [&object](const QString& className, platform::ArchiveReader& body) {
                    object = decodeObject(className, body);
                    // A null from decodeObject() makes this callback fail, which ends the whole
                    // loop below, so one bad object refuses the payload.
                    return object != nullptr;
                });
            if (!decoded || !object)
                return false;
            objects.push_back(std::move(object));
        }
        return true;
    });
    // Objects decoded before the failure go with the local list, so the caller gets all or none. A
    // sound but empty array also gives an empty list, only without the warning.
    if (!read || coder.failed()) {
        qCWarning(lcPasteboard) << "pasteboard payload is damaged:" << coder.errorString();
        return {};
    }
    return objects;
}
