// The order text "order.txt" of a disc order placed without the order server: its content from
// the order's facts (a pure function, so it can be compared with hand-written texts) and its
// atomic write into the export folder.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace OrderText {

// The customer's address as the address step holds it (_tAddrVerificationInfo).
struct Address {
    QString strSalutation;
    QString strFirstName;
    QString strLastName;
    QString strCompanyName;
    QString strPhoneNo;
    QString strEmailId;
    QString strStreet;
    QString strCityPart;
    QString strZip;
    QString strCity;
    QString strLand;
    QString strLanguage;
};

// The album as the order text describes it; lengths in millimetres.
struct Album {
    QString albumCode;
    QString albumType;
    QString coverPageStyle;
    int pageCount = 0;
    bool panoramic = false;
    bool cover = false;
    bool firstPageRight = false;
    double pageWidth = 0;
    double pageHeight = 0;
    double coverWidth = 0;
    double coverHeight = 0;
    double bindWidth = 0;
};

struct Order {
    // The localized "CLIENT_VERSION", "IDS_PAGE" (album page names) and "Page" (spread files).
    QString clientVersion;
    QString pageNamePrefix;
    QString spreadPrefix;
    QString languageCode;
    QString landCode;
    QString masterKey;
    QString subKey;
    QString coupon;
    int quantity = 1;
    QDateTime written;
    Address address;
    Album album;
};

// A page length for the order text: raised to the next whole millimetre when that lies less than
// half a millimetre above, otherwise unchanged (10.7 gives 11, 10.5 and 10.3 stay).
double roundPageLength(double millimetres);

// The whole text, with LF line ends; numbers in the C locale.
QString compose(const Order& order);

// Writes the text as "<folder>/order.txt" (UTF-8, atomically). False when it could not be
// written; the caller reports nothing, as an order without it is still a complete export.
bool write(const QString& folder, const Order& order);

// The files that the "FILE" lines of the folder's "order.txt" name and that are no plain file in
// the folder, in the text's order; empty when the text names only files that are there (or
// there is no order text).
QStringList missingFiles(const QString& folder);

} // namespace OrderText
