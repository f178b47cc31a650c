// The toolbar panel: its button table (kinds, tool tips, enabling), loading, the enabling rules
// of the album, the selection and the undo manager, and the dual-page switches.
#include "app/windows/QUBToolbarController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "app/DesignerModes.h"
#include "app/DesignerParts.h"
#include "app/DesignerWindows.h"
#include "app/ExportHost.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "pageobjects/CPaintObj.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowUpdateNotifier.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace {

// Builds a row of bitmap buttons from one static table and keeps their enabled and checked states
// in step with the host. The constructor creates the window, stores each button in the member its
// table entry names, then sets kinds, start states and tool tips in further passes over the table.
// Once addObservers has connected, each window update asks the host about each entry, and then the
// undo manager decides undo and redo. Other methods set states directly in between, and the next
// update may overwrite them. This pointer holds the latest controller made, until its destruction.
QUBToolbarController* g_toolbar = nullptr;

constexpr std::uint16_t kPush = QUBuBitmapButton::PushButton;
constexpr std::uint16_t kToggle = QUBuBitmapButton::ToggleButton;

} // namespace

// One row of the table that drives the toolbar. A new button needs a member for its pointer and an
// entry here; loading, tool tips, validation and enableControls then pick it up by themselves.
struct QUBToolbarController::ButtonEntry {
    // How enableControls: treats a button.
    enum class Rule { Flag, AlwaysOff, Untouched, NotPanoramic };
    // The enabled state a button gets at load.
    enum class AtLoad { Enabled, Disabled, AsLoaded };

    // A pointer to member rather than to a button, so one static table serves whichever controller
    // applies it with this->*.
    QUBuBitmapButton* QUBToolbarController::*field;
    // Becomes the button's object name and is the key that button() looks up, so it has to be
    // unique in the table.
    const char* outlet;
    std::uint16_t kind;
    // Null leaves the button without a tool tip.
    const char* toolTipKey;
    // The action of the controller's validation table that decides the enabled state (the
    // menu item's action where the button has one).
    const char* validation;
    // The file name without folder or extension: loadWindow turns TB_New into TB_New.png in the
    // resources folder.
    const char* image;
    // Used once, by setInitStateOfButtons; after that the rule and the validation decide.
    AtLoad atLoad;
    Rule rule;
    // Null means that loadWindow connects nothing from the table. Save has null because its
    // handler takes an argument, which this pointer type can't carry.
    void (QUBToolbarController::*action)();
    // A gap before the button separates the groups of the row.
    bool groupStart;
};

