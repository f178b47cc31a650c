// The readers of the stored price list and ordering details: which article and transfer they
// take, the keys they give, how reads merge, and damaged or missing files.
#include "ordering/model/OrderingModel.h"

#include "AlertKeys.h"
#include "ModelFixtures.h"
#include "QStringPrinter.h"
#include "platform/Alert.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>

using namespace jorv::test::orderingmodel;
using ordering::OrderingModel;

namespace {

// A missing key, or a value that is no map, gives an empty map, so a wrong structure ends in a
// failed comparison and not in a crash.
QVariantMap mapAt(const QVariantMap& map, const QString& key)
{
    return map.value(key).toMap();
}

QString articleIdOf(const OrderingModel& model)
{
    return mapAt(model.m_pDictPriceListXML, "ARTICLE").value("ID").toString();
}

// Gives one text per entry in the order of the list, an empty one where the key is missing.
// Comparing the result therefore checks the number and order of the entries as well as their
// values.
QStringList readerValues(const QVariantList& entries, const QString& key)
{
    QStringList values;
    for (const QVariant& entry : entries)
        values << entry.toMap().value(key).toString();
    return values;
}

} // namespace

// The stored files are removed before and after each test, so a test that stores nothing starts
// from the shipped copies.
class ModelReadersTest : public UserBackupTest {};

TEST_F(ModelReadersTest, TheAlbumCodeWithItsPageCountChoosesTheFirstWellFormedArticle)
{
    storeFixture("PriceList.xml", "PriceList-articles.xml");
    OrderingModel model;
    // The code for "A4" with 26 pages is "A4_26", the form the other tests pass directly; it is
    // matched against the type of an article's printfun.
    ASSERT_TRUE(model.readPriceListXMLFile(ordering::albumCode("A4", 26)));
    // Not A4_2, A4_266 or a4_26; 104 has its printfun before its text lines and is passed
    // over; of 105 and 106 (both A4_26) the first wins.
    EXPECT_EQ(articleIdOf(model), "105");
    const QVariantMap& article = model.m_pDictPriceListXML;
    EXPECT_EQ(mapAt(article, "ARTICLE").value("NAME"), "A4, 26 pages");
    EXPECT_EQ(mapAt(article, "SIZE"),
              (QVariantMap{{"WIDTH", "211"},
                           {"HEIGHT", "298"},
                           {"DPM", "12"},
                           {"DPMM_YELLOW", "8"},
                           {"DPMM_GREEN", "10"}}));
    EXPECT_EQ(mapAt(article, "ORDER_TXT_LINES"),
              (QVariantMap{{"HEAD", "ALBUM"},
                           {"LINE_ARRAY", QStringList{"ALPOSITIONING=2", "ALCOVER=1"}}}));
    EXPECT_EQ(mapAt(article, "PRINTFUN"),
              (QVariantMap{{"TYPE", "A4_26"}, {"PAGES", "26"}, {"COVER", "1"}}));
    // An article's price entry has every key, empty without its attribute.
    const QVariantList base{
        QVariantMap{{"INPUTE_SOURCE", "1"}, {"DELIVERY_TYPE", "0"}, {"PRICE", "2995"}},
        QVariantMap{{"INPUTE_SOURCE", "0"}, {"DELIVERY_TYPE", "1"}, {"PRICE", ""}}};
    EXPECT_EQ(mapAt(article, "BASE_PRICES").value("PRICE_ARRAY").toList(), base);
    // The chosen article's base prices are held twice, inside the article's map and in this list,
    // and the two must agree after a read.
    EXPECT_EQ(model.m_pPriceListArray, base);
    EXPECT_EQ(article.value("DISCOUNT_PRICES").toList(),
              (QVariantList{QVariantMap{{"INPUTE_SOURCE", "1"},
                                        {"DELIVERY_TYPE", "0"},
                                        {"TYPE", "F"},
                                        {"LEVEL", "1"},
                                        {"QUANTITY", "5"},
                                        {"PRICE", "2500"}}}));

    // Only the first transfer; its entries carry only the keys of their attributes.
    const QVariantMap& transfer = model.m_pTransferPriceAttributeDict;
    EXPECT_EQ(transfer.value("ID"), "900");
    EXPECT_EQ(transfer.value("MODEL"), "T1");
    // The second entry has no INPUTE_SOURCE key at all, and an empty one would make the maps
    // differ. This is where transfer prices depart from the article's base prices above.
    EXPECT_EQ(
        transfer.value("PRICE_ARRAY").toList(),
        (QVariantList{QVariantMap{{"INPUTE_SOURCE", "0"}, {"DELIVERY_TYPE", "1"}, {"PRICE", "495"}},
                      QVariantMap{{"DELIVERY_TYPE", "0"}, {"PRICE", "395"}}}));
    EXPECT_EQ(readerValues(transfer.value("DISCOUNT_PRICE_ARRAY").toList(), "TYPE"),
              QStringList{"Z"});
}

