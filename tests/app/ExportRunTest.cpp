// The export run: pages written by the composer on the worker thread, the log, the names, the
// follow-up by dialog mode, stops and the checks before the first page.
#include "HeadlessController.h"
#include "fakes/AppFakes.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/DocumentServices.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace {

using platform::Alert;

// The controller as the page documents' host, counting the calls that reach it off the GUI
// thread: its state (the missing-file flag and text, the logs) belongs to the GUI thread.
class ThreadCheckingHost final : public IDocumentHost {
public:
    explicit ThreadCheckingHost(std::shared_ptr<IDocumentHost> inner)
        : m_inner(std::move(inner))
    {
    }
    std::atomic<int> offGuiThread{0};

    int docCounter() const override { return at().docCounter(); }
    void setDocCounter(int count) override { at().setDocCounter(count); }
    bool isNew() const override { return at().isNew(); }
    void setIsNew(bool isNew) override { at().setIsNew(isNew); }
    void setCurrentAlbIdx(int index) override { at().setCurrentAlbIdx(index); }
    CAlbumManager* albumManager() const override { return at().albumManager(); }
    bool fromTemplate() const override { return at().fromTemplate(); }
    void refreshStoryBoard() override { at().refreshStoryBoard(); }
    int dlgForExport() const override { return at().dlgForExport(); }
    bool importPages() const override { return at().importPages(); }
    bool pagesImported() const override { return at().pagesImported(); }
    bool modifyPageInfo() const override { return at().modifyPageInfo(); }
    bool fullScreenMode() const override { return at().fullScreenMode(); }
    void setTemplateFlagOn(bool on) override { at().setTemplateFlagOn(on); }
    void closeDocWhenVirtualMemoryIsLow() override { at().closeDocWhenVirtualMemoryIsLow(); }
    void updateFilListFromUndoManager(CPaintObj* object, bool blDelete) override
    {
        at().updateFilListFromUndoManager(object, blDelete);
    }
    void calculatePageDimensions() override { at().calculatePageDimensions(); }
    void closeAlbum() override { at().closeAlbum(); }
    bool shouldCloseAlbum() const override { return at().shouldCloseAlbum(); }
    IPageDocument* getActiveDoc() override { return at().getActiveDoc(); }
    IThumbListCtrl* albumPagesList() override { return at().albumPagesList(); }
    IThumbListCtrl* templateList() override { return at().templateList(); }
    void onUpdateprjCatalog(pageview::PageThumbHandover& handover) override
    {
        at().onUpdateprjCatalog(handover);
    }
    void setFileMissing(bool missing) override { at().setFileMissing(missing); }
    bool fileMissing() const override { return at().fileMissing(); }
    void setMissingFile(const QString& text) override { at().setMissingFile(text); }
    QString reportFolder() const override { return at().reportFolder(); }
    bool waterMarkOn() const override { return at().waterMarkOn(); }
    void notifyPageLog(const QString& pageName, const QString& pageInfo,
                       const QString& fileMode) override
    {
        at().notifyPageLog(pageName, pageInfo, fileMode);
    }
    void notifyExportLog(const QString& text, bool found) override
    {
        at().notifyExportLog(text, found);
    }
    std::optional<std::uint64_t> freeBytes(const QString& folder) const override
    {
        return at().freeBytes(folder);
    }

private:
    // All forwarding goes through here, so no forwarded call escapes the count. It must be const
    // to serve the const overrides, hence the cast to raise the counter.
    IDocumentHost& at() const
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++const_cast<ThreadCheckingHost*>(this)->offGuiThread;
        return *m_inner;
    }
    std::shared_ptr<IDocumentHost> m_inner;
};

