// One stand-in for each service the page view floor declares (pageview/PageViewHost.h,
// PageViewServices.h, DocumentServices.h, NullPanels.h, PageViewPaintHost.h): the page view's
// host, the designer's controller, its toolbar, template panel, gallery and storyboard, the page
// dialogs, the program registry, the page document's thumbnail lists, panels and page composer,
// and the page view's paint host.
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/NullPanels.h"
#include "pageview/PageViewHost.h"
#include "pageview/PageViewPaintHost.h"
#include "pageview/PageViewServices.h"
#include "pageview/paint/PageObjectsPass.h"
#include "pageview/paint/PageViewPainter.h"
#include "pageview/view/QUBZoomView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CCanvasData.h"

#include "fakes/EffectsFakes.h"
#include "fakes/UndoManagerFakes.h"

#include "platform/Strings.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace jorv::test {

// A thumbnail list: the pages it reloaded, the borders it drew, its album dictionary and the
// entries it was handed.
class FakeThumbList : public IThumbListCtrl {
public:
    void addFromDir(const QString& path, int index, bool, bool makeNewThumb, int) override
    {
        reloaded.push_back({path, index, makeNewThumb});
    }
    void setBorderColor(int index, const platform::Color&, int size) override
    {
        borders.push_back({index, size});
    }
    void setAlbDict(const QVariantMap& dictionary) override { albDict = dictionary; }
    int getMaxFormats() const override { return 0; }
    void addData(const _tag_FILESLIST& entry, const QUBMacCMBitmap&) override
    {
        entries.push_back(entry);
    }

    struct Reload {
        QString path;
        int index;
        bool makeNewThumb;
    };
    std::vector<Reload> reloaded;
    std::vector<std::pair<int, int>> borders;
    QVariantMap albDict;
    std::vector<_tag_FILESLIST> entries;
};

// The page document's host (IDocumentHost) over any base: the page counter, the new-page flag, the
// thumbnail lists, the missing-file state, the watermark and free space as fields, and the
// objects, handovers and log lines it is handed recorded. The album, its index and the members
// the application controller shares with it are the derived class's.
template <class Base>
class BasicFakeDocumentHost : public Base {
public:
    int docCounter() const override { return counter; }
    void setDocCounter(int count) override { counter = count; }
    bool isNew() const override { return newPage; }
    void setIsNew(bool isNew) override { newPage = isNew; }
    bool pagesImported() const override { return false; }
    bool modifyPageInfo() const override { return false; }
    void setTemplateFlagOn(bool on) override { templateFlagOn = on; }
    void closeDocWhenVirtualMemoryIsLow() override {}
    void calculatePageDimensions() override {}
    void updateFilListFromUndoManager(CPaintObj* object, bool) override
    {
        registered.push_back(object);
    }
    void closeAlbum() override { ++closeAlbumCalls; }
    bool shouldCloseAlbum() const override { return shouldClose; }
    IPageDocument* getActiveDoc() override { return activeDoc; }
    IThumbListCtrl* albumPagesList() override { return thumbLists ? &storyboard : nullptr; }
    IThumbListCtrl* templateList() override { return thumbLists ? &templates : nullptr; }
    void onUpdateprjCatalog(pageview::PageThumbHandover& handover) override
    {
        handovers.push_back(handover.entry);
        handoverIndex = handover.pageIndex;
        if (handover.list && handover.thumbnail)
            handover.list->addData(handover.entry, *handover.thumbnail);
    }
    void setFileMissing(bool missing) override { fileMissing_ = keepsFileMissing && missing; }
    bool fileMissing() const override { return fileMissing_; }
    void setMissingFile(const QString& text) override { missingFile = text; }
    QString reportFolder() const override { return {}; }
    bool waterMarkOn() const override { return waterMark; }
    void notifyPageLog(const QString& page, const QString& info, const QString& mode) override
    {
        pageLog.push_back(mode + QLatin1Char('|') + page + QLatin1Char('|') + info);
    }
    void notifyExportLog(const QString& text, bool) override { exportLog.push_back(text); }
    std::optional<std::uint64_t> freeBytes(const QString& folder) const override
    {
        return free ? free : platform::Fs::freeBytes(folder);
    }

