#include "enhancement/panels/QUBMacEnhancementSidebarController.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/panels/MaskFiles.h"
#include "enhancement/panels/SelectionMask.h"
#include "enhancement/panels/SidebarPictures.h"
#include "enhancement/view/DocumentRoute.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/WindowStacking.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <utility>

namespace enhancement {

namespace {

using Sidebar = QUBMacEnhancementSidebarController;

Sidebar::FilePanelRunner& filePanelRunner()
{
    static Sidebar::FilePanelRunner runner;
    return runner;
}

// The real panels: Qt's own, in the mask folder, "msk" files only.
std::optional<QString> runRealPanel(Sidebar::FilePanel kind, const QString& folder)
{
    const QString filter = QStringLiteral("*.") + QString::fromLatin1(maskfiles::kExtension);
    QFileDialog* panel = nullptr;
    // A save panel of its own, as every save of the tool (QUBMacEnhancementController::
    // runSavePanel).
    std::unique_ptr<QUB_Mac_SavePanel> savePanel;
    if (kind == Sidebar::FilePanel::Open) {
        panel = QUB_Mac_OpenPanel::sharedOpenPanel();
        panel->setFileMode(QFileDialog::ExistingFile);
    } else {
        savePanel = QUB_Mac_SavePanel::savePanel();
        panel = savePanel.get();
        panel->setDefaultSuffix(QString::fromLatin1(maskfiles::kExtension));
    }
    panel->setNameFilter(filter);
    panel->setDirectory(folder);
    panel->selectFile(QString());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return std::nullopt;
    return panel->selectedFiles().constFirst();
}

void tellMaskNotSaved(const QString& path)
{
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QStringLiteral("IDS_ENH_MASK_NOT_SAVED"), {path})
        .run();
}

} // namespace

Sidebar::QUBMacEnhancementSidebarController(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    platform::WindowStacking::makePanel(this);
    setObjectName(QStringLiteral("QUBMacEnhancementSidebar"));
    setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_ENH_SIDEBAR")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    otlEnhTools = new QGroupBox(this);
    otlLassoTools = new QGroupBox(this);
    layout->addWidget(otlEnhTools);
    layout->addWidget(otlLassoTools);
    layout->addStretch(1);
    // The colour-correction box: tools, then the selection commands.
    otlSelectE = addButton(otlEnhTools, "Select", "IDS_ENH_SIDE_SELECT",
                           &Sidebar::onArrowInEnhancementModeSelected);
    otlPen = addButton(otlEnhTools, "Pen", "IDS_ENH_SIDE_PEN", &Sidebar::onPenToolSelected);
    otlRectangle = addButton(otlEnhTools, "Rectangle", "IDS_ENH_SIDE_RECTANGLE",
                             &Sidebar::onRectangleSelected);
    otlEllipse = addButton(otlEnhTools, "Ellipse", "IDS_ENH_SIDE_ELLIPSE",
                           &Sidebar::onEllipseSelected);
    otlConvSelE = addButton(otlEnhTools, "Convert", "IDS_ENH_SIDE_CONVERT",
                            &Sidebar::onConvertSelectionInEnhancementModeSelected);
    otlLoadSelE = addButton(otlEnhTools, "Load", "IDS_ENH_SIDE_LOAD",
                            &Sidebar::onLoadSelectionInEnhancementModeSelected);
    otlSaveSelE = addButton(otlEnhTools, "Save", "IDS_ENH_SIDE_SAVE",
                            &Sidebar::onSaveSelectionInEnhancementModeSelected);
    otlShowProp = addButton(otlEnhTools, "Properties", "IDS_ENH_SIDE_PROPERTIES",
                            &Sidebar::onShowPropertiesSelected);
    otlSelSH = addButton(otlEnhTools, "ShowHide", "IDS_ENH_SIDE_SHOW_HIDE",
                         &Sidebar::onShowHideSelectionSelected);
    // The lasso box.
    otlSelectL = addButton(otlLassoTools, "Select", "IDS_ENH_SIDE_SELECT",
                           &Sidebar::onArrowInLassoModeSelected);
    otlLasso = addButton(otlLassoTools, "Lasso", "IDS_ENH_SIDE_LASSO",
                         &Sidebar::onLassoToolSelected);
    otlMagicwand = addButton(otlLassoTools, "MagicWand", "IDS_ENH_SIDE_MAGIC_WAND",
                             &Sidebar::onMagicwandToolSelected);
    otlFreehand = addButton(otlLassoTools, "FreeHand", "IDS_ENH_SIDE_FREE_HAND",
                            &Sidebar::onFreehandToolSelected);
    otlInvSel = addButton(otlLassoTools, "Invert", "IDS_ENH_SIDE_INVERT",
                          &Sidebar::onInvertSelectionSelected);
    otlConvSelL = addButton(otlLassoTools, "Convert", "IDS_ENH_SIDE_CONVERT",
                            &Sidebar::onConvertSelectionInLassoModeSelected);
    otlLoadSelL = addButton(otlLassoTools, "Load", "IDS_ENH_SIDE_LOAD",
                            &Sidebar::onLoadSelectionInLassoModeSelected);
    otlSaveSelL = addButton(otlLassoTools, "Save", "IDS_ENH_SIDE_SAVE",
                            &Sidebar::onSaveSelectionInLassoModeSelected);
    otlAlphaInv = addButton(otlLassoTools, "AlphaInvert", "IDS_ENH_SIDE_ALPHA_INVERT",
                            &Sidebar::onAlphaInvertSelected);
    otlViewMask = addButton(otlLassoTools, "ViewMask", "IDS_ENH_SIDE_VIEW_MASK",
                            &Sidebar::onViewMaskSelected);
    awakeFromNib();
    // Its own size from the start: the windows may be laid out before it is first shown.
    adjustSize();
}

