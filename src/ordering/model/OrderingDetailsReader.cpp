// The ordering details as stored.
#include "ordering/model/OrderingDetailsReader.h"

#include "ordering/model/ModelXml.h"
#include "ordering/model/OrderingNumbers.h"

#include <QStringList>
#include <QVariantList>

#include <functional>

namespace ordering::details {

namespace {

using xml::attribute;

using ElementEntry = std::function<QVariantMap(const TiXmlElement&)>;

// The entries of the children named item of a container; empty without any.
QVariantList detailEntries(const TiXmlElement* container, const char* item,
                           const ElementEntry& makeEntry)
{
    QVariantList entries;
    // A null container gives no first child, so a section absent from the reply ends as an empty
    // list without a check by the caller.
    for (const TiXmlElement* element = xml::child(container, item); element;
         element = element->NextSiblingElement(item))
        entries.append(makeEntry(*element));
    return entries;
}

// Sets key only when the container has at least one child of the kind.
void setDetailList(QVariantMap& keys, const QString& key, const TiXmlElement* container,
                   const char* item, const ElementEntry& makeEntry)
{
    const QVariantList entries = detailEntries(container, item, makeEntry);
    // The model merges these keys over the ones it holds. Leaving the key out keeps the list read
    // earlier, whereas an empty list would wipe it.
    if (!entries.isEmpty())
        keys.insert(key, entries);
}

QVariantMap idNameBrand(const TiXmlElement& element)
{
    // Credit cards and online transfer methods share this shape. An attribute that is absent
    // becomes empty text, so the three keys exist in each entry.
    return {{QStringLiteral("ID"), attribute(&element, "id")},
            {QStringLiteral("NAME"), attribute(&element, "name")},
            {QStringLiteral("BRAND"), attribute(&element, "brand")}};
}

QVariantList discountTypes(const TiXmlElement* container)
{
    QVariantList entries;
    // Carries the last id seen: types with the ids "A", none and "B" give "A", "A", "B". A first
    // type without an id gives empty text.
    QString previous;
    for (const TiXmlElement* type = xml::child(container, "discount_type"); type;
         type = type->NextSiblingElement("discount_type")) {
        // A type without id repeats the one before it.
        if (xml::hasAttribute(type, "id"))
            previous = attribute(type, "id");
        entries.append(QVariantMap{{QStringLiteral("DISCOUNT_TYPE"), previous}});
    }
    // Without any type the list gets two "-" entries, the same mark OrderPricing starts its
    // discount types with. The result is therefore never empty, and its key replaces the model's
    // earlier one at each read.
    if (entries.isEmpty()) {
        const QVariantMap none{{QStringLiteral("DISCOUNT_TYPE"), QStringLiteral("-")}};
        entries = {none, none};
    }
    return entries;
}

void readOrderSources(QVariantMap& keys, const TiXmlElement* container)
{
    setDetailList(keys, QStringLiteral("ORDER_SOURCE_ARRAY"), container, "order_source",
                  [](const TiXmlElement& source) {
                      return QVariantMap{
                          {QStringLiteral("INPUT_SOURCE"), attribute(&source, "input_source")},
                          {QStringLiteral("DELIVERY_TYPE"), attribute(&source, "delivery_type")}};
                  });
    // A second pass over the same elements, since the entries built above hold only the two
    // attributes and not the nested pay methods.
    for (const TiXmlElement* source = xml::child(container, "order_source"); source;
         source = source->NextSiblingElement("order_source")) {
        if (numbers::intValue(attribute(source, "input_source")) != 0
            || numbers::intValue(attribute(source, "delivery_type")) != 0)
            continue;
        // Upload and collect: a later such source replaces an earlier one.
        QStringList ids;
        for (const TiXmlElement* method = source->FirstChildElement("permitted_pay_method"); method;
             method = method->NextSiblingElement("permitted_pay_method"))
            ids.append(attribute(method, "id"));
        // insert overwrites, so of two sources with 0 and 0, the first permitting "a" and "b" and
        // the second "c", only "c" remains. A source that permits nothing stores an empty list;
        // without such a source the key is not set.
        keys.insert(QStringLiteral("PERMITED_PAYMETHODS_ARRAY"), ids);
    }
}

} // namespace

OrderingDetails read(const TiXmlDocument& document)
{
    OrderingDetails details;
    QVariantMap& keys = details.keys;
    const TiXmlElement* content = xml::child(document.FirstChildElement(), "content");
    // This element anchors the rest: its text is taken as the date whatever its name is, and the
    // other parts are searched among its following siblings. If "content" is missing or starts
    // with something other than an element, the anchor is null, the date is empty and the parts
    // below count as absent.
    const TiXmlElement* first = xml::firstChildIfElement(content);
    keys.insert(QStringLiteral("ORDERING_DETAIL_DATE"), xml::text(first));

    // Every part is the first sibling of its name after the first child of "content".
    const TiXmlElement* maxItems = xml::nextSibling(first, "max_order_items");
    // An empty element is treated like a missing one, so the model keeps its previous maximum.
    if (xml::hasText(maxItems)) {
        keys.insert(QStringLiteral("MAX_ORDER_ITEMS"), xml::text(maxItems));
        details.maxQty = numbers::intValue(xml::text(maxItems));
    }

    const TiXmlElement* currencies = xml::nextSibling(first, "currencies");
    // The entry function runs once per currency in document order and overwrites details.currency
    // each time. With "EUR" followed by "GBP" the list holds both, and "GBP" becomes the currency
    // in which OrderPricing shows amounts.
    setDetailList(keys, QStringLiteral("CURRENCY_ARRAY"), currencies, "currency",
                  [&details](const TiXmlElement& currency) {
                      details.currency = attribute(&currency, "id");
                      return QVariantMap{{QStringLiteral("ID"), *details.currency}};
                  });

    setDetailList(keys, QStringLiteral("COUNTRIES_ARRAY"), xml::nextSibling(first, "countries"),
                  "country", [](const TiXmlElement& country) {
                      return QVariantMap{
                          {QStringLiteral("ISO_COUNTRY"), attribute(&country, "id")},
                          {QStringLiteral("COUNTRY"), attribute(&country, "name")},
                          {QStringLiteral("ZIP_PATTERN"), attribute(&country, "zip_pattern")}};
                  });
    setDetailList(keys, QStringLiteral("PAYMENT_METHODS_ARRAY"),
                  xml::nextSibling(first, "pay_methods"), "pay_method",
                  [](const TiXmlElement& method) {
                      // Only a missing "blockable" turns into "false"; an attribute that is
                      // present but empty stays empty text.
                      return QVariantMap{{QStringLiteral("ID"), attribute(&method, "id")},
                                         {QStringLiteral("NAME"), attribute(&method, "name")},
                                         {QStringLiteral("BLOCKABLE"),
                                          xml::hasAttribute(&method, "blockable")
                                              ? attribute(&method, "blockable")
                                              : QStringLiteral("false")}};
                  });
    setDetailList(keys, QStringLiteral("CREDIT_CARDS_ARRAY"),
                  xml::nextSibling(first, "credit_cards"), "credit_card", idNameBrand);
    setDetailList(keys, QStringLiteral("ONLINE_TRANSFER_ARRAY"),
                  xml::nextSibling(first, "online_transfer_methods"), "online_transfer_method",
                  idNameBrand);
    readOrderSources(keys, xml::nextSibling(first, "order_sources"));
    // Set directly instead of through setDetailList, because discountTypes supplies its own
    // entries when the section is absent.
    keys.insert(QStringLiteral("DISCOUNT_TYPE_ARRAY"),
                discountTypes(xml::nextSibling(first, "discount_types")));
    return details;
}

} // namespace ordering::details
