// The coupon check against the local order server: each kind of coupon, a coupon worth nothing
// for the order, and the server's refusals.
#include "ordering/model/ModelServerSteps.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/transport/OrderServerClient.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"
#include "ModelFixtures.h"
#include "QStringPrinter.h"
#include "platform/Alert.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

using namespace jorv::test::orderingmodel;
using jorv::test::LocalOrderServer;

class CouponCheckTest : public UserBackupTest {};

TEST_F(CouponCheckTest, EachKindIsCheckedWithTheServerAndStored)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // The shipped list is the server's, so that its coupons' conditions name this model's article.
    ordering::OrderingModel model;
    ASSERT_TRUE(model.readPriceListXMLFile("SQ30HC_20"));

    const struct {
        const char* code;
        int qty;
        bool accepted;
        QStringList alerts;
        std::vector<bool> enabled;
    } cases[] = {
        {"VALUE500", 1, true, {}, {}},
        {"PERCENT10", 1, true, {}, {}},
        {"FREECOPY", 2, true, {}, {}},
        // Below its minimum the free copy is worth nothing.
        {"FREECOPY", 1, false, {"Invalid_Coupon"}, {}},
        // A percentage that names only the transfer is refused.
        {"TRANSFER10", 1, false, {"Invalid_Coupon"}, {}},
        {"SAVE-5%", 1, false, {"IDS_ERR_SER_COUPON_FORMAT"}, {true}},
        // A code the server does not know is one it cannot take, in the same words.
        {"NOSUCHCODE", 1, false, {"IDS_ERR_SER_COUPON_FORMAT"}, {true}},
        {"SPRING2007", 1, false, {"IDS_ERR_SER_COUPON_EXPIRED"}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " x" + std::to_string(c.qty));
        ordering::OrderServerClient client;
        std::vector<bool> enabled;
        client.setEnableControl = [&enabled](bool on) { enabled.push_back(on); };
        platform::AlertTestHook alerts;
        ASSERT_TRUE(client.initiateServerCommunication());
        ordering::OrderPricing pricing;
        EXPECT_EQ(ordering::checkCoupon(client, model, pricing, {c.qty, 0, 1, c.code}), c.accepted);
        EXPECT_EQ(jorv::test::alertKeys(alerts), c.alerts);
        EXPECT_EQ(enabled, c.enabled);
        // The reply is stored whatever its code.
        const QByteArray stored = jorv::test::readAll(userBackupFile("CouponTest.xml"));
        EXPECT_TRUE(stored.contains("couponcheck_response")) << stored.constData();
        EXPECT_EQ(jorv::test::modeOf(userBackupFile("CouponTest.xml")), 0600u);
    }
}

TEST_F(CouponCheckTest, WithoutConnectionNothingIsStored)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    ordering::OrderServerClient client;
    platform::AlertTestHook alerts;
    ASSERT_TRUE(client.initiateServerCommunication());
    ASSERT_TRUE(server.setFaults(
        QJsonArray{QJsonObject{{"root", "couponcheck_request"}, {"action", "drop"}}}));
    ordering::OrderingModel model;
    ordering::OrderPricing pricing;
    EXPECT_FALSE(ordering::checkCoupon(client, model, pricing, {1, 0, 1, "VALUE500"}));
    EXPECT_EQ(alerts.count(), 1) << "the transport's report only";
    EXPECT_FALSE(QFileInfo::exists(userBackupFile("CouponTest.xml")));
}
