// The server's time stamps of the stored price list and ordering details: reading one, comparing
// two, and setting the price list's back so that the next price-list request asks for a new list.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ordering::stamps {

// The stamp every price-list request carries once the stored list was found wanting.
inline constexpr const char* kResetStamp = "2007-10-30T15:25:37";

// A stamp "YYYY-MM-DDTHH:MM:SS" (exactly: four-figure year, two figures for each other field, the
// letter T) as wall-clock seconds; nothing for any other text, a zone suffix or fractions
// included.
std::optional<qint64> parse(const QString& stamp);

// compareDate:strNewDate:: both parse and the old stamp is strictly earlier.
bool compareDate(const QString& oldStamp, const QString& strNewDate);

// getServerTimeStampOfLocalFile:: the "server_timestamp" of the stored file's root, whose name is
// the file name without its extension in lower case ("PriceList.xml": "pricelist"); the empty
// text without root or attribute. A file that cannot be loaded shows
// "Error" / "OOP_INSTALLATION_FILES_MISSING" / "OK" and gives the empty text.
QString getServerTimeStampOfLocalFile(const QString& fileName);

// changeServerTimeStampOfPriceList: the stored price list with its root's stamp set to
// kResetStamp, written to the user's copy in one step; nothing else of it changes. A list that
// cannot be loaded shows the installation alert; a root other than "pricelist" is left alone.
// True when the user's copy now holds the reset stamp.
bool changeServerTimeStampOfPriceList();

} // namespace ordering::stamps
