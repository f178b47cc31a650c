// The export run's GUI side: the Export command, the start of a run, the stop request, closing
// pages before a run, the follow-up of an order and the progress label.
#include "app/controller/QUBController.h"

#include "app/DesignerModes.h"
#include "app/controller/CAlbumSaveAs.h"
#include "app/export/CExportRun.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/paint/QUBPageExport.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {

// Values of m_export.m_Control: exportPages starts a run only from kIdle, and cancelExport acts
// only during kUnderWay.
constexpr int kIdle = 2;
constexpr int kUnderWay = 0;

exportnaming::AlbumLayout layoutOf(const CAlbumManager* album)
{
    if (!album)
        return {};
    return {album->getNoOfAlbumPages(), album->isPanaromic(), album->isFirstPagePosInRight(),
            album->hasCoverPage()};
}

void showBusyAlert()
{
    platform::Alert::error(QStringLiteral("IDS_DLGEXPORT_MSG2")).run();
}

} // namespace

QString QUBController::getPageIndex(int number)
{
    return exportnaming::getPageIndex(number);
}

std::optional<std::uint64_t> QUBController::freeBytes(const QString& folder) const
{
    return platform::Fs::freeBytes(folder);
}

bool QUBController::getExportStatus() const
{
    return p_ptrExportInfo && p_ptrExportInfo->blRunning;
}

// Only raises flags and returns at once; the worker may still be going afterwards, which
// waitForExport follows through bExportIsOn. Without a running record it does nothing.
void QUBController::cancelExport()
{
    if (!p_ptrExportInfo || !p_ptrExportInfo->blRunning || m_export.m_Control != kUnderWay)
        return;
    // The run was given this same shared record in exportProcess, so the change is visible to it.
    p_ptrExportInfo->blRunning = false;
    if (m_export.m_nDlgForExport == app::ExportMode::Export)
        m_export.m_abortFlag = true;
}

void QUBController::onExportClick()
{
    IPageDocument* document = m_parts.pageWindows->currentDocument();
    if (!document)
        return;
    // A never-saved album goes through Save As first; the export continues whatever that returns.
    if (m_ptrAlbumData && CAlbumSaveAs::isNeverSaved(*m_ptrAlbumData))
        onAlbumSaveAs();
    if (auto* page = QUBDocument::fromPage(document))
        pageview::pageexport::onExportImage(*page);
}

// Turns the dialog's fields into an ExportInfo, works out how many files or pages the run covers,
// then prepares the pages and starts the worker thread. A null dialog gives default fields and
// skips the progress and button calls.
void QUBController::exportPages(IExportDialog* dialog)
{
    const app::ExportMode mode = m_export.m_nDlgForExport;
    const exportnaming::AlbumLayout layout = layoutOf(m_ptrAlbumData.get());
    const exportlib::ExportDialogFields fields = dialog ? dialog->fields()
                                                        : exportlib::ExportDialogFields{};
    auto info = std::make_shared<ExportInfo>();
    // File type, fold, split, save and close choices count for a plain export only; slide shows
    // and mails get fixed values instead.
    info->nFileType = mode == app::ExportMode::Export ? fields.m_nFilters : 1;
    info->blShouldExport = fields.m_blShouldExport;
    info->blCenterFold = mode == app::ExportMode::Export && fields.m_blCenterLine;
    info->nFoldSize = mode == app::ExportMode::Export ? fields.m_nFoldSize : 0;
    info->strFileType = fields.m_szFileType;
    info->strPath = mode == app::ExportMode::SlideShow
        ? fields.filePath + QStringLiteral("/SlideShow_Temp")
        : fields.filePath;
    info->strExt = fields.szExt;
    info->blContinueExport = mode == app::ExportMode::Export ? fields.m_blContinueExport : true;
    info->blSave = mode == app::ExportMode::Export && fields.m_blSave;
    info->pDoc = m_parts.pageWindows->currentDocument();
    if (info->pDoc)
        info->docCanvasSize = info->pDoc->getCanvasSize();
    // Names and selection marks are parallel lists: the same index means the same page.
    for (const exportlib::ExportListEntry& entry : fields.pageList) {
        info->arrPageNames.append(entry.text);
        info->arrPageSelected.push_back(entry.selected ? 1 : 0);
    }
    info->blClose = mode == app::ExportMode::Export && fields.m_blClose;
    info->blSplit = mode == app::ExportMode::Export && fields.m_blSplit;
    info->nDPI = fields.m_nDPI;
    info->nListCount = fields.nListCount;

    // A record in use by a run is never replaced.
    const bool busy = m_export.m_Control != kIdle || m_export.bExportIsOn;
    // While busy, the new record serves only the counting below and is dropped on return;
    // p_ptrExportInfo still belongs to the run under way.
    if (busy)
        info->blRunning = false;
    else
        p_ptrExportInfo = info;

    int count = layout.pages;
    if (mode == app::ExportMode::Export) {
        // The progress bar gets two steps for each file, so 12 files give a maximum of 24.
        count = exportnaming::fileCount(layout);
        if (dialog)
            dialog->setProgressMaximum(2 * count);
    } else if (mode == app::ExportMode::Email) {
        // A mail holds the pages chosen in the dialog's list, no others.
        count = info->selectedPageCount();
        if (count != 0 && dialog)
            dialog->setProgressMaximum(2 * count);
    }
    // A busy call must not overwrite the count or report folder of the current run.
    if (!busy) {
        m_export.nSelectedCount = count;
        if (mode == app::ExportMode::SlideShow)
            setReportFolder(info->strPath);
    }
    // Leaves before m_Control changes, so an empty choice does not block the next attempt.
    if (count < 1)
        return;

    if (busy) {
        if (mode == app::ExportMode::SlideShow && dialog) {
            dialog->setGenerateEnabled(false);
            showBusyAlert();
        } else if (mode == app::ExportMode::Email && dialog) {
            dialog->setStopShown(false);
            showBusyAlert();
        }
        return;
    }

    // Set before the save and the page closing, so a call arriving during those steps already
    // counts as busy.
    m_export.m_Control = kUnderWay;
    IPageDocument* current = m_parts.pageWindows->currentDocument();
    // clearMemoryForExport leaves the current page open and unsaved, so its edits are saved here,
    // in normal edit mode only.
    if (current && app::editModeOf(current) == app::EditMode::Normal)
        m_parts.toolbar->perform(QStringLiteral("onSaveBtnClk:"));
    m_export.m_blExportOn = true;
    clearMemoryForExport();
    m_export.lFreeDiskSpace = m_exportParts.system->freeBytes(info->strPath).value_or(0);
    m_export.m_Exporthwnd = dialog;
    if (mode == app::ExportMode::Email)
        m_export.marrFilePathArray.clear();
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // would terminate the program.
    if (m_exportThread.joinable())
        m_exportThread.join();
    // Raised before the thread exists, so waitForExport cannot miss a run that has only just
    // started.
    m_export.bExportIsOn = true;
    m_exportThread = std::thread([this] { exportProcess(); });
    if ((mode == app::ExportMode::Export || mode == app::ExportMode::Email) && dialog)
        dialog->setStopShown(true);
}

