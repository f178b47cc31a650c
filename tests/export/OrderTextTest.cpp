// The order text of a disc order: whole texts compared with hand-written files for the album
// layouts, the page-length rounding, the coupon part and the independence from the user's locale.
#include "export/order/OrderText.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using OrderText::Order;

// The hand-written files contain these values, so a change here needs the same change in each of
// them. Tests alter only the fields they are about.
Order baseOrder()
{
    Order order;
    order.clientVersion = QStringLiteral("1.0");
    order.pageNamePrefix = QStringLiteral("Page");
    order.spreadPrefix = QStringLiteral("Page");
    order.languageCode = QStringLiteral("EN");
    order.landCode = QStringLiteral("DE");
    order.masterKey = QStringLiteral("MK");
    order.subKey = QStringLiteral("SK");
    order.quantity = 2;
    // A fixed time keeps the text repeatable; it appears as DATETIME=20260102030405.
    order.written = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    order.address = {QStringLiteral("Mr"),
                     QStringLiteral("John"),
                     QStringLiteral("Smith"),
                     QStringLiteral("ACME"),
                     QStringLiteral("0123"),
                     QStringLiteral("john.smith@example.com"),
                     QStringLiteral("Main Street 1"),
                     QStringLiteral("Backyard"),
                     QStringLiteral("12345"),
                     QStringLiteral("Berlin"),
                     QStringLiteral("Germany"),
                     QStringLiteral("English")};
    OrderText::Album& album = order.album;
    album.albumCode = QStringLiteral("A4");
    album.albumType = QStringLiteral("Photo_Book_A4");
    // The parameters stand before the semicolon, parted by commas; the cover's name follows it.
    album.coverPageStyle = QStringLiteral("COVERTYPE=1,COVERCOLOR=2,COVERX=3;Hard cover");
    album.pageCount = 12;
    album.cover = true;
    // 199.7 is there to be rounded: it appears in the text as 200.0.
    album.pageWidth = 199.7;
    album.pageHeight = 300.0;
    album.coverWidth = 410.0;
    album.coverHeight = 310.0;
    album.bindWidth = 5.0;
    return order;
}

