// The update of the stored ordering details and price list against the local order server:
// newer lists replace the user's copies, "533" keeps the stored list, a list without the album's
// article resets the stored stamp and ends the order, server errors stop the update.
#include "ordering/model/ModelServerSteps.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/ServerTimeStamp.h"
#include "ordering/transport/OrderServerClient.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"
#include "ModelFixtures.h"
#include "QStringPrinter.h"
#include "fakes/ExportDialogFakes.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace jorv::test::orderingmodel;
using jorv::test::LocalOrderServer;
using jorv::test::exportdialog::FakeOrderingDialog;

namespace {

// Reads the shipped file's bytes, with symbolic links in its path resolved, so that a test can
// compare them before and after an update.
QByteArray shippedBackupFile(const QString& name)
{
    return jorv::test::readAll(
        QFileInfo(platform::Places::shippedPath(platform::Place::Backup) + '/' + name)
            .canonicalFilePath());
}

// The wizard around one update: its model, prices, dialog and what it was told.
struct UpdateRun {
    explicit UpdateRun(const QString& albumCode)
        : albumCode(albumCode)
    {
        // The callback holds a pointer to this object; a copy of an UpdateRun would still report
        // to the original.
        client.setEnableControl = [this](bool enabled) { enabledControls.push_back(enabled); };
    }

    // Runs the update for one copy with source 0 and delivery 1. It can be called repeatedly on
    // the same run: the model and the counters carry over, which the test of a second update
    // relies on.
    bool update()
    {
        return ordering::updatePriceList({client, dialog, model, pricing, albumCode,
                                          ordering::PriceOrder{1, 0, 1, {}},
                                          [this] { ++paymentButtonsRebuilt; },
                                          [this](const ordering::PriceResult& p) { price = p; }});
    }

    ordering::OrderServerClient client;
    FakeOrderingDialog dialog;
    ordering::OrderingModel model;
    ordering::OrderPricing pricing;
    QString albumCode;
    // Records each call in order, so comparing with {true} proves that there was one call and that
    // it enabled the controls.
    std::vector<bool> enabledControls;
    int paymentButtonsRebuilt = 0;
    // Empty until an update reports a price, which makes "no price was computed" something a test
    // can check.
    std::optional<ordering::PriceResult> price;
};

// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper; the
// calling test goes on.
void startUpdateServer(LocalOrderServer& server, const QJsonObject& stamps = {})
{
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // Without stamps nothing is posted and the server keeps the ones it has.
    if (!stamps.isEmpty()) {
        const LocalOrderServer::Answer answer = server.post(
            "/control/timestamps", QJsonDocument(stamps).toJson(), "application/json");
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
    }
}

} // namespace

class PriceListUpdateTest : public UserBackupTest {};

TEST_F(PriceListUpdateTest, NewerListsReplaceTheUsersCopiesAndThePriceIsRecomputed)
{
    LocalOrderServer server;
    // The stamps lie far ahead so that the server's lists count as newer, and differ by a day so
    // that mixing up the two files would be noticed.
    startUpdateServer(
        server, {{"pricelist", "2030-01-01T00:00:00"}, {"orderingdetails", "2030-01-02T00:00:00"}});
    // Read before the update, to prove afterwards that only the user's copies were written.
    const QByteArray shippedList = shippedBackupFile("PriceList.xml");
    const QByteArray shippedDetails = shippedBackupFile("OrderingDetails.xml");

    UpdateRun run("SQ30HC_20");
    platform::AlertTestHook alerts;
    // The session with the server is opened before the update; the tests here all keep this order.
    ASSERT_TRUE(run.client.initiateServerCommunication());
    ASSERT_TRUE(run.update());
    EXPECT_EQ(alerts.count(), 0);

    EXPECT_EQ(ordering::stamps::getServerTimeStampOfLocalFile("PriceList.xml"),
              "2030-01-01T00:00:00");
    EXPECT_EQ(ordering::stamps::getServerTimeStampOfLocalFile("OrderingDetails.xml"),
              "2030-01-02T00:00:00");
    // The stored files may be read and written by their owner alone.
    for (const char* name : {"PriceList.xml", "OrderingDetails.xml", "ServerPriceList.xml"})
        EXPECT_EQ(jorv::test::modeOf(userBackupFile(name)), 0600u) << name;
    EXPECT_EQ(shippedBackupFile("PriceList.xml"), shippedList);
    EXPECT_EQ(shippedBackupFile("OrderingDetails.xml"), shippedDetails);

    // The model holds what was stored, the payment options and the price follow.
    EXPECT_EQ(run.model.m_pDictPriceListXML.value("ARTICLE").toMap().value("ID"), "3001");
    EXPECT_EQ(run.model.m_pOrderingDetailsXMLDict.value("ORDERING_DETAIL_DATE"),
              "2030-01-02T00:00:00");
    EXPECT_EQ(run.paymentButtonsRebuilt, 1);
    ASSERT_TRUE(run.price.has_value());
    EXPECT_EQ(run.price->unitPrice, "54.95\u20AC");
    EXPECT_EQ(run.dialog.windowClosed, 0);

    // A second update finds both stored lists current: nothing is replaced again.
    const QByteArray stored = jorv::test::readAll(userBackupFile("PriceList.xml"));
    // Cleared so that a price found afterwards could come only from the second update.
    run.price.reset();
    ASSERT_TRUE(run.update());
    // The counter runs over both updates, so a value still at 1 means that the second did not
    // rebuild the buttons.
    EXPECT_EQ(run.paymentButtonsRebuilt, 1);
    EXPECT_FALSE(run.price.has_value()) << "533: no price is recomputed";
    EXPECT_EQ(jorv::test::readAll(userBackupFile("PriceList.xml")), stored);
}

