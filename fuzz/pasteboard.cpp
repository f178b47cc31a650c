// Fuzz target: the page objects' pasteboard payload (PageObjectPasteboard). Whatever the bytes,
// decoding gives whole page objects with finite rectangles inside the bound, or nothing; what it
// gives archives again and reads back as the same number of objects at the same places.
#include "pageview/PageObjectPasteboard.h"

#include "pageobjects/CPaintObj.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>

namespace {

bool sane(const platform::Rect& r)
{
    for (const double v : {r.x(), r.y(), r.width(), r.height()})
        if (!std::isfinite(v) || std::fabs(v) > double(PageObjectPasteboard::kMaxCoordinate))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u * 1024u * 1024u)
        return -1;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const PaintObjList objects = PageObjectPasteboard::unarchive(input);
    if (objects.size() > std::size_t(PageObjectPasteboard::kMaxObjects))
        __builtin_trap();
    for (const PaintObjPtr& object : objects)
        if (!object || !sane(object->getPosition()) || !sane(object->getBaseRect()))
            __builtin_trap();
    if (objects.empty())
        return 0;
    const PaintObjList again = PageObjectPasteboard::unarchive(PageObjectPasteboard::archive(objects));
    if (again.size() != objects.size())
        __builtin_trap();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (again[i]->getPosition() != objects[i]->getPosition())
            __builtin_trap();
    return 0;
}
