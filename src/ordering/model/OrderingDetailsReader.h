// The ordering details as stored: their keys, the last currency and the largest quantity.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class TiXmlDocument;

namespace ordering::details {

struct OrderingDetails {
    // The keys to merge into the model's ordering details.
    QVariantMap keys;
    // The id of the last currency, when there is one.
    std::optional<QString> currency;
    // The number of "max_order_items", when it has text.
    std::optional<int> maxQty;
};

OrderingDetails read(const TiXmlDocument& document);

} // namespace ordering::details
