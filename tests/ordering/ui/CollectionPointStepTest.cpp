// The collection-point search of a shop order in the ordering wizard against the local order
// server: the search, the list read from its reply, the choice Next needs, and Back.
#include "TestEnvironment.h"
#include "WizardSteps.h"

using namespace jorv::test::wizardsteps;
using jorv::test::alertKeys;

// Each test function runs between start() and stop() of the WizardSteps base, which also supplies
// the wizard, the dialog, the server and the walk to a step. The tests act through the wizard's
// own widgets or stored reply files and judge the outcome by the recorded alert keys, the server's
// request log and the two location arrays. The two table-driven tests add only their rows here,
// while the shared checks in the base run them.
class CollectionPointStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void collectionPointsAreListedInReplyOrder()
    {
        enterCollectionPoints();
        // The hook stays for the whole test, so a count still at 1 after the second search shows
        // that this search raised no alert.
        platform::AlertTestHook hook;
        m_wizard->m_search.search->click();
        QCOMPARE(alertKeys(hook), QStringList{"OOP_ENTER_POSTCODE"});
        // An empty postcode stops the search before anything is sent: the server's latest request
        // is not a location list.
        QVERIFY(!m_server.requestRoots().endsWith("locationlist_request"));
        m_wizard->m_search.allLocations->setChecked(true);
        m_wizard->m_search.search->click();
        QCOMPARE(hook.count(), 1);
        QCOMPARE(m_wizard->numberOfRowsInTableView(), 5);
        QCOMPARE(m_wizard->m_pLocationArray.first(),
                 QStringLiteral("Foto Sonnenschein,Hauptstraße 4,10117,Berlin"));
        // The ID is kept beside the displayed text under the same index: index 2 is the third row
        // of the table.
        QCOMPARE(m_wizard->m_pMainLocationArray.at(2).value("LOCATION_ID").toString(),
                 QStringLiteral("503"));
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
        m_wizard->m_search.table->selectRow(1);
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
    }

    void nextWithoutACollectionPointAsksForOne()
    {
        enterCollectionPoints();
        platform::AlertTestHook hook;
        // Without a selected row Next is disabled, so it is enabled by hand to reach the check
        // behind the click.
        m_dialog->m_pNextButton->setEnabled(true);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"COS_SEARCH_AND_SELECT_POSTCODE"});
        QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
        QVERIFY(!m_wizard->m_status.bar->isVisible());
    }

    void aLocationWithoutItsIdIsListedWithoutOne()
    {
        // The reply is written straight to the client's stored file, so the reader is tested
        // without a search request.
        QVERIFY(m_wizard->client().writeServerResponseInFile(
            "LocationListInfo.xml",
            "<reply><content><location><name>N</name><city>C</city></location><location>"
            "<loc_id>9</loc_id><name>Shop</name><street>S</street><zip>1</zip><city>C</city>"
            "</location></content></reply>"));
        platform::AlertTestHook hook;
        m_wizard->readLocationListXML();
        QCOMPARE(hook.count(), 0);
        // The entry without an ID shows an empty text but keeps its place, so index 1 means "Shop"
        // in both arrays.
        QCOMPARE(m_wizard->m_pLocationArray, (QStringList{"", "Shop,S,1,C"}));
        QVERIFY(!m_wizard->m_pMainLocationArray.at(0).contains("LOCATION_ID"));
        QCOMPARE(m_wizard->m_pMainLocationArray.at(1).value("LOCATION_ID").toString(), "9");
    }

    // Stored replies that are damaged: the reader's alert, the forms and table as they were.
    void damagedStoredReplies_data()
    {
        // Qt Test needs the columns before the first row is added.
        addDamagedReplyColumns();
        const QString cut = cutReply();
        QTest::newRow("locations without content")
            << "LocationListInfo.xml"
            << "<reply><errorcode>0</errorcode></reply>" << QStringList{"OOP_ENTER_VALID_ZIP"};
        QTest::newRow("locations without a location")
            << "LocationListInfo.xml"
            << "<reply><content><shop/></content></reply>" << QStringList{"OOP_ENTER_VALID_ZIP"};
        QTest::newRow("locations cut") << "LocationListInfo.xml" << cut
                                       << QStringList{"LocationListInfo.xml File can't Loaded.."};
    }
    void damagedStoredReplies() { checkDamagedReply(); }

    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void backFromTheStep_data()
    {
        addBackColumns();
        QTest::newRow("collection points") << "collection points"
                                           << "user information"
                                           << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{"abort"};
        QTest::newRow("updated price, collection point without payment methods")
            << "updated price without payment methods"
            << "collection points"
            << "OOS_SEARCH_LOCATION_WINDOW_TITLE" << QStringList{};
    }
    void backFromTheStep() { checkBack(); }
};

JORV_QTEST_MAIN(CollectionPointStepTest)
#include "CollectionPointStepTest.moc"
