// The null objects of the services this library declares (AppServices.h, PageServices.h): what
// the helpers meet where the designer has no controller, album, settings, size-photo panel, page
// view or page document. Each answers every question as that absence does: nothing shown,
// nothing stored, defaults kept. The null objects of the panels of PanelServices.h are the
// page view's (pageview/NullPanels.h).
#pragma once

#include "effects/AppServices.h"
#include "effects/PageServices.h"

#include "platform/Fs.h"

class NullInfoPanelController final : public IInfoPanelController {
public:
    bool getProportionCheck() const override { return false; }
    void setInitialValues() override {}
    void setInitialValues(const platform::Point&) override {}
    void setEditToZero() override {}
    void enableControls(bool) override {}
    void orderOut() override {}
    void orderFront() override {}
    void close() override {}
    QWidget* window() const override { return nullptr; }
    void setControlPosition() override {}
    void onCancel() override {}
};

class NullAlbumManager final : public IAlbumManager {
public:
    IInfoPanelController* oDlgSizePhoto() const override { return nullptr; }
    QString get_LBM_ParentPath() const override { return {}; }
    QString getProjectName() const override { return {}; }
    int getAlbumOutlineWidth() const override { return 0; }
    platform::Color getAlbumOutlineColor() const override { return platform::Color::black(); }
    bool hasCoverPage() const override { return false; }
    float coverPageWidth() const override { return 0.0f; }
    float coverPageHeight() const override { return 0.0f; }
    bool isFirstPagePosInRight() const override { return false; }
    float bindWidth() const override { return 0.0f; }
};

// Settings that hold nothing: no preference, no guide lines, no snapping, the default tolerance.
class NullAppInfo final : public IAppInfo {
public:
    QVariant getPrefrenceInfo(const QString&) const override { return {}; }
    void setPrefrenceInfo(const QString&, const QVariant&) override {}
    bool gridShown() const override { return false; }
    CLastRulerInfo lastRulerInfo() const override { return {}; }
    bool snapToGridOn() const override { return false; }
    int toleranceLevel() const override { return 40; }
};

// A missing controller, as AppServices answers for it: profile reads answer their defaults,
// writes are refused, the folder of the programs is the executable's, a picture loads from where
// it is, no mode is on, no album and no settings.
class NullAppController final : public IAppController {
public:
    int getProfileInt(const QString&, const QString&, int defaultVal) override
    {
        return defaultVal;
    }
    QString getProfileString(const QString&, const QString&, const QString& defaultString) override
    {
        return defaultString;
    }
    bool writeProfileInt(const QString&, const QString&, int) override { return false; }
    bool writeProfileString(const QString&, const QString&, const QString&) override
    {
        return false;
    }
    QString getApplicationPath() override { return platform::Fs::programsFolder(); }
    QString browseImageFile(const QString& path, unsigned, const platform::Size&, const QString&,
                            bool) override
    {
        return path;
    }
    bool isTemplateMode() const override { return false; }
    bool changeModeForFlip() const override { return false; }
    bool flagOpen() const override { return false; }
    int currentAlbIdx() const override { return 0; }
    bool exportOn() const override { return false; }
    IAlbumManager* albumData() const override { return nullptr; }
    IAppInfo* appInfo() const override { return nullptr; }
    void deselectEffectsBox() override {}
};

// A page view that is not shown: inactive, nothing selected, at 100 %, no undo steps kept.
class NullPageView final : public IPageView {
public:
    bool isActive() const override { return false; }
    bool isSelected(const CPaintObj*) const override { return false; }
    float zoomScale() const override { return 1.0f; }
    void setNeedsDisplayInRect(const platform::Rect&) override {}
    int selectionCount() const override { return 0; }
    int undoRedoForZoom() const override { return 0; }
    void setUndoRedoForZoom(int) override {}
    void pushLastActionNumbers(int) override {}
    void setLastEditAction(int, CPaintObj&) override {}
    void doLastAction() override {}
    std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj&) override
    {
        return std::nullopt;
    }
    platform::Rect bounds() const override { return {}; }
};

// A page document with no view, no canvas and nothing to save.
class NullPageDocument final : public IPageDocument {
public:
    IPageView* drawView() override { return nullptr; }
    platform::Size getCanvasSize() const override { return {}; }
    int getDPI() const override { return 0; }
    int getEditMode() const override { return 0; }
    bool isDocumentEdited() const override { return false; }
    bool onSaveDocument(const QString&) override { return false; }
    bool onSaveDocument2(const QString&) override { return false; }
    void updateChangeCount(int) override {}
    CCanvasData* canvasData() override { return nullptr; }
    int getNoOfPhotos() const override { return 0; }
    void setFileTitle(const QString&) override {}
    void onCloseDocument() override {}
    bool rearrangeAllObjsForNewPageSize(const platform::Size&, const platform::Size&) override
    {
        return true;
    }
    void readWriteImageDataInDocFile1(const QString&, bool) override {}
};