// A log that cannot be opened reads as an empty string, so a run that wrote none fails the
// comparison with the expected text.
QString readLog(const QString& folder)
{
    QFile file(folder + "/Export.log");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Runs real exports of a small album with the composer, the system services and the dialog
// replaced by fakes. A test builds the album, sets what should go wrong, starts a run and then
// compares the files on disk, the log, the alerts, the dialog's calls and the export state. The
// dialog and the open document belong to the fixture, so they outlive the run, which TearDown ends
// before the members are destroyed.
class ExportRun : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    void SetUp() override
    {
        jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows>::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a controller that may not be set up.
        if (HasFatalFailure())
            return;
        composed = std::make_shared<jorv::test::FlatPageComposer::Shared>();
        // The lambda may be called for several composers; capturing the shared block by value lets
        // them all report to the same place.
        controller().exportParts().makeExportManager = [shared = composed] {
            return std::make_unique<jorv::test::FlatPageComposer>(shared);
        };
        auto fakeSystem = std::make_shared<jorv::test::FakeExportSystem>();
        system = fakeSystem.get();
        controller().exportParts().system = fakeSystem;
        // Installed through a static call, so it would outlast the fixture if TearDown did not
        // take it out again.
        PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        photoPath = photos.path() + "/beach.jpg";
        ASSERT_TRUE(photo.save(photoPath, "JPG"));
        // The folder must be there first: a destination that cannot be resolved counts as having
        // no free space.
        QDir().mkpath(output());
    }

    void TearDown() override
    {
        // The order matters: the run is stopped and waited for before the album it reads is taken
        // away, and the album goes before the open document it points to.
        controller().cancelExport();
        controller().waitForExport();
        controller().setAlbumData(nullptr);
        PageServices::installDocumentFactory(nullptr);
    }

    QString output() const { return out.path() + "/export"; }

    std::unique_ptr<QUBDocument> pageDocument(const QString& photo)
    {
        auto document = std::make_unique<QUBDocument>();
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({600, 300});
        canvas->setDPI(100);
        document->setCanvasData(canvas);
        if (!photo.isEmpty()) {
            auto object = std::make_shared<CPaintPhoto>(platform::Rect{-100, -50, 200, 100});
            object->setPhotoFileName(photo);
            document->Add(object, false);
        }
        return document;
    }

    // An album of pageCount pages whose page files hold a photo each (missing photos where asked);
    // page openPage is open (and current), the others are read from their files.
    CAlbumManager& album(int pageCount, std::set<int> missing = {}, int openPage = 0)
    {
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(saved.path());
        album->setProjName("Trip");
        album->setAlbumSize({600, 300});
        album->setDPI(100);
        QDir().mkpath(saved.path() + "/Trip");
        for (int i = 0; i < pageCount; ++i) {
            auto document = pageDocument(missing.count(i) ? photos.path() + "/lost/gone.jpg"
                                                          : photoPath);
            if (i == openPage) {
                // The album and the page windows get plain pointers. Moving the unique_ptr into
                // the fixture keeps the object at the same address, so they stay valid.
                album->addActiveDoc(document.get(), i);
                pages->external = document.get();
                openDocument = std::move(document);
            } else {
                // A null document keeps the page's place in the album as closed; the document
                // built here is saved to the page file and then dropped.
                album->addActiveDoc(nullptr, i);
                EXPECT_TRUE(document->onSaveDocument(album->getPagePath(i, ".xpg")));
            }
        }
        controller().setAlbumData(std::move(album));
        return *controller().album();
    }

    // Starts a run of the mode for the dialog and waits for its end.
    void run(int mode)
    {
        // Each call sets these fields again, so a test that needs another path or extension must
        // start the export itself.
        dialog.values.filePath = output();
        dialog.values.szExt = "jpg";
        dialog.values.m_szFileType = "image/jpeg";
        dialog.values.m_nDPI = 100;
        // Set anew for each start, because a finished run leaves the mode at None.
        controller().exportState().m_nDlgForExport = app::ExportMode(mode);
        controller().exportState().m_Exporthwnd = &dialog;
        controller().exportPages(&dialog);
        // After this the run is over, and the tests can read the fakes' lists without taking their
        // locks.
        controller().waitForExport();
    }

    QStringList exported() const { return QDir(output()).entryList(QDir::Files, QDir::Name); }

    std::shared_ptr<jorv::test::FlatPageComposer::Shared> composed;
    jorv::test::FakeExportSystem* system = nullptr;
    jorv::test::FakeExportDialog dialog;
    std::unique_ptr<QUBDocument> openDocument;
    jorv::test::TempDir saved;
    jorv::test::TempDir photos;
    jorv::test::TempDir out;
    QString photoPath;
};