TEST_F(PriceListUpdateTest, Code533KeepsTheStoredPriceList)
{
    LocalOrderServer server;
    startUpdateServer(server);
    // The stored list is as new as the server's.
    storeFixture("PriceList.xml", "PriceList-articles.xml");
    const QByteArray before = jorv::test::readAll(userBackupFile("PriceList.xml"));

    UpdateRun run("A4_26");
    platform::AlertTestHook alerts;
    ASSERT_TRUE(run.client.initiateServerCommunication());
    EXPECT_TRUE(run.update());
    EXPECT_EQ(jorv::test::readAll(userBackupFile("PriceList.xml")), before);
    // With 533 there is no new list to store, so no copy of a server list appears either.
    EXPECT_FALSE(QFileInfo::exists(userBackupFile("ServerPriceList.xml")));
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_EQ(run.dialog.windowClosed, 0);
}

TEST_F(PriceListUpdateTest, AListWithoutTheArticleResetsOnlyTheStoredStampAndEndsTheOrder)
{
    LocalOrderServer server;
    startUpdateServer(server);
    QByteArray older = jorv::test::readAll(
        jorv::test::testDataPath("ordering/model/PriceList-other.xml"));
    // An old stamp makes the stored list outdated, so the server sends its own list instead of
    // answering 533. The replacement needs exactly this stamp in the test file; without a match
    // the bytes would stay as they are.
    older.replace("2024-04-01T09:00:00", "2020-01-01T00:00:00");
    storeBytes("PriceList.xml", older);

    // An album code for which the server's list has no article.
    UpdateRun run("NOSUCH_7");
    platform::AlertTestHook alerts;
    ASSERT_TRUE(run.client.initiateServerCommunication());
    EXPECT_FALSE(run.update());

    // The user was told, with "Ok", and the window closed.
    const std::vector<platform::AlertRecord> records = alerts.records();
    // Asserted because the checks below index the first record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, platform::Strings::localized("Error"));
    EXPECT_EQ(records[0].text,
              platform::Strings::localized("IDS_ERR_SER_UNKNOWN_ART_ID")
                  + platform::Strings::localized("IDS_MSG_EXIT_ORDER_PROCESS"));
    EXPECT_EQ(records[0].request.defaultButtonKey, "Ok");
    EXPECT_EQ(run.dialog.windowClosed, 1);

    // Only the stamp of the stored list changed; the server's list was kept apart.
    QByteArray expected = older;
    expected.replace("2020-01-01T00:00:00", ordering::stamps::kResetStamp);
    // A static TinyXML setting that works during parsing, so it must be set before both documents
    // are parsed. White space in the text is then kept and compared too.
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument want;
    want.Parse(expected.constData());
    TiXmlDocument got;
    got.Parse(jorv::test::readAll(userBackupFile("PriceList.xml")).constData());
    // Both documents are printed by the same printer, so differences in layout alone do not count,
    // while any changed element, attribute or text does.
    TiXmlPrinter wantText;
    want.Accept(&wantText);
    TiXmlPrinter gotText;
    got.Accept(&gotText);
    EXPECT_STREQ(gotText.CStr(), wantText.CStr());
    EXPECT_TRUE(QFileInfo::exists(userBackupFile("ServerPriceList.xml")));
    // The rejected list must not reach the model, whose price list is still empty.
    EXPECT_EQ(run.model.m_pDictPriceListXML, QVariantMap());
}

TEST_F(PriceListUpdateTest, AServerErrorStopsTheUpdateThroughTheErrorTable)
{
    LocalOrderServer server;
    startUpdateServer(server);
    // Each row makes one of the two requests fail, chosen by its root element, and gives the alert
    // key expected for that code.
    const struct {
        const char* root;
        const char* code;
        const char* key;
    } cases[] = {
        {"orderingdetails_request", "999", "OOS_WEEKLY_MAINTANCE"},
        {"pricelist_request", "50", "IDS_ERR_SER_CONN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        ASSERT_TRUE(server.setFaults(QJsonArray{
            QJsonObject{{"root", c.root}, {"action", "error"}, {"code", c.code}, {"text", "No"}}}));
        // A new run and a new alert hook for each row, so the alerts and recorded calls belong to
        // that row alone.
        UpdateRun run("SQ30HC_20");
        platform::AlertTestHook alerts;
        ASSERT_TRUE(run.client.initiateServerCommunication());
        EXPECT_FALSE(run.update());
        EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{c.key});
        EXPECT_EQ(run.enabledControls, std::vector<bool>{true});
        // Whichever request fails, no price list is stored for the user.
        EXPECT_FALSE(QFileInfo::exists(userBackupFile("PriceList.xml")));
    }
}