TEST_F(ModelReadersTest, ReadsMergeIntoWhatTheModelHolds)
{
    storeFixture("PriceList.xml", "PriceList-articles.xml");
    storeFixture("OrderingDetails.xml", "OrderingDetails-full.xml");
    // One model is used to the end of the test, and each step builds on what the reads before it
    // left behind.
    OrderingModel model;
    ASSERT_TRUE(model.readPriceListXMLFile("A4_26"));
    ASSERT_TRUE(model.readOrderingDetailXMLFile());

    // A list without the album's article or a transfer leaves both as they were.
    storeFixture("PriceList.xml", "PriceList-other.xml");
    // The read succeeds although the list has no such article: the result tells that the file
    // could be read, not that the album was found.
    ASSERT_TRUE(model.readPriceListXMLFile("A4_26"));
    EXPECT_EQ(articleIdOf(model), "105");
    EXPECT_EQ(model.m_pTransferPriceAttributeDict.value("ID"), "900");
    EXPECT_EQ(model.m_pPriceListArray.size(), 2);
    // Another album code takes that list's article; the transfer stays.
    ASSERT_TRUE(model.readPriceListXMLFile("A3_40"));
    EXPECT_EQ(articleIdOf(model), "201");
    // The prices of the new article replace the two of article 105; they are not added to them.
    EXPECT_EQ(readerValues(model.m_pPriceListArray, "PRICE"), QStringList{"5000"});
    EXPECT_EQ(model.m_pTransferPriceAttributeDict.value("ID"), "900");

    // Keys the second details do not give keep their values; the others are replaced.
    storeFixture("OrderingDetails.xml", "OrderingDetails-minimal.xml");
    ASSERT_TRUE(model.readOrderingDetailXMLFile());
    const QVariantMap& details = model.m_pOrderingDetailsXMLDict;
    EXPECT_EQ(details.value("ORDERING_DETAIL_DATE"), "2024-05-01T09:00:00");
    EXPECT_EQ(details.value("MAX_ORDER_ITEMS"), "99");
    // Still the number from the first read, in step with MAX_ORDER_ITEMS in the map.
    EXPECT_EQ(model.m_iMaxQty, 99);
    // Merging goes by key, not by entry: the list EUR, CHF, PON of the first details gives way as
    // a whole to the one currency of the second.
    EXPECT_EQ(readerValues(details.value("CURRENCY_ARRAY").toList(), "ID"), QStringList{"GBP"});
    EXPECT_EQ(model.m_strCurrencySymbol, "GBP");
    EXPECT_EQ(readerValues(details.value("CREDIT_CARDS_ARRAY").toList(), "BRAND"),
              QStringList{"CARD"});
    EXPECT_EQ(readerValues(details.value("COUNTRIES_ARRAY").toList(), "ISO_COUNTRY"),
              (QStringList{"DE", "GB"}));
    // The first read ended with type "Z". None of its types may show up among the entries of the
    // second.
    EXPECT_EQ(readerValues(details.value("DISCOUNT_TYPE_ARRAY").toList(), "DISCOUNT_TYPE"),
              (QStringList{"-", "-"}));
}

