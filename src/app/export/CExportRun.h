// The export worker's run (the controller's exportProcess): walks the album's pages, has the
// composer write each one, keeps "Export.log" and reports to the calling dialog.
//
// The worker touches no widget and no object the GUI thread owns: page documents are copied (an
// open page) or loaded (a closed one) and checked for missing files on the GUI thread and handed
// over; the album, the dialog and the controller's state is read and written on the GUI thread
// through blocking calls; progress is queued to the dialog by value; alerts block the worker
// until the GUI thread has the answer.
#pragma once

#include "app/DesignerModes.h"
#include "app/ExportHost.h"
#include "export/ExportInfo.h"
#include "export/ExportParts.h"
#include "export/order/ExportNaming.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IExportManager;
class IExportSystem;
class QObject;
class QUBDocument;

class CExportRun {
public:
    // Outcome of the pages (0 all written, 1 a page with missing files or not written in modes 0
    // and 2, 2 a slide not written).
    enum Outcome { AllWritten = 0, PageFailed = 1, SlideFailed = 2 };

    CExportRun(app::ExportHost host, std::shared_ptr<ExportInfo> info, app::ExportMode mode,
               IExportDialog* dialog, QObject* dialogObject, exportnaming::AlbumLayout album,
               std::uint64_t freeBytes);
    // The whole run, from the log's removal to the clean-up. On the worker thread.
    void run();

private:
    // A page handed to the worker: its own document, released on the GUI thread.
    struct Page {
        std::shared_ptr<QUBDocument> document;
        bool temporary = false;
        QString name;
        QString exportLabel;
        // The pages the page file holds as the storyboard names them ("Page001 - Page002").
        QString displayName;
        // The album as the page file carries it, with the run's resolution.
        exportlib::ExportPageFacts facts;
        // The page check found files of the page missing.
        bool filesMissing = false;
    };

    enum class Question { Yes, No, Again };

    // The page of the index, made and checked on the GUI thread.
    Page fetchPage(int index, int slide);
    void fillPage(Page& page, int index, int slide);
    // The question "IDS_EMAIL_ABORT_PROCESS" of a stopped slide-show run.
    Question askAbort();
    // Writes the page; answers whether its files are now on disk.
    bool writePage(const Page& page, int index, const QString& path);
    void followUp(Outcome outcome, bool slideShowFailure, const QString& failedPage,
                  const QStringList& unwritten);
    // The e-mail dialog's completion, told how the run ended (runs of the e-mail dialog only).
    void endMail(IExportDialog::EmailRunEnd end);
    void cleanUp();

    // Calls on the dialog, always on the GUI thread: queued for progress; blocking for answers and
    // for the end of the run, which the dialog handles while the run's state (the stop flag) is
    // still as the run left it.
    void toDialog(std::function<void(IExportDialog&)> call);
    void onDialog(const std::function<void(IExportDialog&)>& call);
    bool running() const { return m_info->blRunning.load(); }

    app::ExportHost m_host;
    std::shared_ptr<ExportInfo> m_info;
    const app::ExportMode m_mode;
    IExportDialog* m_dialog;
    QPointer<QObject> m_dialogObject;
    const bool m_dialogHasObject;
    const exportnaming::AlbumLayout m_album;
    const std::uint64_t m_freeBytes;
    // Copied at the start, so the GUI thread may replace the parts during a run.
    std::function<std::unique_ptr<IExportManager>()> m_makeExportManager;
    std::shared_ptr<IExportSystem> m_system;
    QString m_exportedFiles;
};
