// The order declaration request: what is ordered (the article, its copies and price, one part
// for every exported page file with its place on the printed product) and how it is paid. A pure
// function of the values the wizard gathered and of the export folder's file sizes.
#pragma once

#include "ordering/requests/OrderRequests.h"
#include "ordering/requests/RequestSession.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

class CAlbumManager;

namespace ordering {

// The album values the parts list is computed from (pixels at the album DPI).
struct DeclarationAlbum {
    int pageWidth = 0;
    int pageHeight = 0;
    float coverWidth = 0.0f;
    float coverHeight = 0.0f;
    float bindWidth = 0.0f;
    QString coverStyle;
    // The pages without the cover.
    int noOfPages = 0;
    bool panoramic = false;
    bool firstPageRight = false;
    bool hasCover = false;
    int dpi = 0;

    static DeclarationAlbum of(const CAlbumManager& album);
};

// One part of the parts list: a page file and where it sits, in tenths of a millimetre.
struct DeclaredPart {
    int id = 0;
    // The export's number of the file (1 for the first file).
    int fileNumber = 0;
    int positionPage = 0;
    int x = 0;
    int y = 0;
    int width = 0;
};

// Every part the album declares, in order. A panoramic album without a cover whose first page is
// on the left declares every page, like the one with a cover, without the cover part.
std::vector<DeclaredPart> declaredParts(const DeclarationAlbum& album);

// The cover colour the style names ("ALCOLOR=<colour>" as the first item of the first of
// several ";"-separated entries); none otherwise.
std::optional<QString> coverColour(const QString& coverStyle);

// The location the declaration names: for the collected upload (option 3) the "LOCATION_ID" of
// the collection point at the selected row (empty when no row is selected), else "0".
QString declaredLocationId(int orderOption, const std::vector<QVariantMap>& locations,
                           int selectedRow);

struct CouponDeclaration {
    QString campaignNo;
    QString code;
};

struct OrderDeclaration {
    bool formBasedPayment = false;
    int inputSource = 0;
    int deliveryType = 0;
    int paymentMethodID = 0;
    // The chosen collection point's id; "0" for every option but the collected upload.
    QString locationId = QStringLiteral("0");
    // The transfer; its element is left out when the id is "0".
    QString transferId;
    // In hundredths of the currency unit.
    int transferPrice = 0;
    QString transferDiscountType;
    int transferDiscountLevel = 0;
    // The shipping address when the customer gave a separate one.
    std::optional<PostalAddress> shipping;
    std::optional<CouponDeclaration> coupon;
    int quantity = 0;
    // The unit price in hundredths of the currency unit.
    int articlePrice = 0;
    QString articleId;
    int articleDiscountLevel = 0;
    QString articleDiscountType;
    // The brand of the chosen card or online transfer.
    QString paymentType;
    DeclarationAlbum album;
    // The folder the export wrote the page files into, and their name prefix.
    QString exportFolder;
    QString pagePrefix;
};

// The page file names the parts list names, each once, in the order of the parts.
QStringList declaredFileNames(const OrderDeclaration& declaration);

// getOrderDeclarationRequest: the request text; a page file missing from the export folder is
// declared with size 0.
QString getOrderDeclarationRequest(const RequestSession& session,
                                   const OrderDeclaration& declaration);

} // namespace ordering
