// Reading the order server's replies in memory: one value by tag (readXML:strTag:'s table and
// fallbacks) and the addresses of a load-balancing reply. Any bytes are safe: a reply that is
// not well-formed, too large or nested too deep reads as an empty document.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

class TiXmlDocument;

namespace ordering::orderreply {

// What a reply without a readable error code answers for "errorcode".
inline constexpr const char* kStringNotAssigned = "StringNotAssigned";

// The value of the tag in the reply: "errorcode", "errortext", "server_timestamp",
// "address_data" and the content tags ("ocsid", "ord_id", "ordertxt",
// "form_based_payment_url", "url_success", "url_failure", "question", "last_change", "email").
// No value where the table says so ("ocsid" and "ord_id" missing inside "content", no
// "server_timestamp"); an empty text for an empty reply or tag, or any other tag.
std::optional<QString> readXML(const QString& reply, const QString& tag);
// The same in a reply parsed once (parse below): a reply that did not parse is the empty document.
std::optional<QString> readXML(const TiXmlDocument& document, const QString& tag);

// The addresses a load-balancing reply carries; a piece that is missing or has no text is empty.
struct LoadBalanceAddresses {
    std::optional<QString> controller;
    std::optional<QString> dtdUrl;
    std::optional<QString> xtciUrl;
    std::optional<QString> xtciDtdUrl;
};

// The reply's text (as UTF-8, as it is stored) parsed into the document, white space kept. False,
// with the document emptied, when it is not a well-formed document within the limits.
bool parse(const QByteArray& text, TiXmlDocument& document);

// Every tag readXML knows, in the table's order.
std::span<const char* const> replyTags();

// Empty when the text is not a well-formed document.
std::optional<LoadBalanceAddresses> readLoadBalance(const QByteArray& text);

} // namespace ordering::orderreply
