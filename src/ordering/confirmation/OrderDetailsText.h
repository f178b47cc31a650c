// The texts of an order confirmation: the address blocks shown in its address views and the order
// details text its print button prints.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace ordering::confirmation {

// The parts of a customer's address block, as its step's fields hold them.
struct CustomerAddress {
    QString salutation;
    QString firstName;
    QString lastName;
    QString company;
    QString locality;
    QString street;
    QString zip;
    QString city;
    QString country;
};

// "<salutation> <first> <last>\n<company>\n<locality>\n<street>\n<zip> <city>\n<country>", each
// part the customer left empty left out with its line or its blank.
QString customerAddressBlock(const CustomerAddress& address);
// A collection point's "LOCATION_ADDRESS" split at every ",": the first two pieces on lines of
// their own, the third and fourth joined by a space; further pieces dropped, none trimmed.
QString collectionPointBlock(const QString& locationAddress);
// The order date as shown: "05.03.2011".
QString orderDate(const QDate& date);
// "<copies> x <album type>".
QString productText(const QString& copies, const QString& albumType);

// The rule between the blocks, and the one that ends a shop collection's text.
inline constexpr int kRuleHyphens = 58;
inline constexpr int kShopEndRuleHyphens = 59;
QString rule(int hyphens);

enum class ConfirmationKind { MailedOrder, DiscByMail, ShopCollection };

struct OrderDetails {
    ConfirmationKind kind = ConfirmationKind::MailedOrder;
    // Absent: the line is left out (a shop collection whose order finish failed).
    std::optional<QString> orderNumber;
    QString product;
    QString price;
    QString date;
    // The billing block, or the collection point's block for a shop collection.
    QString billing;
    // A mailed order's separate shipping address; absent when none was given.
    std::optional<QString> shipping;
};

// The order details text (m_strOrderDetails) of the confirmation kind.
QString orderDetailsText(const OrderDetails& details);

} // namespace ordering::confirmation
