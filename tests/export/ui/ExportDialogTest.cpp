// The export dialog driven as the user drives it: its set-up from the settings, the run's start,
// stop and close, the order form checks, the disc order's steps with "order.txt" on disk, and the
// disc image and burn through the real disc tool on a file-backed drive.
#include "PostedEvents.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "AlertKeys.h"
#include "DiscToolFakes.h"
#include "OutsideTools.h"
#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderOptionMatrix.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/PreferencesStore.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace jorv::test::exportdialog;
using namespace jorv::test::disctool;
using jorv::test::alertKeys;
using platform::Alert;
using platform::AlertTestHook;

namespace {

// The lines of "LangCountryCodes.txt", joined with CR LF. Tests append option codes to a copy:
// with this list alone the dialog starts on option 1, "CM" brings in option 2, "CM" and "FC"
// options 2 and 3, and "FM" goes with option 4. An entry such as "Austria AT" gives the name shown
// in the country list and the code stored in the profile. Without the file, set-up leaves the
// option type at 0, a plain export.
const QStringList kLcc{"0", "1", "English EN", "1",  "2",  "Germany DE", "Austria AT",
                       "",  "2", "MK",         "SK", "-2", "https://",   "CC"};

// Makes the missing parent folders first, since QFile creates a file but no folder. A failing
// QVERIFY in here records the failure and leaves this helper, not the test that called it.
void writeText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// One dialog on a fresh host; the folder and file questions are answered by the test.
struct Dialog {
    // Builds the dialog but does not set it up, so a test can still change the host's preferences
    // or profile before setUp() reads them. A null recorder or wizard is handed on as it is. The
    // album has 12 pages and a cover, which makes 13 export units.
    explicit Dialog(std::shared_ptr<disc::DiscRecorder> recorder = nullptr,
                    std::shared_ptr<IOrderingWizard> wizard = nullptr)
    {
        host.m_programs = platform::Fs::programsFolder();
        host.makeAlbum(12, false, true, false);
        dialog = std::make_unique<QUBMacDlgExportController>(host, std::move(recorder),
                                                             std::move(wizard));
        // The choosers capture this struct and read the answers when a question is asked, so a
        // test may set folderAnswer or isoAnswer long after construction. The struct must
        // therefore stay where it was built.
        dialog->setChoosers({[this](const QString& start) {
                                 foldersAsked << start;
                                 return folderAnswer;
                             },
                             [this](const QString&, const QString& name) {
                                 // An empty isoAnswer stands for a cancelled question. Otherwise
                                 // the name the dialog proposes is put into the answered folder:
                                 // "Trip" becomes "<isoAnswer>/Trip.iso".
                                 return isoAnswer.isEmpty()
                                     ? QString()
                                     : isoAnswer + '/' + name + QStringLiteral(".iso");
                             }});
        // A fixed time, so that whatever the dialog takes from its clock is the same on every run.
        dialog->setClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
    }
    // The window has to be shown as well: Qt reports a child of a hidden window as not visible,
    // and the tests tell the current step by isVisible().
    void setUp()
    {
        dialog->awakeFromNib();
        dialog->show();
    }
    // Fills the address step with values that pass its checks. The five-digit zip belongs to
    // Germany; a test that wants a fault calls this first and then spoils one field.
    void fillAddress()
    {
        QUBMacDlgExportController& d = *dialog;
        d.m_pSalutationTextField->setText("Mr");
        d.m_pFirstNameTextField->setText("John");
        d.m_pLastNameTextField->setText("Smith");
        d.m_pCompanyNameTextField->setText("ACME");
        d.m_pPhoneNoTextField->setText("0123");
        d.m_pEmailIDTextField->setText("john.smith@example.com");
        d.m_pStreetTextField->setText("Main Street 1");
        d.m_pAddressLine2TextField->setText("Backyard");
        d.m_pZipTextField->setText("12345");
        d.m_pCityTextField->setText("Berlin");
        d.m_pLandPopUpButton->setCurrentText("Germany");
        d.m_pLanguagePopUpButton->setCurrentText("English");
    }
    // Page step with two copies, address step filled, on to the disc step.
    void toDiscStep()
    {
        // Needs setUp() before it and the page step on show. Both clicks run the real checks of
        // their step. As in writeText(), a failing QVERIFY ends this helper alone and the calling
        // test goes on, so its later failures may only be the result of this one.
        dialog->m_pNoOfCopiesTextField->setText("2");
        QTest::mouseClick(dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(dialog->m_pAddrVerificationView->isVisible());
        fillAddress();
        QTest::mouseClick(dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(dialog->m_pCdDvdView->isVisible());
    }

    // Declared before the dialog, whose constructor takes it: members are built in this order and
    // destroyed in reverse, so the host outlives the dialog.
    FakeExportHost host;
    std::unique_ptr<QUBMacDlgExportController> dialog;
    // Returned for the folder question; left empty unless the test sets it.
    QString folderAnswer;
    QString isoAnswer;
    // The start folder of each folder question, in order, so that a test can count the questions.
    QStringList foldersAsked;
};

// The folder an order of the test project exports to. "Trip" has to agree with the project name
// the dialog works with, the one its image carries as "Trip.iso".
QString exportFolder()
{
    return OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
}

// Offers option 2 beside the others (the country file names its code).
bool offerOptionTwo()
{
    // Works on a copy, so the shared list stays as init() writes it for the other tests.
    QStringList lcc = kLcc;
    lcc << "CM";
    writeText(platform::Fs::programsFolder() + "/LangCountryCodes.txt", lcc.join("\r\n").toUtf8());
    // The result carries no news: it lets the call stand as a member's initialiser in
    // LoginStepOrder.
    return true;
}

// Option 2 chosen with a wizard of one step of its own (a login step) that Next shows and Back
// leaves for the dialog's first step; the direction of each step is recorded (true: Next).
struct LoginStepOrder {
    // Leaves the dialog on its first step with option 2 chosen and a finished export on disk. Next
    // then goes straight to the wizard; a test that wants a run started must first remove the
    // export or a page of it.
    LoginStepOrder()
    {
        // Called for a step in either direction; nextButtonClicked() tells which. The lambda
        // captures this struct, so the struct has to stay in place as long as the wizard may call
        // it.
        wizard->onStep = [this](IOrderingDialog& dialog) {
            directions.push_back(dialog.nextButtonClicked());
            // The step is made at the first call and added once; later calls show the same widget
            // again. After addStep() it sits in the dialog's window.
            if (!login) {
                login = new QWidget;
                dialog.addStep(login);
            }
            dialog.showStep(dialog.nextButtonClicked() ? login : dialog.firstStep());
            // Cancel goes with the login step: Next shows it, and Back to the first step hides it.
            dialog.setCancelShown(dialog.nextButtonClicked());
        };
        d.setUp();
        // Counts the pages as already exported, so that Next has nothing to write before it hands
        // over to the wizard.
        d.host.makeExportUpToDate();
        d.dialog->m_pRdoBtnOrderOption->button(2)->click();
    }
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the list must offer option 2 before the dialog below is built and set up.
    const bool offered = offerOptionTwo();
    std::shared_ptr<FakeWizard> wizard = std::make_shared<FakeWizard>();
    QWidget* login = nullptr;
    std::vector<bool> directions;
    // Declared after the wizard because its initialiser uses it; built the other way round, it
    // would be handed a pointer that does not exist yet.
    Dialog d{nullptr, wizard};
};

} // namespace

// Each test builds its own Dialog with its own fake host and reads the dialog's members directly.
// What the tests share is on disk, and init() puts that back. An AlertTestHook is often made only
// just before the step under test, so that its list holds the alerts of that step alone. The class
// has Q_OBJECT in a .cpp file, which is why the .moc file is included at the end.
class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. Tests delete or
    // extend the installation files, so these are written anew here, and no test depends on the
    // one before it.
    void init()
    {
        const QString programs = platform::Fs::programsFolder();
        // The shipped files are links into the source tree: they are replaced, never written
        // through.
        for (const char* name : {"LangCountryCodes.txt", "Backup"})
            if (QFileInfo(programs + '/' + name).isSymLink())
                QVERIFY(QFile::remove(programs + '/' + name));
        // Undoes what the last test did to the option list, such as adding "CM" or removing the
        // file.
        writeText(programs + "/LangCountryCodes.txt", kLcc.join("\r\n").toUtf8());
        writeText(programs + "/Backup/OrderingDetails.xml", "<orderingdetails/>");
        writeText(programs + "/Backup/PriceList.xml", "<pricelist/>");
        // Pages and staged orders left by an earlier test would otherwise pass for this test's own
        // output, or make an export look up to date.
        QDir(OrderFolders::exportRoot()).removeRecursively();
        QDir(OrderFolders::stagingFolder()).removeRecursively();
    }

