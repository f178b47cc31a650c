// The export run's GUI side: the Export command, the start of a run, the stop request, closing
// pages before a run, the follow-up of an order and the progress label.
#include "app/QUBController.h"

#include "app/CAlbumSaveAs.h"
#include "app/CExportRun.h"
#include "app/GuiThread.h"

#include "pageview/QUBDocument.h"
#include "pageview/QUBPageExport.h"
#include "platform/Alert.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {

// Starts, stops and follows an export that runs on a worker thread. exportPages copies the
// dialog's fields into a record, closes pages that are not needed and starts the thread;
// exportProcess builds the run in a blocking call to the GUI thread and then carries it out on the
// worker. The two sides meet in shared flags: m_Control and bExportIsOn keep a second run from
// starting, and blRunning carries the stop request. waitForExport keeps the GUI thread serving
// events until the worker is done.
constexpr int kExportDialog = 0;
constexpr int kSlideShow = 1;
constexpr int kEmail = 2;
// This and the next are values of m_Control, the three above are export modes; equal numbers such
// as kEmail and kIdle are not interchangeable.
constexpr int kIdle = 2;
constexpr int kUnderWay = 0;

ExportNaming::AlbumLayout layoutOf(const CAlbumManager* album)
{
    if (!album)
        return {};
    // Matched by position, so the order must follow the fields of AlbumLayout.
    return {album->getNoOfAlbumPages(), album->isPanaromic(), album->isFirstPagePosInRight(), album->hasCoverPage()};
}

void showBusyAlert()
{
    platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("Error"), QStringLiteral("IDS_DLGEXPORT_MSG2"),
                         QStringLiteral("OK"));
}

} // namespace

QString QUBController::getPageIndex(int number)
{
    return ExportNaming::getPageIndex(number);
}

QString QUBController::getPageNameForDisplay(int fileIndex, int totalPage) const
{
    return ExportNaming::pageLabel(layoutOf(m_ptrAlbumData.get()), fileIndex, totalPage);
}

bool QUBController::getExportStatus() const
{
    return p_ptrExportInfo && p_ptrExportInfo->blRunning;
}

void QUBController::cancelExport()
{
    if (!p_ptrExportInfo || !p_ptrExportInfo->blRunning || m_Control != kUnderWay)
        return;
    // This is only a request: the worker is not joined here, and a second stop finds blRunning
    // already false and returns.
    p_ptrExportInfo->blRunning = false;
    if (m_nDlgForExport == kExportDialog)
        m_abortFlag = true;
}

void QUBController::onExportClick()
{
    IPageDocument* document = m_parts.pageWindows->currentDocument();
    if (!document)
        return;
    if (m_ptrAlbumData && CAlbumSaveAs::isNeverSaved(*m_ptrAlbumData))
        onAlbumSaveAs();
    if (auto* page = dynamic_cast<QUBDocument*>(document))
        QUBPageExport::onExportImage(*page);
}

