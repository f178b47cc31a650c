// The ordering wizard in the real export dialog against the local order server, as the tests of
// its steps share it: a dialog of an option-4 order with a stand-in payment step per case, the
// ways a user reaches each step, and the checks several steps' tests run on their own rows (Back
// from a step, the progress of a step's exchanges, a damaged stored reply).
#pragma once

#include "AlertKeys.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "StandInPaymentSteps.h"
#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

namespace jorv::test::wizardsteps {

using Step = ordering::OrderingWizard::Step;
using ordering::UploadState;

// What the user reads beside the progress bar, with the bar's value, each time the text is
// drawn with a new text.
class ProgressRecorder final : public QObject {
public:
    ProgressRecorder(QProgressBar* bar, QLabel* text)
        : m_bar(bar)
        , m_text(text)
    {
        // Qt drops an event filter when the filtering object is destroyed, so a recorder local to
        // a test needs no removal of its own.
        text->installEventFilter(this);
    }
    QStringList shown() const { return m_shown; }

protected:
    // A label has no signal for a changed text, so the recorder watches its paint events. Two
    // texts set without a paint between them leave only the second in the list.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_text->text().isEmpty()) {
            // The bar is read while the text is being painted: "Session Request" with the bar at
            // 50 is stored as "Session Request = 50".
            const QString entry = m_text->text() + QStringLiteral(" = ")
                + QString::number(m_bar->value());
            // The label can be painted again with nothing changed, so an entry equal to the last
            // one is dropped. The same entry may still return after a different one, and the same
            // text with another bar value counts as new.
            if (m_shown.isEmpty() || m_shown.last() != entry)
                m_shown << entry;
        }
        // False lets the event go on to the label, which would otherwise stay unpainted.
        return false;
    }

private:
    // Both widgets are borrowed from the wizard's status row and have to outlive the recorder.
    QProgressBar* m_bar;
    QLabel* m_text;
    QStringList m_shown;
};

// The modes of the end-session requests the server received, in order.
inline QStringList endSessionModes(LocalOrderServer& server)
{
    // Compiled once for all calls. The mode has to be the first attribute, one space after the
    // element name, for a request to be found.
    static const QRegularExpression mode(QStringLiteral("<endsession_request mode=\"(\\w+)\""));
    QStringList modes;
    for (const QJsonValue& entry : server.requestLog()) {
        // A log entry without a "text" string gives an empty string here, which does not match and
        // is passed over.
        const QRegularExpressionMatch match = mode.match(
            entry.toObject().value(QStringLiteral("text")).toString());
        if (match.hasMatch())
            modes << match.captured(1);
    }
    return modes;
}