    void missingPriceListKeepsTheDialogClosed()
    {
        // With one of the installation files gone, the check returns false and tells the user.
        // Once the file is back, the same dialog passes, so the check looks at the disk at each
        // call and does not keep its first answer.
        QFile::remove(platform::Fs::programsFolder() + "/Backup/PriceList.xml");
        AlertTestHook alerts;
        Dialog d;
        QVERIFY(!d.dialog->checkForInstallationFiles());
        QCOMPARE(alertKeys(alerts), QStringList{"OOP_INSTALLATION_FILES_MISSING"});
        QVERIFY(!d.dialog->isVisible());
        writeText(platform::Fs::programsFolder() + "/Backup/PriceList.xml", "<pricelist/>");
        QVERIFY(d.dialog->checkForInstallationFiles());
    }

    // Set-up is seen from two sides: a host with hardly any settings shows what the dialog fills
    // in by itself, and a second one with stored values shows that these are taken over.
    void setUpReadsTheSettings()
    {
        Dialog d;
        // The stored type must not reach the file type list of an order, which shows its single
        // JRV entry whatever the preferences hold.
        d.host.preferences.insert("ExportFileType", 9);
        d.setUp();
        // The order's pages are written as JRV: the file type says so and offers nothing else.
        QCOMPARE(d.dialog->m_pExportFileTypeButton->count(), 1);
        QCOMPARE(d.dialog->m_pExportFileTypeButton->currentText(), QStringLiteral("JRV (*.jrv)"));
        QVERIFY(!d.dialog->m_pExportFileTypeButton->isEnabled());
        QCOMPARE(d.dialog->m_nDPI, 300);
        // The test put no resolution into the preferences; after set-up the dialog's 300 stands
        // there too.
        QCOMPARE(d.host.preferences.value("DPI").toInt(), 300);
        QCOMPARE(d.host.pagesSaved, 1);
        // Counts the album's 12 pages without the cover. The number of export units, 13, comes
        // from getActualNoOfPages().
        QCOMPARE(d.dialog->nListCount, 12);
        QVERIFY(d.dialog->m_pPageVerificationView->isVisible());
        QVERIFY(!d.dialog->m_pStopExportButton->isVisible());
        QCOMPARE(d.dialog->m_pCoverstyleTextField->text(), QStringLiteral("Hard cover"));
        QCOMPARE(d.dialog->m_pAlbumTypeTextField->text(),
                 QStringLiteral("Photo_Book_A4( 12 Pages )"));
        // Germany and Austria, the two countries named in kLcc.
        QCOMPARE(d.dialog->m_pLandPopUpButton->count(), 2);
        QCOMPARE(d.dialog->m_iOrderOptionType, 1);

        // A second dialog with a host of its own, so the preferences above have no part in it.
        Dialog stored;
        stored.host.preferences.insert("ExportFileType", 6);
        stored.host.preferences.insert("DPI", 150);
        stored.setUp();
        QCOMPARE(stored.dialog->m_nFilters, 6);
        QCOMPARE(stored.dialog->m_nDPI, 150);
    }

    void coverAddsAUnit()
    {
        Dialog d;
        d.setUp();
        // 12 pages and the cover make 13 units.
        QCOMPARE(d.dialog->getActualNoOfPages(), 13);
        d.dialog->onStartStopExportButtonClick();
        // The bar runs to twice the number of units: 2 x 13 = 26.
        QCOMPARE(d.dialog->m_pPageProgressBar->maximum(), 26);
        // The same album without its cover. The count falls to 12 with no new set-up, so it is
        // taken from the host when asked for.
        d.host.makeAlbum(12, false, false, false);
        QCOMPARE(d.dialog->getActualNoOfPages(), 12);
    }

    // Start of a plain export (no order options offered) into a folder that is gone.
    void deletedExportFolderAsksForAnother()
    {
        // Without the option list the dialog offers no order options, and Start means a plain
        // export.
        QVERIFY(QFile::remove(platform::Fs::programsFolder() + "/LangCountryCodes.txt"));
        Dialog d;
        d.setUp();
        QCOMPARE(d.dialog->m_iOrderOptionType, 0);
        jorv::test::TempDir chosen;
        // A path inside an existing folder that was never made itself, which to the dialog is the
        // same as a deleted one.
        d.dialog->m_szFilePath = chosen.filePath("deleted");
        d.folderAnswer = chosen.path();
        AlertTestHook alerts;
        // One click leads through the whole recovery: the alert names the lost folder, the folder
        // question is asked once, and the answer becomes the new export path. It ends there
        // without a run, so the user has to press Start again.
        QTest::mouseClick(d.dialog->m_pStartExportButton, Qt::LeftButton);
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_INVALIDPATH"});
        QVERIFY(alerts.records().front().text.contains(chosen.filePath("deleted")));
        QCOMPARE(d.foldersAsked.size(), 1);
        QCOMPARE(d.host.runsStarted, 0);
        // The dialog does not export straight into the chosen folder: it makes a subfolder from
        // the project name and "_export" and takes that as its path.
        const QString made = chosen.filePath("Trip_export");
        QCOMPARE(d.dialog->m_szFilePath, made);
        QVERIFY(QDir(made).exists());
        QVERIFY(QDir(made).isEmpty());
    }

