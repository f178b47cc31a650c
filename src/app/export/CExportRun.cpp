/*
 * Writes an album's pages to picture files for an export, a mail or a slide show, working off the
 * GUI thread. run() takes the pages in order: fetchPage() gets a private copy and the album's
 * measures on the GUI thread, writePage() composes and saves it, and the results are gathered for
 * followUp(), which tells the user or reports the mail's end. Dialog calls are either posted or
 * waited for, and are dropped once a tracked dialog is gone. The flags in m_host.state outlive the
 * run, so cleanUp() has to come last on every way out.
 */
#include "app/export/CExportRun.h"

#include "export/ExportParts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Fs.h"
#include "platform/GuiThread.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QFile>
#include <QFileInfo>

namespace {

using platform::Alert;
using platform::Strings;

const char* const kStars = "**********";

// A document the worker owns; it is released on the GUI thread, where page documents live (they
// are targets of the global undo manager).
std::shared_ptr<QUBDocument> handOver(std::unique_ptr<QUBDocument> document)
{
    // The thread that drops the last reference waits here until the GUI thread has deleted the
    // document.
    return std::shared_ptr<QUBDocument>(document.release(), [](QUBDocument* d) {
        platform::guithread::runBlocking([d] { delete d; });
    });
}

// A copy of an open page for the worker: its archive form read back. The open page keeps its
// document version (encoding stamps the archive's version on it).
std::unique_ptr<QUBDocument> copyOfPage(QUBDocument& open)
{
    const int version = open.m_nDocVersion;
    platform::ArchiveWriter writer;
    open.encodeWithCoder(writer);
    // Put back at once after encoding, before anything else can see the open page with the
    // archive's version.
    open.m_nDocVersion = version;
    platform::ArchiveReader reader(writer.data());
    auto copy = QUBDocument::initWithCoder(reader);
    // The copy would otherwise carry the stamped version, not the page's own. A failed read gives
    // null, which fillPage() passes on as a page without a document.
    if (copy)
        copy->m_nDocVersion = version;
    return copy;
}

// Takes the album's measures by value, so that a page can be composed later without going back to
// the album, which is read on the GUI thread. The resolution comes from the export settings
// instead.
exportlib::ExportPageFacts factsOf(const CAlbumManager& album, std::int32_t dpi)
{
    exportlib::ExportPageFacts facts;
    facts.albumTopMargin = album.getAlbumTopMargin();
    facts.albumLeftMargin = album.getAlbumLeftMargin();
    facts.centerMargin = album.centerMargin();
    facts.coverPageTopMargin = album.coverPageTopMargin();
    facts.coverPageLeftMargin = album.coverPageLeftMargin();
    facts.spineWidth = album.spineWidth();
    facts.bindWidth = album.bindWidth();
    facts.panoramic = album.isPanaromic();
    facts.hasCoverPage = album.hasCoverPage();
    facts.firstPageRight = album.isFirstPagePosInRight();
    facts.albumPages = album.getNoOfAlbumPages();
    facts.nDPI = dpi;
    return facts;
}

bool allExist(const QStringList& files)
{
    for (const QString& file : files) {
        if (!platform::Fs::isRegularFile(file))
            return false;
    }
    // An empty list is a failure: a page that names no files has written none.
    return !files.isEmpty();
}

} // namespace

// The factory and the system are taken from m_host because the host parameter has been moved from
// by then; m_host must therefore be declared before them. m_dialogHasObject records whether a
// dialog object was given at all, since a tracked pointer that has become null cannot tell
// "destroyed" from "never there".
CExportRun::CExportRun(app::ExportHost host, std::shared_ptr<ExportInfo> info, app::ExportMode mode,
                       IExportDialog* dialog, QObject* dialogObject,
                       exportnaming::AlbumLayout album, std::uint64_t freeBytes)
    : m_host(std::move(host))
    , m_info(std::move(info))
    , m_mode(mode)
    , m_dialog(dialog)
    , m_dialogObject(dialogObject)
    , m_dialogHasObject(dialogObject != nullptr)
    , m_album(album)
    , m_freeBytes(freeBytes)
    , m_makeExportManager(m_host.parts.makeExportManager)
    , m_system(m_host.parts.system)
{
}