// The order of the entries is the order of the buttons on screen and in the list from buttons().
const std::vector<QUBToolbarController::ButtonEntry>& QUBToolbarController::buttonTable()
{
    using T = QUBToolbarController;
    using AtLoad = ButtonEntry::AtLoad;
    using Rule = ButtonEntry::Rule;
    // Built on the first call and shared from then on. The entries hold no controller's state,
    // only member pointers and literals, so references to them stay valid.
    static const std::vector<ButtonEntry> table{
        {&T::otlNewAlbum, "otlNewAlbum", kPush, "IDS_TOOLBAR_NEW", "newDocument:", "TB_New",
         AtLoad::Enabled, Rule::Flag, &T::openNewAlbumDlg, false},
        {&T::otlOpenAlbum, "otlOpenAlbum", kPush, "IDS_TOOLBAR_OPEN",
         "onOpenAlbumMenuClick:", "TB_Open", AtLoad::Enabled, Rule::Flag, &T::onOpenBtnClk, false},
        {&T::otlSaveAlbum, "otlSaveAlbum", kPush, "IDS_TOOLBAR_SAVE", "onFileSave:", "TB_Save",
         AtLoad::Disabled, Rule::Flag, nullptr, false},
        {&T::otlSaveAlbumAs, "otlSaveAlbumAs", kPush, "IDS_TOOLBAR_SAVEAS",
         "onFileSaveAs:", "TB_SaveAs", AtLoad::Disabled, Rule::Flag, &T::onAlbumSaveAsClk, false},
        {&T::otlExport, "otlExport", kPush, "IDS_TOOLBAR_EXPORT", "onExportClick:", "TB_Export",
         AtLoad::Disabled, Rule::Flag, &T::onExportBtnClick, true},
        {&T::otlEmailPages, "otlEmailPages", kPush, "IDS_TOOLBAR_EMAIL",
         "onEmailBtnClick:", "TB_Email", AtLoad::Disabled, Rule::Flag, &T::onEmailBtnClick, false},
        {&T::otlPrint, "otlPrint", kPush, "IDS_TOOLBAR_PRINT", "onPrintBtnClick:", "TB_Print",
         AtLoad::Disabled, Rule::Flag, &T::onPrintBtnClick, false},
        {&T::otlGenerateSlideShow, "otlGenerateSlideShow", kPush, "IDS_TOOLBAR_SLIDESHOW",
         "onPrepareSlides:", "TB_SlideShow", AtLoad::Disabled, Rule::Flag, &T::onGenerateSlideShow,
         false},
        {&T::otlPlaySlideShow, "otlPlaySlideShow", kPush, "IDS_TOOLBAR_PLAY_SLIDESHOW",
         "onSSPlay:", "TB_PlaySlideShow", AtLoad::Enabled, Rule::Flag, &T::onPlaySlideShow, false},
        {&T::otlCut, "otlCut", kPush, "IDS_TOOLBAR_CUT", "onCutClick:", "TB_Cut", AtLoad::Disabled,
         Rule::AlwaysOff, &T::onCutBtnClick, true},
        {&T::otlCopy, "otlCopy", kPush, "IDS_TOOLBAR_COPY", "onCopyClick:", "TB_Copy",
         AtLoad::Disabled, Rule::AlwaysOff, &T::onCopyBtnClick, false},
        {&T::otlPaste, "otlPaste", kPush, "IDS_TOOLBAR_PASTE", "onPasteClick:", "TB_Paste",
         AtLoad::Disabled, Rule::AlwaysOff, &T::onPasteBtnClick, false},
        {&T::otlUndo, "otlUndo", kPush, "IDS_TOOLBAR_UNDO", "undoClicked:", "TB_Undo",
         AtLoad::Disabled, Rule::Untouched, &T::undoClicked, false},
        {&T::otlRedo, "otlRedo", kPush, "IDS_TOOLBAR_REDO", "redoClicked:", "TB_Redo",
         AtLoad::Disabled, Rule::Flag, &T::redoClicked, false},
        {&T::otlLockUnlock, "otlLockUnlock", kToggle, "IDS_TOOLBAR_LOCK", "lockObject:", "TB_Lock",
         AtLoad::Disabled, Rule::Flag, &T::onLockBtnClk, false},
        {&T::otlZoomIn, "otlZoomIn", kPush, "IDS_TOOLBAR_ZOOM_IN", "onZoomIn:", "TB_ZoomIn",
         AtLoad::Disabled, Rule::Flag, &T::onZoomInSelected, true},
        {&T::otlZoomOut, "otlZoomOut", kPush, "IDS_TOOLBAR_ZOOM_OUT", "onZoomOut:", "TB_ZoomOut",
         AtLoad::Disabled, Rule::Flag, &T::onZoomOutSelected, false},
        {&T::otlActualSize, "otlActualSize", kToggle, "IDS_TOOLBAR_1IS1", "onZoomActual:",
         "TB_ActualSize", AtLoad::Disabled, Rule::Flag, &T::onActualSizeSelected, false},
        {&T::otlFitToScreen, "otlFitToScreen", kPush, "IDS_TOOLBAR_FULLSCREEN",
         "onZoomFitToScreen:", "TB_FitToScreen", AtLoad::Disabled, Rule::Flag,
         &T::onFitToScreenSelected, false},
        {&T::otlFullScreen, "otlFullScreen", kToggle, "IDS_TOOLBAR_FULL_SCREEN", "onFullScreen:",
         "TB_FullScreen", AtLoad::Disabled, Rule::Flag, &T::onBtnFullScreenClk, false},
        {&T::otlDualPageMode, "otlDualPageMode", kToggle, "IDS_TOOLBAR_VIEWMODE", "onDualPageClk:",
         "TB_DualPage", AtLoad::Disabled, Rule::NotPanoramic, &T::onBtnViewModeClk, false},
        {&T::otlShowHideGallery, "otlShowHideGallery", kToggle, "IDS_TOOLBAR_BTN_SHOWHIDE_GALLERY",
         "showHideGallery:", "TB_Gallery", AtLoad::Enabled, Rule::Flag, &T::onShowDlgGalleryClick,
         true},
        {&T::otlShowHideStoryBoard, "otlShowHideStoryBoard", kToggle,
         "IDS_TOOLBAR_BTN_SHOWHIDE_STORYBRD", "showHideStoryboard:", "TB_StoryBoard",
         AtLoad::Enabled, Rule::Flag, &T::onShowDlgThumbClick, false},
        {&T::otlShowHideTemplateBox, "otlShowHideTemplateBox", kToggle,
         "IDS_TOOLBAR_BTN_SHOWHIDE_TEMPL", "showHideTemplate:", "TB_Templates", AtLoad::Enabled,
         Rule::Flag, &T::onShowDlgTemplateClick, false},
        {&T::otlLaunchViewer, "otlLaunchViewer", kPush, "IDS_TOOLBAR_VIEWER",
         "launchXOLViewer:", "TB_Viewer", AtLoad::AsLoaded, Rule::Flag, &T::launchXOLViewer, true},
        {&T::otlHelp, "otlHelp", kPush, "IDS_TOOLBAR_BTN_HELP", "onShowHelp:", "TB_Help",
         AtLoad::AsLoaded, Rule::Flag, &T::onShowHelp, false},
        {&T::otlPriceLink, "otlPriceLink", kPush, "IDS_TOOLBAR_PRICELINK", "onPriceLinkBtnClick:",
         "TB_PriceLink", AtLoad::AsLoaded, Rule::Untouched, &T::onPriceLinkBtnClick, false},
        {&T::otlCloseAlbum, "otlCloseAlbum", kPush, "IDS_TOOLBAR_CLOSE_ALBUM",
         "closeAlbum:", "TB_Close", AtLoad::Disabled, Rule::Flag, &T::closeNewAlbum, true},
    };
    return table;
}

