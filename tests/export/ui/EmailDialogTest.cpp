// The e-mail dialog driven as the user drives it: its set-up from the settings, the resolution,
// the checks before sending, and the completion of a run with the mail program's recorded calls.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "fakes/EmailDialogFakes.h"
#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgEmailController.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Places.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace jorv::test::email;
using jorv::test::alertKeys;
using jorv::test::exportdialog::FakeExportHost;
using platform::Alert;
using platform::AlertTestHook;

namespace {

// Picture sizes are given in these units. The tests place the limit of one mail at five: 3 + 2
// still travel together, while a single picture of 5 is refused.
constexpr qint64 kMiB = 1048576;

// The dialog under test with the fakes it is built on. Host and run are declared before the
// dialog, so they are still there when it is destroyed. The clock keeps a pointer to this object,
// which must therefore stay where it was made.
struct EmailDialog {
    EmailDialog()
    {
        host.m_programs = platform::Fs::programsFolder();
        host.makeAlbum(3, false, false, false);
        dialog = std::make_unique<QUBMacDlgEmailController>(host, run);
        // A fixed clock makes the name of the dated folder predictable; folder() works it out from
        // the same moment.
        dialog->setClock([this] { return when; });
    }
    // Kept apart from the constructor so that a test can first put settings into the host:
    // awakeFromNib() is what reads them.
    void setUp()
    {
        dialog->awakeFromNib();
        dialog->show();
    }
    // The recipient is typed key by key behind whatever the field holds, so this is meant for a
    // fresh dialog; an empty string types nothing. Subject and body replace the old text.
    void address(const QString& to, const QString& subject = QStringLiteral("Trip"))
    {
        QTest::keyClicks(dialog->otlTo, to);
        dialog->otlSubject->setText(subject);
        dialog->otlNotes->setPlainText(QStringLiteral("Our pages"));
    }
    // Goes through the button as a user does, so the checks before sending run too.
    void send() { QTest::mouseClick(dialog->m_pStartExportButton, Qt::LeftButton); }
    // Shown, addressed to Ann and sent: the run is under way; answers whether its dated folder
    // was made.
    bool startMail()
    {
        setUp();
        address(QStringLiteral("ann@example.com"));
        send();
        // The run ends only when the test calls run.finish(), so a folder found here was made at
        // the start, before any page was written.
        return QDir(folder()).exists();
    }
    // The path has to match the dialog's own naming to the letter. With an English system locale
    // the fixed clock gives "Friday, 02 Jan 2026 03 04 05 PM": AP turns hour 15 into 03. Other
    // locales give other day and month names, hence the system locale here. Only the clock is
    // read, so it also works after the dialog is gone.
    QString folder() const
    {
        return platform::Places::path(platform::Place::Email) + '/'
            + QLocale::system().toString(when, QStringLiteral("dddd, dd MMM yyyy hh mm ss AP"));
    }

    FakeExportHost host;
    FakeEmailRun run;
    std::unique_ptr<QUBMacDlgEmailController> dialog;
    QDateTime when{QDate(2026, 1, 2), QTime(15, 4, 5)};
};

// The complete argument list in the order the dialog must keep: subject, body, one "--attach" for
// each file, the recipient last. An empty subject leaves out the option together with its value.
// "1_Trip" with two files makes nine arguments. Body and recipient are the ones the tests type
// through address().
QStringList expectedCall(const QString& subject, const QStringList& files)
{
    QStringList args;
    if (!subject.isEmpty())
        args << "--subject" << subject;
    args << "--body"
         << "Our pages";
    for (const QString& file : files)
        args << "--attach" << file;
    args << "ann@example.com";
    return args;
}

} // namespace

// Each test builds its own dialog and fakes; what they share is the e-mail folder on disk, which
// init() clears.
class EmailDialogTest : public QObject {
    Q_OBJECT

private slots:
    // With the fixed clock all tests use the same dated folder. One left behind by an earlier test
    // would stop the next start, as anExistingDatedFolderStopsTheStart() shows.
    void init() { QDir(platform::Places::path(platform::Place::Email)).removeRecursively(); }

