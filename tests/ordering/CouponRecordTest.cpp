// The coupon record of the stored coupon reply and what a coupon is worth for an order.
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"

#include "ModelFixtures.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace jorv::test::orderingmodel;
using ordering::OrderingModel;
using ordering::OrderPricing;

namespace {

// The ids 3001 and 900 are the ones the conditions below name. They are set straight into the
// members, so these tests need no stored price list to tell the article from the transfer.
OrderingModel couponModel()
{
    OrderingModel model;
    model.m_pDictPriceListXML = {{"ARTICLE", QVariantMap{{"ID", "3001"}}}};
    model.m_pTransferPriceAttributeDict = {{"ID", "900"}};
    return model;
}

// Wraps the given coupon elements in a reply with error code 0 and puts it in the user's
// CouponTest.xml. readCouponInfo is handed only the model and takes the reply from that file, so a
// test must store before it reads, and each call replaces the reply before it.
void storeCoupon(const QByteArray& coupon)
{
    storeBytes("CouponTest.xml",
               "<reply><status><errorcode>0</errorcode></status><content><coupons>" + coupon
                   + "</coupons></content></reply>");
}

} // namespace

class CouponRecordTest : public UserBackupTest {};

TEST_F(CouponRecordTest, TheFirstCouponGivesTheRecordAndItsConditionsTheFlags)
{
    // The first coupon has a condition without an id, one for the transfer and one for the
    // article, in that order. It also carries an attribute the record has no key for and lacks a
    // price.
    storeCoupon(
        R"(<coupon campaign_no="7" type="quantity" free_quantity="2.9" minimum_quantity="2" extra="x">)"
        R"(<condition/><condition art_id="900"/><condition art_id="3001"/></coupon>)"
        R"(<coupon type="value" price="1"/>)");
    OrderPricing pricing;
    ASSERT_TRUE(pricing.readCouponInfo(couponModel()));
    // The maps must match exactly: "extra" gives no key, the missing price gives no empty PRICE,
    // and the second coupon's price of 1 must not show up here. FREE_QTY keeps the text "2.9"; it
    // becomes a number only in calculateCouponValue.
    EXPECT_EQ(pricing.m_pCouponInfoXMLDict,
              (QVariantMap{{"CAMPAIGN_NO", "7"},
                           {"TYPE", "quantity"},
                           {"FREE_QTY", "2.9"},
                           {"MINIMUM_QTY", "2"}}));
    EXPECT_TRUE(pricing.m_blIsCouponConditionPresent);
    // The transfer's condition comes first and ends the visit.
    EXPECT_TRUE(pricing.m_blIsTransferIDFound);
    // The condition for 3001 stands behind the one for 900 and is not reached. As the only
    // condition, in the next test, it does set this flag.
    EXPECT_FALSE(pricing.m_blIsArticleIDFound);
}

TEST_F(CouponRecordTest, AReplyWithoutCouponsGivesAnEmptyRecord)
{
    // One pricing object goes through all the replies, because the test is about what a later read
    // does to the record and flags of an earlier one.
    OrderPricing pricing;
    storeCoupon(R"(<coupon type="value" price="500"><condition art_id="3001"/></coupon>)");
    ASSERT_TRUE(pricing.readCouponInfo(couponModel()));
    ASSERT_TRUE(pricing.m_blIsArticleIDFound);

    // The last reply has its coupon directly under the content, so a coupon counts only inside the
    // coupons element.
    const QByteArray withoutCoupons[] = {
        "<reply><status><errorcode>0</errorcode></status><content/></reply>",
        "<reply><content><coupons/></content></reply>",
        "<reply><content><coupon type=\"value\"/></content></reply>",
    };
    for (const QByteArray& reply : withoutCoupons) {
        SCOPED_TRACE(reply.constData());
        storeBytes("CouponTest.xml", reply);
        // The first reply already clears the flag, so it is raised again to make every reply clear
        // it by itself.
        pricing.m_blIsArticleIDFound = true;
        EXPECT_FALSE(pricing.readCouponInfo(couponModel()));
        EXPECT_TRUE(pricing.m_pCouponInfoXMLDict.isEmpty());
        EXPECT_FALSE(pricing.m_blIsArticleIDFound);
    }

    // A reply that cannot be loaded leaves the last record in force.
    storeCoupon(R"(<coupon type="percent" price="10"/>)");
    ASSERT_TRUE(pricing.readCouponInfo(couponModel()));
    storeBytes("CouponTest.xml", "<reply><content");
    // False is also what a reply without coupons gives. Only the record tells the two apart:
    // emptied there, still "percent" here.
    EXPECT_FALSE(pricing.readCouponInfo(couponModel()));
    EXPECT_EQ(pricing.m_pCouponInfoXMLDict.value("TYPE"), "percent");
}