Sidebar::~QUBMacEnhancementSidebarController() = default;

void Sidebar::setFilePanelRunner(FilePanelRunner runner)
{
    filePanelRunner() = std::move(runner);
}

QUBuBitmapButton* Sidebar::addButton(QWidget* box, const char* picture, const char* toolTipKey,
                                     void (Sidebar::*command)())
{
    auto* button = new QUBuBitmapButton(box);
    button->setObjectName(QString::fromLatin1(toolTipKey));
    button->setImages(sidebarpictures::picture(QString::fromLatin1(picture)));
    button->setFixedSize(36, 36);
    button->setToolTip(platform::Strings::localized(toolTipKey));
    connect(button, &QAbstractButton::clicked, this, command);
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        grid = new QGridLayout(box);
    const int index = grid->count();
    grid->addWidget(button, index / 2, index % 2);
    return button;
}

void Sidebar::awakeFromNib()
{
    for (QUBuBitmapButton* stays :
         {otlSelectE, otlSelectL, otlPen, otlRectangle, otlEllipse, otlShowProp, otlSelSH, otlLasso,
          otlMagicwand, otlFreehand, otlConvSelE, otlConvSelL, otlViewMask, otlAlphaInv})
        stays->setButtonType(QUBuBitmapButton::RadioButton);
    otlEnhTools->show();
    otlLassoTools->hide();
    for (QUBuBitmapButton* off : {otlConvSelE, otlSaveSelE, otlShowProp, otlConvSelL, otlInvSel,
                                  otlViewMask, otlAlphaInv, otlSelSH, otlSaveSelL})
        off->setEnabled(false);
    otlFreehand->setEnabled(true);
    otlMagicwand->setEnabled(true);
    otlPen->setState(1);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    setPalette(grey);
    setAutoFillBackground(true);
    m_bShowProperties = true;
    for (QUBuBitmapButton* responds :
         {otlShowProp, otlSelSH, otlAlphaInv, otlViewMask, otlConvSelE, otlConvSelL})
        responds->setRespondFlag(true);
}

QUBuBitmapButton* Sidebar::button(SideButton which) const
{
    switch (which) {
    case SideButton::otlSelectE: return otlSelectE;
    case SideButton::otlSelectL: return otlSelectL;
    case SideButton::otlRectangle: return otlRectangle;
    case SideButton::otlEllipse: return otlEllipse;
    case SideButton::otlPen: return otlPen;
    case SideButton::otlLasso: return otlLasso;
    case SideButton::otlFreehand: return otlFreehand;
    case SideButton::otlMagicwand: return otlMagicwand;
    case SideButton::otlConvSelE: return otlConvSelE;
    case SideButton::otlShowProp: return otlShowProp;
    case SideButton::otlViewMask: return otlViewMask;
    case SideButton::otlAlphaInv: return otlAlphaInv;
    case SideButton::otlSaveSelL: return otlSaveSelL;
    case SideButton::otlSaveSelE: return otlSaveSelE;
    case SideButton::otlSelSH: return otlSelSH;
    case SideButton::otlInvSel: return otlInvSel;
    case SideButton::otlConvSelL: return otlConvSelL;
    case SideButton::otlLoadSelE: return otlLoadSelE;
    case SideButton::otlLoadSelL: return otlLoadSelL;
    }
    return nullptr;
}

void Sidebar::setEnter(int enter)
{
    for (QUBuBitmapButton* tool :
         {otlRectangle, otlEllipse, otlLasso, otlSelectE, otlSelectL, otlLoadSelE, otlLoadSelL,
          otlSaveSelE, otlSaveSelL, otlSelSH, otlFreehand, otlMagicwand, otlAlphaInv})
        tool->setState(enter);
}

