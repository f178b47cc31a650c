// The controller as the toolbar and the object information panel see it: each asks only its own
// host, and this one object answers both from the controller.
#pragma once

#include "app/windows/QUBMacInfoPanelController.h"
#include "app/windows/QUBToolbarController.h"

// The class holds only a reference to the controller, so a forward declaration is enough for this
// header.
class QUBController;

// Joins two separate interfaces in one object. A function that both bases declare with the same
// signature is overridden once, so the toolbar and the information panel get the same answer about
// the active page.
class ControllerPanelHost : public app::ToolbarHost, public app::InfoPanelHost {
public:
    // Only binds the reference and calls nothing on the controller.
    explicit ControllerPanelHost(QUBController& controller)
        : m_controller(controller)
    {
    }

    // ---- Both ----
    IPageDocument* activeDocument() const override;
    IDesignerView* currentView() const override;
    QWidget* currentPageWindow() const override;

    // ---- app::ToolbarHost ----
    CAlbumManager* album() const override;
    bool albumNeverSaved() const override;
    IDesignerView* viewOf(IPageDocument* document) const override;
    const DesignerWindows& windows() const override;
    platform::Rect visibleFrame() const override;
    bool fullScreenMode() const override;
    bool infoPanelOpen() const override;
    int currentPageIndex() const override;
    app::ExportState& exportState() override;
    app::MenuState validateMenuItem(const QString& action) const override;
    void performMenuAction(const QString& action) override;
    void newAlbum() override;
    void openAlbum() override;
    // Returns the chosen path as a string and saves nothing; saveNewAlbumAs takes the path and
    // does the saving.
    QString runNewAlbumSavePanel() override;
    void saveNewAlbumAs(const QString& chosen) override;
    void albumSaveAs() override;
    void closeAlbum() override;
    void playSlideShow() override;
    void zoomIn() override;
    void zoomOut() override;
    void zoomFitToScreen() override;
    void toggleFullScreen() override;
    void showGallery() override;
    void showStoryboard() override;
    void showTemplates() override;
    void launchViewer() override;
    void arrangeWindowsAsDualPage(int left, int right) override;
    void refreshStoryboard() override;

    // ---- app::InfoPanelHost ----
    QWidget* backdropWindow() const override;
    QObject* owner() override;
    QWidget* storyboardWindow() const override;
    unsigned rulerMode() const override;
    bool rulerFromCentre() const override;
    // Shared ownership lets the caller hold on to the guide while using it; the pointer may be
    // empty.
    std::shared_ptr<GridLine> currentGuide() const override;
    void setCurrentPage(IPageDocument* document) override;
    void panelClosed() override;

private:
    // Not owned: the controller must be alive for every call made through this host.
    QUBController& m_controller;
};
