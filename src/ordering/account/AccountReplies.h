// The customer's details as the order server's replies give them: the user information reply
// (elements after the first child of "content") and the address information reply (attributes of
// "address_data"). Pure readers of a loaded document; the wizard puts the values into its forms.
#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <optional>

class TiXmlDocument;

namespace ordering::account {

// The reply names of the eleven address fields, in the order they are read.
inline constexpr std::array<const char*, 11> kAddressReplyNames = {
    "salutation", "firstname", "lastname", "street",        "zip",         "city",
    "city_part",  "country",   "phone",    "cellularphone", "company_name"};

// Reply name -> value of the fields the reply gives.
using ReplyFields = QMap<QString, QString>;

// readUserInfoXml:: the elements of each name that follow the first child of the root's
// "content" (never that first child itself) and hold text. Nothing when "content" or an element
// as its first child is missing.
std::optional<ReplyFields> userInfoFields(const TiXmlDocument& document);

// readAddressDataXml: the attributes of "address_data", found as the first child element of that
// name under the first child of the first child of "content". Nothing when any of them is
// missing.
std::optional<ReplyFields> addressDataFields(const TiXmlDocument& document);

} // namespace ordering::account
