// The terms step against the local order server: the accepted terms declare the order, whose
// reply decides whether the upload follows, the window closes or the terms stay; the request the
// program kept is the one the server received.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "StandInPaymentSteps.h"
#include "TestFiles.h"
#include "fakes/ExportDialogFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using jorv::test::alertKeys;
using jorv::test::kAccountEmail;
using jorv::test::kAccountPassword;
using jorv::test::LocalOrderServer;
using jorv::test::StandInPaymentSteps;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderingWizard;
using Step = ordering::OrderingWizard::Step;
using ordering::UploadState;

namespace {

// The declaration requests the server received, as text.
QStringList declarationsReceived(LocalOrderServer& server)
{
    QStringList texts;
    // The opening tag is matched with its trailing space, so only an element of exactly this name
    // with attributes counts. The texts keep the order of the server's log.
    for (const QJsonValue& entry : server.requestLog()) {
        const QString text = entry.toObject().value(QStringLiteral("text")).toString();
        if (text.contains(QStringLiteral("<orderdeclaration_request ")))
            texts << text;
    }
    return texts;
}

} // namespace

// Every test begins on the terms step with Next still disabled, because init() walks the wizard
// there. A test then changes the one thing it is about, installs the alert hook and calls
// acceptTerms(). The outcome is read from the alerts, the server's log, the visible step and the
// count of started uploads.
class TermsStepTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        m_host.makeAlbum(20, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        // A folder left by an earlier test would carry over its state, such as the page file that
        // the incomplete export test deletes.
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
        auto payment = std::make_unique<StandInPaymentSteps>();
        m_payment = payment.get();
        m_wizard = std::make_shared<OrderingWizard>(std::move(payment));
        // Starting the upload only counts here, so a test sees that the wizard got that far
        // without any page being sent.
        m_wizard->startUpload = [this] { ++m_uploadsStarted; };
        m_uploadsStarted = 0;
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        // These choices hold while enterTerms() walks through the steps. The disc tests change
        // them later, on the terms step, so there only the declaration and what follows it meet
        // the other values.
        m_dialog->m_iOrderOptionType = 4;
        m_dialog->m_iInputSource = 0;
        m_dialog->m_iDeliveryType = 1;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // This stays the last call, because a failed check inside the helper returns from the
        // helper alone and init() would carry on with the wizard on the wrong step.
        enterTerms();
    }
    void cleanup()
    {
        m_host.cancelExport();
        // The window goes before the test's own reference to the wizard, so the wizard is still
        // there while the window is destroyed.
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    void anIncompleteExportIsReportedAndMarkedForANewExport()
    {
        // Checking the result of the removal proves that the page was in the export, so the alert
        // below comes from this one missing file.
        QVERIFY(QFile::remove(QDir(OrderFolders::defaultProjectExportFolder("Trip"))
                                  .filePath(platform::Strings::localized("Page") + "007.jrv")));
        // Cleared first, so that the set flag found below can only come from accepting the terms.
        m_host.album()->setReExportFlag(false);
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{"OOS_ERROR_MSG_EXPORT_PATH_DOESNOT_EXISTS"});
        QVERIFY(m_host.album()->getReExportFlag());
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        QVERIFY(declarationsReceived(m_server).isEmpty());
        QCOMPARE(m_uploadsStarted, 0);
    }

    void aPriceListWithoutArticleOrTransferEndsTheOrder_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::newRow("article") << "article";
        QTest::newRow("transfer") << "transfer";
    }
    void aPriceListWithoutArticleOrTransferEndsTheOrder()
    {
        QFETCH(QString, emptied);
        // The price list was already read in enterTerms(), so the emptied ID is what the
        // declaration step finds. The article row replaces the whole ARTICLE map, while the
        // transfer row overwrites only the ID and leaves the other attributes.
        ordering::OrderingModel& model = m_wizard->model();
        if (emptied == "article")
            model.m_pDictPriceListXML.insert("ARTICLE", QVariantMap{{"ID", ""}});
        else
            model.m_pTransferPriceAttributeDict.insert("ID", "");
        // A date is stored beforehand to show that it gets dropped. The comparison below holds for
        // a removed entry as well as for an empty one, as both read as an empty string.
        m_host.profile.insert(QStringLiteral("Preferences/PriceListDate"), "2030-01-01");
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{"OOS_UNKNOWN_ARTICLE_EXIT_LINES"});
        QCOMPARE(hook.records().front().text,
                 platform::Strings::localized("IDS_ERR_SER_UNKNOWN_ART_ID") + "\n"
                     + platform::Strings::localized("IDS_MSG_EXIT_ORDER_PROCESS"));
        QCOMPARE(m_host.profile.value(QStringLiteral("Preferences/PriceListDate")).toString(),
                 QString());
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(declarationsReceived(m_server).isEmpty());
    }

    // The server refuses payment method 0 with "518".
    void aRefusedPaymentClosesTheWindow()
    {
        // Replaces the method 1 that enterTerms() chose.
        m_dialog->setPaymentMethodID(0);
        platform::AlertTestHook hook;
        acceptTerms();
        // Unlike an empty article ID, the refused payment is found by the server, so one
        // declaration has gone out.
        QCOMPARE(declarationsReceived(m_server).size(), 1);
        QCOMPARE(alertKeys(hook), QStringList{"OOS_INVALID_PAY_ID"});
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_uploadsStarted, 0);
    }

    void anyOtherAnswerIsReportedAndTheTermsStay_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        // The alert joins the reply's code and text with " : ", so code 7 and "Refused" show as "7
        // : Refused".
        QTest::newRow("code 7") << QJsonObject{{"root", "orderdeclaration_request"},
                                               {"action", "error"},
                                               {"code", 7},
                                               {"text", "Refused"}}
                                << "OOS_SERVER_ERROR"
                                << "7 : Refused";
        QTest::newRow("an HTML page")
            << QJsonObject{{"root", "orderdeclaration_request"},
                           {"action", "http"},
                           {"status", 503}}
            << "CONNECTION_PROBLEM" << platform::Strings::localized("CONNECTION_PROBLEM");
    }
    void anyOtherAnswerIsReportedAndTheTermsStay()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // Set only now, after the steps of init(), and bound to the declaration by its root, so
        // the earlier requests were answered normally.
        QVERIFY(m_server.setFaults(QJsonArray{fault}));
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{key});
        QCOMPARE(hook.records().front().text, shown);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        // Next works again, so the customer can send the declaration once more from the same step.
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
        QCOMPARE(m_uploadsStarted, 0);
        QVERIFY(m_wizard->uploadState() != UploadState::Done);
    }

    void anAcceptedDeclarationIsKeptAsSentAndTheUploadFollows()
    {
        m_dialog->setFormBasedPayment(true);
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{});
        const QStringList received = declarationsReceived(m_server);
        QCOMPARE(received.size(), 1);
        const QByteArray kept = jorv::test::readAll(
            ordering::OrderServerClient::storedReplyPath("OrderDelRequest.xml"));
        // The kept file must equal the received request byte for byte, in UTF-8.
        QCOMPARE(kept, received.front().toUtf8());
        QVERIFY(kept.contains("<form_based_payment_info paymethod_id=\"1\" "
                              "force_server_side_url_calculation=\"true\" cc_brand=\"VISA\"/>"));
        QVERIFY(kept.contains("filename=\"Page021.jrv\" filesize=\"4\" position_page=\"21\""));
        QCOMPARE(m_uploadsStarted, 1);
        // The payment page's address without its entities, and both ends of a payment.
        QCOMPARE(m_payment->addresses.size(), 3);
        QVERIFY(m_payment->addresses[0].startsWith(m_server.url("/pay/").toString()));
        QVERIFY(m_payment->addresses[0].contains("&lang=en"));
        // Looking for "&amp" without the semicolon also catches an entity that was only partly
        // replaced.
        QVERIFY(!m_payment->addresses[0].contains("&amp"));
        QVERIFY(m_payment->addresses[1].endsWith("/success"));
        QVERIFY(m_payment->addresses[2].endsWith("/failure"));
    }

    void afterAFinishedUploadNothingIsDeclaredAgain()
    {
        m_wizard->setUploadState(UploadState::Done);
        platform::AlertTestHook hook;
        acceptTerms();
        QVERIFY(declarationsReceived(m_server).isEmpty());
        // The declaration is skipped, yet the upload's start is still called once.
        QCOMPARE(m_uploadsStarted, 1);
        QCOMPARE(alertKeys(hook), QStringList{});
    }

    // A disc sent by mail without a payment page goes straight to the disc step.
    void aDiscOrderWithoutPaymentPageGoesToTheDisc()
    {
        m_dialog->m_iOrderOptionType = 2;
        m_dialog->m_iInputSource = 1;
        m_dialog->m_iDeliveryType = 1;
        platform::AlertTestHook hook;
        acceptTerms();
        // The order is declared as usual; only the step after it differs, and no upload starts.
        QCOMPARE(declarationsReceived(m_server).size(), 1);
        QVERIFY(m_dialog->m_pCdDvdView->isVisible());
        QCOMPARE(m_uploadsStarted, 0);
    }

    // With a payment page the page opens first; the disc follows the payment.
    void aDiscOrderWithPaymentPageOpensThePage()
    {
        m_dialog->m_iOrderOptionType = 2;
        m_dialog->m_iInputSource = 1;
        m_dialog->m_iDeliveryType = 1;
        // This is the only setting that differs from the test above, so it alone decides between
        // the payment page and the disc step.
        m_dialog->setFormBasedPayment(true);
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{});
        QCOMPARE(m_payment->paymentPageLoads, 1);
        QVERIFY(m_payment->gateway->isVisible());
        QCOMPARE(m_dialog->windowTitle(),
                 platform::Strings::localized("OOS_PAYMENT_INFORMATION_WINDOW_TITLE"));
        QCOMPARE(m_wizard->m_blEndSessionFlag, 2);
        QVERIFY(!m_dialog->m_pCdDvdView->isVisible());
    }

private:
    void enterTerms()
    {
        m_host.makeExportUpToDate();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        // The customer's details go out and the price list comes up to date.
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_payment->methods->isVisible());
        // The payment step's choice, as the payment part makes it.
        m_dialog->setPaymentMethodID(1);
        m_wizard->model().readPriceListXMLFile(ordering::albumCode(*m_host.album()));
        m_wizard->calculateAlbumPriceWithDiscount();
        m_dialog->showStep(m_wizard->view(Step::UpdatedPrice));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        // Next stays disabled until the terms are accepted; acceptTerms() relies on this to show
        // that the box enables it.
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
    }
    void acceptTerms()
    {
        m_wizard->m_terms.acceptance->click();
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
        // The tests read the outcome right after this call without waiting, so the declaration and
        // its reply have to be handled within the click. An alert hook must therefore be in place
        // before acceptTerms() is called.
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    // Not owned; set anew in init() for each test, along with the wizard that owns it.
    StandInPaymentSteps* m_payment = nullptr;
    int m_uploadsStarted = 0;
    // Declared last and so destroyed first, before the wizard and the host it was built with, even
    // if cleanup() did not reset it.
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

JORV_QTEST_MAIN(TermsStepTest)
#include "TermsStepTest.moc"
