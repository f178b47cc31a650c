/*
 * Turns the payment lists of the ordering details into the buttons the payment step offers, and
 * leads from a button's title or an entry's name back to its method or brand. A constant table
 * ties each button's tag to its method, title key and brand id; planButtons marks what the details
 * list and reads tags and titles from that table. No state is kept between calls: the lists are
 * read anew from the details passed in, so an answer is only as current as that map.
 */
#include "ordering/payment/PaymentMethods.h"

#include "ordering/model/OrderingModel.h"
#include "ordering/model/OrderingNumbers.h"

#include "platform/Strings.h"

#include <QStringList>
#include <QVariantList>

#include <array>

namespace ordering::payment {
namespace {

const QString kMethods = QStringLiteral("PAYMENT_METHODS_ARRAY");
const QString kCards = QStringLiteral("CREDIT_CARDS_ARRAY");
const QString kTransfers = QStringLiteral("ONLINE_TRANSFER_ARRAY");
const QString kPermitted = QStringLiteral("PERMITED_PAYMETHODS_ARRAY");

// The same names as kCards and kTransfers, as plain literals because the constexpr table below
// cannot hold a QString. Keep both pairs equal.
constexpr const char* kCardList = "CREDIT_CARDS_ARRAY";
constexpr const char* kTransferList = "ONLINE_TRANSFER_ARRAY";

// The order of the card rows is the order of the card buttons. A card's brand id must stay within
// 0 to 8, as planButtons uses it unchecked as an index into nine flags. The size must match the
// rows: too small does not compile, too large leaves zeroed rows at the end.
constexpr std::array<MethodRow, 11> kRows{{
    {kVisa, kCreditCardMethod, "NAME_VISA", true, kCardList, 0, "onVisaClicked"},
    {kMasterCard, kCreditCardMethod, "NAME_MASTERCARD", true, kCardList, 1, "onMasterCardClicked"},
    {kAmex, kCreditCardMethod, "NAME_AMEX", true, kCardList, 2, "onAmexClicked"},
    {kCBN, kCreditCardMethod, "NAME_CBN", true, kCardList, 3, "onCBNClicked"},
    {kDankort, kCreditCardMethod, "NAME_DANKORT", true, kCardList, 4, "onDankotClicked"},
    {kMaestro, kCreditCardMethod, "NAME_MAESTRO", true, kCardList, 8, "onMastroClicked"},
    {kBill, kBillMethod, "NAME_BILL", false, nullptr, 0, "onBillClicked"},
    {kDebit, kDebitMethod, "NAME_DEBIT", true, nullptr, 0, "onDebitClicked"},
    {kPaypal, kPaypalMethod, "NAME_PAYPAL", false, kTransferList, 14, "OnPaypallClicked"},
    {kCashOnDelivery, kCashOnDeliveryMethod, "NAME_CASH_ON_DEL", false, nullptr, 0,
     "onCashOnDelClicked"},
    {kIdeal, kOnlineTransferMethod, "NAME_IDEAL", true, kTransferList, 0, "onIdealClicked"},
}};

QString localizedTitle(const char* key)
{
    return platform::Strings::localized(key);
}

} // namespace

std::span<const MethodRow> methodRows()
{
    return kRows;
}

// Tags must be unique in kRows, since the first hit wins. An unknown tag gives null.
const MethodRow* rowOf(int tag)
{
    for (const MethodRow& row : kRows)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

// Takes both shapes an entry may have: a map with "ID" or the bare value. A map whose "ID" is "14"
// and the plain text "14" both give 14; text that begins with no number gives 0.
int idOf(const QVariant& entry)
{
    const QVariant id = entry.typeId() == QMetaType::QVariantMap
        ? entry.toMap().value(QStringLiteral("ID"))
        : entry;
    return numbers::intValue(id.toString());
}

// Nullopt means that no entry has the id; an empty text means that the entry is there but names no
// brand.
std::optional<QString> brandOf(const QVariantMap& details, const QString& listKey, int id)
{
    for (const QVariant& entry : details.value(listKey).toList())
        if (idOf(entry) == id)
            return textOf(entry.toMap(), QStringLiteral("BRAND"));
    return std::nullopt;
}

MatrixPlan planButtons(const QVariantMap& details, bool afterLocationSearch, int orderOption)
{
    MatrixPlan plan;
    const QVariantList methodEntries = details.value(kMethods).toList();
    QVariantList methodIds;
    // Both conditions are needed for the permitted list; otherwise the full method list decides.
    if (afterLocationSearch && orderOption == 3) {
        plan.permitted = true;
        methodIds = details.value(kPermitted).toList();
    } else {
        methodIds = methodEntries;
    }

    // Methods are only marked here and added further down, so neither the order of the ids nor a
    // repeated id affects the buttons.
    bool cards = false;
    bool debit = false;
    bool bill = false;
    bool cashOnDelivery = false;
    bool transfer = false;
    std::optional<QString> paypalTitle;
    // The index is needed for the PayPal name: outside the permitted case methodIds is
    // methodEntries, so the same position finds the same entry.
    for (qsizetype position = 0; position < methodIds.size(); ++position) {
        switch (idOf(methodIds[position])) {
        case kCreditCardMethod: cards = true; break;
        case kDebitMethod: debit = true; break;
        case kBillMethod: bill = true; break;
        case kCashOnDeliveryMethod: cashOnDelivery = true; break;
        case kOnlineTransferMethod: transfer = true; break;
        case kPaypalMethod: {
            // The server names the method; the permitted list names nothing.
            QString name = plan.permitted
                ? QString()
                : textOf(methodEntries.value(position).toMap(), QStringLiteral("NAME"));
            paypalTitle = name.isEmpty() ? localizedTitle("NAME_PAYPAL") : name;
            break;
        }
        default: break;
        }
    }

    if (cards) {
        std::array<bool, 9> brands{};
        for (const QVariant& card : details.value(kCards).toList()) {
            const int id = idOf(card);
            // Ids outside the flags are dropped before the cast, which would turn -1 into a huge
            // index. With cards 8, 1 and 12, the 12 is dropped and the plan gets kMasterCard, then
            // kMaestro.
            if (id >= 0 && id < int(brands.size()))
                brands[std::size_t(id)] = true;
        }
        for (const MethodRow& row : kRows)
            if (row.methodId == kCreditCardMethod && brands[std::size_t(row.brandId)])
                plan.cards.push_back({row.tag, localizedTitle(row.titleKey)});
    }
    // This button needs two things: the online-transfer method among the ids and an entry with id
    // 0 in the transfer list.
    bool ideal = false;
    if (transfer)
        for (const QVariant& entry : details.value(kTransfers).toList())
            ideal = ideal || idOf(entry) == 0;

    // The row is dereferenced unchecked, so each tag passed here must be in kRows. PayPal does not
    // go through add because its title may come from the server.
    const auto add = [&plan](bool marked, int tag) {
        if (marked)
            plan.others.push_back({tag, localizedTitle(rowOf(tag)->titleKey)});
    };
    add(bill, kBill);
    add(debit, kDebit);
    if (paypalTitle)
        plan.others.push_back({kPaypal, *paypalTitle});
    add(cashOnDelivery, kCashOnDelivery);
    add(ideal, kIdeal);
    return plan;
}

// Works only on a title exactly as localized now, so a title kept across a change of language may
// not be found. "NAME_PAYPAL" has no row here; a caller must handle that button by other means. If
// two keys share a translation, the earlier row wins.
std::optional<TitleChoice> choiceOfTitle(const QString& title)
{
    static constexpr struct {
        const char* key;
        int methodId;
        bool formBased;
    } kTitles[] = {
        {"NAME_VISA", kCreditCardMethod, true},
        {"NAME_MASTERCARD", kCreditCardMethod, true},
        {"NAME_AMEX", kCreditCardMethod, true},
        {"NAME_CBN", kCreditCardMethod, true},
        {"NAME_DANKORT", kCreditCardMethod, true},
        {"NAME_MAESTRO", kCreditCardMethod, true},
        {"NAME_DEBIT", kDebitMethod, true},
        {"NAME_IDEAL", kOnlineTransferMethod, true},
        {"NAME_CASH_ON_DEL", kCashOnDeliveryMethod, false},
        {"NAME_BILL", kBillMethod, false},
    };
    for (const auto& row : kTitles)
        if (title == localizedTitle(row.key))
            return TitleChoice{row.methodId, row.formBased};
    return std::nullopt;
}

QString brandOfName(const QVariantMap& details, const QString& name)
{
    // The lists are searched in this order and the first equal name ends the search, even if its
    // brand is empty; a method thus hides a card of the same name. The name is the server's
    // "NAME", not a localized title.
    for (const QString& list : {kMethods, kCards, kTransfers})
        for (const QVariant& entry : details.value(list).toList()) {
            const QVariantMap map = entry.toMap();
            if (textOf(map, QStringLiteral("NAME")) == name)
                return textOf(map, QStringLiteral("BRAND"));
        }
    return {};
}

} // namespace ordering::payment