// Posts the call and returns at once. The call may run long after the caller has moved on, so it
// must capture by value; use onDialog() for anything that refers to the caller's locals.
void CExportRun::toDialog(std::function<void(IExportDialog&)> call)
{
    if (!m_dialog)
        return;
    IExportDialog* dialog = m_dialog;
    QPointer<QObject> guard = m_dialogObject;
    const bool guarded = m_dialogHasObject;
    platform::guithread::post(guarded ? guard.data() : nullptr,
                              [dialog, guard, guarded, call = std::move(call)] {
                                  // Tested again at delivery, because the dialog can be destroyed
                                  // while the call is queued. A dialog without an object cannot be
                                  // tracked and is called regardless.
                                  if (!guarded || guard)
                                      call(*dialog);
                              });
}

// Waits for the call to finish, so it may capture locals by reference. The test and the call run
// in one piece on the GUI thread. When the dialog is gone the call is skipped without notice, and
// such locals keep the values they had.
void CExportRun::onDialog(const std::function<void(IExportDialog&)>& call)
{
    platform::guithread::runBlocking([&] {
        if (m_dialog && (!m_dialogHasObject || m_dialogObject))
            call(*m_dialog);
    });
}

CExportRun::Page CExportRun::fetchPage(int index, int slide)
{
    Page page;
    // Filling and checking share one blocking call, so the GUI thread does no other work between
    // the copy and the check.
    platform::guithread::runBlocking([&] {
        fillPage(page, index, slide);
        // The page's files are checked here too: the check reports through the controller's
        // missing-file state and the export log, which belong to the GUI thread.
        const auto host = DocumentServices::host();
        if (!host)
            return;
        // The return value is not used: the verdict is read from the host's missing-file flag
        // below, which fillPage() cleared beforehand.
        if (page.document)
            page.document->isValidDoc(page.name);
        page.filesMissing = host->fileMissing();
    });
    return page;
}

void CExportRun::fillPage(Page& page, int index, int slide)
{
    // Cleared for each page, or a file missing from one page would be held against the next.
    if (const auto host = DocumentServices::host())
        host->setFileMissing(false);
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    page.facts = factsOf(*album, m_info->nDPI);
    // Mailed pictures are only as large as the resolution chosen for them, and show no stock
    // picture in a template's empty photo frame.
    page.facts.drawnAtResolution = m_mode == app::ExportMode::Email;
    page.facts.emptyFramesLeftOut = m_mode == app::ExportMode::Email;
    // There are three cases: an open page document is copied, a page that is not open is loaded
    // for this run, and an open page of another kind yields no document, which run() counts as a
    // failure.
    IPageDocument* open = album->getDocPtr(index);
    if (auto* document = QUBDocument::fromPage(open)) {
        if (auto copy = copyOfPage(*document))
            page.document = handOver(std::move(copy));
    } else if (!open) {
        m_host.log(QString::fromLatin1(kStars), true);
        m_host.log(CAlbumManager::getPageName(index), true);
        m_host.log(QString::fromLatin1(kStars), true);
        IPageDocument* loaded = nullptr;
        std::unique_ptr<IPageDocument> fresh;
        // Only a freshly built document is taken, since the worker must own what it draws;
        // whatever comes back in loaded is left alone.
        album->returnUpdatedDocument(index, loaded, fresh);
        if (QUBDocument* document = QUBDocument::fromPage(fresh.get())) {
            // The same object: its owner changes from the page interface to the page document.
            (void)fresh.release();
            page.document = handOver(std::unique_ptr<QUBDocument>(document));
        }
        page.temporary = true;
    }
    if (m_mode == app::ExportMode::SlideShow) {
        // Slides are named by their own counter, which can fall behind the page index when a
        // failed slide gives its number back.
        page.name = album->getPageNameForDisplay(slide);
        return;
    }
    page.name = CAlbumManager::getPageName(index);
    page.displayName = album->getPageNameForDisplay(index);
    // This already runs on the GUI thread, so the dialog is called directly, with the same test as
    // in onDialog().
    if (m_mode == app::ExportMode::Export && m_dialog && (!m_dialogHasObject || m_dialogObject))
        page.exportLabel = m_dialog->getExportingPageName(index, page.document.get());
}

