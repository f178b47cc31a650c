// The reply table: where each tag's value lies in a reply, and what a missing one gives.
#include "ordering/transport/OrderReplyReader.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "QUBArchiving/XmlFile.h"

#include <tinyxml.h>

#include <array>

namespace ordering::orderreply {
namespace {

// Tags whose missing "content" gives the "errorcode" result, and those that give "errortext".
constexpr std::array kContentWithCode = {
    "ocsid",       "ord_id",      "ordertxt", "form_based_payment_url",
    "url_success", "url_failure", "question"};
constexpr std::array kContentWithText = {"last_change", "email"};

// A missing element and one that doesn't begin with text both give a null QString, so callers that
// must tell them apart test the element first.
QString textOf(const TiXmlElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

template <std::size_t N>
bool listed(const std::array<const char*, N>& tags, const QString& tag)
{
    for (const char* name : tags) {
        if (tag == QLatin1String(name))
            return true;
    }
    return false;
}

// Goes by position, not by name: the first element inside the root's first child element. In
// <r><s><c>0</c></s></r> that is c.
const TiXmlElement* errorCodeElement(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* status = root ? root->FirstChildElement() : nullptr;
    return status ? status->FirstChildElement() : nullptr;
}

QString errorCode(const TiXmlDocument& document)
{
    const TiXmlElement* code = errorCodeElement(document);
    if (!code || !code->GetText())
        return QString::fromLatin1(kStringNotAssigned);
    return textOf(code);
}

// Looks for the text only among the siblings after the code element. Without one the code itself
// is returned, so a reply with code 7 and no text answers "7"; an errortext element that is
// present but empty gives an empty text.
QString errorText(const TiXmlDocument& document)
{
    const TiXmlElement* code = errorCodeElement(document);
    const TiXmlElement* text = code ? code->NextSiblingElement("errortext") : nullptr;
    return text ? textOf(text) : errorCode(document);
}

// Answers with the tag's own name as a yes, or an empty text as a no, instead of a value. The
// element must lie three levels below content, along the first child node each time; a leading
// comment or text node there gives the empty answer.
QString addressData(const TiXmlElement* content)
{
    const TiXmlNode* first = content ? content->FirstChild() : nullptr;
    const TiXmlNode* inner = first ? first->FirstChild() : nullptr;
    const TiXmlElement* element = inner ? inner->ToElement() : nullptr;
    if (element && element->FirstChildElement("address_data"))
        return QStringLiteral("address_data");
    return QString();
}

} // namespace

bool parse(const QByteArray& text, TiXmlDocument& document)
{
    // Texts keep their blanks and line breaks ("ordertxt" has several lines).
    QUBUnarchiver::initXmlLibrary();
    if (archiving::xmlfile::parse(text, document) == archiving::xmlfile::Load::Loaded)
        return true;
    // Drops whatever was built before the error, so that lookups in this document find no root and
    // take their fallbacks.
    document.Clear();
    return false;
}

std::span<const char* const> replyTags()
{
    // Static storage keeps the array alive after the return, since the span only points to it.
    static constexpr std::array<const char*, 13> kTags = {
        "errorcode",   "errortext",   "ocsid",
        "ord_id",      "ordertxt",    "form_based_payment_url",
        "url_success", "url_failure", "question",
        "last_change", "email",       "server_timestamp",
        "address_data"};
    return kTags;
}

std::optional<QString> readXML(const QString& reply, const QString& tag)
{
    // An empty reply answers an empty text even for "errorcode", whereas a reply that does not
    // parse answers "StringNotAssigned" there.
    if (reply.isEmpty() || tag.isEmpty())
        return QString();
    TiXmlDocument document;
    // A reply that does not parse is looked up in the empty document.
    parse(reply.toUtf8(), document);
    return readXML(document, tag);
}

std::optional<QString> readXML(const TiXmlDocument& document, const QString& tag)
{
    if (tag.isEmpty())
        return QString();
    const TiXmlElement* root = document.RootElement();
    if (tag == u"errorcode")
        return errorCode(document);
    if (tag == u"errortext")
        return errorText(document);
    if (tag == u"server_timestamp") {
        const char* stamp = root ? root->Attribute("server_timestamp") : nullptr;
        return stamp ? std::optional(QString::fromUtf8(stamp)) : std::nullopt;
    }
    const TiXmlElement* content = root ? root->FirstChildElement("content") : nullptr;
    if (tag == u"address_data")
        return addressData(content);
    if (listed(kContentWithCode, tag) || listed(kContentWithText, tag)) {
        // Without a content element the caller gets the error in place of the value: for a reply
        // with code 5 and text "Unknown", "question" gives "5" and "email" gives "Unknown".
        if (!content)
            return listed(kContentWithText, tag) ? errorText(document) : errorCode(document);
        const QByteArray name = tag.toLatin1();
        const TiXmlElement* value = content->FirstChildElement(name.constData());
        // An element that is present but empty counts as found and gives an empty text, also for
        // the two tags below.
        if (value)
            return textOf(value);
        if (tag == u"ocsid" || tag == u"ord_id")
            return std::nullopt;
        return QString();
    }
    return QString();
}

std::optional<LoadBalanceAddresses> readLoadBalance(const QByteArray& text)
{
    TiXmlDocument document;
    if (!parse(text, document))
        return std::nullopt;
    // Unlike textOf, keeps a missing or textless element apart from a value, so the client can
    // leave its current address in place.
    const auto value = [](const TiXmlElement* element) -> std::optional<QString> {
        if (!element || !element->GetText())
            return std::nullopt;
        return QString::fromUtf8(element->GetText());
    };
    LoadBalanceAddresses addresses;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* content = root ? root->FirstChildElement("content") : nullptr;
    const TiXmlNode* firstNode = content ? content->FirstChild() : nullptr;
    const TiXmlElement* first = firstNode ? firstNode->ToElement() : nullptr;
    // The reply parsed but holds no addresses. This differs from the empty optional above: the
    // client falls back to its settings only for that one.
    if (!first)
        return addresses;
    // The controller is whatever element comes first in content, under any name. The DTD address
    // and the server list are searched among its later siblings, so their order in the reply
    // matters.
    addresses.controller = value(first);
    addresses.dtdUrl = value(first->NextSiblingElement("dtd_url"));
    const TiXmlElement* servers = first->NextSiblingElement("xtci_servers");
    const TiXmlElement* server = servers ? servers->FirstChildElement("xtci_server") : nullptr;
    const TiXmlElement* url = server ? server->FirstChildElement("url") : nullptr;
    addresses.xtciUrl = value(url);
    addresses.xtciDtdUrl = value(url ? url->NextSiblingElement("dtd_url") : nullptr);
    return addresses;
}

} // namespace ordering::orderreply