// loadWindow has to come first, because awakeFromNib goes through the button members that it
// fills. Window updates aren't followed yet: that starts with a separate call of addObservers.
QUBToolbarController::QUBToolbarController(app::ToolbarHost& host, QWidget* backdrop)
    : m_host(host)
{
    g_toolbar = this;
    loadWindow(backdrop);
    awakeFromNib();
}

// The shared pointer is cleared only if it still names this controller; a controller made later
// has already put itself there and must stay reachable.
QUBToolbarController::~QUBToolbarController()
{
    removeObservers();
    if (g_toolbar == this)
        g_toolbar = nullptr;
}

// Null before the first controller is made and after the current one is destroyed, so callers have
// to check.
QUBToolbarController* QUBToolbarController::sharedToolbarController()
{
    return g_toolbar;
}

// The controller keeps ownership; the pointer is good only as long as the controller lives.
QWidget* QUBToolbarController::window() const
{
    return m_window.get();
}

void QUBToolbarController::loadWindow(QWidget* backdrop)
{
    // The interface "QUBToolbar": one row of bitmap buttons in groups.
    m_window = std::make_unique<QUBNoTiltlebarWindow>(backdrop);
    m_window->setObjectName(QStringLiteral("QUBToolbar"));
    auto* row = new QHBoxLayout(m_window.get());
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(2);
    const QString images = platform::Places::path(platform::Place::Resources) + QLatin1Char('/');
    for (const ButtonEntry& entry : buttonTable()) {
        // The 14 pixels come on top of the row's normal spacing of 2.
        if (entry.groupStart)
            row->addSpacing(14);
        // The panel is the parent and deletes the button, so the member set below is a plain
        // pointer that is valid while m_window lives.
        auto* button = new QUBuBitmapButton(m_window.get());
        button->setObjectName(QString::fromLatin1(entry.outlet));
        button->setImages(
            QPixmap(images + QString::fromLatin1(entry.image) + QStringLiteral(".png")));
        button->setFixedSize(32, 32);
        row->addWidget(button);
        this->*entry.field = button;
        if (entry.action) {
            // The member pointer is copied into the lambda. Passing this as the context ends the
            // connection when the controller is destroyed.
            const auto action = entry.action;
            connect(button, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        }
    }
    // Save is asked by a button: the panel of a new album may open.
    connect(otlSaveAlbum, &QAbstractButton::clicked, this, [this] { onSaveBtnClk(true); });
    // Takes up spare width at the right end, so the buttons stay together on the left if the panel
    // is wider than they need.
    row->addStretch(1);
    // The height of 38 is the 32 of a button plus the margins of 3 above and below.
    m_window->resize(m_window->sizeHint().width(), 38);
}

// Brings the loaded buttons to their start state. The passes over the table come first and the
// single settings after them, so the latter win where both touch a button.
void QUBToolbarController::awakeFromNib()
{
    viewmodeselected = false;
    setButtonStates();
    setInitStateOfButtons();
    setAllToolTips();
    // The three panel switches come on: the panels are in the arrangement at start.
    for (QUBuBitmapButton* button :
         {otlShowHideGallery, otlShowHideStoryBoard, otlShowHideTemplateBox})
        button->setState(button->state() ? 0 : 1);
    otlDualPageMode->setChecked(false);
    otlLockUnlock->setChecked(false);
    otlCloseAlbum->setEnabled(false);
    // Two levels above the backdrop's (a normal window's): the toolbar floats above the page
    // windows.
    platform::WindowFrame::setLevel(m_window.get(), platform::WindowFrame::kNormalLevel + 2);
    m_window->setBackgroundColor(QUBNoTiltlebarWindow::panelGrey());
}

// Applies push or toggle from the table. followValidation later reads the type back to find the
// buttons whose checked state may follow the host.
void QUBToolbarController::setButtonStates()
{
    for (const ButtonEntry& entry : buttonTable())
        (this->*entry.field)->setButtonType(entry.kind);
}

// AsLoaded entries are skipped, so the viewer, help and price link buttons keep the enabled state
// they were created with.
void QUBToolbarController::setInitStateOfButtons()
{
    for (const ButtonEntry& entry : buttonTable()) {
        if (entry.atLoad != ButtonEntry::AtLoad::AsLoaded)
            (this->*entry.field)->setEnabled(entry.atLoad == ButtonEntry::AtLoad::Enabled);
    }
}

void QUBToolbarController::setAllToolTips()
{
    for (const ButtonEntry& entry : buttonTable()) {
        if (entry.toolTipKey)
            (this->*entry.field)->setToolTip(platform::Strings::localized(entry.toolTipKey));
    }
}

// A fresh list in table order; the buttons in it still belong to the panel.
std::vector<QUBuBitmapButton*> QUBToolbarController::buttons() const
{
    std::vector<QUBuBitmapButton*> list;
    for (const ButtonEntry& entry : buttonTable())
        list.push_back(this->*entry.field);
    return list;
}

// Finds a button by its exact outlet name, case included, and returns null for an unknown one.
QUBuBitmapButton* QUBToolbarController::button(const QString& outlet) const
{
    for (const ButtonEntry& entry : buttonTable()) {
        if (outlet == QLatin1String(entry.outlet))
            return this->*entry.field;
    }
    return nullptr;
}

// ---- Window updates: undo and redo ----

void QUBToolbarController::addObservers()
{
    // A live connection makes a second call do nothing, so windowUpdated runs once per update.
    if (m_updates)
        return;
    // With no notifier yet, m_updates stays empty and a later call can try again.
    if (platform::WindowUpdateNotifier* notifier = platform::WindowUpdateNotifier::shared()) {
        m_updates = connect(notifier, &platform::WindowUpdateNotifier::windowsUpdated, this,
                            &QUBToolbarController::windowUpdated);
        // The buttons follow the validation table from the start, not from the first click.
        notifier->scheduleUpdate();
    }
}

void QUBToolbarController::removeObservers()
{
    disconnect(m_updates);
    // The emptied handle lets addObservers connect anew.
    m_updates = {};
}

// The order matters: followValidation sets the enabled state of all buttons, undo and redo
// included, and the two calls after it replace those two with the undo manager's answer.
void QUBToolbarController::windowUpdated()
{
    followValidation();
    onUpdateEditUndo();
    onUpdateEditRedo();
}

// Asks the host about each entry's action, so a button is enabled under the same condition as the
// menu item with that action. The enabled state is replaced on each update, whatever setValue,
// deselect or enableControls set before.
void QUBToolbarController::followValidation()
{
    for (const ButtonEntry& entry : buttonTable()) {
        const app::MenuState state = m_host.validateMenuItem(QString::fromLatin1(entry.validation));
        QUBuBitmapButton* button = this->*entry.field;
        button->setEnabled(state.enabled);
        // The panel switches show whether their panel is shown.
        if (state.checked && button->buttonType() == kToggle && button != otlLockUnlock)
            button->setState(*state.checked ? 1 : 0);
    }
    // Dual page is on exactly while the pages are shown in pairs (a disabled switch is off).
    otlDualPageMode->setState(viewmodeselected ? 1 : 0);
}

// Undo needs a view, its action target, the undo manager and at least one step to undo for that
// target; if one is missing the button goes off.
void QUBToolbarController::onUpdateEditUndo()
{
    IDesignerView* view = getView();
    UMTarget* target = view ? view->getActionTarget() : nullptr;
    otlUndo->setEnabled(target && gUndoManager && gUndoManager->CanUndo(target, 1));
}

void QUBToolbarController::onUpdateEditRedo()
{
    IDesignerView* view = getView();
    UMTarget* target = view ? view->getActionTarget() : nullptr;
    const bool canRedo = target && gUndoManager && gUndoManager->CanRedo(target, 1);
    otlRedo->setEnabled(canRedo);
    // The counts of a step that can no longer be redone never outlive it.
    if (target && !canRedo) {
        // Reached only with a target, since the redo stack is looked up by target. Without a view
        // nothing is cleared, and the stacks of other targets aren't touched.
        if (CArrayOfActionNums* redo = CArrayOfActionNums::getRedoStackObject(target))
            redo->clearStack();
    }
}

// ---- Selection and album ----

IDesignerView* QUBToolbarController::getView() const
{
    // Asked anew each time instead of being stored, because the current view changes with the
    // page; callers treat null as no view.
    return m_host.currentView();
}

// Does nothing unless the information panel is open and the album has its dialog, so callers
// needn't check either.
void QUBToolbarController::setInfoPanelEnabled(bool enabled)
{
    CAlbumManager* album = m_host.album();
    if (m_host.infoPanelOpen() && album && album->oDlgSizePhoto())
        album->oDlgSizePhoto()->enableControls(enabled);
}

// Fits the toolbar to a selected object. Without a document or an object, or while the page is
// being cropped, the buttons stay as they are.
void QUBToolbarController::setValue(CPaintObj* object)
{
    IPageDocument* document = m_host.activeDocument();
    if (!document || app::editModeOf(document) == app::EditMode::Crop || !object)
        return;
    otlLockUnlock->setEnabled(true);
    otlLockUnlock->setState(object->m_bLock ? 1 : 0);
    // A locked object turns the information panel's controls off, an unlocked one turns them on.
    setInfoPanelEnabled(!object->m_bLock);
    const IDesignerView* view = getView();
    // Copy and cut are only ever switched on here; switching them off is the job of deselect.
    if (view && !view->selection().empty()) {
        otlCopy->setEnabled(true);
        otlCut->setEnabled(true);
    }
}

// The counterpart of setValue for an empty selection. The lock button is disabled but keeps its
// checked state, and paste is left alone because it doesn't depend on the selection.
void QUBToolbarController::deselect()
{
    otlCopy->setEnabled(false);
    otlCut->setEnabled(false);
    otlLockUnlock->setEnabled(false);
}

// Switches the toolbar as a whole, by the rule of each entry. With true, cut, copy and paste still
// go off, undo and the price link stay as they were, and dual page comes on only if the album
// isn't panoramic. With an update connection in place, the next update sets the enabled states
// again from the host.
void QUBToolbarController::enableControls(bool enable)
{
    const CAlbumManager* album = m_host.album();
    // No album counts as not panoramic, so dual page then follows the flag alone.
    const bool panoramic = album && album->isPanaromic();
    for (const ButtonEntry& entry : buttonTable()) {
        QUBuBitmapButton* button = this->*entry.field;
        switch (entry.rule) {
        case ButtonEntry::Rule::Flag: button->setEnabled(enable); break;
        case ButtonEntry::Rule::AlwaysOff: button->setEnabled(false); break;
        case ButtonEntry::Rule::NotPanoramic: button->setEnabled(!panoramic && enable); break;
        case ButtonEntry::Rule::Untouched: break;
        }
    }
    // The panel switches are set from what is on screen, whatever the flag, so a panel closed by
    // other means doesn't leave its switch on.
    const DesignerWindows& windows = m_host.windows();
    otlShowHideGallery->setState(platform::WindowFrame::isVisible(windows.gallery) ? 1 : 0);
    otlShowHideStoryBoard->setState(platform::WindowFrame::isVisible(windows.storyboard) ? 1 : 0);
    otlShowHideTemplateBox->setState(platform::WindowFrame::isVisible(windows.templates) ? 1 : 0);
}

// Saves the project first and then each page, with both of the page's save calls. Without an album
// nothing is written, and an index without a page is passed over.
void QUBToolbarController::writePageSettings()
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    album->saveProject();
    for (int i = 0; i < album->getNoOfAlbumPages(); ++i) {
        if (CActiveAlbumPage* page = album->getActiveAlbumPage(i)) {
            page->saveAlbumPage();
            page->saveAlbumPage2();
        }
    }
}

