/*
 * Runs the floating effects window: a row of tab buttons over boxes stacked in one grid cell, each
 * box but the bevel one set aside for an effect panel. The constructor fills the panel fields with
 * null panels, builds the window and places it; installPanels later swaps in the panels it is
 * given. A tab click hides the boxes and shows the one whose title matches. The selected object
 * reaches the panels through setValue, while window updates refresh the reset button. Reset takes
 * the selection from the host's active document and clears the effects of its objects as undoable
 * edits.
 */
#include "app/windows/QUBEffectsBoxController.h"

#include "app/DesignerModes.h"
#include "app/DesignerParts.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "UndoManager/UndoActionIds.h"
#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"
#include "panels/effects/NullEffectPanels.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowUpdateNotifier.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

namespace {

// Points to the box constructed last without owning it; null before the first box and after the
// one it points to is destroyed.
QUBEffectsBoxController* g_effectsBox = nullptr;

// Closing the window is windowWillClose.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QObject* parent, std::function<void()> onClose)
        : QObject(parent)
        , m_onClose(std::move(onClose))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the window handles the event, so m_onClose is called whether or
        // not the window then accepts the close.
        if (event->type() == QEvent::Close)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

} // namespace

QUBEffectsBoxController::QUBEffectsBoxController(app::EffectsBoxHost host, QWidget* backdrop)
    : m_host(std::move(host))
{
    g_effectsBox = this;
    // Every panel field holds an object from here on: loadWindow dereferences them when it fills
    // the boxes, and the loops over the panels call them without a null test.
    m_dlgOutline = std::make_unique<NullEffectPanel>();
    m_dlgGlow = std::make_unique<NullEffectPanel>();
    m_dlgFilterPhoto = std::make_unique<NullEffectPanel>();
    m_dlgEditPhoto = std::make_unique<NullEffectPanel>();
    m_dlgShadow = std::make_unique<NullEffectPanel>();
    loadWindow(backdrop);
    awakeFromNib();
}

QUBEffectsBoxController::~QUBEffectsBoxController()
{
    removeObservers();
    // A panel's view lies in its box: the panels go before the window that holds them.
    for (std::unique_ptr<IEffectPanel>* panel :
         {&m_dlgOutline, &m_dlgGlow, &m_dlgFilterPhoto, &m_dlgEditPhoto, &m_dlgShadow})
        panel->reset();
    // A box created later has taken over the pointer, and destroying this one must not clear it.
    if (g_effectsBox == this)
        g_effectsBox = nullptr;
}

QUBEffectsBoxController* QUBEffectsBoxController::sharedEffectsBoxController()
{
    return g_effectsBox;
}

QWidget* QUBEffectsBoxController::window() const
{
    return m_window.get();
}