TEST_F(ExportRun, EveryPageIsWrittenOnTheWorkerAndLoggedAfterwards)
{
    album(3);
    platform::AlertTestHook alerts;
    run(0);
    EXPECT_EQ(exported(), QStringList({"Page001.jpg", "Page002.jpg", "Page003.jpg"}));
    EXPECT_EQ(composed->onGuiThread, 0);
    EXPECT_EQ(dialog.offGuiThread, 0);
    EXPECT_EQ(dialog.calledWith("max"), std::vector<int>{6});
    // Each page reports -1 and then its zero-based index: -1, 0 for the first page, -1, 1 for the
    // second. These two calls per page match the maximum of 6 for three pages.
    EXPECT_EQ(dialog.calledWith("progress3"), std::vector<int>({-1, 0, -1, 1, -1, 2}));
    EXPECT_EQ(dialog.calledWith("end"), std::vector<int>{0});
    EXPECT_EQ(dialog.labels, QStringList({"Page001/3", "Page002/3", "Page003/3"}));
    EXPECT_EQ(dialog.statuses.value(0), platform::Strings::localized("Exporting...") + "Label0...");
    EXPECT_EQ(controller().exportState().m_szExportedFiles, "Page001.jpg|Page002.jpg|Page003.jpg|");
    EXPECT_EQ(controller().exportState().m_szExportedPath, output());
    // The two closed pages were loaded from their files; the open page was copied.
    EXPECT_EQ(readLog(fixture.data()),
              "exported successfully\n"
              "**********\nPage002\n**********\nexported successfully\n"
              "**********\nPage003\n**********\nexported successfully\n");
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_FALSE(controller().album()->getReExportFlag());
    EXPECT_EQ(dialog.count("completed"), 1);
    EXPECT_EQ(dialog.count("login"), 1);
    // 2 is the value a finished run leaves; a start while it is 0 is refused, as a later test
    // shows.
    EXPECT_EQ(controller().exportState().m_Control, 2);
    EXPECT_EQ(controller().exportState().m_nDlgForExport, app::ExportMode::None);
    EXPECT_FALSE(controller().exportState().m_blExportOn);
    EXPECT_TRUE(controller().getExportStatus());
}

TEST_F(ExportRun, ExistingNamesGetNumbersAndSplitPagesListBothHalves)
{
    album(1);
    platform::AlertTestHook alerts;
    // An empty file takes the name. Its size is still 0 after two runs, which shows that neither
    // wrote over it.
    QFile(output() + "/Page001.jpg").open(QIODevice::WriteOnly);
    run(0);
    EXPECT_TRUE(QFile::exists(output() + "/Page001_0.jpg"));
    run(0);
    EXPECT_TRUE(QFile::exists(output() + "/Page001_1.jpg"));
    EXPECT_EQ(QFileInfo(output() + "/Page001.jpg").size(), 0);

    dialog.values.m_blSplit = true;
    run(0);
    // Page001, _0 and _1 are taken by now, so the number is 2 and the half's letter follows it.
    // The list holds this run's files alone, not those of the two before.
    EXPECT_EQ(controller().exportState().m_szExportedFiles, "Page001_2_A.jpg|Page001_2_B.jpg|");
}