void Sidebar::setButtonState(SideButton which, int state)
{
    if (QUBuBitmapButton* b = button(which))
        b->setState(state);
}

void Sidebar::setButtonEnabled(SideButton which, bool enabled)
{
    if (QUBuBitmapButton* b = button(which))
        b->setEnabled(enabled);
}

void Sidebar::clearLassoStatus()
{
    m_iViewMask = 0;
    m_iAlphaInvert = 0;
    m_iLassoSaveSel = 0;
    m_iInvertStatus = 0;
}

void Sidebar::showToolBox(int kind)
{
    const bool colourCorrection = kind == CAppModeManager::kColorCorrect;
    otlEnhTools->setVisible(colourCorrection);
    otlLassoTools->setVisible(!colourCorrection);
}

void Sidebar::showEnhancementSidebar()
{
    show();
}

void Sidebar::updateLassoCtrls(bool flag)
{
    if (!flag)
        return;
    otlLasso->setState(1);
    otlConvSelE->setEnabled(false);
}

void Sidebar::updateColorCorrectCtrls(bool flag)
{
    if (flag)
        otlPen->setState(1);
}

bool Sidebar::takeLoadSelection()
{
    return std::exchange(m_bIsLoadSelection, false);
}

// ---- The document, its window and its view ----

// ---- Tools ----

void Sidebar::chooseTool(int action, const QString& cursor, bool makeKey)
{
    if (CEnhancementApp* program = route::currentApp())
        program->GetModeManager().SelectTool(drawAction(action));
    QUBDrawView* view = route::currentDrawView();
    if (!view)
        return;
    if (!cursor.isEmpty())
        view->setCursorNamed(cursor);
    // The shape tools take the keys at once; the drawing tools follow the pointer.
    if (makeKey)
        view->activateWindow();
    else
        view->setMouseTracking(true);
}

void Sidebar::onArrowInEnhancementModeSelected()
{
    if (!route::capturing())
        chooseTool(select, QStringLiteral("ARROW"), true);
}

void Sidebar::onArrowInLassoModeSelected()
{
    if (!route::capturing())
        chooseTool(select, QStringLiteral("ARROW"), true);
}

void Sidebar::onPenToolSelected()
{
    if (route::capturing())
        return;
    setEnter(0);
    chooseTool(pen, QStringLiteral("Pen_1"), false);
}

void Sidebar::onRectangleSelected()
{
    if (route::capturing())
        return;
    setEnter(0);
    chooseTool(rectangleTool, CDrawTool::creationCursor(), true);
}

void Sidebar::onEllipseSelected()
{
    if (route::capturing())
        return;
    setEnter(0);
    otlEllipse->setState(1);
    chooseTool(ellipseTool, CDrawTool::creationCursor(), true);
}

void Sidebar::onLassoToolSelected()
{
    if (route::capturing())
        return;
    setEnter(0);
    chooseTool(pen, QStringLiteral("Pen_2"), false);
}

void Sidebar::onMagicwandToolSelected()
{
    // The magic wand's updater clears the other buttons itself.
    if (!route::capturing())
        chooseTool(magicWand, QString(), false);
}

void Sidebar::onFreehandToolSelected()
{
    if (route::capturing())
        return;
    setEnter(0);
    chooseTool(freeHand, QStringLiteral("Free_Hand"), false);
}

// ---- Selection files ----

std::optional<QString> Sidebar::runFilePanel(FilePanel panel)
{
    const QString folder = maskfiles::path();
    const std::optional<QString> chosen = filePanelRunner() ? filePanelRunner()(panel, folder)
                                                            : runRealPanel(panel, folder);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const std::optional<QString> path = maskfiles::fileFor(folder, *chosen);
    if (!path)
        maskfiles::refuseName(*chosen);
    return path;
}

bool Sidebar::loadSelection()
{
    const std::optional<QString> path = runFilePanel(FilePanel::Open);
    if (path) {
        if (QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current())
            doc->loadLSOFile(*path);
    }
    return path.has_value();
}

void Sidebar::onLoadSelectionInEnhancementModeSelected()
{
    m_bIsLoadSelection = true;
    if (!route::capturing()) {
        if (!loadSelection())
            otlSaveSelE->setEnabled(true);
        m_iEnhSaveSel = 1;
    }
    if (QUBDrawView* view = route::currentDrawView()) {
        view->update();
        view->setMouseTracking(true);
    }
    onArrowInEnhancementModeSelected();
}

void Sidebar::onLoadSelectionInLassoModeSelected()
{
    m_bIsLoadSelection = true;
    if (!route::capturing()) {
        if (loadSelection()) {
            QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
            if (!route::currentDrawView() || !doc)
                return;
            doc->updateChangeCount(platform::ChangeDone);
        } else {
            for (QUBuBitmapButton* b : {otlSaveSelL, otlAlphaInv, otlViewMask})
                b->setEnabled(true);
        }
        m_iLassoSaveSel = 1;
    }
    if (QUBDrawView* view = route::currentDrawView()) {
        view->update();
        view->setMouseTracking(true);
    }
}

