// The payment step's plain rules: which buttons the ordering details give, the choice a title
// stands for, the brand lookups, and the addresses of the payment page.
#include "ordering/payment/PaymentMethods.h"
#include "ordering/transport/WebAddresses.h"

#include "QStringPrinter.h"
#include "platform/Strings.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

using namespace ordering::payment;

namespace {

// Builds one list entry as the server's details carry it. An omitted name or brand still puts its
// key in the map, with a null string as its value.
QVariantMap entry(const QString& id, const QString& name = {}, const QString& brand = {})
{
    return {{"ID", id}, {"NAME", name}, {"BRAND", brand}};
}

// Each name is "method " plus the id, and the brand stays empty, so the lookup of "method 1"
// further down expects an empty string.
QVariantList entries(const QStringList& ids)
{
    QVariantList list;
    for (const QString& id : ids)
        list.append(entry(id, "method " + id));
    return list;
}

// Puts the four lists under their keys. The words "card", "transfer" and "method" in the names,
// and BRAND and TRANSFER in the brands, show which list a lookup result came from: "card 0" has
// BRAND0, "transfer 0" has TRANSFER0. The permitted ids go in as bare strings without names.
QVariantMap details(const QStringList& methods, const QStringList& cards,
                    const QStringList& transfers, const QStringList& permitted = {})
{
    QVariantList cardList;
    for (const QString& id : cards)
        cardList.append(entry(id, "card " + id, "BRAND" + id));
    QVariantList transferList;
    for (const QString& id : transfers)
        transferList.append(entry(id, "transfer " + id, "TRANSFER" + id));
    return {{"PAYMENT_METHODS_ARRAY", entries(methods)},
            {"CREDIT_CARDS_ARRAY", cardList},
            {"ONLINE_TRANSFER_ARRAY", transferList},
            {"PERMITED_PAYMETHODS_ARRAY", permitted}};
}

// Keeps the buttons' order, so comparing the result checks the position of each button as well as
// its presence.
std::vector<int> tags(const std::vector<PlannedButton>& buttons)
{
    std::vector<int> result;
    for (const PlannedButton& button : buttons)
        result.push_back(button.tag);
    return result;
}

// Expected titles are looked up by key instead of written out, so the tests do not depend on the
// wording of one language.
QString text(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

} // namespace

TEST(PaymentMethodsTest, ButtonsFollowTheMethodsCardsAndTransfers)
{
    // Cards need method 1: ids 0 and 1 without it give no brand. iDEAL needs both method 9 and
    // transfer 0. The order of the other buttons is fixed: 14, 9, 8, 3, 2 come out as 3, 2, 14, 8,
    // 9. Ids are read as numbers, so " 1" is 1, "03" is 3 and "0abc" is 0, while "x" adds no
    // button. The permitted list counts only with option 3 after the search; the last two rows
    // each change one of these conditions.
    const struct {
        const char* name;
        QVariantMap details;
        bool afterSearch;
        int option;
        std::vector<int> cards;
        std::vector<int> others;
        bool permitted;
    } cases[] = {
        {"cards, bill and iDEAL",
         details({"1", "3", "9"}, {"0", "1", "8"}, {"0"}),
         false,
         4,
         {kVisa, kMasterCard, kMaestro},
         {kBill, kIdeal},
         false},
        {"no credit card: no brand",
         details({"3", "8"}, {"0", "1"}, {}),
         false,
         4,
         {},
         {kBill, kCashOnDelivery},
         false},
        {"cards only",
         details({"1"}, {"2", "3", "4", "7"}, {"0"}),
         false,
         4,
         {kAmex, kCBN, kDankort},
         {},
         false},
        {"transfer without id 0: no iDEAL",
         details({"9", "2"}, {}, {"14", "3"}),
         false,
         4,
         {},
         {kDebit},
         false},
        {"every method in the column's order",
         details({"14", "9", "8", "3", "2"}, {}, {"0"}),
         false,
         4,
         {},
         {kBill, kDebit, kPaypal, kCashOnDelivery, kIdeal},
         false},
        {"ids read as numbers",
         details({" 1", "03", "x"}, {"0abc"}, {}),
         false,
         4,
         {kVisa},
         {kBill},
         false},
        {"option 3 after the search: the permitted list",
         details({"1", "3"}, {"0"}, {}, {"8", "14"}),
         true,
         3,
         {},
         {kPaypal, kCashOnDelivery},
         true},
        {"option 3 before the search: the full list",
         details({"1", "3"}, {"0"}, {}, {"8"}),
         false,
         3,
         {kVisa},
         {kBill},
         false},
        {"another option after the search: the full list",
         details({"1", "3"}, {"0"}, {}, {"8"}),
         true,
         4,
         {kVisa},
         {kBill},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MatrixPlan plan = planButtons(c.details, c.afterSearch, c.option);
        EXPECT_EQ(tags(plan.cards), c.cards);
        EXPECT_EQ(tags(plan.others), c.others);
        // The flag tells which list the buttons came from; it is true just for the row that uses
        // the permitted ids.
        EXPECT_EQ(plan.permitted, c.permitted);
    }
}

TEST(PaymentMethodsTest, TitlesAreTheLocalizedNamesAndPaypalTheServers)
{
    QVariantMap d = details({"1", "14", "14"}, {"0"}, {});
    // toList() returns a copy, so the two new names reach planButtons only because the list is
    // stored back in the map below.
    QVariantList methods = d["PAYMENT_METHODS_ARRAY"].toList();
    methods[1] = entry("14", "Pay with a friend");
    methods[2] = entry("14", "Pay later");
    d["PAYMENT_METHODS_ARRAY"] = methods;
    MatrixPlan plan = planButtons(d, false, 4);
    // The size is asserted first because indexing an empty vector is undefined.
    ASSERT_EQ(plan.cards.size(), 1u);
    EXPECT_EQ(plan.cards[0].title, text("NAME_VISA"));
    // Two entries with id 14 still make one button.
    ASSERT_EQ(plan.others.size(), 1u);
    // The same id twice: the later name counts.
    EXPECT_EQ(plan.others[0].title, "Pay later");

    // The permitted list names nothing: the localized name.
    d["PERMITED_PAYMETHODS_ARRAY"] = QStringList{"14"};
    // The same details now go through the permitted list, so the name "Pay later" in the methods
    // list must no longer show.
    plan = planButtons(d, true, 3);
    ASSERT_EQ(plan.others.size(), 1u);
    EXPECT_EQ(plan.others[0].title, text("NAME_PAYPAL"));
}

TEST(PaymentMethodsTest, BrandsAreFoundByIdOrByName)
{
    // Card id 1 is listed twice on purpose; the lookup by id still gives one brand.
    const QVariantMap d = details({"1", "9"}, {"0", "1", "1"}, {"0"});
    EXPECT_EQ(brandOf(d, "CREDIT_CARDS_ARRAY", 1), std::optional<QString>("BRAND1"));
    // An id the list does not hold gives nullopt, which a caller can tell from an entry whose
    // brand is empty.
    EXPECT_EQ(brandOf(d, "CREDIT_CARDS_ARRAY", 2), std::nullopt);
    EXPECT_EQ(brandOf(d, "ONLINE_TRANSFER_ARRAY", 0), std::optional<QString>("TRANSFER0"));
    // The methods first, then the cards, then the transfers; none: empty.
    EXPECT_EQ(brandOfName(d, "card 0"), "BRAND0");
    EXPECT_EQ(brandOfName(d, "transfer 0"), "TRANSFER0");
    // This name is found among the methods, whose entries have an empty brand, so the result
    // equals that of an unknown name.
    EXPECT_EQ(brandOfName(d, "method 1"), "");
    EXPECT_EQ(brandOfName(d, "nothing"), "");
}

TEST(PaymentMethodsTest, TitlesChooseMethodAndForm)
{
    // Card brands share method 1, so Visa and Maestro give the same choice. Methods 1, 2 and 9 are
    // form based; 8 and 3 are not.
    const struct {
        const char* key;
        int method;
        bool formBased;
    } cases[] = {
        {"NAME_VISA", 1, true},  {"NAME_MAESTRO", 1, true},      {"NAME_DEBIT", 2, true},
        {"NAME_IDEAL", 9, true}, {"NAME_CASH_ON_DEL", 8, false}, {"NAME_BILL", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto choice = choiceOfTitle(text(c.key));
        // The choice is an optional and must hold a value before it is dereferenced.
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->methodId, c.method);
        EXPECT_EQ(choice->formBased, c.formBased);
    }
    // PayPal is no title the matrix knows, nor is an empty one.
    EXPECT_FALSE(choiceOfTitle(text("NAME_PAYPAL")));
    EXPECT_FALSE(choiceOfTitle(QString()));
}

TEST(PaymentAddressesTest, AmpSignsBecomeAmpersands)
{
    // What is replaced is "&amp" without a semicolon, so a semicolon after it stays: "x&amp;y"
    // becomes "x&;y". Adjacent signs are each replaced, and the incomplete "&am" and plain
    // ampersands are left alone.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&ampb", "a&b"},  {"x&amp;y", "x&;y"}, {"https://h/p?a=1&b=2", "https://h/p?a=1&b=2"},
        {"&amp&amp", "&&"}, {"&am", "&am"},      {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ordering::web::removeAmpSignFromURL(c.in), c.out) << c.in;
}

TEST(PaymentAddressesTest, ReachedAddressSplitsAtTheFirstQuestionMark)
{
    using ordering::web::splitReachedAddress;
    // The query ends at a second question mark: "?a=1?b=2" gives "a=1". A trailing question mark
    // gives an empty query, while an address without one gives nullopt.
    const struct {
        const char* in;
        const char* address;
        std::optional<QString> query;
    } cases[] = {
        {"https://h/pay/1/success?a=1&b=2", "https://h/pay/1/success", "a=1&b=2"},
        {"https://h/s?a=1?b=2", "https://h/s", "a=1"},
        {"https://h/s?", "https://h/s", ""},
        {"https://h/s", "https://h/s", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto reached = splitReachedAddress(c.in);
        EXPECT_EQ(reached.address, c.address) << c.in;
        EXPECT_EQ(reached.query, c.query) << c.in;
    }
    // The comparison ignores case in the whole address, host and path alike.
    EXPECT_TRUE(ordering::web::isEndAddress("HTTPS://H/Pay/1/SUCCESS", "https://h/pay/1/success"));
    // The whole address has to match; one that merely starts with the end address does not count.
    EXPECT_FALSE(
        ordering::web::isEndAddress("https://h/pay/1/success/x", "https://h/pay/1/success"));
    // Two empty addresses are equal but must not count as an end that was reached.
    EXPECT_FALSE(ordering::web::isEndAddress("", ""));
}
