// Start-up, intake of the hand-over, opening photos and the editor's menus.
#include "editor/QUBMac_Edtr_Controller.h"

#include "editor/CUrlMenuItem.h"
#include "editor/HandBack.h"
#include "editor/HandOverIntake.h"
#include "editor/OpenPanelFormats.h"
#include "editor/PhotoDecode.h"
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/RecentDocuments.h"
#include "editor/RecentTitles.h"
#include "editor/WindowLayout.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/manual/QUBMac_Edtr_CurveControl.h"
#include "editor/manual/QUBMac_Edtr_LevelControl.h"
#include "editor/manual/QUBMac_Edtr_RGBControl.h"
#include "editor/pictures/PictureOperations.h"
#include "editor/presets/PCConfigPresets.h"
#include "editor/presets/PresetFile.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/PreferencesStore.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/QuitQuestion.h"
#include "platform/SingleInstanceLock.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowStacking.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace editor {

namespace {

// The entry is a QPointer, so it turns null by itself when the controller is destroyed, and the
// next controller constructed can then take its place.
QPointer<QUBMac_Edtr_Controller>& sharedController()
{
    static QPointer<QUBMac_Edtr_Controller> shared;
    return shared;
}

QString localized(const char* key)
{
    return platform::Strings::localized(key);
}

void editorAlert(platform::AlertStyle style, const QString& messageKey)
{
    platform::Alert::message(style, QStringLiteral("Jorv Editor"), messageKey)
        .withButtons(QStringLiteral("Ok"))
        .run();
}

// setupFormatAccessory reads and onOpen writes one object under this domain and key. The popup
// index is only its FormatIndex member, so a write has to carry the object's other members along.
const QString kPreferencesDomain = QStringLiteral("com.JorvMAC");
const QString kPreferencesKey = QStringLiteral("JorvEditor");

} // namespace

// Installs the two functions through which the class opens and closes photos, loads the recent
// photos and makes the Open Recent menu. The windows, panel and toolbar come later, in
// awakeFromNib and applicationWillFinishLaunching; until then their members are unset, which is
// why several methods test them first.
QUBMac_Edtr_Controller::QUBMac_Edtr_Controller(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_openDocument = [this](const QString& path) { return openOrShowDocument(path); };
    m_closeDocument = [this](platform::Document* document) {
        auto* photo = QUBMac_Edtr_Document::fromDocument(document);
        if (photo && !photo->canCloseDocument())
            return;
        // Taken before close(), so that the list step below does not depend on the state of a
        // closed document.
        const QString path = document->fileName();
        document->close();
        documentWindowWillClose(path);
        // The document goes once the event that closed it is handled.
        QMetaObject::invokeMethod(
            this,
            [this, document] {
                // Only the address is compared here. m_documents owns the document, so erasing its
                // entry is what destroys it.
                std::erase_if(m_documents,
                              [document](const auto& open) { return open.get() == document; });
            },
            Qt::QueuedConnection);
    };
    // The recent photos of earlier runs.
    m_recent = RecentDocuments::load();
    m_openRecentMenu = new QMenu(localized("Open Recent"));
    connect(m_openRecentMenu, &QMenu::aboutToShow, this, [this] { updateOpenRecentMenu(); });
    // A controller made while another one is alive does not replace it as the shared one.
    if (!sharedController())
        sharedController() = this;
}

// These three objects have no parent, so they are deleted by hand. The panel takes its menu bar
// and tabs with it, the background window the menus parented to it. QMenu::addMenu takes no
// ownership, so the Open Recent menu is still there to delete. When awakeFromNib refused the
// screen, the two windows are null and their deletes do nothing.
QUBMac_Edtr_Controller::~QUBMac_Edtr_Controller()
{
    delete m_mainPanel.data();
    delete m_bkGnd.data();
    delete m_openRecentMenu;
}

QUBMac_Edtr_Controller* QUBMac_Edtr_Controller::shared()
{
    return sharedController();
}

QMainWindow* QUBMac_Edtr_Controller::backgroundWindow() const
{
    return m_bkGnd;
}

QWidget* QUBMac_Edtr_Controller::mainPanel() const
{
    return m_mainPanel;
}

QUBMac_Edtr_ToolbarController* QUBMac_Edtr_Controller::toolbar() const
{
    return m_toolbar;
}

// Null becomes a NullPresetSource and does not leave the member unset. setConfigData reads the
// preset file only while m_presets is unset, so after this call it lists what the given source
// has, even when that is nothing.
void QUBMac_Edtr_Controller::setPresetSource(std::unique_ptr<IPresetSource> presets)
{
    m_presets = presets ? std::move(presets) : std::make_unique<NullPresetSource>();
}

// Both limits are inclusive and both must hold: 1024 by 768 passes, 1280 by 720 fails on its
// height.
bool QUBMac_Edtr_Controller::screenIsLargeEnough(double width, double height)
{
    return width >= 1024.0 && height >= 768.0;
}

void QUBMac_Edtr_Controller::alert(const QString& messageKey)
{
    editorAlert(platform::AlertStyle::Critical, messageKey);
}

void QUBMac_Edtr_Controller::inform(const QString& messageKey)
{
    editorAlert(platform::AlertStyle::Informational, messageKey);
}

// The first start-up step. After a false answer neither windows nor menus exist, so
// applicationWillFinishLaunching, which shows the main panel without testing it, must not follow.
bool QUBMac_Edtr_Controller::awakeFromNib()
{
    const platform::Rect screen = platform::WindowFrame::screenFrame();
    if (!screenIsLargeEnough(screen.size.width, screen.size.height)) {
        alert(QStringLiteral("IDS_RESTRIC_800x600"));
        return false;
    }
    makeBkGnd();
    // Needs makeBkGnd first: the menu bar is a child of the main panel and sits in its layout, and
    // the menus are children of the background window.
    buildMenus();
    return true;
}

void QUBMac_Edtr_Controller::makeSharedPanels()
{
    QUB_Mac_OpenPanel::sharedOpenPanel();
    QUB_Mac_SavePanel::sharedSavePanel();
}

