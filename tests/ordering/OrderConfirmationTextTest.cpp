// The confirmation texts: the order details of each confirmation kind whole, the address blocks,
// the collection point's pieces and the date; and the disc order's order text, decoded from the
// server's Base64 and written beside the pages without ever leaving a half-written file.
#include "ordering/confirmation/OrderDetailsText.h"
#include "ordering/confirmation/OrderTextFile.h"

#include "FileFaults.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace ordering::confirmation;

// Each rule brings its own newline on both sides, so two rules in a row leave an empty line
// between their hyphens, and text that already ends in a newline is followed by an empty line
// before the rule.
const QString kRule58 = "\n" + QString(58, '-') + "\n";
const QString kRule59 = "\n" + QString(59, '-') + "\n";

// The sample order shared by the detail cases. Shipping stays unset here and the number is always
// set; the test body changes both as its case asks. The literals must agree with kHead and
// kBilling below, which spell out the same values as expected text.
OrderDetails details(ConfirmationKind kind)
{
    OrderDetails d;
    d.kind = kind;
    d.orderNumber = QStringLiteral("4711");
    d.product = QStringLiteral("2 x SQ30HC");
    d.price = QStringLiteral("€ 39.90");
    d.date = QStringLiteral("05.03.2011");
    d.billing = QStringLiteral(
        "Mrs Anna Muster\nACME\nNorth\nMain Street 1\n12345 Berlin\nGermany");
    return d;
}

// The head starts with a newline but ends without one, because the rule that follows supplies it.
// No blank stands after the colons.
const QString kHead = QStringLiteral("\nOrder Number:4711\nProduct:2 x SQ30HC\nPrice:€ 39.90"
                                     "\nOrder Date:05.03.2011");
// Unlike the head, the billing block closes with its own newline, so an empty line comes before
// the next rule.
const QString kBilling = QStringLiteral("\nBilling Address:\nMrs Anna Muster\nACME\nNorth\n"
                                        "Main Street 1\n12345 Berlin\nGermany\n");

// One order and the complete text expected for it. With withNumber false the order number is
// removed altogether, which is different from an empty number.
struct DetailsCase {
    const char* name;
    ConfirmationKind kind;
    std::optional<QString> shipping;
    bool withNumber;
    QString expected;
};

class OrderDetailsTextTest : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(OrderDetailsTextTest, isTheWholeTextOfItsKind)
{
    const DetailsCase& c = GetParam();
    OrderDetails d = details(c.kind);
    d.shipping = c.shipping;
    // A missing number drops the whole "Order Number:" line, label included, so the head then
    // starts at "Product:".
    if (!c.withNumber)
        d.orderNumber.reset();
    EXPECT_EQ(orderDetailsText(d), c.expected);
}

const QString kSixTabs = QStringLiteral("\n\t\t\t\t\t\tOrder Detail\n");
const QString kHeadWithoutNumber = QStringLiteral("\nProduct:2 x SQ30HC\nPrice:€ 39.90"
                                                  "\nOrder Date:05.03.2011");

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters and digits, so a new case name may hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OrderDetailsTextTest,
    ::testing::Values(
        // Without a shipping address the mailed order ends with two rules in a row.
        DetailsCase{"mailedWithoutShipping", ConfirmationKind::MailedOrder, std::nullopt, true,
                    kSixTabs + kHead + kRule58 + kBilling + kRule58 + kRule58},
        DetailsCase{"mailedWithShipping", ConfirmationKind::MailedOrder,
                    QStringLiteral("Mr Bert Muster\n\n\nSide Road 2\n54321 Hamburg\nGermany"), true,
                    kSixTabs + kHead + kRule58 + kBilling + kRule58
                        + "\nShipping Address:\nMr Bert Muster\n\n\nSide Road 2\n54321 Hamburg\n"
                          "Germany\n"
                        + kRule58},
        // The disc's header has four tabs and no shipping part, even when one was entered.
        DetailsCase{"discByMail", ConfirmationKind::DiscByMail, QStringLiteral("ignored"), true,
                    "\n\t\t\t\tOrder Detail\n" + kHead + kRule58 + kBilling + kRule58},
        DetailsCase{"shopCollection", ConfirmationKind::ShopCollection, std::nullopt, true,
                    kSixTabs + kHead + kRule58 + kBilling + kRule59},
        DetailsCase{"shopCollectionWithoutNumber", ConfirmationKind::ShopCollection, std::nullopt,
                    false, kSixTabs + kHeadWithoutNumber + kRule58 + kBilling + kRule59}),
    [](const ::testing::TestParamInfo<DetailsCase>& info) { return info.param.name; });