CExportRun::Question CExportRun::askAbort()
{
    const int answer = Alert::question(QStringLiteral("IDS_TITLE_EMAIL"),
                                       QStringLiteral("IDS_EMAIL_ABORT_PROCESS"))
                           .run();
    if (answer == Alert::DefaultReturn)
        return Question::Yes;
    // Any other answer is Again: the callers then neither leave the loop nor resume, so the stop
    // stays pending and the next check, if one follows, asks once more.
    return answer == Alert::AlternateReturn ? Question::No : Question::Again;
}

// The page must have a document. True means that the files are on disk, not merely that composing
// came to an end.
bool CExportRun::writePage(const Page& page, int index, const QString& path)
{
    QUBDocument& document = *page.document;
    auto manager = m_makeExportManager ? m_makeExportManager() : nullptr;
    // Without a factory, or when it gives nothing, the page counts as not written.
    if (!manager)
        return false;
    exportlib::ExportRunHooks hooks;
    hooks.running = [this] { return running(); };
    // Ticks go to the export and e-mail dialogs' page progress; a slide show counts whole pages.
    if (m_mode == app::ExportMode::Export || m_mode == app::ExportMode::Email)
        hooks.tick = [this] { toDialog([](IExportDialog& d) { d.onUpdateProgressStatus(0, 0); }); };
    manager->setRunHooks(std::move(hooks));
    manager->setPageFacts(page.facts);
    if (m_mode != app::ExportMode::SlideShow) {
        manager->setCount();
        document.setPageCnt(index);
        // All three flags are needed: the two mail flags and the watermark choice. With any one of
        // them off, the page is written without a watermark.
        const bool waterMark = m_host.state.oFlagEmailPage && m_host.state.oFlagExportEmail
            && m_host.state.m_blWaterMarkOn;
        manager->exportPage(document, path, m_info->strFileType, waterMark, m_info->blCenterFold,
                            m_info->blSplit, false);
        // exportPage() is judged by its files: a split page succeeds only when every file expected
        // for it exists.
        return allExist(exportnaming::writtenFiles(path, m_info->blSplit));
    }
    // These pointers are borrowed from the document and are valid only while the page holds it.
    std::vector<CPaintObj*> objects;
    for (const auto& object : document.getObjects())
        objects.push_back(object.get());
    CCanvasData* canvas = document.canvasData();
    const auto slide = canvas ? manager->createThumbnailImage(1024, 768, objects, *canvas, true,
                                                              m_host.state.m_blWaterMarkOn)
                              : nullptr;
    // The frame holds the page's top row first; picture files keep the image library's row
    // order, bottom row first.
    if (slide)
        slide->rotateFlip(6);
    // Both the save's own answer and the file on disk must confirm the slide.
    return slide && slide->saveImageToFile(path, QStringLiteral("image/jpeg"), 75, false)
        && platform::Fs::isRegularFile(path);
}