TEST_F(ExportRun, AMissingPhotoIsLoggedAndTheRunEndsInAnError)
{
    // Index 1 is the second page, which lies between two good ones, so the test also shows that
    // the run goes on after it.
    album(3, {1});
    platform::AlertTestHook alerts;
    run(0);
    EXPECT_EQ(exported(), QStringList({"Page001.jpg", "Page003.jpg"}));
    const QString log = readLog(fixture.data());
    EXPECT_TRUE(log.contains("MISSING Photo     :- " + photos.path()
                             + "/lost/gone.jpg\ncould not be exported\n"))
        << log.toStdString();
    // Stops the test here if there is no alert, since records()[0] below would read past the end.
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_EXPORT_ERROR");
    EXPECT_EQ(system->opened, QStringList({fixture.data() + "/Export.log"}));
    // A page that fails ends in progress1 rather than progress3. The recorded value is 0, not the
    // page's index.
    EXPECT_EQ(dialog.calledWith("progress1"), std::vector<int>{0});
    EXPECT_EQ(dialog.count("close-window"), 1);
    // No follow-up: the album still needs exporting and no order step runs.
    EXPECT_TRUE(controller().album()->getReExportFlag());
    EXPECT_EQ(dialog.count("completed"), 0);
    EXPECT_EQ(dialog.count("login") + dialog.count("iso") + dialog.count("burn"), 0);
}

TEST_F(ExportRun, PagesAreCheckedForMissingFilesOnTheGuiThread)
{
    album(3, {1, 2});
    // Kept so that the controller's own host can be put back; the host is installed through a
    // static call and would otherwise stay in place after the test.
    const std::shared_ptr<IDocumentHost> controllerHost = DocumentServices::host();
    auto checking = std::make_shared<ThreadCheckingHost>(controllerHost);
    // Installed after the album is built, so the calls made while building it do not go through
    // the counter.
    DocumentServices::installHost(checking);
    platform::AlertTestHook alerts;
    run(0);
    DocumentServices::installHost(controllerHost);
    EXPECT_EQ(checking->offGuiThread, 0);
    EXPECT_EQ(exported(), QStringList({"Page001.jpg"}));
    const QString log = readLog(fixture.data());
    // Both pages use the same lost path, so the entry must appear twice: a single one would mean
    // that the run stopped at the first missing photo.
    EXPECT_EQ(log.count("MISSING Photo     :- " + photos.path()
                        + "/lost/gone.jpg\ncould not be exported\n"),
              2)
        << log.toStdString();
    EXPECT_EQ(dialog.calledWith("progress1"), std::vector<int>({0, 0}));
}

TEST_F(ExportRun, AnUnwrittenPageIsAnErrorNeverASuccess)
{
    album(2);
    // The composer is called for page index 1 but writes no file. The run has to notice this on
    // its own, as exportPage returns nothing.
    composed->unwritten = {1};
    platform::AlertTestHook alerts;
    run(0);
    EXPECT_EQ(exported(), QStringList({"Page001.jpg"}));
    EXPECT_EQ(readLog(fixture.data()),
              "exported successfully\n**********\nPage002\n**********\ncould not be exported\n");
    EXPECT_EQ(controller().exportState().m_szExportedFiles, "Page001.jpg|");
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_EXPORT_WRITE_ERROR");
    EXPECT_TRUE(alerts.records()[0].text.contains(output() + "/Page002.jpg"));
    EXPECT_TRUE(controller().album()->getReExportFlag());
    EXPECT_EQ(dialog.count("login") + dialog.count("iso") + dialog.count("burn"), 0);
}

TEST_F(ExportRun, AnUnresolvableDestinationStopsBeforeTheFirstPage)
{
    album(2);
    platform::AlertTestHook alerts;
    // run would set the path back to the existing folder, so the export is started by hand. This
    // folder is never created.
    dialog.values.filePath = out.path() + "/nowhere";
    controller().exportState().m_nDlgForExport = app::ExportMode::Export;
    controller().exportPages(&dialog);
    controller().waitForExport();
    // No free value is set in the fake, so it asks the base class; for a folder that cannot be
    // resolved the state ends up at 0, less than the page needs.
    EXPECT_EQ(controller().exportState().lFreeDiskSpace, 0u);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_DISKSPACE_FULL");
    EXPECT_TRUE(composed->pages.empty());
    // The dialog is told of the end even though no page was tried.
    EXPECT_EQ(dialog.calledWith("end"), std::vector<int>{0});
    EXPECT_EQ(controller().exportState().m_Control, 2);
}

