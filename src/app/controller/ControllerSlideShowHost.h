// The designer's controller as the slide-show maker's host; runs start in slide-show mode.
#pragma once

#include "SlideShow/SlideShowHost.h"
#include "app/controller/ControllerExportDialogHost.h"

// Needed by name only here, for the reference and the constructor's parameter.
class QUBController;

// The designer's controller as the slide-show maker's host; runs start in slide-show mode.
class ControllerSlideShowHost final : public slideshow::ISlideShowHost {
public:
    // Both members work on the same controller, so a run started here directly can be queried and
    // cancelled through m_export.
    explicit ControllerSlideShowHost(QUBController& controller)
        : m_controller(controller)
        , m_export(controller)
    {
    }

    // From here on, the calls defined inline hand their arguments unchanged to m_export, so the
    // slide-show maker and the export dialog read and write the same profile entries and
    // preferences.
    CAlbumManager* album() override { return m_export.album(); }
    QString getApplicationPath() override { return m_export.getApplicationPath(); }
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        return m_export.getProfileInt(section, entry, defaultVal);
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        return m_export.getProfileString(section, entry, defaultString);
    }
    void writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        m_export.writeProfileInt(section, entry, value);
    }
    void writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override
    {
        m_export.writeProfileString(section, entry, value);
    }
    QVariant preference(const QString& key) override { return m_export.preference(key); }
    void setPreference(const QString& key, const QVariant& value) override
    {
        m_export.setPreference(key, value);
    }
    QString pageExtension() override { return m_export.pageExtension(); }
    void saveCurrentPage() override { m_export.saveCurrentPage(); }
    // Starts the run in slide-show mode (m_nDlgForExport 1).
    void exportPages(IExportDialog* dialog) override;
    // Cancelling goes through m_export although exportPages does not; both reach the one
    // controller, which holds the export state.
    void cancelExport() override { m_export.cancelExport(); }
    bool exportOn() override { return m_export.exportOn(); }
    bool abortFlag() override { return m_export.abortFlag(); }
    void forgetDialog(IExportDialog* dialog) override { m_export.forgetDialog(dialog); }
    void launchViewer() override { m_export.launchViewer(); }
    void logExportFailure(const QString& text) override { m_export.logExportFailure(text); }

    // Sets the flag in the controller's shared export state, not in this object.
    void setWaterMark(bool on) override;
    CCategoryInfoGrp* slideShowCategories() override;
    // The caller owns the returned image and must allow for null.
    std::unique_ptr<QUBMacCMBitmap> pageThumbnail(int page) override;
    platform::Size activeCanvasSize() override;

private:
    // Not owned. DesignerAssembly resets the controller before its host members are destroyed, so
    // nothing may be called on this host once that reset has begun, and a destructor added here
    // must not touch the controller.
    QUBController& m_controller;
    // The export dialog's answers, which the slide-show maker shares.
    ControllerExportDialogHost m_export;
};
