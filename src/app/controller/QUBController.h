// The designer's application controller: start-up and shut-down, the open album, menus and
// command routing, the view switches and cursors, and the hand-over with the sibling programs.
#pragma once

#include "app/DesignerModes.h"
#include "app/DesignerParts.h"
#include "app/DesignerWindows.h"
#include "app/ExportHost.h"
#include "app/InformationParts.h"
#include "app/MenuState.h"
#include "app/PanelState.h"
#include "export/ExportParts.h"
#include "platform/CProfileStore.h"
#include "settings/CAppInfo.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/IUsedFileLists.h"
#include "effects/AppServices.h"
#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QMenu>
#include <QMenuBar>
#include <QWidget>
class AboutWindow;
class ControllerPanelHost;
namespace albumsetup {
class IAlbumPageOperations;
class OpenAlbumPageOperations;
} // namespace albumsetup
class DesignerAlbumDialogs;
class QUBDummyWindowController;
namespace app {
struct BackdropHost;
} // namespace app
class QUBDummyDualWindowController;
class QUBEffectsBoxController;
class QUBMacInfoPanelController;
class QUBMacPreferencesController;
class QUBToolbarController;
class CDesignerMenu;
namespace app {
struct MenuCommand;
} // namespace app
namespace app {
struct MenuItem;
} // namespace app
class QUBDocument;
class QUBGalleryController;
class QUBStoryBoardController;
class QUBTemplateController;

namespace platform {
class DistributedNotificationCenter;
class MessageServer;
} // namespace platform