void QUBMac_Edtr_Controller::makeBkGnd()
{
    m_bkGnd = new QMainWindow;
    m_bkGnd->setObjectName(QStringLiteral("otlBkGnd"));
    m_bkGnd->setWindowTitle(localized("Jorv Editor"));
    m_bkGnd->setAutoFillBackground(true);
    QPalette grey = m_bkGnd->palette();
    // 0.718 is about 183 of 255 in each channel. The main panel takes the same palette below, so
    // strip and background have one colour.
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.718f, 0.718f, 0.718f));
    m_bkGnd->setPalette(grey);
    platform::WindowFrame::setLevel(m_bkGnd, platform::WindowFrame::kBackdropLevel);
    // The main panel (menus, the Auto and Manual tabs, navigation) is a panel of its own over the
    // background's left strip: a backdrop stays behind every other program's windows, a panel
    // of the active program lies in front of them.
    m_mainPanel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_mainPanel->setObjectName(QStringLiteral("otlMainPanel"));
    m_mainPanel->setWindowTitle(localized("Jorv Editor"));
    m_mainPanel->setAutoFillBackground(true);
    m_mainPanel->setPalette(grey);
    // The layout is made here, still empty, because buildMenus puts the menu bar into it and
    // buildMainPanel casts it to QVBoxLayout to add the tabs.
    auto* column = new QVBoxLayout(m_mainPanel);
    column->setContentsMargins(0, 0, 0, 0);
    platform::WindowStacking::makePanel(m_mainPanel);
}

// Makes the menus once; switchMainMenu then only chooses which of them the bar shows. There are
// two File menus: a short one for when no photo is open, and a longer one that adds the recent
// photos, Close and Close All. Entries that both have are added in loops over the two, so a new
// common entry belongs in a loop.
void QUBMac_Edtr_Controller::buildMenus()
{
    m_menuBar = new QMenuBar(m_mainPanel);
    m_mainPanel->layout()->setMenuBar(m_menuBar);
    m_primaryFileMenu = new QMenu(localized("File"), m_bkGnd);
    m_secondaryFileMenu = new QMenu(localized("File"), m_bkGnd);
    for (QMenu* menu : {m_primaryFileMenu, m_secondaryFileMenu}) {
        menu->addAction(localized("Open..."), QKeySequence::Open, this, [this] { onOpen(); });
    }
    m_openRecentMenu->menuAction()->setText(localized("Open Recent"));
    m_secondaryFileMenu->addMenu(m_openRecentMenu);
    m_secondaryFileMenu->addSeparator();
    QAction* close = m_secondaryFileMenu->addAction(localized("Close"), QKeySequence::Close, this,
                                                    [this] { onClose(); });
    close->setObjectName(QStringLiteral("Close"));
    m_secondaryFileMenu->addAction(localized("Close All"), this, [this] { onCloseAll(); });
    for (QMenu* menu : {m_primaryFileMenu, m_secondaryFileMenu}) {
        menu->addSeparator();
        menu->addAction(localized("Back to Designer"), this, [this] { onQUB(); });
        menu->addAction(localized("Viewer"), this, [this] { onViewer(); });
        menu->addSeparator();
        // The photos close first (each may ask to be saved): a photo window refuses the
        // toolkit's own close, which would keep the editor running.
        menu->addAction(localized("Quit"), QKeySequence::Quit, this, [this] { closeAllAndQuit(); });
        // validateMenuItem: runs each time the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            // Actions are recognised by their shown title, so validateMenuItem has to compare with
            // the same localized text that was used to create the action. Separators have no title
            // and stay enabled.
            for (QAction* action : menu->actions())
                action->setEnabled(validateMenuItem(action->text()));
        });
    }
    buildViewMenu();
    buildHelpMenu();
    // The manual tools' dialogs.
    m_imageMenu = new QMenu(localized("Image"), m_bkGnd);
    m_imageMenu->addAction(localized("Levels…"), this, [this] { onLevels(); })
        ->setObjectName(QStringLiteral("Levels…"));
    m_imageMenu->addAction(localized("Curves…"), this, [this] { onCurveCorrection(); })
        ->setObjectName(QStringLiteral("Curves…"));
    m_imageMenu->addAction(localized("Colour Balance…"), this, [this] { onRGBCorrection(); })
        ->setObjectName(QStringLiteral("Colour Balance…"));
    // Comes last because it puts the menus built above into the bar. State 0 is the bar without a
    // photo.
    switchMainMenu(0);
}

// May be null when no photo is open, so the View menu's commands test the answer before using it.
QUBMac_Edtr_DrawWindowCtrller* QUBMac_Edtr_Controller::currentWindow() const
{
    return QUBMac_Edtr_DrawWindowCtrller::of(QUBMac_Edtr_Document::current());
}

void QUBMac_Edtr_Controller::buildViewMenu()
{
    using Window = QUBMac_Edtr_DrawWindowCtrller;
    m_viewMenu = new QMenu(localized("View"), m_bkGnd);
    // Each side of the photo window zooms on its own.
    const auto sideCommand = [this](const char* key, void (Window::*command)(Window::Side),
                                    Window::Side side) {
        // The command and side are captured by value because the action outlives this call. The
        // window is looked up when the action is triggered, so one menu serves whichever photo is
        // current at that moment.
        QAction* action = m_viewMenu->addAction(localized(key), this, [this, command, side] {
            if (Window* window = currentWindow())
                (window->*command)(side);
        });
        // The untranslated key becomes the object name, so the action can be found whatever
        // language its title is in.
        action->setObjectName(QString::fromLatin1(key));
    };
    sideCommand("Zoom In Left Image", &Window::zoomIn, Window::Left);
    sideCommand("Zoom Out Left Image", &Window::zoomOut, Window::Left);
    sideCommand("Actual Size Left Image", &Window::actualSize, Window::Left);
    sideCommand("Fit Left Image", &Window::fitToScreen, Window::Left);
    m_viewMenu->addSeparator();
    sideCommand("Zoom In Right Image", &Window::zoomIn, Window::Right);
    sideCommand("Zoom Out Right Image", &Window::zoomOut, Window::Right);
    sideCommand("Actual Size Right Image", &Window::actualSize, Window::Right);
    sideCommand("Fit Right Image", &Window::fitToScreen, Window::Right);
    m_viewMenu->addSeparator();
    m_statusBarItem = m_viewMenu->addAction(localized("Status Bar"), this, [this] {
        if (Window* window = currentWindow()) {
            window->toggleStatusBar();
            // Qt has already flipped the check mark of a checkable action when this runs. Setting
            // it from the window's state keeps the mark true even if the bar did not change.
            m_statusBarItem->setChecked(window->statusBarVisible());
        }
    });
    m_statusBarItem->setObjectName(QStringLiteral("Status Bar"));
    m_statusBarItem->setCheckable(true);
    m_statusBarItem->setChecked(true);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(localized("Cascade"), this, [this] { onCascade(); });
    m_viewMenu->addAction(localized("Tile"), this, [this] { onTile(); });
}

