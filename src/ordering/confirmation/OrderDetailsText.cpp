#include "ordering/confirmation/OrderDetailsText.h"

#include "platform/Strings.h"

#include <QStringList>

namespace ordering::confirmation {

namespace {

using platform::Strings;

} // namespace

QString customerAddressBlock(const CustomerAddress& a)
{
    QString block = Strings::format(QStringLiteral("%@ %@ %@"),
                                    {a.salutation, a.firstName, a.lastName});
    block += Strings::format(QStringLiteral("\n%@\n%@\n%@"), {a.company, a.locality, a.street});
    block += Strings::format(QStringLiteral("\n%@ %@"), {a.zip, a.city});
    block += Strings::format(QStringLiteral("\n%@"), {a.country});
    return block;
}

QString collectionPointBlock(const QString& locationAddress)
{
    const QStringList pieces = locationAddress.split(QLatin1Char(','));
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
    if (d.kind != ConfirmationKind::MailedOrder)
        return text;
    if (d.shipping)
        text += Strings::format(QStringLiteral("\nShipping Address:\n%@\n"), {*d.shipping});
    text += rule(kRuleHyphens);
    return text;
}

} // namespace ordering::confirmation