// ---- The page view's switches ----

void QUBToolbarController::setLockUnlockState(int state)
{
    // Changes only the checked state. followValidation leaves this button's checked state out, so
    // the value stays until it is set here, by setValue or by a click.
    otlLockUnlock->setState(state);
}

void QUBToolbarController::setLockUnlockEnabled(bool enabled)
{
    otlLockUnlock->setEnabled(enabled);
}

void QUBToolbarController::setFullScreenButtonState(bool on)
{
    otlFullScreen->setState(on ? 1 : 0);
}

void QUBToolbarController::setFullScreenButtonsEnabled(bool enabled)
{
    // What full screen takes away: the album dialogs, the output and the panel switches.
    for (QUBuBitmapButton* button :
         {otlNewAlbum, otlOpenAlbum, otlCloseAlbum, otlExport, otlEmailPages, otlDualPageMode,
          otlShowHideGallery, otlShowHideStoryBoard, otlShowHideTemplateBox}) {
        // Leaving full screen mustn't bring dual page back for a panoramic album, so this button
        // needs more than the flag.
        if (button == otlDualPageMode) {
            const CAlbumManager* album = m_host.album();
            button->setEnabled(enabled && !(album && album->isPanaromic()));
            continue;
        }
        button->setEnabled(enabled);
    }
}