TEST_F(ModelReadersTest, OrderingDetailsGiveEveryKeyOfTheirTable)
{
    storeFixture("OrderingDetails.xml", "OrderingDetails-full.xml");
    OrderingModel model;
    ASSERT_TRUE(model.readOrderingDetailXMLFile());
    const QVariantMap& details = model.m_pOrderingDetailsXMLDict;
    EXPECT_EQ(details.value("ORDERING_DETAIL_DATE"), "2024-03-01T09:00:00");
    EXPECT_EQ(model.m_iMaxQty, 99);
    // Three currencies: all listed, the last is the one shown.
    EXPECT_EQ(readerValues(details.value("CURRENCY_ARRAY").toList(), "ID"),
              (QStringList{"EUR", "CHF", "PON"}));
    // The symbol is the id of the last currency in the list, so it depends on the order in the
    // file: EUR, CHF, PON gives PON.
    EXPECT_EQ(model.m_strCurrencySymbol, "PON");
    // The pattern is kept as its plain text, and the countries stay in the order of the file.
    EXPECT_EQ(details.value("COUNTRIES_ARRAY").toList().at(1),
              (QVariantMap{{"ISO_COUNTRY", "GB"},
                           {"COUNTRY", "United Kingdom"},
                           {"ZIP_PATTERN", "^[A-Z]{1,2}[0-9]"}}));
    // No blockable: "false".
    EXPECT_EQ(readerValues(details.value("PAYMENT_METHODS_ARRAY").toList(), "BLOCKABLE"),
              (QStringList{"true", "false"}));
    EXPECT_EQ(readerValues(details.value("ONLINE_TRANSFER_ARRAY").toList(), "NAME"),
              QStringList{"Transfer"});
    // Sources are compared as text: "0" and "00" stay two different entries, and only the latter
    // decides the permitted ids below.
    EXPECT_EQ(readerValues(details.value("ORDER_SOURCE_ARRAY").toList(), "INPUT_SOURCE"),
              (QStringList{"0", "1", "00"}));
    // The last source that reads as upload and collect ("00", "0x") gives the permitted ids.
    EXPECT_EQ(details.value("PERMITED_PAYMETHODS_ARRAY").toStringList(), (QStringList{"8", "14"}));
    // A discount type without id repeats the one before.
    EXPECT_EQ(readerValues(details.value("DISCOUNT_TYPE_ARRAY").toList(), "DISCOUNT_TYPE"),
              (QStringList{"F", "F", "Z"}));
}

namespace {

// The bytes come from a function so that they are made only when their case runs; the table does
// not hold 100 MiB through all the others.
struct DamagedStoredFile {
    const char* name;
    std::function<QByteArray()> bytes;
};

QByteArray modelFixture(const QString& name)
{
    return jorv::test::readAll(jorv::test::testDataPath("ordering/model/" + name));
}

// Opens 100000 elements inside each other and closes none. The text is only about 300 kB, so the
// depth is what strains the reader: one that calls itself for each level could run out of stack.
QByteArray nestedTooDeep()
{
    QByteArray text = "<pricelist>";
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    return text;
}

// 100 << 20 is 104857600 spaces. The root is the right one and every element is closed, so the
// size is the only thing that sets this file apart from a readable list.
QByteArray hundredMebibytes()
{
    QByteArray text = "<pricelist server_timestamp=\"2024-03-01T09:00:00\"><content>";
    text += QByteArray(100 << 20, ' ');
    return text + "</content></pricelist>";
}

} // namespace