    // Start on the first step of an online order is that step's Next: the pages go into the
    // project's export folder, where the order looks for them, never into the export root.
    void startOnTheFirstStepOfAnOnlineOrderIsNext_data()
    {
        QTest::addColumn<QString>("button");
        // The value is the button's object name, by which the test finds it in the dialog.
        QTest::newRow("Start") << "m_pStartExportButton";
        QTest::newRow("Next") << "m_pNextButton";
    }
    void startOnTheFirstStepOfAnOnlineOrderIsNext()
    {
        QFETCH(QString, button);
        LoginStepOrder order;
        Dialog& d = order.d;
        // LoginStepOrder left a finished export behind. With that in place the click would go on
        // to the login step and start no run.
        QVERIFY(OrderFolders::removeExportFolder(exportFolder()));
        QVERIFY(!d.dialog->doesExportFolderPresent());
        auto* pressed = d.dialog->findChild<QPushButton*>(button);
        // The pointer is tested first: a wrong object name gives null, and the test should fail
        // here instead of crashing.
        QVERIFY(pressed && pressed->isVisible());
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(d.host.runsStarted, 1);
        QCOMPARE(d.dialog->m_szFilePath, exportFolder());
        QVERIFY(d.dialog->m_pFinalExportView1->isVisible());
        QCOMPARE(d.dialog->m_pCOSExportPathTextField->text(), exportFolder());
        // Lets the fake host write its units and end the run; only then does the folder count as a
        // present export.
        d.host.finish();
        QVERIFY(d.dialog->doesExportFolderPresent());
        // Pages directly in the export root would mean that the run took the parent folder for the
        // project's own.
        QVERIFY(QDir(OrderFolders::exportRoot()).entryList({"*.jrv"}, QDir::Files).isEmpty());
    }

    // The project's export folder may hold the user's own files beside the pages: a new run
    // replaces only the pages of the last one, and a stop takes only what it wrote.
    void stopInTheSecondUnitRemovesOnlyTheExportsFiles()
    {
        LoginStepOrder order;
        Dialog& d = order.d;
        const QString folder = exportFolder();
        // The album has only 13 units, so no unit of this run would overwrite a page 99. It has to
        // be removed as a leftover of the last run.
        writeText(folder + "/Page099.jrv", "a page of a longer album");
        writeText(folder + "/notes.txt", "mine");
        writeText(folder + "/Photos/beach.jpg", "mine too");
        // One missing page makes the finished export incomplete, so that Start begins a new run.
        QVERIFY(QFile::remove(folder + "/Page001.jrv"));
        QTest::mouseClick(d.dialog->m_pStartExportButton, Qt::LeftButton);
        QCOMPARE(d.dialog->m_szFilePath, folder);
        QVERIFY(!QFile::exists(folder + "/Page099.jrv"));
        // This page belongs to the last export. It is gone before the new run has written a unit,
        // so a stopped run cannot leave a mix of old and new pages.
        QVERIFY(!QFile::exists(folder + "/Page002.jrv"));
        QVERIFY(d.dialog->m_pStopExportButton->isVisible());
        // While a run is on, Stop is the way out and the window's close button is off; both are
        // turned back at the end.
        QVERIFY(!d.dialog->m_closeButtonEnabled);
        // The first unit is complete and the second is due, so the stop finds exactly one page to
        // remove.
        d.host.writeUnit(1);
        QVERIFY(QFile::exists(folder + "/Page001.jrv"));
        QTest::mouseClick(d.dialog->m_pStopExportButton, Qt::LeftButton);
        QVERIFY(!QFile::exists(folder + "/Page001.jrv"));
        QCOMPARE(jorv::test::readAll(folder + "/notes.txt"), QByteArray("mine"));
        QCOMPARE(jorv::test::readAll(folder + "/Photos/beach.jpg"), QByteArray("mine too"));
        // After the stop the step can be used again: Start takes the place of Stop, and Next, Back
        // and closing are possible.
        QVERIFY(d.dialog->m_pStartExportButton->isVisible());
        QVERIFY(!d.dialog->m_pStopExportButton->isVisible());
        QVERIFY(d.dialog->m_pNextButton->isEnabled());
        QVERIFY(d.dialog->m_pBackButton->isEnabled());
        QVERIFY(d.dialog->m_closeButtonEnabled);
    }

    void stoppedRunNeverRemovesAFolderTheDialogDidNotMake()
    {
        Dialog d;
        d.setUp();
        jorv::test::TempDir chosen;
        writeText(chosen.filePath("keep.txt"), "mine");
        // A folder that was there before the dialog, with a file of the user in it, is set as the
        // export path.
        d.dialog->m_szFilePath = chosen.path();
        d.dialog->onStartStopExportButtonClick();
        d.host.writeUnit(1);
        // The same method starts and stops: with a run going, this second call is the stop.
        d.dialog->onStartStopExportButtonClick();
        QVERIFY(QFile::exists(chosen.filePath("keep.txt")));
        // Unlike a stop in the project's own export folder, a stop here leaves even the page the
        // run has written.
        QVERIFY(QFile::exists(chosen.filePath("Page001.jrv")));
    }

    void closingDuringARunCancelsIt()
    {
        Dialog d;
        d.setUp();
        d.dialog->onStartStopExportButtonClick();
        QVERIFY(d.host.running);
        // The qualified call goes to Qt's own close(), which sends the close event and returns
        // false when the dialog refuses it. The first attempt cancels the run and keeps the window
        // open; with no run left, the second one closes it.
        QVERIFY(!d.dialog->QDialog::close());
        QVERIFY(d.dialog->isVisible());
        QVERIFY(!d.host.running);
        QVERIFY(d.host.abort);
        QVERIFY(d.dialog->QDialog::close());
    }

    void requiredFieldsAreMarkedWhileTyping()
    {
        Dialog d;
        d.setUp();
        QLineEdit* first = d.dialog->m_pFirstNameTextField;
        // The text is set before it is cleared because Qt reports no change when an empty field is
        // cleared, and the mark follows the changes.
        first->setText("J");
        first->clear();
        QVERIFY(first->styleSheet().contains("rgb(251, 249, 97)"));
        // One typed letter is enough to take the mark off again.
        QTest::keyClicks(first, "Jo");
        QVERIFY(first->styleSheet().contains("white"));
    }

    void zipRefusesALetter()
    {
        Dialog d;
        d.setUp();
        QLineEdit* zip = d.dialog->m_pZipTextField;
        zip->clear();
        // Typed key by key, since setText() would go past the input check. The "a" is dropped and
        // the digits around it stay: "12a34" becomes "1234".
        QTest::keyClicks(zip, "12a34");
        QCOMPARE(zip->text(), QStringLiteral("1234"));
        QLineEdit* copies = d.dialog->m_pNoOfCopiesTextField;
        QCOMPARE(copies->text(), QStringLiteral("1"));
    }