// Gives the run its way back to the controller. The completion callback is posted to the GUI
// thread, since OnExportProcessCompleted works on the dialog.
app::ExportHost QUBController::exportHost()
{
    return app::ExportHost{
        m_export,
        m_exportParts,
        [this] { return album(); },
        [this](const QString& text, bool found) { notifyExportLog(text, found); },
        [this](const QString& page) { return pageReportPath(page); },
        [this] { return missingFile(); },
        [this](bool missing) { setFileMissing(missing); },
        [this] { platform::guithread::post(this, [this] { OnExportProcessCompleted(); }); }};
}

// Body of the worker thread. The run object is built on the GUI thread because that step reads the
// dialog and the album; the blocking call makes it safe to capture the local pointer by reference.
// The run itself then executes here.
void QUBController::exportProcess()
{
    std::unique_ptr<CExportRun> run;
    platform::guithread::runBlocking([this, &run] {
        IExportDialog* dialog = m_export.m_Exporthwnd;
        run = std::make_unique<CExportRun>(exportHost(), p_ptrExportInfo, m_export.m_nDlgForExport,
                                           dialog, dialog ? dialog->dialogObject() : nullptr,
                                           layoutOf(m_ptrAlbumData.get()), m_export.lFreeDiskSpace);
    });
    run->run();
}

// Events are processed while waiting because the worker hands work to the GUI thread and blocks on
// it; a plain join at the start could leave both waiting for each other.
void QUBController::waitForExport()
{
    while (m_export.bExportIsOn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    if (m_exportThread.joinable())
        m_exportThread.join();
    // What the worker queued last (the end of the run) reaches the dialog before this returns.
    QCoreApplication::sendPostedEvents();
}

namespace {

// The facing page of the current page in the dual-page view, or -1.
int partnerOf(int current, int count, bool firstRight)
{
    // With the first page on the right, page 0 stands alone and the pairs are 1-2, 3-4; otherwise
    // they are 0-1, 2-3. A last page without a neighbour also gives -1: with four pages and the
    // first on the right, index 3 would pair with 4.
    if (firstRight && current == 0)
        return -1;
    const bool odd = current % 2 == 1;
    const int partner = (odd && !firstRight) || (!odd && firstRight) ? current - 1 : current + 1;
    return partner >= count ? -1 : partner;
}

} // namespace

// Closes the album's open pages before a run, except the current one and, in dual-page view, the
// page facing it.
void QUBController::clearMemoryForExport()
{
    if (!m_ptrAlbumData)
        return;
    CAlbumManager& album = *m_ptrAlbumData;
    IPageDocument* current = m_parts.pageWindows->currentDocument();
    const bool dualView = m_parts.toolbar->viewModeSelected();
    for (int i = 0; i < album.getNoOfAlbumPages(); ++i) {
        IPageDocument* document = album.getDocPtr(i);
        if (dualView) {
            const int partner = partnerOf(m_nCurrentAlbIdx, album.getNoOfAlbumPages(),
                                          album.isFirstPagePosInRight());
            if (partner < 0 || document == album.getDocPtr(partner))
                continue;
        }
        // A null document means there is no page window to close.
        if (!document || document == current)
            continue;
        // An edited page is saved before its window goes, so the run never costs work.
        if (CActiveAlbumPage* page = album.getActiveAlbumPage(i);
            page && document->isDocumentEdited())
            page->saveAlbumPage();
        // The album lets go of the document before its window closes, the same order as in
        // closeAllDocuments.
        album.removeDocument(i);
        m_parts.pageWindows->closeDocument(document);
    }
}

// Follow-up on the dialog once a run ends: order option 1 creates a disc image or writes the files
// to disk, and other options lead to the login view.
void QUBController::OnExportProcessCompleted()
{
    IExportDialog* dialog = m_export.m_Exporthwnd;
    if (!dialog)
        return;
    dialog->setNavigationEnabled(false);
    if (dialog->orderOptionType() != 1)
        dialog->showLoginViewAfterExportCompleted();
    else if (dialog->discImageSelected())
        dialog->createISOFile();
    else
        dialog->writeFilesToDisk();
}
