/*
 * Turns plain values, dates, geometry, colours and outline paths into TinyXML elements and text
 * nodes. The typed child helpers format their value and pass it to addTextChild, which builds the
 * child and hangs it under its parent; the geometry and colour writers are made of those helpers.
 * A null parent or element makes a call do nothing, and the child makers then return null. No
 * state is kept between calls: all output goes into the caller's tree, in call order.
 */
#include "QUBArchiving/QUBArchiver.h"

#include "QUBArchiving/XmlText.h"

#include "pageobjects/CPaintObj.h"

#include <tinyxml.h>

#include <memory>
#include <string>

void QUBArchiver::appendText(TiXmlElement* elem, std::string_view text)
{
    if (!elem || text.empty())
        return;
    elem->LinkEndChild(new TiXmlText(std::string(text))); // owned by the element once linked
}

TiXmlElement* QUBArchiver::addChild(TiXmlElement* parent, const char* name)
{
    if (!parent)
        return nullptr;
    auto* child = new TiXmlElement(name);
    parent->LinkEndChild(child); // owned by the parent once linked
    return child;
}

TiXmlElement* QUBArchiver::addTextChild(TiXmlElement* parent, const char* name,
                                        std::string_view text)
{
    if (!parent)
        return nullptr;
    // The unique_ptr owns the child while its text is added, so an exception there cannot leak it.
    // It is released just before linking, as the parent then deletes it.
    auto child = std::make_unique<TiXmlElement>(name);
    appendText(child.get(), text);
    TiXmlElement* linked = child.release();
    parent->LinkEndChild(linked);
    return linked;
}

TiXmlElement* QUBArchiver::addStringChild(TiXmlElement* parent, const char* name,
                                          const QString& text)
{
    // The byte array needs a name because the string_view below only points into it and must not
    // outlive it.
    const QByteArray utf8 = text.toUtf8();
    return addTextChild(parent, name, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

TiXmlElement* QUBArchiver::addIntChild(TiXmlElement* parent, const char* name, int value)
{
    return addTextChild(parent, name, archiving::xmltext::formatInt(value));
}

TiXmlElement* QUBArchiver::addUnsignedChild(TiXmlElement* parent, const char* name, unsigned value)
{
    return addTextChild(parent, name, archiving::xmltext::formatUnsigned(value));
}

TiXmlElement* QUBArchiver::addFloatChild(TiXmlElement* parent, const char* name, double value,
                                         int decimals)
{
    return addTextChild(parent, name, archiving::xmltext::formatFloat(value, decimals));
}

void QUBArchiver::addBoolean(TiXmlElement* elem, bool bValue)
{
    appendText(elem, bValue ? "true" : "false");
}

void QUBArchiver::addDate(TiXmlElement* elem, const std::optional<QDateTime>& date)
{
    if (!elem || !date || !date->isValid())
        return;
    appendText(elem, archiving::xmltext::formatDate(*date));
}

void QUBArchiver::addSize(TiXmlElement* elem, const platform::Size& size)
{
    if (!elem)
        return;
    // The cast rounds to single precision before formatting, so the text shows the float value:
    // 123456.789 is written from 123456.7890625.
    addFloatChild(elem, "Width", float(size.width));
    addFloatChild(elem, "Height", float(size.height));
}

void QUBArchiver::addPoint(TiXmlElement* elem, const platform::Point& point)
{
    if (!elem)
        return;
    addFloatChild(elem, "X", float(point.x));
    addFloatChild(elem, "Y", float(point.y));
}

void QUBArchiver::addRectangle(TiXmlElement* elem, const platform::Rect& rectangle)
{
    if (!elem)
        return;
    addFloatChild(elem, "X", float(rectangle.origin.x));
    addFloatChild(elem, "Y", float(rectangle.origin.y));
    addFloatChild(elem, "Width", float(rectangle.size.width));
    addFloatChild(elem, "Height", float(rectangle.size.height));
}

void QUBArchiver::addColor(TiXmlElement* elem, const std::optional<platform::Color>& color)
{
    if (!elem || !color)
        return;
    addFloatChild(elem, "Alpha", color->alpha);
    addFloatChild(elem, "Red", color->red);
    addFloatChild(elem, "Green", color->green);
    addFloatChild(elem, "Blue", color->blue);
}

void QUBArchiver::addPath(TiXmlElement* elem, const CPaintObj* obj)
{
    if (!elem || !obj)
        return;
    const auto path = obj->getPath();
    if (!path)
        return;
    // The count comes from the path and the components from the object, so addPathComponents has
    // to cope with a list that does not match the count.
    addPathComponents(elem, int(path->elementCount()), obj->pathComponents());
}

void QUBArchiver::addPathComponents(TiXmlElement* elem, int count, const QVariantList& components)
{
    if (!elem || count <= 0)
        return;
    addIntChild(elem, "Count", count);
    struct Kind {
        const char* name;
        const char* coordinates[6];
        int coordinateCount;
    };
    static constexpr Kind kKinds[] = {
        {"MoveTo", {"X", "Y"}, 2},
        {"LineTo", {"X", "Y"}, 2},
        {"CurveTo", {"X1", "Y1", "X2", "Y2", "X3", "Y3"}, 6},
        {"ClosePath", {}, 0},
    };
    // Here k walks the flat component list while i numbers the nodes. For "MoveTo", 10, 20,
    // "LineTo", 30, 40, k goes from 0 to 3 to 6 as i goes from 0 to 2.
    qsizetype k = 0;
    for (int i = 0; i < count; ++i) {
        // A node is made for every i even after the components run out, so the number of nodes
        // always equals "Count".
        auto node = std::make_unique<TiXmlElement>("Node:" + archiving::xmltext::formatInt(i));
        const Kind* kind = nullptr;
        // Only a real string can name a kind; a number in this place is not converted and compared
        // as text.
        if (k < components.size() && components[k].typeId() == QMetaType::QString) {
            const QString word = components[k].toString();
            for (const Kind& candidate : kKinds)
                if (word == QLatin1String(candidate.name))
                    kind = &candidate;
        }
        if (kind) {
            appendText(node.get(), kind->name);
            for (int c = 0; c < kind->coordinateCount; ++c) {
                const qsizetype at = k + 1 + c;
                // A list that ends in the middle of a segment gives 0 for the missing coordinates,
                // so the node still has its full set of children.
                const double value = at < components.size() ? double(components[at].toFloat())
                                                            : 0.0;
                addFloatChild(node.get(), kind->coordinates[c], value);
            }
            k += 1 + kind->coordinateCount;
        } else {
            // Only one component is skipped, so the scan picks up again at the next known word. An
            // unknown word followed by two numbers uses up three nodes, all empty, before a
            // following "MoveTo" is written.
            ++k;
        }
        elem->LinkEndChild(node.release());
    }
}
