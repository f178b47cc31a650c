// What the e-mail dialog asks of the application controller beyond the export dialog's needs
// (IExportDialogHost): the run in e-mail mode, its flags and the files it wrote.
#pragma once

#include <QStringList>

class IExportDialog;

class IEmailRunHost {
public:
    virtual ~IEmailRunHost() = default;
    // The run for the e-mail dialog (m_nDlgForExport 2, m_Exporthwnd the dialog).
    virtual void exportPages(IExportDialog* dialog) = 0;
    // oFlagExportEmail set, m_blWaterMarkOn from the watermark box.
    virtual void setExportEmail(bool waterMark) = 0;
    // marrFilePathArray: the files the run wrote, in order; and its emptying.
    virtual QStringList writtenFiles() = 0;
    virtual void clearWrittenFiles() = 0;
};
