// The coupon record of the server's coupon reply, and what a coupon is worth for an order.
#include "ordering/model/BackupFiles.h"
#include "ordering/model/ModelLog.h"
#include "ordering/model/ModelXml.h"
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/OrderingNumbers.h"

#include <algorithm>
#include <cmath>

namespace ordering {

namespace {

// The first coupon of the reply: in the first "coupons" of the root's first child node named
// "content", which must be an element.
const TiXmlElement* firstCoupon(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement();
    const TiXmlNode* content = root ? root->FirstChild("content") : nullptr;
    return xml::child(xml::child(content ? content->ToElement() : nullptr, "coupons"), "coupon");
}

} // namespace

bool OrderPricing::readCouponInfo(const OrderingModel& model)
{
    TiXmlDocument document;
    QString reason;
    if (!backup::load(QStringLiteral("CouponTest.xml"), document, &reason)) {
        qCWarning(lcOrderingModel) << "CouponTest.xml file Not loaded:" << reason;
        return false;
    }
    return readCouponReply(document, model);
}

bool OrderPricing::readCouponReply(const TiXmlDocument& document, const OrderingModel& model)
{
    QVariantMap record;
    // The flags describe one reply and are cleared before the first return, so an earlier coupon's
    // conditions cannot act on this one.
    m_blIsCouponConditionPresent = false;
    m_blIsArticleIDFound = false;
    m_blIsTransferIDFound = false;

    const TiXmlElement* coupon = firstCoupon(document);
    if (!coupon) {
        // The stored record is emptied as well, so calculateCouponValue then finds no type and
        // returns its initial result.
        m_pCouponInfoXMLDict = record;
        return false;
    }
    const std::pair<const char*, const char*> keys[] = {{"CAMPAIGN_NO", "campaign_no"},
                                                        {"TYPE", "type"},
                                                        {"PRICE", "price"},
                                                        {"FREE_QTY", "free_quantity"},
                                                        {"MINIMUM_QTY", "minimum_quantity"}};
    for (const auto& [key, name] : keys) {
        // An absent attribute leaves no key, which is how calculateCouponValue tells a missing
        // minimum quantity from one of 0.
        if (xml::hasAttribute(coupon, name))
            record.insert(QString::fromLatin1(key), xml::attribute(coupon, name));
    }
    const QString kind = textOf(record, QStringLiteral("TYPE"));
    const bool known = kind == QLatin1String("value") || kind == QLatin1String("percent")
        || kind == QLatin1String("quantity");

    const QString articleId = textOf(
        model.m_pDictPriceListXML.value(QStringLiteral("ARTICLE")).toMap(), QStringLiteral("ID"));
    const QString transferId = textOf(model.m_pTransferPriceAttributeDict, QStringLiteral("ID"));
    for (const TiXmlElement* condition = coupon->FirstChildElement("condition"); condition;
         condition = condition->NextSiblingElement("condition")) {
        // Set before the id is looked at: a condition without art_id still counts as present,
        // though it matches nothing.
        m_blIsCouponConditionPresent = true;
        if (!xml::hasAttribute(condition, "art_id"))
            continue;
        const QString id = xml::attribute(condition, "art_id");
        // The search ends at the first match, so at most one of the two flags is set; the article
        // is tested first and wins when both ids are equal.
        if (id == articleId) {
            m_blIsArticleIDFound = true;
            break;
        }
        if (id == transferId) {
            m_blIsTransferIDFound = true;
            break;
        }
    }
    m_pCouponInfoXMLDict = record;
    // A record of an unknown type is stored all the same; the return value tells the caller, and
    // calculateCouponValue takes none of its branches for it.
    return known;
}

CouponValue OrderPricing::calculateCouponValue(int m_iQty) const
{
    CouponValue coupon;
    const QVariantMap& record = m_pCouponInfoXMLDict;
    const QString kind = textOf(record, QStringLiteral("TYPE"));
    const bool condition = m_blIsCouponConditionPresent;
    const bool article = m_blIsArticleIDFound;
    const bool hasMinimum = record.contains(QStringLiteral("MINIMUM_QTY"));
    const int minimum = numbers::intValue(textOf(record, QStringLiteral("MINIMUM_QTY")));
    const double price = numbers::floatValue(textOf(record, QStringLiteral("PRICE")));

    if (kind == QLatin1String("value")) {
        // With a minimum of 10 and a quantity of 5 the value is 0; from 10 on, or without a
        // minimum, it is the full price.
        if (!condition)
            coupon.value = hasMinimum && minimum > m_iQty ? 0.0 : price;
        else if (article)
            coupon.value = !hasMinimum || minimum <= m_iQty ? price : 0.0;
        else
            coupon.value = price;
    } else if (kind == QLatin1String("percent")) {
        // The figure is handed over as PRICE states it, not applied to an amount here, and the
        // minimum quantity plays no part.
        coupon.value = !condition || article ? price : 0.0;
    } else if (kind == QLatin1String("quantity")) {
        // All four tests must hold: without a condition, a matching article or a MINIMUM_QTY,
        // freeQuantity keeps its initial value.
        if (condition && article && hasMinimum && minimum <= m_iQty) {
            const float free = numbers::floatValue(textOf(record, QStringLiteral("FREE_QTY")));
            // The fraction is dropped first, so 2.9 gives 2. The clamp is there because converting
            // a float outside int's range is undefined; 2147483520 is the largest float below 2 to
            // the power of 31.
            coupon.freeQuantity = int(std::clamp(std::trunc(free), -2147483648.0f, 2147483520.0f));
        }
    }
    return coupon;
}

} // namespace ordering
