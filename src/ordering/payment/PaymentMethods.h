// The payment methods the payment step offers, read from the ordering details: the table of
// method ids, button tags and brands, which buttons a matrix gets, and the choice a button or a
// title stands for. Plain values, no widgets.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <span>
#include <vector>

namespace ordering::payment {

// Button tags: six card brands in column 0, five other methods in column 1.
enum Tag : int {
    kVisa = 1,
    kMasterCard = 2,
    kAmex = 3,
    kCBN = 4,
    kDankort = 5,
    kMaestro = 6,
    kBill = 7,
    kDebit = 8,
    kPaypal = 9,
    kCashOnDelivery = 10,
    kIdeal = 11,
};
// Tags of the disabled cells that fill a column.
inline constexpr int kCardFillerTag = 200;
inline constexpr int kOtherFillerTag = 100;

// Payment method ids of the ordering details.
inline constexpr int kCreditCardMethod = 1;
inline constexpr int kDebitMethod = 2;
inline constexpr int kBillMethod = 3;
inline constexpr int kCashOnDeliveryMethod = 8;
inline constexpr int kOnlineTransferMethod = 9;
inline constexpr int kPaypalMethod = 14;

// One button: what it stands for and what its choice sets.
struct MethodRow {
    int tag;
    int methodId;
    const char* titleKey;
    bool formBased;
    // The list its brand comes from, and the id of the entry; none: the brand stays.
    const char* brandList;
    int brandId;
    // The handler's name, for the log.
    const char* handler;
};

// The eleven buttons in tag order.
std::span<const MethodRow> methodRows();
// The row of a tag; null for any other tag.
const MethodRow* rowOf(int tag);

// An entry's "ID" as a number: a missing or non-numeric id counts as 0.
int idOf(const QVariant& entry);

// The "BRAND" of the first entry of the list whose id is `id`; none when no entry has it.
std::optional<QString> brandOf(const QVariantMap& details, const QString& listKey, int id);

struct PlannedButton {
    int tag;
    QString title;
};

// The buttons of the two columns, from the top, and whether they came from the permitted list.
struct MatrixPlan {
    std::vector<PlannedButton> cards;
    std::vector<PlannedButton> others;
    bool permitted = false;
};

// createPaymentOptionButtons:'s steps 1 to 4 and the order of 7 and 8: the permitted methods
// when the step follows the collection-point search in order option 3, else the full list.
MatrixPlan planButtons(const QVariantMap& details, bool afterLocationSearch, int orderOption);

// onPaymentOptionBtnClicked:'s reading of a title: method and form flag, or none for a title of
// no known key.
struct TitleChoice {
    int methodId;
    bool formBased;
};
std::optional<TitleChoice> choiceOfTitle(const QString& title);
// The "BRAND" of the first entry named `name` in the methods, then the cards, then the online
// transfers; the empty text when none is.
QString brandOfName(const QVariantMap& details, const QString& name);

} // namespace ordering::payment
