// The price of an order: unit price, totals, quantity and transfer discounts, coupons, currency
// symbols and the number format.
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"

#include "ModelFixtures.h"
#include "QStringPrinter.h"

#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

using namespace jorv::test::orderingmodel;
using ordering::OrderingModel;
using ordering::OrderPricing;
using ordering::PriceOrder;
using ordering::PriceResult;

namespace {

// Prices are text in hundredths of the currency unit, so "1000" is shown as 10.00. Source and
// delivery together select the entry for an order.
QVariantMap priceEntry(const char* source, const char* delivery, const char* price)
{
    return {{"INPUTE_SOURCE", source}, {"DELIVERY_TYPE", delivery}, {"PRICE", price}};
}

// Extends a price entry with the fields of a discount. The default source 0 and delivery 1 match
// uploadAndMail, so a discount applies to that order unless a test passes another pair. QUANTITY
// is a number of copies for type "F" and an order value in hundredths for type "Z".
QVariantMap discountOf(const char* type, const char* level, const char* quantity, const char* price,
                       const char* source = "0", const char* delivery = "1")
{
    QVariantMap entry = priceEntry(source, delivery, price);
    entry.insert("TYPE", type);
    entry.insert("LEVEL", level);
    entry.insert("QUANTITY", quantity);
    return entry;
}

// Upload and mail (0, 1) costs 10.00 a copy and 5.00 processing; disc and collect (1, 0) has a
// base price but no processing price; disc and mail (1, 1) has neither.
OrderingModel pricedModel(const QVariantList& articleDiscounts = {},
                          const QVariantList& transferDiscounts = {})
{
    OrderingModel model;
    // The pair (0, 1) is listed twice; the tests expect 10.00, so the first match has to win over
    // 7777.
    model.m_pPriceListArray = {priceEntry("1", "0", "2995"), priceEntry("0", "1", "1000"),
                               priceEntry("0", "1", "7777")};
    // The coupon conditions below refer to the article by this id, 3001.
    model.m_pDictPriceListXML = {{"ARTICLE", QVariantMap{{"ID", "3001"}, {"NAME", "Album"}}},
                                 {"DISCOUNT_PRICES", articleDiscounts}};
    // Id 900 is what a coupon condition names to mean the transfer instead of the article.
    model.m_pTransferPriceAttributeDict = {
        {"ID", "900"},
        {"PRICE_ARRAY", QVariantList{priceEntry("0", "1", "500")}},
        {"DISCOUNT_PRICE_ARRAY", transferDiscounts}};
    model.m_strCurrencySymbol = "EUR";
    return model;
}

// The order for the pair (0, 1), the one pair with both a base price and a processing price.
// Without a coupon code no coupon is taken into account.
PriceOrder uploadAndMail(int qty, const QString& coupon = {})
{
    return {qty, 0, 1, coupon};
}

const QString euro = QStringLiteral("\u20AC");

} // namespace

class PriceCalculationTest : public UserBackupTest {};

TEST_F(PriceCalculationTest, TheArticlesQuantityDiscountIsTheLastEntryWithinTheCopies)
{
    // Entries for 10 and 5 copies, in that order: with 12 copies the 5-copy entry applies.
    const OrderingModel model = pricedModel({discountOf("F", "2", "10", "800"),
                                             discountOf("F", "1", "5", "900"),
                                             discountOf("F", "3", "1", "100", "1", "0")});
    // One object serves all three calculations, so the later ones also show that nothing from an
    // earlier order is carried over.
    OrderPricing pricing;
    // 12 copies at 10.00 are 120.00. The 5-copy entry lowers the price to 9.00 a copy, 108.00 in
    // all, so the discount is 12.00 and the total with 5.00 processing is 113.00. The third entry
    // has another source and delivery and must not match, although its quantity of 1 is reached.
    const PriceResult twelve = pricing.calculateAlbumPriceWithDiscount(model, uploadAndMail(12));
    EXPECT_EQ(twelve.unitPrice, "10.00" + euro);
    EXPECT_EQ(twelve.articleTotal, "120.00" + euro);
    EXPECT_EQ(twelve.processingPrice, "5.00" + euro);
    EXPECT_EQ(pricing.m_iArticleDiscount, 900);
    EXPECT_EQ(pricing.m_iArticleDiscountLevel, 1);
    EXPECT_EQ(pricing.m_pStrArticleDiscountType, "F");
    EXPECT_TRUE(twelve.discountShown);
    EXPECT_EQ(twelve.discount, "12.00" + euro);
    EXPECT_EQ(twelve.totalPrice, "113.00" + euro);

    // Past the threshold and back: no discount left behind.
    pricing.calculateAlbumPriceWithDiscount(model, uploadAndMail(5));
    // The threshold is inclusive: exactly 5 copies already get the 5-copy entry.
    EXPECT_EQ(pricing.m_iArticleDiscountLevel, 1);
    const PriceResult four = pricing.calculateAlbumPriceWithDiscount(model, uploadAndMail(4));
    // Without a discount the fields go back to 0, 0 and "-", and the total is 4 x 10.00 + 5.00.
    EXPECT_EQ(pricing.m_iArticleDiscount, 0);
    EXPECT_EQ(pricing.m_iArticleDiscountLevel, 0);
    EXPECT_EQ(pricing.m_pStrArticleDiscountType, "-");
    EXPECT_FALSE(four.discountShown);
    EXPECT_EQ(four.totalPrice, "45.00" + euro);
}

