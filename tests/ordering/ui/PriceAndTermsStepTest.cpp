// The ordering wizard's last steps before and after the declaration: Back from the updated price
// and the terms, the disc step of a paid disc order, and Back while the pages are uploaded.
#include "TestEnvironment.h"
#include "WizardSteps.h"
#include "platform/Fs.h"

using namespace jorv::test::wizardsteps;
using jorv::test::alertKeys;
using platform::Strings;

class PriceAndTermsStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // Back from the step: the step it returns to, its title, and the end of the session it sends
    // (none when empty).
    void backFromTheStep_data()
    {
        addBackColumns();
        QTest::newRow("updated price of a payment on the provider's page")
            << "updated price"
            << "shipping address"
            << "OOS_SHIPPING_ADDR_WINDOW_TITLE" << QStringList{};
        QTest::newRow("updated price of a payment without page")
            << "updated price by bill"
            << "payment"
            << "OOS_PAYMENT_OPTION_WINDOW_TITLE" << QStringList{};
        QTest::newRow("terms") << "terms"
                               << "updated price"
                               << "OOS_UPDATED_PRICE_WINDOW_TITLE" << QStringList{};
    }
    void backFromTheStep() { checkBack(); }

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
};

JORV_QTEST_MAIN(PriceAndTermsStepTest)
#include "PriceAndTermsStepTest.moc"