TEST_F(CouponRecordTest, TheCouponValueFollowsItsKindConditionsAndMinimum)
{
    enum Flags { None, ConditionOnly, ConditionAndArticle };
    // The records use the keys readCouponInfo gives, so the calculation is tested without a file.
    // For a percentage the value is the rate itself, 10, and not an amount. A free quantity of
    // "2.9" gives 2 copies, cut off and not rounded. Without a minimum a quantity coupon gives
    // nothing even for 5 copies, while a value coupon still gives its 500.
    const struct {
        const char* name;
        QVariantMap record;
        Flags flags;
        int qty;
        double value;
        int free;
    } cases[] = {
        {"value", {{"TYPE", "value"}, {"PRICE", "500"}}, None, 1, 500, 0},
        {"value below minimum",
         {{"TYPE", "value"}, {"PRICE", "500"}, {"MINIMUM_QTY", "3"}},
         None,
         2,
         0,
         0},
        {"value at minimum",
         {{"TYPE", "value"}, {"PRICE", "500"}, {"MINIMUM_QTY", "3"}},
         None,
         3,
         500,
         0},
        {"value for the article below minimum",
         {{"TYPE", "value"}, {"PRICE", "500"}, {"MINIMUM_QTY", "3"}},
         ConditionAndArticle,
         2,
         0,
         0},
        {"value for the article",
         {{"TYPE", "value"}, {"PRICE", "500"}},
         ConditionAndArticle,
         1,
         500,
         0},
        {"value for another, minimum not consulted",
         {{"TYPE", "value"}, {"PRICE", "500"}, {"MINIMUM_QTY", "9"}},
         ConditionOnly,
         1,
         500,
         0},
        {"percent", {{"TYPE", "percent"}, {"PRICE", "10"}}, None, 1, 10, 0},
        {"percent for the article",
         {{"TYPE", "percent"}, {"PRICE", "10"}},
         ConditionAndArticle,
         1,
         10,
         0},
        {"percent for another", {{"TYPE", "percent"}, {"PRICE", "10"}}, ConditionOnly, 1, 0, 0},
        {"quantity",
         {{"TYPE", "quantity"}, {"FREE_QTY", "2.9"}, {"MINIMUM_QTY", "2"}},
         ConditionAndArticle,
         2,
         0,
         2},
        {"quantity below minimum",
         {{"TYPE", "quantity"}, {"FREE_QTY", "2"}, {"MINIMUM_QTY", "2"}},
         ConditionAndArticle,
         1,
         0,
         0},
        {"quantity without minimum",
         {{"TYPE", "quantity"}, {"FREE_QTY", "2"}},
         ConditionAndArticle,
         5,
         0,
         0},
        {"quantity without condition",
         {{"TYPE", "quantity"}, {"FREE_QTY", "2"}, {"MINIMUM_QTY", "1"}},
         None,
         5,
         0,
         0},
        {"kind compared exactly", {{"TYPE", "Percent"}, {"PRICE", "10"}}, None, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderPricing pricing;
        pricing.m_pCouponInfoXMLDict = c.record;
        // ConditionOnly stands for a coupon whose conditions name something other than the
        // article: a value coupon keeps its 500, a percentage drops to 0.
        pricing.m_blIsCouponConditionPresent = c.flags != None;
        pricing.m_blIsArticleIDFound = c.flags == ConditionAndArticle;
        const ordering::CouponValue coupon = pricing.calculateCouponValue(c.qty);
        EXPECT_EQ(coupon.value, c.value);
        EXPECT_EQ(coupon.freeQuantity, c.free);
    }
}