TEST_F(PriceCalculationTest, TheFirstQualifyingTransferDiscountSetsTheProcessingPrice)
{
    // The entry of type "x" is passed over although its quantity of 0 is always reached. With 4
    // copies the "F" entry for 3 applies and the one for 6 does not.
    const OrderingModel byCopies = pricedModel({},
                                               {discountOf("x", "9", "0", "1"),
                                                discountOf("F", "1", "3", "300"),
                                                discountOf("f", "2", "6", "200")});
    OrderPricing pricing;
    const PriceResult four = pricing.calculateAlbumPriceWithDiscount(byCopies, uploadAndMail(4));
    EXPECT_EQ(pricing.m_iTransferDiscountLevel, 1);
    EXPECT_EQ(pricing.m_pStrTransferDiscountType, "F");
    EXPECT_EQ(four.processingPrice, "3.00" + euro);
    // A transfer discount replaces the processing price: 40.00 + 3.00.
    EXPECT_EQ(four.totalPrice, "43.00" + euro);

    // 2 copies are below both thresholds, so the regular processing price of 5.00 stays.
    OrderPricing fresh;
    const PriceResult two = fresh.calculateAlbumPriceWithDiscount(byCopies, uploadAndMail(2));
    EXPECT_EQ(fresh.m_iTransferDiscountLevel, 0);
    EXPECT_EQ(fresh.m_pStrTransferDiscountType, "-");
    EXPECT_EQ(two.processingPrice, "5.00" + euro);

    // "Z" compares the order value in hundredths: 3 x 1000 reaches 3000 exactly.
    const OrderingModel byValue = pricedModel({}, {discountOf("Z", "4", "3000", "0")});
    // The entry's price of 0 makes processing free, so only the 30.00 for the copies remains.
    // Level and type left from the 4-copy order have to be replaced.
    const PriceResult three = pricing.calculateAlbumPriceWithDiscount(byValue, uploadAndMail(3));
    EXPECT_EQ(pricing.m_iTransferDiscountLevel, 4);
    EXPECT_EQ(pricing.m_pStrTransferDiscountType, "Z");
    EXPECT_EQ(three.processingPrice, "0.00" + euro);
    EXPECT_EQ(three.totalPrice, "30.00" + euro);
    OrderPricing short2;
    // 2 x 1000 is 2000, below the 3000 needed.
    short2.calculateAlbumPriceWithDiscount(byValue, uploadAndMail(2));
    EXPECT_EQ(short2.m_pStrTransferDiscountType, "-");

    // With an article discount the order value is what the customer pays for the copies:
    // 3 x 900 does not reach 3000.
    const OrderingModel both = pricedModel({discountOf("F", "1", "3", "900")},
                                           {discountOf("Z", "4", "3000", "0")});
    OrderPricing discounted;
    discounted.calculateAlbumPriceWithDiscount(both, uploadAndMail(3));
    EXPECT_EQ(discounted.m_pStrTransferDiscountType, "-");
}

TEST_F(PriceCalculationTest, AnOptionWithoutBasePriceShowsNoPriceOfAnotherOption)
{
    const OrderingModel model = pricedModel();
    OrderPricing pricing;
    // The fields are copies, source, delivery and coupon. This first order leaves 2995 in the
    // object, which the next one must not show.
    pricing.calculateAlbumPriceWithDiscount(model, {2, 1, 0, {}});
    EXPECT_EQ(pricing.m_fArticlePrice, 2995.0f);
    const PriceResult none = pricing.calculateAlbumPriceWithDiscount(model, {2, 1, 1, {}});
    EXPECT_EQ(pricing.m_fArticlePrice, 0.0f);
    EXPECT_EQ(none.unitPrice, "");
    EXPECT_EQ(none.articleTotal, "");
    // No processing price either: its fields keep their text.
    EXPECT_EQ(none.processingPrice, std::nullopt);
    // The unit price and article total are emptied, but the total is still written as an amount.
    EXPECT_EQ(none.totalPrice, "0.00" + euro);
}

