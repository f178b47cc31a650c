// The order declaration, piece by piece as the order server expects it; every value is escaped.
#include "ordering/requests/OrderDeclaration.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/services/StringUnitHelpers.h"
#include "export/order/ExportUnits.h"
#include "ordering/requests/XmlEscape.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace ordering {

namespace {

// The unit codes handed to convert_Units as source and target.
constexpr int kPixel = 0;
constexpr int kMillimetre = 2;

// Whole millimetres of a pixel length at the album DPI (truncated); 0 when the DPI gives none.
int millimetres(float pixels, int dpi)
{
    const float mm = convert_Units(kPixel, kMillimetre, pixels, float(dpi), 0);
    // Checked before the cast, since converting a NaN, an infinity or a value beyond int's range
    // to int is undefined. The limit of 1.0e9 lies below int's maximum of 2147483647.
    if (!std::isfinite(mm) || std::fabs(mm) > 1.0e9f)
        return 0;
    // Cuts toward zero, so 209.9 becomes 209.
    return int(std::trunc(mm));
}

// PW, PH, CW, CH and BW are the page, cover and bind sizes in whole millimetres. Y is already in
// tenths of a millimetre, and T is the number of parts, so neither may be scaled again.
struct Geometry {
    int PW = 0;
    int PH = 0;
    int CW = 0;
    int CH = 0;
    int BW = 0;
    int Y = 0;
    int T = 0;
};

Geometry geometryOf(const DeclarationAlbum& album)
{
    Geometry g;
    g.PW = millimetres(float(album.pageWidth), album.dpi);
    g.PH = millimetres(float(album.pageHeight), album.dpi);
    // The cover and bind sizes are floats and lose their pixel fraction before the conversion:
    // 1240.7 is converted as 1240.
    g.CW = millimetres(std::trunc(album.coverWidth), album.dpi);
    g.CH = millimetres(std::trunc(album.coverHeight), album.dpi);
    g.BW = millimetres(std::trunc(album.bindWidth), album.dpi);
    // Half the page height in tenths, halved in whole millimetres first: a PH of 211 gives 105 *
    // 10 = 1050, not 1055. The x values use PW * 5 and keep that half millimetre.
    g.Y = (g.PH / 2) * 10;
    // The cover counts as a part of its own: 24 pages with a cover give 25 parts, with ids 0 to
    // 24.
    g.T = album.hasCover ? album.noOfPages + 1 : album.noOfPages;
    return g;
}

DeclaredPart plainPart(const Geometry& g, int i)
{
    // Each part has its own file, numbered from 1. The position is the middle of the part: a PW of
    // 210 gives x 1050 and width 2100.
    return {i, i + 1, i + 1, g.PW * 5, g.Y, g.PW * 10};
}

// Part i >= 1 of a panoramic album.
DeclaredPart panoramicPart(const DeclarationAlbum& album, const Geometry& g, int i)
{
    const bool odd = i % 2 == 1;
    const bool last = i == g.T - 1;
    DeclaredPart part{i, 0, 0, 0, g.Y, 0};
    if (album.hasCover && album.firstPageRight) {
        // Part 0 is the cover in file 1, and part 1 is a single page in file 2. After that two
        // parts share a file: parts 2 and 3 give 2 / 2 + 2 = 3 and 3 / 2 + 2 = 3. The first and
        // last page parts count as halves.
        const bool half = i == 1 || last;
        part.fileNumber = i / 2 + 2;
        part.positionPage = i;
        // A half part is declared half a page wide with x in its middle: a PW of 210 gives width
        // 1050 and x 525.
        part.width = half ? (g.PW / 2) * 10 : g.PW * 10;
        part.x = half ? (g.PW / 2) * 5 : (odd ? g.BW * 10 : g.PW * 5);
    } else if (album.hasCover) {
        // With a cover and the first page on the left, pairs begin right after the cover: parts 1
        // and 2 are in file 2, parts 3 and 4 in file 3. The page position runs one ahead of the
        // id.
        part.fileNumber = (i + 1) / 2 + 1;
        part.positionPage = i + 1;
        part.width = g.PW * 10;
        part.x = odd ? g.PW * 5 : g.BW * 10;
    } else if (album.firstPageRight) {
        // Without a cover, part 0 is the single right page in file 1, and parts 1 and 2 share file
        // 2.
        part.fileNumber = (i + 1) / 2 + 1;
        part.positionPage = i + 1;
        // Except for the last part, the width is two pages less the bind on each: a PW of 210 and
        // a BW of 5 give 205 * 20 = 4100. An odd part then has x 2050, half of that, and an even
        // part has x 50.
        part.width = last ? g.PW * 10 : (g.PW - g.BW) * 20;
        part.x = last ? g.PW * 5 : (odd ? (g.PW - g.BW) * 10 : g.BW * 10);
    } else {
        // The pages of one spread file, left then right, as the disc order's list gives them.
        part.fileNumber = i / 2 + 1;
        part.positionPage = i + 1;
        part.width = g.PW * 10;
        part.x = odd ? g.BW * 10 : g.PW * 5;
    }
    return part;
}

QString number(int value)
{
    return QString::number(value);
}

// ` name="value"` with the value escaped.
QString attr(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + xmlAttribute(value)
        + QLatin1Char('"');
}

QString attr(const char* name, int value)
{
    return attr(name, number(value));
}

// The result is 64 bits wide, and partsList turns it into text itself because attr takes numbers
// as int. Anything that is not a regular file counts as 0.
qint64 fileSize(const QString& folder, const QString& name)
{
    // QFileInfo follows a symbolic link to the file it names.
    const QFileInfo info(QDir(folder).filePath(name));
    return info.isFile() ? info.size() : 0;
}

// Reads the sizes from disk while the text is built, so the export must have finished writing.
// Parts that share a file each repeat its name and full size.
QString partsList(const OrderDeclaration& d)
{
    QString text;
    for (const DeclaredPart& part : declaredParts(d.album)) {
        const QString name = ExportUnits::unitFileName(d.pagePrefix, part.fileNumber);
        text += QStringLiteral("\n<part") + attr("order_part_id", part.id)
            + attr("type", QStringLiteral("file")) + attr("filename", name)
            + attr("filesize", QString::number(fileSize(d.exportFolder, name)))
            + attr("position_page", part.positionPage) + attr("position_x", part.x)
            + attr("position_y", part.y) + attr("width", part.width) + QStringLiteral("/>");
    }
    return text;
}

// The method id picks the element's form: 2 carries no brand, 9 names it otf_brand, and every
// other id is declared as 1 with the brand as cc_brand.
QString formBasedPaymentInfo(const OrderDeclaration& d)
{
    QString text = QStringLiteral("\n<form_based_payment_info");
    if (d.paymentMethodID == 2) {
        text += attr("paymethod_id", 2)
            + attr("force_server_side_url_calculation", QStringLiteral("true"));
    } else if (d.paymentMethodID == 9) {
        text += attr("paymethod_id", 9)
            + attr("force_server_side_url_calculation", QStringLiteral("true"))
            + attr("otf_brand", d.paymentType);
    } else {
        text += attr("paymethod_id", 1)
            + attr("force_server_side_url_calculation", QStringLiteral("true"))
            + attr("cc_brand", d.paymentType);
    }
    return text + QStringLiteral("/>\r\n");
}

} // namespace

