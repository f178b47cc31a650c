// What the export dialog asks of the application controller: the open album, the settings and
// profile, the export run and the viewer. The designer's controller answers through
// ControllerExportDialogHost (app/controller); tests give the dialog a host of their own.
#pragma once

#include <QString>
#include <QVariant>

class CAlbumManager;
class IExportDialog;

class IExportDialogHost {
public:
    virtual ~IExportDialogHost() = default;
    virtual CAlbumManager* album() = 0;
    // The folder of the programs (only read).
    virtual QString getApplicationPath() = 0;
    virtual int getProfileInt(const QString& section, const QString& entry, int defaultVal) = 0;
    virtual QString getProfileString(const QString& section, const QString& entry,
                                     const QString& defaultString)
        = 0;
    virtual void writeProfileInt(const QString& section, const QString& entry, int value) = 0;
    virtual void writeProfileString(const QString& section, const QString& entry,
                                    const QString& value)
        = 0;
    // The settings object's preference information (getPrefrenceInfo:, setPrefrenceInfo:).
    virtual QVariant preference(const QString& key) = 0;
    virtual void setPreference(const QString& key, const QVariant& value) = 0;
    // The page file extension (getPageExt).
    virtual QString pageExtension() = 0;
    // Saves the current page document (onFileSave).
    virtual void saveCurrentPage() = 0;
    // The export run: started for the export dialog (m_nDlgForExport 0, m_Exporthwnd the
    // dialog), cancelled, and its flags.
    virtual void exportPages(IExportDialog* dialog) = 0;
    virtual void cancelExport() = 0;
    virtual bool exportOn() = 0;
    virtual bool abortFlag() = 0;
    // The dialog goes: later callbacks of its run must not reach it.
    virtual void forgetDialog(IExportDialog* dialog) = 0;
    // Starts the viewer when it is beside the programs (launchXOLViewer).
    virtual void launchViewer() = 0;
    // Adds a line to the export log: what went wrong after the pages were written (the order
    // folder, the disc image, the burn).
    virtual void logExportFailure(const QString& text) = 0;
};
