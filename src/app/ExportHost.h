// What an export run shares with the controller that starts it: the run's state, read and written
// by the GUI thread and the export worker, and the few services of the controller the run calls.
#pragma once

#include "app/DesignerModes.h"
#include "export/ExportParts.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

class CAlbumManager;

namespace app {

// The atomic fields are shared with the export worker; the others are written on the GUI thread
// (the worker writes them inside blocking calls to it).
struct ExportState {
    // The dialog the run serves; None once a run has ended.
    std::atomic<ExportMode> m_nDlgForExport{ExportMode::Export};
    IExportDialog* m_Exporthwnd = nullptr;
    // The worker is running.
    std::atomic<bool> bExportIsOn{false};
    // A run of the export dialog was stopped by the user.
    std::atomic<bool> m_abortFlag{false};
    // A run is on: the menus offer only what may be used meanwhile.
    std::atomic<bool> m_blExportOn{false};
    // 0 while a run is under way, 2 when idle.
    std::atomic<int> m_Control{2};
    QString m_szExportedPath;
    QString m_szExportedFiles;
    // The files an e-mail run wrote.
    QStringList marrFilePathArray;
    std::atomic<int> nSelectedCount{0};
    std::uint64_t lFreeDiskSpace = 0;
    std::atomic<bool> oFlagEmailPage{false};
    std::atomic<bool> oFlagExportEmail{false};
    std::atomic<bool> m_blWaterMarkOn{false};
    std::atomic<bool> oFlagWaterMarkOn{false};
};

// The controller's services an export run calls: album, missingFile and setFileMissing on the GUI
// thread (in blocking calls to it); log, pageReportPath and completed on the worker.
struct ExportHost {
    ExportState& state;
    // The composer and the system services, as they were when the run started.
    ExportParts parts;
    std::function<CAlbumManager*()> album;
    // A line of the export log (notifyExportLog).
    std::function<void(const QString& text, bool found)> log;
    // The file of a page's report, or an empty text.
    std::function<QString(const QString& pageName)> pageReportPath;
    // The file the last search missed.
    std::function<QString()> missingFile;
    std::function<void(bool missing)> setFileMissing;
    // Queues the controller's completion of a run of the export dialog to the GUI thread.
    std::function<void()> completed;
};

} // namespace app