    int counter = 0;
    bool newPage = false;
    bool templateFlagOn = false;
    bool shouldClose = false;
    int closeAlbumCalls = 0;
    IPageDocument* activeDoc = nullptr;
    // Whether the host has the storyboard's and the template panel's thumbnail lists.
    bool thumbLists = true;
    FakeThumbList storyboard;
    FakeThumbList templates;
    std::vector<_tag_FILESLIST> handovers;
    int handoverIndex = -2;
    std::vector<CPaintObj*> registered;
    // Whether the host remembers that a file is missing, or always answers that none is.
    bool keepsFileMissing = true;
    bool fileMissing_ = false;
    QString missingFile;
    bool waterMark = false;
    std::vector<QString> pageLog;
    std::vector<QString> exportLog;
    std::optional<std::uint64_t> free;
};

// The page document's host alone: the album and its index are the given controller's, so a test
// sets one object for both.
class FakeDocumentHost : public BasicFakeDocumentHost<IDocumentHost> {
public:
    using Controller = BasicFakeController<IAppController, CAlbumManager>;

    bool fromTemplate() const override { return template_; }
    void refreshStoryBoard() override { ++storyboardRefreshes; }
    int dlgForExport() const override { return exportDialog; }
    bool importPages() const override { return importing; }
    void setCurrentAlbIdx(int index) override { controller->albumIndex = index; }
    CAlbumManager* albumManager() const override { return controller->album; }
    bool fullScreenMode() const override { return false; }

    std::shared_ptr<Controller> controller;
    int exportDialog = 0;
    bool importing = false;
    bool template_ = false;
    int storyboardRefreshes = 0;
};

// The controller and the view's host in one object. It keeps its own album unless made
// WithoutAlbum, and settings that forget every preference written (the page view reads only the
// guide and ruler fields of these tests). flagOpen() is the size-photo panel's state.
class FakeViewHost : public BasicFakeController<IAppController, CAlbumManager>,
                     public IPageViewHost {
public:
    enum class Album { Own, WithoutAlbum };

    explicit FakeViewHost(Album made = Album::Own)
        : ownAlbum(made == Album::Own ? std::make_unique<CAlbumManager>() : nullptr)
    {
        album = ownAlbum.get();
        settings.storing = false;
        settings.gridShow = false;
        info = &settings;
        applicationPath = QStringLiteral("/opt/jorv");
    }

    bool changePagePropertiesIsRunning() const override { return propertiesRunning; }
    bool fromTemplate() const override { return fromTemplatePanel; }
    bool showToolTipTrim() const override { return trimToolTips; }
    bool showQltyIndctr() const override { return qualityIndicator; }
    void refreshStoryBoard() override { ++storyboardRefreshes; }
    void setRectTRuler(const platform::Rect& rect) override { rectTRuler = rect; }
    void setRectLRuler(const platform::Rect& rect) override { rectLRuler = rect; }
    QString getPageExt() const override { return pageExt; }

    std::unique_ptr<CAlbumManager> ownAlbum;
    FakeAppInfo settings;
    QString pageExt;
    bool propertiesRunning = false;
    bool fromTemplatePanel = false;
    bool trimToolTips = false;
    bool qualityIndicator = true;
    int storyboardRefreshes = 0;
    platform::Rect rectTRuler;
    platform::Rect rectLRuler;
};