    // Walks through the checks in the order the user meets them, each click of Next with one more
    // fault mended. The alerts are collected over the whole walk and compared at the end, so a
    // wrong order or an extra alert fails too.
    void stepChecksShowTheirFault()
    {
        auto wizard = std::make_shared<FakeWizard>();
        Dialog d(nullptr, wizard);
        d.setUp();
        AlertTestHook alerts;
        d.dialog->m_pNoOfCopiesTextField->clear();
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pPageVerificationView->isVisible());
        d.dialog->m_pNoOfCopiesTextField->setText("1");
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pAddrVerificationView->isVisible());
        // Clears the fields of the address step alone. Clearing those of the other steps as well
        // would empty the number of copies that has just been accepted.
        for (QLineEdit* field : d.dialog->findChildren<QLineEdit*>())
            if (d.dialog->m_pAddrVerificationView->isAncestorOf(field))
                field->clear();
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        // With something filled in, the general alert about the mandatory fields gives way to the
        // one for the first field still missing.
        d.dialog->m_pSalutationTextField->setText("Mr");
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        d.fillAddress();
        // The zip is checked against the country: "1234" is refused for Germany, and the same text
        // passes once Austria is chosen below.
        d.dialog->m_pZipTextField->setText("1234");
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pAddrVerificationView->isVisible());
        d.dialog->m_pLandPopUpButton->setCurrentText("Austria");
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pCdDvdView->isVisible());
        QCOMPARE(
            alertKeys(alerts),
            (QStringList{"IDS_EXPORT_ENTER_NO_OF_COPIES", "IDS_EXPORT_FILL_ALL_MANDATORY_FIELDS",
                         "OOP_ENTER_FIRST_NAME", "OOP_ENTER_VALID_ZIP"}));
        // The address is stored when its step is passed. The country and language go in as the
        // codes from kLcc, not as the names shown.
        QCOMPARE(d.host.profile.value("Preferences/Land Code").toString(), QStringLiteral("AT"));
        QCOMPARE(d.host.profile.value("Preferences/Language Code").toString(),
                 QStringLiteral("EN"));
        QCOMPARE(d.host.profile.value("Preferences/Customer's Email ID").toString(),
                 QStringLiteral("john.smith@example.com"));
    }

    // The whole way of a disc order with a local copy: the address, the order text, the run, the
    // image read back with the real tool, and the hand-over to the viewer.
    void discOrderWritesTheOrderTextAndAnImageThatReadsBack()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        Dialog d;
        d.setUp();
        d.toDiscStep();
        // Without a disc drive the list holds "Build ISO" alone, and an image has no writing speed
        // to choose.
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->currentIndex(), 0);
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->currentText(), QStringLiteral("Build ISO"));
        QVERIFY(!d.dialog->m_pSpeedPopUpButton->isEnabled());
        jorv::test::TempDir images;
        // Must be set before Next, which asks where the image goes before it starts the run.
        d.isoAnswer = images.path();
        // A local copy is kept: the pages stay for the viewer.
        d.dialog->m_pLocalBackupCheckButton->setChecked(true);
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pStatusView->isVisible());
        QCOMPARE(d.host.runsStarted, 1);
        QCOMPARE(d.dialog->m_szFilePath, exportFolder());
        // The order text is there as soon as the run has started, before finish() lets the host
        // write its units.
        QFile order(exportFolder() + "/order.txt");
        QVERIFY(order.open(QIODevice::ReadOnly));
        QFile golden(jorv::test::testDataPath("export/order/single12_cover.txt"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(order.readAll()), QString::fromUtf8(golden.readAll()));
        // The profile remembers the folder of the image without its file name, so that the next
        // question can start there.
        QCOMPARE(d.host.profile.value("Preferences/ISODirPath").toString(), images.path());

        AlertTestHook alerts;
        d.host.finish();
        QCOMPARE(alerts.count(), 0);
        QVERIFY(d.dialog->m_pOrderingView->isVisible());
        QVERIFY(d.dialog->m_pViewerButton->isVisible());
        QVERIFY(d.dialog->m_pViewerButton->isEnabled());
        // The image is checked by what the disc tool reads from it, not by the file's mere
        // presence.
        const QString listing = readBack(images.filePath("Trip.iso"));
        QVERIFY(listing.contains("Volume Id    : Jorv Order"));
        for (const char* name : {"Page001.jrv", "Page013.jrv", "order.txt"})
            QVERIFY2(listing.contains(QLatin1String(name)), name);
        // The folder in which the disc's content was put together is removed once the image is
        // made, while the export itself stays as the local copy.
        QVERIFY(!QDir(OrderFolders::orderFolder()).exists());
        QVERIFY(QFile::exists(exportFolder() + "/Page013.jrv"));
        // The viewer finds the pages through this shared preference, so it has to name the copy's
        // folder before the button can launch it.
        const auto viewer = platform::PreferencesStore::shared().copyValue("com.Jorv",
                                                                           "XOL Viewer");
        QVERIFY(viewer);
        QCOMPARE(viewer->toObject().value("LastSelectedPath").toString(), exportFolder());
        QTest::mouseClick(d.dialog->m_pViewerButton, Qt::LeftButton);
        QCOMPARE(d.host.viewerLaunches, 1);
    }

    // A disc order with a local copy in the user's own folder, ordered twice: what the user put
    // into the copy's folder between the two orders stays there, and stays off the disc.
    void aSecondLocalCopyKeepsWhatTheUserPutBesideIt()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        jorv::test::TempDir own;
        jorv::test::TempDir images;
        // The copy goes into a "Trip_export" folder inside the chosen one, not into the chosen
        // folder itself.
        const QString copy = own.filePath("Trip_export");
        // Carries the stored settings from the first dialog to the second, as the user's profile
        // would between two sessions.
        QHash<QString, QVariant> profile;
        for (int round = 1; round <= 2; ++round) {
            Dialog d;
            d.host.profile = profile;
            d.setUp();
            d.toDiscStep();
            d.isoAnswer = images.path();
            d.dialog->m_pLocalBackupCheckButton->setChecked(true);
            // The folder is chosen in the first round alone. In the second it has to come from the
            // profile, which the comparison after this block checks in both rounds.
            if (round == 1) {
                d.folderAnswer = own.path();
                QTest::mouseClick(d.dialog->m_pViewerPathButton, Qt::LeftButton);
            }
            QCOMPARE(d.dialog->m_pViewerPathTextField->text(), copy);
            QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
            QCOMPARE(d.dialog->m_szFilePath, copy);
            AlertTestHook alerts;
            d.host.finish();
            QCOMPARE(alerts.count(), 0);
            QVERIFY(d.dialog->m_pOrderingView->isVisible());
            // Taken before the dialog and its host go out of scope at the end of the round.
            profile = d.host.profile;
            // The user's files appear between the two orders, beside pages that the second run has
            // to replace.
            if (round == 1) {
                writeText(copy + "/notes.txt", "mine");
                writeText(copy + "/Photos/beach.jpg", "mine too");
            }
        }
        QCOMPARE(jorv::test::readAll(copy + "/notes.txt"), QByteArray("mine"));
        QCOMPARE(jorv::test::readAll(copy + "/Photos/beach.jpg"), QByteArray("mine too"));
        QVERIFY(QFile::exists(copy + "/Page013.jrv"));
        QVERIFY(QFile::exists(copy + "/order.txt"));
        // Both rounds write to the same image path, so what is read back here is the image of the
        // second order, made while the user's files lay beside the pages.
        const QString listing = readBack(images.filePath("Trip.iso"));
        QVERIFY(listing.contains("Page013.jrv"));
        for (const char* name : {"notes.txt", "Photos"})
            QVERIFY2(!listing.contains(QLatin1String(name)), name);
    }

    // The copy's folder field on the disc step: it names a folder only while a copy is asked
    // for, nothing is made for it before the export, and it reads as what it is, a field typing
    // cannot change, with its choose button beside it.
    void theCopyFolderFieldNamesAFolderOnlyWhenACopyIsAsked()
    {
        jorv::test::TempDir own;
        // The remembered folder exists but the "Trip_export" folder in it does not, so that its
        // appearance at any point before the export would be noticed.
        const QString remembered = own.filePath("Orders");
        QVERIFY(QDir().mkpath(remembered));
        Dialog d;
        d.host.profile.insert("Preferences/LocalCopyExportPath", remembered + "/Trip_export");
        d.setUp();
        d.toDiscStep();
        QLineEdit* field = d.dialog->m_pViewerPathTextField;
        QVERIFY(!d.dialog->m_pLocalBackupCheckButton->isChecked());
        QVERIFY(field->text().isEmpty());
        QVERIFY(!QFileInfo::exists(remembered + "/Trip_export"));
        // Ticking the box fills in the remembered folder and turns on its button, but still makes
        // nothing on disk.
        d.dialog->m_pLocalBackupCheckButton->setChecked(true);
        QCOMPARE(field->text(), remembered + "/Trip_export");
        QVERIFY(d.dialog->m_pViewerPathButton->isEnabled());
        QVERIFY(!QFileInfo::exists(remembered + "/Trip_export"));
        // Read-only, and drawn so: the step's own grey shows through where an editable field
        // (the coupon's) is white.
        QVERIFY(field->isReadOnly());
        // Takes the colour at the middle of the field. The text is cleared for the picture,
        // because a letter there would be sampled in place of the background, and is put back
        // afterwards.
        const auto background = [](QLineEdit* w) {
            const QString text = w->text();
            w->clear();
            const QColor colour = w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
            w->setText(text);
            return colour;
        };
        QVERIFY(background(field) != background(d.dialog->m_pOfflineCouponTextField));
        d.dialog->m_pLocalBackupCheckButton->setChecked(false);
        QVERIFY(field->text().isEmpty());
    }

    // The offline road: Next selects every page for the order and shows Cancel; Back from the
    // export progress stops the export and returns to the disc step, the viewer-path button
    // enabled exactly when a local copy is kept.
    void offlineRoadAndBackFromTheExportProgress_data()
    {
        QTest::addColumn<bool>("localCopy");
        QTest::newRow("local copy kept") << true;
        QTest::newRow("no local copy") << false;
    }
    void offlineRoadAndBackFromTheExportProgress()
    {
        QFETCH(bool, localCopy);
        Dialog d;
        d.setUp();
        QUBMacDlgExportController& dialog = *d.dialog;
        QCOMPARE(dialog.m_iOrderOptionType, 1);
        // These three lines set the opposite of what the road to the disc step should leave
        // behind, so that the checks below cannot pass on the state set-up happened to give.
        dialog.m_pCancelButton->hide();
        dialog.m_pageList.front().selected = false;
        dialog.m_selectionMode = 0;
        d.toDiscStep();
        QVERIFY(dialog.m_pCancelButton->isVisible());
        QCOMPARE(dialog.m_selectionMode, 1);
        QVERIFY(std::all_of(dialog.m_pageList.begin(), dialog.m_pageList.end(),
                            [](const exportlib::ExportListEntry& page) { return page.selected; }));

        jorv::test::TempDir place;
        d.folderAnswer = place.path();
        d.isoAnswer = place.path();
        dialog.m_pLocalBackupCheckButton->setChecked(localCopy);
        // Deliberately the wrong state for both rows: Back has to set the button from the local
        // copy box, not leave it as it was.
        dialog.m_pViewerPathButton->setEnabled(!localCopy);
        QTest::mouseClick(dialog.m_pNextButton, Qt::LeftButton);
        QVERIFY(dialog.m_pStatusView->isVisible());
        QVERIFY(d.host.exportOn());

        // One page is dropped again, so that Back has to select it anew for the next attempt.
        dialog.m_pageList.front().selected = false;
        QTest::mouseClick(dialog.m_pBackButton, Qt::LeftButton);
        QVERIFY(!d.host.exportOn());
        QVERIFY(dialog.m_pCdDvdView->isVisible());
        QVERIFY(!dialog.m_pStatusView->isVisible());
        QCOMPARE(dialog.windowTitle(), platform::Strings::localized("OOS_CD_DVD_WINDOW_TITLE"));
        // The button follows the box: on with a local copy, off without one.
        QCOMPARE(dialog.m_pViewerPathButton->isEnabled(), localCopy);
        QVERIFY(dialog.m_pBackButton->isEnabled());
        QVERIFY(dialog.m_pCancelButton->isEnabled());
        QVERIFY(dialog.m_pageList.front().selected);

        // Back on to the address and the first step: Cancel hidden again there.
        QTest::mouseClick(dialog.m_pBackButton, Qt::LeftButton);
        QVERIFY(dialog.m_pAddrVerificationView->isVisible());
        QVERIFY(dialog.m_pNextButton->isEnabled());
        QTest::mouseClick(dialog.m_pBackButton, Qt::LeftButton);
        QVERIFY(dialog.m_pPageVerificationView->isVisible());
        QVERIFY(!dialog.m_pCancelButton->isVisible());
    }

    // The disc order's confirmation: its local page and OK; the export folder goes when no local
    // copy was asked for, but only a real "_export" folder, never a link in its place; the viewer
    // button stays for a local copy or a burned disc.
    void offlineConfirmationShowsItsPageAndKeepsOnlyWhatWasAskedFor_data()
    {
        // In these rows the folder stays for a local copy or when it is a link, and the viewer
        // button shows for a local copy or a burned disc. The two do not go together: a burned
        // disc has a viewer without a folder, and a link has a folder without a viewer.
        QTest::addColumn<bool>("localCopy");
        QTest::addColumn<bool>("burned");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("folderKept");
        QTest::addColumn<bool>("viewer");
        QTest::newRow("no local copy, an image") << false << false << false << false << false;
        QTest::newRow("a local copy, an image") << true << false << false << true << true;
        QTest::newRow("no local copy, a burned disc") << false << true << false << false << true;
        QTest::newRow("a link in place of the folder") << false << false << true << true << false;
    }
    void offlineConfirmationShowsItsPageAndKeepsOnlyWhatWasAskedFor()
    {
        QFETCH(bool, localCopy);
        QFETCH(bool, burned);
        QFETCH(bool, link);
        QFETCH(bool, folderKept);
        QFETCH(bool, viewer);
        Dialog d;
        d.setUp();
        jorv::test::TempDir elsewhere;
        const QString folder = exportFolder();
        // Two removals, as an earlier row may have left either kind: one for a real export folder,
        // the other for a link, which QFile::remove() takes away without touching its target.
        OrderFolders::removeExportFolder(folder);
        QFile::remove(folder);
        if (link) {
            writeText(elsewhere.filePath("Page001.jrv"), "page");
            // The link stands exactly where the export folder would be and leads to a folder with
            // a page in it. Removing the contents through it would delete a file that is not the
            // export's.
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else {
            QVERIFY(QDir().mkpath(folder));
            writeText(folder + "/Page001.jrv", "page");
        }
        // Sets the state a finished run would leave and calls the confirmation directly, so that
        // the rows need neither an export nor a disc tool.
        d.dialog->m_iOrderOptionType = 1;
        d.dialog->m_szFilePath = folder;
        d.dialog->m_szISOPath = burned ? QString() : elsewhere.filePath("Trip.iso");
        d.dialog->m_pLocalBackupCheckButton->setChecked(localCopy);
        // The chosen entry tells the two kinds apart: index 0 is the image, a later one a drive.
        // The image path is left empty for the burned disc to match.
        d.dialog->m_pDeviceNamePopUpButton->clear();
        d.dialog->m_pDeviceNamePopUpButton->addItems({"Build ISO", "File drive"});
        d.dialog->m_pDeviceNamePopUpButton->setCurrentIndex(burned ? 1 : 0);
        AlertTestHook alerts;
        d.dialog->ShowOrderingView();
        QCOMPARE(alerts.count(), 0);

        QVERIFY(d.dialog->m_pOrderingView->isVisible());
        QVERIFY(!d.dialog->m_pStatusView->isVisible());
        QCOMPARE(d.dialog->windowTitle(),
                 platform::Strings::localized("OOS_ORDER_CONFIRMATION_WINDOW_TITLE"));
        QCOMPARE(d.dialog->m_pOrderWebView->source(),
                 QUrl::fromLocalFile(platform::Fs::programsFolder() + "/ORDERLINK_POS.htm"));
        QVERIFY(d.dialog->m_pOrderWebView->toPlainText().contains("Thank you for your order"));
        // This text tells where the image lies, so a burned disc does not show it.
        QCOMPARE(d.dialog->m_pOrderingText->isVisible(), !burned);
        if (!burned)
            QVERIFY(d.dialog->m_pOrderingText->text().contains(elsewhere.filePath("Trip.iso")));
        QCOMPARE(QFileInfo::exists(folder + "/Page001.jrv"), folderKept);
        // The page behind the link must have survived; in the other rows none was written there.
        QVERIFY(QFile::exists(elsewhere.filePath("Page001.jrv")) == link);
        QCOMPARE(QFileInfo(folder).isSymLink(), link);
        QCOMPARE(d.dialog->m_pViewerButton->isVisible(), viewer);
        QCOMPARE(d.dialog->m_pViewerButton->isEnabled(), viewer);
        // The order is finished, so no button is left that would step back, cancel or export
        // again. OK is the one way on.
        for (QPushButton* hidden : {d.dialog->m_pNextButton, d.dialog->m_pBackButton,
                                    d.dialog->m_pCancelButton, d.dialog->m_pStartExportButton})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(d.dialog->m_pOkButton->isVisible());
        QTest::mouseClick(d.dialog->m_pOkButton, Qt::LeftButton);
        QVERIFY(!d.dialog->isVisible());
        // Clears both kinds again: the first call removes a link and fails on a real folder, which
        // the second one then removes.
        QFile::remove(folder);
        OrderFolders::removeExportFolder(folder);
    }

    void cancelledImageQuestionKeepsTheDiscStep()
    {
        Dialog d;
        d.setUp();
        d.toDiscStep();
        // isoAnswer was left empty, so the image question counts as cancelled. Next then has no
        // effect: the step stays and no run begins.
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pCdDvdView->isVisible());
        QCOMPARE(d.host.runsStarted, 0);
    }

    void failingDiscToolKeepsTheExportAndTheDiscStep()
    {
        jorv::test::TempDir work;
        Dialog d;
        d.setUp();
        d.toDiscStep();
        d.isoAnswer = work.path();
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        // Put in place after the run has started and before it ends, as the image is made when the
        // run finishes. It is a named object so that it lives through finish().
        const FakeTool fake(work, FakeTool::failing("xorriso : FAILURE : no room left", 32));
        AlertTestHook alerts;
        d.host.finish();
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_DISC_TOOL_FAILED"});
        // The image is named with the tool's reason, and the export log keeps both.
        const QString told = alerts.records().front().text;
        // The alert needs both parts: the path says which image failed, and the tool's own line
        // says why.
        QVERIFY2(told.contains(work.filePath("Trip.iso")) && told.contains("no room left"),
                 qPrintable(told));
        QCOMPARE(d.host.loggedFailures, QStringList{told});
        // The user is back where another drive or folder can be chosen, with the buttons on for a
        // new attempt.
        QVERIFY(d.dialog->m_pCdDvdView->isVisible());
        QVERIFY(d.dialog->m_pNextButton->isEnabled());
        QVERIFY(d.dialog->m_pBackButton->isEnabled());
        // No local copy was asked for, yet the pages stay: they are removed after a successful
        // order, not after a failed disc.
        QVERIFY(QFile::exists(exportFolder() + "/Page001.jrv"));
        QVERIFY(QFile::exists(exportFolder() + "/order.txt"));
        QVERIFY(!QFile::exists(work.filePath("Trip.iso")));
    }

    // The export itself never names a file it did not write: an order text whose file is missing
    // from the export makes no disc image, and the user is told which.
    void anOrderNamingAFileTheRunDidNotWriteMakesNoImage()
    {
        jorv::test::TempDir work;
        Dialog d;
        d.setUp();
        d.toDiscStep();
        d.isoAnswer = work.path();
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        // The last unit's file cannot be written: a folder stands in its place.
        QVERIFY(QDir().mkpath(exportFolder() + "/Page013.jrv"));
        AlertTestHook alerts;
        d.host.finish();
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_DISC_TOOL_FAILED"});
        // The alert names the missing page, though its key is the same as for a disc tool that
        // fails.
        QVERIFY2(alerts.records().front().text.contains("Page013.jrv"),
                 qPrintable(alerts.records().front().text));
        QVERIFY(d.dialog->m_pCdDvdView->isVisible());
        QVERIFY(!QFile::exists(work.filePath("Trip.iso")));
        QVERIFY(QFile::exists(exportFolder() + "/Page012.jrv"));
    }

    void capacityCheckAtTheEdgeOfTheMedium_data()
    {
        // extraBlocks is the free space beyond the size of the export, in blocks of 2048 bytes.
        // Free space equal to the size is refused; one block more is enough.
        QTest::addColumn<int>("extraBlocks");
        QTest::addColumn<bool>("burned");
        QTest::newRow("exactly the size") << 0 << false;
        QTest::newRow("one block more") << 1 << true;
    }

    void capacityCheckAtTheEdgeOfTheMedium()
    {
        QFETCH(int, extraBlocks);
        QFETCH(bool, burned);
        if (!jorv::test::requireTool("xorriso", "the file-backed drive is written with it"))
            return;
        // Asked for before the fake takes the tool's place, since the fake is given the real path
        // to work with.
        const QString realTool = disc::DiscRecorder::toolPath();
        jorv::test::TempDir work;
        const QString medium = work.filePath("medium.img");
        // An empty file serves as the blank medium. It must still have 0 bytes when the burn is
        // refused.
        writeText(medium, {});
        const disc::Drive drive{"stdio:" + medium, "File drive"};
        Dialog d(std::make_shared<disc::DiscRecorder>(std::vector<disc::Drive>{drive}));
        d.setUp();
        d.toDiscStep();
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->count(), 2);
        // Qt does not treat an index set from code as a choice by the user and sends no activated
        // signal, so the handler is called by hand.
        d.dialog->m_pDeviceNamePopUpButton->setCurrentIndex(1);
        d.dialog->onBurnDeviceClk(1);
        QVERIFY(d.dialog->m_pNextButton->isEnabled());
        QCOMPARE(d.dialog->m_pSpeedPopUpButton->itemText(0), QStringLiteral("Maximum Possible"));
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        // All units are written ahead of finish(), because the final size has to be known before
        // the medium's report can be made up.
        for (int n = 1; n <= d.host.unitCount(); ++n)
            d.host.writeUnit(n);
        // The export fills whole blocks, so that the free space can be exactly its size (the
        // order text is padded: the run's end writes the pages once more).
        const qint64 written = qint64(disc::sizeOnDisk(exportFolder()));
        QFile padded(exportFolder() + "/order.txt");
        QVERIFY(padded.open(QIODevice::Append));
        // Fills the last block. With 5000 bytes written, 5000 % 2048 = 904, so 2048 - 904 = 1144
        // bytes are added, which gives 6144 or three blocks. The outer modulo gives 0 instead of a
        // whole block when the size already fits.
        padded.write(QByteArray((2048 - written % 2048) % 2048, 'p'));
        padded.close();
        const qint64 size = qint64(disc::sizeOnDisk(exportFolder()));
        QCOMPARE(size % 2048, 0);
        // The free space is given in blocks: for 6144 bytes it reads "3s" in the first row and
        // "4s" in the second.
        const QString report = QStringLiteral("Media current: CD-R\nMedia status : is blank\n"
                                              "Media space  : %1s\n")
                                   .arg(size / 2048 + extraBlocks);
        const FakeTool fake(work, FakeTool::reportingMedium(report, realTool));
        AlertTestHook alerts;
        d.host.finish();
        // Both rows end on the confirmation: when the medium is too small, the order is completed
        // with an image instead.
        QVERIFY(d.dialog->m_pOrderingView->isVisible());
        const QString iso = OrderFolders::exportRoot() + "/Trip.iso";
        if (burned) {
            QCOMPARE(alerts.count(), 0);
            QVERIFY(d.dialog->bIsBurnSuccess);
            QVERIFY(readBack(medium).contains("Page013.jrv"));
            QVERIFY(!QFile::exists(iso));
        } else {
            // The image is made in the export root under the project's name. The alert names the
            // drive, the image and its folder, so the user can find what was written in place of
            // the disc.
            QCOMPARE(alertKeys(alerts), QStringList{"No_enough_space"});
            const auto args = alerts.records().front().request.textArguments;
            QCOMPARE(int(args.size()), 3);
            QVERIFY(alerts.records().front().text.contains("File drive"));
            QVERIFY(alerts.records().front().text.contains("Trip.iso"));
            QVERIFY(alerts.records().front().text.contains(OrderFolders::exportRoot()));
            QVERIFY(readBack(iso).contains("Page013.jrv"));
            QCOMPARE(QFileInfo(medium).size(), 0);
        }
    }

    void speedsAndMediumRefusals()
    {
        // Drives and media come from tables that the test changes as it goes, as if the user
        // swapped discs between two choices in the list.
        auto recorder = std::make_shared<FakeDiscRecorder>();
        recorder->fakeDrives = {{"/dev/sr0", "Writer"}, {"/dev/sr1", "Reader"}};
        recorder->caps.insert("/dev/sr0", {true, true, true});
        recorder->caps.insert("/dev/sr1", {false, false, false});
        recorder->media.insert("/dev/sr0", disc::parseMedium(kBlankCdReport));
        Dialog d(recorder);
        d.setUp();
        d.toDiscStep();
        // "Build ISO" and the writer: the second drive has none of its three abilities and is not
        // listed.
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->count(), 2);
        d.dialog->m_pDeviceNamePopUpButton->setCurrentIndex(1);
        d.dialog->onBurnDeviceClk(1);
        QStringList speeds;
        for (int i = 0; i < d.dialog->m_pSpeedPopUpButton->count(); ++i)
            speeds << d.dialog->m_pSpeedPopUpButton->itemText(i);
        // The entry without a fixed speed comes first, followed by the speeds of the reported
        // medium from slow to fast.
        QCOMPARE(speeds, (QStringList{"Maximum Possible", "20x", "40x"}));
        QVERIFY(d.dialog->m_pSpeedPopUpButton->isEnabled());

        recorder->media.insert("/dev/sr0", disc::parseMedium(kWrittenDvdReport));
        AlertTestHook alerts;
        // The refusal undoes the choice completely: the disc is ejected, the list goes back to
        // "Build ISO" and the speeds are emptied. Next stays on, since an image can still be made.
        d.dialog->onBurnDeviceClk(1);
        QCOMPARE(alertKeys(alerts), QStringList{"Disk_not_empty"});
        QCOMPARE(recorder->ejected, QStringList{"/dev/sr0"});
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->currentIndex(), 0);
        QCOMPARE(d.dialog->m_pSpeedPopUpButton->count(), 0);
        QVERIFY(!d.dialog->m_pSpeedPopUpButton->isEnabled());
        QVERIFY(d.dialog->m_pNextButton->isEnabled());

        disc::Medium dvd = disc::parseMedium(kWrittenDvdReport);
        // The same DVD marked as blank, so that the check for an empty disc passes and the drive's
        // missing ability to write it is what refuses.
        dvd.blank = true;
        recorder->media.insert("/dev/sr0", dvd);
        recorder->caps.insert("/dev/sr0", {true, true, false});
        d.dialog->m_pDeviceNamePopUpButton->setCurrentIndex(1);
        d.dialog->onBurnDeviceClk(1);
        recorder->media.insert("/dev/sr0", disc::parseMedium(kNoMediumReport));
        // Chosen again each time, because a refusal puts the list back to index 0.
        d.dialog->m_pDeviceNamePopUpButton->setCurrentIndex(1);
        d.dialog->onBurnDeviceClk(1);
        QCOMPARE(alertKeys(alerts),
                 (QStringList{"Disk_not_empty", "Cant_Write_DVD", "Disk_is_absent"}));
    }

    // Cancel during an upload leaves the decision to the wizard (which asks the user): the window
    // closes only when the wizard says so, and no end of session is sent beside it.
    void cancelDuringAnUploadLeavesItToTheWizard()
    {
        auto wizard = std::make_shared<FakeWizard>();
        // An upload and an open session together: the session alone would make Cancel send its
        // end, as the next test shows, so the empty endSessions list below proves that the upload
        // comes first.
        wizard->upload = true;
        wizard->session = 2;
        wizard->closeOnCancel = false;
        Dialog d(nullptr, wizard);
        d.setUp();
        AlertTestHook alerts;
        QTest::mouseClick(d.dialog->m_pCancelButton, Qt::LeftButton);
        QCOMPARE(wizard->cancels, 1);
        QVERIFY(d.dialog->isVisible());
        // The wizard now agrees, as if the user had confirmed. The second Cancel asks it again and
        // the window closes.
        wizard->closeOnCancel = true;
        QTest::mouseClick(d.dialog->m_pCancelButton, Qt::LeftButton);
        QCOMPARE(wizard->cancels, 2);
        QVERIFY(!d.dialog->isVisible());
        QCOMPARE(wizard->endSessions, QStringList{});
        QCOMPARE(alertKeys(alerts), QStringList{});
    }

    void cancelWithAServerSessionEndsIt()
    {
        auto wizard = std::make_shared<FakeWizard>();
        // A session with no upload going: the dialog ends it itself with "abort" and closes
        // without leaving the decision to the wizard.
        wizard->session = 2;
        Dialog d(nullptr, wizard);
        d.setUp();
        QTest::mouseClick(d.dialog->m_pCancelButton, Qt::LeftButton);
        QCOMPARE(wizard->endSessions, QStringList{"abort"});
        QVERIFY(!d.dialog->isVisible());
    }

    void discOfAnOnlineOrderHoldsTheOrderNumbersFolder()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        QStringList lcc = kLcc;
        lcc << "CM";
        writeText(platform::Fs::programsFolder() + "/LangCountryCodes.txt",
                  lcc.join("\r\n").toUtf8());
        auto wizard = std::make_shared<FakeWizard>();
        Dialog d(nullptr, wizard);
        d.setUp();
        QVERIFY(d.dialog->m_pRdoBtnOrderOption->button(2)->isEnabled());
        d.dialog->m_pRdoBtnOrderOption->button(2)->click();
        QCOMPARE(d.dialog->m_iOrderOptionType, 2);

        // The wizard has neither a reply nor an order number yet. The disc step is shown, but its
        // list of devices stays empty until both are there.
        d.dialog->startCDDVDWriting();
        QVERIFY(d.dialog->m_pCdDvdView->isVisible());
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->count(), 0);

        wizard->reply = "<reply/>";
        wizard->order = "4711";
        d.dialog->startCDDVDWriting();
        QCOMPARE(d.dialog->m_pDeviceNamePopUpButton->itemText(0), QStringLiteral("Build ISO"));
        jorv::test::TempDir work;
        // The pages and the image path are set by hand, so createISOFile() can be tested without a
        // run.
        d.dialog->m_szFilePath = orderFolder(work, "Trip_export");
        d.dialog->m_szISOPath = work.filePath("order.iso");
        AlertTestHook alerts;
        d.dialog->createISOFile();
        QCOMPARE(alerts.count(), 0);
        // The wizard is told of the finished disc once.
        QCOMPARE(wizard->confirmations, 1);
        QString listing;
        // Lists the folder "/4711" in the image: for an online order the pages lie under the order
        // number and not at the top of the disc.
        QVERIFY(jorv::test::runTool(
            "xorriso", {"-indev", "stdio:" + work.filePath("order.iso"), "-ls", "/4711"},
            &listing));
        QVERIFY(listing.contains("Page002.jrv"));

        // The order number names a folder: one that would lead elsewhere is refused.
        wizard->order = "../../elsewhere";
        // Another image path, so that the image made above cannot be taken for the result of this
        // attempt.
        d.dialog->m_szISOPath = work.filePath("other.iso");
        d.dialog->createISOFile();
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_DISC_TOOL_FAILED"});
        QVERIFY(!QFile::exists(work.filePath("other.iso")));
        QVERIFY(!QFileInfo::exists(OrderFolders::stagingFolder() + "/elsewhere"));
    }

    // The wizard's steps live in the dialog's window, one step visible at a time, and Next and
    // Back reach the wizard with their direction.
    void theWizardsStepsShareTheWindow()
    {
        LoginStepOrder order;
        Dialog& d = order.d;
        // The export is up to date, so this Next shows the wizard's step at once instead of
        // starting a run.
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(order.login && order.login->isVisible());
        // The step has become part of the dialog. A widget with no parent would be its own window
        // and open beside it.
        QCOMPARE(order.login->window(), d.dialog.get());
        QVERIFY(!d.dialog->m_pPageVerificationView->isVisible());
        QVERIFY(d.dialog->m_pCancelButton->isVisible());

        QTest::mouseClick(d.dialog->m_pBackButton, Qt::LeftButton);
        QVERIFY(d.dialog->m_pPageVerificationView->isVisible());
        QVERIFY(!order.login->isVisible());
        QVERIFY(!d.dialog->m_pCancelButton->isVisible());
        // The directions in the order of the clicks: Next, then Back.
        QCOMPARE(order.directions, (std::vector<bool>{true, false}));
    }

    // A step change never shows two steps at once, not even for a moment: the window would grow
    // to hold both and keep that size, its buttons pushed off a small screen.
    void aStepChangeDoesNotGrowTheWindow()
    {
        Dialog d;
        d.setUp();
        // The window's size is not settled before it is on screen, and the heights compared below
        // depend on it.
        QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
        IOrderingDialog& frame = *d.dialog;
        // Two steps of the same size, the later one added first (as a step the wizard's payment
        // part adds before the others).
        QWidget* steps[2];
        // The loop variable is a reference to the pointer, so the new widget is stored in the
        // array and not in a copy.
        for (QWidget*& step : steps) {
            step = new QWidget;
            step->setFixedSize(700, 400);
        }
        // The order matters: steps[1] comes first in the dialog. Going from steps[0] to steps[1]
        // by walking the steps in that order would show the new one before hiding the old one,
        // which is the case the height check is there to catch.
        frame.addStep(steps[1]);
        frame.addStep(steps[0]);
        frame.showStep(steps[0]);
        // Layout changes arrive as posted events, so these are handled before each height is read;
        // otherwise the old size would be compared with itself.
        jorv::test::handlePostedEvents();
        const int height = d.dialog->height();
        frame.showStep(steps[1]);
        jorv::test::handlePostedEvents();
        QVERIFY(steps[1]->isVisible() && !steps[0]->isVisible());
        QCOMPARE(d.dialog->height(), height);
    }

    // Return goes to Next on a wizard's step whichever of the step's buttons has the focus.
    void returnIsNextWhicheverButtonHasTheFocus()
    {
        LoginStepOrder order;
        Dialog& d = order.d;
        QTest::mouseClick(d.dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(order.login && order.login->isVisible());
        // Return is sent to the button that has the focus. If Cancel took it, the window would
        // close; if Back took it, a false would be recorded. Three times true means the first
        // click and both keys went to Next.
        for (QPushButton* focused : {d.dialog->m_pCancelButton, d.dialog->m_pBackButton}) {
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QVERIFY(d.dialog->isVisible());
        QVERIFY(order.login->isVisible());
        QCOMPARE(order.directions, (std::vector<bool>{true, true, true}));
    }

    // While the wizard's page export runs, the order options and copies are off; back on, only
    // the offered options return. The export folder the wizard sets is the one shown.
    void theWizardSwitchesTheOptionsAndSetsTheExportFolder()
    {
        QStringList lcc = kLcc;
        lcc << "CM"
            << "FC";
        writeText(platform::Fs::programsFolder() + "/LangCountryCodes.txt",
                  lcc.join("\r\n").toUtf8());
        Dialog d(nullptr, std::make_shared<FakeWizard>());
        d.setUp();
        QUBMacDlgExportController& ordering = *d.dialog;
        OrderOptionMatrix& options = *d.dialog->m_pRdoBtnOrderOption;

        // This goes for every option cell, the offered ones too, so switching back on has to know
        // which of them were on offer.
        ordering.setOrderOptionsEnabled(false);
        for (QAbstractButton* cell : options.buttons())
            QVERIFY(!cell->isEnabled());
        QVERIFY(!d.dialog->m_pIncrQtyBtn->isEnabled());
        QVERIFY(!d.dialog->m_pDecrQtyBtn->isEnabled());

        ordering.setOrderOptionsEnabled(true);
        QVERIFY(options.button(1)->isEnabled());
        QVERIFY(options.button(2)->isEnabled());
        QVERIFY(!options.button(3)->isEnabled()); // listed, but the wizard does not offer it
        QVERIFY(d.dialog->m_pIncrQtyBtn->isEnabled());

        // The path does not have to exist: it is kept and shown as it was given, and the getter
        // returns the same text.
        ordering.setExportFolder(QStringLiteral("/orders/Trip_export"));
        QCOMPARE(ordering.exportFolder(), QStringLiteral("/orders/Trip_export"));
        QCOMPARE(d.dialog->m_pViewerPathTextField->text(), QStringLiteral("/orders/Trip_export"));
    }

    // The list names the codes for options 2 to 4, but these need a wizard to carry them out.
    // Option 1, the disc order, works without one and stays on.
    void onlineOptionsStayDisabledWithoutAWizard()
    {
        const QString programs = platform::Fs::programsFolder();
        QStringList lcc = kLcc;
        lcc << "CM"
            << "FC"
            << "FM";
        writeText(programs + "/LangCountryCodes.txt", lcc.join("\r\n").toUtf8());
        Dialog d;
        d.setUp();
        QVERIFY(d.dialog->m_pRdoBtnOrderOption->button(1)->isEnabled());
        for (int option = 2; option <= 4; ++option)
            QVERIFY(!d.dialog->m_pRdoBtnOrderOption->button(option)->isEnabled());
    }
};

JORV_QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