void QUBEffectsBoxController::loadWindow(QWidget* backdrop)
{
    // The interface "QUBEffectsBoxController": the tab row with the reset button, and under it
    // the six boxes in one place, of which the tabs show one.
    m_window = std::make_unique<QUBNoTiltlebarWindow>(backdrop);
    m_window->setObjectName(QStringLiteral("QUBEffectsBoxController"));
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    column->addLayout(tabs);
    const QString images = platform::Places::path(platform::Place::Resources) + QLatin1Char('/');
    const auto makeButton = [&](const char* name, const char* image) {
        auto* button = new QUBuBitmapButton(m_window.get());
        button->setObjectName(QString::fromLatin1(name));
        // The image name is a file name without its ending: FX_Glow is read as FX_Glow.png in the
        // resources folder.
        button->setImages(QPixmap(images + QString::fromLatin1(image) + QStringLiteral(".png")));
        button->setFixedSize(32, 32);
        return button;
    };
    otlOutlineBtn = makeButton("otlOutlineBtn", "FX_Outline");
    otlGlowBtn = makeButton("otlGlowBtn", "FX_Glow");
    otlFilterBtn = makeButton("otlFilterBtn", "FX_Filter");
    otlShadowBtn = makeButton("otlShadowBtn", "FX_Shadow");
    otlBevelBtn = makeButton("otlBevelBtn", "FX_Bevel");
    otlRotateBtn = makeButton("otlRotateBtn", "FX_Rotate");
    otlResetAll = makeButton("otlResetAll", "FX_ResetAll");
    for (QUBuBitmapButton* tab :
         {otlOutlineBtn, otlGlowBtn, otlFilterBtn, otlShadowBtn, otlBevelBtn, otlRotateBtn})
        tabs->addWidget(tab);
    tabs->addStretch(1);
    tabs->addWidget(otlResetAll);
    // The bevel box has no panel: its tab would open an empty box, so it is not offered.
    otlBevelBtn->hide();

    auto* stack = new QGridLayout;
    column->addLayout(stack, 1);
    const auto makeBox = [&](const char* name, const char* title) {
        auto* box = new QFrame(m_window.get());
        box->setObjectName(QString::fromLatin1(name));
        // The accessible name keeps the title untranslated, because box() finds a box by comparing
        // it; only the heading below is localized.
        box->setAccessibleName(QString::fromLatin1(title));
        box->setFrameShape(QFrame::StyledPanel);
        box->setMinimumSize(248, 260);
        auto* layout = new QVBoxLayout(box);
        auto* heading = new QLabel(platform::Strings::localized(title), box);
        heading->setObjectName(QStringLiteral("title"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        layout->addWidget(heading);
        stack->addWidget(box, 0, 0);
        return box;
    };
    otlOutlineBox = makeBox("otlOutlineBox", OutlineTitle);
    otlGlowBox = makeBox("otlGlowBox", GlowTitle);
    otlFilterBox = makeBox("otlFilterBox", FilterTitle);
    otlShadowBox = makeBox("otlShadowBox", ShadowTitle);
    otlBevelBox = makeBox("otlBevelBox", BevelTitle);
    otlRotateBox = makeBox("otlRotateBox", RotateTitle);
    // The spacer follows the heading, and placeInBox inserts at index 1 between them, so the order
    // becomes heading, panel, spacer and spare height collects at the bottom.
    for (QFrame* box :
         {otlOutlineBox, otlGlowBox, otlFilterBox, otlShadowBox, otlBevelBox, otlRotateBox})
        box->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    placeInBox(otlOutlineBox, *m_dlgOutline);
    placeInBox(otlGlowBox, *m_dlgGlow);
    placeInBox(otlFilterBox, *m_dlgFilterPhoto);
    placeInBox(otlShadowBox, *m_dlgShadow);
    // The edit photo panel goes into the rotate box; the bevel box gets neither panel nor
    // placeholder.
    placeInBox(otlRotateBox, *m_dlgEditPhoto);

    // The boxes lie in one place: the window opens on the outline box with its tab on.
    for (QFrame* box : {otlGlowBox, otlFilterBox, otlShadowBox, otlBevelBox, otlRotateBox})
        box->hide();
    otlOutlineBtn->setChecked(true);

    connect(otlOutlineBtn, &QAbstractButton::clicked, this,
            &QUBEffectsBoxController::onOutlineClicked);
    connect(otlGlowBtn, &QAbstractButton::clicked, this, &QUBEffectsBoxController::onGlowClicked);
    connect(otlFilterBtn, &QAbstractButton::clicked, this,
            &QUBEffectsBoxController::onFilterClicked);
    connect(otlShadowBtn, &QAbstractButton::clicked, this,
            &QUBEffectsBoxController::onShadowClicked);
    connect(otlBevelBtn, &QAbstractButton::clicked, this, &QUBEffectsBoxController::onBevelClicked);
    connect(otlRotateBtn, &QAbstractButton::clicked, this,
            &QUBEffectsBoxController::onRotateClicked);
    connect(otlResetAll, &QAbstractButton::clicked, this,
            &QUBEffectsBoxController::onBnClickedButReset);
    m_window->installEventFilter(new CloseWatcher(this, [this] { windowWillClose(); }));
    // Qt layouts skip hidden widgets, so the size comes from the tab row and the outline box.
    // placeWindow relies on it when it positions the window.
    m_window->resize(m_window->sizeHint());
}

void QUBEffectsBoxController::placeInBox(QFrame* box, IEffectPanel& panel)
{
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    // A box without its panel says which panel goes there.
    QLabel* placeholder = box->findChild<QLabel*>(QStringLiteral("placeholder"));
    if (QWidget* view = panel.widget()) {
        // Deleting the label also takes it out of the layout, so the view gets its place at index
        // 1; with no placeholder the delete does nothing.
        delete placeholder;
        layout->insertWidget(1, view);
        return;
    }
    // A label left from an earlier call is reused, so repeated calls without a view do not pile up
    // labels.
    if (!placeholder) {
        placeholder = new QLabel(platform::Strings::localized(QStringLiteral("IDS_FX_NO_PANEL")),
                                 box);
        placeholder->setObjectName(QStringLiteral("placeholder"));
        placeholder->setWordWrap(true);
        placeholder->setEnabled(false);
        layout->insertWidget(1, placeholder);
    }
}

// Takes ownership of the panels handed over. All five parameters have the same type, so a swapped
// pair compiles and ends up in the wrong boxes. A null argument leaves the panel already installed
// in place, which also keeps the fields from becoming null.
void QUBEffectsBoxController::installPanels(std::unique_ptr<IEffectPanel> outline,
                                            std::unique_ptr<IEffectPanel> glow,
                                            std::unique_ptr<IEffectPanel> filter,
                                            std::unique_ptr<IEffectPanel> shadow,
                                            std::unique_ptr<IEffectPanel> editPhoto)
{
    const auto install = [this](std::unique_ptr<IEffectPanel>& field,
                                std::unique_ptr<IEffectPanel> panel, QFrame* box) {
        if (!panel)
            return;
        field = std::move(panel);
        placeInBox(box, *field);
    };
    install(m_dlgOutline, std::move(outline), otlOutlineBox);
    install(m_dlgGlow, std::move(glow), otlGlowBox);
    install(m_dlgFilterPhoto, std::move(filter), otlFilterBox);
    install(m_dlgShadow, std::move(shadow), otlShadowBox);
    install(m_dlgEditPhoto, std::move(editPhoto), otlRotateBox);
}

// Finishes the window that loadWindow built: placeWindow needs the size set there, and the
// observers come last, when the controls are set up.
void QUBEffectsBoxController::awakeFromNib()
{
    m_window->setBackgroundColor(QUBNoTiltlebarWindow::panelGrey());
    for (QUBuBitmapButton* tab :
         {otlOutlineBtn, otlGlowBtn, otlFilterBtn, otlShadowBtn, otlBevelBtn, otlRotateBtn})
        tab->setButtonType(QUBuBitmapButton::RadioButton);
    otlBevelBox->hide();
    placeWindow();
    otlOutlineBtn->setToolTip(platform::Strings::localized(QStringLiteral("IDS_OUTLINE")));
    otlGlowBtn->setToolTip(platform::Strings::localized(QStringLiteral("IDS_GLOW")));
    otlFilterBtn->setToolTip(platform::Strings::localized(QStringLiteral("IDS_FILTER")));
    otlShadowBtn->setToolTip(platform::Strings::localized(QStringLiteral("IDS_SHADOW")));
    otlRotateBtn->setToolTip(platform::Strings::localized(QStringLiteral("IDS_ROTATE")));
    platform::WindowFrame::setLevel(m_window.get(), platform::WindowFrame::kNormalLevel + 2);
    addObservers();
}

// Puts the window at the right side of the backdrop, starting 3 units short of the gallery's
// height. With a backdrop at 0, 0 and 1440 wide, a window 260 wide and a gallery 500 high, x is
// 1440 - 260 = 1180 and y is 0 + 500 - 3 = 497. The size is passed back unchanged.
void QUBEffectsBoxController::placeWindow()
{
    const platform::Rect d = m_host.backdropFrame();
    const platform::Rect e = platform::WindowFrame::frame(m_window.get());
    const platform::Rect g = platform::WindowFrame::frame(m_host.galleryWindow());
    platform::WindowFrame::setFrame(
        m_window.get(),
        platform::Rect(d.width() - e.width(), d.y() + g.height() - 3, e.width(), e.height()), true);
}

// ---- Tabs ----

void QUBEffectsBoxController::tabClicked(QUBuBitmapButton* tab, const char* title, bool endEditing)
{
    // The window takes the focus, which ends the editing of a text field of the panels.
    if (endEditing)
        m_window->setFocus(Qt::OtherFocusReason);
    // hideChildDialogs leaves the bevel box alone, which is why that one is treated apart below.
    hideChildDialogs(true);
    // The boxes lie in one place: a bevel box left shown would cover the panel chosen and take
    // its clicks.
    if (tab != otlBevelBtn)
        otlBevelBox->hide();
    showBox(QString::fromLatin1(title));
    // In Qt setChecked sends toggled but not clicked, so setting the tabs here does not start
    // another tabClicked. A second click on the current tab leaves it on.
    for (QUBuBitmapButton* other :
         {otlOutlineBtn, otlGlowBtn, otlFilterBtn, otlShadowBtn, otlBevelBtn, otlRotateBtn})
        other->setChecked(other == tab);
}

void QUBEffectsBoxController::onOutlineClicked()
{
    tabClicked(otlOutlineBtn, OutlineTitle, true);
}
void QUBEffectsBoxController::onGlowClicked()
{
    tabClicked(otlGlowBtn, GlowTitle, true);
}
void QUBEffectsBoxController::onFilterClicked()
{
    tabClicked(otlFilterBtn, FilterTitle, true);
}
void QUBEffectsBoxController::onShadowClicked()
{
    tabClicked(otlShadowBtn, ShadowTitle, true);
}
void QUBEffectsBoxController::onBevelClicked()
{
    tabClicked(otlBevelBtn, BevelTitle, false);
}
void QUBEffectsBoxController::onRotateClicked()
{
    tabClicked(otlRotateBtn, RotateTitle, true);
}

QFrame* QUBEffectsBoxController::box(const QString& title) const
{
    for (QFrame* box :
         {otlOutlineBox, otlGlowBox, otlFilterBox, otlShadowBox, otlBevelBox, otlRotateBox}) {
        if (box->accessibleName() == title)
            return box;
    }
    return nullptr;
}

void QUBEffectsBoxController::showBox(const QString& title)
{
    // An unknown title gives null and shows nothing, so after hideChildDialogs no box would be
    // visible.
    if (QFrame* shown = box(title))
        shown->show();
}

// Passing false shows these five boxes at once in the same cell; tabClicked passes true and then
// shows a single box.
void QUBEffectsBoxController::hideChildDialogs(bool hide)
{
    for (QFrame* box : {otlFilterBox, otlOutlineBox, otlGlowBox, otlShadowBox, otlRotateBox})
        box->setHidden(hide);
}

// The reset button is left out, since onUpdateReset sets its state from the selection.
void QUBEffectsBoxController::enableButtons(bool enable)
{
    for (QUBuBitmapButton* tab :
         {otlOutlineBtn, otlGlowBtn, otlFilterBtn, otlShadowBtn, otlBevelBtn, otlRotateBtn})
        tab->setEnabled(enable);
}

void QUBEffectsBoxController::enableChildWindows(bool enable)
{
    enableButtons(enable);
    for (IEffectPanel* panel : {m_dlgOutline.get(), m_dlgGlow.get(), m_dlgFilterPhoto.get(),
                                m_dlgEditPhoto.get(), m_dlgShadow.get()})
        panel->enableControls(enable);
}

// ---- Selection ----

void QUBEffectsBoxController::setValue(CPaintObj* object)
{
    // The controls are enabled before the object is passed on, so whatever a panel then does to
    // its own controls in setValue is kept.
    enableChildWindows(true);
    m_dlgOutline->setValue(object);
    for (IEffectPanel* panel :
         {m_dlgGlow.get(), m_dlgShadow.get(), m_dlgFilterPhoto.get(), m_dlgEditPhoto.get()})
        panel->setValue(object);
}

void QUBEffectsBoxController::deselect()
{
    resetAllDlgValues();
    enableChildWindows(false);
}

void QUBEffectsBoxController::resetAllDlgValues()
{
    for (IEffectPanel* panel : {m_dlgOutline.get(), m_dlgGlow.get(), m_dlgFilterPhoto.get(),
                                m_dlgShadow.get(), m_dlgEditPhoto.get()})
        panel->setInitialValues();
}

// ---- Reset ----

void QUBEffectsBoxController::addObservers()
{
    // A second connection would run onUpdateReset twice for each update.
    if (m_updates)
        return;
    if (platform::WindowUpdateNotifier* notifier = platform::WindowUpdateNotifier::shared())
        m_updates = connect(notifier, &platform::WindowUpdateNotifier::windowsUpdated, this,
                            &QUBEffectsBoxController::onUpdateReset);
}

void QUBEffectsBoxController::removeObservers()
{
    disconnect(m_updates);
    m_updates = {};
}

// Runs on every windowsUpdated signal. With no active document the button keeps its last state;
// with a document but no view, no selection or crop mode it is disabled.
void QUBEffectsBoxController::onUpdateReset()
{
    IPageDocument* document = m_host.activeDocument();
    if (!document)
        return;
    IDesignerView* view = m_host.viewOf(document);
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    if (!view || selection.empty() || app::editModeOf(document) == app::EditMode::Crop) {
        otlResetAll->setEnabled(false);
        return;
    }
    // The last object of the selection decides alone: for A, B and C the flag of C counts. back()
    // needs the non-empty selection ensured above.
    otlResetAll->setEnabled(selection.back()->m_bPropertyApplied);
}

void QUBEffectsBoxController::onBnClickedButReset()
{
    if (platform::Alert::question(QStringLiteral("IDS_TITLE_REMOVE_EFFECTS"),
                                  QStringLiteral("IDS_FX_RESET_PROPERTIES"))
            .run()
        != platform::Alert::DefaultReturn)
        return;
    // Document and view are looked up only after the question is answered, so the reset applies to
    // what is active then.
    IPageDocument* document = m_host.activeDocument();
    IDesignerView* view = document ? m_host.viewOf(document) : nullptr;
    IPageView* pageView = document ? document->drawView() : nullptr;
    if (!view)
        return;
    const std::vector<CPaintObj*> selection = view->selection();
    // The whole reset is one undo step (of no action for an empty selection).
    if (pageView)
        pageView->pushLastActionNumbers(int(selection.size()));
    // For a selection of A, B and C the count pushed is 3, and the loop then completes three edit
    // actions, for C, B and A. Without a page view the effects are still removed, but no action is
    // recorded.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        CPaintObj* object = *it;
        // This has to come before the panels touch the object; doLastAction below completes the
        // action.
        if (pageView)
            pageView->setLastEditAction(int(undo::actionids::kEdit), *object);
        for (IEffectPanel* panel : {m_dlgOutline.get(), m_dlgEditPhoto.get(),
                                    m_dlgFilterPhoto.get(), m_dlgShadow.get(), m_dlgGlow.get()}) {
            // The panel goes back to its initial values before it gets the object, so
            // setProperties does not work from the values shown until now.
            panel->setInitialValues();
            panel->setProperties(object);
        }
        // The effects go before the action records the object's state after the reset, so a
        // redo gives the same object as the reset did.
        object->removeAllPropertiesOfObject(false);
        if (pageView)
            pageView->doLastAction();
        object->Select();
    }
    view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBEffectsBoxController::windowWillClose()
{
    // CloseWatcher gets here while the close event is still being delivered, so the window still
    // exists when the host is told.
    m_host.closed();
}