// One controller lives as long as the designer, on the GUI thread; it installs itself as the
// application controller of the lower libraries (AppServices, UndoPageServices, the album's host
// in AlbumHostServices, the page document's host in DocumentServices and the view's in
// PageViewHostServices: one object, reached as IDesignerController by the page window and view)
// and removes itself when destroyed.
class QUBController : public QObject,
                      public IDesignerController,
                      public IAlbumHost,
                      public IUsedFileLists,
                      public IPhotoCommandHost,
                      public IDocumentPanels {
    Q_OBJECT
    // The gallery's host reads and writes the controller's fields it names.
    friend class ControllerGalleryHost;
    friend class ControllerTemplateHost;
    friend class ControllerStoryBoardHost;
    friend class ControllerOpenAlbumHost;

public:
    // What start-up may be told instead of asking the system (tests).
    struct Options {
        // The main screen's size; the real primary screen when empty.
        std::optional<QSize> screenSize;
        // Listen for notifications and the question (off in tests that run several controllers).
        bool listen = true;
        // The folder of the socket; the per-user runtime folder when empty.
        QString runtimeFolder;
        // Build the menu bar and the backdrop window.
        bool withWindows = true;
        // Runs the slide-show library window over the parent; without it the designer offers
        // no slide-show library.
        std::function<void(QWidget* parent)> slideShowLibrary;
    };

    static constexpr int kCursorCount = 14;

    QUBController();
    explicit QUBController(Options options);
    ~QUBController() override;
    QUBController(const QUBController&) = delete;
    QUBController& operator=(const QUBController&) = delete;

    // The running controller, or null.
    static QUBController* shared();

    // ---- Start-up and shut-down ----
    // init: false when the designer must quit (screen too small, initInstance failed).
    bool init();
    static bool screenIsLargeEnough(const QSize& size)
    {
        return size.width() >= 1024 && size.height() >= 768;
    }
    bool initInstance();
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    bool applicationShouldOpenUntitledFile() const { return false; }
    // A file the system hands over (a double click on an album, the program's arguments): opened
    // as File > Open Album opens it, after the open album is left. True when it opened.
    bool applicationOpenFile(const QString& path);
    void applicationDidChangeScreenParameters();
    // True: terminate now; false: cancel. While the enhancement tool retouches a photo of the
    // album, the tool is asked to end first (its own question about unsaved work in front) and
    // the quit goes on when its answer arrives; a tool that cannot be asked is said so.
    bool applicationShouldTerminate();
    void applicationWillTerminate();
    // The quit path: asks applicationShouldTerminate and, when it agrees, ends the event loop.
    // True when the program is quitting.
    bool terminate();
    bool isTerminating() const { return m_bTerminating; }

    // ---- Album ----
    void newDocument();
    void closeAlbum() override;
    void setAlbumData(std::unique_ptr<CAlbumManager> album);
    // The open album, when it has a place of its own, becomes the one the open-album dialog
    // offers first ("Last Album File"); written to the settings file at once.
    void recordLastAlbum();
    CAlbumManager* album() const { return m_ptrAlbumData.get(); }
    CAppInfo& settings() { return *m_AppInfo; }
    CProfileStore& profile() { return m_profile; }
    DesignerParts& parts() { return m_parts; }
    // The panels the controller made itself (makeGallery, makeTemplatePanel, makeStoryBoard), as
    // long as they are the installed parts; null before, or once another part took the place.
    QUBGalleryController* galleryController() const;
    QUBTemplateController* templateController() const;
    QUBStoryBoardController* storyBoardController() const;
    // Moves the album out of the temporary folder into the folder of the chosen album file: the
    // plain files of the old album folder are copied; the old file and folder go once the album
    // file is written at its new place.
    bool saveNewAlbumAs(const QString& chosen);
    // Runs the album save panel for an album never saved, in the album folder of the
    // preferences: the chosen path, or a null text for Cancel.
    QString runNewAlbumSavePanel();

    // ---- Small services ----
    int versionDetect() const { return 1; }
    int OSVersion() const { return m_iOSVersion; }
    QString getProjectDescription();
    void setProjectDescription(const QString& description);
    static QString calculateDimension(const QString& dimension);
    QString findInFileVector(const QString& path) const;
    std::vector<std::pair<QString, QString>>& scanFileVector() { return m_ScanFileVector; }
    bool createWorkingBitmapCopy(const QString& photoPath);
    // The configuration folder ("Dorvain"/"ConfigPath" or the per-user cache folder).
    QString configurationFolder();

    // ---- Menus and routing ----
    IPageDocument* getActiveDoc() const;
    IPageDocument* getActiveDoc() override { return std::as_const(*this).getActiveDoc(); }
    IDesignerView* currentView() const;
    QString getPageExt() const override;
    // The page content size kept by the new-album dialog.
    int dialogPageWidth() const override { return m_parts.dialogs->getPageWidth(); }
    int dialogPageHeight() const override { return m_parts.dialogs->getPageHeight(); }
    void setDialogPageWidth(int width) override { m_parts.dialogs->setPageWidth(width); }
    void setDialogPageHeight(int height) override { m_parts.dialogs->setPageHeight(height); }
    void setCopyFileName(const QString& name) { strCopyFileName = name; }
    void setPasteFileName(const QString& name) { strPasteFileName = name; }
    void setMATOpen(bool open) { m_blMATOpen = open; }
    bool getMATOpen() const { return m_blMATOpen; }
    void openPage(int index);
    // Opens the page file as page `index` of the open album in a new page window.
    void openPageFile(int index, const QString& path);
    // After an album was made or opened: the album's object information panel made (hidden) when
    // it is not shown, else its fields zeroed, its controls disabled and its place reset.
    void prepareAlbumInfoPanel();
    void closeDocWhenVirtualMemoryIsLow() override;
    void refreshStoryBoard() override;
    void refreshRedIndicatorsCtrl() override;
    void refreshRedIndicatorsCtrlForTemplate() {}
    void removeRedIndicatorsOfTemplates();
    void documentControllerDidCloseAll(bool didCloseAll);
    void updateFilListFromUndoManager(const CPaintObj* oldObject, const CPaintObj* newObject,
                                      bool isDelete) override;
    void updateFilListFromUndoManager(const QString& add, const QString& remove) override;
    bool onUpdateFavourites(const QString& path, bool shouldAdd) override;
    bool isAlbumSaveRequired() const;
    void setModifiedFlagOfAlbum(int change);
    void defaultColorSettingForBG();
    void defaultColorSetting();
    void defaultColorSettingForShadow();
    void defaultColorSettingForShapeFill();
    void defaultColorSettingForTextFill();
    // The state of the menu item of the action (selector, "onZoomIn:"); the toolbar's buttons
    // follow the same table.
    app::MenuState validateMenuItem(const QString& action) const;
    // False for an item whose command would do nothing now: it needs an open page or a
    // selection, full-screen mode takes it away, or its part of the designer is not there yet.
    bool isActionAvailable(const QString& action, bool hasPage, std::size_t selected) const;
    // Runs the menu action; false for an action the controller does not know.
    bool performMenuAction(const QString& action);
    // The designer's commands (DesignerMenuTable.h): the menu items in the order they show, then
    // the commands without an item.
    static const std::vector<app::MenuCommand>& menuTable();
    void onShowColorBalance();
    void onOpenAlbumClick();
    void showAboutDlg();
    QWidget* aboutWindow() const;
    QMenuBar* getMainMenu() const;

    // ---- View menu ----
    void onToggleRuler();
    void onScaleRuler(unsigned mode);
    // Snapping to the guides on or off, remembered in the preferences.
    void onSnapToGrid();
    void onShowSafeArea();
    void onShowGridLine();
    void onGridOnOff();
    void onGridShow();
    void onShowTracker();
    void onShowCurCursorPos();
    void onShowToolTipOnTrim();
    void onShowQltyIndctr();
    void onZoomIn();
    void onZoomOut();
    void onZoomFitToScreen();
    void onZoomActual();
    void createCursors();
    // The cursor of the index, null above 13 (or below 0).
    const QCursor* getCursor(int index) const override;
    // The image file of a cursor index, empty outside the table.
    static QString cursorImageName(int index);
    void releaseCursors();

    // ---- Window arrangement, full screen and dual page (QUBControllerWindows*.cpp) ----
    // Frames are Mac screen frames (origin bottom left, y upwards).
    DesignerWindows& windows() { return m_windows; }
    // VF: the main screen's visible frame, without the menu bar at the top of the backdrop;
    // SF: the main screen's full frame.
    platform::Rect visibleFrame() const;
    platform::Rect screenFrame() const;
    // B: the backdrop's frame below its menu bar, and placing it so.
    platform::Rect backdropFrame() const;
    void setBackdropFrame(const platform::Rect& frame, bool display = true);
    void reArrangeWindowsForNormalMode();
    platform::Rect getClientRect();
    void onViewShowGallery();
    void onViewShowTemplates();
    void onViewShowStoryBoard();
    void showHideGallery();
    void showHideTemplate();
    void showHideStoryboard();
    void onMinMaxGallery();
    void onMinMaxTempGallery();
    void onViewInfoWindowONOFF();
    IPageDocument* getDocPointerForDualPages(int index);
    void showSplashScreen() {}
    void onViewFullScreen();
    void onFullScreen();
    void arrangeWindowsAsDualPage(int left, int right);
    void onDualPageClk();
    void onSSPlay();
    void onPrepareSlides();
    // SetSystemUIMode: the modes and options are recorded; mode 3 hides the menu bar of the
    // backdrop, 0 shows it again.
    void setSystemUIMode(int mode, int options);
    int systemUIMode() const { return m_nSystemUIMode; }
    int systemUIOptions() const { return m_nSystemUIOptions; }
    // The floating panels, null until the controller made them (with its windows).
    QUBToolbarController* toolbarController() const { return m_toolbar.get(); }
    QUBEffectsBoxController* effectsBoxController() const { return m_effectsBox.get(); }
    QUBDummyDualWindowController* dualBackdrop() const { return m_dualBackdrop.get(); }
    // The current page document's page window, or null.
    QWidget* currentPageWindow() const;
    // What the backdrop windows ask of the controller.
    app::BackdropHost backdropHost();
    // showPrefsDlg: the preferences dialog, loaded on first use.
    void showPrefsDlg();
    QUBMacPreferencesController* preferencesController() const { return m_preferences.get(); }

    // ---- Hand-over with the sibling programs ----
    // The per-user folder of the hand-over files.
    static QString handOverFolder();
    void launchProgram(const QString& bundleName, const QString& failureKey);
    void onSystemReportBtnClk();
    void launchXOLViewer();
    void launchXOLEditor();
    void launchXOLEnhancement();
    void writeReporterPreferences();
    void onSwitchToQUBFromEditor();
    void onFileUpdatedInEditor();
    void onSwitchToQUBFromViewer();
    // The viewer turned or mirrored pictures the album uses (its user agreed): the open pages
    // read their photos again and show them as they are now.
    void onPicturesChangedInViewer();
    void onEnhancementTermination();
    void replacePhotosWithLassoPhoto(const QString& oldName, const QString& newName);
    // The answer to the 'view'/'VIEW' question: "yes\0" or "no\0" for each zero-terminated UTF-8
    // path it asks about (platform::PictureInUseQuestion). A file is in use while the album names
    // it or an undo or redo step of an open page may bring it back.
    QByteArray replyForEvent(const QByteArray& directObject);
    platform::DistributedNotificationCenter* notificationCenter() const { return m_notifications; }
    platform::MessageServer* messageServer() const { return m_server; }
    // A second start asked this copy to come forward: its main window to the front.
    void comeForward();

    // ---- Export run (QUBControllerExport*.cpp) ----
    // The Export menu command: Save As first for a never-saved album, then the export dialog.
    void onExportClick();
    // Starts a run for the calling dialog (m_nDlgForExport and m_Exporthwnd set by it). GUI thread.
    void exportPages(IExportDialog* dialog);
    // The run; on the export worker thread.
    void exportProcess();
    void clearMemoryForExport();
    // The parameter record of the last start, or null.
    ExportInfo* getExportParam() const { return p_ptrExportInfo.get(); }
    bool getExportStatus() const;
    void cancelExport();
    // A line of the export log while a run is on: the text, or "MISSING " and the text.
    void notifyExportLog(const QString& text, bool found) override;
    void write2LogFile(const QString& text, const QString& logFileName);
    // A line of the page's report (pageReportPath) in the mode ("w" or "a").
    void notifyPageLog(const QString& pageName, const QString& pageInfo,
                       const QString& fileMode) override;
    // A line of a page report: the text in the file's mode ("w" or "a"), then a carriage return.
    void write2PageFile(const QString& text, const QString& filePath, const QString& fileMode);
    void OnExportProcessCompleted();
    static QString getPageIndex(int number);
    ExportParts& exportParts() { return m_exportParts; }
    // The panels shown and their forms.
    app::PanelState& panelState() { return m_panels; }
    // The state of the export run, shared with its worker.
    app::ExportState& exportState() { return m_export; }
    // nThumbOpenMode: the content kind the gallery's category list shows.
    int& thumbOpenMode() { return nThumbOpenMode; }
    // What an export run calls on the controller.
    app::ExportHost exportHost();
    // Runs the GUI thread's events until the export worker has ended (it may be waiting for an
    // answer of the GUI thread).
    void waitForExport();
    // Album Save As (the page view's onAlbumSaveAs). False when nothing changed.
    bool onAlbumSaveAs() override;
    // Save As without the panel: the album moves to the chosen album file (".xlb"), its page files
    // copied into the new album folder. False when nothing changed.
    bool moveAlbumTo(const QString& chosen);
    // Writes the album file at its place; once it is written there, the untitled copy a Save As
    // moved the album away from is removed.
    void takeUntitledCopyOnceWritten();
    // The profile's record of a Save As under way: the staging folder it made, the album folder
    // it made (empty while it made none) and the album file, kept until the album file is written
    // there. The next start removes those very folders of a Save As that never ended, nothing else.
    void beginSaveAs(const QString& staging, const QString& madeFolder, const QString& albumFile);
    void endSaveAs();
    void removeUnfinishedSaveAs();
    // The title of the page window of the album's page of the index: album name, page name and
    // album type.
    QString pageWindowTitle(int index) const;
    // Every open page window takes the title of its page (after the album's name or its pages
    // changed).
    void retitlePageWindows();

    // ---- Album information and the missing-file search (QUBControllerInformation.cpp,
    // QUBControllerFileSearch.cpp) ----
    void onViewProjectInfo();
    static unsigned calculateAlbumSize(const QString& parent, const QString& albumName);
    static double getFileSize(const char* path);
    void onClkImageInformation();
    struct PageInfo {
        std::int32_t photoCount = 0;
        std::int32_t distinctPhotoCount = 0;
        std::int32_t reserved = 0;
        QStringList photoPaths;
    };
    void findPhotoDetailsOfPage(IPageDocument* document, PageInfo& pageInfo);
    QString searchFolder(const QString& path) const;
    QString scanForFile(const QString& path, unsigned flag);
    static QString recurseSearch(const QString& folder, const QString& fileName);
    void notifyFileSearch(const QString& path, bool isFound);
    // Appends (path, found) to the search memo.
    void rememberFile(const QString& path, const QString& found);
    // The user located a missing file of the old folder in the new one: the other files of the
    // old folder are looked for there before the user is asked again.
    void rememberLocatedFolder(const QString& oldFolder, const QString& newFolder);
    // The path's file in a folder the user located its old folder's files in; empty when none.
    QString findInLocatedFolders(const QString& path) const;
    InformationParts& informationParts() { return m_informationParts; }

    // ---- IAppController ----
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override;
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override;
    bool writeProfileInt(const QString& section, const QString& entry, int value) override;
    bool writeProfileString(const QString& section, const QString& entry,
                            const QString& string) override;
    QString getApplicationPath() override;
    QString browseImageFile(const QString& path, unsigned flag, const platform::Size& size,
                            const QString& tempFileName, bool isProjectLoading) override;
    bool isTemplateMode() const override { return m_blIsTemplateMode; }
    bool changeModeForFlip() const override { return bChangeModeForFlip; }
    bool flagOpen() const override { return oFlagOpen; }
    void setFlagOpen(bool open) override { oFlagOpen = open; }
    int currentAlbIdx() const override { return m_nCurrentAlbIdx; }
    bool exportOn() const override { return m_export.m_blExportOn; }
    int dlgForExport() const override { return int(m_export.m_nDlgForExport.load()); }
    IAlbumManager* albumData() const override { return m_ptrAlbumData.get(); }
    IAppInfo* appInfo() const override { return m_AppInfo.get(); }
    void addToImportList(const QString& path) override { g_ImportAlbumList.append(path.toUpper()); }
    // bPagesImported is neither kept nor read here.
    void setPagesImported(bool) override {}
    bool pagesImported() const override { return false; }
    bool fromTemplate() const override { return bFromTemplate; }
    bool showToolTipTrim() const override { return m_blShowToolTipTrim; }
    bool showQltyIndctr() const override { return m_blShowQltyIndctr; }

    // ---- IDocumentHost (the page document's questions) ----
    int docCounter() const override { return m_nDocCounter; }
    void setDocCounter(int count) override { m_nDocCounter = count; }
    bool isNew() const override { return m_blIsNew; }
    void setIsNew(bool isNew) override { m_blIsNew = isNew; }
    void setCurrentAlbIdx(int index) override { m_nCurrentAlbIdx = index; }
    void setRulersForShownPage(int index) override;
    bool fullScreenMode() const override { return m_bFullScreenMode; }
    // m_blModifyPageInfo (the album settings dialog runs) and bChangePagePropertiesIsRunning (it
    // rebuilds the album).
    bool modifyPageInfo() const override { return m_blModifyPageInfo; }
    void setModifyPageInfo(bool on) { m_blModifyPageInfo = on; }
    bool changePagePropertiesIsRunning() const override { return bChangePagePropertiesIsRunning; }
    void setChangePagePropertiesIsRunning(bool on) { bChangePagePropertiesIsRunning = on; }
    void setTemplateFlagOn(bool on) override { m_blTemplateFlagOn = on; }
    // An opened page registers its objects as new ones; a deleted one drops them.
    void updateFilListFromUndoManager(CPaintObj* pNewObj, bool blDelete) override;
    void calculatePageDimensions() override;
    bool shouldCloseAlbum() const override { return m_blShouldClosealbum; }
    // The storyboard's page list (QUBControllerStoryBoard.cpp).
    IThumbListCtrl* albumPagesList() override;
    IThumbListCtrl* templateList() override { return nullptr; }
    void onUpdateprjCatalog(pageview::PageThumbHandover& handover) override;

    // ---- IDocumentPanels (a page filled or closed brings the panels' buttons up to date) ----
    void documentFilled(const pageview::DocumentPanelState& state) override;
    void documentClosed(bool last) override;
    void setFlipButtonEnabled(bool enabled) override;
    void setPositionBtnEnabled() override;
    void setFileMissing(bool missing) override { m_blIsFilemissing = missing; }
    bool fileMissing() const override { return m_blIsFilemissing; }
    void setMissingFile(const QString& text) override { m_szMissingFile = text; }
    QString missingFile() const { return m_szMissingFile; }
    QString reportFolder() const override { return m_szFilePath; }
    void setReportFolder(const QString& folder) { m_szFilePath = folder; }
    bool waterMarkOn() const override { return m_export.m_blWaterMarkOn; }
    std::optional<std::uint64_t> freeBytes(const QString& folder) const override;

    // ---- IDesignerController (the page window's and view's questions) ----
    CAlbumManager* albumManager() const override { return m_ptrAlbumData.get(); }
    void setTemplateMode(bool on) override { m_blIsTemplateMode = on; }
    // While pages are imported with the with-photos box off.
    bool importWithoutPhotos() const override;
    // m_blImportPages: the open-album dialog is importing pages.
    bool importPages() const override { return m_blImportPages; }
    void setImportPages(bool on) { m_blImportPages = on; }
    // g_blImportAlbum: the import's used-photo mode is on.
    bool importAlbum() const { return g_blImportAlbum; }
    void setImportAlbum(bool on) { g_blImportAlbum = on; }
    // g_ImportAlbumList: the upper-cased paths of files other projects use.
    const QStringList& importAlbumList() const { return g_ImportAlbumList; }
    // The page operations of the open album that the album setup dialogs share (made on first
    // use; null without an album model to work on).
    std::shared_ptr<albumsetup::IAlbumPageOperations> pageOperations();
    bool showGridLine() const override { return m_blShowGridLine; }
    void setShowGridLine(bool on) override { m_blShowGridLine = on; }
    bool showSafeArea() const override { return m_blShowSafeArea; }
    void setShowSafeArea(bool on) override { m_blShowSafeArea = on; }
    bool showTracker() const override { return m_blShowTracker; }
    void setShowTracker(bool on) override { m_blShowTracker = on; }
    bool lassoVisible() const override { return m_blLassoVisble; }
    void setLassoVisible(bool visible) override { m_blLassoVisble = visible; }
    bool photoFromThumb() const override { return m_blPhotoFrmThumb; }
    void setPhotoFromThumb(bool fromThumb) override { m_blPhotoFrmThumb = fromThumb; }
    // The mouse tools' shared flags and the rulers' last rectangles.
    bool flagStart() const override { return oFlagStart; }
    void setFlagStart(bool on) override { oFlagStart = on; }
    IObjectInfoPanel* objectInfoPanel() const override;
    void setRectTRuler(const platform::Rect& rect) override { m_rectTRuler = rect; }
    void setRectLRuler(const platform::Rect& rect) override { m_rectLRuler = rect; }
    platform::Rect rectTRuler() const override { return m_rectTRuler; }
    platform::Rect rectLRuler() const override { return m_rectLRuler; }
    bool effectsBoxContains(const QPoint& globalPosition) const override;
    // A page window's close button: the page document is asked (its close question) and, when
    // it agrees, the page is closed and forgotten by the album and the page windows.
    void pageWindowShouldClose(QUBDocument& document) override;
    void setExportOn(bool on) override { m_export.m_blExportOn = on; }
    void setViewerIsRunning(bool running) override { m_bViwerIsRunning = running; }
    void setFullScreenMode(bool on) override { m_bFullScreenMode = on; }
    void fullScreenModeOn() override;
    void fullScreenModeOff() override;
    bool cropApplied() const override { return bCropApplied; }
    void reArrangeWindows() override;
    // The gallery's navigation buttons, as the Page menu's items.
    void viewPreviousPage() override;
    void viewNextPage() override;
    void popUpGuideLineMenu(const QPoint& globalPosition) override;
    // The guide-line menu, null until it first popped up.
    QMenu* guideLineMenu() const;
    void addWindowsItem(QWidget* window, const QString& title) override;
    QWidget* backdropWindow() const override;
    bool isPanelVisible(pageview::DesignerPanel panel) const override;
    void orderOutPanel(pageview::DesignerPanel panel) override;
    // ---- IPhotoCommandHost (crop and flip) ----
    void setCropApplied(bool applied) override { bCropApplied = applied; }
    void setChangeModeForFlip(bool on) override { bChangeModeForFlip = on; }
    // m_GalleryMode: the content kind the gallery shows (0 photos ... 4 backgrounds).
    int galleryMode() const override { return m_GalleryMode; }

    // The object information panel (null without windows) and the effects box's deselect.
    std::unique_ptr<IInfoPanelController> createInfoPanel() override;
    void deselectEffectsBox() override;

    // ---- Flags other parts read ----
    // m_bIsEnhancementRunning: a page view handed a photo to the enhancement tool, which has not
    // reported back yet (the views are asked; a view that closed meanwhile waits no more).
    bool enhancementRunning() const override;
    // The quit waits for the enhancement tool, which was asked to end.
    bool quitsAfterEnhancement() const { return m_bQuitAfterEnhancement; }
    bool instanceReady() const { return m_blInstanceReady; }
    // The missing-file search's question loop is under way.
    bool repeatDialogOn() const { return oFlagOnRepeatDlg; }
    // The toolbar's zoom-in flag.
    bool zoomInFlag() const { return oFlagZoomIn; }
    void setZoomInFlag(bool on) { oFlagZoomIn = on; }
    // What the window arrangement remembers (full-screen copies, frames, the dual-page pair).
    app::WindowArrangement& arrangement() { return m_arrangement; }
    const app::WindowArrangement& arrangement() const { return m_arrangement; }

signals:
    // The album was closed (m_blShouldClosealbum YES and the album released).
    void albumClosed();

private:
    // The menu bar's items of the command table, and an action's row (null when it has none).
    static std::vector<app::MenuItem> menuItems();
    static const app::MenuCommand* menuCommand(const QString& action);
    // The toolbar's dual-page switch is on.
    bool dualPageFlag() const;
    bool leaveAlbumForAnother();
    // The quit meets the enhancement tool at work: true when the tool has ended meanwhile (what
    // it saved taken as its answer) and the quit may go on; false when the tool was asked to end
    // (the quit goes on with its answer) or cannot be asked (said so).
    bool letEnhancementEnd();
    // The quit meets the editor holding photos of the album's pages: it is asked to end, its
    // question about unsaved corrections in front. True when it ended (what it saved meanwhile
    // taken into the pages) or holds none of them, and the quit may go on; false when its user
    // kept it (the quit is taken back) or it did not answer (said so).
    bool letEditorEnd();
    // A view of an open page says so.
    bool anyPageView(bool (IDesignerView::*says)() const) const;
    // The question loop of the missing-file search and its fall-back.
    QString askForMissingFile(QString path, unsigned flag, const platform::Size& size,
                              bool isProjectLoading);
    void registerNotifications();
    void installServices();
    void uninstallServices();
    // The fill-effect dialog's host and the panels the object-info updaters drive.
    void installPanelDialogs();
    void uninstallPanelDialogs();
    void emptyTempFolder(const QString& configFolder);
    void resetGalleryContentButton();
    void closeAllDocuments();
    // m_blShouldClosealbum = NO for the current caller, back to YES once control returns.
    void refuseAlbumClose();
    // After a failed save: offers Save As; true when the album now lies saved elsewhere.
    bool saveElsewhereAfterFailedSave();
    void closeTailA();
    void closeTailB();
    // After the album's windows closed: a window of the program takes the keyboard.
    void keepTheKeyboard();
    void removeNewAlbumFiles();
    // The untitled copy Save As left is no longer this album's (the album closed or another
    // took its place): it stays where it is.
    void forgetUntitledCopy();
    void applyDefaultColours();
    // Takes the editor's answer: the pairs (photo handed over, where it was saved) that name a
    // saved file, which the pages that handed those photos over have taken.
    std::vector<IDesignerView::PhotoReplacement> applyEditorFileList();
    // Says where each corrected photo of the answer lies that the open album does not use.
    void tellCorrectionsOutsideTheAlbum(
        const std::vector<IDesignerView::PhotoReplacement>& answered);
    void refreshGalleryAfterEditor();
    void showBackdrop();
    void updateProjectTitle(unsigned mode);

    Options m_options;
    CProfileStore m_profile;
    std::unique_ptr<CAppInfo> m_AppInfo;
    std::unique_ptr<CAlbumManager> m_ptrAlbumData;
    DesignerParts m_parts;
    QString m_strDescription;
    // The album file of a new album among the new albums after Save As moved the album out: the
    // only whole copy until the album is written at its new place.
    QString m_untitledAlbumFile;
    int m_iOSVersion = 1;
    bool m_bTerminating = false;
    bool m_bQuitAfterEnhancement = false;
    std::vector<std::pair<QString, QString>> m_ScanFileVector;
    // (old folder, the folder the user found one of its files in), latest last.
    std::vector<std::pair<QString, QString>> m_locatedFolders;
    // Guards m_ScanFileVector and m_locatedFolders: the export worker's page loads search too.
    mutable std::mutex m_scanFileMutex;
    app::ExportState m_export;
    app::PanelState m_panels;
    std::shared_ptr<ExportInfo> p_ptrExportInfo;
    std::thread m_exportThread;
    ExportParts m_exportParts;
    InformationParts m_informationParts;
    // The object information panel made for the album (the album owns it).
    QPointer<QUBMacInfoPanelController> m_objectInfoPanel;
    std::array<std::unique_ptr<QCursor>, kCursorCount> m_cursors;
    platform::DistributedNotificationCenter* m_notifications = nullptr;
    platform::MessageServer* m_server = nullptr;
    std::unique_ptr<QUBDummyWindowController> m_backdrop;
    // The floating panels and the windows of the arrangement.
    void makePanels();
    // The import-template dialog over the open album's folder and the settings' category groups.
    void installImportTemplateDialog(DesignerAlbumDialogs& dialogs);
    // The gallery panel in its window, with the stand-in of its big window
    // (QUBControllerGallery.cpp).
    void makeGallery(QWidget* backdrop);
    // The template panel in its window, with the stand-in of its big window
    // (QUBControllerTemplates.cpp).
    void makeTemplatePanel(QWidget* backdrop);
    // The storyboard in its window (QUBControllerStoryBoard.cpp).
    void makeStoryBoard(QWidget* backdrop);
    // The made panel while the part holds it, else null.
    template <class Made, class Part>
    static Made* whileInstalled(const std::weak_ptr<Made>& made, const std::shared_ptr<Part>& part)
    {
        const std::shared_ptr<Made> kept = made.lock();
        return kept && static_cast<Part*>(kept.get()) == part.get() ? kept.get() : nullptr;
    }
    // Typed and not owning: the parts own the panels.
    std::weak_ptr<QUBGalleryController> m_galleryController;
    std::weak_ptr<QUBTemplateController> m_templateController;
    std::weak_ptr<QUBStoryBoardController> m_storyBoardController;
    void placeInDualPair(QWidget* left, QWidget* right, const platform::Rect& area);
    DesignerWindows m_windows;
    // The toolbar's and the information panels' host; the panels keep it as long as they live.
    std::shared_ptr<ControllerPanelHost> m_panelHost;
    std::unique_ptr<QUBDummyDualWindowController> m_dualBackdrop;
    std::unique_ptr<QUBToolbarController> m_toolbar;
    std::unique_ptr<QUBEffectsBoxController> m_effectsBox;
    std::unique_ptr<QUBMacPreferencesController> m_preferences;
    int m_nSystemUIMode = 0;
    int m_nSystemUIOptions = 0;
    std::unique_ptr<CDesignerMenu> m_menu;
    QPointer<AboutWindow> m_aboutWindow;
    QPointer<QMenu> m_guideLineMenu;
    platform::Rect m_rectTRuler;
    platform::Rect m_rectLRuler;
    app::WindowArrangement m_arrangement;

    // The controller's flags; other parts reach them through the accessors above.
    bool m_blShouldClosealbum = true;
    bool m_blInstanceReady = false;
    bool m_bViwerIsRunning = false;
    bool m_bFullScreenMode = false;
    int m_nCurrentAlbIdx = 0;
    bool m_blIsNew = false;
    bool m_blModifyPageInfo = false;
    bool bChangePagePropertiesIsRunning = false;
    bool m_blIsTemplateMode = false;
    bool bChangeModeForFlip = false;
    bool m_blExportCancel = false;
    bool bCropApplied = false;
    bool bPageInfoChange = false;
    QStringList g_ImportAlbumList;
    bool g_blImportAlbum = false;
    bool m_blImportPages = false;
    std::shared_ptr<albumsetup::OpenAlbumPageOperations> m_pageOperations;
    QString strCopyFileName;
    QString strPasteFileName;
    bool m_blShowTracker = true;
    bool m_blShowToolTipTrim = true;
    bool m_blShowQltyIndctr = true;
    bool m_blShowGridLine = false;
    bool m_blShowSafeArea = false;
    bool m_blLassoVisble = false;
    // The picture being dropped is a favourite photo of the storyboard.
    bool m_blPhotoFrmThumb = false;
    // A guide press or drag is under way.
    bool oFlagStart = false;
    bool bFromTemplate = false;
    int m_nDocCounter = 0;
    bool m_blTemplateFlagOn = false;
    bool m_blIsFilemissing = false;
    QString m_szMissingFile;
    QString m_szFilePath;
    bool oFlagOpen = false;
    bool m_blMATOpen = false;
    // The content group the gallery's category list was last filled with.
    int nThumbOpenMode = CAppInfo::kPhotos;
    // The gallery's content kind as the photo commands read it, and the shape-tool flags it sets.
    int m_GalleryMode = 0;
    bool oFlagShape = false;
    bool oFlagArrow = true;

    // The missing-file search: the question loop's flag and the verification mode.
    bool oFlagOnRepeatDlg = false;
    std::atomic<bool> m_blVarifyProjectData{false};

    // The toolbar's zoom-in flag.
    bool oFlagZoomIn = false;
};