// A missing file is reported by name and yields an empty text, so the comparison that follows
// fails as well.
QString golden(const char* name)
{
    QFile file(jorv::test::testDataPath(QStringLiteral("export/order/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

struct LayoutCase {
    // File name below the test data's export/order folder.
    const char* golden;
    int pages;
    bool panoramic;
    bool cover;
    bool firstRight;
    int quantity;
    const char* coupon;
};

class OrderTextLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(OrderTextLayouts, MatchesTheHandWrittenText)
{
    const LayoutCase& c = GetParam();
    Order order = baseOrder();
    order.album.pageCount = c.pages;
    order.album.panoramic = c.panoramic;
    order.album.cover = c.cover;
    order.album.firstPageRight = c.firstRight;
    order.quantity = c.quantity;
    order.coupon = QString::fromLatin1(c.coupon);
    // The texts are compared whole, so blank lines and line endings count too.
    EXPECT_EQ(OrderText::compose(order).toStdString(), golden(c.golden).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Albums, OrderTextLayouts,
    testing::Values(LayoutCase{"single12_cover.txt", 12, false, true, false, 2, ""},
                    LayoutCase{"panoramic20_cover_right.txt", 20, true, true, true, 2, ""},
                    LayoutCase{"panoramic4_cover_left.txt", 4, true, true, false, 2, ""},
                    LayoutCase{"panoramic4_nocover_right.txt", 4, true, false, true, 2, ""},
                    LayoutCase{"single2_coupon.txt", 2, false, false, false, 1, "SPRING10"}));

TEST(OrderText, PanoramicWithoutCoverFirstLeftListsEveryPageInItsSpread)
{
    Order order = baseOrder();
    order.album.pageCount = 4;
    order.album.panoramic = true;
    order.album.cover = false;
    const QString text = OrderText::compose(order);
    // "QTY=2\n" is six characters long, so the rest begins with the blank line before the first
    // page block.
    const QString blocks = text.mid(text.indexOf(QStringLiteral("QTY=2\n")) + 6);
    // Four album pages share two spread files: pages 1 and 2 are in Page001.jrv, 3 and 4 in
    // Page002.jrv. FILE and ALPAGE count album pages, not files, and so run to 4.
    EXPECT_TRUE(blocks.startsWith(QStringLiteral("\nFILE1=Page001.jrv\nALPAGE1=1\n")));
    EXPECT_TRUE(blocks.contains(QStringLiteral("\nFILE2=Page001.jrv\nALPAGE2=2\n")));
    EXPECT_TRUE(blocks.contains(QStringLiteral("\nFILE4=Page002.jrv\nALPAGE4=4\nALWIDTH4=200.0\n"
                                               "ALPOS_X4=5.0")));
    EXPECT_FALSE(blocks.contains(QStringLiteral("FILE5")));
}

TEST(OrderText, NoVoucherPartWithoutCoupon)
{
    const QString text = OrderText::compose(baseOrder());
    EXPECT_FALSE(text.contains(QStringLiteral("(VOUCHER)")));
    // With no coupon just two blank lines remain between the status and the product part.
    EXPECT_TRUE(text.contains(QStringLiteral("STATUS=00\n\n\n[PRODUCT]\n")));
}

TEST(OrderText, CoverStyleWithFewerThanTwoParametersGivesEmptyLines)
{
    // Only the part before the semicolon counts, so "COVERTYPE=1;Soft" gives the line COVERTYPE=1
    // followed by two empty ones. The lines of absent parameters stay in the text as empty lines;
    // an empty style leaves four blank lines before ALPOSITIONING.
    for (const char* style : {"", "COVERTYPE=1", "COVERTYPE=1;Soft"}) {
        Order order = baseOrder();
        order.album.coverPageStyle = QString::fromLatin1(style);
        const QString text = OrderText::compose(order);
        const QString first = QString::fromLatin1(style).section(QLatin1Char(';'), 0, 0);
        EXPECT_TRUE(text.contains(QStringLiteral("ALPAGENUMBER=0\n\n") + first
                                  + QStringLiteral("\n\n\nALPOSITIONING=2")))
            << style;
    }
}

struct RoundCase {
    double millimetres;
    double rounded;
};

TEST(OrderText, PageLengthsRoundUpOnlyWithinHalfAMillimetre)
{
    // 215.6 is less than half a millimetre below 216 and goes up to it. Exactly half, as in 215.5,
    // stays, and 10.3 is not rounded down to 10, which an ordinary rounding function would do.
    const RoundCase cases[] = {{215.6, 216.0}, {215.5, 215.5}, {10.7, 11.0},
                               {10.5, 10.5},   {10.3, 10.3},   {12.0, 12.0}};
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(OrderText::roundPageLength(c.millimetres), c.rounded) << c.millimetres;
}

TEST(OrderText, PageWidthIsRoundedAndCoverWidthIsNot)
{
    Order order = baseOrder();
    order.album.pageCount = 2;
    order.album.panoramic = true;
    order.album.firstPageRight = false;
    order.album.pageWidth = 215.6;
    // Cover and page get the same width, so the difference between ALWIDTH1 (the cover) and
    // ALWIDTH2 (a page) can only come from how each is treated.
    order.album.coverWidth = 215.6;
    QString text = OrderText::compose(order);
    EXPECT_TRUE(text.contains(QStringLiteral("ALWIDTH1=215.6\n"))) << "cover unrounded";
    EXPECT_TRUE(text.contains(QStringLiteral("ALWIDTH2=216.0\n")));
    order.album.pageWidth = 215.5;
    text = OrderText::compose(order);
    EXPECT_TRUE(text.contains(QStringLiteral("ALWIDTH2=215.5\n")));
}

TEST(OrderText, DecimalCommaLocaleChangesNothing)
{
    // Copied into a string at once, because the next setlocale call may overwrite the buffer this
    // one returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // The C library and Qt keep separate locales, and either could turn 199.7 into 199,7, so both
    // are switched.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Order order = baseOrder();
    const QString text = OrderText::compose(order);
    // Both settings hold for the whole process and would carry over into later tests, so they are
    // reset before the results are checked.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
    // Without the installed locale the C library part would pass without having been tested, so
    // its absence counts as a failure.
    EXPECT_TRUE(german) << "the de_DE.UTF-8 locale is not installed (scripts/setup makes it)";
    EXPECT_EQ(text.toStdString(), golden("single12_cover.txt").toStdString());
}

TEST(OrderText, DateTimeHasFourteenDigits)
{
    Order order = baseOrder();
    // Hour 23 needs the 24-hour form, while minute 5 and second 9 need a leading zero to reach
    // fourteen digits.
    order.written = QDateTime(QDate(2027, 12, 31), QTime(23, 5, 9));
    EXPECT_TRUE(OrderText::compose(order).contains(QStringLiteral("\nDATETIME=20271231230509\n")));
}

TEST(OrderText, WriteReplacesTheFileInTheFolder)
{
    jorv::test::TempDir folder;
    QFile old(folder.filePath(QStringLiteral("order.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old and longer content that must go entirely ......................");
    // Closing flushes the old content to disk before the order text is written over it.
    old.close();
    ASSERT_TRUE(OrderText::write(folder.path(), baseOrder()));
    QFile written(folder.filePath(QStringLiteral("order.txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).toStdString(),
              golden("single12_cover.txt").toStdString());
    // A folder that does not exist makes the write fail with false.
    EXPECT_FALSE(OrderText::write(folder.filePath(QStringLiteral("missing")), baseOrder()));
}

} // namespace