    void setUpReadsTheSettings()
    {
        EmailDialog d;
        // Out of range on purpose: the list has seven file types, 0 to 6, so the dialog must fall
        // back to the first.
        d.host.preferences.insert("MailExportFileType", 9);
        d.setUp();
        QCOMPARE(d.dialog->m_pExportFileTypeButton->currentIndex(), 0);
        QCOMPARE(d.dialog->m_pExportFileTypeButton->count(), 7);
        QCOMPARE(d.dialog->m_nDPI, 50);
        QCOMPARE(d.host.preferences.value("MailDPI").toInt(), 50);
        QVERIFY(d.dialog->m_pDPIButtons[0]->isChecked());
        QCOMPARE(d.dialog->nListCount, 3);
        // All pages are chosen from the start; a test that wants none has to clear the selection.
        QCOMPARE(d.dialog->m_ctrl->selectedItems().size(), 3);
        // The list shows the bare file name while the page list behind it holds the full path;
        // both use the same index.
        const QString page = d.host.album()->getPagePath(1, d.host.pageExtension());
        QCOMPARE(d.dialog->m_ctrl->item(1)->text(), QFileInfo(page).completeBaseName());
        QCOMPARE(d.dialog->fields().pageList.at(1).text, page);
        QVERIFY(d.dialog->fields().pageList.at(1).selected);
        QVERIFY(d.dialog->m_pWaterMarkButton->isChecked());
        QVERIFY(!d.dialog->m_pStopExportButton->isVisible());
        QCOMPARE(d.host.pagesSaved, 1);

        EmailDialog custom;
        // A resolution that leads to the custom choice: its field shows the number and the fixed
        // buttons are disabled.
        custom.host.preferences.insert("MailDPI", 120);
        custom.setUp();
        QVERIFY(custom.dialog->m_pCustomDPIButton->isChecked());
        QCOMPARE(custom.dialog->m_pCustomDPITextField->text(), QStringLiteral("120"));
        QVERIFY(!custom.dialog->m_pDPIButtons[0]->isEnabled());
    }

    void aResolutionButtonIsOnAlone()
    {
        EmailDialog d;
        d.setUp();
        QTest::mouseClick(d.dialog->m_pDPIButtons[3], Qt::LeftButton);
        QCOMPARE(d.dialog->m_nDPI, 150);
        // All six buttons are checked, so one that stayed on beside the clicked one would be
        // found.
        for (std::size_t i = 0; i < 6; ++i)
            QCOMPARE(d.dialog->m_pDPIButtons[i]->isChecked(), i == 3);
        QCOMPARE(d.dialog->m_pCustomDPITextField->text(), QStringLiteral("150"));
    }

