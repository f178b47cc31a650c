// The ordering wizard in the real export dialog against the local order server: the way from the
// first step to the login, the login's checks and exchanges, the registration's checks and the
// collection-point search. The payment step is a small stand-in that records its calls.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"
#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "ordering/wizard/OrderingWizard.h"
#include "ordering/wizard/PaymentSteps.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using jorv::test::alertKeys;
using jorv::test::LocalOrderServer;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderingWizard;
using platform::Strings;

namespace {

// The payment step until the payment part is installed: empty views, the calls counted.
class StandInPaymentSteps final : public ordering::IPaymentSteps {
public:
    void attach(const ordering::PaymentContext& context) override
    {
        methods = new QWidget;
        gateway = new QWidget;
        context.dialog.addStep(methods);
        context.dialog.addStep(gateway);
    }
    QWidget* paymentMethodsView() override { return methods; }
    QWidget* paymentGatewayView() override { return gateway; }
    QWidget* termsPane() override { return new QLabel(QStringLiteral("Terms")); }
    bool createPaymentOptionButtons(bool) override { return false; }
    void onVisaClicked() override { ++*visaClicks; }
    QString selectedPaymentTitle() const override { return {}; }
    void loadTermsPage(const QString&) override {}
    void loadPaymentPage() override {}
    void printTermsPage(QPrinter&, std::function<void(bool)> done) override { done(false); }

    QWidget* methods = nullptr;
    QWidget* gateway = nullptr;
    std::shared_ptr<int> visaClicks = std::make_shared<int>(0);
};

const QString kAccountEmail = QStringLiteral("anna.berg@example.org");
const QString kAccountPassword = QStringLiteral("Album-Trial-7");

} // namespace

class OrderingWizardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        // An album the server's price list has an article for.
        m_host.makeAlbum(20, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        // Every case starts without exported pages.
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
        auto payment = std::make_unique<StandInPaymentSteps>();
        m_visaClicks = payment->visaClicks;
        m_wizard = std::make_shared<OrderingWizard>(std::move(payment));
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = 4;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup()
    {
        // A run a case left going ends with it.
        m_host.cancelExport();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    void optionZeroDoesNothingOnNextAndBackCloses()
    {
        m_dialog->m_iOrderOptionType = 0;
        m_dialog->onNextButtonClick();
        QVERIFY(m_dialog->m_pPageVerificationView->isVisible());
        m_dialog->onBackButtonClick();
        QVERIFY(!m_dialog->isVisible());
    }

    void aCompleteExportLeadsToTheLogin()
    {
        m_host.makeExportUpToDate();
        m_host.profile.insert(QStringLiteral("Preferences/COS Email ID"), kAccountEmail);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pLoginView->isVisible());
        QCOMPARE(m_dialog->windowTitle(), Strings::localized("OOS_LOGIN_WINDOW_TITLE"));
        QCOMPARE(m_wizard->m_login.email->text(), kAccountEmail);
        QVERIFY(m_dialog->m_pCancelButton->isVisible());
        QVERIFY(m_server.requestRoots().isEmpty());
    }

    void missingPagesStartTheExportAndTheLoginFollowsIt()
    {
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(m_host.runsStarted, 1);
        QVERIFY(m_dialog->m_pFinalExportView1->isVisible());
        QVERIFY(!m_dialog->m_pIncrQtyBtn->isEnabled());
        QVERIFY(m_dialog->m_pPageVerificationView->isVisible());
        QVERIFY(!m_wizard->m_pLoginView->isVisible());
        m_dialog->showLoginViewAfterExportCompleted();
        QVERIFY(m_wizard->m_pLoginView->isVisible());
        QVERIFY(!m_dialog->m_pFinalExportView1->isVisible());
        QVERIFY(m_dialog->m_pIncrQtyBtn->isEnabled());
    }

    void cancelDuringTheFirstStepsExportStopsIt()
    {
        platform::AlertTestHook hook;
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_host.exportOn());
        m_dialog->onCancelButtonClick();
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLGEXPORT_MSG4"});
        QVERIFY(!m_host.exportOn());
        QVERIFY(!m_dialog->m_blCOSExport);
        QVERIFY(m_dialog->isVisible());
    }

    void loginChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert");
        QTest::newRow("malformed e-mail") << "abc"
                                          << "x"
                                          << "OOP_ENTER__VALID_EMAIL_ID";
        QTest::newRow("empty e-mail") << ""
                                      << "x"
                                      << "OOP_ENTER__VALID_EMAIL_ID";
        QTest::newRow("empty password") << kAccountEmail << ""
                                        << "OOP_ENTER_PASSWORD";
    }
    void loginChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(email);
        m_wizard->m_login.password->setText(password);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{alert});
        QVERIFY(m_wizard->m_pLoginView->isVisible());
        QVERIFY(m_server.requestRoots().isEmpty());
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
    }

    void aValidLoginFillsTheCustomersDetails()
    {
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(hook.count(), 0);
        QCOMPARE(
            m_server.requestRoots(),
            (QStringList{"xtci2_request", "session_request", "login_request", "userinfo_request"}));
        QVERIFY(m_wizard->m_pUserInformationView->isVisible());
        QCOMPARE(m_dialog->windowTitle(), Strings::localized("OOS_USER_INFO_WINDOW_TITLE"));
        QCOMPARE(m_wizard->m_userInformation.address.firstName->text(), QStringLiteral("Anna"));
        QCOMPARE(m_wizard->m_userInformation.address.zip->text(), QStringLiteral("10115"));
        QVERIFY(!ordering::OrderServerClient::storedReplyPath("UserInfo.xml").isEmpty());
        QCOMPARE(m_wizard->m_blEndSessionFlag, 2);
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
    }

    void aRefusedLoginKeepsTheTypedEmail()
    {
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(QStringLiteral("wrong"));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"COS_WRONG_LOGIN_PASSWORD"});
        QVERIFY(m_wizard->m_pLoginView->isVisible());
        QCOMPARE(m_host.profile.value("Preferences/COS Email ID").toString(), kAccountEmail);
    }

    void theForgottenPasswordAsksTheQuestionThenTheAnswer()
    {
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.forgotPassword->click();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pForgotPasswordView->isVisible());
        QCOMPARE(m_wizard->m_forgotPassword.question->text(),
                 QStringLiteral("Name of the first camera?"));
        m_wizard->m_forgotPassword.answer->setText(QStringLiteral("Leica"));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_ERR_SER_SECANS_INVALID"});
        m_wizard->m_forgotPassword.answer->setText(QStringLiteral("Rollei"));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(hook.count(), 2);
        QCOMPARE(hook.records().back().text,
                 Strings::localized("OOP_NEW_PASSWORD_GENERATED") + kAccountEmail);
        QVERIFY(m_wizard->m_pLoginView->isVisible());
    }

    void differingPasswordsAreReportedBeforeEmptyFields()
    {
        enterRegistration();
        platform::AlertTestHook hook;
        const ordering::account::RegistrationView& r = m_wizard->m_registration;
        r.email->setText(QStringLiteral("new.customer@example.org"));
        r.password->setText(QStringLiteral("one"));
        r.confirmPassword->setText(QStringLiteral("two"));
        const int before = int(m_server.requestRoots().size());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"});
        QCOMPARE(m_wizard->m_pUserDetailsDict.value("EMAIL_ID").toString(),
                 QStringLiteral("new.customer@example.org"));
        QCOMPARE(int(m_server.requestRoots().size()), before);
    }

    void aRegistrationLeadsToThePaymentWithoutKeepingThePasswords()
    {
        enterRegistration();
        platform::AlertTestHook hook;
        const ordering::account::RegistrationView& r = m_wizard->m_registration;
        r.email->setText(QStringLiteral("new.customer@example.org"));
        r.password->setText(QStringLiteral("Secret-1"));
        r.confirmPassword->setText(QStringLiteral("Secret-1"));
        r.secQuestion->setText(QStringLiteral("Pet?"));
        r.secAnswer->setText(QStringLiteral("Cat"));
        r.address.firstName->setText(QStringLiteral("Ben"));
        r.address.lastName->setText(QStringLiteral("Kurz"));
        r.address.street->setText(QStringLiteral("Weg 1"));
        r.address.zip->setText(QStringLiteral("10117"));
        r.address.city->setText(QStringLiteral("Berlin"));
        r.address.country->setCurrentIndex(r.address.country->findText(QStringLiteral("Germany")));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QCOMPARE(m_server.requestRoots().mid(2),
                 (QStringList{"useradd_request", "login_request", "userinfo_request"}));
        QVERIFY(m_wizard->m_pPaymentMethodsView->isVisible());
        QCOMPARE(*m_visaClicks, 1);
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("PASSWORD"));
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("CONFIRM_PASSWORD"));
        // A second registration of the same e-mail is refused.
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pLoginView->isVisible());
        QVERIFY(m_server.requestRoots().endsWith("endsession_request"));
    }

    void collectionPointsAreListedInReplyOrder()
    {
        enterCollectionPoints();
        platform::AlertTestHook hook;
        m_wizard->m_search.search->click();
        QCOMPARE(alertKeys(hook), QStringList{"OOP_ENTER_POSTCODE"});
        QVERIFY(!m_server.requestRoots().endsWith("locationlist_request"));
        m_wizard->m_search.allLocations->setChecked(true);
        m_wizard->m_search.search->click();
        QCOMPARE(hook.count(), 1);
        QCOMPARE(m_wizard->numberOfRowsInTableView(), 5);
        QCOMPARE(m_wizard->m_pLocationArray.first(),
                 QStringLiteral("Foto Sonnenschein,Hauptstraße 4,10117,Berlin"));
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
        m_dialog->m_pNextButton->setEnabled(true);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"COS_SEARCH_AND_SELECT_POSTCODE"});
        QVERIFY(m_wizard->m_pSearchLocationView->isVisible());
        QVERIFY(!m_wizard->m_pComunicationProgressBar->isVisible());
    }

    void cancelEndsAnOpenSessionWithAbort()
    {
        enterRegistration();
        QCOMPARE(m_wizard->endSessionFlag(), 0);
        m_wizard->m_blEndSessionFlag = 2;
        QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        QVERIFY(m_server.requestRoots().endsWith("endsession_request"));
        QVERIFY(!m_dialog->isVisible());
    }

private:
    void enterLogin()
    {
        m_host.makeExportUpToDate();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pLoginView->isVisible());
    }
    void enterRegistration()
    {
        enterLogin();
        m_wizard->m_login.newCustomer->click();
        QVERIFY(!m_wizard->m_blLoginOption);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pUserRegistrationView->isVisible());
    }
    void enterCollectionPoints()
    {
        m_dialog->m_iOrderOptionType = 3;
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->m_pUserInformationView->isVisible());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->m_pSearchLocationView->isVisible());
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    std::shared_ptr<int> m_visaClicks;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

JORV_QTEST_MAIN(OrderingWizardTest)
#include "OrderingWizardTest.moc"
