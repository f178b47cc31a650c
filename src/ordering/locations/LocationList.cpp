// The collection points of a location-list reply.
#include "ordering/locations/LocationList.h"

#include "ordering/model/ModelXml.h"

namespace ordering::locations {

// With an empty street, "Shop", "12345" and "Town" give "Shop,12345,Town"; an empty city leaves
// the last comma standing at the end.
QString locationAddress(const QString& name, const QString& street, const QString& zip,
                        const QString& city)
{
    QString address;
    for (const QString* part : {&name, &street, &zip})
        if (!part->isEmpty())
            address += *part + QLatin1Char(',');
    return address + city;
}

std::optional<LocationList> readLocationList(const TiXmlDocument& document)
{
    const TiXmlElement* content = xml::child(document.RootElement(), "content");
    const TiXmlElement* location = xml::child(content, "location");
    // A returned list therefore holds at least one location; a reply without any gives nullopt,
    // not an empty list.
    if (!location)
        return std::nullopt;
    LocationList list;
    for (; location; location = xml::nextSibling(location, "location")) {
        QVariantMap record;
        const TiXmlElement* id = xml::child(location, "loc_id");
        // Without an id text the key is left out rather than stored empty, so a reader can test
        // for it.
        if (xml::hasText(id))
            record.insert(QStringLiteral("LOCATION_ID"), xml::text(id));
        // Each part is looked for after the one before; a missing one hides the rest.
        const TiXmlElement* name = xml::nextSibling(id, "name");
        const TiXmlElement* street = xml::nextSibling(name, "street");
        const TiXmlElement* zip = xml::nextSibling(street, "zip");
        const TiXmlElement* city = xml::nextSibling(zip, "city");
        const QString address = locationAddress(xml::text(name), xml::text(street), xml::text(zip),
                                                xml::text(city));
        record.insert(QStringLiteral("LOCATION_ADDRESS"), address);
        // The row and its record are added in the same pass, even when the address is empty, so an
        // index means the same location in both.
        list.rows << address;
        list.records.push_back(record);
    }
    return list;
}

} // namespace ordering::locations