TEST_F(ModelReadersTest, AMissingOrDamagedPriceListShowsItsAlertAndChangesNothing)
{
    const DamagedStoredFile cases[] = {
        {"cut", [] { return modelFixture("PriceList-cut.xml"); }},
        {"nested too deep", nestedTooDeep},
        {"100 MiB", hundredMebibytes},
        {"another root", [] { return modelFixture("PriceList-otherroot.xml"); }},
        {"ordering details under the name",
         [] { return modelFixture("OrderingDetails-full.xml"); }},
        {"not UTF-8", [] { return QByteArray("<pricelist \xff\xfe\x80 <content>"); }},
    };
    for (const DamagedStoredFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        storeFixture("PriceList.xml", "PriceList-articles.xml");
        OrderingModel model;
        // A good list is read first, so that the model holds something a failed read could spoil.
        ASSERT_TRUE(model.readPriceListXMLFile("A4_26"));
        // A full copy of the model; Qt's containers share their data only until one side is
        // written, so a later read cannot alter it.
        const OrderingModel before = model;
        storeBytes("PriceList.xml", damaged.bytes());
        // Set up after the good read, so the count holds only what the damaged file causes.
        platform::AlertTestHook alerts;
        // Asks for another album than the one held, so the unchanged article cannot come from a
        // fresh match of the same code.
        EXPECT_FALSE(model.readPriceListXMLFile("A3_40"));
        EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{"OOP_INSTALLATION_FILES_MISSING"});
        EXPECT_EQ(model.m_pDictPriceListXML, before.m_pDictPriceListXML);
        EXPECT_EQ(model.m_pPriceListArray, before.m_pPriceListArray);
        EXPECT_EQ(model.m_pTransferPriceAttributeDict, before.m_pTransferPriceAttributeDict);
    }
}

TEST_F(ModelReadersTest, AMissingOrDamagedOrderingDetailsFileShowsItsAlertAndChangesNothing)
{
    const DamagedStoredFile cases[] = {
        {"cut", [] { return QByteArray("<orderingdetails><content><max_order_items>9"); }},
        {"nested too deep", nestedTooDeep},
        {"another root", [] { return modelFixture("PriceList-articles.xml"); }},
    };
    for (const DamagedStoredFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        storeFixture("OrderingDetails.xml", "OrderingDetails-full.xml");
        OrderingModel model;
        ASSERT_TRUE(model.readOrderingDetailXMLFile());
        storeBytes("OrderingDetails.xml", damaged.bytes());
        platform::AlertTestHook alerts;
        EXPECT_FALSE(model.readOrderingDetailXMLFile());
        // The key of this alert is the whole message, line break included, so the text here has to
        // match it letter for letter.
        EXPECT_EQ(jorv::test::alertKeys(alerts),
                  QStringList{"can't Load OrderingDetails.xml file.\nPlease Close the File."});
        EXPECT_EQ(model.m_strCurrencySymbol, "PON");
        // The cut file ends in the middle of this number, after "9". A reader that kept what it
        // had parsed up to the break would leave 9 here instead of 99.
        EXPECT_EQ(model.m_iMaxQty, 99);
        EXPECT_EQ(model.m_pOrderingDetailsXMLDict.value("ORDERING_DETAIL_DATE"),
                  "2024-03-01T09:00:00");
    }
}

TEST_F(ModelReadersTest, WithoutAnyCopyBothReadersShowTheirAlerts)
{
    // Has to exist before the first read and lasts to the end of the test. The user's folder is
    // already emptied by the fixture, so with the programs' folder empty too neither place has a
    // copy to fall back on.
    ProgramsWithoutBackup noShippedCopies;
    OrderingModel model;
    platform::AlertTestHook alerts;
    EXPECT_FALSE(model.readPriceListXMLFile("A4_26"));
    EXPECT_FALSE(model.readOrderingDetailXMLFile());
    // One alert from each reader: the failure of the first does not keep the second from reporting
    // its own.
    EXPECT_EQ(alerts.count(), 2);
    EXPECT_TRUE(model.m_pDictPriceListXML.isEmpty());
    EXPECT_TRUE(model.m_pOrderingDetailsXMLDict.isEmpty());
}

TEST_F(ModelReadersTest, TheShippedCopiesServeUntilTheUserHasHisOwn)
{
    OrderingModel model;
    // Nothing is stored here, so a silent success can only come from the shipped copies.
    platform::AlertTestHook alerts;
    ASSERT_TRUE(model.readOrderingDetailXMLFile());
    EXPECT_FALSE(model.countries().isEmpty());
    ASSERT_TRUE(model.readPriceListXMLFile("no such album_0"));
    // The transfer is taken from the list even when no article fits the album code, so an unknown
    // album still leaves the model with transfer prices.
    EXPECT_FALSE(model.m_pTransferPriceAttributeDict.isEmpty());
    EXPECT_EQ(alerts.count(), 0);
}