TEST(OrderConfirmationBlocks, aCustomersAddressHasALineForEachPartGiven)
{
    // The first three parts share a line, the next three have a line each, the seventh and eighth
    // share one, and the ninth stands alone. The last line gets no newline.
    EXPECT_EQ(customerAddressBlock({"Mrs", "Anna", "Muster", "ACME", "North", "Main Street 1",
                                    "12345", "Berlin", "Germany"}),
              QStringLiteral("Mrs Anna Muster\nACME\nNorth\nMain Street 1\n12345 Berlin\nGermany"));
    // What the customer left empty leaves no blank line and no stray blank.
    EXPECT_EQ(
        customerAddressBlock({"Mr", "Ben", "Kurz", "", "", "Weg 1", "10117", "Berlin", "Germany"}),
        QStringLiteral("Mr Ben Kurz\nWeg 1\n10117 Berlin\nGermany"));
    // Gaps within a joined line close up too: without the first part the line starts at "Ben", and
    // without the seventh it is "Berlin" with no leading blank.
    EXPECT_EQ(customerAddressBlock({"", "Ben", "Kurz", "", "North", "", "", "Berlin", ""}),
              QStringLiteral("Ben Kurz\nNorth\nBerlin"));
    // QString() compares equal to any empty string, so this holds for a null and for an empty
    // result alike.
    EXPECT_EQ(customerAddressBlock({}), QString());
    // A "%" in what the customer typed is text, never a format.
    EXPECT_EQ(customerAddressBlock({"Mr", "%@", "100%", "", "", "", "", "", ""}),
              QStringLiteral("Mr %@ 100%"));
}