// The designer's controller, also the photo commands' host as the real one is: the settings its
// own, the window, grid, tracker, crop, gallery and full-screen switches as fields, and the calls
// a page window makes recorded.
class FakeDesigner
    : public BasicFakeDocumentHost<BasicFakeController<IDesignerController, CAlbumManager>>,
      public IPhotoCommandHost {
public:
    FakeDesigner()
    {
        newPage = true;
        thumbLists = false;
        keepsFileMissing = false;
        settings.gridShow = false;
        info = &settings;
    }

    QString getPageExt() const override
    {
        return platform::Strings::localized(templateMode ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                         : QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    void setFlagOpen(bool value) override { open = value; }
    bool onAlbumSaveAs() override { return false; }
    bool fromTemplate() const override { return false; }
    int dlgForExport() const override { return 0; }
    bool importPages() const override { return importing; }
    bool changePagePropertiesIsRunning() const override { return false; }
    bool showToolTipTrim() const override { return false; }
    bool showQltyIndctr() const override { return false; }
    void setRectTRuler(const platform::Rect&) override {}
    void setRectLRuler(const platform::Rect&) override {}

    CAlbumManager* albumManager() const override { return album; }
    void setCurrentAlbIdx(int index) override { albumIndex = index; }
    void setRulersForShownPage(int index) override { rulersForPage = index; }
    void setTemplateMode(bool on) override { templateMode = on; }
    bool importWithoutPhotos() const override { return false; }
    bool showGridLine() const override { return grid; }
    void setShowGridLine(bool on) override { grid = on; }
    bool showSafeArea() const override { return safeArea; }
    void setShowSafeArea(bool on) override { safeArea = on; }
    bool showTracker() const override { return tracker; }
    void setShowTracker(bool on) override { tracker = on; }
    bool lassoVisible() const override { return false; }
    bool enhancementRunning() const override { return awaitsEnhancement; }
    bool exportOn() const override { return exportOn_; }
    void setExportOn(bool on) override { exportOn_ = on; }
    void setViewerIsRunning(bool running) override { viewerRunning = running; }
    bool fullScreenMode() const override { return fullScreen; }
    void setFullScreenMode(bool on) override { fullScreen = on; }
    void fullScreenModeOn() override {}
    void fullScreenModeOff() override {}
    bool cropApplied() const override { return cropAppliedFlag; }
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
    bool isPanelVisible(pageview::DesignerPanel) const override { return false; }
    void orderOutPanel(pageview::DesignerPanel) override {}
    bool flagStart() const override { return guideFlag; }
    void setFlagStart(bool on) override { guideFlag = on; }
    IObjectInfoPanel* objectInfoPanel() const override { return nullptr; }
    platform::Rect rectTRuler() const override { return {}; }
    platform::Rect rectLRuler() const override { return {}; }
    const QCursor* getCursor(int) const override { return nullptr; }
    bool effectsBoxContains(const QPoint&) const override { return false; }
    void setLassoVisible(bool visible) override { lasso = visible; }
    bool photoFromThumb() const override { return fromThumb; }
    void setPhotoFromThumb(bool value) override { fromThumb = value; }
    // The photo commands' host.
    int galleryMode() const override { return galleryModeValue; }
    void setCropApplied(bool applied) override { cropAppliedFlag = applied; }
    void setChangeModeForFlip(bool on) override { flipFlagChanges += on ? 1 : 0; }
    void refreshRedIndicatorsCtrl() override { ++indicatorRefreshes; }
    void pageWindowShouldClose(QUBDocument&) override { ++closeRequests; }

    FakeAppInfo settings;
    bool importing = false;
    bool guideFlag = false;
    int closeRequests = 0;
    // The album index of the page last shown, as the rulers were told (-1: none).
    int rulersForPage = -1;
    // The page a page window opens (PageWindow passes it to the window with newPage).
    QString docPath;
    bool grid = false;
    bool safeArea = false;
    bool tracker = false;
    bool exportOn_ = false;
    bool viewerRunning = false;
    bool awaitsEnhancement = false;
    bool fullScreen = false;
    int rearranged = 0;
    int previousPage = 0;
    int nextPage = 0;
    int guideMenus = 0;
    std::vector<QString> favourites;
    std::vector<QString> windowMenu;
    bool cropAppliedFlag = false;
    int flipFlagChanges = 0;
    int galleryModeValue = 0;
    int indicatorRefreshes = 0;
    bool fromThumb = false;
    bool lasso = true;
};

// A page dialog that counts its runs in the counter it is given.
class FakePageDialog : public IPageDialog {
public:
    explicit FakePageDialog(int& runs)
        : m_runs(runs)
    {
    }
    bool checkForInstallationFiles() override { return true; }
    void runModal() override { ++m_runs; }

private:
    int& m_runs;
};

// The page dialogs: how often the export dialog was made and each dialog was run.
class FakePageDialogs : public IPageDialogs {
public:
    std::unique_ptr<IPageDialog> createExportDialog() override
    {
        ++exportCreated;
        return std::make_unique<FakePageDialog>(exportRuns);
    }
    std::unique_ptr<IPageDialog> createEmailDialog() override
    {
        return std::make_unique<FakePageDialog>(emailRuns);
    }
    std::unique_ptr<IPageDialog> createSlideShowDialog() override
    {
        return std::make_unique<FakePageDialog>(slideRuns);
    }
    int exportCreated = 0;
    int exportRuns = 0;
    int emailRuns = 0;
    int slideRuns = 0;
};

// The program registry: the programs running, and those terminated, launched and opened.
class FakePrograms : public IProgramRegistry {
public:
    bool isRunning(const QString& name) const override { return running.count(name) != 0; }
    QuitAnswer terminate(const QString& name) override
    {
        terminated.push_back(name);
        if (staying.count(name) != 0)
            return QuitAnswer::Stays;
        if (silent.count(name) != 0)
            return QuitAnswer::Silent;
        running.erase(name);
        return QuitAnswer::Ends;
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
    // Programs that keep running when asked to quit (their user said no), and those that keep
    // running without a word.
    std::set<QString> staying;
    std::set<QString> silent;
    std::vector<QString> terminated;
    std::vector<QString> launched;
    std::vector<QString> opened;
    bool launchWorks = true;
};

// The designer's toolbar: the lock, edit and full-screen buttons' states, the zoom clicks, the
// controls' switch and the saves it was asked for.
class FakeDesignerToolbar : public NullToolbar {
public:
    void setLockUnlockState(int state) override { lockState = state; }
    void setLockUnlockEnabled(bool enabled) override { lockEnabled = enabled; }
    bool viewModeSelected() const override { return dualPageView; }
    void enableControls(bool enable) override { controlsEnabled = enable; }
    bool onSaveBtnClk() override
    {
        ++saves;
        return true;
    }
    void setFullScreenButtonState(bool on) override { fullScreenButton = on; }
    void setFullScreenButtonsEnabled(bool enabled) override { fullScreenButtonsEnabled = enabled; }
    void clickZoomIn() override { ++zoomInClicks; }
    void setCutEnabled(bool enabled) override { cutEnabled = enabled; }
    void setCopyEnabled(bool enabled) override { copyEnabled = enabled; }
    void setPasteEnabled(bool enabled) override { pasteEnabled = enabled; }
    // The dual-page view (viewmodeselected); without it a page shown hides the other page
    // windows.
    bool dualPageView = true;
    bool cutEnabled = false;
    bool copyEnabled = false;
    bool pasteEnabled = false;
    int lockState = -1;
    int zoomInClicks = 0;
    bool lockEnabled = true;
    bool fullScreenButton = false;
    bool fullScreenButtonsEnabled = true;
    bool controlsEnabled = false;
    int saves = 0;
};

// The designer's template panel: its page position and enabled position buttons, the clicks and
// crop restores it had, and the list it drags from.
class FakeDesignerTemplatePanel : public NullTemplatePanel {
public:
    int getPagePosition() const override { return position; }
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    void restoreAfterCrop() override { ++restored; }
    bool isPagePositionButtonEnabled(int which) const override
    {
        return enabledButtons.count(which) != 0;
    }
    void onPagePositionClk(int which) override
    {
        clicks.push_back(which);
        position = which;
    }
    bool isDragSource(const QObject* source) const override
    {
        return source != nullptr && source == list;
    }

    int position = 0;
    bool panelEnabled = false;
    int restored = 0;
    std::set<int> enabledButtons;
    std::vector<int> clicks;
    const QObject* list = nullptr;
};

// The gallery: its view mode and list items as fields, and what it was told recorded.
class FakeGallery : public NullGalleryPanel {
public:
    int viewMode() const override { return view; }
    void uncheckAllTools() override { ++uncheckedTools; }
    void restoreAfterCrop() override { ++restored; }
    bool shapesButtonOn() const override { return shapesOn; }
    void setArrowButtonOn() override { ++arrowOn; }
    void setCropButtonState(bool big, bool on) override { cropButtons.push_back({big, on}); }
    void clickCropButton() override { ++cropClicks; }
    void setBigGalleryControlsEnabled(bool enabled) override { bigControls = enabled; }
    void setShown(bool shown) override { this->shown = shown; }
    QString listItemPath(bool big, int index) const override
    {
        const QStringList& list = big ? bigItems : items;
        return index >= 0 && index < list.size() ? list.at(index) : QString();
    }
    void selectListItem(bool big, int index) override { selected.push_back({big, index}); }
    void pressAddButton() override { ++addPresses; }
    void setTextDialogValue(CPaintObj&) override { ++textDialogValues; }

    int view = 0;
    bool shapesOn = false;
    int uncheckedTools = 0;
    int arrowOn = 0;
    int restored = 0;
    int cropClicks = 0;
    bool bigControls = false;
    bool shown = false;
    std::vector<std::pair<bool, bool>> cropButtons;
    QStringList items;
    QStringList bigItems;
    std::vector<std::pair<bool, int>> selected;
    int addPresses = 0;
    int textDialogValues = 0;
};

// The storyboard: its favourites and the lists it drags from, and whether it is enabled.
class FakeStoryboard : public NullStoryboardPanel {
public:
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    QString favouritePhotoPath(int index) const override
    {
        return index >= 0 && index < favourites.size() ? favourites.at(index) : QString();
    }
    bool isAlbumPagesDragSource(const QObject* source) const override
    {
        return source != nullptr && source == pages;
    }
    bool isFavouritesDragSource(const QObject* source) const override
    {
        return source != nullptr && source == favouritesList;
    }

    bool panelEnabled = false;
    QStringList favourites;
    const QObject* pages = nullptr;
    const QObject* favouritesList = nullptr;
};

// The panels a page document fills and empties: every state and closing, the flip button and
// how often the position buttons were enabled.
class FakeDocumentPanels : public IDocumentPanels {
public:
    void documentFilled(const pageview::DocumentPanelState& state) override
    {
        filled.push_back(state);
    }
    void documentClosed(bool last) override { closed.push_back(last); }
    void setFlipButtonEnabled(bool enabled) override { flip = enabled; }
    void setPositionBtnEnabled() override { ++positionButtons; }
    std::vector<pageview::DocumentPanelState> filled;
    std::vector<bool> closed;
    std::optional<bool> flip;
    int positionButtons = 0;
};

// Composes any page as a 24-bit picture: the top half red, the bottom half blue (rows top first),
// or as compose makes it where a test gives it.
class FakeComposer : public IPageComposer {
public:
    using Compose = std::function<std::unique_ptr<QUBMacCMBitmap>(
        const platform::Size&, const std::vector<CPaintObj*>&, CCanvasData&)>;

    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(const platform::Size& size,
                                                         const std::vector<CPaintObj*>& objects,
                                                         CCanvasData& canvas, bool, bool) override
    {
        sizes.push_back(size);
        objectCounts.push_back(int(objects.size()));
        if (fail)
            return nullptr;
        if (compose)
            return compose(size, objects, canvas);
        const long w = long(size.width);
        const long h = long(size.height);
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false,
                                                           ((w * 3 + 3) / 4) * 4, 24);
        for (long y = 0; y < h; ++y) {
            std::uint8_t* row = bitmap->bitmapData() + y * bitmap->bytesPerRow();
            for (long x = 0; x < w; ++x) {
                const bool top = y < h / 2;
                row[3 * x] = top ? 255 : 0;
                row[3 * x + 1] = 0;
                row[3 * x + 2] = top ? 0 : 255;
            }
        }
        return bitmap;
    }
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(QUBDocument&, bool, bool) override
    {
        return nullptr;
    }
    Compose compose;
    std::vector<platform::Size> sizes;
    std::vector<int> objectCounts;
    bool fail = false;
};

// A page view that really paints: a zoom view that is its own paint host and draws its page
// document through PageViewPainter. It is not a second fake of the page view: its undo side is
// FakeUndoPageView's, recording as that fake does, and only what a zoom view knows itself (zoom,
// bounds, repaints) is the zoom view's. The album is pageAlbum, or that of the installed
// FakeViewHost; the part shown is what shownArea answers (widget coordinates), or the visible
// region.
class FakePaintView : public QUBZoomView, public FakeUndoPageView, public IPageViewPaintHost {
public:
    IPageDocument* qubDocument() const override { return document; }
    float zoomScale() const override { return QUBZoomView::zoomScale(); }
    platform::Rect bounds() const override { return QUBZoomView::bounds(); }
    void setNeedsDisplayInRect(const platform::Rect& rect) override
    {
        FakeUndoPageView::setNeedsDisplayInRect(rect);
        if (repaints)
            update();
    }
    void redraw() override
    {
        FakeUndoPageView::redraw();
        if (repaints)
            update();
    }

    IUndoPageView& pageView() override { return *this; }
    IUndoPageDocument* paintDocument() override { return document; }
    CAlbumManager* album() const override
    {
        if (pageAlbum)
            return pageAlbum;
        const auto host = std::dynamic_pointer_cast<FakeViewHost>(AppServices::controller());
        return host ? host->album : nullptr;
    }
    platform::Rect visibleRect() const override
    {
        QRect shown = shownArea ? shownArea() : visibleRegion().boundingRect();
        if (shown.isEmpty())
            shown = rect();
        return platform::fromQt(pageTransform().inverted().mapRect(QRectF(shown)));
    }
    void drawObjects(const platform::Rect& clipRect) override
    {
        if (document)
            objectsPass.draw(*document, *this, clipRect);
    }
    void drawCenterGridLines() override {}
    void drawPosition() override {}
    void insertStoryboardPage(int index, const QString& pagePath) override
    {
        insertedIndex = index;
        insertedPath = pagePath;
    }
    void selectStoryboardPage(int index) override { selectedStoryboardIndex = index; }

    // The paint of a widget rectangle, as paintEvent does it.
    QImage renderRect(const QRect& area)
    {
        return PageViewPainter::render(*this, state, *this, area);
    }
    QImage renderAll() { return renderRect(rect()); }

    CAlbumManager* pageAlbum = nullptr;
    std::function<QRect()> shownArea;
    // Whether a redraw asks the widget for a paint event (off where a benchmark paints itself).
    bool repaints = true;
    pageview::PageViewPaintState state;
    PageObjectsPass objectsPass;
    int insertedIndex = -1;
    QString insertedPath;
    int selectedStoryboardIndex = -1;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), renderRect(event->rect()));
    }
};

} // namespace jorv::test
