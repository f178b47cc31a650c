// The photo editor's application controller: start-up, the photos handed over by the designer and
// the viewer, opening photos, the recent menu, the hand-back to the designer, the close commands.
#pragma once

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
        // The hand-over file read on activation (empty: "EdtrTempfile" in the hand-over folder).
        QString handOverFile;
        // The hand-back list (empty: "EditorfileList" in the hand-over folder).
        QString fileList;
    };

    explicit QUBMac_Edtr_Controller(Options options = {}, QObject* parent = nullptr);
    ~QUBMac_Edtr_Controller() override;

    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    void setDocumentCloser(DocumentCloser closer) { m_closeDocument = std::move(closer); }
    void setPresetSource(std::unique_ptr<IPresetSource> presets);

    static QUBMac_Edtr_Controller* shared();

    // awakeFromNib: the screen check (alert "IDS_RESTRIC_800x600" and false when the screen is
    // smaller than 1024 × 768), the recent menu, the panels, the background window.
    bool awakeFromNib();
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
    // Decodes on a worker thread; the event loop runs meanwhile (user input held back), so the
    // busy indicator animates.
    std::unique_ptr<QUBMacCMBitmap> decodePicture(const QString& path) override;
    QComboBox* configSelection() const { return m_configSelection; }
    QMainWindow* backgroundWindow() const;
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
    // The left edge of the photo windows: the main panel lies in the strip before it.
    static constexpr int kMainPanelWidth = 310;

    // The editor's no-photo state (all closed) and the state with photos (first window main).
    void enterNoPhotoState();
    void enterPhotoState();

private:
    // The default opener: an open photo (same path) comes forward, another one is read into a
    // new document with its window.
    platform::Document* openOrShowDocument(const QString& path);
    void buildMenus();
    void buildViewMenu();
    // The current photo's window, or null.
    QUBMac_Edtr_DrawWindowCtrller* currentWindow() const;
    void setConfigData();
    void buildMainPanel();
    // Brings the document's window forward as the main window (showWindows).
    void showWindows(QUBMac_Edtr_Document* document);
    void navigate(QUBMac_Edtr_ImageView::Command command);
    void goToEnd(bool first);
    void step(int direction);
    void restoreAndShow(QUBMac_Edtr_Document* document);
    void handOverPaths(const QStringList& paths);
    static void alert(const QString& messageKey);

    Options m_options;
    DocumentOpener m_openDocument;
    DocumentCloser m_closeDocument;
    std::unique_ptr<IPresetSource> m_presets;
    PhotoList m_fileList;
    PhotoPaths m_photoPaths;
    std::vector<std::unique_ptr<QUBMac_Edtr_Document>> m_documents;
    QStringList m_recent;
    QStringList m_arrFileTypes;
    QPointer<QMainWindow> m_bkGnd;
    QPointer<QUBMac_Edtr_ToolbarController> m_toolbar;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_primaryFileMenu = nullptr;
    QMenu* m_secondaryFileMenu = nullptr;
    QMenu* m_openRecentMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_statusBarItem = nullptr;
    QComboBox* m_configSelection = nullptr;
    QTabWidget* m_tabView = nullptr;
    QPushButton* m_resetAutoMode = nullptr;
    QPushButton* m_getOriginal = nullptr;
    std::vector<QWidget*> m_navigationButtons;
    int m_mainMenu = 0;
};

} // namespace editor