    // The nearest values outside 50 to 600, one on each side.
    void resolutionOutsideTheRangeIsClamped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("clamped");
        QTest::newRow("49") << "49" << 50;
        QTest::newRow("601") << "601" << 600;
    }
    void resolutionOutsideTheRangeIsClamped()
    {
        QFETCH(QString, typed);
        QFETCH(int, clamped);
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        QTest::mouseClick(d.dialog->m_pCustomDPIButton, Qt::LeftButton);
        // keyClicks() adds to the text already there, so the field is emptied first.
        d.dialog->m_pCustomDPITextField->clear();
        QTest::keyClicks(d.dialog->m_pCustomDPITextField, typed);
        d.address("ann@example.com");
        AlertTestHook alerts;
        d.send();
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_DLGEXPORT_MSG1"});
        // The start corrects the number, tells the user and stops there; no run begins with the
        // corrected value by itself.
        QCOMPARE(d.dialog->m_nDPI, clamped);
        QCOMPARE(d.dialog->m_pCustomDPITextField->text(), QString::number(clamped));
        QCOMPARE(d.run.runsStarted, 0);
    }

    // Each row breaks one rule and names the one alert expected for it.
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<QString>("key");
        QTest::newRow("no recipient") << ""
                                      << "" << true << "IDS_MAIL_NO_RECIPIENT";
        QTest::newRow("no page") << "ann@example.com"
                                 << "" << false << "IDS_DLGEMAIL_ZEROFILES";
        // Two addresses parted by nothing but a blank are refused, not split.
        QTest::newRow("blank only") << "ann@example.com bob@example.com"
                                    << "" << true << "IDS_ERR_MULTI_ID";
        // To is empty here as well, yet the alert is about the faulty cc and not about a missing
        // recipient.
        QTest::newRow("faulty cc") << ""
                                   << "cc@mail2.example.com" << true << "IDS_ERR_ID_VAL3";
        // Every list goes to the mail program, and a link that attaches a file is no address.
        QTest::newRow("faulty cc behind a good to")
            << "ann@example.com"
            << "1cc@example.com" << true << "IDS_ERR_ID_ALPHABET";
        QTest::newRow("a link as to") << "mailto:a@b.cd?attach=/etc/passwd"
                                      << "" << true << "IDS_ERR_ID_CHARACTER";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, to);
        QFETCH(QString, cc);
        QFETCH(bool, pages);
        QFETCH(QString, key);
        // A mail program is present, so the alert cannot come from its absence, which would also
        // stop the start.
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        d.address(to);
        d.dialog->otlCc->setText(cc);
        if (!pages)
            d.dialog->m_ctrl->clearSelection();
        AlertTestHook alerts;
        d.send();
        QCOMPARE(alertKeys(alerts), QStringList{key});
        QCOMPARE(d.run.runsStarted, 0);
        // What the user typed stays in the field to be corrected.
        QCOMPARE(d.dialog->otlTo->text(), to);
    }

    // The mail program is looked for before the run, so no pages are rendered that could not be
    // sent.
    void noMailProgramExportsNothing()
    {
        NoMailProgram none;
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        AlertTestHook alerts;
        d.send();
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_FAILED_SEND"});
        QCOMPARE(d.run.runsStarted, 0);
    }

    void anExistingDatedFolderStopsTheStart()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        // Takes the name the dialog will want: the clock stands still, so the start meets this
        // very folder.
        QVERIFY(QDir().mkpath(d.folder()));
        d.address("ann@example.com");
        AlertTestHook alerts;
        d.send();
        QCOMPARE(
            alertKeys(alerts),
            QStringList{"2014: Directory Creation Error ! The Directory could not be created."});
        QCOMPARE(d.run.runsStarted, 0);
    }

    // The pictures are shared out in page order: 2 + 2 MiB stay below the limit of 5, a third
    // would make 6 and opens the second mail. Each subject then gets its mail's number in front,
    // "1_Trip" and "2_Trip".
    void threePicturesGoInTwoMails()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        // The default answer means yes to both questions, first to the division into mails, then
        // to writing another one.
        AlertTestHook alerts(Alert::DefaultReturn);
        d.send();
        QCOMPARE(d.run.runsStarted, 1);
        QVERIFY(d.run.exportEmail);
        QVERIFY(d.run.waterMark);
        QCOMPARE(d.run.folder, d.folder());
        QVERIFY(d.dialog->m_pStopExportButton->isVisible());
        QCOMPARE(d.dialog->fields().szExt, QStringLiteral("jpg"));
        QCOMPARE(d.dialog->fields().m_szFileType, QStringLiteral("image/jpeg"));
        // Ends the run with one picture for each size given, in bytes, named Page1.jpg onwards.
        d.run.finish({2 * kMiB, 2 * kMiB, 2 * kMiB});
        QCOMPARE(alertKeys(alerts), (QStringList{"IDS_CONFIRM_FOLDER_BREAK", "IDS_CONFIRM_SENT"}));
        const QString f = d.folder();
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(2));
        QCOMPARE(calls[0], expectedCall("1_Trip", {f + "/Page1.jpg", f + "/Page2.jpg"}));
        QCOMPARE(calls[1], expectedCall("2_Trip", {f + "/Page3.jpg"}));
        // Yes to another mail: the fields are empty; the attachments stay for the mail program
        // until the dialog goes.
        QVERIFY(d.dialog->otlTo->text().isEmpty());
        QVERIFY(d.dialog->otlSubject->text().isEmpty());
        QVERIFY(d.dialog->otlNotes->toPlainText().isEmpty());
        QVERIFY(d.run.written.isEmpty());
        QVERIFY(QFile::exists(f + "/Page3.jpg"));
        // The dialog owns the dated folder; destroying it is what removes the pictures already
        // sent.
        d.dialog.reset();
        QVERIFY(!QDir(f).exists());
    }

    // 3 + 2 MiB is exactly 5, which still fits, so the question about dividing must not appear and
    // the subject gets no number.
    void exactlyTheLimitIsOneMailWithoutQuestion()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        // This answer would also refuse a division, so a question asked by mistake would leave the
        // mail unsent.
        AlertTestHook alerts(Alert::AlternateReturn);
        d.send();
        d.run.finish({3 * kMiB, 2 * kMiB});
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_CONFIRM_SENT"});
        const QString f = d.folder();
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(calls[0], expectedCall("Trip", {f + "/Page1.jpg", f + "/Page2.jpg"}));
        // No to another mail closes the dialog.
        QVERIFY(!d.dialog->isVisible());
    }

    // A single picture must stay below the limit: at exactly 5 MiB it is refused, although two
    // pictures adding up to 5 are sent. The folder goes at once and the address stays.
    void aPictureAtTheLimitIsNotSent()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        AlertTestHook alerts;
        d.send();
        d.run.finish({5 * kMiB});
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_MESSAGE_NOT_SENT"});
        QVERIFY(mail.calls().empty());
        QVERIFY(!QDir(d.folder()).exists());
        QCOMPARE(d.dialog->otlTo->text(), QStringLiteral("ann@example.com"));
    }

    // Refusing the division drops the whole mail, the first part included. The pictures are
    // removed, but the fields and the start button stay ready for another try.
    void noToTheDivisionSendsNothing()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        AlertTestHook alerts(Alert::AlternateReturn);
        d.send();
        d.run.finish({2 * kMiB, 2 * kMiB, 2 * kMiB});
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_CONFIRM_FOLDER_BREAK"});
        QVERIFY(mail.calls().empty());
        QVERIFY(!QDir(d.folder()).exists());
        QCOMPARE(d.dialog->otlTo->text(), QStringLiteral("ann@example.com"));
        QCOMPARE(d.dialog->otlSubject->text(), QStringLiteral("Trip"));
        QVERIFY(d.dialog->m_pStartExportButton->isEnabled());
    }

    // No subject typed, none given: the mail program gets no subject rather than a made-up one.
    void anEmptySubjectIsHandedOverEmpty()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        // The null string overrides the helper's default subject "Trip".
        d.address("ann@example.com", QString());
        AlertTestHook alerts;
        d.send();
        QVERIFY(d.dialog->otlSubject->text().isEmpty());
        d.run.finish({100});
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(calls[0], expectedCall(QString(), {d.folder() + "/Page1.jpg"}));
    }

    // Once the pages went to the mail program both bars show the run done, not an empty one
    // that reads as nothing sent.
    void theBarsShowTheRunDoneAfterSending()
    {
        FakeMailProgram mail;
        EmailDialog d;
        // Yes to another mail keeps the dialog open, so its bars and start button can still be
        // looked at.
        AlertTestHook alerts(Alert::DefaultReturn);
        QVERIFY(d.startMail());
        d.dialog->setProgressMaximum(2);
        d.run.finish({100});
        QCOMPARE(mail.calls().size(), std::size_t(1));
        for (QProgressBar* bar : {d.dialog->m_pPageProgressBar, d.dialog->m_pTotalProgressBar}) {
            // Without this check an idle bar with value and maximum both 0 would pass the next
            // comparison.
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(bar->text(), QStringLiteral("100%"));
        }
        QCOMPARE(d.dialog->m_pTotalProgressText->text(), QStringLiteral("100%"));
        QVERIFY(d.dialog->m_pStartExportButton->isVisible());
    }

    // Quotes, blanks and semicolons must arrive unchanged in one argument; a command line put
    // together for a shell would break the subject apart.
    void aSubjectReachesTheMailProgramAsOneArgument()
    {
        FakeMailProgram mail;
        EmailDialog d;
        d.setUp();
        const QString subject = QStringLiteral("a\"; rm -rf ~; \"");
        d.address("ann@example.com", subject);
        AlertTestHook alerts;
        d.send();
        d.run.finish({100});
        QCOMPARE(mail.calls().at(0), expectedCall(subject, {d.folder() + "/Page1.jpg"}));
    }

    // A run that did not write every chosen page is no mail: nothing goes to the mail program,
    // its pictures go at once, and the dialog keeps what the user typed.
    void aRunShortOfPagesSendsNothingAndKeepsNoPicture_data()
    {
        // How the run ended, how many pictures it wrote, and the alerts the user sees.
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("written");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("stopped") << int(IExportDialog::EmailRunStopped) << 1 << QStringList();
        QTest::newRow("a page failed")
            << int(IExportDialog::EmailPagesFailed) << 1 << QStringList{"IDS_EMAIL_PAGES_FAILED"};
        // The run reports success but has no picture: nothing is mailed, and no alert appears.
        QTest::newRow("nothing written")
            << int(IExportDialog::EmailPagesWritten) << 0 << QStringList();
    }
    void aRunShortOfPagesSendsNothingAndKeepsNoPicture()
    {
        QFETCH(int, end);
        QFETCH(int, written);
        QFETCH(QStringList, alerts);
        FakeMailProgram mail;
        EmailDialog d;
        AlertTestHook hook;
        QVERIFY(d.startMail());
        // The first page begun: the bar over the pages has moved.
        d.dialog->setProgressMaximum(2);
        d.dialog->onUpdateProgressBar(-1, 3);
        // The round brackets matter: they make as many sizes of 100 bytes as pages were written.
        // Braces would turn a count of 1 into two sizes, 1 and 100.
        d.run.finish(std::vector<qint64>(std::size_t(written), 100), end);
        QCOMPARE(alertKeys(hook), alerts);
        QVERIFY(mail.calls().empty());
        QVERIFY(!QDir(d.folder()).exists());
        QVERIFY(d.run.written.isEmpty());
        QCOMPARE(d.dialog->otlTo->text(), QStringLiteral("ann@example.com"));
        QVERIFY(d.dialog->isVisible());
        // Nothing went out: the bars do not say otherwise.
        QCOMPARE(d.dialog->m_pPageProgressBar->value(), 0);
    }

    // The dated folder of a run that never came to its completion goes with the dialog.
    void theDialogTakesItsDatedFoldersAlong()
    {
        FakeMailProgram mail;
        EmailDialog d;
        AlertTestHook hook;
        QVERIFY(d.startMail());
        // finish() was never called, so only the dialog's own destruction can remove the folder
        // here.
        d.dialog.reset();
        QVERIFY(!QDir(d.folder()).exists());
    }

    // A failed call is made once and not repeated. Unlike after a successful mail, the folder goes
    // at once, and the address stays for another try.
    void aFailingMailProgramIsReported()
    {
        FakeMailProgram mail(1);
        EmailDialog d;
        d.setUp();
        d.address("ann@example.com");
        AlertTestHook alerts;
        d.send();
        d.run.finish({100});
        QCOMPARE(alertKeys(alerts), QStringList{"%@ : %@"});
        // The key is only the pattern "%@ : %@"; the record's text shows what was filled in, the
        // localized sentence and the mail program's own message.
        const platform::AlertRecord record = alerts.records().front();
        QCOMPARE(record.text,
                 platform::Strings::localized("Mail could not be sent because of following error")
                     + " : no mail client");
        QCOMPARE(mail.calls().size(), std::size_t(1));
        QVERIFY(!QDir(d.folder()).exists());
        QCOMPARE(d.dialog->otlTo->text(), QStringLiteral("ann@example.com"));
    }
};

JORV_QTEST_MAIN(EmailDialogTest)
#include "EmailDialogTest.moc"
