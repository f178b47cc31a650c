// The photo editor's application controller: start-up, the photos handed over by the designer and
// the viewer, opening photos, the recent menu, the hand-back to the designer, the close commands.
#pragma once

#include "editor/ManualToolModels.h"
#include "editor/PhotoList.h"
#include "editor/PresetSource.h"
#include "editor/QUBMac_Edtr_ImageView.h"
#include "editor/document/DocumentHost.h"
#include "editor/handover/PhotoPaths.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class AboutWindow;
class QAction;
class QComboBox;
class QFileDialog;
class QMenu;
class QMenuBar;
class QMainWindow;
class QPushButton;
class QTabWidget;

namespace platform {
class Document;
} // namespace platform

namespace editor {

class QUBMac_Edtr_DrawWindowCtrller;
class QUBMac_Edtr_ToolbarController;

class QUBMac_Edtr_Document;
class PhotoDecode;

class QUBMac_Edtr_Controller : public QObject, public DocumentHost {
    Q_OBJECT
public:
    // Opens the photo as a document with its window (an open photo yields its document); null
    // when the photo cannot be opened.
    using DocumentOpener = std::function<platform::Document*(const QString& path)>;
    // Closes the document's window as its close button does (its question included).
    using DocumentCloser = std::function<void(platform::Document* document)>;

    struct Options {
        // The runtime folder the message sockets live in (empty: the user's).
        QString messageFolder;
        // The folder of the hand-over files: the request read on activation, the answer written
        // after a save and at the hand-back (empty: the per-user hand-over folder).
        QString handOverFolder;
    };

    explicit QUBMac_Edtr_Controller(Options options = {}, QObject* parent = nullptr);
    ~QUBMac_Edtr_Controller() override;

    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    void setDocumentCloser(DocumentCloser closer) { m_closeDocument = std::move(closer); }
    // Replaces the presets of the preset file; given before applicationWillFinishLaunching.
    void setPresetSource(std::unique_ptr<IPresetSource> presets);

    static QUBMac_Edtr_Controller* shared();

    // awakeFromNib: the screen check (alert "IDS_RESTRIC_800x600" and false when the screen is
    // smaller than 1024 × 768), the recent menu, the panels, the background window.
    bool awakeFromNib();
    // The shared open and save panels, made once so that they keep their folder for the whole
    // run; the program makes them as it starts, once the first photo is shown.
    static void makeSharedPanels();
    // Whether a screen of that size is large enough for the editor.
    static bool screenIsLargeEnough(double width, double height);
    // applicationWillFinishLaunching: presets, the tool window.
    void applicationWillFinishLaunching();
    // applicationDidBecomeActive: takes the hand-over file.
    void applicationDidBecomeActive();
    // applicationWillTerminate: hands back once when the designer runs.
    void applicationWillTerminate();

    platform::Document* openPhotoFile(const QString& path);
    void openLastFileInArray(const QStringList& paths, bool fromMenu);
    bool applicationOpenFile(const QString& path);

    void onOpen();
    // The open panel's format accessory (otlFormatAccessory with the popup otlFormat, made once
    // per panel): the nine formats, the stored "FormatIndex" selected, the panel's filter
    // (panel:shouldShowFilename:) installed. Answers the popup.
    QComboBox* setupFormatAccessory(QFileDialog& panel);
    // The popup's choice: the extension list and the panel's allowed types.
    void onOpenFileFormatChanged(QFileDialog& panel, int index);
    const QStringList& arrFileTypes() const { return m_arrFileTypes; }
    void onQUB();
    void onViewer();
    void onClose();
    void onCloseAll();
    void onShowHelp();
    // The About window in front: the editor's picture and version.
    void onAbout();
    // otlAbout: made on the first onAbout, null before.
    AboutWindow* getAboutDialog() const;
    bool validateMenuItem(const QString& title) const;
    void switchMainMenu(int which);
    int mainMenu() const { return m_mainMenu; }

    // The recent menu, rebuilt from the recent photos (most recent first).
    void updateOpenRecentMenu();
    void clearRecentMenu();
    void noteRecentDocument(const QString& path);
    QStringList recentDocuments() const { return m_recent; }
    QMenu* openRecentMenu() const { return m_openRecentMenu; }
    QMenuBar* menuBar() const { return m_menuBar; }

