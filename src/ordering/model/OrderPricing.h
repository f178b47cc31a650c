// The price of an order from the ordering model: the article's unit price and total for the
// copies, the processing (transfer) price, the article's quantity discount, the transfer's
// discount and a coupon's; and the coupon record the server's coupon reply gives. The object
// keeps what the order declaration sends later (discount levels and kinds, the unit price, whether
// the coupon applies); the wizard shows the texts of each result in the first step and in the
// updated-price step.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class TiXmlDocument;

namespace ordering {

class OrderingModel;

// What the order is: the copies, the order option's input source and delivery type, and the
// coupon code typed on the login step (m_pLoginCouponCodeTextField).
struct PriceOrder {
    int m_iQty = 1;
    int m_iInputSource = 0;
    int m_iDeliveryType = 0;
    QString couponCode;
};

// The texts of the price fields, each shown alike in both steps.
struct PriceResult {
    // The currency symbol that follows every amount.
    QString symbol;
    // Unit price and article total; empty when the option has no base price.
    QString unitPrice;
    QString articleTotal;
    // The processing price; nothing when the option has no processing price (the fields keep
    // their text).
    std::optional<QString> processingPrice;
    // The discount's fields and labels are shown only when there is a discount.
    bool discountShown = false;
    QString discount;
    QString totalPrice;
    // What the computation settled for the order declaration.
    int articleDiscountLevel = 0;
    QString articleDiscountType;
    int transferDiscountLevel = 0;
    QString transferDiscountType;
    bool couponApplicable = false;
};

// A coupon's value (hundredths for "value", a percentage for "percent") and free copies.
struct CouponValue {
    double value = 0.0;
    int freeQuantity = 0;
};

class OrderPricing {
public:
    // calculateAlbumPriceWithDiscount.
    PriceResult calculateAlbumPriceWithDiscount(const OrderingModel& model,
                                                const PriceOrder& order);

    // isCouponPresent: any text, blanks too.
    static bool isCouponPresent(const QString& couponCode) { return !couponCode.isEmpty(); }

    // readCouponInfo: the stored "CouponTest.xml" into the coupon record and the condition flags;
    // true when the coupon's type is "value", "percent" or "quantity". A reply that cannot be
    // loaded leaves record and flags as they were (false).
    bool readCouponInfo(const OrderingModel& model);
    // The same on a loaded coupon reply.
    bool readCouponReply(const TiXmlDocument& document, const OrderingModel& model);

    // calculateCouponValue:freeQuantity: for the copies ordered.
    CouponValue calculateCouponValue(int m_iQty) const;

    // "EUR" gives the euro sign, "GBP" and "PON" the pound sign, another code itself.
    static QString currencySymbol(const QString& code);
    // "%.2f%@" of the amount in the C locale.
    static QString amountText(float amount, const QString& symbol);

    // The wizard's start: no discounts, no coupon.
    void reset();

    float m_fArticlePrice = 0.0f;
    int m_iArticleDiscount = 0;
    int m_iArticleDiscountLevel = 0;
    QString m_pStrArticleDiscountType = QStringLiteral("-");
    int m_iTransferDiscountLevel = 0;
    QString m_pStrTransferDiscountType = QStringLiteral("-");
    // The processing price of the transfer entry used, in whole hundredths as the price list
    // gives it (the declaration sends it, never the shown text).
    int m_iTransferPrice = 0;
    QVariantMap m_pCouponInfoXMLDict;
    bool m_blIsCouponConditionPresent = false;
    bool m_blIsArticleIDFound = false;
    bool m_blIsTransferIDFound = false;
    bool m_blIsCouponApplicable = false;

private:
    float couponAmount(const OrderingModel& model, const PriceOrder& order, float unitPrice,
                       float articleTotal, float processing);
};

} // namespace ordering
