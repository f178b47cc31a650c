// The price list as stored: the article of an album code, the first transfer.
#include "ordering/model/PriceListReader.h"

#include "ordering/model/ModelXml.h"

#include <QStringList>
#include <QVariantList>

namespace ordering::pricelist {

namespace {

using xml::attribute;

// An article's base-price entry: every key present (empty without its attribute).
QVariantMap articlePriceEntry(const TiXmlElement& price)
{
    return {{QStringLiteral("INPUTE_SOURCE"), attribute(&price, "input_source")},
            {QStringLiteral("DELIVERY_TYPE"), attribute(&price, "delivery_type")},
            {QStringLiteral("PRICE"), attribute(&price, "price")}};
}

// A transfer's base-price entry: a key only where its attribute is.
QVariantMap transferPriceEntry(const TiXmlElement& price)
{
    QVariantMap entry;
    const std::pair<const char*, const char*> keys[] = {
        {"INPUTE_SOURCE", "input_source"}, {"DELIVERY_TYPE", "delivery_type"}, {"PRICE", "price"}};
    for (const auto& [key, name] : keys) {
        if (xml::hasAttribute(&price, name))
            entry.insert(QString::fromLatin1(key), attribute(&price, name));
    }
    return entry;
}

// Starts from articlePriceEntry, so the three base keys are always there too. Discounts of
// articles and of transfers both come through here and hold all six keys, even where a transfer's
// base-price entry leaves some out.
QVariantMap discountEntry(const TiXmlElement& price)
{
    QVariantMap entry = articlePriceEntry(price);
    entry.insert(QStringLiteral("TYPE"), attribute(&price, "type"));
    entry.insert(QStringLiteral("LEVEL"), attribute(&price, "level"));
    entry.insert(QStringLiteral("QUANTITY"), attribute(&price, "quantity"));
    return entry;
}

// Collects the direct "price" children in document order, with makeEntry deciding the keys of
// each. transferOf hands on the result of FirstChildElement unchecked, so prices may be null; that
// is why the first step goes through xml::child and not through a member call on prices.
template <typename Entry>
QVariantList priceEntries(const TiXmlElement* prices, Entry makeEntry)
{
    QVariantList entries;
    for (const TiXmlElement* price = xml::child(prices, "price"); price;
         price = price->NextSiblingElement("price"))
        entries.append(makeEntry(*price));
    return entries;
}

QStringList orderTextLines(const TiXmlElement& lines)
{
    QStringList texts;
    for (const TiXmlElement* line = lines.FirstChildElement("line"); line;
         line = line->NextSiblingElement("line")) {
        // Lines without text are left out, so the list can be shorter than the number of "line"
        // elements and an index into it is not the position in the document.
        if (xml::hasText(line))
            texts.append(xml::text(line));
    }
    return texts;
}

// The printfun of an article's size: the first sibling of that name after it.
const TiXmlElement* printfunAfterSize(const TiXmlElement& article)
{
    return xml::nextSibling(xml::child(&article, "size"), "printfun");
}

} // namespace

// The root is taken whatever its name, and the list by its place as the first child of "content",
// not by name. Anything put before it in "content" would change what is found here.
const TiXmlElement* articleList(const TiXmlDocument& document)
{
    return xml::firstChildIfElement(xml::child(document.FirstChildElement(), "content"));
}

const TiXmlElement* firstTransfer(const TiXmlDocument& document)
{
    const TiXmlElement* content = xml::child(document.FirstChildElement(), "content");
    return xml::child(xml::child(content, "transfers"), "transfer");
}

// Copies an article into nested maps, or gives an empty map that the caller must read as "not this
// article". The search is a chain: with "base_prices" standing before "printfun", for example, the
// search after "printfun" does not find it and the article is refused.
QVariantMap articleFor(const TiXmlElement& article, const QString& albumCode)
{
    // Each part is looked for among the siblings after the part before it.
    const TiXmlElement* size = article.FirstChildElement("size");
    const TiXmlElement* lines = xml::nextSibling(size, "order_txt_lines");
    const TiXmlElement* printfun = xml::nextSibling(lines, "printfun");
    const TiXmlElement* basePrices = xml::nextSibling(printfun, "base_prices");
    const TiXmlElement* discountPrices = xml::nextSibling(basePrices, "discount_prices");
    // This one test stands for all five parts: it relies on nextSibling handing a null on down the
    // chain. It must come before the map is built, which dereferences lines. The type is compared
    // exactly, so "a4_26" is not "A4_26".
    if (!discountPrices || attribute(printfun, "type") != albumCode)
        return {};
    // The two price lists are nested differently: "BASE_PRICES" is a map with the list under
    // "PRICE_ARRAY", while "DISCOUNT_PRICES" is the list itself.
    return {
        {QStringLiteral("ARTICLE"),
         QVariantMap{{QStringLiteral("ID"), attribute(&article, "id")},
                     {QStringLiteral("NAME"), attribute(&article, "name")}}},
        {QStringLiteral("SIZE"),
         QVariantMap{{QStringLiteral("WIDTH"), attribute(size, "width")},
                     {QStringLiteral("HEIGHT"), attribute(size, "height")},
                     {QStringLiteral("DPM"), attribute(size, "dots_per_mm")},
                     {QStringLiteral("DPMM_YELLOW"), attribute(size, "dpmm_yellow")},
                     {QStringLiteral("DPMM_GREEN"), attribute(size, "dpmm_green")}}},
        {QStringLiteral("ORDER_TXT_LINES"),
         QVariantMap{{QStringLiteral("HEAD"), attribute(lines, "head")},
                     {QStringLiteral("LINE_ARRAY"), orderTextLines(*lines)}}},
        {QStringLiteral("PRINTFUN"),
         QVariantMap{{QStringLiteral("TYPE"), attribute(printfun, "type")},
                     {QStringLiteral("PAGES"), attribute(printfun, "pages")},
                     {QStringLiteral("COVER"), attribute(printfun, "cover")}}},
        {QStringLiteral("BASE_PRICES"),
         QVariantMap{{QStringLiteral("PRICE_ARRAY"), priceEntries(basePrices, articlePriceEntry)}}},
        {QStringLiteral("DISCOUNT_PRICES"), priceEntries(discountPrices, discountEntry)},
    };
}

// Unlike in articleFor, the two price parts are looked up by name independently, so their order
// does not matter and a missing one does not empty the result; all five keys are present.
QVariantMap transferOf(const TiXmlElement& transfer)
{
    return {{QStringLiteral("ID"), attribute(&transfer, "id")},
            {QStringLiteral("NAME"), attribute(&transfer, "name")},
            {QStringLiteral("MODEL"), attribute(&transfer, "model")},
            {QStringLiteral("PRICE_ARRAY"),
             priceEntries(transfer.FirstChildElement("base_prices"), transferPriceEntry)},
            {QStringLiteral("DISCOUNT_PRICE_ARRAY"),
             priceEntries(transfer.FirstChildElement("discount_prices"), discountEntry)}};
}

// Looser than articleFor: only a "printfun" somewhere after "size" is needed. An article without
// "discount_prices" therefore counts here, while articleFor gives an empty map for it.
bool hasArticleAndTransfer(const TiXmlDocument& document, const QString& albumCode)
{
    if (!firstTransfer(document))
        return false;
    const TiXmlElement* list = articleList(document);
    for (const TiXmlElement* article = xml::child(list, "article"); article;
         article = article->NextSiblingElement("article")) {
        // The attribute's presence is tested first because a missing type reads as the empty text,
        // which would equal an empty albumCode.
        if (xml::hasAttribute(printfunAfterSize(*article), "type")
            && attribute(printfunAfterSize(*article), "type") == albumCode)
            return true;
    }
    return false;
}

} // namespace ordering::pricelist
