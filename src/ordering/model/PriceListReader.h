// The price list as stored: the article of an album code, the first transfer, and whether a list
// knows both.
#pragma once

#include <QVariantMap>

class TiXmlDocument;
class TiXmlElement;

namespace ordering::pricelist {

// The article list (the first child of the root's "content"), or null.
const TiXmlElement* articleList(const TiXmlDocument& document);
// The first "transfer" under "content" / "transfers", or null.
const TiXmlElement* firstTransfer(const TiXmlDocument& document);

// The article's six keys when its printfun type is albumCode and its five parts stand in order;
// empty otherwise.
QVariantMap articleFor(const TiXmlElement& article, const QString& albumCode);
// The transfer's keys.
QVariantMap transferOf(const TiXmlElement& transfer);

// isArtTransIDPresent on a loaded list: an article whose printfun (the first after its size) has
// the album code as type, and a transfer.
bool hasArticleAndTransfer(const TiXmlDocument& document, const QString& albumCode);

} // namespace ordering::pricelist
