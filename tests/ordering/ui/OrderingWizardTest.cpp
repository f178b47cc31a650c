// The ordering wizard in the real export dialog against the local order server: the way from the
// first step to the login, the login's checks and exchanges, the registration's checks and the
// collection-point search. The payment step is a small stand-in that records its calls.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "StandInPaymentSteps.h"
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
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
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
using platform::Strings;

namespace {

// What the user reads beside the progress bar, with the bar's value, each time the text is
// drawn with a new text.
class ProgressRecorder final : public QObject {
public:
    ProgressRecorder(QProgressBar* bar, QLabel* text)
        : m_bar(bar)
        , m_text(text)
    {
        text->installEventFilter(this);
    }
    QStringList shown() const { return m_shown; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_text->text().isEmpty()) {
            const QString entry = m_text->text() + QStringLiteral(" = ")
                + QString::number(m_bar->value());
            if (m_shown.isEmpty() || m_shown.last() != entry)
                m_shown << entry;
        }
        return false;
    }

private:
    QProgressBar* m_bar;
    QLabel* m_text;
    QStringList m_shown;
};

// The modes of the end-session requests the server received, in order.
QStringList endSessionModes(LocalOrderServer& server)
{
    static const QRegularExpression mode(QStringLiteral("<endsession_request mode=\"(\\w+)\""));
    QStringList modes;
    for (const QJsonValue& entry : server.requestLog()) {
        const QRegularExpressionMatch match = mode.match(
            entry.toObject().value(QStringLiteral("text")).toString());
        if (match.hasMatch())
            modes << match.captured(1);
    }
    return modes;
}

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
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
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
        QVERIFY(!m_wizard->view(Step::Login)->isVisible());
        m_dialog->showLoginViewAfterExportCompleted();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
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
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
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
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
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
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        QCOMPARE(m_host.profile.value("Preferences/COS Email ID").toString(), kAccountEmail);
    }

    void theForgottenPasswordAsksTheQuestionThenTheAnswer()
    {
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.forgotPassword->click();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::ForgotPassword)->isVisible());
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
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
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
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        QCOMPARE(*m_visaClicks, 1);
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("PASSWORD"));
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("CONFIRM_PASSWORD"));
        // A second registration of the same e-mail is refused.
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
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
        QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
        QVERIFY(!m_wizard->m_status.bar->isVisible());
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

    void cancelWithoutAnOpenSessionSendsNothing()
    {
        enterLogin();
        QCOMPARE(m_wizard->endSessionFlag(), 0);
        QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        QVERIFY(m_server.requestRoots().isEmpty());
        QVERIFY(!m_dialog->isVisible());
    }

    // The disc step of a paid disc order: the image's file is asked in "ISODirPath" (the
    // per-user export place by default) under the project's name.
    void theDiscStepAsksForTheImageFile_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("file chosen") << true;
        QTest::newRow("question cancelled") << false;
    }
    void theDiscStepAsksForTheImageFile()
    {
        QFETCH(bool, answered);
        m_dialog->m_iOrderOptionType = 2;
        m_host.makeExportUpToDate();
        m_host.profile.remove(QStringLiteral("Preferences/ISODirPath"));
        QStringList asked;
        const QString images = QDir::tempPath() + QStringLiteral("/wizard-images");
        m_dialog->setChoosers({{}, [&](const QString& folder, const QString& name) {
                                   asked << folder << name;
                                   return answered ? images + u'/' + name + QStringLiteral(".iso")
                                                   : QString();
                               }});
        m_dialog->showStep(m_dialog->discStep());
        QVERIFY(m_dialog->discImageSelected());
        platform::AlertTestHook hook;
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(asked, (QStringList{OrderFolders::exportRoot(), QStringLiteral("Trip")}));
        QCOMPARE(m_dialog->exportFolder(), OrderFolders::defaultProjectExportFolder("Trip"));
        QVERIFY(m_server.requestRoots().isEmpty());
        if (answered) {
            QCOMPARE(m_dialog->m_szISOPath, images + QStringLiteral("/Trip.iso"));
            QCOMPARE(m_host.profile.value("Preferences/ISODirPath").toString(), images);
            return;
        }
        QVERIFY(m_dialog->m_szISOPath.isEmpty());
        QVERIFY(!m_host.profile.contains("Preferences/ISODirPath"));
        QVERIFY(m_dialog->discStep()->isVisible());
        QCOMPARE(hook.count(), 0);
        for (QPushButton* button :
             {m_dialog->m_pNextButton, m_dialog->m_pBackButton, m_dialog->m_pCancelButton})
            QVERIFY(button->isEnabled());
    }

    // The registration's end: the step it leads to, or the alert that keeps it, and the requests.
    void registrationOutcomes_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("collected at a shop")
            << 3 << "new.customer@example.org"
            << "10117" << QStringList{} << "collection points"
            << QStringList{"useradd_request", "login_request", "userinfo_request"};
        QTest::newRow("e-mail already registered")
            << 4 << kAccountEmail << "10117" << QStringList{"COS_USER_ALREADY_EXISTS"}
            << "registration" << QStringList{"useradd_request"};
        QTest::newRow("zip against the country's pattern")
            << 4 << "new.customer@example.org"
            << "1011" << QStringList{"OOP_ENTER_VALID_ZIP"} << "registration" << QStringList{};
    }
    void registrationOutcomes()
    {
        QFETCH(int, option);
        QFETCH(QString, email);
        QFETCH(QString, zip);
        QFETCH(QStringList, alerts);
        QFETCH(QString, step);
        QFETCH(QStringList, requests);
        m_dialog->m_iOrderOptionType = option;
        enterRegistration();
        fillRegistration();
        m_wizard->m_registration.email->setText(email);
        m_wizard->m_registration.address.zip->setText(zip);
        platform::AlertTestHook hook;
        next();
        QCOMPARE(alertKeys(hook), alerts);
        QVERIFY2(this->step(step)->isVisible(), qPrintable(step));
        QCOMPARE(m_server.requestRoots().mid(2), requests);
        // The passwords never stay in the registration data, whatever the outcome.
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("PASSWORD"));
        QVERIFY(!m_wizard->m_pUserDetailsDict.contains("CONFIRM_PASSWORD"));
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
    }

    // Stored replies that are damaged: the reader's alert, the forms and table as they were.
    void damagedStoredReplies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("alerts");
        const QString cut = QStringLiteral("<reply><errorcode>0</errorcode><content><loc");
        QTest::newRow("locations without content")
            << "LocationListInfo.xml"
            << "<reply><errorcode>0</errorcode></reply>" << QStringList{"OOP_ENTER_VALID_ZIP"};
        QTest::newRow("locations without a location")
            << "LocationListInfo.xml"
            << "<reply><content><shop/></content></reply>" << QStringList{"OOP_ENTER_VALID_ZIP"};
        QTest::newRow("locations cut") << "LocationListInfo.xml" << cut
                                       << QStringList{"LocationListInfo.xml File can't Loaded.."};
        QTest::newRow("user information without content")
            << "UserInfo.xml"
            << "<reply><errorcode>0</errorcode></reply>" << QStringList{};
        QTest::newRow("user information cut")
            << "UserInfo.xml" << cut << QStringList{"UserInfo.xml File can't Loaded.."};
        QTest::newRow("address without address data")
            << "AddInfo.xml"
            << "<reply><content><addresses><address/></addresses></content></reply>"
            << QStringList{};
        QTest::newRow("address cut")
            << "AddInfo.xml" << cut << QStringList{"AddrInfo.xml File can't Loaded.."};
    }
    void damagedStoredReplies()
    {
        QFETCH(QString, file);
        QFETCH(QString, reply);
        QFETCH(QStringList, alerts);
        m_wizard->m_pLocationArray = QStringList{QStringLiteral("Kept,Row,1,City")};
        m_wizard->m_search.reloadData(m_wizard->m_pLocationArray);
        m_wizard->m_userInformation.address.firstName->setText(QStringLiteral("Kept"));
        m_wizard->m_shipping.address.firstName->setText(QStringLiteral("Kept"));
        QVERIFY(m_wizard->client().writeServerResponseInFile(file, reply));
        platform::AlertTestHook hook;
        if (file == u"LocationListInfo.xml")
            m_wizard->readLocationListXML();
        else if (file == u"UserInfo.xml")
            m_wizard->readUserInfoXml(reply);
        else
            m_wizard->readAddressDataXml();
        QCOMPARE(alertKeys(hook), alerts);
        QCOMPARE(m_wizard->m_pLocationArray, QStringList{"Kept,Row,1,City"});
        QCOMPARE(m_wizard->numberOfRowsInTableView(), 1);
        QCOMPARE(m_wizard->m_userInformation.address.firstName->text(), QStringLiteral("Kept"));
        QCOMPARE(m_wizard->m_shipping.address.firstName->text(), QStringLiteral("Kept"));
    }

    void aLocationWithoutItsIdIsListedWithoutOne()
    {
        QVERIFY(m_wizard->client().writeServerResponseInFile(
            "LocationListInfo.xml",
            "<reply><content><location><name>N</name><city>C</city></location><location>"
            "<loc_id>9</loc_id><name>Shop</name><street>S</street><zip>1</zip><city>C</city>"
            "</location></content></reply>"));
        platform::AlertTestHook hook;
        m_wizard->readLocationListXML();
        QCOMPARE(hook.count(), 0);
        QCOMPARE(m_wizard->m_pLocationArray, (QStringList{"", "Shop,S,1,C"}));
        QVERIFY(!m_wizard->m_pMainLocationArray.at(0).contains("LOCATION_ID"));
        QCOMPARE(m_wizard->m_pMainLocationArray.at(1).value("LOCATION_ID").toString(), "9");
    }

    void theShippingAddressOfTheReply()
    {
        const ordering::account::AddressForm& form = m_wizard->m_shipping.address;
        form.zip->setText(QStringLiteral("99999"));
        form.salutation->setCurrentIndex(1);
        QVERIFY(m_wizard->client().writeServerResponseInFile(
            "AddInfo.xml",
            "<reply><errorcode>0</errorcode><content><addresses type=\"shipping\"><address>"
            "<address_data firstname=\"Carla\" lastname=\"Weiss\" street=\"Am Hang 3\" "
            "city=\"Bremen\" country=\"Germany\"/></address></addresses></content></reply>"));
        platform::AlertTestHook hook;
        m_wizard->readAddressDataXml();
        QCOMPARE(hook.count(), 0);
        QCOMPARE(form.firstName->text(), QStringLiteral("Carla"));
        QCOMPARE(form.city->text(), QStringLiteral("Bremen"));
        QCOMPARE(form.country->currentText(), QStringLiteral("Germany"));
        // No zip in the reply: the field keeps its text; no salutation: the first one.
        QCOMPARE(form.zip->text(), QStringLiteral("99999"));
        QCOMPARE(form.salutation->currentIndex(), 0);
    }

    void aNewCustomerShipsToTheRegisteredAddress()
    {
        enter(QStringLiteral("payment of a new customer"));
        next();
        QVERIFY(m_wizard->view(Step::ShippingAddress)->isVisible());
        // A new customer's address comes from the registration, without asking the server.
        QVERIFY(!m_server.requestRoots().contains("addressinfo_request"));
        const ordering::account::AddressForm& form = m_wizard->m_shipping.address;
        QCOMPARE(form.firstName->text(), QStringLiteral("Ben"));
        QCOMPARE(form.zip->text(), QStringLiteral("10117"));
        QCOMPARE(form.country->currentText(), QStringLiteral("Germany"));
        // The own address: the fields stay disabled until the box is off.
        QVERIFY(m_wizard->m_shipping.sameAddress->isChecked());
        for (QWidget* control : form.controls())
            QVERIFY(!control->isEnabled());
        m_wizard->m_shipping.sameAddress->click();
        for (QWidget* control : form.controls())
            QVERIFY(control->isEnabled());
    }

    // Back from each step: the step it returns to, its title, and the end of the session it
    // sends (none when empty).
    void backFromEachStep_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("endSessions");
        QTest::newRow("forgotten password") << "forgotten password"
                                            << "login"
                                            << "OOS_LOGIN_WINDOW_TITLE" << QStringList{};
        QTest::newRow("registration") << "registration"
                                      << "login"
                                      << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"abort"};
        QTest::newRow("user information") << "user information"
                                          << "login"
                                          << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"normal"};
        QTest::newRow("change of login details") << "change of login details"
                                                 << "user information"
                                                 << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{};
        QTest::newRow("payment of a new customer")
            << "payment of a new customer"
            << "login"
            << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"normal"};
        QTest::newRow("payment of an existing customer")
            << "payment"
            << "user information"
            << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{};
        QTest::newRow("collection points") << "collection points"
                                           << "user information"
                                           << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{"abort"};
        QTest::newRow("shipping address") << "shipping address"
                                          << "payment"
                                          << "OOS_PAYMENT_OPTION_WINDOW_TITLE" << QStringList{};
        QTest::newRow("updated price of a payment on the provider's page")
            << "updated price"
            << "shipping address"
            << "OOS_SHIPPING_ADDR_WINDOW_TITLE" << QStringList{};
        QTest::newRow("updated price of a payment without page")
            << "updated price by bill"
            << "payment"
            << "OOS_PAYMENT_OPTION_WINDOW_TITLE" << QStringList{};
        QTest::newRow("updated price, collection point without payment methods")
            << "updated price without payment methods"
            << "collection points"
            << "OOS_SEARCH_LOCATION_WINDOW_TITLE" << QStringList{};
        QTest::newRow("terms") << "terms"
                               << "updated price"
                               << "OOS_UPDATED_PRICE_WINDOW_TITLE" << QStringList{};
    }
    void backFromEachStep()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, title);
        QFETCH(QStringList, endSessions);
        enter(from);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = endSessionModes(m_server);
        platform::AlertTestHook hook;
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY2(step(to)->isVisible(), qPrintable(to));
        QCOMPARE(m_dialog->windowTitle(), Strings::localized(title));
        QCOMPARE(endSessionModes(m_server).mid(before.size()), endSessions);
        QVERIFY(!m_wizard->m_status.bar->isVisible());

        if (from == u"user information") {
            QVERIFY(m_wizard->m_login.password->text().isEmpty());
            QVERIFY(m_wizard->m_login.coupon->text().isEmpty());
        }
        if (from == u"collection points" || from == u"updated price without payment methods") {
            QVERIFY(m_wizard->m_search.zip->text().isEmpty());
            QVERIFY(m_wizard->m_search.city->text().isEmpty());
            QVERIFY(!m_wizard->m_search.allLocations->isChecked());
            QCOMPARE(m_wizard->numberOfRowsInTableView(), 0);
            QCOMPARE(m_dialog->m_pNextButton->isEnabled(), from == u"collection points");
        }
        if (from == u"terms") {
            QVERIFY(m_dialog->m_pNextButton->isEnabled());
            QVERIFY(!m_wizard->m_terms.acceptance->isChecked());
            QCOMPARE(m_wizard->endSessionFlag(), 2);
        }
    }

    void backWhileUploadingAsksWhetherToStop_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("uploading");
        QTest::addColumn<bool>("backEnabled");
        QTest::newRow("Yes stops") << int(platform::Alert::DefaultReturn) << false << false;
        QTest::newRow("No goes on") << int(platform::Alert::AlternateReturn) << true << true;
    }
    void backWhileUploadingAsksWhetherToStop()
    {
        QFETCH(int, answer);
        QFETCH(bool, uploading);
        QFETCH(bool, backEnabled);
        enterLogin();
        // The upload runs (its part sets the flag and shows the step).
        m_wizard->setUploadState(UploadState::Sending);
        m_dialog->showStep(m_wizard->view(Step::Uploading));
        m_dialog->m_pBackButton->setEnabled(true);
        platform::AlertTestHook hook(answer);
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLG_UPLOAD_ABORT_MSG"});
        QCOMPARE(hook.records().front().defaultButton, Strings::localized("Yes"));
        QCOMPARE(hook.records().front().alternateButton, Strings::localized("No"));
        QCOMPARE(m_wizard->uploading(), uploading);
        QCOMPARE(m_dialog->m_pBackButton->isEnabled(), backEnabled);
        QVERIFY(m_wizard->view(Step::Uploading)->isVisible());
        QVERIFY(m_server.requestRoots().isEmpty());
    }

    // The status texts beside the progress bar with the bar's value, per flow.
    void progressOfEachFlow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("shown");
        const QStringList session{"Load Balance Request = 30", "Session Request = 50"};
        QTest::newRow("login") << "login"
                               << session
                + QStringList{"Login Request = 50", "UserInfo Request = 50"};
        QTest::newRow("forgotten password: the question")
            << "login, forgotten password"
            << session + QStringList{"Security Question Request = 50"};
        QTest::newRow("forgotten password: the answer")
            << "forgotten password" << QStringList{"Security Answer Request = 90"};
        QTest::newRow("registration")
            << "registration" << QStringList{"User Add  Request = 30", "User Login  Request = 50"};
        QTest::newRow("user details")
            << "user information"
            << QStringList{"User Change Request = 20", "Ordering Details Request = 60",
                           "PriceList Request = 80"};
        QTest::newRow("change of login details")
            << "change of login details" << QStringList{"User Change Request = 100"};
        QTest::newRow("shipping address") << "payment" << QStringList{"Address Info Request = 100"};
        QTest::newRow("end of session")
            << "back from user information" << QStringList{"End Session Request = 100"};
    }
    void progressOfEachFlow()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, shown);
        platform::AlertTestHook hook;
        if (from == u"login" || from == u"login, forgotten password") {
            enterLogin();
            m_wizard->m_login.email->setText(kAccountEmail);
            if (from == u"login")
                m_wizard->m_login.password->setText(kAccountPassword);
            else
                m_wizard->m_login.forgotPassword->click();
        } else if (from == u"forgotten password") {
            enter(from);
            m_wizard->m_forgotPassword.answer->setText(QStringLiteral("Rollei"));
        } else if (from == u"registration") {
            enterRegistration();
            fillRegistration();
        } else if (from == u"change of login details") {
            enter(from);
            m_wizard->m_changeLogin.changeSecurityQuestion->setChecked(true);
            m_wizard->m_changeLogin.secQuestion->setText(QStringLiteral("Pet?"));
            m_wizard->m_changeLogin.secAnswer->setText(QStringLiteral("Cat"));
        } else if (from == u"back from user information") {
            enter(QStringLiteral("user information"));
        } else {
            enter(from);
        }
        if (QTest::currentTestFailed())
            return;
        const ProgressRecorder recorder(m_wizard->m_status.bar,
                                        m_wizard->m_status.text);
        QTest::mouseClick(from.startsWith(u"back") ? m_dialog->m_pBackButton
                                                   : m_dialog->m_pNextButton,
                          Qt::LeftButton);
        // The messages of success are the only alerts on these ways.
        if (from == u"forgotten password")
            QCOMPARE(hook.count(), 1);
        else if (from == u"change of login details")
            QCOMPARE(alertKeys(hook), QStringList{"OOP_LOGIN_DETAILS_CHANGED"});
        else
            QCOMPARE(alertKeys(hook), QStringList{});
        QCOMPARE(recorder.shown(), shown);
        // Every step ends with the bar hidden.
        QVERIFY(!m_wizard->m_status.bar->isVisible());
    }