// Refills the bar for state 0 (no photo) or 1 (photo open); another value would leave it empty.
// The state is stored even before the bar exists. clear() takes the menus out of the bar without
// deleting them, so the same menus can be added again at the next switch.
void QUBMac_Edtr_Controller::switchMainMenu(int which)
{
    m_mainMenu = which;
    if (!m_menuBar)
        return;
    m_menuBar->clear();
    if (which == 0) {
        m_menuBar->addMenu(m_primaryFileMenu);
        m_menuBar->addMenu(m_helpMenu);
    } else if (which == 1) {
        m_menuBar->addMenu(m_secondaryFileMenu);
        m_menuBar->addMenu(m_viewMenu);
        m_menuBar->addMenu(m_imageMenu);
        m_menuBar->addMenu(m_helpMenu);
    }
    // The menus' keys serve the photo windows and the tool band too.
    platform::WindowStacking::serveProgram(*m_menuBar);
}

// Makes the preset popup on the first call and fills it anew on each one. Row 0 is a prompt, so
// row k stands for preset k, the 1-based number that IPresetSource::applyPreset takes. Three
// presets give four rows, and row 3 is the third preset.
void QUBMac_Edtr_Controller::setConfigData()
{
    if (!m_configSelection) {
        m_configSelection = new QComboBox;
        m_configSelection->setObjectName(QStringLiteral("otlConfigSelection"));
    }
    m_configSelection->clear();
    // Without a given source the presets come from the preset file: the user's edited copy, else
    // the one shipped beside the programs.
    if (!m_presets) {
        presets::PresetFileContents file = presets::readPresetFile(
            platform::Places::find(platform::Place::EditorPresets, QString()));
        if (!file.found) {
            // Stored before the alert, so a later call uses the empty source and does not read the
            // file and alert again.
            m_presets = std::make_unique<NullPresetSource>();
            platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Jorv Editor"),
                                     QStringLiteral("NO_Confing_File"))
                .run();
            return;
        }
        m_presets = std::make_unique<PCConfigPresets>(std::move(file.presets));
    }
    m_configSelection->addItem(localized("Choose_Config"));
    for (const QString& name : m_presets->presetNames())
        m_configSelection->addItem(name);
    m_configSelection->setCurrentIndex(0);
}

// Brings the index into the popup's range. With three presets, so four rows, a stored 9 shows row
// 3 and a negative index shows the prompt in row 0.
void QUBMac_Edtr_Controller::showConfig(int index)
{
    // Without a preset file the popup has no item at all.
    if (m_configSelection && m_configSelection->count() > 0)
        m_configSelection->setCurrentIndex(std::clamp(index, 0, m_configSelection->count() - 1));
}

// The second start-up step, after awakeFromNib. setConfigData must run before buildMainPanel,
// which moves the preset popup made there into the Auto tab. The toolbar is fetched after that, so
// buildMainPanel runs with m_toolbar unset. The windows are arranged first and shown afterwards.
void QUBMac_Edtr_Controller::applicationWillFinishLaunching()
{
    setConfigData();
    buildMainPanel();
    m_toolbar = QUBMac_Edtr_ToolbarController::sharedToolbarController();
    using Button = QUBMac_Edtr_ToolbarController::Button;
    // The document commands go to the current photo.
    const auto current = [] { return QUBMac_Edtr_Document::current(); };
    // The document is looked up at each click and not bound here, because the current photo
    // changes as photos are opened, closed and brought forward. Without one, the click does
    // nothing.
    m_toolbar->setAction(Button::Save, [current] {
        if (auto* d = current())
            d->onSave();
    });
    m_toolbar->setAction(Button::SaveAs, [current] {
        if (auto* d = current())
            d->onSaveAs();
    });
    m_toolbar->setAction(Button::ZoomIn, [current] {
        if (auto* d = current())
            d->onZoomIn();
    });
    m_toolbar->setAction(Button::ZoomOut, [current] {
        if (auto* d = current())
            d->onZoomOut();
    });
    m_toolbar->setAction(Button::ActualSize, [current] {
        if (auto* d = current())
            d->onActualSize();
    });
    m_toolbar->setAction(Button::Fit2Screen, [current] {
        if (auto* d = current())
            d->onFitToScreen();
    });
    m_toolbar->setAction(Button::QUB, [this] { onQUB(); });
    m_toolbar->setAction(Button::Viewer, [this] { onViewer(); });
    m_toolbar->setAction(Button::Close, [this] { onClose(); });
    m_toolbar->setAction(Button::Help, [this] { onShowHelp(); });
    m_toolbar->setAction(Button::First, [this] { onFirst(); });
    m_toolbar->setAction(Button::Last, [this] { onLast(); });
    m_toolbar->setAction(Button::Next, [this] { onNext(); });
    m_toolbar->setAction(Button::Prev, [this] { onPrevious(); });
    m_toolbar->setAction(Button::AutoLevel, [this] { onAutoLevels(); });
    m_toolbar->setAction(Button::AutoContrast, [this] { onAutoContrast(); });
    m_toolbar->setAction(Button::AutoColor, [this] { onAutoColor(); });
    // These three arguments are the object names that buildMainPanel gives the tools' pages, not
    // the titles on the tabs; a page renamed there has to be renamed here too.
    m_toolbar->setAction(Button::Levels, [this] { selectManualTool(QStringLiteral("Levels")); });
    m_toolbar->setAction(Button::Curve, [this] { selectManualTool(QStringLiteral("Curve")); });
    m_toolbar->setAction(Button::RGB, [this] { selectManualTool(QStringLiteral("Color")); });
    // Tested once, here: the button is enabled only if the help file exists at start-up.
    m_toolbar->button(Button::Help)
        ->setEnabled(
            platform::Fs::isRegularFile(platform::Places::path(platform::Place::EditorHelp)));
    reArrangeWindows();
    // applicationDidChangeScreenParameters: the arrangement follows the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { reArrangeWindows(); });
    displayBkGnd();
    m_mainPanel->show();
    m_toolbar->show();
    platform::WindowFrame::restackLevels();
}