void QUBController::exportPages(IExportDialog* dialog)
{
    const int mode = m_nDlgForExport;
    const ExportNaming::AlbumLayout layout = layoutOf(m_ptrAlbumData.get());
    const ExportDialogFields fields = dialog ? dialog->fields() : ExportDialogFields{};
    auto info = std::make_shared<ExportInfo>();
    // Only the export dialog chooses file type, fold, split, save, close and continue; slide show
    // and e-mail get type 1, no fold or split, no save or close, and always continue.
    info->nFileType = mode == kExportDialog ? fields.m_nFilters : 1;
    info->blShouldExport = fields.m_blShouldExport;
    info->blCenterFold = mode == kExportDialog && fields.m_blCenterLine;
    info->nFoldSize = mode == kExportDialog ? fields.m_nFoldSize : 0;
    info->strFileType = fields.m_szFileType;
    // A slide show gets its own subfolder: "/tmp/out" becomes "/tmp/out/SlideShow_Temp", which is
    // also its report folder below.
    info->strPath = mode == kSlideShow ? fields.filePath + QStringLiteral("/SlideShow_Temp") : fields.filePath;
    info->strExt = fields.szExt;
    info->blContinueExport = mode == kExportDialog ? fields.m_blContinueExport : true;
    info->blSave = mode == kExportDialog && fields.m_blSave;
    info->pDoc = m_parts.pageWindows->currentDocument();
    if (info->pDoc)
        info->docCanvasSize = info->pDoc->getCanvasSize();
    for (const ExportListEntry& entry : fields.pageList) {
        // The two lists run in parallel: entry i of one belongs to entry i of the other.
        info->arrPageNames.append(entry.text);
        info->arrPageSelected.push_back(entry.selected ? 1 : 0);
    }
    info->blClose = mode == kExportDialog && fields.m_blClose;
    info->blSplit = mode == kExportDialog && fields.m_blSplit;
    info->nDPI = fields.m_nDPI;
    info->nListCount = fields.nListCount;

    // A record in use by a run is never replaced.
    const bool busy = m_Control != kIdle || bExportIsOn;
    if (busy)
        info->blRunning = false;
    else
        p_ptrExportInfo = info;

    int count = layout.pages;
    if (mode == kExportDialog) {
        // The export dialog counts files, the other modes count pages. The bar's maximum is twice
        // the count, so 12 pages by e-mail give 24.
        count = ExportNaming::fileCount(layout);
        if (dialog)
            dialog->setProgressMaximum(2 * count);
    } else if (mode == kEmail && count != 0 && dialog) {
        dialog->setProgressMaximum(2 * count);
    }
    // A refused call must not disturb the count and report folder of the run under way.
    if (!busy) {
        nSelectedCount = count;
        if (mode == kSlideShow)
            setReportFolder(info->strPath);
    }
    // Leaves before m_Control changes, so an empty album does not block the next export.
    if (count < 1)
        return;

    if (busy) {
        if (mode == kSlideShow && dialog) {
            dialog->setGenerateEnabled(false);
            showBusyAlert();
        } else if (mode == kEmail && dialog) {
            dialog->setStopShown(false);
            showBusyAlert();
        }
        return;
    }

    // Set before pages are saved and closed, so another exportPages call reached meanwhile counts
    // as busy.
    m_Control = kUnderWay;
    IPageDocument* current = m_parts.pageWindows->currentDocument();
    // clearMemoryForExport leaves the current page alone, so it is saved here, though only when
    // its edit mode is 0.
    if (current && current->getEditMode() == 0)
        m_parts.toolbar->perform(QStringLiteral("onSaveBtnClk:"));
    m_blExportOn = true;
    clearMemoryForExport();
    // Measured after the pages were saved, so their space is already taken off; an unknown amount
    // is recorded as 0.
    lFreeDiskSpace = m_exportParts.system->freeBytes(info->strPath).value_or(0);
    m_Exporthwnd = dialog;
    if (mode == kEmail)
        marrFilePathArray.clear();
    // A finished thread stays joinable until joined, and assigning a new one over it would
    // terminate the program.
    if (m_exportThread.joinable())
        m_exportThread.join();
    // Set before the thread starts, so a waitForExport called right afterwards does wait.
    bExportIsOn = true;
    m_exportThread = std::thread([this] { exportProcess(); });
    if ((mode == kExportDialog || mode == kEmail) && dialog)
        dialog->setStopShown(true);
}

void QUBController::exportProcess()
{
    std::unique_ptr<CExportRun> run;
    // The run is built from the dialog and the album, which belong to the GUI thread. The call
    // blocks, so capturing the local run by reference is sound.
    GuiThread::runBlocking([this, &run] {
        IExportDialog* dialog = m_Exporthwnd;
        run = std::make_unique<CExportRun>(*this, p_ptrExportInfo, m_nDlgForExport, dialog,
                                           dialog ? dialog->dialogObject() : nullptr, layoutOf(m_ptrAlbumData.get()),
                                           lFreeDiskSpace);
    });
    run->run();
}

void QUBController::waitForExport()
{
    // A plain join could deadlock, because the worker's blocking calls need this thread to keep
    // handling events.
    while (bExportIsOn) {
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
    if (firstRight && current == 0)
        return -1;
    const bool odd = current % 2 == 1;
    // Without firstRight the pairs are 0-1, 2-3; with it page 0 stands alone, then 1-2, 3-4. With
    // 5 pages and no firstRight, page 4 would pair with 5, which does not exist, so the answer is
    // -1.
    const int partner = (odd && !firstRight) || (!odd && firstRight) ? current - 1 : current + 1;
    return partner >= count ? -1 : partner;
}

} // namespace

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
            // The facing page is on show next to the current one, so it stays open too.
            const int partner = partnerOf(m_nCurrentAlbIdx, album.getNoOfAlbumPages(), album.isFirstPagePosInRight());
            if (partner < 0 || document == album.getDocPtr(partner))
                continue;
        }
        if (!document || document == current)
            continue;
        // An edited page is saved before its window goes, so the run never costs work.
        if (CActiveAlbumPage* page = album.getActiveAlbumPage(i); page && document->isDocumentEdited())
            page->saveAlbumPage();
        // The album lets go of the document first, because closeDocument can destroy it and would
        // leave the album a dangling pointer.
        album.removeDocument(i);
        m_parts.pageWindows->closeDocument(document);
    }
}

void QUBController::OnExportProcessCompleted()
{
    IExportDialog* dialog = m_Exporthwnd;
    if (!dialog)
        return;
    dialog->setNavigationEnabled(false);
    // Option 1 ends in a disc image or files on disk; any other value goes on to the login view.
    if (dialog->orderOptionType() != 1)
        dialog->showLoginViewAfterExportCompleted();
    else if (dialog->discImageSelected())
        dialog->createISOFile();
    else
        dialog->writeFilesToDisk();
}
