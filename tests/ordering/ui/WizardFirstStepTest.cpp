// The ordering wizard's start from the export dialog's first step, and Cancel before an order is
// declared: the way to the login with or without the page export, and the session Cancel ends.
#include "TestEnvironment.h"
#include "WizardSteps.h"

using namespace jorv::test::wizardsteps;
using jorv::test::alertKeys;
using jorv::test::kAccountEmail;
using platform::Strings;

// Each case starts from a fresh dialog of an option-4 order, built by start() and taken down by
// stop(). It presses Next, Back or Cancel and then reads which step is visible, the state of the
// buttons and flags, and the requests the local server received. An empty request list shows that
// the way taken never spoke to the server.
class WizardFirstStepTest : public QObject, private WizardSteps {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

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
        // With current pages Next goes straight to the login; without this call it would start an
        // export, as the next case shows.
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
        // The test makes the call that follows a finished export itself, so it does not wait for
        // the run.
        m_dialog->showLoginViewAfterExportCompleted();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        QVERIFY(!m_dialog->m_pFinalExportView1->isVisible());
        QVERIFY(m_dialog->m_pIncrQtyBtn->isEnabled());
    }

    void cancelDuringTheFirstStepsExportStopsIt()
    {
        // The hook is in place before Next, so an alert at the start of the export would also
        // break the exact list below.
        platform::AlertTestHook hook;
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_host.exportOn());
        m_dialog->onCancelButtonClick();
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLGEXPORT_MSG4"});
        QVERIFY(!m_host.exportOn());
        QVERIFY(!m_dialog->m_blCOSExport);
        QVERIFY(m_dialog->isVisible());
    }

    void cancelEndsAnOpenSessionWithAbort()
    {
        enterRegistration();
        QCOMPARE(m_wizard->endSessionFlag(), 0);
        // Registration leaves the flag at 0, and Cancel sends nothing then; setting 2 by hand
        // gives it a session to end.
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
};

JORV_QTEST_MAIN(WizardFirstStepTest)
#include "WizardFirstStepTest.moc"