// The fixture: start() and stop() are each test class's init and cleanup.
class WizardSteps {
protected:
    // Called from init(), so a check that fails in here makes Qt Test skip the case instead of
    // running it on a half-built dialog.
    void start()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        // An album the server's price list has an article for.
        m_host.makeAlbum(20, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        // Every case starts without exported pages.
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
        auto payment = std::make_unique<StandInPaymentSteps>();
        // The click counter is shared with the payment step and has to be fetched now, because the
        // next line moves the step into the wizard.
        m_visaClicks = payment->visaClicks;
        m_wizard = std::make_shared<ordering::OrderingWizard>(std::move(payment));
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        // No nib is loaded here, so the call a nib loader would make is made by hand, before the
        // dialog is set up and shown.
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = 4;
        m_dialog->show();
        // Clicks and the paint events ProgressRecorder lives on need a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void stop()
    {
        // A run a case left going ends with it.
        m_host.cancelExport();
        // The dialog goes before the fixture's hold on the wizard, and the server stops last, so
        // it still listens while the other two are torn down.
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    // The full name is needed: inside the class a plain fillRegistration would find this member
    // again and not the free function.
    void fillRegistration() { jorv::test::fillRegistration(m_wizard->m_registration); }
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
        // One hook spans the whole way, so an alert at any of its clicks fails the check at the
        // end. Nested ways open a hook of their own and check it themselves.
        platform::AlertTestHook hook;
        if (name == u"login") {
            enterLogin();
        } else if (name == u"forgotten password") {
            enterLogin();
            m_wizard->m_login.email->setText(kAccountEmail);
            // No password is entered: with this choice made, Next leads to the forgotten password
            // step instead of logging in.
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
            // A new customer goes from the registration directly to the payment, without the user
            // information step that an existing customer passes.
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
            // The way to the updated price without payment methods selects row 0 of this result,
            // so the search has to find something.
            QVERIFY(m_wizard->numberOfRowsInTableView() > 0);
        } else if (name == u"shipping address") {
            // The later ways are stacked: terms enters updated price, which enters shipping
            // address, which enters payment. A change to an early step therefore shows up in the
            // cases of all steps behind it.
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
            // The list of permitted methods is emptied after the row is selected and just before
            // Next, which then leads to the updated price and leaves out the payment step.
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
        // Both payment ways, of a new and of an existing customer, end in the same view, so the
        // start of the name is enough.
        if (name.startsWith(u"payment"))
            return m_wizard->view(Step::PaymentMethods);
        if (name == u"collection points")
            return m_wizard->view(Step::SearchLocation);
        if (name == u"shipping address")
            return m_wizard->view(Step::ShippingAddress);
        // Three ways share this view; they differ only in how it was reached and in the payment
        // choice.
        if (name.startsWith(u"updated price"))
            return m_wizard->view(Step::UpdatedPrice);
        if (name == u"terms")
            return m_wizard->view(Step::Terms);
        // Callers use the result without a null test, so a name added to enter() has to be added
        // here too.
        return nullptr;
    }
    void enterLogin()
    {
        // With the pages up to date the first Next skips the export and opens the login at once.
        m_host.makeExportUpToDate();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
    }
    void enterRegistration()
    {
        enterLogin();
        m_wizard->m_login.newCustomer->click();
        // Checked before Next, because this flag decides between the login exchange and the
        // registration form.
        QVERIFY(!m_wizard->m_blLoginOption);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Registration)->isVisible());
    }
    void enterCollectionPoints()
    {
        // Option 3 replaces the 4 set by start(). With it the second Next below opens the location
        // search, where an option-4 order goes on to the payment.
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

    // ---- Checks the step classes run on their own rows ----

    // The _data columns of checkBack.
    static void addBackColumns()
    {
        // The names and types have to match the QFETCH lines of checkBack exactly, since Qt Test
        // looks the values up by name at run time.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A key for Strings::localized, not the title as the user reads it.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("endSessions");
    }
    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void checkBack()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, title);
        QFETCH(QStringList, endSessions);
        enter(from);
        // A failed check inside enter() returns from enter() alone, so the failure has to be asked
        // for here, or the case would go on from the wrong step.
        if (QTest::currentTestFailed())
            return;
        // The way to the step may have ended a session already, so the requests so far are noted
        // first.
        const QStringList before = endSessionModes(m_server);
        platform::AlertTestHook hook;
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY2(step(to)->isVisible(), qPrintable(to));
        QCOMPARE(m_dialog->windowTitle(), platform::Strings::localized(title));
        // Only what Back itself sent is compared: with one mode noted before and two in the log
        // now, mid(1) leaves the second.
        QCOMPARE(endSessionModes(m_server).mid(before.size()), endSessions);
        QVERIFY(!m_wizard->m_status.bar->isVisible());