TEST_F(PriceCalculationTest, CouponsLowerThePriceOfWhatTheyName)
{
    // A null discount means the coupon does not apply, and the total is then the full price. A
    // value of -500 counts as 5.00 off, so 35.00 becomes 30.00. A percentage naming the article
    // takes 10 % of 40.00 only, leaving 41.00. One free copy takes 10.00 off 25.00; five free ones
    // show 50.00, and the total stops at 0.00. The type is case sensitive: "Value" is not "value".
    const struct {
        const char* name;
        QByteArray coupon;
        int qty;
        const char* discount;
        const char* total;
    } cases[] = {
        // 50.00 off the article, limited to its total of 30.00: the processing price is left.
        {"value naming the article",
         R"(<coupon type="value" price="5000"><condition art_id="3001"/></coupon>)", 3, "30.00",
         "5.00"},
        {"value naming the transfer, limited to it",
         R"(<coupon type="value" price="5000"><condition art_id="900"/></coupon>)", 3, "5.00",
         "30.00"},
        {"value below its minimum", R"(<coupon type="value" price="500" minimum_quantity="4"/>)", 3,
         nullptr, "35.00"},
        {"negative value", R"(<coupon type="value" price="-500"/>)", 3, "5.00", "30.00"},
        // 10 % of 40.00 + 5.00.
        {"percent without conditions", R"(<coupon type="percent" price="10"/>)", 4, "4.50",
         "40.50"},
        {"percent naming the article",
         R"(<coupon type="percent" price="10"><condition art_id="3001"/></coupon>)", 4, "4.00",
         "41.00"},
        {"percent naming only the transfer",
         R"(<coupon type="percent" price="10"><condition art_id="900"/></coupon>)", 4, nullptr,
         "45.00"},
        {"quantity",
         R"(<coupon type="quantity" free_quantity="1" minimum_quantity="2"><condition art_id="3001"/></coupon>)",
         2, "10.00", "15.00"},
        {"quantity freeing more than ordered",
         R"(<coupon type="quantity" free_quantity="5" minimum_quantity="1"><condition art_id="3001"/></coupon>)",
         2, "50.00", "0.00"},
        {"unknown kind", R"(<coupon type="Value" price="500"/>)", 3, nullptr, "35.00"},
    };
    const OrderingModel model = pricedModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The calculation takes the coupon's terms from this stored reply, so it has to be written
        // before the price is calculated. Each row overwrites the one before.
        storeBytes("CouponTest.xml",
                   "<reply><content><coupons>" + c.coupon + "</coupons></content></reply>");
        // A new object for each row keeps one coupon's result out of the next.
        OrderPricing pricing;
        const PriceResult result = pricing.calculateAlbumPriceWithDiscount(
            model, uploadAndMail(c.qty, "CODE"));
        EXPECT_EQ(result.discountShown, c.discount != nullptr);
        if (c.discount) {
            EXPECT_EQ(result.discount, QString::fromLatin1(c.discount) + euro);
        }
        EXPECT_EQ(result.totalPrice, QString::fromLatin1(c.total) + euro);
        EXPECT_EQ(pricing.m_blIsCouponApplicable, c.discount != nullptr);
    }

    // The coupon field emptied: the stored reply no longer counts.
    OrderPricing pricing;
    pricing.calculateAlbumPriceWithDiscount(model, uploadAndMail(3, "CODE"));
    const PriceResult noCode = pricing.calculateAlbumPriceWithDiscount(model, uploadAndMail(3));
    EXPECT_FALSE(pricing.m_blIsCouponApplicable);
    EXPECT_FALSE(noCode.discountShown);
}

TEST_F(PriceCalculationTest, AmountsCarryTheCurrencySymbolInTheCLocale)
{
    // Known codes become their sign, an unknown one is shown as it is, and an empty one stays
    // empty.
    EXPECT_EQ(OrderPricing::currencySymbol("EUR"), euro);
    EXPECT_EQ(OrderPricing::currencySymbol("GBP"), "\u00A3");
    EXPECT_EQ(OrderPricing::currencySymbol("PON"), "\u00A3");
    EXPECT_EQ(OrderPricing::currencySymbol("CHF"), "CHF");
    EXPECT_EQ(OrderPricing::currencySymbol(""), "");

    OrderingModel model = pricedModel();
    // The model has no processing price for (0, 0), so the total of one copy equals its unit
    // price, 12.50.
    model.m_pPriceListArray = {priceEntry("0", "0", "1250")};
    model.m_strCurrencySymbol.clear();
    const PriceOrder oneCopy{1, 0, 0, {}};
    // Under a locale that writes a decimal comma the amounts still have a point.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Keeps Qt's default locale, which is separate from the C library's, so that both can be put
    // back.
    const QLocale previousLocale;
    // setlocale returns null when the locale is not installed. The test then fails instead of
    // passing without having tried a decimal comma.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is needed";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OrderPricing pricing;
    const PriceResult comma = pricing.calculateAlbumPriceWithDiscount(model, oneCopy);
    // Both locales are process-wide, so they are restored before the checks and do not reach later
    // tests.
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(previousLocale);
    EXPECT_EQ(comma.unitPrice, "12.50");
    EXPECT_EQ(comma.totalPrice, "12.50");

    model.m_strCurrencySymbol = "PON";
    EXPECT_EQ(pricing.calculateAlbumPriceWithDiscount(model, oneCopy).totalPrice, "12.50\u00A3");
}