void CExportRun::run()
{
    // Stays set until cleanUp(), which both ways out of this method call; a new early return must
    // do the same.
    m_host.state.bExportIsOn = true;
    // The old log goes first, so the log shown after a failure speaks of this run only.
    QFile::remove(platform::Places::path(platform::Place::ExportLog));
    const std::uint32_t estimate = exportnaming::spaceEstimate(m_info->docCanvasSize,
                                                               m_info->strExt);
    const int total = m_host.state.nSelectedCount;
    Outcome outcome = AllWritten;
    int k = 0;
    int slide = 0;
    // Kept apart from outcome: it marks a show ended by missing files, for which followUp() does
    // the closing itself.
    bool slideShowFailure = false;
    QString failedPage;
    // The page files that could not be written (a full disk, a read-only folder).
    QStringList unwritten;

    for (int i = 0; i < m_album.pages; ++i) {
        // A mail holds only the pages chosen in the e-mail dialog's list.
        if (m_mode == app::ExportMode::Email && !m_info->isPageSelected(i))
            continue;
        // For a slide show a stop is a question. Yes leaves the loop with the run still stopped,
        // so followUp() does not offer to play the show; No sets the running flag again and goes
        // on with this page.
        if (!running() && m_mode == app::ExportMode::SlideShow) {
            const Question answer = askAbort();
            if (answer == Question::Yes) {
                onDialog([](IExportDialog& d) { d.onUpdateExportLPARAM(1, 1); });
                break;
            }
            if (answer == Question::No)
                m_info->blRunning = true;
        }
        // Free space equal to the estimate already counts as full. This way out passes by
        // followUp(), so the dialog, the mail and the flags are all settled here.
        if (m_freeBytes <= estimate) {
            Alert::error(QStringLiteral("IDS_DISKSPACE_FULL"))
                .withButtons(QStringLiteral("Ok"))
                .run();
            if (m_mode == app::ExportMode::SlideShow)
                onDialog([](IExportDialog& d) { d.onUpdateExportLPARAM(1, 1); });
            else
                onDialog([](IExportDialog& d) { d.onUpdateExport(0, 0); });
            endMail(IExportDialog::EmailRunStopped);
            m_host.state.m_Control = 2;
            cleanUp();
            return;
        }
        // In an export or a mail a stop is final: the remaining pages are passed over one by one,
        // and the normal closing after the loop still runs.
        if (!running())
            continue;
        Page page = fetchPage(i, slide);
        if (m_mode == app::ExportMode::SlideShow)
            ++slide;
        if (page.filesMissing) {
            platform::guithread::post(nullptr, [system = m_system] { system->launchTextEditor(); });
            m_host.log(QStringLiteral("could not be exported"), true);
            page.document.reset();
            ++k;
            // A slide show ends at its first page with missing files, while an export or a mail
            // goes on to the next page. PageFailed then sticks, as no later success sets outcome
            // back.
            if (m_mode == app::ExportMode::SlideShow) {
                slideShowFailure = true;
                failedPage = page.name;
                break;
            }
            toDialog([](IExportDialog& d) { d.onUpdateProgressBar(0, 1); });
            outcome = PageFailed;
            continue;
        }
        ++k;
        QString status;
        if (m_mode == app::ExportMode::SlideShow)
            status = Strings::localized(QStringLiteral("Preparing slide(s)...")) + page.name
                + QStringLiteral("...");
        else if (m_host.state.oFlagEmailPage)
            status = Strings::localized(QStringLiteral("Generating Email...")) + page.name
                + QStringLiteral("...");
        else
            status = Strings::localized(QStringLiteral("Exporting..."))
                + (m_mode == app::ExportMode::Export ? page.exportLabel : page.name)
                + QStringLiteral("...");
        // The progress names the pages of the file being written, however many were left out.
        const QString label = Strings::format(QStringLiteral("%@/%d"), {page.displayName, total});

        // A page without a document keeps these values: it is logged and counted as failed, but
        // adds no path to the unwritten files.
        bool written = false;
        QString path;
        if (page.document) {
            if (m_mode == app::ExportMode::SlideShow) {
                platform::guithread::runBlocking([&] {
                    if (m_dialog && (!m_dialogHasObject || m_dialogObject))
                        m_dialog->setWindowTitle(status);
                });
                toDialog([k, status](IExportDialog& d) { d.onUpdateProgressBar(k, status); });
            } else {
                const ExportProgressInfo progress{
                    std::int32_t(page.document->getObjects().size()) + 2, status, label};
                toDialog([progress](IExportDialog& d) { d.onUpdateProgressBar(progress); });
            }
            path = exportnaming::uniquePagePath(
                m_info->strPath, page.name, m_info->strExt, m_info->blSplit, [](const QString& p) {
                    // Links are not followed, so a link whose target is gone still counts as a
                    // name in use.
                    return platform::Fs::exists(p, platform::LinkMode::NoFollow);
                });
            // Set before writePage() and only on the worker's document, so an open page keeps its
            // own setting.
            page.document->m_blDrwCenterLine = m_info->blCenterFold;
            if (m_mode != app::ExportMode::SlideShow)
                toDialog([](IExportDialog& d) { d.onUpdateProgressBar(-1, 3); });
            written = writePage(page, i, path);
            if (written && m_mode != app::ExportMode::SlideShow) {
                m_exportedFiles += exportnaming::exportedFilesEntry(path, m_info->blSplit);
                // The shared lists are changed on the GUI thread and only after a successful
                // write, so a mail never collects the path of a page that failed.
                platform::guithread::runBlocking([&] {
                    m_host.state.m_szExportedPath = QFileInfo(path).path();
                    m_host.state.m_szExportedFiles = m_exportedFiles;
                    if (m_mode == app::ExportMode::Email)
                        m_host.state.marrFilePathArray.append(path);
                });
            }
        }
        // A page whose composition a stop cut short is not written, and that is no failure.
        const bool cutShort = !written && page.document && !running()
            && m_mode != app::ExportMode::SlideShow;
        if (!cutShort)
            m_host.log(written ? QStringLiteral("exported successfully")
                               : QStringLiteral("could not be exported"),
                       true);
        if (!written && !cutShort) {
            if (!path.isEmpty())
                unwritten.append(path);
            // This also keeps the stop question below from being asked for a failed slide; a
            // pending stop is then raised at the top of the loop if another page follows.
            page.document.reset();
            if (m_mode == app::ExportMode::SlideShow) {
                const QString report = m_host.pageReportPath(page.name);
                if (!report.isEmpty() && QFile::exists(report)) {
                    QFile::remove(report);
                    // The failed slide's number is used again: if the page at index 3 was fetched
                    // as slide 3, the counter went to 4 and now returns to 3, so the next page is
                    // named as slide 3.
                    --slide;
                }
                outcome = SlideFailed;
            } else {
                // A page that did not reach the disk is an error, never a success.
                outcome = PageFailed;
            }
        }
        // Catches a stop made while the slide was being written. The check at the top of the loop
        // needs a further page, so without this one a stop during the last slide would go unasked.
        if (m_mode == app::ExportMode::SlideShow && page.document && !running()) {
            const Question answer = askAbort();
            if (answer == Question::Yes) {
                onDialog([](IExportDialog& d) { d.onUpdateExportLPARAM(1, 1); });
                break;
            }
            if (answer == Question::No)
                m_info->blRunning = true;
        }
        if (m_mode != app::ExportMode::SlideShow)
            toDialog([i](IExportDialog& d) { d.onUpdateProgressBar(i, 3); });
    }

    if (!slideShowFailure) {
        // Set before the dialog is told, and the dialog is told before followUp() puts any
        // question to the user.
        m_host.state.m_Control = 2;
        if (m_mode == app::ExportMode::SlideShow)
            onDialog([](IExportDialog& d) { d.onUpdateExportLPARAM(0, 0); });
        else
            onDialog([](IExportDialog& d) { d.onUpdateExport(0, 0); });
    }
    // Must precede cleanUp(), which clears the abort flag and the missing-file state that
    // followUp() still reads.
    followUp(outcome, slideShowFailure, failedPage, unwritten);
    cleanUp();
}

