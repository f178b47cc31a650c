// The order declaration: the whole request byte for byte against a golden file, the parts list of
// every album kind as a table, the rows that come and go with the order, and the transfer price
// in hundredths of the entry the price computation used.
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/requests/OrderDeclaration.h"

#include "QStringPrinter.h"
#include "RequestsFixtures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ordering::DeclarationAlbum;
using ordering::OrderDeclaration;

// A folder of exported page files: file n holds 100 + n bytes.
class ExportFolder {
public:
    // Files count from 1, and each has a size of its own, from 101 bytes up, so a part that names
    // the wrong file or reads the wrong size shows up in the comparison.
    explicit ExportFolder(int files)
    {
        for (int n = 1; n <= files; ++n)
            jorv::test::writeAll(path(n), QByteArray(100 + n, 'p'));
    }
    QString folder() const { return m_dir.path(); }
    QString path(int n) const
    {
        // The number is padded to three digits: 1 gives Page001.jrv and 100 gives Page100.jrv.
        return m_dir.filePath(QStringLiteral("Page%1.jrv").arg(n, 3, 10, QLatin1Char('0')));
    }

private:
    // The files vanish with this object, so it must outlive both the request and expectedParts,
    // which read the sizes from disk.
    QTemporaryDir m_dir;
};

// A4 at 300 DPI: 2480 x 3508 px are 209 x 297 mm.
DeclarationAlbum a4Album(int pages, bool cover)
{
    DeclarationAlbum album;
    // 2480 x 25.4 / 300 is 209.97, and the expected rows use 209: the fraction is cut off, not
    // rounded.
    album.pageWidth = 2480;
    album.pageHeight = 3508;
    album.coverWidth = 2480.0f;
    album.coverHeight = 3508.0f;
    album.noOfPages = pages;
    album.hasCover = cover;
    album.dpi = 300;
    return album;
}

// At 254 DPI ten pixels make a millimetre: page 210 x 297, bind 10, cover 430 x 301 mm.
DeclarationAlbum panoramicAlbum(int pages, bool cover, bool firstRight)
{
    DeclarationAlbum album;
    album.pageWidth = 2100;
    album.pageHeight = 2970;
    // The odd fractions of a pixel check the cut to whole millimetres: 4300.9 gives 430, 3010.5
    // gives 301 and a bind of 100.7 gives 10.
    album.coverWidth = 4300.9f;
    album.coverHeight = 3010.5f;
    album.bindWidth = 100.7f;
    album.noOfPages = pages;
    album.panoramic = true;
    album.firstPageRight = firstRight;
    album.hasCover = cover;
    album.dpi = 254;
    return album;
}

// A plain order that the tests vary. It sets no shipping address, coupon, location or form-based
// payment, so a test that needs one adds it. The golden file depends on these values; changing one
// here means changing that file too.
OrderDeclaration baseDeclaration(const DeclarationAlbum& album, const QString& folder)
{
    OrderDeclaration d;
    d.inputSource = 0;
    d.deliveryType = 1;
    d.paymentMethodID = 1;
    d.transferId = QStringLiteral("T7");
    d.transferPrice = 495;
    d.transferDiscountType = QStringLiteral("-");
    d.quantity = 2;
    d.articlePrice = 2999;
    d.articleId = QStringLiteral("A4_20");
    d.articleDiscountLevel = 3;
    d.articleDiscountType = QStringLiteral("Q");
    d.paymentType = QStringLiteral("VISA");
    d.album = album;
    d.exportFolder = folder;
    d.pagePrefix = QStringLiteral("Page");
    return d;
}

// The session is the same fixed one for every request, so two requests differ just by their
// declaration.
QString request(const OrderDeclaration& d)
{
    return ordering::getOrderDeclarationRequest(jorv::test::requests::goldenSession(), d);
}

// The parts list of the request, between "<parts>" and "\n</parts>".
QString partsOf(const QString& text)
{
    // 7 is the length of "<parts>". The slice therefore starts with the newline before the first
    // part, which is why each row of expectedParts starts with a newline as well.
    const qsizetype begin = text.indexOf(QStringLiteral("<parts>")) + 7;
    return text.mid(begin, text.indexOf(QStringLiteral("\n</parts>")) - begin);
}