// ---- Dual page ----

std::pair<int, int> QUBToolbarController::dualPagePair(bool firstPageOnRight, int i, int pageCount)
{
    // Works out the left and right page index shown together with page i; -1 stands for an empty
    // side. Page i is always one of the two.
    const int last = pageCount - 1;
    const bool odd = i % 2 != 0;
    if (firstPageOnRight) {
        // A first page on the right stands alone, with nothing to its left; the pairs after it
        // start at odd indexes.
        if (i == 0)
            return {-1, 0};
        // With 6 pages, page 3 gives {3, 4}, while page 5 is the last and gives {5, -1}.
        if (odd)
            return {i, i == last ? -1 : i + 1};
        // An even page is the right half here: page 4 gives {3, 4}, the same pair as page 3.
        return {i - 1, i};
    }
    // With the first page on the left, pairs start at even indexes: page 3 gives {2, 3}.
    if (odd)
        return {i - 1, i};
    // With 5 pages, page 2 gives {2, 3} and page 4, the last, gives {4, -1}.
    return {i, i == last ? -1 : i + 1};
}

// The flag and the button are set even without an album; only the arranging of windows needs one.
// The flag has to be set as well as the button, because followValidation sets the button from it
// on each update.
void QUBToolbarController::switchOnToDualPageMode()
{
    viewmodeselected = true;
    otlDualPageMode->setState(1);
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    // The pair is chosen around the active document, so the page being worked on stays in view.
    const int index = album->getIndex(m_host.activeDocument());
    const auto [left, right] = dualPagePair(album->isFirstPagePosInRight(), index,
                                            album->getNoOfAlbumPages());
    m_host.arrangeWindowsAsDualPage(left, right);
}

