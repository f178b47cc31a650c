// The customer's details read out of the user and address information replies.
#include "ordering/account/AccountReplies.h"

#include "ordering/model/ModelXml.h"

namespace ordering::account {

std::optional<ReplyFields> userInfoFields(const TiXmlDocument& document)
{
    const TiXmlElement* content = xml::child(document.RootElement(), "content");
    const TiXmlElement* first = xml::firstChildIfElement(content);
    if (!first)
        return std::nullopt;
    ReplyFields fields;
    // Every name is searched from the first child again, so the order of the elements in the reply
    // does not matter. A name without text gets no entry, and the map may come back empty, which
    // is different from nullopt.
    for (const char* name : kAddressReplyNames)
        if (const TiXmlElement* e = xml::nextSibling(first, name); xml::hasText(e))
            fields.insert(QString::fromLatin1(name), xml::text(e));
    return fields;
}

std::optional<ReplyFields> addressDataFields(const TiXmlDocument& document)
{
    const TiXmlElement* content = xml::child(document.RootElement(), "content");
    const TiXmlNode* addresses = content ? content->FirstChild() : nullptr;
    const TiXmlNode* addressNode = addresses ? addresses->FirstChild() : nullptr;
    // FirstChild gives nodes of any kind, and ToElement is null for a comment or a text, so such a
    // node in front ends in nullopt.
    const TiXmlElement* address = addressNode ? addressNode->ToElement() : nullptr;
    const TiXmlElement* data = xml::child(address, "address_data");
    if (!data)
        return std::nullopt;
    ReplyFields fields;
    // Here the presence of the attribute decides, not whether it holds text.
    for (const char* name : kAddressReplyNames)
        if (xml::hasAttribute(data, name))
            fields.insert(QString::fromLatin1(name), xml::attribute(data, name));
    return fields;
}

} // namespace ordering::account