void Sidebar::saveSelection()
{
    if (!route::capturing()) {
        const std::optional<QString> path = runFilePanel(FilePanel::Save);
        QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
        // A document without shapes writes nothing, as it always did; a write that fails is
        // told rather than passed over.
        if (path && doc && !doc->getObjects().empty()
            && !doc->saveLSOFile(*path, selection::Version::Mask))
            tellMaskNotSaved(*path);
    }
    if (QUBDrawView* view = route::currentDrawView())
        view->setMouseTracking(true);
}

void Sidebar::onSaveSelectionInEnhancementModeSelected()
{
    saveSelection();
}

void Sidebar::onSaveSelectionInLassoModeSelected()
{
    saveSelection();
}

// ---- Convert, invert, mask view ----

void Sidebar::onConvertSelectionInEnhancementModeSelected()
{
    otlConvSelE->setState(otlConvSelE->state() ? 0 : 1);
    m_iConvert = 1;
    m_iEnhSaveSel = 1;
    if (QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current())
        doc->updateColorCorrectObj();
    // The settings panel has its room below the photo window: nothing moves, not the zoom.
    if (CEnhancementApp* program = route::currentApp())
        program->panels().colour.showDialogArea();
    otlSelSH->setEnabled(true);
}

void Sidebar::onConvertSelectionInLassoModeSelected()
{
    if (QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current()) {
        std::vector<platform::Point> scratch;
        doc->convertToBezier(scratch);
    }
    otlConvSelL->setEnabled(false);
    otlInvSel->setEnabled(false);
    for (QUBuBitmapButton* b : {otlViewMask, otlAlphaInv, otlSaveSelL})
        b->setEnabled(true);
    m_iViewMask = 1;
    m_iLassoSaveSel = 1;
    m_iAlphaInvert = 1;
    m_iInvertStatus = 0;
    if (QUBDrawView* view = route::currentDrawView()) {
        view->setMouseTracking(true);
        view->update();
    }
}

void Sidebar::onInvertSelectionSelected()
{
    otlInvSel->setState(m_bInvert ? 1 : 0);
    m_bInvert = !m_bInvert;
    QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
    if (!doc || doc->regions().empty() || !doc->selectionMask())
        return;
    QUBMacCMBitmap mask(*doc->selectionMask());
    selectionmask::invert(mask);
    doc->setmBmpSelImage(&mask);
    doc->clearSelection();
    QUBDrawView* view = route::currentDrawView();
    if (view)
        view->clearSelection();
    doc->updateSelPts();
    if (view) {
        view->update();
        view->startOutlineTimer();
    }
}

void Sidebar::onAlphaInvertSelected()
{
    otlAlphaInv->setState(1);
    m_bIsInverted = !m_bIsInverted;
    QUBDrawView* view = route::currentDrawView();
    if (!view)
        return;
    for (CDrawObj* object : view->selection()) {
        if (auto* path = dynamic_cast<CDrawBezier*>(object))
            path->m_blIsInvert = m_bIsInverted ? 1 : 0;
    }
    view->update();
}

void Sidebar::onViewMaskSelected()
{
    bool shown = false;
    CEnhancementApp* program = route::currentApp();
    if (IAppMode* mode = program ? program->GetModeManager().currentMode() : nullptr) {
        mode->m_nModeFlags ^= IAppMode::kMaskView;
        shown = (mode->m_nModeFlags & IAppMode::kMaskView) != 0;
    }
    setEnter(0);
    otlViewMask->setState(shown ? 1 : 0);
    if (QUBDrawView* view = route::currentDrawView())
        view->update();
}

void Sidebar::onShowHideSelectionSelected()
{
    if (QUBDrawView* view = route::currentDrawView()) {
        view->onToolsShowHideSelection();
        view->setMouseTracking(true);
    }
}

void Sidebar::onShowPropertiesSelected()
{
    CEnhancementApp* program = route::currentApp();
    if (!program)
        return;
    // The press follows the panel as it is: a region shows it without this button.
    m_bShowProperties = program->host().colourDialogShown();
    otlShowProp->setState(m_bShowProperties ? 0 : 1);
    if (m_bShowProperties) {
        program->host().hideColourDialog();
        program->panels().colour.hideDialogArea();
        return;
    }
    program->panels().colour.showDialogArea();
    // Shown in the room kept for it below the photo window.
    program->host().showColourDialog();
    QUBDrawView* view = route::currentDrawView();
    if (view && otlPen->state() == 1)
        view->setCursorNamed(QStringLiteral("Pen_1"));
}

} // namespace enhancement