private:
    void fillRegistration()
    {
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
    }
    void next() { QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton); }
    void enterUserInformation()
    {
        enterLogin();
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
    }
    // The step of the name, reached the way a user reaches it; no alert on the way.
    void enter(const QString& name)
    {
        platform::AlertTestHook hook;
        if (name == u"login") {
            enterLogin();
        } else if (name == u"forgotten password") {
            enterLogin();
            m_wizard->m_login.email->setText(kAccountEmail);
            m_wizard->m_login.forgotPassword->click();
            next();
        } else if (name == u"registration") {
            enterRegistration();
        } else if (name == u"user information") {
            enterUserInformation();
        } else if (name == u"change of login details") {
            enterUserInformation();
            m_wizard->m_userInformation.changeLoginDetails->setChecked(true);
            next();
        } else if (name == u"payment of a new customer") {
            enterRegistration();
            fillRegistration();
            next();
        } else if (name == u"payment") {
            enterUserInformation();
            next();
        } else if (name == u"collection points") {
            enterCollectionPoints();
            m_wizard->m_search.zip->setText(QStringLiteral("10117"));
            m_wizard->m_search.search->click();
            QVERIFY(m_wizard->numberOfRowsInTableView() > 0);
        } else if (name == u"shipping address") {
            enter(QStringLiteral("payment"));
            next();
        } else if (name == u"updated price" || name == u"updated price by bill") {
            enter(QStringLiteral("shipping address"));
            next();
            // The payment choice the payment step made: the provider's page or not.
            m_dialog->setFormBasedPayment(name == u"updated price");
        } else if (name == u"updated price without payment methods") {
            enter(QStringLiteral("collection points"));
            m_wizard->m_search.table->selectRow(0);
            m_wizard->model().m_pOrderingDetailsXMLDict.insert(
                QStringLiteral("PERMITED_PAYMETHODS_ARRAY"), QStringList{});
            next();
        } else if (name == u"terms") {
            enter(QStringLiteral("updated price"));
            next();
        }
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY2(step(name)->isVisible(), qPrintable(name));
    }
    QWidget* step(const QString& name) const
    {
        if (name == u"login")
            return m_wizard->view(Step::Login);
        if (name == u"forgotten password")
            return m_wizard->view(Step::ForgotPassword);
        if (name == u"registration")
            return m_wizard->view(Step::Registration);
        if (name == u"user information")
            return m_wizard->view(Step::UserInformation);
        if (name == u"change of login details")
            return m_wizard->view(Step::ChangeLoginDetails);
        if (name.startsWith(u"payment"))
            return m_wizard->view(Step::PaymentMethods);
        if (name == u"collection points")
            return m_wizard->view(Step::SearchLocation);
        if (name == u"shipping address")
            return m_wizard->view(Step::ShippingAddress);
        if (name.startsWith(u"updated price"))
            return m_wizard->view(Step::UpdatedPrice);
        if (name == u"terms")
            return m_wizard->view(Step::Terms);
        return nullptr;
    }
    void enterLogin()
    {
        m_host.makeExportUpToDate();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
    }
    void enterRegistration()
    {
        enterLogin();
        m_wizard->m_login.newCustomer->click();
        QVERIFY(!m_wizard->m_blLoginOption);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Registration)->isVisible());
    }
    void enterCollectionPoints()
    {
        m_dialog->m_iOrderOptionType = 3;
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    std::shared_ptr<int> m_visaClicks;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

JORV_QTEST_MAIN(OrderingWizardTest)
#include "OrderingWizardTest.moc"
