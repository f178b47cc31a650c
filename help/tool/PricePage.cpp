// The price page: the shipped price list read into articles and transfers, written as tables.
#include "PricePage.h"

#include "platform/Strings.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace helpdocs {
namespace {

const QString kMarker = QStringLiteral("<!-- PRICES -->");

// One price of an article or a transfer: its order option and, for a discount, from when it holds.
struct Price {
    int inputSource = 0;
    int deliveryType = 0;
    int hundredths = 0;
    // Discounts: "F" from a number of copies, "Z" from an order value (hundredths); empty for a
    // base price.
    QString discountType;
    int from = 0;
};

// An article (a book of a format and page count) or a transfer (how the pages reach the lab).
struct Item {
    QString name;
    QString pages;
    std::vector<Price> prices;
};

struct PriceList {
    QString date;
    std::vector<Item> articles;
    std::vector<Item> transfers;
};

int intAttribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toInt();
}

// The <price> entries of an article or transfer (read up to its end tag), and its pages.
void readItem(QXmlStreamReader& xml, Item& item)
{
    bool discounts = false;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("discount_prices"))
                discounts = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (xml.name() == QLatin1String("discount_prices")) {
            discounts = true;
        } else if (xml.name() == QLatin1String("printfun")) {
            item.pages = xml.attributes().value(QLatin1String("pages")).toString();
        } else if (xml.name() == QLatin1String("price")) {
            Price price{intAttribute(xml, "input_source"),
                        intAttribute(xml, "delivery_type"),
                        intAttribute(xml, "price"),
                        {},
                        0};
            if (discounts) {
                price.discountType = xml.attributes().value(QLatin1String("type")).toString();
                price.from = intAttribute(xml, "quantity");
            }
            item.prices.push_back(price);
        }
    }
}

std::optional<PriceList> readPriceList(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    PriceList list;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("pricelist")) {
            list.date
                = xml.attributes().value(QLatin1String("server_timestamp")).left(10).toString();
        } else if (xml.name() == QLatin1String("article")
                   || xml.name() == QLatin1String("transfer")) {
            auto& items = xml.name() == QLatin1String("article") ? list.articles : list.transfers;
            Item item;
            item.name = xml.attributes().value(QLatin1String("name")).toString();
            readItem(xml, item);
            items.push_back(std::move(item));
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1: %2").arg(path, xml.errorString());
        return std::nullopt;
    }
    return list;
}

// The currency the ordering details name first: its sign for the euro and the pound, else its
// code.
QString currencyOf(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return {};
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement
            || xml.name() != QLatin1String("currency"))
            continue;
        const QString code = xml.attributes().value(QLatin1String("id")).toString();
        if (code == QLatin1String("EUR"))
            return QStringLiteral("\u20AC");
        if (code == QLatin1String("GBP"))
            return QStringLiteral("\u00A3");
        return code;
    }
    error = QStringLiteral("%1 names no currency").arg(path);
    return {};
}

// The order option of an input source and delivery type, named as the export dialog names it.
QString optionName(const QHash<QString, QString>& strings, const Price& price)
{
    static const char* const kOptions[2][2] = {{"OPTION_3_FC", "OPTION_4_FM"},
                                               {"OPTION_1_CC", "OPTION_2_CM"}};
    if (price.inputSource < 0 || price.inputSource > 1 || price.deliveryType < 0
        || price.deliveryType > 1)
        return QStringLiteral("Order option %1/%2").arg(price.inputSource).arg(price.deliveryType);
    const QString key = QString::fromLatin1(kOptions[price.inputSource][price.deliveryType]);
    return strings.value(key, key);
}

// The disc handed in at a shop, where the book is collected: the shop sets that price (the
// export dialog says so in place of a price), so the page quotes none for it.
bool priceSetByShop(const Price& price)
{
    return price.inputSource == 1 && price.deliveryType == 0;
}

