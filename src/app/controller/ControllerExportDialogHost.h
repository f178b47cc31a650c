// The designer's controller as the host of the export dialog and of the dialogs that share its
// answers (slide-show maker, e-mail dialog).
#pragma once

#include "export/ExportDialogHost.h"

class QUBController;

// The designer's controller as the dialog's host.
class ControllerExportDialogHost final : public IExportDialogHost {
public:
    explicit ControllerExportDialogHost(QUBController& controller)
        : m_controller(controller)
    {
    }

    CAlbumManager* album() override;
    QString getApplicationPath() override;
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override;
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override;
    void writeProfileInt(const QString& section, const QString& entry, int value) override;
    void writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override;
    QVariant preference(const QString& key) override;
    void setPreference(const QString& key, const QVariant& value) override;
    QString pageExtension() override;
    void saveCurrentPage() override;
    void exportPages(IExportDialog* dialog) override;
    void cancelExport() override;
    bool exportOn() override;
    bool abortFlag() override;
    void forgetDialog(IExportDialog* dialog) override;
    void launchViewer() override;
    void logExportFailure(const QString& text) override;

private:
    QUBController& m_controller;
};
