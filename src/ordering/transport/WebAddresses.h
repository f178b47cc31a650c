// Addresses of the ordering's web pages: the "&amp" the order server writes into addresses, and
// how the address a payment page reached splits into the part compared with the end addresses
// and the payment query string.
#pragma once

#include <QString>

#include <optional>

namespace ordering::web {

// removeAmpSignFromURL: every "&amp" becomes "&"; a ";" after it stays.
QString removeAmpSignFromURL(const QString& text);

struct ReachedAddress {
    // Before the first "?" (the whole address without one).
    QString address;
    // Between the first "?" and the next "?" or the end; none without a "?".
    std::optional<QString> query;
};
ReachedAddress splitReachedAddress(const QString& encodedAddress);

// Whether `address` (as compared, case ignored) is the stored end address; an empty stored
// address matches nothing.
bool isEndAddress(const QString& address, const QString& endAddress);

} // namespace ordering::web
