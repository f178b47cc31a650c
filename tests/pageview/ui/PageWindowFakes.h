// Stand-ins for the designer around a page window: the application controller with a real open
// album in a temporary project folder, the panels, the page dialogs, the program registry and the
// document host (the controller itself); and helpers that put objects on a page.
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/NullPanels.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/view/QUBDrawView.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/AppServices.h"

#include "fakes/EffectsFakes.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QHash>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <set>
#include <vector>

namespace pagewin {

// The designer's controller, also the album's host as the real one is.
class FakeDesigner : public testfakes::BasicFakeController<IDesignerController, CAlbumManager>,
                     public IAlbumHost {
public:
    FakeDesigner()
    {
        settings.gridShow = false;
        info = &settings;
    }

    QString getPageExt() const override
    {
        return platform::Strings::localized(templateMode ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                         : QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    std::unique_ptr<IInfoPanelController> createInfoPanel() override
    {
        auto panel = std::make_unique<testfakes::FakeInfoPanel>();
        infoPanel = panel.get();
        return panel;
    }
    // The panel the album made (onCreateShowInfoDlg), or null.
    testfakes::FakeInfoPanel* infoPanel = nullptr;

    void setFlagOpen(bool value) override { open = value; }
    bool importPages() const override { return importing; }
    bool changePagePropertiesIsRunning() const override { return false; }

    CAlbumManager* albumManager() const override { return album; }
    // The page document's host.
    int docCounter() const override { return counter; }
    void setDocCounter(int count) override { counter = count; }
    bool isNew() const override { return newPage; }
    void setIsNew(bool isNew) override { newPage = isNew; }
    void setTemplateFlagOn(bool) override {}
    void updateFilListFromUndoManager(CPaintObj*, bool) override {}
    void closeAlbum() override {}
    bool shouldCloseAlbum() const override { return false; }
    IPageDocument* getActiveDoc() override { return nullptr; }
    IThumbListCtrl* albumPagesList() override { return nullptr; }
    IThumbListCtrl* templateList() override { return nullptr; }
    void onUpdateprjCatalog(PageThumbHandover&) override {}
    void setFileMissing(bool) override {}
    bool fileMissing() const override { return false; }
    void setMissingFile(const QString&) override {}
    QString reportFolder() const override { return {}; }
    void notifyPageLog(const QString&, const QString&, const QString&) override {}
    void notifyExportLog(const QString&, bool) override {}

    void setTemplateMode(bool on) override { templateMode = on; }
    bool importWithoutPhotos() const override { return false; }
    void setCurrentAlbIdx(int index) override { albumIndex = index; }
    bool showGridLine() const override { return grid; }
    void setShowGridLine(bool on) override { grid = on; }
    bool showSafeArea() const override { return safeArea; }
    void setShowSafeArea(bool on) override { safeArea = on; }
    bool showTracker() const override { return tracker; }
    void setShowTracker(bool on) override { tracker = on; }
    bool lassoVisible() const override { return false; }
    void setExportOn(bool on) override { exportOn_ = on; }
    void setViewerIsRunning(bool running) override { viewerRunning = running; }
    bool fullScreenMode() const override { return fullScreen; }
    void setFullScreenMode(bool on) override { fullScreen = on; }
    void fullScreenModeOn() override {}
    void fullScreenModeOff() override {}
    void setViewEnh(QUBDrawView* view) override { viewEnh = view; }
    void setEnhancementRunning(bool running) override { enhancementRunning = running; }
    bool cropApplied() const override { return false; }
    void reArrangeWindows() override { ++rearranged; }
    void viewPreviousPage() override { ++previousPage; }
    void viewNextPage() override { ++nextPage; }
    bool onUpdateFavourites(const QString& path, bool) override
    {
        favourites.push_back(path);
        return true;
    }
    void refreshStoryBoard() override {}
    void popUpGuideLineMenu(const QPoint&) override { ++guideMenus; }
    void addWindowsItem(QWidget*, const QString& title) override { windowMenu.push_back(title); }
    QWidget* backdropWindow() const override { return nullptr; }
    bool isPanelVisible(DesignerPanel) const override { return false; }
    void orderOutPanel(DesignerPanel) override {}
    bool flagStart() const override { return guideFlag; }
    void setFlagStart(bool on) override { guideFlag = on; }
    IObjectInfoPanel* objectInfoPanel() const override { return nullptr; }
    platform::Rect rectTRuler() const override { return {}; }
    platform::Rect rectLRuler() const override { return {}; }
    const QCursor* getCursor(int) const override { return nullptr; }
    bool effectsBoxContains(const QPoint&) const override { return false; }
    void setLassoVisible(bool) override {}
    bool photoFromThumb() const override { return false; }
    void setPhotoFromThumb(bool) override {}
    void pageWindowShouldClose(QUBDocument&) override { ++closeRequests; }

    testfakes::FakeAppInfo settings;
    bool guideFlag = false;
    int closeRequests = 0;
    bool newPage = true;
    // The page a page window opens (PageWindow passes it to the window with newPage).
    QString docPath;
    int counter = 0;
    bool grid = false;
    bool safeArea = false;
    bool tracker = false;
    bool exportOn_ = false;
    bool viewerRunning = false;
    bool fullScreen = false;
    QUBDrawView* viewEnh = nullptr;
    bool enhancementRunning = false;
    int rearranged = 0;
    int previousPage = 0;
    int nextPage = 0;
    int guideMenus = 0;
    std::vector<QString> favourites;
    std::vector<QString> windowMenu;
};

class FakeDialog : public IPageDialog {
public:
    explicit FakeDialog(int& runs)
        : m_runs(runs)
    {
    }
    void runModal() override { ++m_runs; }

private:
    int& m_runs;
};

class FakeDialogs : public IPageDialogs {
public:
    std::unique_ptr<IPageDialog> createExportDialog() override
    {
        ++exportCreated;
        return std::make_unique<FakeDialog>(exportRuns);
    }
    std::unique_ptr<IPageDialog> createEmailDialog() override
    {
        return std::make_unique<FakeDialog>(emailRuns);
    }
    std::unique_ptr<IPageDialog> createSlideShowDialog() override
    {
        return std::make_unique<FakeDialog>(slideRuns);
    }
    int exportCreated = 0;
    int exportRuns = 0;
    int emailRuns = 0;
    int slideRuns = 0;
};

class FakePrograms : public IProgramRegistry {
public:
    bool isRunning(const QString& name) const override { return running.count(name) != 0; }
    bool terminate(const QString& name) override
    {
        terminated.push_back(name);
        return running.erase(name) != 0;
    }
    bool launch(const QString& name, const QStringList&) override
    {
        launched.push_back(name);
        return launchWorks;
    }
    bool openFile(const QString& name, const QString& path) override
    {
        opened.push_back(name + QLatin1Char('|') + path);
        return true;
    }
    std::set<QString> running;
    std::vector<QString> terminated;
    std::vector<QString> launched;
    std::vector<QString> opened;
    bool launchWorks = true;
};

class FakeToolbar : public NullToolbar {
public:
    void setLockUnlockState(int state) override { lockState = state; }
    void setLockUnlockEnabled(bool enabled) override { lockEnabled = enabled; }
    bool viewModeSelected() const override { return true; }
    void enableControls(bool) override {}
    void setFullScreenButtonState(bool on) override { fullScreenButton = on; }
    void setFullScreenButtonsEnabled(bool enabled) override { fullScreenButtonsEnabled = enabled; }
    void clickZoomIn() override { ++zoomInClicks; }
    void setCutEnabled(bool enabled) override { cutEnabled = enabled; }
    void setCopyEnabled(bool enabled) override { copyEnabled = enabled; }
    void setPasteEnabled(bool enabled) override { pasteEnabled = enabled; }
    bool cutEnabled = false;
    bool copyEnabled = false;
    bool pasteEnabled = false;
    int lockState = -1;
    int zoomInClicks = 0;
    bool lockEnabled = true;
    bool fullScreenButton = false;
    bool fullScreenButtonsEnabled = true;
};

// A tool for shape 0 that records the presses it gets and otherwise selects and moves as the
// plain selection tool does.
class RecordingTool : public CDrawTool {
public:
    RecordingTool()
        : CDrawTool(kSelect)
    {
    }
    void onLButtonDown(QUBDrawView* view, const ViewMouseEvent& event,
                       const platform::Point& point) override
    {
        ++presses;
        CDrawTool::onLButtonDown(view, event, point);
    }
    int presses = 0;
};

// An album of 600 x 400 pixels at 300 DPI in a temporary project folder, the fakes installed
// and the global undo manager made; alerts are answered by their default button and recorded.
class Environment {
public:
    Environment()
    {
        CUndoManager::createGlobal();
        album.setProjPath(dir.path());
        album.setProjName(QStringLiteral("Holiday"));
        album.setAlbumType(QStringLiteral("Photo Book"));
        album.setAlbumWidth(600);
        album.setAlbumHeight(400);
        album.setDPI(300);
        QDir(dir.path()).mkpath(QStringLiteral("Holiday"));
        designer->album = &album;
        AppServices::install(designer);
        DocumentServices::installHost(designer);
        PageViewServices::installDesigner(designer);
        PageViewHostServices::install(designer);
        AlbumHostServices::install(designer);
        PageServices::installDocumentController(documents);
        PanelServices::installToolbarController(toolbar);
        PageViewServices::installToolbar(toolbar);
        PageViewServices::installDialogs(dialogs);
        PageViewServices::installProgramRegistry(programs);
        QUBDrawWindowController::installAsPageWindow();
        CDrawTool::setDrawShape(CDrawTool::kSelect);
    }
    ~Environment()
    {
        PageViewServices::reset();
        AlbumHostServices::install(nullptr);
        PageViewHostServices::install(nullptr);
        PanelServices::installToolbarController(nullptr);
        PageServices::installDocumentController(nullptr);
        DocumentServices::installHost(nullptr);
        AppServices::install(nullptr);
        CUndoManager::destroyGlobal();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    QTemporaryDir dir;
    CAlbumManager album;
    std::shared_ptr<FakeDesigner> designer = std::make_shared<FakeDesigner>();
    std::shared_ptr<testfakes::FakeDocuments> documents
        = std::make_shared<testfakes::FakeDocuments>();
    std::shared_ptr<FakeToolbar> toolbar = std::make_shared<FakeToolbar>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakePrograms> programs = std::make_shared<FakePrograms>();
    platform::AlertTestHook alerts;
};

// A new page in its window, shown on the offscreen screen.
struct PageWindow {
    explicit PageWindow(Environment& environment)
    {
        document = std::make_unique<QUBDocument>();
        // The page path and the new-page choice travel to the window as the designer passes them.
        document->makeWindowControllers(
            PageOpening{environment.designer->docPath, environment.designer->newPage});
        controller = dynamic_cast<QUBDrawWindowController*>(document->getWindowController());
        environment.documents->current = document.get();
        controller->window()->resize(800, 600);
        controller->showWindow();
        view = controller->drawView();
    }
    ~PageWindow()
    {
        if (document)
            document->close();
    }

    std::unique_ptr<QUBDocument> document;
    QUBDrawWindowController* controller = nullptr;
    QUBDrawView* view = nullptr;
};

// A shape filled with one colour, at the rectangle (page coordinates).
inline std::shared_ptr<CPaintShape> colouredShape(const platform::Rect& rect,
                                                  const platform::Color& colour)
{
    auto shape = std::make_shared<CPaintShape>(rect, false);
    shape->setPatternTypeForFill(0);
    shape->setPatternArgumentForFill(colour);
    shape->setProperty(EffectProperty::Opacity, 100);
    return shape;
}

// The number of undo steps recorded for the page.
inline int undoSteps(const QUBDocument& document)
{
    return CArrayOfActionNums::getUndoStackObject(&document)->getStackSize();
}

inline QKeyEvent keyEvent(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

} // namespace pagewin
