// The null objects of the designer's parts (DesignerParts.h, InformationParts.h): the controller
// without page windows, window arrangement, album dialogs or information panels, as it starts and
// as it runs without a user interface. Nothing is shown, opened or chosen.
#pragma once

#include "app/DesignerParts.h"
#include "app/InformationParts.h"

// No page windows: no document current, open or opened.
class NullPageWindows final : public IPageWindows {
public:
    IPageDocument* currentDocument() override { return nullptr; }
    IDesignerView* viewOf(IPageDocument*) override { return nullptr; }
    IPageDocument* openDocument(const QString&) override { return nullptr; }
    void closeDocument(IPageDocument*) override {}
    void windowShouldClose(IPageDocument*) override {}
    std::vector<CPaintObj*> objectsOf(IPageDocument*) override { return {}; }
    std::vector<IPageDocument*> documents() override { return {}; }
};

// No windows to arrange, no floating window shown.
class NullWindowArrangement final : public IWindowArrangement {
public:
    void reArrangeWindows() override {}
    void fullScreenModeOn() override {}
    void fullScreenModeOff() override {}
    bool isPanelVisible(pageview::DesignerPanel) const override { return false; }
    void orderOutPanel(pageview::DesignerPanel) override {}
};

// None of the album dialogs, no page size kept, no configuration version.
class NullAlbumDialogs final : public IAlbumDialogs {
public:
    bool hasNewAlbumDialog() const override { return false; }
    int runNewAlbumDialog() override { return 0; }
    void calculatePageDimensions() override {}
    int getPageWidth() const override { return 0; }
    int getPageHeight() const override { return 0; }
    void setPageWidth(int) override {}
    void setPageHeight(int) override {}
    void runOpenAlbumDialog() override {}
    bool openAlbum(const QString&) override { return false; }
    bool hasImportPagesDialog() const override { return false; }
    void runImportPagesDialog() override {}
    void runAlbumSettingsDialog() override {}
    void runImportTemplateDialog() override {}
    bool hasAlbumSettingsDialog() const override { return false; }
    bool hasImportTemplateDialog() const override { return false; }
    bool hasSlideShowLibrary() const override { return false; }
    void runSlideShowLibrary() override {}
    void loadConfigData() override {}
    QString jorvVerNo() const override { return {}; }
};

class NullProjectInfoPanel final : public IProjectInfoPanel {
public:
    void showProjectInfo(const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, const QString&, const QString&) override
    {
    }
};

class NullPageInfoPanel final : public IPageInfoPanel {
public:
    void showPageInfo(const QString&, const QString&, const QString&, const QString&,
                      const QString&, const QString&) override
    {
    }
};

class NullImageInfoPanel final : public IImageInfoPanel {
public:
    void setAlpha(const QString&) override {}
    void setFrameData(const QString&) override {}
    void showImageInfo(const QString&, const QString&, const QString&) override {}
};

// An open panel that is always cancelled.
class NullMissingFilePanel final : public IMissingFilePanel {
public:
    QString runModal(const app::MissingFilePanelRequest&) override { return {}; }
};

// A save panel that is always cancelled.
class NullAlbumSavePanel final : public IAlbumSavePanel {
public:
    QString runModal(const QString&) override { return {}; }
};
