/*
 * Answers the export dialog by passing each question on to the controller, its settings or its
 * export state. Nothing is cached, so the dialog sees the current album, flags and settings at
 * each call. A run starts in exportPages, which records the dialog in the export state; exportOn
 * and abortFlag read that state, and forgetDialog takes the dialog out again. The controller must
 * outlive this host.
 */
#include "app/controller/ControllerExportDialogHost.h"

#include "app/controller/QUBController.h"
#include "settings/CAppInfo.h"

#include "pageview/document/QUBDocument.h"

#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"

CAlbumManager* ControllerExportDialogHost::album()
{
    return m_controller.album();
}

QString ControllerExportDialogHost::getApplicationPath()
{
    return m_controller.getApplicationPath();
}

int ControllerExportDialogHost::getProfileInt(const QString& section, const QString& entry,
                                              int defaultVal)
{
    // Values addressed by section and entry go through the controller, while preferences addressed
    // by a single key go to its settings object.
    return m_controller.getProfileInt(section, entry, defaultVal);
}

QString ControllerExportDialogHost::getProfileString(const QString& section, const QString& entry,
                                                     const QString& defaultString)
{
    return m_controller.getProfileString(section, entry, defaultString);
}

void ControllerExportDialogHost::writeProfileInt(const QString& section, const QString& entry,
                                                 int value)
{
    m_controller.writeProfileInt(section, entry, value);
}

void ControllerExportDialogHost::writeProfileString(const QString& section, const QString& entry,
                                                    const QString& value)
{
    m_controller.writeProfileString(section, entry, value);
}

QVariant ControllerExportDialogHost::preference(const QString& key)
{
    return m_controller.settings().getPrefrenceInfo(key);
}

void ControllerExportDialogHost::setPreference(const QString& key, const QVariant& value)
{
    m_controller.settings().setPrefrenceInfo(key, value);
}

QString ControllerExportDialogHost::pageExtension()
{
    return m_controller.getPageExt();
}

void ControllerExportDialogHost::saveCurrentPage()
{
    // Nothing is saved, and nothing is reported, when the current page window yields no
    // QUBDocument.
    if (auto* page = QUBDocument::fromPage(m_controller.parts().pageWindows->currentDocument()))
        page->onFileSave();
}

void ControllerExportDialogHost::exportPages(IExportDialog* dialog)
{
    // The e-mail host fills the same two fields with its own mode, so both are set anew before
    // each run; the mode tells the two kinds of run apart.
    app::ExportState& state = m_controller.exportState();
    state.m_nDlgForExport = app::ExportMode::Export;
    state.m_Exporthwnd = dialog;
    m_controller.exportPages(dialog);
}

void ControllerExportDialogHost::cancelExport()
{
    m_controller.cancelExport();
}

bool ControllerExportDialogHost::exportOn()
{
    // Read from the shared state at each call, so a dialog that polls it sees a change made during
    // the run.
    return m_controller.exportState().m_blExportOn;
}

bool ControllerExportDialogHost::abortFlag()
{
    return m_controller.exportState().m_abortFlag;
}

void ControllerExportDialogHost::forgetDialog(IExportDialog* dialog)
{
    app::ExportState& state = m_controller.exportState();
    // The pointer is cleared only if it is still this dialog's. A dialog that goes away late must
    // not cut off another one that has registered since. Once null, the state no longer points to
    // a dialog that may be destroyed.
    if (state.m_Exporthwnd == dialog)
        state.m_Exporthwnd = nullptr;
}

void ControllerExportDialogHost::launchViewer()
{
    // If the viewer is not installed, the request ends here without a message.
    if (platform::ProgramLauncher::isInstalled(
            platform::ProgramFacts::name(platform::ProgramNames::kViewer)))
        m_controller.launchXOLViewer();
}

void ControllerExportDialogHost::logExportFailure(const QString& text)
{
    // The line end is added here, so callers pass the bare text.
    m_controller.write2LogFile(text + QLatin1Char('\n'), QStringLiteral("Export"));
}
