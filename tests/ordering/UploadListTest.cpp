// The upload list: what is read out of the server's reply text, the page order the list is put in,
// and the entries that must never be sent (a file that is not a declared page, an address that
// is not the order server's over https).
#include "ordering/upload/UploadList.h"

#include "ordering/upload/ExchangeOrder.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

using ordering::UploadEntry;

// The list as the wizard reads it: from the reply's text, in memory.
std::vector<UploadEntry> read(const char* text)
{
    return ordering::readUploadInfo(QString::fromUtf8(text)).value_or(std::vector<UploadEntry>{});
}

UploadEntry entry(const QString& name,
                  const QString& url = QStringLiteral("https://orders.example.org:8443/upload/1/a"))
{
    UploadEntry e;
    e.UPLID = QStringLiteral("a");
    e.UPLURL = url;
    e.FILENAME = name;
    return e;
}

QStringList names(const std::vector<UploadEntry>& entries)
{
    QStringList list;
    for (const UploadEntry& e : entries)
        list << e.FILENAME;
    return list;
}

TEST(UploadListRead, EntriesInDocumentOrderWithTheirKeys)
{
    const auto entries = read(R"(<?xml version="1.0" encoding="UTF-8"?>
<uploadctrl_response><status><errorcode>0</errorcode></status><content>
<upload><uplid>u1</uplid><uplurl>https://h/up?a=1&amp;amp;b=2</uplurl><filename>Page002.jrv</filename><submitted_bytes>0</submitted_bytes><total_bytes>12</total_bytes></upload>
<upload><uplid>u2</uplid><uplurl>https://h/up2</uplurl><filename>Päge001.jrv</filename><submitted_bytes/></upload>
</content></uploadctrl_response>)");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].UPLID, "u1");
    // "&amp" of the address becomes "&" (the XML entity already gave one "&amp").
    EXPECT_EQ(entries[0].UPLURL, "https://h/up?a=1&;b=2");
    EXPECT_EQ(entries[0].FILENAME, "Page002.jrv");
    EXPECT_EQ(entries[0].SUBMITTED_BYTES, std::optional<QString>("0"));
    EXPECT_EQ(entries[0].TOTAL_BYTES, std::optional<QString>("12"));
    EXPECT_EQ(entries[1].FILENAME, QString::fromUtf8("Päge001.jrv"));
    // An element without text leaves its key out.
    EXPECT_FALSE(entries[1].SUBMITTED_BYTES.has_value());
    EXPECT_FALSE(entries[1].TOTAL_BYTES.has_value());
}