// Copies the values out of the album, so the functions that compute parts and text work without
// the album itself.
DeclarationAlbum DeclarationAlbum::of(const CAlbumManager& album)
{
    DeclarationAlbum values;
    values.pageWidth = album.getAlbumWidth();
    values.pageHeight = album.getAlbumHeight();
    values.coverWidth = album.coverPageWidth();
    values.coverHeight = album.coverPageHeight();
    values.bindWidth = album.bindWidth();
    values.coverStyle = album.getCoverPageStyle();
    values.noOfPages = album.noOfPages();
    values.panoramic = album.isPanaromic();
    values.firstPageRight = album.isFirstPagePosInRight();
    values.hasCover = album.hasCoverPage();
    values.dpi = album.getDPI();
    return values;
}

QStringList declaredFileNames(const OrderDeclaration& d)
{
    QStringList names;
    for (const DeclaredPart& part : declaredParts(d.album)) {
        const QString name = ExportUnits::unitFileName(d.pagePrefix, part.fileNumber);
        // Two parts of a panoramic spread name the same file. A cover and four pages starting on
        // the left give file numbers 1, 2, 2, 3, 3 and therefore three names.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

std::vector<DeclaredPart> declaredParts(const DeclarationAlbum& album)
{
    const Geometry g = geometryOf(album);
    std::vector<DeclaredPart> parts;
    // With no parts the list stays empty. Only a panoramic album gives part 0 the cover's own size
    // and page position 0; elsewhere the page size is used.
    for (int i = 0; i < g.T; ++i) {
        if (!album.panoramic)
            parts.push_back(plainPart(g, i));
        else if (i == 0 && album.hasCover)
            parts.push_back({0, 1, 0, g.CW * 5, (g.CH / 2) * 10, g.CW * 10});
        else if (i == 0)
            parts.push_back({0, 1, 1, g.PW * 5, g.Y, g.PW * 10});
        else
            parts.push_back(panoramicPart(album, g, i));
    }
    return parts;
}

QString declaredLocationId(int orderOption, const std::vector<QVariantMap>& locations,
                           int selectedRow)
{
    if (orderOption != 3)
        return QStringLiteral("0");
    // The row indexes the very list passed in, so both must come from the same search result.
    if (selectedRow < 0 || size_t(selectedRow) >= locations.size())
        return {};
    // An entry without the key gives an empty id.
    return locations[size_t(selectedRow)].value(QStringLiteral("LOCATION_ID")).toString();
}

std::optional<QString> coverColour(const QString& coverStyle)
{
    // "ALCOLOR=red;" passes because the split keeps the empty second entry, while "ALCOLOR=red"
    // without a semicolon gives none. split returns at least one item here, so first is valid.
    const QStringList entries = coverStyle.split(QLatin1Char(';'));
    if (entries.size() < 2)
        return std::nullopt;
    const QString firstItem = entries.first().split(QLatin1Char(',')).first();
    const QStringList nameAndValue = firstItem.split(QLatin1Char('='));
    if (nameAndValue.first() != QLatin1String("ALCOLOR") || nameAndValue.size() < 2)
        return std::nullopt;
    return nameAndValue.at(1);
}

// Joins the pieces in a fixed order. The session must already hold its id and DTD location, since
// both are written as they stand at this moment.
QString getOrderDeclarationRequest(const RequestSession& session, const OrderDeclaration& d)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding= \"UTF-8\"?>")
        + QStringLiteral("\n<!DOCTYPE orderdeclaration_request SYSTEM \"")
        + xmlSystemLiteral(session.strDtdURL) + QStringLiteral("/orderdeclaration_request.dtd\" >")
        + QStringLiteral("\n\n<orderdeclaration_request")
        + attr("form_based_payment",
               d.formBasedPayment ? QStringLiteral("true") : QStringLiteral("false"))
        + QStringLiteral(">\n<ocsid>") + xmlText(session.strOCSID) + QStringLiteral("</ocsid>")
        + QStringLiteral("\n<input_source") + attr("id", d.inputSource) + QStringLiteral("/>")
        + QStringLiteral("\n<delivery_type") + attr("id", d.deliveryType) + QStringLiteral("/>")
        + QStringLiteral("\n<pay_method") + attr("id", d.paymentMethodID) + QStringLiteral("/>")
        + QStringLiteral("\n<location") + attr("id", d.locationId) + QStringLiteral("/>");
    // Only the text "0" leaves the transfer out; an empty id, which is the struct's default, still
    // writes the element.
    if (d.transferId != QLatin1String("0")) {
        text += QStringLiteral("\n<transfer") + attr("id", d.transferId)
            + attr("price", d.transferPrice) + attr("discount_type", d.transferDiscountType)
            + attr("discount_level", d.transferDiscountLevel) + QStringLiteral("/>");
    }
    // The fragment arrives with its values already escaped and must not be escaped again.
    if (d.shipping)
        text += OrderRequests::getShippingInfoXMLString(*d.shipping);
    if (d.coupon) {
        text += QStringLiteral("\n<coupon_campaign") + attr("id", d.coupon->campaignNo)
            + attr("code", d.coupon->code) + QStringLiteral("/>");
    }
    text += QStringLiteral("\r\n<orderposition") + attr("quantity", d.quantity)
        + attr("price", d.articlePrice) + attr("archive", QStringLiteral("no"))
        + attr("ignore_image_size", QStringLiteral("no")) + attr("art_id", d.articleId)
        + attr("discount_level", d.articleDiscountLevel)
        + attr("discount_type", d.articleDiscountType) + attr("pos", 0) + attr("ratio_value", 0)
        + attr("optimize", 0) + QStringLiteral("><parts>");
    text += partsList(d);
    text += QStringLiteral("\n</parts>\n<printfun ");
    // No colour leaves the attribute out, while a style with an empty colour value writes it
    // empty.
    if (const std::optional<QString> colour = coverColour(d.album.coverStyle))
        text += QStringLiteral("color=\"") + xmlAttribute(*colour) + QStringLiteral("\" ");
    // max_page counts pages without the cover, so it can be one less than the number of parts.
    // units_per_mm of 10 matches the tenths of a millimetre in the parts; the two have to change
    // together.
    text += QStringLiteral("max_page=\"") + number(d.album.noOfPages)
        + QStringLiteral("\" show_page_no=\"false\" show_shadow=\"false\" positioning=\"2\" "
                         "units_per_mm=\"10\"/>")
        + QStringLiteral("\n</orderposition>");
    // Depends on the same flag as the root's form_based_payment attribute, so the two agree.
    if (d.formBasedPayment)
        text += formBasedPaymentInfo(d);
    return text + QStringLiteral("\n</orderdeclaration_request>");
}

} // namespace ordering