TEST_F(ExportRun, TheEstimateDecidesWhetherThePageFits)
{
    album(1);
    platform::AlertTestHook alerts;
    // The open page is the current document: 600 x 300 pixels.
    const std::uint64_t estimate = 600u * 300u * 3u + 102400u;
    // 642,400 / 5 = 128,480 bytes for lower-case jpg, so 128,481 free bytes just suffice.
    system->free = estimate / 5 + 1;
    run(0);
    EXPECT_EQ(alerts.count(), 0);
    // Upper-case JPG is not divided: 642,400 bytes are needed against 128,481 free, so the same
    // page no longer fits.
    dialog.values.szExt = "JPG";
    controller().exportState().m_nDlgForExport = app::ExportMode::Export;
    controller().exportPages(&dialog);
    controller().waitForExport();
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_DISKSPACE_FULL");
}

TEST_F(ExportRun, AStopInTheExportDialogSkipsTheRemainingPages)
{
    album(4);
    platform::AlertTestHook alerts;
    // The stop arrives while the first page's label is asked for.
    class StoppingDialog : public jorv::test::FakeExportDialog {
    public:
        QString getExportingPageName(int index, QUBDocument* document) override
        {
            // Index 1 is the second page. The stop does not break off a page already under way, so
            // indexes 0 and 1 are composed and 2 and 3 are skipped.
            if (index == 1)
                QUBController::shared()->cancelExport();
            return jorv::test::FakeExportDialog::getExportingPageName(index, document);
        }
        void onUpdateExport(int w, int l) override
        {
            // Read at this moment because the flag is cleared again by the time the run is over,
            // as the test checks further down.
            abortSeen = QUBController::shared()->exportState().m_abortFlag;
            jorv::test::FakeExportDialog::onUpdateExport(w, l);
        }
        bool abortSeen = false;
    } stopping;
    // This dialog is local to the test, so run, which is tied to the fixture's dialog, cannot be
    // used, and the wait below must come before the function ends.
    stopping.values.filePath = output();
    stopping.values.szExt = "jpg";
    controller().exportState().m_nDlgForExport = app::ExportMode::Export;
    controller().exportPages(&stopping);
    controller().waitForExport();
    EXPECT_EQ(composed->pages, std::vector<int>({0, 1}));
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_FALSE(controller().getExportStatus());
    EXPECT_FALSE(controller().exportState().m_abortFlag);
    EXPECT_EQ(stopping.count("end"), 1);
    // The dialog's end of the run still sees the stop (it removes the export folder then).
    EXPECT_TRUE(stopping.abortSeen);
    EXPECT_EQ(stopping.count("completed"), 0);
    EXPECT_EQ(stopping.offGuiThread, 0);
}

TEST_F(ExportRun, AStartDuringARunStartsNothing)
{
    album(1);
    // Makes the controller act as if a run were under way, without a real thread that the test
    // would have to race.
    controller().exportState().m_Control = 0;
    platform::AlertTestHook alerts;
    controller().exportState().m_nDlgForExport = app::ExportMode::Email;
    dialog.values.pageList = {{"Page001", true}};
    controller().exportPages(&dialog);
    EXPECT_FALSE(controller().exportState().bExportIsOn);
    EXPECT_EQ(dialog.count("start-shown"), 1);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_DLGEXPORT_MSG2");
    // Back to the value a finished run leaves, before TearDown cancels and waits.
    controller().exportState().m_Control = 2;
}

