/*
 * Builds the plain-text pieces of an order confirmation and joins such pieces into the printable
 * order details. The address blocks, the date and the product line come from separate functions,
 * while orderDetailsText takes its values as ready strings and only sets them between labels and
 * rules. No function keeps state between calls. The confirmation kind decides the heading's
 * indent, the length of the closing rule and where the text ends.
 */
#include "ordering/confirmation/OrderDetailsText.h"

#include "platform/Strings.h"

#include <QStringList>

#include <initializer_list>

namespace ordering::confirmation {

namespace {

using platform::Strings;

} // namespace

QString customerAddressBlock(const CustomerAddress& a)
{
    // The lines of the address as a letter has them: a part the customer left empty (a company, a
    // district) leaves no blank line, and no blank where it would have stood.
    const auto given = [](std::initializer_list<QString> parts) {
        QStringList kept;
        for (const QString& part : parts)
            if (!part.isEmpty())
                kept << part;
        return kept;
    };
    // The name line and the zip and city line are filtered first, so one without parts is empty
    // and the outer call drops it too.
    return given({given({a.salutation, a.firstName, a.lastName}).join(QLatin1Char(' ')), a.company,
                  a.locality, a.street, given({a.zip, a.city}).join(QLatin1Char(' ')), a.country})
        .join(QLatin1Char('\n'));
}

QString collectionPointBlock(const QString& locationAddress)
{
    const QStringList pieces = locationAddress.split(QLatin1Char(','));
    // The piece's position picks its format: "Shop,Main St,12345,Town" becomes "Shop", "Main St"
    // and "12345 Town" on three lines.
    static const char* const kFormats[] = {"%@\n", "%@\n", "%@ ", "%@"};
    QString block;
    for (qsizetype i = 0; i < pieces.size() && i < 4; ++i)
        block += Strings::format(QString::fromLatin1(kFormats[i]), {pieces[i]});
    return block;
}

QString orderDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString productText(const QString& copies, const QString& albumType)
{
    return Strings::format(QStringLiteral("%@ x %@"), {copies, albumType});
}

QString rule(int hyphens)
{
    return QLatin1Char('\n') + QString(hyphens, QLatin1Char('-')) + QLatin1Char('\n');
}

QString orderDetailsText(const OrderDetails& d)
{
    const bool disc = d.kind == ConfirmationKind::DiscByMail;
    const bool shop = d.kind == ConfirmationKind::ShopCollection;
    QString text = disc ? QStringLiteral("\n\t\t\t\tOrder Detail\n")
                        : QStringLiteral("\n\t\t\t\t\t\tOrder Detail\n");
    if (d.orderNumber)
        text += Strings::format(QStringLiteral("\nOrder Number:%@"), {*d.orderNumber});
    text += Strings::format(QStringLiteral("\nProduct:%@"), {d.product});
    text += Strings::format(QStringLiteral("\nPrice:%@"), {d.price});
    text += Strings::format(QStringLiteral("\nOrder Date:%@"), {d.date});
    text += rule(kRuleHyphens);
    text += Strings::format(QStringLiteral("\nBilling Address:\n%@\n"), {d.billing});
    text += rule(shop ? kShopEndRuleHyphens : kRuleHyphens);
    // Disc and shop texts end with the rule above; a shipping address set for them is not printed.
    if (d.kind != ConfirmationKind::MailedOrder)
        return text;
    if (d.shipping)
        text += Strings::format(QStringLiteral("\nShipping Address:\n%@\n"), {*d.shipping});
    text += rule(kRuleHyphens);
    return text;
}

} // namespace ordering::confirmation