// One expected part: the number of its file, its position_page, and x, y and width in tenths of a
// millimetre, so a 210 mm page has width 2100.
struct PartRow {
    int file;
    int page;
    int x;
    int y;
    int width;
};

// The expected parts list: row i is part i; file n of the folder holds 100 + n bytes.
QString expectedParts(const std::vector<PartRow>& rows, const QString& folder)
{
    QString text;
    // Part ids count from 0 while files count from 1, and one file may serve two rows in a row.
    for (size_t i = 0; i < rows.size(); ++i) {
        const PartRow& r = rows[i];
        const QString name = QStringLiteral("Page%1.jrv").arg(r.file, 3, 10, QLatin1Char('0'));
        // The size is read from the file itself, apart from the code under test; rows sharing a
        // file repeat its size.
        const qint64 size = QFile(QDir(folder).filePath(name)).size();
        // Each arg() fills the lowest marker left in the text, so the order of the calls must
        // follow %1 to %7. The file name holds no "%" and can't disturb the later ones.
        text += QStringLiteral("\n<part order_part_id=\"%1\" type=\"file\" filename=\"%2\" "
                               "filesize=\"%3\" position_page=\"%4\" position_x=\"%5\" "
                               "position_y=\"%6\" width=\"%7\"/>")
                    .arg(i)
                    .arg(name)
                    .arg(size)
                    .arg(r.page)
                    .arg(r.x)
                    .arg(r.y)
                    .arg(r.width);
    }
    return text;
}

TEST(OrderDeclaration, TwentyPagesWithCoverWriteTheGoldenRequest)
{
    // One file for the cover and twenty for the pages.
    const ExportFolder folder(21);
    DeclarationAlbum album = a4Album(20, true);
    album.coverStyle = QStringLiteral("ALCOLOR=Red,MATERIAL=Linen;Red linen");
    OrderDeclaration d = baseDeclaration(album, folder.folder());
    d.formBasedPayment = true;
    d.shipping = jorv::test::requests::goldenShipping();
    d.coupon = ordering::CouponDeclaration{QStringLiteral("C9"), QStringLiteral("SPRING")};
    // The comparison covers every byte, line ends included, and the file sizes of ExportFolder are
    // part of the golden text.
    EXPECT_EQ(request(d).toUtf8(),
              jorv::test::readAll(jorv::test::testDataPath(
                  QStringLiteral("ordering/requests/orderdeclaration_cover20.xml"))));
}

// An album of one cover and first-page setting, with the rows its parts list must consist of, in
// order.
struct PanoramicCase {
    const char* name;
    bool cover;
    bool firstRight;
    std::vector<PartRow> rows;
};

// Ten pages at 254 DPI: PW 210, PH 297 (y 1480), BW 10, CW 430, CH 301 (cover y 1500).
std::vector<PanoramicCase> panoramicCases()
{
    // x is half the width for the first part of a file and the bind width, 100, for a second one.
    // With a cover, file 1 is the cover as page 0. A first page on the right stands alone in its
    // file, at half width (1050, x 525) when there is a cover; the last page does likewise. With a
    // cover and the first page left, numbering runs from 2 to 11. Without a cover and first right,
    // spreads are 4000 wide, which is 2 x 2100 less 2 x 100. Half of 297 is cut to 148, giving y
    // 1480.
    return {
        {"cover, first right",
         true,
         true,
         {{1, 0, 2150, 1500, 4300},
          {2, 1, 525, 1480, 1050},
          {3, 2, 1050, 1480, 2100},
          {3, 3, 100, 1480, 2100},
          {4, 4, 1050, 1480, 2100},
          {4, 5, 100, 1480, 2100},
          {5, 6, 1050, 1480, 2100},
          {5, 7, 100, 1480, 2100},
          {6, 8, 1050, 1480, 2100},
          {6, 9, 100, 1480, 2100},
          {7, 10, 525, 1480, 1050}}},
        {"cover, first left",
         true,
         false,
         {{1, 0, 2150, 1500, 4300},
          {2, 2, 1050, 1480, 2100},
          {2, 3, 100, 1480, 2100},
          {3, 4, 1050, 1480, 2100},
          {3, 5, 100, 1480, 2100},
          {4, 6, 1050, 1480, 2100},
          {4, 7, 100, 1480, 2100},
          {5, 8, 1050, 1480, 2100},
          {5, 9, 100, 1480, 2100},
          {6, 10, 1050, 1480, 2100},
          {6, 11, 100, 1480, 2100}}},
        {"no cover, first right",
         false,
         true,
         {{1, 1, 1050, 1480, 2100},
          {2, 2, 2000, 1480, 4000},
          {2, 3, 100, 1480, 4000},
          {3, 4, 2000, 1480, 4000},
          {3, 5, 100, 1480, 4000},
          {4, 6, 2000, 1480, 4000},
          {4, 7, 100, 1480, 4000},
          {5, 8, 2000, 1480, 4000},
          {5, 9, 100, 1480, 4000},
          {6, 10, 1050, 1480, 2100}}},
        {"no cover, first left: every page, left and right of each spread",
         false,
         false,
         {{1, 1, 1050, 1480, 2100},
          {1, 2, 100, 1480, 2100},
          {2, 3, 1050, 1480, 2100},
          {2, 4, 100, 1480, 2100},
          {3, 5, 1050, 1480, 2100},
          {3, 6, 100, 1480, 2100},
          {4, 7, 1050, 1480, 2100},
          {4, 8, 100, 1480, 2100},
          {5, 9, 1050, 1480, 2100},
          {5, 10, 100, 1480, 2100}}},
    };
}