// Each activation looks for a request, so photos handed over while the editor is already running
// are picked up when it comes forward. A request without a usable path gives no value, so
// handOverPaths is called with at least one path.
void QUBMac_Edtr_Controller::applicationDidBecomeActive()
{
    if (const auto paths = HandOverIntake::take(m_options.handOverFolder))
        handOverPaths(*paths);
}

void QUBMac_Edtr_Controller::handOverPaths(const QStringList& paths)
{
    // Recorded before the open and kept apart from m_fileList. When a photo cannot be opened, only
    // the photo list forgets it; its path remains among those to hand back.
    m_photoPaths.addOriginals(paths);
    openLastFileInArray(paths, false);
}

// Lists all the paths but opens only the first; the others are reached by navigation. If a, b and
// c are all new, added is 3, a is opened and one message is shown, before the open when the paths
// come from the menu and after it for a hand-over. A single new photo gives no message.
void QUBMac_Edtr_Controller::openLastFileInArray(const QStringList& paths, bool fromMenu)
{
    if (paths.isEmpty())
        return;
    // Noted before the paths join the list, so that a failed open takes out only an entry this
    // call brought in, not one that was there before.
    const bool listed = !m_fileList.isEmpty() && m_fileList.paths().contains(paths.first());
    const int added = m_fileList.addNewPaths(paths);
    if (added > 1 && fromMenu)
        inform(QStringLiteral("ViewFiles2"));
    // A photo that cannot be read is not listed: navigation would only meet its alert again.
    if (!openPhotoFile(paths.first()) && !listed)
        m_fileList.forget(paths.first());
    if (added > 1 && !fromMenu)
        inform(QStringLiteral("ViewFiles1"));
}

// Surrounds m_openDocument with what the opens have in common: the progress display is on only
// during the call, and the path is noted as recent only when a document came back. Null means that
// the photo could not be opened; what that does to the photo list is left to the caller.
platform::Document* QUBMac_Edtr_Controller::openPhotoFile(const QString& path)
{
    if (m_toolbar)
        m_toolbar->showProgress(true);
    platform::Document* document = m_openDocument ? m_openDocument(path) : nullptr;
    if (m_configSelection)
        m_configSelection->setCurrentIndex(0);
    if (document)
        noteRecentDocument(path);
    if (m_toolbar)
        m_toolbar->showProgress(false);
    return document;
}