        // The login form is shown again without the password and coupon of the first attempt, so
        // both have to be typed anew.
        if (from == u"user information") {
            QVERIFY(m_wizard->m_login.password->text().isEmpty());
            QVERIFY(m_wizard->m_login.coupon->text().isEmpty());
        }
        // Leaving these steps by Back resets the whole search: the fields, the check box and the
        // rows found.
        if (from == u"collection points" || from == u"updated price without payment methods") {
            QVERIFY(m_wizard->m_search.zip->text().isEmpty());
            QVERIFY(m_wizard->m_search.city->text().isEmpty());
            QVERIFY(!m_wizard->m_search.allLocations->isChecked());
            QCOMPARE(m_wizard->numberOfRowsInTableView(), 0);
            // One comparison serves both rows: Next is expected enabled after Back from the
            // collection points and disabled after Back from the updated price.
            QCOMPARE(m_dialog->m_pNextButton->isEnabled(), from == u"collection points");
        }
        // Back from the terms withdraws the acceptance but keeps the session: the flag stays 2,
        // the value at which Cancel sends an end-session request.
        if (from == u"terms") {
            QVERIFY(m_dialog->m_pNextButton->isEnabled());
            QVERIFY(!m_wizard->m_terms.acceptance->isChecked());
            QCOMPARE(m_wizard->endSessionFlag(), 2);
        }
    }

    // The _data columns of checkProgress.
    static void addProgressColumns()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("shown");
    }
    static QStringList sessionStartProgress()
    {
        // Written in the recorder's form, text and bar value joined by " = ", so that rows can put
        // these entries in front of their own.
        return {QStringLiteral("Load Balance Request = 30"),
                QStringLiteral("Session Request = 50")};
    }
    // The status texts beside the progress bar with the bar's value as the step's exchanges run.
    void checkProgress()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, shown);
        platform::AlertTestHook hook;
        // Each branch stops one click short. The step is filled in but not left, so the exchanges
        // under test all run on the single click below.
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
            // The word "back" names the button and not a step: the way in is that of the user
            // information, and the prefix picks the Back button below.
            enter(QStringLiteral("user information"));
        } else {
            enter(from);
        }
        if (QTest::currentTestFailed())
            return;
        // Created only now, so the progress shown on the way to the step is not in the list.
        const ProgressRecorder recorder(m_wizard->m_status.bar, m_wizard->m_status.text);
        // The checks follow directly, so they count on the exchanges being over when mouseClick
        // returns.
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

    // The _data columns of checkDamagedReply.
    static void addDamagedReplyColumns()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("alerts");
    }
    static QString cutReply()
    {
        // The text breaks off inside a tag although its error code 0 reads as success, so only a
        // reader that notices the broken XML raises an alert.
        return QStringLiteral("<reply><errorcode>0</errorcode><content><loc");
    }
    // A stored reply that is damaged: the reader's alert, the forms and table as they were.
    void checkDamagedReply()
    {
        QFETCH(QString, file);
        QFETCH(QString, reply);
        QFETCH(QStringList, alerts);
        // Every target of the three readers gets known content first. A reader that cleared its
        // form or table before it had parsed the reply would lose "Kept".
        m_wizard->m_pLocationArray = QStringList{QStringLiteral("Kept,Row,1,City")};
        m_wizard->m_search.reloadData(m_wizard->m_pLocationArray);
        m_wizard->m_userInformation.address.firstName->setText(QStringLiteral("Kept"));
        m_wizard->m_shipping.address.firstName->setText(QStringLiteral("Kept"));
        // Stored through the wizard's own client, so the readers that take no argument find it
        // where they look for a real reply.
        QVERIFY(m_wizard->client().writeServerResponseInFile(file, reply));
        platform::AlertTestHook hook;
        // The file name picks the reader; any name other than these two goes to the address
        // reader.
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

    // Members are destroyed in reverse order, so the dialog and wizard still go before the host
    // and the server when stop() did not run to its end.
    LocalOrderServer m_server;
    exportdialog::FakeExportHost m_host;
    std::shared_ptr<ordering::OrderingWizard> m_wizard;
    std::shared_ptr<int> m_visaClicks;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

} // namespace jorv::test::wizardsteps
