// The export subsystem as the export run reaches it: the calling dialog (export, slide-show or
// e-mail dialog), the page composer (CExportManager) and the system services the run uses. Their
// null objects are in export/NullExportParts.h; the desktop's system services in
// export/DesktopExportSystem.h.
#pragma once

#include "export/ExportInfo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCanvasData;
class CPaintObj;
class QObject;
class QUBDocument;
class QUBMacCMBitmap;

namespace exportlib {

// One entry of a dialog's page list (m_ctrl / m_ListCtrl): its text and whether it is selected.
struct ExportListEntry {
    QString text;
    bool selected = false;
};

// The fields of the calling dialog that a run copies at its start (read on the GUI thread).
// filePath is m_szFilePath of the export and slide-show dialogs and strDirPath of the e-mail
// dialog.
struct ExportDialogFields {
    bool m_blClose = false;
    bool m_blSave = false;
    bool m_blCenterLine = false;
    bool m_blSplit = false;
    std::int32_t m_nDPI = 0;
    std::int32_t m_nFoldSize = 0;
    std::int32_t m_nFilters = 0;
    bool m_blShouldExport = false;
    QString m_szFileType;
    QString filePath;
    QString szExt;
    bool m_blContinueExport = false;
    std::int32_t nListCount = 0;
    std::vector<ExportListEntry> pageList;
};

} // namespace exportlib

// The dialog that started the run (m_Exporthwnd). Every call is made on the GUI thread: the run
// queues its progress and blocks for the few answers it needs. Each dialog implements the
// sections of the others as nothing.
class IExportDialog {
public:
    virtual ~IExportDialog() = default;
    // The dialog as a QObject living on the GUI thread; calls queued for a dialog that is gone are
    // dropped. Null: calls go through the application object.
    virtual QObject* dialogObject() = 0;
    virtual exportlib::ExportDialogFields fields() const = 0;

    // ---- Export and e-mail dialogs ----
    // m_pPageProgressBar (and the export dialog's m_pCOSPageProgressBar) get the maximum.
    virtual void setProgressMaximum(int maximum) = 0;
    // Stop shown and Start hidden while running, the reverse otherwise.
    virtual void setStopShown(bool shown) = 0;
    // onUpdateExport:lparam:.
    virtual void onUpdateExport(int wParam, int lParam) = 0;
    // onUpdateProgressBar:lparam: with codes 1 and 3.
    virtual void onUpdateProgressBar(int wParam, int lParam) = 0;
    // onUpdateProgressBar:lparam: with code 2 and the page's progress record.
    virtual void onUpdateProgressBar(const ExportProgressInfo& info) = 0;
    // onUpdateProgressStatus:lparam: (0, 0): one step of the page being composed.
    virtual void onUpdateProgressStatus(int wParam, int lParam) = 0;

    // ---- Export dialog ----
    // The label of the page being exported (getExportingPageName:doc:).
    virtual QString getExportingPageName(int index, QUBDocument* document) = 0;
    // m_iOrderOptionType: 1 for a disc order collected offline.
    virtual int orderOptionType() const = 0;
    // m_pExportCompletedTickMark shown, m_pExportProgressArrow hidden.
    virtual void showExportCompleted() = 0;
    // m_pNextButton, m_pBackButton and m_pCancelButton.
    virtual void setNavigationEnabled(bool enabled) = 0;
    // The first entry of m_pDeviceNamePopUpButton (the disc image) is selected.
    virtual bool discImageSelected() const = 0;
    virtual void createISOFile() = 0;
    virtual void writeFilesToDisk() = 0;
    virtual void showLoginViewAfterExportCompleted() = 0;
    // Closes the dialog's window.
    virtual void closeWindow() = 0;

    // ---- E-mail dialog ----
    // How an e-mail run ended, the completion's second value: only a run that wrote every chosen
    // page is mailed; otherwise the mail is abandoned and its dated folder removed.
    enum EmailRunEnd : int { EmailPagesWritten = 0, EmailRunStopped = 1, EmailPagesFailed = 2 };
    virtual void onThreadCompleteEMail(int wParam, int lParam) = 0;
    virtual void close() = 0;

