// The import-template dialog driven as the user drives it: a folder of packages listed with the
// first one's information and preview, the sums of the selection, the free-space check, the
// import on its worker with Stop, and what lands in the kind folders.
#include "../PackageBuilder.h"
#include "EndsWithin.h"
#include "TestEnvironment.h"

#include "gallery/package/ImportTemplateDlgController.h"

#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/stat.h>

using platform::AlertTestHook;
using namespace packagetest;

namespace {

// Drives the dialog through its own widgets over packages written to a temporary folder. The host
// given to it reports a free space the tests choose, records each category and puts the kind
// folders below that same folder. Two optional hooks run inside the host's callbacks and let a
// test act in the middle of an import. Alerts are recorded and answered by a hook set up before
// the click that raises them, and an import is awaited through the importFinished signal. The
// disk, the widgets and the alert texts are checked after that.
constexpr std::uint64_t kMegabyte = 1048576;

// One call of addCategory as the dialog made it; the order in the list is the order of import.
struct MadeCategory {
    int kind;
    QString folder;
    QString name;
};

} // namespace

class ImportTemplateDlgTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer because a QTemporaryDir cannot be assigned, and init() needs a new one for
    // each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // In bytes, and read at each request, so a test may set it before or after it makes the
    // dialog.
    std::uint64_t m_free = 0;
    std::vector<MadeCategory> m_categories;
    // Runs inside addCategory, after the category was recorded; the tests use it to press Stop or
    // close the window while an import is under way.
    std::function<void(const QString&)> m_onCategory;
    // Runs on the worker as a package asks for its kind folder.
    std::function<void()> m_onKindFolder;

    // Creates the folder when needed, so it serves both for the packages' folder and for the kind
    // folders asked for during an import.
    QString folder(const QString& name)
    {
        const QString path = m_dir->filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // A package of one clipart record, its file padded to size bytes when given.
    bool addPackage(const QString& inFolder, const QString& file, const std::u16string& volume,
                    const std::u16string& diskSpace, qint64 size = 0)
    {
        Package package;
        package.volume = volume;
        package.diskSpace = diskSpace;
        package.records.push_back(
            {17, u"art\\" + volume + u".png",
             QByteArray("picture of ") + QString::fromStdU16String(volume).toUtf8()});
        // The size is reached in two steps: build the package once to learn its length, then
        // lengthen the prefix by the difference. A bare package of 3000 bytes with 1024000 wanted
        // gets 1021000 more. A size smaller than the bare package cannot be met and returns false.
        if (size > 0) {
            const QByteArray bare = build(package);
            if (bare.isEmpty() || bare.size() > size)
                return false;
            package.prefix += QByteArray(size - bare.size(), 'p');
        }
        return writePackage(inFolder + QLatin1Char('/') + file, package);
    }

    // The callbacks hold this test object and read its members at the time of the call, so values
    // set after the dialog is made still count.
    std::unique_ptr<ImportTemplateDlgController> makeDialog()
    {
        gallery::package::ImportTemplateHost host;
        host.albumFolder = [this] { return m_dir->path(); };
        // The path is ignored: the tests choose the amount, not the disk they run on.
        host.freeBytes = [this](const QString&) { return std::optional<std::uint64_t>(m_free); };
        host.addCategory = [this](int kind, const QString& path, const QString& name) {
            m_categories.push_back({kind, path, name});
            if (m_onCategory)
                m_onCategory(name);
        };
        host.kindFolder = [this](platform::Place place) {
            // The hook runs before the folder is made, so when it throws, nothing exists yet for
            // that package.
            if (m_onKindFolder)
                m_onKindFolder();
            return folder(QStringLiteral("kinds/")
                          + QLatin1String(platform::Places::facts(place).name));
        };
        auto dialog = std::make_unique<ImportTemplateDlgController>(std::move(host));
        // Shown at once, since several tests ask whether the window or its buttons are visible.
        dialog->show();
        return dialog;
    }

    // The dialog over a folder of packages, all of them selected.
    std::unique_ptr<ImportTemplateDlgController> dialogWithAllSelected(const QString& packages)
    {
        auto dialog = makeDialog();
        dialog->setImportPath(packages);
        // Setting the path selects only the first package. The click needs an enabled box, so the
        // folder must hold at least one package.
        dialog->otlSelectAll->click();
        return dialog;
    }

    // A run's alerts: the package of that file skipped, then the summary of done of selected.
    static void expectOneSkipped(const AlertTestHook& hook, const QString& file, int done,
                                 int selected)
    {
        // A failed QCOMPARE returns from this helper only, not from the test that called it;
        // callers therefore ask currentTestFailed() before they go on.
        QCOMPARE(texts(hook),
                 (QStringList{QStringLiteral("No_package_Msg"), QStringLiteral("Import_sucess")}));
        QCOMPARE(hook.records().front().text,
                 platform::Strings::localizedFormat(QStringLiteral("No_package_Msg"), {file}));
        QCOMPARE(hook.records().back().text, summary(done, selected));
    }

    // Builds the expected text from the same string key as the dialog, so the comparison does not
    // depend on the language loaded.
    static QString summary(int done, int selected)
    {
        return platform::Strings::localizedFormat(QStringLiteral("Import_sucess"),
                                                  {done, selected});
    }

    // The keys of the alerts in the order they were raised; comparing the whole list also catches
    // an alert too many.
    static QStringList texts(const AlertTestHook& hook)
    {
        QStringList all;
        for (const platform::AlertRecord& record : hook.records())
            all << record.request.textKey;
        return all;
    }

private slots:
    // Qt Test calls this before each test and each data row. The new folder replaces the last one,
    // which is deleted with its content. The hooks must be emptied because they may refer to
    // locals of the test before.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_free = 100000 * kMegabyte;
        m_categories.clear();
        m_onCategory = nullptr;
        m_onKindFolder = nullptr;
    }

    void listsTheFolderAndShowsTheFirstPackage()
    {
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("roses.exe"), u"Roses", u"12.5 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("tulips.exe"), u"Tulips", u"3 MB"));
        // A whole, valid package under another ending: it stays out of the list because of its
        // name, not its content.
        QFile::copy(packages + QStringLiteral("/roses.exe"),
                    packages + QStringLiteral("/not listed.bin"));
        auto dialog = makeDialog();
        QVERIFY(!dialog->otlSelectAll->isEnabled());
        QVERIFY(!dialog->otlStartStopBtn->isEnabled());
        QVERIFY(dialog->otlStopBtn->isHidden());

        dialog->setImportPath(packages);
        QCOMPARE(dialog->list()->getTotalCount(), 2);
        QVERIFY(dialog->list()->isItemSelected(0));
        QCOMPARE(dialog->m_pImportPathText->text(), packages);
        QCOMPARE(dialog->otlFileName->text(), QStringLiteral("roses"));
        QCOMPARE(dialog->otlVolume->text(), QStringLiteral("Roses"));
        QCOMPARE(dialog->otlDiskSpace->text(), QStringLiteral("12.5 MB"));
        // addPackage sets no category, dimension or resolution, so these three come from the
        // defaults of Package.
        QCOMPARE(dialog->otlCategory->text(), QStringLiteral("Nature"));
        QCOMPARE(dialog->otlDimension->text(), QStringLiteral("30 x 20 cm"));
        QCOMPARE(dialog->otlDPI->text(), QStringLiteral("300"));
        QCOMPARE(dialog->otlBrushes->text(), QStringLiteral("1"));
        QCOMPARE(dialog->otlItemselected->text(), QStringLiteral("1"));
        QVERIFY(QFile::exists(dialog->previewPath()));
        QVERIFY(!dialog->otlpreviewImage->pixmap().isNull());
        QVERIFY(dialog->otlSelectAll->isEnabled());
        QVERIFY(dialog->otlStartStopBtn->isEnabled());

        // A folder without packages: nothing to select or start.
        dialog->setImportPath(folder(QStringLiteral("empty")));
        QCOMPARE(dialog->list()->getTotalCount(), 0);
        QVERIFY(!dialog->otlSelectAll->isEnabled());
        QVERIFY(!dialog->otlStartStopBtn->isEnabled());
        QVERIFY(dialog->otlVolume->text().isEmpty());

        // The preview folder goes with the dialog.
        const QString preview = platform::Places::path(platform::Place::TempPackage);
        dialog.reset();
        QVERIFY(!QFileInfo::exists(preview));
    }

    void aPipeOrADeviceInTheFolderIsLeftOutAndNeverWaitedOn()
    {
        // A pipe that sorts first would be read at once: an open of it waits for a writer.
        const QString packages = folder(QStringLiteral("packages"));
        const QString pipe = packages + QStringLiteral("/evil.exe");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // A device that can be read without end: reading it as a package would not stop by itself.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), packages + QStringLiteral("/f.exe")));
        // A link to the pipe, so a check that looks only at the link and not at what it leads to
        // would let the pipe in.
        QVERIFY(QFile::link(pipe, packages + QStringLiteral("/g.exe")));
        QVERIFY(addPackage(packages, QStringLiteral("roses.exe"), u"Roses", u"12.5 MB"));
        auto dialog = makeDialog();
        {
            // A wait for the pipe is freed after a while, and fails the test.
            const jorv::test::PipeUnblocker unblocker({pipe}, std::chrono::seconds(5));
            dialog->setImportPath(packages);
            QVERIFY2(!unblocker.fired(), "the dialog waited for a writer of the pipe");
        }
        QCOMPARE(dialog->list()->getTotalCount(), 1);
        QString first;
        dialog->list()->getItemText(0, &first);
        QCOMPARE(first, packages + QStringLiteral("/roses.exe"));
        QCOMPARE(dialog->otlVolume->text(), QStringLiteral("Roses"));
    }

    void sumsOfTheSelection()
    {
        const QString packages = folder(QStringLiteral("packages"));
        // The sums expected below: 1000 + 500 KB are 1536000 bytes, or 1.46 MB, and 1024 + 1024 MB
        // needed are 2.00 GB. The spaces around the second field must not change its value.
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1024 MB", 1000 * 1024));
        QVERIFY(addPackage(packages, QStringLiteral("b.exe"), u"B", u" 1024 MB ", 500 * 1024));
        auto dialog = makeDialog();
        dialog->setImportPath(packages);

        dialog->otlSelectAll->click();
        QCOMPARE(dialog->list()->getSelectedItemCount(), 2);
        QCOMPARE(dialog->otlItemselected->text(), QStringLiteral("2"));
        QCOMPARE(dialog->otlFileSize->text(), QStringLiteral("1.46 MB"));
        QCOMPARE(dialog->otlDiskSpace->text(), QStringLiteral("2.00 GB"));

        // A click shows the needed total in megabytes only, and turns select-all off.
        dialog->onClick();
        QCOMPARE(dialog->otlDiskSpace->text(), QStringLiteral("2048.00 MB"));
        QVERIFY(!dialog->otlSelectAll->isChecked());

        // Changing the list directly does not bring the fields up to date here; the call of
        // onClick() does, as after a click of the user.
        dialog->list()->deSelectAll();
        dialog->list()->selectItem(0, 0, true);
        dialog->onClick();
        // 1024000 bytes are below 1 MB, so the size is shown in kilobytes.
        QCOMPARE(dialog->otlFileSize->text(), QStringLiteral("1000.00 KB"));
        QCOMPARE(dialog->otlVolume->text(), QStringLiteral("A"));

        dialog->list()->deSelectAll();
        dialog->onClick();
        // With nothing selected the two sums show a single space, not 0 and not an empty text.
        QCOMPARE(dialog->otlFileSize->text(), QStringLiteral(" "));
        QCOMPARE(dialog->otlDiskSpace->text(), QStringLiteral(" "));

        // onClick() has left the box unchecked, so the first click selects all and the second
        // clears the selection again.
        dialog->otlSelectAll->click();
        dialog->otlSelectAll->click();
        QCOMPARE(dialog->list()->getSelectedItemCount(), 0);
        QVERIFY(dialog->otlVolume->text().isEmpty());
    }

    void nothingSelectedStartsNothing()
    {
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1 MB"));
        auto dialog = makeDialog();
        dialog->setImportPath(packages);
        dialog->list()->deSelectAll();
        // Must exist before the click: the alert is raised inside it, and the list is compared
        // right afterwards without waiting.
        AlertTestHook hook;
        dialog->otlStartStopBtn->click();
        QCOMPARE(texts(hook), QStringList{QStringLiteral("None_Selected_MSG")});
        QVERIFY(!dialog->isImporting());
    }

    void theNeedMustBeBelowTheFreeSpace_data()
    {
        QTest::addColumn<qint64>("freeMegabytes");
        QTest::addColumn<bool>("imports");
        // The two packages need 600 + 500 = 1100 MB. Exactly that much free is refused; one more
        // megabyte lets the import run.
        QTest::newRow("1100 MB free") << qint64(1100) << false;
        QTest::newRow("1101 MB free") << qint64(1101) << true;
    }

    void theNeedMustBeBelowTheFreeSpace()
    {
        QFETCH(qint64, freeMegabytes);
        QFETCH(bool, imports);
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"600 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("b.exe"), u"B", u"500 MB"));
        m_free = std::uint64_t(freeMegabytes) * kMegabyte;
        auto dialog = makeDialog();
        dialog->setImportPath(packages);
        dialog->otlSelectAll->click();
        AlertTestHook hook;
        // Connected before the click, so that an import which ends quickly is not missed.
        QSignalSpy finished(dialog.get(), &ImportTemplateDlgController::importFinished);
        dialog->otlStartStopBtn->click();
        // The refusal comes within the click and no import starts, so there is no signal to wait
        // for.
        if (!imports) {
            QCOMPARE(texts(hook), QStringList{QStringLiteral("IDS_DISKSPACE_FULL")});
            QVERIFY(!dialog->isImporting());
            QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/A"))));
            return;
        }
        QVERIFY(finished.wait(20000));
        QCOMPARE(texts(hook), QStringList{QStringLiteral("Import_sucess")});
        QCOMPARE(hook.records().back().text, summary(2, 2));
        // The record is named art\A.png: only its last part is kept, below a folder named after
        // the volume.
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/A/A.png"))));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/B/B.png"))));
        // A finished import clears the selection and brings the buttons back to their state before
        // the start.
        QCOMPARE(dialog->list()->getSelectedItemCount(), 0);
        QVERIFY(!dialog->otlSelectAll->isChecked());
        QVERIFY(dialog->otlStopBtn->isHidden());
        QVERIFY(!dialog->otlStartStopBtn->isHidden());
        QVERIFY(dialog->otlCloseBtn->isEnabled());
        // QCOMPARE wants both sides of the same type, hence the cast.
        QCOMPARE(int(m_categories.size()), 2);
        QCOMPARE(m_categories[0].kind, 4);
        QCOMPARE(m_categories[0].name, QStringLiteral("A"));
    }

    void noAlbumFolderMeansNoFreeSpace()
    {
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1 MB"));
        gallery::package::ImportTemplateHost host;
        // The free space reported is 1 TiB, so the refusal can come only from the empty album
        // folder. The host has no kind folder or category callback, because no import may start.
        host.albumFolder = [] { return QString(); };
        host.freeBytes = [](const QString&) { return std::optional<std::uint64_t>(1ull << 40); };
        ImportTemplateDlgController dialog(std::move(host));
        dialog.setImportPath(packages);
        AlertTestHook hook;
        dialog.otlStartStopBtn->click();
        QCOMPARE(texts(hook), QStringList{QStringLiteral("IDS_DISKSPACE_FULL")});
    }

    void stopInTheSecondOfThree_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("done");
        // With Yes the package at work is still finished and counted, so 2 of 3 are done; with No
        // the third follows.
        QTest::newRow("Yes ends") << true << 2;
        QTest::newRow("No goes on") << false << 3;
    }

    void stopInTheSecondOfThree()
    {
        QFETCH(bool, stop);
        QFETCH(int, done);
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("1.exe"), u"P1", u"1 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("2.exe"), u"P2", u"1 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("3.exe"), u"P3", u"1 MB"));
        auto dialog = makeDialog();
        dialog->setImportPath(packages);
        dialog->otlSelectAll->click();
        // Stop is pressed while the second package unpacks.
        ImportTemplateDlgController* running = dialog.get();
        // A failed QVERIFY in here leaves only this function, but it still marks the test as
        // failed.
        m_onCategory = [running](const QString& name) {
            QVERIFY(running->otlStopBtn->isVisible());
            QVERIFY(!running->otlCloseBtn->isEnabled());
            QVERIFY(!running->list()->isEnabled());
            // The category of P2 is announced before P3 begins, so the question comes up between
            // the two.
            if (name == QLatin1String("P2"))
                running->otlStopBtn->click();
        };
        // Answers by key: the default button is Yes and the alternate one No, as checked below.
        // The summary alert gets the default too.
        AlertTestHook hook([stop](const platform::AlertRecord& record) {
            if (record.request.textKey == QLatin1String("Import_Abort"))
                return stop ? platform::Alert::DefaultReturn : platform::Alert::AlternateReturn;
            return platform::Alert::DefaultReturn;
        });
        QSignalSpy finished(dialog.get(), &ImportTemplateDlgController::importFinished);
        dialog->otlStartStopBtn->click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(texts(hook),
                 (QStringList{QStringLiteral("Import_Abort"), QStringLiteral("Import_sucess")}));
        const platform::AlertRecord question = hook.records().front();
        QCOMPARE(question.request.style, platform::AlertStyle::Question);
        QCOMPARE(question.request.defaultButtonKey, QStringLiteral("Yes"));
        QCOMPARE(question.request.alternateButtonKey, QStringLiteral("No"));
        QCOMPARE(hook.records().back().text, summary(done, 3));
        // The third package lands exactly when the answer was No.
        QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/P3/P3.png"))), !stop);
        QVERIFY(!dialog->isImporting());
    }

    void aDamagedPackageIsNamedAndSkipped()
    {
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1 MB"));
        // Only the volume name is bad, so the name alone is what gets the package refused.
        Package evil;
        evil.volume = u"../evil";
        QVERIFY(writePackage(packages + QStringLiteral("/b.exe"), evil));
        auto dialog = dialogWithAllSelected(packages);
        AlertTestHook hook;
        QSignalSpy finished(dialog.get(), &ImportTemplateDlgController::importFinished);
        dialog->otlStartStopBtn->click();
        QVERIFY(finished.wait(20000));
        expectOneSkipped(hook, QStringLiteral("b.exe"), 1, 2);
        // The helper's failure does not end this test, so it has to be asked for here.
        if (QTest::currentTestFailed())
            return;
        // From kinds/Brushes the name ../evil leads to kinds/evil; the next line looks one folder
        // further up.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("kinds/evil"))));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("evil"))));
    }

    void anExceptionOnTheWorkerFailsOnlyItsPackage()
    {
        // Memory running out while one package unpacks: that package is reported, the next one
        // is imported, and the program goes on.
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("b.exe"), u"B", u"1 MB"));
        auto dialog = dialogWithAllSelected(packages);
        // Atomic because the hook runs on the worker thread while the variable belongs to the
        // test's thread.
        std::atomic<bool> thrown{false};
        m_onKindFolder = [&thrown] {
            // exchange() returns the value before it, false only for the first caller: a.exe meets
            // the exception and b.exe does not.
            if (!thrown.exchange(true))
                throw std::bad_alloc();
        };
        AlertTestHook hook;
        QSignalSpy finished(dialog.get(), &ImportTemplateDlgController::importFinished);
        dialog->otlStartStopBtn->click();
        QVERIFY(finished.wait(20000));
        expectOneSkipped(hook, QStringLiteral("a.exe"), 1, 2);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/B/B.png"))));
        // The exception came before the kind folder was asked for in earnest, so nothing of
        // package A may be on disk.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("kinds/Brushes/A"))));
        QVERIFY(!dialog->isImporting());
        QVERIFY(dialog->otlCloseBtn->isEnabled());
    }

    void theWindowStaysWhileImporting()
    {
        const QString packages = folder(QStringLiteral("packages"));
        QVERIFY(addPackage(packages, QStringLiteral("a.exe"), u"A", u"1 MB"));
        QVERIFY(addPackage(packages, QStringLiteral("b.exe"), u"B", u"1 MB"));
        auto dialog = makeDialog();
        dialog->setImportPath(packages);
        dialog->otlSelectAll->click();
        ImportTemplateDlgController* running = dialog.get();
        bool stayed = false;
        m_onCategory = [running, &stayed](const QString&) {
            // Closing is tried from inside the import; the window must still be visible right
            // after it.
            running->close();
            stayed = stayed || running->isVisible();
        };
        AlertTestHook hook;
        QSignalSpy finished(dialog.get(), &ImportTemplateDlgController::importFinished);
        dialog->otlStartStopBtn->click();
        QVERIFY(finished.wait(20000));
        QVERIFY(stayed);
        // Once the import has ended, the same dialog does close.
        dialog->otlCloseBtn->click();
        QVERIFY(!dialog->isVisible());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc makes for it has to be
// included below; without that include the program would not link.
JORV_QTEST_MAIN(ImportTemplateDlgTest)
#include "ImportTemplateDlgTest.moc"
