// The customer's details, the change of login details, the payment choice and the shipping address
// in the ordering wizard against the local order server: their requests, the stored replies they
// read, and Back from each.
#include "TestEnvironment.h"
#include "WizardSteps.h"

using namespace jorv::test::wizardsteps;

class CustomerDetailsStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // The status texts beside the progress bar with the bar's value as the step's requests go.
    void progressOfTheSteps_data()
    {
        addProgressColumns();
        QTest::newRow("user details")
            << "user information"
            << QStringList{"User Change Request = 20", "Ordering Details Request = 60",
                           "PriceList Request = 80"};
        QTest::newRow("change of login details")
            << "change of login details" << QStringList{"User Change Request = 100"};
        QTest::newRow("shipping address") << "payment" << QStringList{"Address Info Request = 100"};
    }
    void progressOfTheSteps() { checkProgress(); }

    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void backFromTheStep_data()
    {
        addBackColumns();
        QTest::newRow("change of login details") << "change of login details"
                                                 << "user information"
                                                 << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{};
        QTest::newRow("payment of an existing customer")
            << "payment"
            << "user information"
            << "OOS_USER_INFO_WINDOW_TITLE" << QStringList{};
        QTest::newRow("shipping address") << "shipping address"
                                          << "payment"
                                          << "OOS_PAYMENT_OPTION_WINDOW_TITLE" << QStringList{};
    }
    void backFromTheStep() { checkBack(); }

    // Stored replies that are damaged: the reader's alert, the forms and table as they were.
    void damagedStoredReplies_data()
    {
        addDamagedReplyColumns();
        const QString cut = cutReply();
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
    void damagedStoredReplies() { checkDamagedReply(); }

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
};

JORV_QTEST_MAIN(CustomerDetailsStepTest)
#include "CustomerDetailsStepTest.moc"