    // ---- Slide-show dialog ----
    // m_GenSS enabled or disabled.
    virtual void setGenerateEnabled(bool enabled) = 0;
    // onUpdateExport:LPARAM:: (1, 1) the run stopped, (0, 0) build the show.
    virtual void onUpdateExportLPARAM(int wParam, int lParam) = 0;
    // onUpdateProgressBar:string:.
    virtual void onUpdateProgressBar(int exported, const QString& status) = 0;
    virtual void setWindowTitle(const QString& title) = 0;
    virtual void onCancel() = 0;
    virtual int getssMovieState() const = 0;
    virtual QString getSSPath() const = 0;
    // Shows a finished self-running bundle; the program's own player shows it (nothing in a bundle
    // is ever run).
    virtual void playBundle(const QString& path) = 0;
    // The show was written at the run's end (a stopped or failed writing leaves nothing to open).
    virtual bool slideShowWritten() const = 0;
};

namespace exportlib {

// What the run hands the composer of a page: whether the run goes on (read before each costly
// step; false stops the page) and the progress tick of one composition step. Both are called on
// the export worker; either may be empty.
struct ExportRunHooks {
    std::function<bool()> running;
    std::function<void()> tick;
};

// What a page file carries of its album, read from the open album on the GUI thread for each
// page, and the run's resolution (nDPI of the parameter record). Margins and widths are in the
// units the album model holds them in.
struct ExportPageFacts {
    std::int32_t albumTopMargin = 0;
    std::int32_t albumLeftMargin = 0;
    std::int32_t centerMargin = 0;
    std::int32_t coverPageTopMargin = 0;
    std::int32_t coverPageLeftMargin = 0;
    float spineWidth = 0.0f;
    float bindWidth = 0.0f;
    bool panoramic = false;
    bool hasCoverPage = false;
    bool firstPageRight = false;
    std::int32_t albumPages = 0;
    std::int32_t nDPI = 0;
    // Whether the page is drawn at nDPI (its pixel size the page's size times nDPI), as pictures
    // sent by e-mail are; otherwise it keeps its own pixels and only its resolution tag is nDPI.
    bool drawnAtResolution = false;
    // Whether the page's empty photo frames (EmptyFrames.h) are left out, as they are of pictures
    // sent by e-mail.
    bool emptyFramesLeftOut = false;
};
} // namespace exportlib

// The page composer of the export subsystem (CExportManager); one is made per page. Used on the
// export worker, with a page document the worker owns.
class IExportManager {
public:
    virtual ~IExportManager() = default;
    virtual void setCount() = 0;
    virtual void setRunHooks(exportlib::ExportRunHooks hooks) = 0;
    // The album and the resolution of the page files that exportPage writes next.
    virtual void setPageFacts(const exportlib::ExportPageFacts& facts) = 0;
    // Composes the page at the record's DPI and writes it to the path (a split spread as "_A" and
    // "_B" files).
    virtual void exportPage(QUBDocument& document, const QString& strFinalPath,
                            const QString& strFileType, bool bWaterMark, bool bCenterFoldMark,
                            bool bSplit, bool bForPrint)
        = 0;
    // The page as a bitmap of the size; null when it cannot be made.
    virtual std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(
        int width, int height, const std::vector<CPaintObj*>& objects, CCanvasData& canvas,
        bool isThmbForSlideShow, bool waterMark)
        = 0;
};

// What the run asks of the system: the text editor and the workspace's launches (GUI thread),
// and the free space of a folder's volume (any thread).
class IExportSystem {
public:
    virtual ~IExportSystem() = default;
    // Starts the text editor when it is not running.
    virtual void launchTextEditor() = 0;
    // Opens the file in the text editor (the desktop's program for text files).
    virtual void openInTextEditor(const QString& path) = 0;
    // Opens a document with its program, or starts a program (never through a shell).
    virtual void openDocument(const QString& path) = 0;
    virtual void launchApplication(const QString& path) = 0;
    // Free bytes of the volume that holds the folder; empty when the folder cannot be resolved.
    virtual std::optional<std::uint64_t> freeBytes(const QString& folder) = 0;
};

// The export parts the controller holds. The composer factory makes one composer per page; it
// starts as the null composer, the system as the desktop's.
struct ExportParts {
    ExportParts();

    std::function<std::unique_ptr<IExportManager>()> makeExportManager;
    std::shared_ptr<IExportSystem> system;
};