// Answers the open document with exactly this path, brought to the front, or reads a new one. A
// new document is read, given its window and hooks, registered, framed and shown, and only then
// moved into m_documents. The caller gets a plain pointer that it does not own.
platform::Document* QUBMac_Edtr_Controller::openOrShowDocument(const QString& path)
{
    for (const auto& open : m_documents) {
        if (open->fileName() == path) {
            showWindows(open.get());
            return open.get();
        }
    }
    auto document = std::make_unique<QUBMac_Edtr_Document>(*this);
    // A failed read ends here, before there is a window or a registration to undo; the unique_ptr
    // destroys the document.
    if (!document->readFromFile(path))
        return nullptr;
    document->makeWindowControllers();
    if (auto* draw = QUBMac_Edtr_DrawWindowCtrller::of(document.get())) {
        // The hooks capture a plain pointer because the unique_ptr is moved into m_documents
        // below, while the document itself stays at the same address.
        QUBMac_Edtr_Document* closing = document.get();
        // The window's own close goes through m_closeDocument, the same route as the Close
        // command, so the question about unsaved work and the update of the photo list happen
        // either way.
        draw->setCloseRequest([this, closing] {
            if (m_closeDocument)
                m_closeDocument(closing);
            return true;
        });
        draw->setBecameMainHook([this, closing](bool firstTime) {
            platform::DocumentController::sharedDocumentController().setCurrentDocument(closing);
            if (firstTime)
                enterPhotoState();
            // The document was made current just above, so this asks its own window: the check
            // mark follows the photo now in front and not the one before it.
            if (m_statusBarItem)
                m_statusBarItem->setChecked(currentWindow() && currentWindow()->statusBarVisible());
            // Each photo brings back the preset it was corrected with and its manual corrections.
            showConfig(closing->getConfig());
            showPhotoCorrections();
        });
        // The window is given a function for the count and not a number, because the list grows
        // and shrinks while the window is open.
        draw->setNavigation([this] { return int(m_fileList.size()); },
                            [this](QUBMac_Edtr_ImageView::Command command) { navigate(command); });
    }
    // Registered before showWindows, which makes this the current document of the same controller.
    platform::DocumentController::sharedDocumentController().addDocument(document.get());
    if (QWidget* window = document->window()) {
        platform::WindowFrame::setLevel(window, platform::WindowFrame::kNormalLevel);
        platform::WindowFrame::setFrame(
            window,
            WindowLayout::documentFrame(platform::WindowFrame::screenVisibleFrame(),
                                        toolWindowHeight()));
        showWindows(document.get());
        // openPhotoFile: both sides fit the window.
        if (auto* draw = QUBMac_Edtr_DrawWindowCtrller::of(document.get())) {
            draw->fitToScreen(QUBMac_Edtr_DrawWindowCtrller::Left);
            draw->fitToScreen(QUBMac_Edtr_DrawWindowCtrller::Right);
        }
    }
    // From here m_documents owns the document. The move leaves the local pointer null, so the
    // answer is read from back().
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

std::unique_ptr<DocumentWindow> QUBMac_Edtr_Controller::makeWindowController(
    QUBMac_Edtr_Document& document)
{
    return std::make_unique<QUBMac_Edtr_DrawWindowCtrller>(document);
}

// Uses the decode begun at program start when it is for exactly this path, otherwise begins one
// now. Moving it out of m_startDecode uses it up, as PhotoDecode::take() works only once, so a
// second open of the same photo decodes afresh. take() keeps handling events other than the user's
// while it waits, so timers and queued calls can run before this returns.
DocumentHost::DecodedPicture QUBMac_Edtr_Controller::decodePicture(const QString& path)
{
    std::unique_ptr<PhotoDecode> decode;
    if (m_startDecode && m_startDecode->path() == path)
        decode = std::move(m_startDecode);
    else
        decode = std::make_unique<PhotoDecode>(path);
    return decode->take();
}

// Replacing an earlier decode destroys it. Its destructor cancels the work and joins the thread,
// so this call can wait until that decode has stopped.
void QUBMac_Edtr_Controller::setStartDecode(std::unique_ptr<PhotoDecode> decode)
{
    m_startDecode = std::move(decode);
}

QString QUBMac_Edtr_Controller::handOverFolder() const
{
    return m_options.handOverFolder.isEmpty() ? DocumentHost::handOverFolder()
                                              : m_options.handOverFolder;
}

void QUBMac_Edtr_Controller::closeAllAndQuit()
{
    quitAsked();
}

// Works on its own copy of the document list, because closing photos changes the controller's.
// False means that the quit is called off. With A edited and B unchanged, only A is asked about,
// and a Cancel there returns while both are still open.
bool QUBMac_Edtr_Controller::quitAsked()
{
    const std::vector<platform::Document*> open
        = platform::DocumentController::sharedDocumentController().documents();
    // Every photo with unsaved corrections is asked about, in front, before anything closes: a
    // Cancel (or a save cancelled or failed) keeps the editor with every photo as it was.
    for (platform::Document* document : open) {
        QUBMac_Edtr_Document* photo = QUBMac_Edtr_Document::fromDocument(document);
        if (!photo || !photo->isDocumentEdited())
            continue;
        platform::QuitQuestion::comeForward(photo->window());
        if (!photo->canCloseDocument())
            return false;
    }
    // Each question is answered: corrections the user chose not to save go with their photos.
    for (platform::Document* document : open) {
        // Without this, the close function would call canCloseDocument during onCloseAll and ask
        // about the same corrections a second time.
        if (QUBMac_Edtr_Document* photo = QUBMac_Edtr_Document::fromDocument(document))
            photo->updateChangeCount(platform::ChangeCleared);
    }
    onCloseAll();
    QCoreApplication::quit();
    return true;
}

// Answers whether the photo is shown. The path joins the list before the open, and a failure takes
// it out only if it joined here: a photo already listed, perhaps in another letter case, keeps its
// entry.
bool QUBMac_Edtr_Controller::applicationOpenFile(const QString& path)
{
    const bool added = m_fileList.addOpenedPath(path);
    if (openPhotoFile(path))
        return true;
    if (added)
        m_fileList.forget(path);
    return false;
}

namespace {

// panel:shouldShowFilename: as the panel's filter: folders always, files by the controller's
// extension list (case-sensitive).
class ShowFilenameFilter final : public QSortFilterProxyModel {
public:
    ShowFilenameFilter(std::function<QStringList()> extensions, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_extensions(std::move(extensions))
    {
    }

protected:
    // The extension list is fetched anew for each row, so a change of format takes effect as soon
    // as the filter is invalidated. With a source model other than QFileSystemModel there is no
    // path to test, and the row is shown.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        return OpenPanelFormats::shouldShowFilename(files->filePath(files->index(row, 0, parent)),
                                                    m_extensions());
    }

private:
    std::function<QStringList()> m_extensions;
};

// Builds the form QFileDialog expects, a title followed by patterns in brackets. Index 6 adds
// "(*.tif *.tiff)" to the localized title; index 8 has one empty extension, which becomes the
// pattern "*". For an index outside the list, value() answers an empty key and does not fail.
QString nameFilterFor(int index)
{
    QStringList patterns;
    for (const QString& extension : OpenPanelFormats::extensionsFor(index))
        patterns << (extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension);
    return platform::Strings::localized(OpenPanelFormats::formatKeys().value(index))
        + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// Adds the format popup to the panel on the first call and finds it by object name on later ones,
// since the shared panel is kept. Each call then refills the titles, selects the stored format and
// applies it. Null when the panel's layout is not a grid, and the panel is then shown without the
// popup.
QComboBox* QUBMac_Edtr_Controller::setupFormatAccessory(QFileDialog& panel)
{
    auto* accessory = panel.findChild<QWidget*>(QStringLiteral("otlFormatAccessory"));
    if (!accessory) {
        auto* grid = qobject_cast<QGridLayout*>(panel.layout());
        if (!grid)
            return nullptr;
        accessory = new QWidget(&panel);
        accessory->setObjectName(QStringLiteral("otlFormatAccessory"));
        auto* row = new QHBoxLayout(accessory);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(localized("Format:"), accessory));
        auto* format = new QComboBox(accessory);
        format->setObjectName(QStringLiteral("otlFormat"));
        row->addWidget(format, 1);
        // rowCount() is the first row below the dialog's own, and the accessory spans all its
        // columns.
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
        // The accessory chooses the files shown; the panel's own type list would be a second.
        for (const char* own : {"fileTypeCombo", "fileTypeLabel"}) {
            // These are object names from inside Qt's file dialog, so a widget that is not found
            // is skipped.
            if (auto* widget = panel.findChild<QWidget*>(QLatin1String(own)))
                widget->hide();
        }
        // The shared panel outlives a controller (tests make several in one run): the filter
        // asks the program's controller of the moment.
        panel.setProxyModel(new ShowFilenameFilter(
            [] {
                const QUBMac_Edtr_Controller* controller = shared();
                return controller ? controller->arrFileTypes() : QStringList();
            },
            &panel));
        connect(format, &QComboBox::currentIndexChanged, this,
                [this, &panel](int index) { onOpenFileFormatChanged(panel, index); });
    }
    auto* format = accessory->findChild<QComboBox*>(QStringLiteral("otlFormat"));
    if (format->count() <= 9) {
        // Clearing and filling change the current index. With signals on, each such change would
        // run onOpenFileFormatChanged for a format nobody chose.
        const QSignalBlocker quiet(format);
        format->clear();
        for (const QString& key : OpenPanelFormats::formatKeys())
            format->addItem(platform::Strings::localized(key));
    }
    const auto stored = platform::PreferencesStore::shared().copyValue(kPreferencesDomain,
                                                                       kPreferencesKey);
    QString storedIndex;
    // storedIndex stays null unless the key is present. That lets initialIndex tell preferences
    // that lack the key (index 0) from having no preferences object at all (index 1).
    if (stored && stored->isObject() && stored->toObject().contains(QStringLiteral("FormatIndex")))
        storedIndex
            = stored->toObject().value(QStringLiteral("FormatIndex")).toString(QStringLiteral(""));
    {
        const QSignalBlocker quiet(format);
        format->setCurrentIndex(
            OpenPanelFormats::initialIndex(stored && stored->isObject(), storedIndex));
    }
    // Called directly because the signal was blocked above. Selecting an index that is already
    // current would send no signal either.
    onOpenFileFormatChanged(panel, format->currentIndex());
    return format;
}

// Sets the two filters that together decide what the panel lists: the extension list, which
// ShowFilenameFilter reads through arrFileTypes(), and the dialog's name filter. The member must
// be set before invalidate(), which makes the proxy model test its rows again.
void QUBMac_Edtr_Controller::onOpenFileFormatChanged(QFileDialog& panel, int index)
{
    m_arrFileTypes = OpenPanelFormats::extensionsFor(index);
    panel.setNameFilter(nameFilterFor(index));
    // The file list follows the new extension list.
    if (auto* filter = qobject_cast<QSortFilterProxyModel*>(panel.proxyModel()))
        filter->invalidate();
}

void QUBMac_Edtr_Controller::onOpen()
{
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    QComboBox* format = setupFormatAccessory(*panel);
    // A cancelled panel opens nothing and leaves the stored format as it was.
    if (panel->exec() != QDialog::Accepted)
        return;
    openLastFileInArray(panel->selectedFiles(), true);
    // Read after exec(), so it is the user's last choice. Without the accessory it is 1, JPEG.
    const int chosen = format ? format->currentIndex() : 1;
    platform::PreferencesStore::shared().update(
        kPreferencesDomain, kPreferencesKey,
        [chosen](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
            // Starts from the stored object so that its other members survive; a stored value that
            // is not an object is replaced. The index is written as text, the form initialIndex
            // parses, and a popup's -1 for no selection is stored as "0".
            QJsonObject values = current && current->isObject() ? current->toObject()
                                                                : QJsonObject();
            values.insert(QStringLiteral("FormatIndex"), QString::number(std::max(chosen, 0)));
            return values;
        });
}

void QUBMac_Edtr_Controller::noteRecentDocument(const QString& path)
{
    m_recent = RecentDocuments::noted(m_recent, path);
    RecentDocuments::store(m_recent);
}

// Runs each time the menu is about to open, so code that changes m_recent need not touch the menu.
// The titles are matched to the paths by index and must therefore be as many as the paths.
void QUBMac_Edtr_Controller::updateOpenRecentMenu()
{
    m_openRecentMenu->clear();
    const QStringList titles = recentMenuTitles(m_recent);
    for (qsizetype i = 0; i < m_recent.size(); ++i) {
        auto* item = new CUrlMenuItem(titles[i], QUrl::fromLocalFile(m_recent[i]),
                                      m_openRecentMenu);
        connect(item, &QAction::triggered, this,
                [this, item] { applicationOpenFile(item->url().toLocalFile()); });
        m_openRecentMenu->addAction(item);
    }
    if (!m_recent.isEmpty())
        m_openRecentMenu->addSeparator();
    QAction* clear = m_openRecentMenu->addAction(localized("Clear Menu"), this,
                                                 [this] { clearRecentMenu(); });
    clear->setEnabled(!m_recent.isEmpty());
}

void QUBMac_Edtr_Controller::clearRecentMenu()
{
    m_recent.clear();
    RecentDocuments::store(m_recent);
}

void QUBMac_Edtr_Controller::onQUB()
{
    if (aboutIsKey())
        return;
    HandBack::returnToDesigner(m_photoPaths, m_options.handOverFolder, m_options.messageFolder);
}

void QUBMac_Edtr_Controller::onViewer()
{
    if (aboutIsKey())
        return;
    platform::ProgramLauncher::launchApplication(
        platform::ProgramFacts::name(platform::ProgramNames::kViewer));
}

void QUBMac_Edtr_Controller::applicationWillTerminate()
{
    // The hand-back at quit never waits for the About window (onQUB does while it is key).
    closeAbout();
    const auto designer = platform::ProgramFacts::forBundle(
        platform::ProgramFacts::name(platform::ProgramNames::kDesigner));
    // A held instance lock shows that the designer is running. Without this test, quitting the
    // editor would start the designer, because returnToDesigner launches it.
    if (designer
        && platform::SingleInstanceLock::isHeld(designer->bundleIdentifier,
                                                m_options.messageFolder))
        onQUB();
}

void QUBMac_Edtr_Controller::onClose()
{
    platform::Document* current
        = platform::DocumentController::sharedDocumentController().currentDocument();
    if (current && m_closeDocument)
        m_closeDocument(current);
}

// The list is emptied first. documentWindowWillClose then finds no neighbour for a closing photo,
// so closing c does not bring b forward or open it again. The loop runs over a copy, because each
// close changes the controller's documents.
void QUBMac_Edtr_Controller::onCloseAll()
{
    m_fileList.clear();
    auto& documents = platform::DocumentController::sharedDocumentController();
    const std::vector<platform::Document*> open = documents.documents();
    for (platform::Document* document : open) {
        if (m_closeDocument)
            m_closeDocument(document);
    }
    if (documents.documents().empty())
        enterNoPhotoState();
}

// Close is disabled while exactly one photo is open; other titles are answered with true. The
// toolbar's Close button is likewise switched on only from two listed photos.
bool QUBMac_Edtr_Controller::validateMenuItem(const QString& title) const
{
    if (title == localized("Close"))
        return platform::DocumentController::sharedDocumentController().documents().size() != 1;
    return true;
}

// Puts menus, preset controls, manual tools and toolbar into their state without a photo. During
// onCloseAll it runs after each closed photo, because the list is already empty, and so it must
// stay repeatable: set fixed states here and do not toggle.
void QUBMac_Edtr_Controller::enterNoPhotoState()
{
    switchMainMenu(0);
    showPhotoCorrections();
    setToolControls(false);
    if (m_configSelection)
        m_configSelection->setCurrentIndex(0);
    resetConfigEnable(false);
    setNavigationEnabled(false);
    if (m_toolbar) {
        m_toolbar->setEditingEnabled(false);
        m_toolbar->setZoomingEnabled(false);
        m_toolbar->setSaveEnabled(false);
        m_toolbar->setNavigationEnabled(false);
        m_toolbar->getCloseBtn()->setEnabled(false);
    }
}

void QUBMac_Edtr_Controller::enterPhotoState()
{
    // The path must be listed before its photo is opened, as openLastFileInArray and
    // applicationOpenFile arrange. With an empty list this returns, and the controls stay as they
    // were.
    if (m_fileList.isEmpty())
        return;
    switchMainMenu(1);
    resetConfigEnable(true);
    setToolControls(true);
    // Counts listed photos, not open ones: three paths handed over with only the first opened give
    // 3, and navigation is switched on at once. With a single photo nothing is switched on here;
    // that happens when the first window of a second photo becomes main.
    if (m_fileList.size() > 1)
        setNavigationEnabled(true);
    if (m_toolbar) {
        m_toolbar->setEditingEnabled(true);
        m_toolbar->setZoomingEnabled(true);
        m_toolbar->setSaveEnabled(true);
        if (m_fileList.size() > 1) {
            m_toolbar->setNavigationEnabled(true);
            m_toolbar->getCloseBtn()->setEnabled(true);
        }
    }
}

// Called once the photo has closed. The list names the photo to show next, which is brought
// forward if it is open and otherwise opened from its file. In the list a, b, c, closing b shows
// a; closing a, the first, names none, and no other photo is brought forward here.
void QUBMac_Edtr_Controller::documentWindowWillClose(const QString& path)
{
    const std::optional<QString> toShow = m_fileList.removeClosed(path);
    if (toShow) {
        platform::Document* shown = nullptr;
        for (platform::Document* document :
             platform::DocumentController::sharedDocumentController().documents()) {
            if (document->fileName() == *toShow)
                shown = document;
        }
        if (shown)
            showWindows(QUBMac_Edtr_Document::fromDocument(shown));
        else
            openPhotoFile(*toShow);
    }
    if (m_fileList.isEmpty())
        enterNoPhotoState();
    // Covers the empty list as well as a single remaining photo, which has no other to go to.
    if (m_fileList.size() <= 1) {
        setNavigationEnabled(false);
        if (m_toolbar)
            m_toolbar->getCloseBtn()->setEnabled(false);
    }
}

// Makes the document current, raises its window and then lets the window do its did-become-main
// work, which brings back the photo's preset and corrections. Null is accepted because
// fromDocument may answer it. A document without a window still becomes the current one.
void QUBMac_Edtr_Controller::showWindows(QUBMac_Edtr_Document* document)
{
    if (!document)
        return;
    platform::DocumentController::sharedDocumentController().setCurrentDocument(document);
    QWidget* window = document->window();
    if (!window)
        return;
    platform::WindowFrame::makeKeyAndOrderFront(window);
    // The window's did-become-main work runs once per change of the main window.
    if (platform::WindowFrame::becomeMain(window)) {
        if (auto* draw = QUBMac_Edtr_DrawWindowCtrller::of(document))
            draw->windowDidBecomeMain();
    }
}

void QUBMac_Edtr_Controller::navigate(QUBMac_Edtr_ImageView::Command command)
{
    using Command = QUBMac_Edtr_ImageView::Command;
    switch (command) {
    case Command::First: onFirst(); break;
    case Command::Last: onLast(); break;
    case Command::Previous: onPrevious(); break;
    case Command::Next: onNext(); break;
    case Command::ZoomIn:
        if (auto* document = QUBMac_Edtr_Document::current())
            document->onZoomIn();
        break;
    }
}

void QUBMac_Edtr_Controller::onFirst()
{
    goToEnd(true);
}

void QUBMac_Edtr_Controller::onLast()
{
    goToEnd(false);
}

// Compares the document at one end of the controller's list with the path at the same end of the
// photo list. With a, b, c listed and b as the first document, going to the first photo finds b
// where a is wanted, and openPhotoFile shows a if it is open or reads it. If they agree, the
// document is restored and shown, unless it is current already.
void QUBMac_Edtr_Controller::goToEnd(bool first)
{
    const auto open = platform::DocumentController::sharedDocumentController().documents();
    if (open.empty() || m_fileList.isEmpty() || aboutIsKey())
        return;
    auto* document = QUBMac_Edtr_Document::fromDocument(first ? open.front() : open.back());
    const QString& listed = first ? m_fileList.paths().constFirst()
                                  : m_fileList.paths().constLast();
    if (!document || document->fileName() != listed) {
        openPhotoFile(listed);
        return;
    }
    if (document == platform::DocumentController::sharedDocumentController().currentDocument())
        return;
    restoreAndShow(document);
}

void QUBMac_Edtr_Controller::onNext()
{
    step(+1);
}

void QUBMac_Edtr_Controller::onPrevious()
{
    step(-1);
}

// Moves one place through the photo list and wraps at both ends: of three photos, +1 from index 2
// goes to 0 and -1 from index 0 goes to 2. With a single photo the target is that photo itself.
void QUBMac_Edtr_Controller::step(int direction)
{
    platform::Document* current
        = platform::DocumentController::sharedDocumentController().currentDocument();
    const QStringList& list = m_fileList.paths();
    const qsizetype i = current ? list.indexOf(current->fileName()) : -1;
    // A photo whose path is not listed has no neighbour to go to.
    if (i < 0)
        return;
    const qsizetype n = list.size();
    // A copy and not a reference, so the path stays valid if the list changes while the photo is
    // opened.
    const QString target = list[direction > 0 ? (i + 1 < n ? i + 1 : 0) : (i > 0 ? i - 1 : n - 1)];
    for (platform::Document* document :
         platform::DocumentController::sharedDocumentController().documents()) {
        if (document->fileName() == target) {
            restoreAndShow(QUBMac_Edtr_Document::fromDocument(document));
            return;
        }
    }
    openPhotoFile(target);
}

// The order matters: the popup shows the photo's preset, then the picture is rebuilt, and the
// window comes forward last with the finished result. The mode is told by the tab's object name;
// without tabs it counts as Auto. In the Manual tab the picture is left alone.
void QUBMac_Edtr_Controller::restoreAndShow(QUBMac_Edtr_Document* document)
{
    if (!document)
        return;
    showConfig(document->getConfig());
    // In the Auto mode the photo is rebuilt from its file with its preset, or as stored.
    if (!m_tabView || m_tabView->currentWidget()->objectName() == QLatin1String("Auto")) {
        // Numbers from 1 name a preset; 0 is the popup's prompt row, so there the photo is
        // reloaded without a correction.
        if (document->getConfig() > 0)
            applyPresetFromFile(*document, document->getConfig());
        else
            reloadOriginal(*document);
    }
    showWindows(document);
}

void QUBMac_Edtr_Controller::resetConfigEnable(bool enabled)
{
    // The casts give the braced list a single element type. Controls that have not been built are
    // null and are skipped.
    for (QWidget* control :
         {static_cast<QWidget*>(m_resetAutoMode), static_cast<QWidget*>(m_configSelection),
          static_cast<QWidget*>(m_getOriginal)}) {
        if (control)
            control->setEnabled(enabled);
    }
}

// Switches the main panel's four buttons and the toolbar's together. During buildMainPanel the
// toolbar has not been fetched and is left out.
void QUBMac_Edtr_Controller::setNavigationEnabled(bool enabled)
{
    for (QWidget* button : m_navigationButtons)
        button->setEnabled(enabled);
    if (m_toolbar)
        m_toolbar->setNavigationEnabled(enabled);
}

// Fills the strip from top to bottom with the Auto and Manual tabs, the Get Original button and
// the navigation row. It needs the layout from makeBkGnd and the popup from setConfigData, which
// is used without a test. The controls end up disabled; enterPhotoState enables them when a photo
// is opened.
void QUBMac_Edtr_Controller::buildMainPanel()
{
    if (!m_mainPanel)
        return;
    // The main panel fills the strip left of the photo windows, under the tool band.
    auto* panel = new QWidget(m_mainPanel);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(8, 8, 8, 8);
    // The 16 are the left and right margins of 8 set above, so panel and margins together are
    // kMainPanelWidth wide.
    panel->setFixedWidth(kMainPanelWidth - 16);
    inset->addWidget(panel);
    qobject_cast<QVBoxLayout*>(m_mainPanel->layout())->addLayout(inset, 1);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabView = new QTabWidget(panel);
    m_tabView->setObjectName(QStringLiteral("otlTabView"));
    // The tabs are told apart by their identifiers (object names).
    auto* autoTab = new QWidget;
    autoTab->setObjectName(QStringLiteral("Auto"));
    auto* autoColumn = new QVBoxLayout(autoTab);
    m_configSelection->setParent(autoTab);
    autoColumn->addWidget(m_configSelection);
    m_resetAutoMode = new QPushButton(localized("Reset"), autoTab);
    m_resetAutoMode->setObjectName(QStringLiteral("otlResetAutoMode"));
    m_resetAutoMode->setToolTip(localized("Reset"));
    connect(m_resetAutoMode, &QPushButton::clicked, this, [this] { onResetAutoMode(); });
    // activated is sent only for a choice the user makes. setCurrentIndex does not send it, so
    // showConfig and the resets to row 0 change the popup without applying a preset to the photo.
    connect(m_configSelection, &QComboBox::activated, this,
            [this](int index) { onModeSelectionChanged(index); });
    autoColumn->addWidget(m_resetAutoMode);
    autoColumn->addStretch(1);
    m_tabView->addTab(autoTab, localized("Auto"));
    auto* manualTab = new QWidget;
    manualTab->setObjectName(QStringLiteral("Manual"));
    auto* manualColumn = new QVBoxLayout(manualTab);
    // The tools' pages need the full width: the curve view is 256 points wide.
    manualColumn->setContentsMargins(0, 0, 0, 0);
    m_manualTabView = new QTabWidget(manualTab);
    m_manualTabView->setObjectName(QStringLiteral("otlManualTabView"));
    // The tools' panels fill these pages.
    auto* levels = new QUBMac_Edtr_LevelControl;
    auto* curves = new QUBMac_Edtr_CurveControl;
    auto* balance = new QUBMac_Edtr_RGBControl;
    // The identifier names the page in code and the key is the title to localize. They differ for
    // two tools: "Curve" is shown as "Curves" and "Color" as "Color Balance".
    for (const auto& [identifier, key, tool] :
         {std::tuple{"Levels", "Levels", static_cast<QWidget*>(levels)},
          std::tuple{"Curve", "Curves", static_cast<QWidget*>(curves)},
          std::tuple{"Color", "Color Balance", static_cast<QWidget*>(balance)}}) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(identifier));
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        // The tool was made without a parent. The layout gives it to the page, and addTab gives
        // the page to the tab view, which then deletes both.
        fill->addWidget(tool);
        m_manualTabView->addTab(page, localized(key));
    }
    setLevelControl(levels);
    setCurveControl(curves);
    setRGBControl(balance);
    setToolControls(false);
    manualColumn->addWidget(m_manualTabView);
    m_tabView->addTab(manualTab, localized("Manual"));
    column->addWidget(m_tabView, 1);
    // Connected after the pages are in, because adding the first page to a QTabWidget already
    // sends currentChanged.
    for (QTabWidget* tabs : {m_tabView, m_manualTabView}) {
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
            // The index is -1 when no page is left; widget() then answers null and nothing is
            // selected.
            if (QWidget* page = tabs->widget(index))
                tabViewDidSelect(page->objectName());
        });
    }
    m_getOriginal = new QPushButton(localized("Get Original"), panel);
    m_getOriginal->setObjectName(QStringLiteral("otlGetOriginal"));
    connect(m_getOriginal, &QPushButton::clicked, this, [this] { onResetAll(); });
    column->addWidget(m_getOriginal);
    auto* navigation = new QHBoxLayout;
    const std::pair<const char*, void (QUBMac_Edtr_Controller::*)()> buttons[] = {
        {"First", &QUBMac_Edtr_Controller::onFirst},
        {"Previous", &QUBMac_Edtr_Controller::onPrevious},
        {"Next", &QUBMac_Edtr_Controller::onNext},
        {"Last", &QUBMac_Edtr_Controller::onLast}};
    for (const auto& [key, command] : buttons) {
        auto* button = new QPushButton(localized(key), panel);
        // The untranslated key gives the object name, so "First" becomes "otlFirst" in all
        // languages.
        button->setObjectName(QStringLiteral("otl") + QString::fromLatin1(key));
        button->setToolTip(localized(key));
        connect(button, &QPushButton::clicked, this, command);
        navigation->addWidget(button);
        m_navigationButtons.push_back(button);
    }
    column->addLayout(navigation);
    resetConfigEnable(false);
    setNavigationEnabled(false);
}

} // namespace editor
