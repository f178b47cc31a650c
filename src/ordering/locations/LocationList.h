// The collection points of a location-list reply: one row text and one record per "location" of
// the root's "content", in reply order.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

class TiXmlDocument;

namespace ordering::locations {

struct LocationList {
    // m_pLocationArray: the address text of each location.
    QStringList rows;
    // m_pMainLocationArray: "LOCATION_ID" (when the reply gives one) and "LOCATION_ADDRESS".
    std::vector<QVariantMap> records;
};

// The address text: name, street and postcode each followed by a comma, then the city; a part
// without text is left out with its comma.
QString locationAddress(const QString& name, const QString& street, const QString& zip,
                        const QString& city);

// readLocationListXML's reading of a loaded reply. Nothing when "content" or a first "location"
// is missing. Each location's parts are found in the order "loc_id", "name", "street", "zip",
// "city", each after the one before; a part that cannot be found ends that location's address.
std::optional<LocationList> readLocationList(const TiXmlDocument& document);

} // namespace ordering::locations