TEST(UploadListRead, BrokenEntriesArePassedOverOrEndTheList)
{
    struct Case {
        const char* name;
        const char* content;
        QStringList expected;
    };
    const Case cases[] = {
        {"no content element",
         "<r><status/><other><upload><uplid>1</uplid></upload></other></r>",
         {}},
        {"a value out of order is not found",
         "<r><content><upload><uplid>1</uplid><filename>Page001.jrv</filename><uplurl>x</uplurl>"
         "</upload></content></r>",
         {}},
        {"no uplid: passed over",
         "<r><content><upload><uplurl>x</uplurl><filename>Page001.jrv</filename></upload>"
         "<upload><uplid>2</uplid><uplurl>x</uplurl><filename>Page002.jrv</filename></upload>"
         "</content></r>",
         {"Page002.jrv"}},
        {"an empty uplid ends the reading",
         "<r><content><upload><uplid>1</uplid><uplurl>x</uplurl><filename>Page001.jrv</filename>"
         "</upload><upload><uplid/><uplurl>x</uplurl><filename>Page002.jrv</filename></upload>"
         "<upload><uplid>3</uplid><uplurl>x</uplurl><filename>Page003.jrv</filename></upload>"
         "</content></r>",
         {"Page001.jrv"}},
        {"an empty file name: passed over",
         "<r><content><upload><uplid>1</uplid><uplurl>x</uplurl><filename/></upload>"
         "</content></r>",
         {}},
        {"not XML", "<r><content><upload>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(read(c.content)), c.expected);
    }
}

// The reply is read as it came: one that is no document within the limits gives no list at all,
// a document without entries an empty one.
TEST(UploadListRead, OnlyAWellFormedReplyGivesAList)
{
    const QString deep = QString(QStringLiteral("<a>")).repeated(300);
    for (const QString& damaged : {QString(), QStringLiteral("<r><content><upload>"), deep}) {
        SCOPED_TRACE(damaged.left(20).toStdString());
        EXPECT_FALSE(ordering::readUploadInfo(damaged).has_value());
    }
    const auto none = ordering::readUploadInfo(QStringLiteral("<r><content/></r>"));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST(UploadListOrder, PagesGoInAscendingNumbers)
{
    std::vector<UploadEntry> entries{entry("Page010.jrv"), entry("Page002.jrv"),
                                     entry("Page001.jrv")};
    ordering::orderUploadEntries(entries, ordering::pageNumberOffset(9));
    EXPECT_EQ(names(entries), (QStringList{"Page001.jrv", "Page002.jrv", "Page010.jrv"}));

    // The active language 7 names its pages with a six-letter word.
    std::vector<UploadEntry> six{entry("Pagina100.jrv"), entry("Pagina020.jrv"),
                                 entry("Pagina003.jrv"), entry("Pagina0100.jrv")};
    ordering::orderUploadEntries(six, ordering::pageNumberOffset(7));
    EXPECT_EQ(names(six),
              (QStringList{"Pagina003.jrv", "Pagina020.jrv", "Pagina100.jrv", "Pagina0100.jrv"}));

    // Pages of the same number keep the places the exchange procedure gives them, which is not
    // the order of the list.
    std::vector<UploadEntry> ties{entry("Page002a.jrv"), entry("Page003b.jrv"),
                                  entry("Page002c.jrv"), entry("Page003d.jrv"),
                                  entry("Page003e.jrv"), entry("Page001f.jrv")};
    ordering::orderUploadEntries(ties, ordering::pageNumberOffset(9));
    EXPECT_EQ(names(ties),
              (QStringList{"Page001f.jrv", "Page002c.jrv", "Page002a.jrv", "Page003d.jrv",
                           "Page003e.jrv", "Page003b.jrv"}));
}

// The list's exchange procedure as it stands: every pair (i, j) swapped when i's number is below
// j's. n² steps; the reference the quick order must match entry for entry.
std::vector<std::size_t> exchangeProcedure(std::vector<int> numbers)
{
    std::vector<std::size_t> places(numbers.size());
    std::iota(places.begin(), places.end(), std::size_t(0));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = 0; j < numbers.size(); ++j)
            if (numbers[i] < numbers[j]) {
                std::swap(numbers[i], numbers[j]);
                std::swap(places[i], places[j]);
            }
    return places;
}

// Short lists with many pages of one number (where the procedure's places differ from any stable
// order), against the procedure itself.
TEST(UploadListOrder, TheQuickOrderIsTheProceduresOnRandomLists)
{
    std::mt19937 random(20240301);
    for (int list = 0; list < 5000; ++list) {
        std::vector<int> numbers(random() % 24);
        const int range = 1 + int(random() % 7);
        for (int& number : numbers)
            number = int(random() % unsigned(range)) - 1;
        ASSERT_EQ(ordering::exchangeOrder(numbers), exchangeProcedure(numbers))
            << "list " << list << " of " << numbers.size();
    }
}

TEST(UploadListOrder, PageNumbers)
{
    EXPECT_EQ(ordering::uploadPageNumber("Page0100.jrv", 4), 100);
    EXPECT_EQ(ordering::uploadPageNumber("Page021.jrv", 4), 21);
    EXPECT_EQ(ordering::uploadPageNumber("Pagina007.jrv", 4), 0);
    EXPECT_EQ(ordering::uploadPageNumber("Pagina007.jrv", 6), 7);
    EXPECT_EQ(ordering::uploadPageNumber("Pa", 4), 0);
    EXPECT_EQ(ordering::uploadPageNumber("Page99999999999999.jrv", 4), 0);
}

TEST(UploadListChecks, OnlyDeclaredBareNamesToTheControllersHostOverHttps)
{
    const QStringList declared{"Page001.jrv", "Page002.jrv"};
    const QString host = QStringLiteral("orders.example.org");
    struct Case {
        const char* name;
        UploadEntry entry;
        bool allowed;
    };
    const Case cases[] = {
        {"declared page", entry("Page001.jrv"), true},
        {"the host in other letters", entry("Page002.jrv", "https://ORDERS.example.org/u"), true},
        {"parent folder", entry("../x"), false},
        {"absolute path", entry("/etc/passwd"), false},
        {"inside a folder", entry("sub/Page001.jrv"), false},
        {"backslash", entry("..\\Page001.jrv"), false},
        {"dot dot", entry(".."), false},
        {"undeclared page", entry("Page003.jrv"), false},
        {"a stored reply", entry("OrderDelRequest.xml"), false},
        {"empty name", entry(""), false},
        {"http", entry("Page001.jrv", "http://orders.example.org/u"), false},
        {"another host", entry("Page001.jrv", "https://elsewhere.example.org/u"), false},
        {"a host that ends alike", entry("Page001.jrv", "https://evilorders.example.org/u"), false},
        {"user part", entry("Page001.jrv", "https://orders.example.org@evil.example/u"), false},
        {"no address", entry("Page001.jrv", ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!ordering::refusedUploadEntry(c.entry, declared, host).has_value(), c.allowed);
    }
    EXPECT_TRUE(ordering::refusedUploadEntry(entry("Page001.jrv"), declared, QString()));
}

// The upload's reading of a reply for the pages declared: refused unread when longer than they can
// need, refused when it names more entries than pages or one it must not send, taken in page order
// otherwise; the server's own error code passes through.
TEST(UploadListReply, CheckedBeforeItIsOrdered)
{
    const QStringList declared{"Page001.jrv", "Page002.jrv"};
    const auto upload = [](const char* name) {
        return QStringLiteral("<upload><uplid>u</uplid><uplurl>https://orders.example.org/u"
                              "</uplurl><filename>%1</filename></upload>")
            .arg(QLatin1String(name));
    };
    const auto reply = [](const QString& code, const QString& uploads) {
        return QStringLiteral("<r><status><errorcode>%1</errorcode><errortext>t</errortext>"
                              "</status><content>%2</content></r>")
            .arg(code, uploads)
            .toUtf8();
    };
    struct Case {
        const char* name;
        QByteArray reply;
        bool refused;
        QString code;
        QStringList sent;
    };
    const Case cases[] = {
        {"the declared pages, in page order",
         reply("0", upload("Page002.jrv") + upload("Page001.jrv")),
         false,
         "0",
         {"Page001.jrv", "Page002.jrv"}},
        {"all pages arrived already", reply("53", QString()), false, "53", {}},
        {"a server error", reply("401", upload("Page001.jrv")), false, "401", {}},
        {"more entries than pages declared",
         reply("0", upload("Page001.jrv") + upload("Page002.jrv") + upload("Page001.jrv")),
         true,
         "0",
         {}},
        {"an undeclared page", reply("0", upload("Page003.jrv")), true, "0", {}},
        {"longer than the pages can need",
         reply("0", upload("Page001.jrv") + QString(ordering::maxUploadListBytes(2), u' ')),
         true,
         QString(),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ordering::UploadListReply list = ordering::readUploadList(
            c.reply, declared, QStringLiteral("orders.example.org"), 4);
        EXPECT_EQ(list.refusal.has_value(), c.refused);
        EXPECT_EQ(list.errorcode, c.code);
        EXPECT_EQ(names(list.entries), c.sent);
    }
}

} // namespace
