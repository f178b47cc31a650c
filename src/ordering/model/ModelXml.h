// The few ways the ordering model walks a stored reply with TinyXML: first children, following
// siblings by name, and attributes and texts as UTF-8.
#pragma once

#include <QString>

#include <tinyxml.h>

namespace ordering::xml {

// The first child node when it is an element, else null (a comment or text there hides it).
inline const TiXmlElement* firstChildIfElement(const TiXmlNode* parent)
{
    if (!parent)
        return nullptr;
    const TiXmlNode* child = parent->FirstChild();
    return child ? child->ToElement() : nullptr;
}

inline const TiXmlElement* child(const TiXmlNode* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

inline const TiXmlElement* nextSibling(const TiXmlElement* element, const char* name)
{
    return element ? element->NextSiblingElement(name) : nullptr;
}

inline bool hasAttribute(const TiXmlElement* element, const char* name)
{
    return element && element->Attribute(name) != nullptr;
}

// The attribute's value, or the empty text.
inline QString attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// The text of the element (its first child when that is text), or the empty text.
inline QString text(const TiXmlElement* element)
{
    const char* value = element ? element->GetText() : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

inline bool hasText(const TiXmlElement* element)
{
    return element && element->GetText() != nullptr;
}

} // namespace ordering::xml