    // A document window closes: the photo list and the editor's state follow (windowWillClose:).
    void documentWindowWillClose(const QString& path);

    PhotoList& fileList() { return m_fileList; }
    // m_arrOriginalFilesPath and m_arrSavedFilesPath.
    PhotoPaths& photoPaths() override { return m_photoPaths; }
    // The documents' host: each photo gets its draw window; after the memory alert every
    // document closes and the program ends.
    std::unique_ptr<DocumentWindow> makeWindowController(QUBMac_Edtr_Document& document) override;
    void closeAllAndQuit() override;
    // Quit (the menu's, the designer's question, the memory alert's): each photo with unsaved
    // corrections asks whether to save it, its window in front; a Cancel, or a save cancelled or
    // failed, keeps the editor with every photo as it was (false). True when the editor ends.
    bool quitAsked();
    QString handOverFolder() const override;
    // Decodes on a worker thread; the event loop runs meanwhile (user input held back), so the
    // busy indicator animates. A quit meanwhile ends that loop: the decode is then cancelled and
    // joined at once instead of awaited (a damaged file could keep it busy for long).
    DecodedPicture decodePicture(const QString& path) override;
    // A decode begun before the controller (the photo named on the command line): the open of
    // that photo takes its picture instead of decoding the file again. Given up with null.
    void setStartDecode(std::unique_ptr<PhotoDecode> decode);
    QComboBox* configSelection() const { return m_configSelection; }
    QMainWindow* backgroundWindow() const;
    // The panel with the menus, the Auto and Manual tabs and the navigation, left of the photos.
    QWidget* mainPanel() const;
    QUBMac_Edtr_ToolbarController* toolbar() const;

    // Navigation through the photo list (first, last, next and previous with wrap-around): an
    // open photo comes forward with its preset, another one opens.
    void onFirst();
    void onLast();
    void onNext();
    void onPrevious();
    // The main panel's preset popup, reset and get-original buttons; its navigation buttons.
    void resetConfigEnable(bool enabled);
    void setNavigationEnabled(bool enabled);
    QTabWidget* tabView() const { return m_tabView; }
    // The manual tools' tab view ("Levels", "Curve", "Color").
    QTabWidget* manualTabView() const { return m_manualTabView; }

    // ---- The manual tools' models (the panels give them; none: nothing to reset) ----
    void setLevelControl(ILevelControl* levels) { m_pLevelControl = levels; }
    void setRGBControl(IColorBalanceControl* rgb) { m_pRGBControl = rgb; }
    void setCurveControl(ICurveControl* curve) { m_pCurveControl = curve; }
    ILevelControl* levelControl() const { return m_pLevelControl; }
    // The current photo's manual corrections none, the picture and the tools with them.
    void resetControls();
    // The manual tools show the current photo's own corrections (none without a photo).
    void showPhotoCorrections();
    // The manual tools' controls enabled (a photo is open) or not.
    void setToolControls(bool enabled);
    // The Image menu's "Levels…", "Curves…", "Colour Balance…": the tool's dialog on the current
    // photo (the first open one when none is current).
    void onLevels();
    void onCurveCorrection();
    void onRGBCorrection();

    // ---- Resets and the correction modes ----
    // Asks "4100:Reset" when the photo has unsaved changes; "Yes" reloads it from its file.
    void onResetImage();
    void sheetDidEnd(int returnCode);
    // Get original: asks "GetOriginalImagemsg"; "Yes" resets the tools, the preset and the
    // photo to its file.
    void onResetAll();
    // Drops the preset without asking: the photo as stored.
    void onResetAutoMode();
    // The preset popup's choice: item 0 drops the preset, item k applies preset k to the photo
    // loaded afresh from its file.
    void onModeSelectionChanged(int index);
    // A tab of the main or the manual tools' tab view became selected ("Auto", "Manual",
    // "Color", "Curve", "Levels").
    void tabViewDidSelect(const QString& identifier);
    // The tool window's Levels, Curves and Colour buttons: the "Manual" tab with the tool's tab.
    void selectManualTool(const QString& identifier);

    // ---- The one-click corrections ----
    // Each runs once on an edited picture until another correction, a reset or a save.
    void onAutoColor();
    void onAutoContrast();
    void onAutoLevels();
    bool autoLevelReady() const { return m_bAutoLevel; }
    bool autoColorReady() const { return m_bAutoColor; }
    bool autoContrastReady() const { return m_bAutoContrast; }