TEST(OrderConfirmationBlocks, aCollectionPointShowsItsFirstFourPiecesUntrimmed)
{
    struct Case {
        QString address;
        QString block;
    };
    // The address is split at commas. The first two pieces each end with a newline, the third is
    // followed by a blank and the fourth closes the block. Hence three pieces leave "12345 " with
    // its trailing blank, and an empty address, being one empty piece, gives a lone newline.
    const Case cases[] = {
        {"Photo Shop", "Photo Shop\n"},
        {"Photo Shop, Main Street 1", "Photo Shop\n Main Street 1\n"},
        {"Photo Shop,Main Street 1,12345", "Photo Shop\nMain Street 1\n12345 "},
        {"Photo Shop,Main Street 1,12345,Berlin", "Photo Shop\nMain Street 1\n12345 Berlin"},
        // A fifth piece is dropped.
        {"Photo Shop,Main Street 1,12345,Berlin,Germany",
         "Photo Shop\nMain Street 1\n12345 Berlin"},
        {"", "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collectionPointBlock(c.address), c.block) << qPrintable(c.address);
}

TEST(OrderConfirmationBlocks, dateProductAndRules)
{
    // Day and month are padded to two digits: 5 March becomes 05.03.
    EXPECT_EQ(orderDate(QDate(2011, 3, 5)), QStringLiteral("05.03.2011"));
    EXPECT_EQ(orderDate(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    EXPECT_EQ(productText("2", "Square 30"), QStringLiteral("2 x Square 30"));
    EXPECT_EQ(rule(kRuleHyphens), kRule58);
    EXPECT_EQ(rule(kShopEndRuleHyphens), kRule59);
}

struct DecodeCase {
    const char* name;
    QByteArray plain;
    // The text as the server sends it; empty: the plain bytes Base64-coded.
    QString coded;
    // No value means the text is refused as a whole; the bytes before the bad one are not handed
    // out.
    std::optional<QByteArray> decoded;
};

class OrderTextDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(OrderTextDecodeTest, keepsUtf8TextUpToTheFirstZeroByte)
{
    const DecodeCase& c = GetParam();
    const QString coded = c.coded.isEmpty() ? QString::fromLatin1(c.plain.toBase64()) : c.coded;
    EXPECT_EQ(decodeOrderText(coded), c.decoded);
}

// The zero byte case gives its length, 9, because a QByteArray built from a bare literal would end
// at the zero and the case would test nothing. The two refused cases differ: \xfc can't occur in
// UTF-8 at all, while \xc3 is a valid lead byte whose second byte is absent.
INSTANTIATE_TEST_SUITE_P(
    Texts, OrderTextDecodeTest,
    ::testing::Values(DecodeCase{"oneLine", {}, "T1JERVI9MQ0K", QByteArray("ORDER=1\r\n")},
                      // The server breaks its Base64 into lines as a mail body.
                      DecodeCase{"inLines", {}, "T1JE\nRVI9\r\nMQ0K", QByteArray("ORDER=1\r\n")},
                      DecodeCase{"umlauts",
                                 QByteArray("CITY=M\xc3\xbcnchen\n"),
                                 {},
                                 QByteArray("CITY=M\xc3\xbcnchen\n")},
                      DecodeCase{
                          "afterAZeroByte", QByteArray("A=1\n\0B=2\n", 9), {}, QByteArray("A=1\n")},
                      DecodeCase{"notUtf8", QByteArray("CITY=M\xfcnchen\n"), {}, std::nullopt},
                      DecodeCase{"cutUtf8Sequence", QByteArray("A=\xc3"), {}, std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(OrderTextFile, replacesAnEarlierFileWhole)
{
    QTemporaryDir folder;
    // The earlier file is far longer than the new 9 bytes, so any remainder of it would show in
    // the comparison.
    jorv::test::writeAll(folder.filePath("order.txt"), QByteArray(4096, 'x'));
    // The return value is the failure, so no value means the text was written.
    EXPECT_EQ(writeOrderText(folder.path(), "ORDER=1\r\n"), std::nullopt);
    EXPECT_EQ(jorv::test::readAll(folder.filePath("order.txt")), QByteArray("ORDER=1\r\n"));
    // No temporary file stays beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"order.txt"});
}

TEST(OrderTextFile, aFolderThatCannotBeWrittenKeepsTheEarlierFile)
{
    QTemporaryDir folder;
    jorv::test::writeAll(folder.filePath("order.txt"), "ORDER=old\n");
    // The folder loses its write permission but order.txt keeps its own. No file can be created or
    // renamed here, yet writing straight into order.txt would still work, and the check of the old
    // content would catch that.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    bool obeying = false;
    std::optional<QString> failure;
    // A thread of its own that obeys the folder's permissions, as a user would.
    std::thread writer([&] {
        obeying = jorv::test::dropFilePermissionOverrides();
        failure = writeOrderText(folder.path(), "ORDER=new\n");
    });
    // The thread fills obeying and failure by reference, so both may be read only after the join.
    writer.join();
    // The permission comes back before the first assertion that can leave the test, since
    // QTemporaryDir has to delete the folder's contents at the end.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // If the thread still overrode permissions, the write could succeed and the checks below would
    // say nothing about a refused folder.
    ASSERT_TRUE(obeying);
    EXPECT_TRUE(failure.has_value());
    EXPECT_EQ(jorv::test::readAll(folder.filePath("order.txt")), QByteArray("ORDER=old\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"order.txt"});
    // A folder that is not there.
    EXPECT_TRUE(writeOrderText(folder.filePath("missing"), "ORDER=1\n").has_value());
}

} // namespace