QString amount(int hundredths, const QString& currency)
{
    return QStringLiteral("%1.%2&nbsp;%3")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'))
        .arg(currency.toHtmlEscaped());
}

// What a discount asks for, in words.
QString discountCondition(const Price& price, const QString& currency)
{
    if (price.discountType.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("for an order of %1 or more").arg(amount(price.from, currency));
    return QStringLiteral("from %1 copies on, each").arg(price.from);
}

// One table: a row per item and order option with a price of the lab's, its discounts in the
// last column.
QString priceTable(const std::vector<Item>& items, const QString& heading, bool withPages,
                   const QHash<QString, QString>& strings, const QString& currency)
{
    QString html = QStringLiteral("<table>\n<tr><th>%1</th>").arg(heading);
    if (withPages)
        html += QStringLiteral("<th>Pages</th>");
    html += QStringLiteral("<th>Order option</th><th>Price</th><th>Discounts</th></tr>\n");
    for (const Item& item : items) {
        for (const Price& base : item.prices) {
            if (!base.discountType.isEmpty() || priceSetByShop(base))
                continue;
            QStringList discounts;
            for (const Price& discount : item.prices) {
                // A discount is one when it lowers the price.
                if (!discount.discountType.isEmpty() && discount.inputSource == base.inputSource
                    && discount.deliveryType == base.deliveryType
                    && discount.hundredths < base.hundredths)
                    discounts << amount(discount.hundredths, currency) + QLatin1Char(' ')
                            + discountCondition(discount, currency);
            }
            html += QStringLiteral("<tr><td>%1</td>").arg(item.name.toHtmlEscaped());
            if (withPages)
                html += QStringLiteral("<td>%1</td>").arg(item.pages.toHtmlEscaped());
            html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td></tr>\n")
                        .arg(optionName(strings, base).toHtmlEscaped(),
                             amount(base.hundredths, currency),
                             discounts.isEmpty() ? QStringLiteral("none")
                                                 : discounts.join(QStringLiteral("<br>")));
        }
    }
    return html + QStringLiteral("</table>\n");
}

QByteArray readBytes(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return {};
    }
    return file.readAll();
}

} // namespace

bool writePricePage(const PricePageSources& sources, const QString& output, QString& error)
{
    QString page = QString::fromUtf8(readBytes(sources.pageTemplate, error));
    const QByteArray table = readBytes(sources.stringTable, error);
    if (!error.isEmpty())
        return false;
    if (!page.contains(kMarker)) {
        error = QStringLiteral("%1 has no line %2").arg(sources.pageTemplate, kMarker);
        return false;
    }
    const std::optional<PriceList> list = readPriceList(sources.priceList, error);
    const QString currency = list ? currencyOf(sources.orderingDetails, error) : QString();
    if (!list || currency.isEmpty())
        return false;
    const bool priced = std::any_of(
        list->articles.cbegin(), list->articles.cend(), [](const Item& item) {
            return std::any_of(item.prices.cbegin(), item.prices.cend(),
                               [](const Price& price) { return !priceSetByShop(price); });
        });
    if (!priced) {
        error = QStringLiteral("%1 names no article with a price").arg(sources.priceList);
        return false;
    }

    const QHash<QString, QString> strings = platform::Strings::parse(
        platform::Strings::decode(table));
    QString prices = QStringLiteral("<p>The lab's price list of %1:</p>\n").arg(list->date);
    prices += priceTable(list->articles, QStringLiteral("Book"), true, strings, currency);
    if (!list->transfers.empty()) {
        prices += QStringLiteral("<p>How the pages reach the lab:</p>\n");
        prices += priceTable(list->transfers, QStringLiteral("Transfer"), false, strings, currency);
    }
    page.replace(kMarker, prices);

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("%1 cannot be written: %2").arg(output, file.errorString());
        return false;
    }
    return true;
}

} // namespace helpdocs