// Goes back to a single page: hides the window of each page, then shows the current one again,
// fits its zoom and at last hides the backdrop of the pair.
void QUBToolbarController::switchOfDualPageMode()
{
    viewmodeselected = false;
    otlDualPageMode->setState(0);
    // Hiding goes through all pages rather than just the pair on show, so no page window is left
    // behind; the current one is hidden too and comes back further down.
    if (CAlbumManager* album = m_host.album()) {
        for (int i = 0; i < album->getNoOfAlbumPages(); ++i) {
            IPageDocument* document = album->getDocPtr(i);
            IDesignerView* view = document ? m_host.viewOf(document) : nullptr;
            platform::WindowFrame::orderOut(view ? view->pageWindow() : nullptr);
        }
    }
    QWidget* page = m_host.currentPageWindow();
    // In full screen the window takes the whole visible width, as it no longer shares it with a
    // second page; its position and height stay.
    if (m_host.fullScreenMode() && page) {
        const platform::Rect frame = platform::WindowFrame::frame(page);
        const platform::Rect visible = m_host.visibleFrame();
        platform::WindowFrame::setFrame(
            page, platform::Rect(frame.x(), frame.y(), visible.width(), frame.height()), true);
    }
    platform::WindowFrame::makeKeyAndOrderFront(page);
    // Fitting comes after the resize, so the zoom is worked out for the window's final width.
    if (IDesignerView* view = getView())
        view->performAction(QStringLiteral("onZoomFitToScreen:"));
    platform::WindowFrame::orderOut(m_host.windows().dualBackdrop);
}
