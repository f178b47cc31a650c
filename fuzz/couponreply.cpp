// Fuzz target: a coupon-check reply as the order server may send it: the coupon record, its
// conditions, and what the coupon is worth for a few quantities.
#include "QUBArchiving/XmlFile.h"
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"

#include <QByteArray>

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archiving::xmlfile::parse(text, document) != archiving::xmlfile::Load::Loaded)
        return 0;
    ordering::OrderingModel model;
    model.m_pDictPriceListXML = {
        {QStringLiteral("ARTICLE"), QVariantMap{{QStringLiteral("ID"), QStringLiteral("3001")}}}};
    model.m_pTransferPriceAttributeDict = {{QStringLiteral("ID"), QStringLiteral("900")}};
    ordering::OrderPricing pricing;
    pricing.readCouponReply(document, model);
    for (int qty : {0, 1, 2, 999, -1, 2147483647})
        pricing.calculateCouponValue(qty);
    return 0;
}
