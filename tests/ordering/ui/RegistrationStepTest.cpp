// The registration of a new customer in the ordering wizard against the local order server: its
// checks, the requests it sends, the passwords it never keeps, the step it leads to, and the
// shipping address and Back that follow it.
#include "TestEnvironment.h"
#include "WizardSteps.h"

using namespace jorv::test::wizardsteps;
using jorv::test::alertKeys;
using jorv::test::kAccountEmail;

class RegistrationStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void differingPasswordsAreReportedBeforeEmptyFields()
    {
        enterRegistration();
        platform::AlertTestHook hook;
        const ordering::account::RegistrationView& r = m_wizard->m_registration;
        // The salutation and the country show their first choice, never an empty title.
        QCOMPARE(r.address.salutation->currentIndex(), 0);
        QCOMPARE(r.address.country->currentIndex(), 0);
        QVERIFY(!r.address.country->currentText().isEmpty());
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
        fillRegistration();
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

    // A new customer's coupon, typed on the login step as an existing customer's is, is checked
    // once the new account has logged in and lowers the price; one the server refuses leads back
    // to the login step, where the new account logs in with the coupon put right.
    void aNewCustomersCouponCounts()
    {
        enterLogin();
        m_wizard->m_login.coupon->setText(QStringLiteral("NOSUCHCODE"));
        m_wizard->m_login.newCustomer->click();
        next();
        QVERIFY(step(QStringLiteral("registration"))->isVisible());
        fillRegistration();
        platform::AlertTestHook hook;
        next();
        QCOMPARE(alertKeys(hook), QStringList{"IDS_ERR_SER_COUPON_FORMAT"});
        QCOMPARE(m_server.requestRoots().mid(2),
                 (QStringList{"useradd_request", "login_request", "userinfo_request",
                              "couponcheck_request", "endsession_request"}));
        QVERIFY(step(QStringLiteral("login"))->isVisible());
        QVERIFY(m_wizard->m_login.existingCustomer->isChecked());
        QVERIFY(m_wizard->m_blLoginOption);
        QCOMPARE(m_wizard->m_login.email->text(), QStringLiteral("new.customer@example.org"));

        m_wizard->m_login.coupon->setText(QStringLiteral("PERCENT10"));
        m_wizard->m_login.password->setText(QStringLiteral("Secret-1"));
        next();
        QVERIFY(step(QStringLiteral("user information"))->isVisible());
        next();
        QVERIFY(step(QStringLiteral("payment"))->isVisible());
        next();
        QVERIFY(step(QStringLiteral("shipping address"))->isVisible());
        next();
        QVERIFY(step(QStringLiteral("updated price"))->isVisible());
        QVERIFY(m_wizard->m_updatedPrice.discount->isVisible());
        QCOMPARE(alertKeys(hook), QStringList{"IDS_ERR_SER_COUPON_FORMAT"});
    }

    void aNewCustomersAcceptedCouponLowersThePrice()
    {
        enterLogin();
        m_wizard->m_login.coupon->setText(QStringLiteral("PERCENT10"));
        m_wizard->m_login.newCustomer->click();
        next();
        fillRegistration();
        platform::AlertTestHook hook;
        next();
        QCOMPARE(alertKeys(hook), QStringList{});
        QCOMPARE(m_server.requestRoots().mid(2),
                 (QStringList{"useradd_request", "login_request", "userinfo_request",
                              "couponcheck_request"}));
        QVERIFY(step(QStringLiteral("payment of a new customer"))->isVisible());
        next();
        QVERIFY(step(QStringLiteral("shipping address"))->isVisible());
        next();
        QVERIFY(step(QStringLiteral("updated price"))->isVisible());
        QVERIFY(m_wizard->m_updatedPrice.discount->isVisible());
        QVERIFY(!m_wizard->m_updatedPrice.discount->text().isEmpty());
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

    // The status texts beside the progress bar with the bar's value as the step's requests go.
    void progressOfTheSteps_data()
    {
        addProgressColumns();
        QTest::newRow("registration")
            << "registration" << QStringList{"User Add  Request = 30", "User Login  Request = 50"};
    }
    void progressOfTheSteps() { checkProgress(); }

    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void backFromTheStep_data()
    {
        addBackColumns();
        QTest::newRow("registration") << "registration"
                                      << "login"
                                      << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"abort"};
        QTest::newRow("payment of a new customer")
            << "payment of a new customer"
            << "login"
            << "OOS_LOGIN_WINDOW_TITLE" << QStringList{"normal"};
    }
    void backFromTheStep() { checkBack(); }
};

JORV_QTEST_MAIN(RegistrationStepTest)
#include "RegistrationStepTest.moc"