TEST(OrderDeclaration, PanoramicPartsListOfEveryKind)
{
    // Seven files are what the largest case needs, cover and first page right; the others leave
    // some unused.
    const ExportFolder folder(7);
    for (const PanoramicCase& c : panoramicCases()) {
        SCOPED_TRACE(c.name);
        const OrderDeclaration d = baseDeclaration(panoramicAlbum(10, c.cover, c.firstRight),
                                                   folder.folder());
        EXPECT_EQ(partsOf(request(d)), expectedParts(c.rows, folder.folder()));
    }
}

TEST(OrderDeclaration, PlainAlbumWithoutCoverStartsAtPageOne)
{
    const ExportFolder folder(3);
    const OrderDeclaration d = baseDeclaration(a4Album(3, false), folder.folder());
    // Without a cover no page 0 appears, and file and page numbers agree. Width 209 mm gives 2090,
    // and half of it is x 1045.
    EXPECT_EQ(partsOf(request(d)),
              expectedParts(
                  {{1, 1, 1045, 1480, 2090}, {2, 2, 1045, 1480, 2090}, {3, 3, 1045, 1480, 2090}},
                  folder.folder()));
}

// File 100 is the file the export wrote, "Page100.jrv", with its size.
TEST(OrderDeclaration, FileHundredIsNamedAsTheExportNamesIt)
{
    // 101 files are needed because the panoramic album with cover puts its last page in file 101.
    // File 100 has 200 bytes, the size looked for below.
    const ExportFolder folder(101);
    struct Case {
        const char* name;
        DeclarationAlbum album;
        // The part that must name file 100. Plain with cover: page n is part n in file n + 1, so
        // part 99. Panoramic with cover: file k from 3 on starts at part 2k - 4, so 196. Without
        // cover, first left: file k ends at part 2k - 1, so 199.
        int part;
    } const cases[] = {
        {"plain, cover", a4Album(99, true), 99},
        {"panoramic, cover, first right", panoramicAlbum(198, true, true), 196},
        {"panoramic, no cover, first left", panoramicAlbum(200, false, false), 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = request(baseDeclaration(c.album, folder.folder()));
        const QString part = QStringLiteral("\n<part order_part_id=\"%1\" type=\"file\" "
                                            "filename=\"Page100.jrv\" filesize=\"200\" ")
                                 .arg(c.part);
        EXPECT_TRUE(text.contains(part)) << qPrintable(partsOf(text).right(400));
        EXPECT_FALSE(text.contains(QStringLiteral("Page0100")));
    }
}

TEST(OrderDeclaration, MissingFileIsDeclaredWithSizeZeroAndLinksAreFollowed)
{
    const ExportFolder folder(3);
    ASSERT_TRUE(QFile::remove(folder.path(2)));
    ASSERT_TRUE(QFile::remove(folder.path(3)));
    // Page003.jrv becomes a link to file 1, so the declared size must be 101, the target's, and
    // neither 103 nor the size of the link itself.
    ASSERT_TRUE(QFile::link(folder.path(1), folder.path(3)));
    const QString parts = partsOf(request(baseDeclaration(a4Album(3, false), folder.folder())));
    EXPECT_TRUE(parts.contains(QStringLiteral("filename=\"Page002.jrv\" filesize=\"0\" ")));
    EXPECT_TRUE(parts.contains(QStringLiteral("filename=\"Page003.jrv\" filesize=\"101\" ")));
}

// The rows that depend on the order, each as the exact piece it adds or its absence.
TEST(OrderDeclaration, OptionalRowsFollowTheOrder)
{
    const ExportFolder folder(1);
    const OrderDeclaration base = baseDeclaration(a4Album(1, false), folder.folder());
    // A change to the order with a piece the request must contain and one it must not. An empty
    // text means that side isn't checked.
    struct Case {
        const char* name;
        std::function<void(OrderDeclaration&)> change;
        QString present;
        QString absent;
    };
    // The prefix stops inside the attribute value, so each payment case continues with the number
    // it expects to be sent.
    const QString paymentPrefix = QStringLiteral("\n<form_based_payment_info paymethod_id=\"");
    const Case cases[] = {
        {"transfer id 0: no transfer",
         [](OrderDeclaration& d) {
             d.transferId = "0";
             // With neither transfer nor shipping address, the order position follows the location
             // row directly, and the expected piece spans both to prove nothing lies between.
             d.shipping.reset();
         },
         QStringLiteral("\n<location id=\"0\"/>\r\n<orderposition "), QStringLiteral("<transfer")},
        {"collection point",
         [](OrderDeclaration& d) {
             d.locationId = "L5";
             d.shipping.reset();
         },
         QStringLiteral("\n<location id=\"L5\"/>\n<transfer id=\"T7\" price=\"495\" "
                        "discount_type=\"-\" discount_level=\"0\"/>\r\n<orderposition"),
         QString()},
        {"shipping box ticked: no fragment", [](OrderDeclaration& d) { d.shipping.reset(); },
         QString(), QStringLiteral("shipping_address")},
        {"no payment page: no payment info", [](OrderDeclaration& d) { d.paymentMethodID = 9; },
         QStringLiteral("form_based_payment=\"false\">"),
         QStringLiteral("form_based_payment_info")},
        {"method 9",
         [](OrderDeclaration& d) {
             d.formBasedPayment = true;
             d.paymentMethodID = 9;
             d.paymentType = "sofort";
         },
         paymentPrefix
             + QStringLiteral("9\" force_server_side_url_calculation=\"true\" "
                              "otf_brand=\"sofort\"/>\r\n\n</orderdeclaration_request>"),
         QStringLiteral("cc_brand")},
        {"method 2",
         [](OrderDeclaration& d) {
             d.formBasedPayment = true;
             // The base order still carries the payment type VISA, yet method 2 must write no
             // brand; "_brand" covers both cc_brand and otf_brand.
             d.paymentMethodID = 2;
         },
         paymentPrefix + QStringLiteral("2\" force_server_side_url_calculation=\"true\"/>\r\n"),
         QStringLiteral("_brand")},
        {"method 14",
         [](OrderDeclaration& d) {
             d.formBasedPayment = true;
             // Method 14 is declared as paymethod_id 1, with the payment type as its card brand,
             // whereas method 9 keeps its number and uses otf_brand.
             d.paymentMethodID = 14;
             d.paymentType = "MASTER";
         },
         paymentPrefix
             + QStringLiteral("1\" force_server_side_url_calculation=\"true\" "
                              "cc_brand=\"MASTER\"/>\r\n"),
         QStringLiteral("otf_brand")},
        {"colour",
         [](OrderDeclaration& d) { d.album.coverStyle = "ALCOLOR=Red,MATERIAL=Linen;Red linen"; },
         QStringLiteral("\n<printfun color=\"Red\" max_page=\"1\" "), QString()},
        {"no ';': no colour", [](OrderDeclaration& d) { d.album.coverStyle = "ALCOLOR=Red"; },
         QStringLiteral("\n<printfun max_page=\"1\" "), QStringLiteral("color=")},
        {"first name not ALCOLOR",
         [](OrderDeclaration& d) { d.album.coverStyle = "MATERIAL=Linen,ALCOLOR=Red;x"; },
         QStringLiteral("\n<printfun max_page=\"1\" "), QStringLiteral("color=")},
        {"ALCOLOR without '='", [](OrderDeclaration& d) { d.album.coverStyle = "ALCOLOR;x"; },
         QStringLiteral("\n<printfun max_page=\"1\" "), QStringLiteral("color=")},
        {"coupon",
         [](OrderDeclaration& d) {
             // The ampersand must arrive as &amp; in the attribute.
             d.coupon = ordering::CouponDeclaration{"C1", "A&B"};
         },
         QStringLiteral("\n<coupon_campaign id=\"C1\" code=\"A&amp;B\"/>\r\n<orderposition"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDeclaration d = base;
        // The shipping address is set before the change runs, so that a case can take it away
        // again; the other way round the reset would be undone.
        d.shipping = jorv::test::requests::goldenShipping();
        c.change(d);
        const QString text = request(d);
        // Every text contains the empty string, so without these two conditions an empty absent
        // piece would always fail.
        if (!c.present.isEmpty()) {
            EXPECT_TRUE(text.contains(c.present)) << qPrintable(text);
        }
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(text.contains(c.absent)) << qPrintable(text);
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n</orderdeclaration_request>")));
    }
}

TEST(OrderDeclaration, LocationIsTheSelectedCollectionPointOnlyForOptionThree)
{
    const std::vector<QVariantMap> points = {{{"LOCATION_ID", "L1"}}, {{"LOCATION_ID", "L2"}}};
    // The index counts from 0, so 1 picks L2. Any option but three gives "0" whatever is selected,
    // while option three with an index outside the list, -1 or 2 here, gives an empty text
    // instead.
    EXPECT_EQ(ordering::declaredLocationId(3, points, 1), "L2");
    EXPECT_EQ(ordering::declaredLocationId(2, points, 1), "0");
    EXPECT_EQ(ordering::declaredLocationId(4, points, 0), "0");
    EXPECT_EQ(ordering::declaredLocationId(3, points, -1), "");
    EXPECT_EQ(ordering::declaredLocationId(3, points, 2), "");
}

// 4.95 is declared as 495, the entry's own hundredths, also after a transfer discount.
TEST(OrderDeclaration, TransferPriceIsTheHundredthsOfTheEntryUsed)
{
    // Builds a price entry for input source 0 and delivery type 1, the price being a text in
    // hundredths. Giving a type makes it a discount entry with level 2 and quantity 1.
    const auto entry = [](const char* price, const char* type = nullptr) {
        QVariantMap e{{"INPUTE_SOURCE", "0"}, {"DELIVERY_TYPE", "1"}, {"PRICE", price}};
        if (type) {
            e.insert("TYPE", type);
            e.insert("LEVEL", "2");
            e.insert("QUANTITY", "1");
        }
        return e;
    };
    ordering::OrderingModel model;
    model.m_pPriceListArray = {entry("1000")};
    model.m_pTransferPriceAttributeDict = {{"ID", "900"},
                                           {"PRICE_ARRAY", QVariantList{entry("495")}}};
    ordering::OrderPricing pricing;
    pricing.calculateAlbumPriceWithDiscount(model, {1, 0, 1, {}});
    EXPECT_EQ(pricing.m_iTransferPrice, 495);

    // The discount entry's price takes the place of the plain one: the result is 295, not 495 less
    // 295.
    model.m_pTransferPriceAttributeDict.insert("DISCOUNT_PRICE_ARRAY",
                                               QVariantList{entry("295", "F")});
    pricing.calculateAlbumPriceWithDiscount(model, {1, 0, 1, {}});
    EXPECT_EQ(pricing.m_iTransferPrice, 295);

    // The second and third values are swapped against the calls above, and no transfer price
    // results. The same pricing object still holds 295 from before, so this also shows that the
    // old price is cleared.
    pricing.calculateAlbumPriceWithDiscount(model, {1, 1, 0, {}});
    EXPECT_EQ(pricing.m_iTransferPrice, 0);
}

} // namespace