    // ---- Window layout ----
    // The tool band across the top, the background under it, the main panel in its left strip,
    // every photo window beside the main panel; run at start and when the screen changes.
    void reArrangeWindows();
    // The current photo's window as reArrangeWindows places it.
    void reArrangeDocument();
    void onCascade();
    void onTile();
    void displayBkGnd();
    void hideBkGnd();
    // The left edge of the photo windows: the main panel lies in the strip before it.
    static constexpr int kMainPanelWidth = 310;

    // The editor's no-photo state (all closed) and the state with photos (first window main).
    void enterNoPhotoState();
    void enterPhotoState();

private:
    // The default opener: an open photo (same path) comes forward, another one is read into a
    // new document with its window.
    platform::Document* openOrShowDocument(const QString& path);
    void makeBkGnd();
    void buildMenus();
    void buildViewMenu();
    // The Help menu of both main menus: About and the user guide.
    void buildHelpMenu();
    // The About window is the key window: the commands that leave the editor wait.
    bool aboutIsKey() const;
    // A visible About window closes (a correction starts).
    void closeAbout();
    // The current photo's window, or null.
    QUBMac_Edtr_DrawWindowCtrller* currentWindow() const;
    // The presets (the preset file's unless a source was given) and the preset popup; no preset
    // file: the alert "NO_Confing_File" and an empty popup.
    void setConfigData();
    // Selects the popup's item of a photo's preset, when the popup has items.
    void showConfig(int index);
    void buildMainPanel();
    // Brings the document's window forward as the main window (showWindows).
    void showWindows(QUBMac_Edtr_Document* document);
    void navigate(QUBMac_Edtr_ImageView::Command command);
    void goToEnd(bool first);
    void step(int direction);
    void restoreAndShow(QUBMac_Edtr_Document* document);
    // The photo file with preset k applied, made the document's picture (edited, preset k).
    bool applyPresetFromFile(QUBMac_Edtr_Document& document, int k);
    // The photo as stored, the document clean; false (alert shown) when it cannot be read.
    bool reloadOriginal(QUBMac_Edtr_Document& document);
    enum class AutoCorrection { Color, Contrast, Level };
    void runAutoCorrection(AutoCorrection which, bool firstOpenFallback);
    // The current document, or with `firstOpenFallback` the first open one.
    static QUBMac_Edtr_Document* commandDocument(bool firstOpenFallback = true);
    // The visible frame and the tool window's height the layout works in.
    double toolWindowHeight() const;
    void handOverPaths(const QStringList& paths);
    // The editor's alerts: a fault, or news the user should know (the information icon).
    static void alert(const QString& messageKey);
    static void inform(const QString& messageKey);

    Options m_options;
    DocumentOpener m_openDocument;
    DocumentCloser m_closeDocument;
    std::unique_ptr<PhotoDecode> m_startDecode;
    std::unique_ptr<IPresetSource> m_presets;
    PhotoList m_fileList;
    PhotoPaths m_photoPaths;
    std::vector<std::unique_ptr<QUBMac_Edtr_Document>> m_documents;
    QStringList m_recent;
    QStringList m_arrFileTypes;
    QPointer<QMainWindow> m_bkGnd;
    QPointer<QWidget> m_mainPanel;
    QPointer<QUBMac_Edtr_ToolbarController> m_toolbar;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_primaryFileMenu = nullptr;
    QMenu* m_secondaryFileMenu = nullptr;
    QMenu* m_openRecentMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_imageMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QPointer<AboutWindow> m_about;
    QAction* m_statusBarItem = nullptr;
    QComboBox* m_configSelection = nullptr;
    QTabWidget* m_tabView = nullptr;
    QTabWidget* m_manualTabView = nullptr;
    ILevelControl* m_pLevelControl = nullptr;
    IColorBalanceControl* m_pRGBControl = nullptr;
    ICurveControl* m_pCurveControl = nullptr;
    bool m_bAutoLevel = false;
    bool m_bAutoColor = false;
    bool m_bAutoContrast = false;
    QPushButton* m_resetAutoMode = nullptr;
    QPushButton* m_getOriginal = nullptr;
    std::vector<QWidget*> m_navigationButtons;
    int m_mainMenu = 0;
};

} // namespace editor