void CExportRun::followUp(Outcome outcome, bool slideShowFailure, const QString& failedPage,
                          const QStringList& unwritten)
{
    // The normal closing was skipped for this case, so the running flag, the control value and the
    // dialog's cancel are dealt with here.
    if (slideShowFailure) {
        m_info->blRunning = false;
        QString missing;
        platform::guithread::runBlocking([&] { missing = m_host.missingFile(); });
        Alert::error(QStringLiteral("IDS_SLIDESHOW_MSG5"), {missing, failedPage}).run();
        m_host.state.m_blExportOn = false;
        m_host.state.m_Control = 2;
        m_host.state.m_nDlgForExport = app::ExportMode::None;
        toDialog([](IExportDialog& d) { d.onCancel(); });
        return;
    }
    // Only for a plain export; a mail with failed pages reports them through endMail() further
    // down.
    if (outcome == PageFailed && m_mode == app::ExportMode::Export) {
        // The album keeps its re-export flag and nothing (disc, image, upload) follows. Files
        // that could not be written are named: the log names pages, not where they went.
        const bool named = !unwritten.isEmpty();
        std::vector<platform::Strings::Arg> arguments;
        if (named)
            arguments = {unwritten.join(QLatin1Char('\n'))};
        if (Alert::error(named ? QStringLiteral("IDS_EXPORT_WRITE_ERROR")
                               : QStringLiteral("IDS_EXPORT_ERROR"),
                         std::move(arguments))
                .run()
            == Alert::DefaultReturn) {
            const QString log = platform::Places::path(platform::Place::ExportLog);
            platform::guithread::post(nullptr,
                                      [system = m_system, log] { system->openInTextEditor(log); });
            toDialog([](IExportDialog& d) { d.closeWindow(); });
        }
        return;
    }
    if (m_mode == app::ExportMode::Export && !m_host.state.oFlagEmailPage
        && !m_host.state.m_abortFlag) {
        onDialog([this](IExportDialog& d) {
            CAlbumManager* album = m_host.album();
            // The flag is cleared before saving so that the saved project carries the change. With
            // order option 1 the album is neither changed nor saved.
            if (d.orderOptionType() != 1 && album) {
                album->setReExportFlag(false);
                album->saveProject();
            }
            d.showExportCompleted();
        });
        // Runs only after the dialog has shown its completion, because onDialog() waits.
        m_host.completed();
    }
    // Stays true when the dialog is gone, so the question is still asked; only a dialog that
    // answers false holds it back.
    bool showWritten = true;
    if (m_mode == app::ExportMode::SlideShow && running())
        onDialog([&](IExportDialog& d) { showWritten = d.slideShowWritten(); });
    if (m_mode == app::ExportMode::SlideShow && running() && showWritten) {
        const int answer = Alert::question(QStringLiteral("IDS_TITLE_SLIDESHOW"),
                                           QStringLiteral("IDS_SLIDESHOW_MSG6"))
                               .run();
        if (answer == Alert::DefaultReturn) {
            onDialog([this](IExportDialog& d) {
                // Movie state 1 leaves the result to the system to open; for any other state the
                // dialog plays it.
                if (d.getssMovieState() == 1)
                    m_system->openDocument(d.getSSPath());
                else
                    d.playBundle(d.getSSPath());
            });
        }
    }
    if (m_mode == app::ExportMode::Email && !m_host.state.oFlagEmailPage) {
        if (Alert::question(QStringLiteral("IDS_TITLE_EMAIL"), QStringLiteral("IDS_DLGEXPORT_MSG8"))
                .run()
            == Alert::DefaultReturn)
            toDialog([](IExportDialog& d) { d.close(); });
    } else if (m_mode == app::ExportMode::Email && m_host.state.oFlagExportEmail) {
        // A stop (the stop button, the dialog closed) or a page that did not reach the disk
        // leaves a mail short of pages: it is not sent.
        endMail(!running()                  ? IExportDialog::EmailRunStopped
                    : outcome == AllWritten ? IExportDialog::EmailPagesWritten
                                            : IExportDialog::EmailPagesFailed);
        return;
    }
    m_host.state.oFlagWaterMarkOn = false;
}

// Does nothing outside a mail run with oFlagExportEmail set, which is why the disk-full exit can
// call it in every mode.
void CExportRun::endMail(IExportDialog::EmailRunEnd end)
{
    if (m_mode == app::ExportMode::Email && m_host.state.oFlagExportEmail)
        toDialog([end](IExportDialog& d) { d.onThreadCompleteEMail(0, end); });
}

void CExportRun::cleanUp()
{
    // The missing-file state belongs to the GUI thread, unlike the plain flags below, which are
    // reset directly. The wait ensures that it is cleared before bExportIsOn says that the run is
    // over.
    platform::guithread::runBlocking([this] { m_host.setFileMissing(false); });
    m_host.state.m_abortFlag = false;
    m_host.state.m_blExportOn = false;
    m_host.state.m_nDlgForExport = app::ExportMode::None;
    m_host.state.bExportIsOn = false;
}
