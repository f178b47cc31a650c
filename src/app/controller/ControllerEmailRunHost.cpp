// The designer's controller as the e-mail dialog's run host.
#include "app/controller/ControllerEmailRunHost.h"

#include "app/controller/QUBController.h"

void ControllerEmailRunHost::exportPages(IExportDialog* dialog)
{
    // The mode and the dialog go into the shared export state before the run starts, so that
    // exportPages finds them there.
    app::ExportState& state = m_controller.exportState();
    state.m_nDlgForExport = app::ExportMode::Email;
    state.m_Exporthwnd = dialog;
    m_controller.exportPages(dialog);
}

void ControllerEmailRunHost::setExportEmail(bool waterMark)
{
    // The e-mail flag is raised whatever the argument says; waterMark decides only the watermark.
    app::ExportState& state = m_controller.exportState();
    state.oFlagExportEmail = true;
    state.m_blWaterMarkOn = waterMark;
}

QStringList ControllerEmailRunHost::writtenFiles()
{
    // Returned by value, so a list already fetched survives a later clearWrittenFiles.
    return m_controller.exportState().marrFilePathArray;
}

void ControllerEmailRunHost::clearWrittenFiles()
{
    m_controller.exportState().marrFilePathArray.clear();
}