// Only the pages chosen in the dialog's list are mailed.
TEST_F(ExportRun, EmailRunsCollectTheFilesOfTheChosenPagesAndSend)
{
    album(3);
    platform::AlertTestHook alerts;
    controller().exportState().oFlagEmailPage = true;
    controller().exportState().oFlagExportEmail = true;
    // Leaving out the middle page separates a page's own number from its place among the chosen:
    // the second file sent is Page003.
    dialog.values.pageList = {{"Page001", true}, {"Page002", false}, {"Page003", true}};
    run(2);
    EXPECT_EQ(composed->pages, std::vector<int>({0, 2}));
    EXPECT_EQ(controller().exportState().marrFilePathArray,
              QStringList({output() + "/Page001.jpg", output() + "/Page003.jpg"}));
    EXPECT_EQ(dialog.statuses.value(1),
              platform::Strings::localized("Generating Email...") + "Page003...");
    // The progress names the page written, not the one at its place among the chosen.
    EXPECT_EQ(dialog.labels, QStringList({"Page001/2", "Page003/2"}));
    EXPECT_EQ(dialog.count("mail"), 1);
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(ExportRun, AMailOfALayFlatBookNamesTheSpreadsItsFilesHold)
{
    // Six pages without a cover, the first on the left: three spread files.
    CAlbumManager& book = album(3);
    book.setIsPanaromic(true);
    // The album was built with three documents, one per spread, so the page count is raised to 6
    // by hand.
    book.setNoOfPages(6);
    platform::AlertTestHook alerts;
    controller().exportState().oFlagEmailPage = true;
    controller().exportState().oFlagExportEmail = true;
    dialog.values.pageList = {{"a", true}, {"b", true}, {"c", true}};
    run(2);
    // Spread index i covers pages 2i + 1 and 2i + 2: index 1 gives 3 and 4. The total after the
    // slash counts files, not pages.
    EXPECT_EQ(dialog.labels,
              QStringList({"Page001 - Page002/3", "Page003 - Page004/3", "Page005 - Page006/3"}));
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(ExportRun, SlideShowsWriteOneJpegPerPageAndOfferTheResult)
{
    album(2);
    // The hook answers the closing question with the default button, which accepts the offer, so
    // the show is opened.
    platform::AlertTestHook alerts(Alert::DefaultReturn);
    QDir().mkpath(output() + "/SlideShow_Temp");
    run(1);
    const QStringList slides
        = QDir(output() + "/SlideShow_Temp").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    // Must be fatal, because slides.first() needs a list that is not empty.
    ASSERT_EQ(slides.size(), 2);
    // The slides are upright: the frame's top row is the picture's top.
    const QImage first(output() + "/SlideShow_Temp/" + slides.first());
    ASSERT_EQ(first.size(), QSize(1024, 768));
    // Row 10 lies in the red upper half and row 750 in the white lower half. Red is high in both,
    // so green tells them apart; JPEG is lossy, hence limits instead of exact values.
    EXPECT_GT(first.pixelColor(512, 10).red(), 200);
    EXPECT_LT(first.pixelColor(512, 10).green(), 60);
    EXPECT_GT(first.pixelColor(512, 750).green(), 200);
    // Counts the slides done, so it starts at 1, unlike the zero-based page indexes.
    EXPECT_EQ(dialog.calledWith("slide"), std::vector<int>({1, 2}));
    EXPECT_EQ(dialog.calledWith("slides-end"), std::vector<int>{0});
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SLIDESHOW_MSG6");
    EXPECT_EQ(system->opened, QStringList({"/shows/show.mov"}));
    EXPECT_EQ(dialog.offGuiThread, 0);
}

TEST_F(ExportRun, ASlideShowStopsAtAPageWithAMissingPhoto)
{
    album(2, {1});
    platform::AlertTestHook alerts;
    QDir().mkpath(output() + "/SlideShow_Temp");
    run(1);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SLIDESHOW_MSG5");
    // Unlike a page export, which goes on past a missing photo, the slide show is cancelled and
    // does not report its end.
    EXPECT_EQ(dialog.count("cancel"), 1);
    EXPECT_EQ(dialog.count("slides-end"), 0);
    EXPECT_FALSE(controller().getExportStatus());
}

TEST_F(ExportRun, PageEditsAreRefusedWhileARunReadsTheAlbum)
{
    album(1);
    // Set by hand: the menu check answers to this flag, so no run has to be started.
    controller().exportState().m_blExportOn = true;
    EXPECT_FALSE(controller().validateMenuItem("onEditSelectAll:").enabled);
    EXPECT_TRUE(controller().validateMenuItem("showAboutDlg:").enabled);
    controller().exportState().m_blExportOn = false;
}
