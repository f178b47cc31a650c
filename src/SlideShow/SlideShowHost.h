// What the slide-show maker asks of the application controller beyond the export dialog's needs:
// the watermark flag of the run, the slide-show category group, the page thumbnail of the
// bundle and the canvas of the open page. The designer answers through ControllerSlideShowHost;
// tests give the dialog a host of their own.
#pragma once

#include "export/ExportDialogHost.h"

#include "platform/Geometry.h"

#include <memory>

class CCategoryInfoGrp;
class QUBMacCMBitmap;

namespace slideshow {

class ISlideShowHost : public IExportDialogHost {
public:
    // The controller's m_blWaterMarkOn, which numbers the photos on each frame.
    virtual void setWaterMark(bool on) = 0;
    // The category group of the slide shows (content kind 12).
    virtual CCategoryInfoGrp* slideShowCategories() = 0;
    // The album page rendered at 100 x 100 (slide-show flag on, no watermark) as 24-bit RGB,
    // top row first: the open page itself when it is the controller's current page, else the page
    // loaded into a temporary document. GUI thread. Null when the page cannot be rendered.
    virtual std::unique_ptr<QUBMacCMBitmap> pageThumbnail(int page) = 0;
    // The canvas size of the active page document; empty without one.
    virtual platform::Size activeCanvasSize() = 0;
};

// The designer's controller as the slide-show maker's host; runs start in slide-show mode.
class ControllerSlideShowHost final : public ISlideShowHost {
public:
    explicit ControllerSlideShowHost(QUBController& controller)
        : m_controller(controller)
        , m_export(controller)
    {
    }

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
    void cancelExport() override { m_export.cancelExport(); }
    bool exportOn() override { return m_export.exportOn(); }
    bool abortFlag() override { return m_export.abortFlag(); }
    void forgetDialog(IExportDialog* dialog) override { m_export.forgetDialog(dialog); }
    void launchViewer() override { m_export.launchViewer(); }

    void setWaterMark(bool on) override;
    CCategoryInfoGrp* slideShowCategories() override;
    std::unique_ptr<QUBMacCMBitmap> pageThumbnail(int page) override;
    platform::Size activeCanvasSize() override;

private:
    QUBController& m_controller;
    // The export dialog's answers, which the slide-show maker shares.
    ControllerExportDialogHost m_export;
};

} // namespace slideshow
