// The price of an order: unit price, article total, processing price, the article's quantity
// discount, the transfer's discount and a coupon's.
#include "ordering/model/OrderPricing.h"

#include "ordering/model/OrderingModel.h"
#include "ordering/model/OrderingNumbers.h"

#include <QVariantList>

#include <cmath>

namespace ordering {

namespace {

using numbers::floatValue;
using numbers::intValue;

// An entry of the chosen order option.
bool matchesOption(const QVariantMap& entry, const PriceOrder& order)
{
    return intValue(textOf(entry, QStringLiteral("INPUTE_SOURCE"))) == order.m_iInputSource
        && intValue(textOf(entry, QStringLiteral("DELIVERY_TYPE"))) == order.m_iDeliveryType;
}

// The first entry of the list that matches the option.
std::optional<QVariantMap> firstMatching(const QVariantList& entries, const PriceOrder& order)
{
    for (const QVariant& value : entries) {
        const QVariantMap entry = value.toMap();
        if (matchesOption(entry, order))
            return entry;
    }
    return std::nullopt;
}

float priceOf(const QVariantMap& entry)
{
    return floatValue(textOf(entry, QStringLiteral("PRICE")));
}

// A price in hundredths as a whole number; 0 for a price no int holds.
int wholeHundredths(float price)
{
    if (!std::isfinite(price) || std::fabs(price) > 2.0e9f)
        return 0;
    return int(std::lround(price));
}

} // namespace

QString OrderPricing::currencySymbol(const QString& code)
{
    if (code == QLatin1String("EUR"))
        return QStringLiteral("\u20AC");
    if (code == QLatin1String("GBP") || code == QLatin1String("PON"))
        return QStringLiteral("\u00A3");
    return code;
}

QString OrderPricing::amountText(float amount, const QString& symbol)
{
    return numbers::twoDecimals(amount) + symbol;
}

void OrderPricing::reset()
{
    *this = OrderPricing();
}

PriceResult OrderPricing::calculateAlbumPriceWithDiscount(const OrderingModel& model,
                                                          const PriceOrder& order)
{
    PriceResult result;
    result.symbol = currencySymbol(model.m_strCurrencySymbol);
    const float q = float(order.m_iQty);

    // 1-2. Unit price and article total. An option without a base price carries no price at
    // all (never the price of the option chosen before) and shows empty fields.
    const std::optional<QVariantMap> base = firstMatching(model.m_pPriceListArray, order);
    const float A = base ? priceOf(*base) : 0.0f;
    m_fArticlePrice = A;
    const float T = q * (m_fArticlePrice / 100.0f);
    if (base) {
        result.unitPrice = amountText(A / 100.0f, result.symbol);
        result.articleTotal = amountText(T, result.symbol);
    }

    // 3. Processing price.
    const QVariantMap& transfer = model.m_pTransferPriceAttributeDict;
    float X = 0.0f;
    m_iTransferPrice = 0;
    if (const auto processing = firstMatching(
            transfer.value(QStringLiteral("PRICE_ARRAY")).toList(), order)) {
        X = priceOf(*processing) / 100.0f;
        m_iTransferPrice = wholeHundredths(priceOf(*processing));
        result.processingPrice = amountText(X, result.symbol);
    }

    // 4. The article's quantity discount: the last matching entry within the copies wins.
    m_iArticleDiscount = 0;
    m_iArticleDiscountLevel = 0;
    m_pStrArticleDiscountType = QStringLiteral("-");
    float AD = 0.0f;
    for (const QVariant& value :
         model.m_pDictPriceListXML.value(QStringLiteral("DISCOUNT_PRICES")).toList()) {
        const QVariantMap entry = value.toMap();
        if (!matchesOption(entry, order)
            || intValue(textOf(entry, QStringLiteral("QUANTITY"))) > order.m_iQty)
            continue;
        const float D = priceOf(entry);
        m_iArticleDiscountLevel = intValue(textOf(entry, QStringLiteral("LEVEL")));
        m_iArticleDiscount = int(std::trunc(D));
        m_pStrArticleDiscountType = textOf(entry, QStringLiteral("TYPE"));
        AD = q * m_fArticlePrice - D * q;
    }

    // 5. The order value for "Z" transfer discounts: with an article discount, the discounted
    // article total the customer pays.
    const float V = m_iArticleDiscount == 0 ? q * m_fArticlePrice : q * float(m_iArticleDiscount);

    // 6. The transfer's discount: the first entry that qualifies.
    for (const QVariant& value : transfer.value(QStringLiteral("DISCOUNT_PRICE_ARRAY")).toList()) {
        const QVariantMap entry = value.toMap();
        const QString type = textOf(entry, QStringLiteral("TYPE"));
        const int quantity = intValue(textOf(entry, QStringLiteral("QUANTITY")));
        bool qualifies = false;
        if (type.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0
            && matchesOption(entry, order)) {
            qualifies = quantity <= order.m_iQty;
            if (!qualifies)
                m_iTransferDiscountLevel = 0;
        } else if (type.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0
                   && matchesOption(entry, order)) {
            qualifies = V >= float(quantity);
        }
        if (!qualifies)
            continue;
        m_iTransferDiscountLevel = intValue(textOf(entry, QStringLiteral("LEVEL")));
        m_pStrTransferDiscountType = type;
        X = priceOf(entry) / 100.0f;
        m_iTransferPrice = wholeHundredths(priceOf(entry));
        result.processingPrice = amountText(X, result.symbol);
        break;
    }

    // 7-8. The price before discounts, and the coupon's part.
    const float S = X + T;
    m_blIsCouponApplicable = false;
    const float c = couponAmount(model, order, A, T, X);
    if (c > 0.0f)
        m_blIsCouponApplicable = true;

    // 9-10. Discount and total.
    const float E = c + AD / 100.0f;
    result.discountShown = E > 0.0f;
    if (result.discountShown)
        result.discount = amountText(E, result.symbol);
    const float total = S - E;
    result.totalPrice = total > 0.0f ? amountText(total, result.symbol)
                                     : QStringLiteral("0.00") + result.symbol;

    result.articleDiscountLevel = m_iArticleDiscountLevel;
    result.articleDiscountType = m_pStrArticleDiscountType;
    result.transferDiscountLevel = m_iTransferDiscountLevel;
    result.transferDiscountType = m_pStrTransferDiscountType;
    result.couponApplicable = m_blIsCouponApplicable;
    return result;
}

float OrderPricing::couponAmount(const OrderingModel& model, const PriceOrder& order,
                                 float unitPrice, float articleTotal, float processing)
{
    if (!isCouponPresent(order.couponCode))
        return 0.0f;
    readCouponInfo(model);
    const CouponValue coupon = calculateCouponValue(order.m_iQty);
    // A negative amount lowers the price like the positive one.
    float c = std::fabs(float(coupon.value));
    const QString kind = textOf(m_pCouponInfoXMLDict, QStringLiteral("TYPE"));
    const bool percent = kind == QLatin1String("percent");
    const bool value = kind == QLatin1String("value");
    if (c > 0.0f) {
        if (!percent)
            c = c / 100.0f;
        // The coupon applies to what its condition names, else to the whole price.
        const float base = m_blIsArticleIDFound ? articleTotal
            : m_blIsTransferIDFound             ? processing
                                                : processing + articleTotal;
        if (percent)
            c = (c * base) / 100.0f;
        else if (value && c > base)
            c = base;
        return c;
    }
    if (coupon.freeQuantity >= 1)
        return float(coupon.freeQuantity) * (unitPrice / 100.0f);
    return 0.0f;
}

} // namespace ordering
