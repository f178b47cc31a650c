/*
 * Runs the enhancement tool from launch to quit: it opens the handed-over photo, makes the
 * document window with its menu, and lays out the windows around it. A menu command travels as a
 * selector string, which performMenuAction checks with validateMenuItem and then passes to the
 * side panel or the palette. The application object gets this controller as its mode host, for
 * requests such as showing a panel, setting the cursor or asking for a save path. The layout
 * depends on the current mode and on the flags m_colordlg and m_touchupdlg, so these must be set
 * before the windows are arranged.
 */
#include "enhancement/QUBMacEnhancementController.h"

#include "enhancement/WindowArrangement.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"
#include "enhancement/panels/QUBMacTouchUpPropertiesController.h"
#include "enhancement/view/DocumentRoute.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"
#include "enhancement/view/QUBMac_Edtr_Document.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/QuitQuestion.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowStacking.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QVBoxLayout>

#include <span>

namespace enhancement {

namespace {

// The menu: title key, selector.
struct MenuCommand {
    // Goes through the string lookup, so it may be a key such as IDS_ENH_MODE_LASSO or plain
    // English such as Undo.
    const char* title;
    // Matched as text in validateMenuItem, performMenuAction and forwardToSidePanel, so the
    // spelling must agree in all of them. A selector none of them knows stays enabled and does
    // nothing.
    const char* selector;
    // Empty for no shortcut, but not null, because buildMenu reads its first character.
    const char* shortcut;
};

constexpr MenuCommand kFileCommands[] = {
    {"Save As...", "doSaveAs:", "Ctrl+S"},
};
constexpr MenuCommand kEditCommands[] = {
    {"Undo", "doUndo:", "Ctrl+Z"},
    {"Redo", "doRedo:", "Ctrl+Shift+Z"},
    {"Delete", "doDeleteObject:", ""},
};
constexpr MenuCommand kModeCommands[] = {
    {"IDS_ENH_MODE_COLOUR", "goToEnhancementMode:", ""},
    {"IDS_ENH_MODE_LASSO", "goToLassoMode:", ""},
    {"IDS_ENH_MODE_TOUCHUP", "goToTouchupMode:", ""},
};
// The side panel's commands: they forward to the side panel, which reads each state below.
constexpr MenuCommand kSelectionCommands[] = {
    {"IDS_ENH_MENU_LASSO_TOOL", "getLassoTool:", ""},
    {"IDS_ENH_MENU_MAGIC_WAND", "getMagicWandTool:", ""},
    {"IDS_ENH_MENU_FREE_HAND", "getFreeHandTool:", ""},
    {"IDS_ENH_MENU_INVERT_SELECTION", "doInvertSelection:", ""},
    {"IDS_ENH_MENU_CONVERT_SELECTION", "doConvertSelection:", ""},
    {"IDS_ENH_MENU_SAVE_SELECTION", "doSaveSelection:", ""},
    {"IDS_ENH_MENU_LOAD_SELECTION", "doLoadSelection:", ""},
    {"IDS_ENH_MENU_SHOW_HIDE_SELECTION", "doSHSelection:", ""},
    {"IDS_ENH_MENU_VIEW_MASK", "doViewMask:", ""},
    {"IDS_ENH_MENU_ALPHA_INVERT", "doAlphaInvert:", ""},
    {"IDS_ENH_MENU_SHOW_PROPERTIES", "doShowProperties:", ""},
};
constexpr MenuCommand kViewCommands[] = {
    {"Zoom In", "doZoomIn:", "Ctrl+="},
    {"Zoom Out", "doZoomOut:", "Ctrl+-"},
    {"Actual Size", "doActualSize:", "Ctrl+0"},
    {"Fit to Screen", "doFitToScreen:", ""},
};

void tellPhotoMissing(const QString& path)
{
    platform::Alert::error(QStringLiteral("IDS_FILE_NOTFOUND"), {path}).run();
}

} // namespace

// The application object receives *this as its mode host before this constructor's body has run,
// so nothing built inside it may call the host yet; the first mode is entered later, from
// applicationWillFinishLaunching.
QUBMacEnhancementController::QUBMacEnhancementController(
    QUBMacEnhancementToolbarController& palette, QUBMacEnhancementSidebarController& sidebar,
    QUBMacColourCorrectionSettingsController& colourPanel,
    QUBMacTouchUpPropertiesController& touchUpPanel, handover::WorkingFolder& workingFolder,
    const QString& handOverFolder, const QString& messageFolder)
    : m_palette(palette)
    , m_sidebar(sidebar)
    , m_colourPanel(colourPanel)
    , m_touchUpPanel(touchUpPanel)
    , m_app(EnhancementPanels{sidebar, palette.toleranceControls(), colourPanel, touchUpPanel},
            *this, workingFolder)
{
    setHandOverFolder(handOverFolder);
    setMessageFolder(messageFolder);
}

QUBMacEnhancementController::~QUBMacEnhancementController()
{
    // The document goes first: its window's view routes to the tools and modes, and it leaves
    // the undo manager the application object owns.
    m_window = nullptr;
    // Null when the launch step never ran or could not open the photo.
    if (m_document)
        m_document->close();
    m_document.reset();
}

// InitInstance comes first, so that the document is opened on an application object that already
// has a mode and an undo manager. When the photo can't be opened, the palette and the side panel
// are already showing; the user is told the path, the termination message is posted, and no window
// or menu is made.
bool QUBMacEnhancementController::applicationWillFinishLaunching()
{
    m_app.InitInstance();
    // The palette's buttons ignore the mouse while the document window captures it.
    QUBuBitmapButton::setBuild(BitmapButtonBuild::enhancementTool(&route::currentCapture));
    m_palette.showEnhancementToolbar();
    m_sidebar.showEnhancementSidebar();

    QUBMacEnhancementDocument::OpenFailure failure;
    QString pathRead;
    m_document = QUBMacEnhancementDocument::init(m_app, handOverFolder(), failure, pathRead);
    if (!m_document) {
        tellPhotoMissing(pathRead);
        postEnhancementTermination();
        return false;
    }
    platform::DocumentController::sharedDocumentController().addDocument(m_document.get());
    auto window = std::make_unique<QUBMacEnhancementDrawWindowController>(*m_document);
    // Taken before the move below: from then on the document owns the window controller, and this
    // pointer only refers to it.
    QUBMacEnhancementDrawWindowController* shown = window.get();
    m_window = shown;
    m_document->addWindowController(std::move(window));
    // Has to follow the setting of m_window, since buildMenu gives up when there is no document
    // window.
    buildMenu();
    connect(shown->otlDrawView(), &QUBDrawView::undoStateChanged, this,
            &QUBMacEnhancementController::undoStateChanged);
    connect(shown, &QUBMacEnhancementDrawWindowController::becameMain, this,
            &QUBMacEnhancementController::reArrangeWindows);
    m_palette.showDocName(m_document->docName(), false);
    shown->show();
    reArrangeWindows();
    return true;
}

// Picks the pen in whatever mode is current; straight after the first launch step that is the
// colour correction entered by InitInstance.
void QUBMacEnhancementController::applicationDidFinishLaunching()
{
    m_app.GetModeManager().SelectTool(pen);
    m_app.workingFolder().createTemp1Folder();
}

void QUBMacEnhancementController::buildMenu()
{
    QUBMacEnhancementDrawWindowController* window = documentWindow();
    // A second call leaves the existing menu bar alone, so no command is connected twice.
    if (!window || m_menuBar)
        return;
    // The window is the Qt parent and deletes the menu bar with itself.
    m_menuBar = new QMenuBar(window);
    // With any other kind of layout the bar stays a plain child widget of the window and takes no
    // room in the layout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(window->layout()))
        layout->setMenuBar(m_menuBar);
    const auto addMenu = [this](const char* title, std::span<const MenuCommand> commands) {
        QMenu* menu = m_menuBar->addMenu(platform::Strings::localized(title));
        for (const MenuCommand& command : commands) {
            QAction* action = menu->addAction(platform::Strings::localized(command.title));
            // Both lambdas below capture their own copy, since they run long after this loop has
            // ended.
            const QString selector = QString::fromLatin1(command.selector);
            if (*command.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
            connect(action, &QAction::triggered, this,
                    [this, selector] { performMenuAction(selector); });
            // The command's state follows validateMenuItem each time the menu opens.
            connect(menu, &QMenu::aboutToShow, action,
                    [this, action, selector] { action->setEnabled(validateMenuItem(selector)); });
        }
    };
    addMenu("File", kFileCommands);
    addMenu("Edit", kEditCommands);
    addMenu("IDS_ENH_MENU_MODE", kModeCommands);
    addMenu("IDS_ENH_MENU_SELECTION", kSelectionCommands);
    addMenu("View", kViewCommands);
    // The menus' keys serve the palette and the panels too.
    platform::WindowStacking::serveProgram(*m_menuBar);
}

// Decides whether a command is available now, both for the menu's look and for performMenuAction.
// The numbers are mode kinds: each goTo command is off in the mode it leads to, so 2 is colour
// correction, 1 lasso and 0 touch-up.
bool QUBMacEnhancementController::validateMenuItem(const QString& selector) const
{
    const int kind = m_app.GetModeManager().currentKind();
    const QUBMacEnhancementDrawWindowController* window = documentWindow();
    const QUBDrawView* view = window ? window->otlDrawView() : nullptr;
    if (selector == QLatin1String("goToEnhancementMode:"))
        return kind != 2;
    if (selector == QLatin1String("goToLassoMode:"))
        return kind != 1;
    if (selector == QLatin1String("goToTouchupMode:"))
        return kind != 0;
    // Undo and redo are off in lasso mode even when the view has steps to offer, and off in every
    // mode while there is no document window.
    if (selector == QLatin1String("doUndo:"))
        return view && view->canDoUndo() && kind != 1;
    if (selector == QLatin1String("doRedo:"))
        return view && view->canDoRedo() && kind != 1;
    // The side panel's states; a side panel that does not exist reads as all 0.
    const SidePanelStates side = sidePanelStates().value_or(SidePanelStates{});
    const auto is = [&selector](const char* name) { return selector == QLatin1String(name); };
    if (is("doAlphaInvert:"))
        return side.m_iAlphaInvert != 0 && kind == 1;
    if (is("doViewMask:"))
        return side.m_iViewMask != 0 && kind == 1;
    if (is("doInvertSelection:"))
        return kind == 1 && side.m_iInvertStatus != 0;
    if (is("doShowProperties:"))
        return kind == 2;
    if (is("doSHSelection:"))
        return kind == 2 && side.m_iSHSel != 0;
    if (is("getMagicWandTool:") || is("getFreeHandTool:"))
        return kind == 1;
    if (is("getLassoTool:") || is("doLoadSelection:"))
        return kind == 1 || kind == 2;
    // Which state counts depends on the mode: m_iConvertStat in colour correction, but in lasso
    // mode m_iInvertStatus, the one that also enables doInvertSelection:. In touch-up mode both
    // branches give false.
    if (is("doConvertSelection:"))
        return kind == 2 ? side.m_iConvertStat != 0 : kind == 1 && side.m_iInvertStatus != 0;
    // For example, with m_iEnhSaveSel 1 and m_iLassoSaveSel 0 the command is on in colour
    // correction and off in lasso mode.
    if (is("doSaveSelection:"))
        return kind == 2 ? side.m_iEnhSaveSel != 0 : kind == 1 && side.m_iLassoSaveSel != 0;
    // Selectors without a rule above end here, among them save, delete and the zoom commands, so
    // these are not greyed out.
    return true;
}

void QUBMacEnhancementController::performMenuAction(const QString& selector)
{
    QUBMacEnhancementToolbarController* palette = &m_palette;
    // Delete goes straight to the view and not through the palette; without a window it is
    // dropped.
    if (selector == QLatin1String("doDeleteObject:")) {
        if (QUBMacEnhancementDrawWindowController* window = documentWindow())
            window->otlDrawView()->onEditDelete();
        return;
    }
    // The enabled states are refreshed only when a menu opens, so a shortcut can arrive while its
    // command is unavailable, such as Ctrl+Z after a switch to lasso mode. It is stopped here.
    if (!validateMenuItem(selector))
        return;
    // True means that the selector belongs to the side panel, and the palette's table need not be
    // searched.
    if (forwardToSidePanel(selector, m_app.GetModeManager().currentKind()))
        return;
    using Command = void (QUBMacEnhancementToolbarController::*)();
    // Holds the palette's selectors; one that is in neither this table nor the side panel's is
    // ignored.
    static const std::pair<const char*, Command> kForwarded[] = {
        {"goToEnhancementMode:", &QUBMacEnhancementToolbarController::onEnhancementModeSelected},
        {"goToLassoMode:", &QUBMacEnhancementToolbarController::onLassoModeSelected},
        {"goToTouchupMode:", &QUBMacEnhancementToolbarController::onTouchUpModeSelected},
        {"doUndo:", &QUBMacEnhancementToolbarController::onUndoSelected},
        {"doRedo:", &QUBMacEnhancementToolbarController::onRedoSelected},
        {"doZoomIn:", &QUBMacEnhancementToolbarController::onZoomInSelected},
        {"doZoomOut:", &QUBMacEnhancementToolbarController::onZoomOutSelected},
        {"doActualSize:", &QUBMacEnhancementToolbarController::onActualSizeSelected},
        {"doFitToScreen:", &QUBMacEnhancementToolbarController::onFitToScreenSelected},
        {"doSaveAs:", &QUBMacEnhancementToolbarController::onSaveAsSelected},
    };
    for (const auto& [name, command] : kForwarded) {
        if (selector == QLatin1String(name)) {
            (palette->*command)();
            return;
        }
    }
}

// A snapshot copied from the side panel at each call, so validateMenuItem sees its present state
// and nothing here can go stale.
std::optional<QUBMacEnhancementController::SidePanelStates>
QUBMacEnhancementController::sidePanelStates() const
{
    SidePanelStates states;
    states.m_iAlphaInvert = m_sidebar.m_iAlphaInvert;
    states.m_iViewMask = m_sidebar.m_iViewMask;
    states.m_iInvertStatus = m_sidebar.m_iInvertStatus;
    states.m_iSHSel = m_sidebar.m_iSHSel;
    states.m_iConvertStat = m_sidebar.m_iConvertStat;
    states.m_iEnhSaveSel = m_sidebar.m_iEnhSaveSel;
    states.m_iLassoSaveSel = m_sidebar.m_iLassoSaveSel;
    return states;
}

// Returns whether the selector is in the table, not whether a command ran: doSaveSelection: with
// the touch-up kind calls nothing and still gives true. Through performMenuAction that case does
// not arise, as validateMenuItem has turned it down before.
bool QUBMacEnhancementController::forwardToSidePanel(const QString& selector, int kind)
{
    using Command = void (QUBMacEnhancementSidebarController::*)();
    using Side = QUBMacEnhancementSidebarController;
    // Selector, the command in colour correction, the command in lasso mode.
    struct Forward {
        const char* selector;
        Command colourCorrection;
        Command lasso;
    };
    static const Forward kForwarded[] = {
        {"doAlphaInvert:", &Side::onAlphaInvertSelected, &Side::onAlphaInvertSelected},
        {"doViewMask:", &Side::onViewMaskSelected, &Side::onViewMaskSelected},
        {"doInvertSelection:", &Side::onInvertSelectionSelected, &Side::onInvertSelectionSelected},
        {"doShowProperties:", &Side::onShowPropertiesSelected, &Side::onShowPropertiesSelected},
        {"doSHSelection:", &Side::onShowHideSelectionSelected, &Side::onShowHideSelectionSelected},
        {"getMagicWandTool:", &Side::onMagicwandToolSelected, &Side::onMagicwandToolSelected},
        {"getFreeHandTool:", &Side::onFreehandToolSelected, &Side::onFreehandToolSelected},
        {"getLassoTool:", &Side::onPenToolSelected, &Side::onLassoToolSelected},
        {"doConvertSelection:", &Side::onConvertSelectionInEnhancementModeSelected,
         &Side::onConvertSelectionInLassoModeSelected},
        {"doSaveSelection:", &Side::onSaveSelectionInEnhancementModeSelected,
         &Side::onSaveSelectionInLassoModeSelected},
        {"doLoadSelection:", &Side::onLoadSelectionInEnhancementModeSelected,
         &Side::onLoadSelectionInLassoModeSelected},
    };
    for (const Forward& forward : kForwarded) {
        if (selector != QLatin1String(forward.selector))
            continue;
        // The per-mode commands act only in their two modes.
        const bool bothSame = forward.colourCorrection == forward.lasso;
        // Two equal entries mean the command is the same in every mode, so it runs whatever the
        // kind. For example getMagicWandTool: runs onMagicwandToolSelected regardless, while
        // getLassoTool: runs onPenToolSelected in colour correction and onLassoToolSelected in
        // lasso mode.
        if (bothSame || kind == CAppModeManager::kColorCorrect)
            (m_sidebar.*forward.colourCorrection)();
        else if (kind == CAppModeManager::kLasso)
            (m_sidebar.*forward.lasso)();
        return true;
    }
    return false;
}

// Collects the frames, flags and mode that arrangeWindows works from, and moves nothing itself. In
// lasso mode the properties frame is left at its default, since neither panel takes part.
WindowArrangementInput QUBMacEnhancementController::arrangementInput() const
{
    WindowArrangementInput in;
    in.visible = platform::WindowFrame::screenVisibleFrame();
    in.palette = platform::WindowFrame::frame(&m_palette);
    in.sidePanel = platform::WindowFrame::frame(&m_sidebar);
    in.kind = m_app.GetModeManager().currentKind();
    in.colordlg = m_colordlg;
    // The colour panel's frame goes in by mode alone, with m_colordlg handed over beside it,
    // whereas the touch-up panel's frame also needs its own flag to be 1.
    if (in.kind == CAppModeManager::kColorCorrect)
        in.properties = platform::WindowFrame::frame(&m_colourPanel);
    in.touchupdlg = m_touchupdlg;
    if (m_touchupdlg == 1 && in.kind == CAppModeManager::kTouchUp)
        in.properties = platform::WindowFrame::frame(&m_touchUpPanel);
    in.hasDocument = m_window != nullptr;
    in.paletteTitleBar = platform::WindowFrame::titleBarHeight(&m_palette);
    in.documentTitleBar = platform::WindowFrame::titleBarHeight(m_window);
    return in;
}

void QUBMacEnhancementController::reArrangeWindows()
{
    QUBMacEnhancementDrawWindowController* window = documentWindow();
    // All frames are read before the first one is set, so moving the palette can't influence where
    // the other windows go.
    const WindowArrangementInput in = arrangementInput();
    const WindowArrangement out = arrangeWindows(in);
    platform::WindowFrame::setFrame(&m_palette, out.palette, true);
    platform::WindowFrame::setFrame(&m_sidebar, out.sidePanel, true);
    // Without a document window only the palette and the side panel are placed.
    if (!window)
        return;
    QUBDrawView* view = window->otlDrawView();
    if (m_colordlg == 1 && out.properties)
        platform::WindowFrame::setFrame(&m_colourPanel, *out.properties, true);
    if (m_touchupdlg == 1 && in.kind == CAppModeManager::kTouchUp && out.properties)
        platform::WindowFrame::setFrame(&m_touchUpPanel, *out.properties, true);
    // The window gets its new frame before any zoom, so that the fit is worked out for the size
    // the view will keep.
    if (out.document)
        platform::WindowFrame::setFrame(window, *out.document, true);
    if (out.zoom == WindowArrangement::Zoom::FitToScreen)
        view->DoZoomFitToScreen(1.25f);
    else if (out.zoom == WindowArrangement::Zoom::FitToSize)
        view->DoZoomFitToScreenForSize(out.fitSize);
    // Comes last and therefore wins: when the arrangement asks for FitToSize and also sets
    // finalFit, the view ends on the screen fit.
    if (out.finalFit)
        view->DoZoomFitToScreen(1.25f);
}

void QUBMacEnhancementController::showColourDialog()
{
    // Set before colourPanelRoom is asked, because arrangementInput hands this flag to
    // arrangeWindows.
    m_colordlg = 1;
    // Into the room the photo window keeps for it: the window and its zoom stay as they are.
    if (const std::optional<platform::Rect> room = colourPanelRoom())
        platform::WindowFrame::setFrame(&m_colourPanel, *room, true);
    m_colourPanel.showColourCorrectionPanel();
}

// Works out the whole arrangement but gives back only the properties frame, without moving a
// window. Outside colour correction it is empty, and showColourDialog then shows the panel where
// it already stands.
std::optional<platform::Rect> QUBMacEnhancementController::colourPanelRoom() const
{
    const WindowArrangementInput in = arrangementInput();
    if (in.kind != CAppModeManager::kColorCorrect)
        return std::nullopt;
    return arrangeWindows(in).properties;
}

// The other windows stay where they are; the cleared flag takes effect at the next
// reArrangeWindows.
void QUBMacEnhancementController::hideColourDialog()
{
    m_colordlg = 0;
    m_colourPanel.hide();
}

void QUBMacEnhancementController::updateModeButton(int kind, bool on)
{
    m_palette.updateModeButton(kind, on);
}

void QUBMacEnhancementController::showSavedPath(const QString& path)
{
    m_palette.showDocName(path, true);
}

// Gives the path to save to, or nothing when the user cancels or no file is selected. When
// m_savePanel is set it answers in place of the dialog, and its path is returned as it is, without
// passing through requiredTypePath.
std::optional<QString> QUBMacEnhancementController::runSavePanel(const QString& proposed)
{
    if (m_savePanel)
        return m_savePanel(proposed);
    // A panel of its own for each save (never the shared one): a panel kept hidden after the
    // save still watches the folder, and the file the save then writes there made its name
    // field's completion list pop up over the photo and swallow the next click (Back).
    const std::unique_ptr<QUB_Mac_SavePanel> panel = QUB_Mac_SavePanel::savePanel();
    // Kept in scope until the panel has closed, because it set up the format accessory the panel
    // shows.
    QUBMac_Edtr_Document accessory;
    accessory.setupFormatAccessory(*panel);
    // Splits the proposed path for the dialog: /photos/cat.tif opens the folder /photos with
    // cat.tif as the name.
    const QFileInfo name(proposed);
    panel->setDirectory(name.absolutePath());
    panel->selectFile(name.fileName());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first selected file counts, and the path returned may differ from the one picked,
    // as requiredTypePath has the last word on it.
    return QUBMac_Edtr_Document::requiredTypePath(panel->selectedFiles().constFirst());
}

// InitInstance switches the mode before any document window exists, so a request can come too
// early; without a window it is dropped, as in the view calls below.
void QUBMacEnhancementController::setCursor(const QString& name)
{
    if (QUBMacEnhancementDrawWindowController* window = documentWindow())
        window->otlDrawView()->setCursorNamed(name);
}

void QUBMacEnhancementController::clearViewLastAction()
{
    if (QUBMacEnhancementDrawWindowController* window = documentWindow())
        window->otlDrawView()->clearLastAction();
}

void QUBMacEnhancementController::stopOutline()
{
    if (QUBMacEnhancementDrawWindowController* window = documentWindow())
        window->otlDrawView()->clearSelection();
}

bool QUBMacEnhancementController::quitOnRequest()
{
    // Its question about unsaved changes comes in front; without one the tool ends where it is.
    if (m_document && m_document->isDocumentEdited())
        platform::QuitQuestion::comeForward(documentWindow());
    // The palette handles the quit itself, and its answer is passed on unchanged.
    return m_palette.onQuitRequested();
}

void QUBMacEnhancementController::bringDocumentWindowForward()
{
    if (QUBMacEnhancementDrawWindowController* window = documentWindow()) {
        // Both calls are needed: raise only changes the stacking order, while activateWindow asks
        // for the keyboard focus.
        window->raise();
        window->activateWindow();
    }
}

// Refreshes both buttons on every signal from the view, since one undo changes what can be redone
// as well.
void QUBMacEnhancementController::undoStateChanged()
{
    m_palette.onUpdateEditUndo();
    m_palette.onUpdateEditRedo();
}

// Exchanges the side panel and the touch-up panel. With true the side panel is hidden and
// m_touchupdlg becomes 1, but the touch-up panel itself appears only through showTouchUpDlg; with
// false it is hidden and the side panel returns.
void QUBMacEnhancementController::swapTouchUpPanel(bool touchUp)
{
    m_touchupdlg = touchUp ? 1 : 0;
    m_sidebardlg = touchUp ? 0 : 1;
    if (!touchUp)
        m_touchUpPanel.hide();
    if (touchUp)
        m_sidebar.hideEnhancementSidebar();
    else
        m_sidebar.showEnhancementSidebar();
    // Comes after the flags are set, because arrangementInput reads m_touchupdlg.
    reArrangeWindows();
}

// The arrangement places this panel only while m_touchupdlg is 1, as swapTouchUpPanel(true) leaves
// it, and the mode is touch-up. Otherwise the panel is shown but keeps its old position.
void QUBMacEnhancementController::showTouchUpDlg()
{
    m_touchUpPanel.showTouchUpDlg();
    reArrangeWindows();
}

// Changes only whether the two buttons can be seen; undoStateChanged goes on updating them while
// they are hidden.
void QUBMacEnhancementController::showUndoRedo(bool shown)
{
    m_palette.otlUndo()->setVisible(shown);
    m_palette.otlRedo()->setVisible(shown);
}

} // namespace enhancement
