// The login step of the ordering wizard against the local order server: its checks, the session
// start, login and customer's details it asks for, the forgotten password, and Back from the
// steps it leads to.
#include "TestEnvironment.h"
#include "WizardSteps.h"

using namespace jorv::test::wizardsteps;
using jorv::test::alertKeys;
using jorv::test::kAccountEmail;
using jorv::test::kAccountPassword;
using platform::Strings;

// Drives the login page through its widgets: each test types into the fields, clicks Next, then
// compares the alerts raised, the step now visible and the requests the local server logged. The
// expectations are read straight after the click, so the wizard has to finish its exchange with
// the server before the click returns. Tables of rows feed the input checks, the progress texts
// and Back; the last two hand their rows to checkProgress and checkBack from WizardSteps.
class LoginStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each row of a table, so no row sees
    // the state of the one before.
    void init() { start(); }
    void cleanup() { stop(); }

    void loginChecks_data()
    {
        // The columns must exist before the first row, and each row streams its values in this
        // order. QFETCH later looks them up by the same name and type.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert");
        QTest::newRow("malformed e-mail") << "abc"
                                          << "x"
                                          << "OOP_ENTER__VALID_EMAIL_ID";
        QTest::newRow("empty e-mail") << ""
                                      << "x"
                                      << "OOP_ENTER__VALID_EMAIL_ID";
        // The e-mail is a valid one here, so the missing password is the one thing left to object
        // to. The two rows above do the reverse and fill in a password.
        QTest::newRow("empty password") << kAccountEmail << ""
                                        << "OOP_ENTER_PASSWORD";
    }

    void loginChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        enterLogin();
        // Created before the click, so that it is in place when the alert comes up.
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(email);
        m_wizard->m_login.password->setText(password);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{alert});
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        // The input is refused before anything goes out: not even the session start may be in the
        // server's log.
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
        // The whole list is compared, so an extra, missing or reordered request fails the test.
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
        QCOMPARE(m_dialog->windowTitle(), Strings::localized("OOS_LOGIN_WINDOW_TITLE"));
        // The address is in the profile although the login failed.
        QCOMPARE(m_host.profile.value("Preferences/COS Email ID").toString(), kAccountEmail);
    }

    // A coupon the server does not know: its message in the words the coupon reply's code has,
    // and the login step under its own title, ready for another code.
    void anUnknownCouponKeepsTheLoginStep()
    {
        enterLogin();
        platform::AlertTestHook hook;
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(jorv::test::kAccountPassword);
        m_wizard->m_login.coupon->setText(QStringLiteral("NOSUCHCODE"));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_ERR_SER_COUPON_FORMAT"});
        QCOMPARE(hook.records().front().text,
                 Strings::localized(QStringLiteral("IDS_ERR_SER_COUPON_FORMAT")));
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        QCOMPARE(m_dialog->windowTitle(), Strings::localized("OOS_LOGIN_WINDOW_TITLE"));
        // The refused coupon also closes the session: the end of session must be the last request
        // logged, whatever came before it.
        QVERIFY(m_server.requestRoots().endsWith("endsession_request"));
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
    }

    // Goes through one wrong and one right answer on the same page. The single hook keeps its
    // records over all three clicks, so the counts below add up.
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
        // One alert in total, which also shows that reaching the question raised none.
        QCOMPARE(alertKeys(hook), QStringList{"IDS_ERR_SER_SECANS_INVALID"});
        m_wizard->m_forgotPassword.answer->setText(QStringLiteral("Rollei"));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        // The refusal of the first answer plus the message about the new password make two; the
        // latter is the last record.
        QCOMPARE(hook.count(), 2);
        QCOMPARE(hook.records().back().text,
                 Strings::localized("OOP_NEW_PASSWORD_GENERATED") + kAccountEmail);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
    }

    // The status texts beside the progress bar with the bar's value as the step's requests go.
    void progressOfTheSteps_data()
    {
        addProgressColumns();
        const QStringList session = sessionStartProgress();
        // The + binds tighter than <<, so the session's entries and the step's own are joined into
        // one list before it is streamed. The bar stays at 50 for both requests after the session
        // start.
        QTest::newRow("login") << "login"
                               << session
                + QStringList{"Login Request = 50", "UserInfo Request = 50"};
        QTest::newRow("forgotten password: the question")
            << "login, forgotten password"
            << session + QStringList{"Security Question Request = 50"};
        // No session entries in front: the answer is expected to send just its own request.
        QTest::newRow("forgotten password: the answer")
            << "forgotten password" << QStringList{"Security Answer Request = 90"};
        QTest::newRow("end of session")
            << "back from user information" << QStringList{"End Session Request = 100"};
    }
    void progressOfTheSteps() { checkProgress(); }

    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void backFromTheStep_data()
    {
        addBackColumns();
        QTest::newRow("forgotten password") << "forgotten password"
                                            << "login"
                                            << "OOS_LOGIN_WINDOW_TITLE" << QStringList{};
        // Unlike the row above, leaving this step ends a session, the one the login opened, so one
        // entry is expected.
        QTest::newRow("user information") << "user information"
                                          << "login"
                                          << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"normal"};
    }
    void backFromTheStep() { checkBack(); }
};

JORV_QTEST_MAIN(LoginStepTest)
#include "LoginStepTest.moc"
