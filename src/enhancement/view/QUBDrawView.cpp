/*
 * Shows the document's photo at a zoom with its shapes and marching ants, and passes mouse and key
 * events on to the active tool. Positions are converted from widget to photo pixels first, and a
 * press may hand a path to the pen before the tool gets it. Painting works from a cached zoomed
 * picture, which is rebuilt when m_pictureStale is set and patched in place when the display image
 * changes, so a tick of the outline needs no rescaling. An edit can wait as a pending action until
 * doLastAction hands it to the undo manager.
 */
#include "enhancement/view/QUBDrawView.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/actions/CDeleteAction.h"
#include "enhancement/actions/CMAction.h"
#include "enhancement/actions/ShapeActions.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/tools/CBezierTool.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/ViewCursors.h"
#include "enhancement/view/ZoomSteps.h"
#include "enhancement/view/ZoomedPicture.h"

#include "UndoManager/core/CUndoManager.h"
#include "platform/KeyboardEntry.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace enhancement {

namespace {

// The outline's animation step.
constexpr int kOutlineTickMs = 200;
// The room the view keeps around the photo, in photo pixels.
constexpr int kViewMargin = 5;

} // namespace

// Mouse tracking lets tools hear of moves with no button pressed. The opaque paint attribute stops
// Qt from erasing the widget first, so paintEvent has to cover the whole exposed part itself. The
// outline timer is set up here and started later by startOutlineTimer.
QUBDrawView::QUBDrawView(CEnhancementApp& app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kOutlineTickMs);
    connect(&m_timer, &QTimer::timeout, this, &QUBDrawView::onTimer);
}

QUBDrawView::~QUBDrawView()
{
    // m_lastAction may point at the pending action, so it is cleared before that action is
    // destroyed. The document is told only while it still names this view; another view may have
    // taken its place.
    m_lastAction = nullptr;
    m_pendingAction.reset();
    if (m_document && m_document->drawView() == this)
        m_document->setView(nullptr);
}

CAppModeManager& QUBDrawView::modes() const
{
    return m_app.GetModeManager();
}

// Moves the view to another document, or to none with null. The old document lets go first, and
// the selection is emptied because it holds plain pointers to the old document's objects. The zoom
// is kept and applied again, which resizes the widget to the new photo.
void QUBDrawView::setDocument(QUBMacEnhancementDocument* document)
{
    if (m_document && m_document->drawView() == this)
        m_document->setView(nullptr);
    m_document = document;
    m_selection.clear();
    if (m_document)
        m_document->setDrawView(this);
    m_pictureStale = true;
    applyZoom(m_zoomScale);
}

CDrawTool* QUBDrawView::activeTool() const
{
    return m_app.GetTheTools().GetActiveTool();
}

// ---- Selection ----

void QUBDrawView::select(CDrawObj* object, bool extend)
{
    // Without extend the old selection is dropped first, so an object selected before is added
    // again and gets another onSelect. With extend an object already in the selection is left
    // alone.
    if (!extend) {
        for (CDrawObj* selected : m_selection)
            invalidateObject(selected);
        m_selection.clear();
    }
    if (object && !isSelected(object)) {
        m_selection.push_back(object);
        object->onSelect();
        invalidateObject(object);
    }
}

void QUBDrawView::appendSelection(CDrawObj* object)
{
    if (object && !isSelected(object)) {
        m_selection.push_back(object);
        invalidateObject(object);
    }
}

void QUBDrawView::onUpdate(int hint, const std::vector<CDrawObj*>* list)
{
    // 0 repaints everything, 1 the first object of the list, 2 the listed objects or, without a
    // list, the selection, and 3 takes the listed objects out of the selection.
    switch (hint) {
    case 0: update(); break;
    case 1:
        if (list && !list->empty())
            invalidateObject(list->front());
        break;
    case 2:
        for (CDrawObj* object : list ? *list : m_selection)
            invalidateObject(object);
        break;
    case 3:
        // A list equal to the selection is skipped. That also keeps the loop from walking
        // m_selection itself while deselect erases from it.
        if (list && *list != m_selection) {
            for (CDrawObj* object : *list)
                deselect(object);
        }
        break;
    default: break;
    }
}

void QUBDrawView::deselect(CDrawObj* object)
{
    removeSelObject(object);
    invalidateObject(object);
}

bool QUBDrawView::isSelected(const CDrawObj* object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

void QUBDrawView::removeSelObject(CDrawObj* object)
{
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object),
                      m_selection.end());
}

void QUBDrawView::removeAllSelObj()
{
    m_selection.clear();
}

void QUBDrawView::invalidateObject(CDrawObj* object)
{
    if (!object)
        return;
    update(toWidgetRect(object->GetBoundRect()).adjusted(-6, -6, 6, 6));
}

// Both arguments are ignored. The result is 0 only when a background region exists already; it is
// 1 both after making one and when just the side panel's mask commands were enabled.
int QUBDrawView::onBezierMessage(int, int)
{
    const bool colourCorrection = modes().currentKind() == CAppModeManager::kColorCorrect;
    IEnhancementSidebar& side = m_app.panels().sidebar;
    // Outside colour correction the side panel's mask commands come on.
    if (!m_document || !colourCorrection) {
        for (const SideButton button :
             {SideButton::otlViewMask, SideButton::otlAlphaInv, SideButton::otlSaveSelL})
            side.setButtonEnabled(button, true);
        side.setLassoSaveSel(1);
        return 1;
    }
    for (const auto& object : m_document->getObjects()) {
        if (isBackgroundRegion(object.get()))
            return 0;
    }
    auto background = std::make_unique<CDrawRect>();
    background->m_position = platform::Rect({0, 0}, m_document->getSize());
    background->m_blcanColorCorrect = 1;
    background->m_blColorCorrection = 1;
    background->m_PhotoTone.IsGrayscale = true;
    background->m_blValueChanged = true;
    background->m_penWidth = 0;
    CDrawObj* added = m_document->insertFront(std::move(background));
    auto* made = static_cast<CDrawRect*>(added);
    made->m_bIsBg = 1;
    // The photo itself is as it was: only the shapes are drawn again.
    update();
    added->m_blLock = true;
    // The whole photo's picture is made aside: the click that closed a region is answered at once.
    made->createPhotoObjForCorrection(region::Making::Aside);
    // The settings panel is shown with it, and the side panel's region commands come on.
    side.setShowProperties(true);
    side.setButtonEnabled(SideButton::otlShowProp, true);
    side.setButtonState(SideButton::otlShowProp, 1);
    m_app.host().showColourDialog();
    for (const SideButton button :
         {SideButton::otlSelSH, SideButton::otlSaveSelE, SideButton::otlConvSelE})
        side.setButtonEnabled(button, true);
    side.setSHSelStatus(1);
    side.setEnhSaveSel(1);
    return 1;
}

void QUBDrawView::invalidateAll()
{
    m_pictureStale = true;
    // The photo may have changed under the display image (an undone stroke).
    if (m_document)
        m_document->discardDisplayImage();
    if (m_document && m_document->mCMBitmap()) {
        const platform::Size photo = m_document->getSize();
        const QSize frame(int(std::lround((photo.width + kViewMargin) * m_zoomScale)),
                          int(std::lround((photo.height + kViewMargin) * m_zoomScale)));
        // The frame uses the same formula as applyZoom, so a difference means that the photo's
        // size has changed. Only then is the zoom applied again, since that also resets the dashes
        // and emits zoomChanged.
        if (size() != frame)
            applyZoom(m_zoomScale);
    }
    update();
}

// ---- Undo ----

bool QUBDrawView::canDoUndo() const
{
    return gUndoManager && m_document && gUndoManager->FindActionManager(m_document)
        && gUndoManager->CanUndo(m_document, 1);
}

bool QUBDrawView::canDoRedo() const
{
    return gUndoManager && m_document && gUndoManager->FindActionManager(m_document)
        && gUndoManager->CanRedo(m_document, 1);
}

void QUBDrawView::onEditUndo()
{
    if (canDoUndo())
        gUndoManager->Undo(m_document, 1);
    invalidateAll();
    emit undoStateChanged();
}

void QUBDrawView::onEditRedo()
{
    if (canDoRedo())
        gUndoManager->Redo(m_document, 1);
    invalidateAll();
    emit undoStateChanged();
}

void QUBDrawView::forgetLastAction()
{
    // m_lastAction does not own its action, so it has to be forgotten when the action is destroyed
    // elsewhere, or canAddNewAction would read a dead object.
    m_lastAction = nullptr;
}

bool QUBDrawView::canAddNewAction() const
{
    return !m_lastAction || m_lastAction->IsFinished();
}

void QUBDrawView::setPendingAction(std::unique_ptr<CMAction> action)
{
    // The action it replaces was never recorded: it goes after the new one took its place.
    std::unique_ptr<CMAction> replaced = std::move(m_pendingAction);
    m_pendingAction = std::move(action);
    // From here m_lastAction points at the action m_pendingAction owns, which is how doLastAction
    // knows that the pending action is still the current one.
    m_lastAction = m_pendingAction.get();
    replaced.reset();
}

void QUBDrawView::doLastAction()
{
    if (!m_pendingAction || m_lastAction != m_pendingAction.get())
        return;
    // The move empties m_pendingAction, so a second call cannot record the action twice, while
    // m_lastAction keeps its address for finishLastAction.
    undo::core::DoRecorded(std::move(m_pendingAction));
    emit undoStateChanged();
}

void QUBDrawView::finishLastAction()
{
    if (m_lastAction && !m_lastAction->IsFinished())
        m_lastAction->Finish();
}

void QUBDrawView::beginEdit(CDrawObj* object)
{
    // The edit is only held as pending here; it reaches the undo manager when doLastAction runs,
    // and is dropped if another action replaces it first.
    setPendingAction(std::make_unique<CEditAction>(this, actionid::kEdit, object));
}

CMAction* QUBDrawView::recordAction(std::unique_ptr<CMAction> action)
{
    // An edit still pending is dropped unrecorded. The new action's address is taken before the
    // move, which leaves the parameter empty.
    m_pendingAction.reset();
    m_lastAction = action.get();
    CMAction* recorded = undo::core::DoRecorded(std::move(action));
    emit undoStateChanged();
    return recorded;
}

void QUBDrawView::removeLastAction()
{
    if (gUndoManager && m_document && gUndoManager->FindActionManager(m_document))
        gUndoManager->RemoveLastAction(m_document);
    emit undoStateChanged();
}

void QUBDrawView::onEditDelete()
{
    if (m_selection.empty() || !m_document || isBackgroundRegion(m_selection.front()))
        return;
    recordAction(std::make_unique<CDeleteAction>(this, actionid::kDelete, m_selection));
    update();
}

// Opens the node menu at a point in photo pixels: (100, 50) at zoom 2 is (200, 100) in the widget,
// which is then mapped to the screen. popup returns at once, so the menu lives on the heap and
// deletes itself when it closes. Its commands work at m_lassoNode, not at this point.
void QUBDrawView::popUpNodeMenu(const platform::Point& point, bool localized)
{
    const auto title = [localized](const char* key) {
        const QString text = QString::fromUtf8(key);
        return localized ? platform::Strings::localized(text) : text;
    };
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("nodeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(title("Add Node")), &QAction::triggered, this, &QUBDrawView::addNode);
    connect(menu->addAction(title("Delete Node")), &QAction::triggered, this,
            &QUBDrawView::deleteNode);
    menu->popup(mapToGlobal(QPointF(point.x * m_zoomScale, point.y * m_zoomScale).toPoint()));
}

void QUBDrawView::addNode()
{
    // Works on each selected path, the last selected first, at the point walkPathNodes stored for
    // a right press. The cast passes over other shapes.
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        if (auto* path = dynamic_cast<CDrawBezier*>(*it))
            path->AddPointBefore(m_lassoNode);
    }
    update();
}

void QUBDrawView::deleteNode()
{
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        if (auto* path = dynamic_cast<CDrawBezier*>(*it))
            path->RemoveNodeAt(m_lassoNode);
    }
    update();
}

// ---- Zoom ----

void QUBDrawView::applyZoom(double zoom)
{
    m_zoomScale = zoom;
    // The dash period depends on the zoom, so the phase starts again from 0; an old shift could
    // lie beyond the new period.
    m_count = dashPeriod(zoom);
    m_SelCount = 0;
    m_SelShift = 0;
    m_pictureStale = true;
    if (m_document) {
        const platform::Size photo = m_document->getSize();
        // The widget is larger than the photo by the margin: a 1000 x 800 photo at 0.5 gives 502.5
        // x 402.5, rounded to 503 x 403.
        resize(int(std::lround((photo.width + kViewMargin) * zoom)),
               int(std::lround((photo.height + kViewMargin) * zoom)));
    }
    if (m_clip)
        m_clip->viewFrameChanged();
    update();
    emit zoomChanged(zoom);
}

// Needs a document and a clip view, whose area sets the zoom; the argument is not used. Centring
// comes last, because it works from the size the new zoom gives.
void QUBDrawView::DoZoomFitToScreen(float)
{
    if (!m_document || !m_clip)
        return;
    const QSize content = m_clip->maximumViewportSize();
    applyZoom(
        zoom::fitZoom(m_document->getSize(), {double(content.width()), double(content.height())}));
    m_clip->setCenterPoint();
}

void QUBDrawView::DoZoomFitToScreenForSize(const platform::Size& size)
{
    if (!m_document)
        return;
    // 22 is taken off the height before fitting, so a size of 800 x 622 is fitted as 800 x 600.
    // This also works without a clip view, as the area comes from the caller.
    applyZoom(zoom::fitZoom(m_document->getSize(), {size.width, size.height - 22}));
    if (m_clip)
        m_clip->setCenterPoint();
}

void QUBDrawView::zoomInToPoint()
{
    if (const auto next = zoom::zoomIn(m_zoomScale)) {
        applyZoom(*next);
        if (m_clip)
            m_clip->setCenterPoint();
    }
}

void QUBDrawView::zoomOutFromPoint()
{
    if (const auto next = zoom::zoomOut(m_zoomScale)) {
        applyZoom(*next);
        if (m_clip)
            m_clip->setCenterPoint();
    }
}

void QUBDrawView::zoomToActualSizeFromPoint()
{
    applyZoom(1.0);
    if (m_clip)
        m_clip->setCenterPoint();
}

// ---- Outline ----

void QUBDrawView::startOutlineTimer()
{
    m_valid = true;
    m_timer.start();
}

void QUBDrawView::stopOutlineTimer()
{
    m_timer.stop();
    m_valid = false;
}

void QUBDrawView::resetOutlinePhase()
{
    m_SelCount = 0;
    m_SelShift = 0;
}

void QUBDrawView::clearSelection()
{
    // Stops the animation before the document clears its selection. The selected shapes in
    // m_selection are a separate matter and stay.
    m_timer.stop();
    m_valid = false;
    if (m_document)
        m_document->clearSelection();
    update();
}

void QUBDrawView::onTimer()
{
    // Runs from 0 to m_count - 1: with m_count 8 it goes 6, 7, 0, so at 200 ms a tick the dashes
    // repeat after 1.6 seconds.
    m_SelShift = m_SelShift + 1 >= m_count ? 0 : m_SelShift + 1;
    // Only the outline's area is drawn again, over the cached picture.
    update(outlineArea());
}

void QUBDrawView::onToolsShowHideSelection()
{
    // The XOR turns the flag over. It is kept in the mode object, so the setting belongs to that
    // mode and not to the view.
    if (IAppMode* mode = modes().currentMode())
        mode->m_nModeFlags ^= IAppMode::kNoOutlines;
    update();
}

QRect QUBDrawView::outlineArea() const
{
    if (!m_document || m_document->regions().empty())
        return {};
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const auto& region : m_document->regions()) {
        for (const platform::Point& p : region) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    return QRectF(left * m_zoomScale, top * m_zoomScale, (right - left) * m_zoomScale + 1,
                  (bottom - top) * m_zoomScale + 1)
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

void QUBDrawView::drawOutline(QPainter& painter, const QRect& exposed)
{
    if (!m_document || m_document->regions().empty())
        return;
    // The exposed part in photo pixels, with room for a step's width.
    const double margin = 2.0 / m_zoomScale + 1.0;
    // At zoom 0.5 the margin is 5 photo pixels, at zoom 2 it is 2.
    const double left = exposed.left() / m_zoomScale - margin;
    const double top = exposed.top() / m_zoomScale - margin;
    const double right = (exposed.right() + 1) / m_zoomScale + margin;
    const double bottom = (exposed.bottom() + 1) / m_zoomScale + margin;
    long count = m_SelShift;
    // Kept between ticks, so a tick allocates nothing.
    std::vector<DashRun>& runs = m_outlineRuns;
    m_outlineOverlay.begin(exposed.size());
    // The overlay's pixel coordinates.
    const QPointF origin = exposed.topLeft();
    const auto scaled = [this, origin](const platform::Point& p) {
        return QPointF(p.x * m_zoomScale, p.y * m_zoomScale) - origin;
    };
    for (const auto& region : m_document->regions()) {
        for (std::size_t i = 1; i < region.size(); ++i) {
            const platform::Point& a = region[i - 1];
            const platform::Point& b = region[i];
            // A line outside the exposed part only moves the dashes on.
            if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right || std::max(a.y, b.y) < top
                || std::min(a.y, b.y) > bottom) {
                // With m_count 8, a count of 6 and a skipped line of 5 steps, 11 % 8 leaves 3.
                // Without this the dashes would jump whenever the exposed part changed. The test
                // keeps the remainder from dividing by zero.
                if (m_count > 0)
                    count
                        = (count
                           + dashStepCount(float(a.x), float(a.y), float(b.x), float(b.y), m_count))
                        % m_count;
                continue;
            }
            runs.clear();
            LineDDAView(float(a.x), float(a.y), float(b.x), float(b.y), count, m_count, runs);
            for (const DashRun& run : runs)
                m_outlineOverlay.plotLine(scaled(run.from), scaled(run.to), run.black);
        }
    }
    painter.drawImage(exposed.topLeft(), m_outlineOverlay.image());
}

// ---- Painting ----

void QUBDrawView::rebuildPicture()
{
    // Cleared even when there is no photo: the picture is then empty, and paintEvent shows the
    // background without trying again each time.
    m_pictureStale = false;
    m_picture = {};
    if (!m_document || !m_document->mCMBitmap())
        return;
    const QImage photo = m_document->hasDisplayImage() ? m_document->imageToDisplay()
                                                       : m_document->mCMBitmap()->imageView();
    const QSize zoomed(std::max(1, int(std::lround(photo.width() * m_zoomScale))),
                       std::max(1, int(std::lround(photo.height() * m_zoomScale))));
    m_picture = zoomedPicture(photo, zoomed);
}

// The layers go from the bottom up: background, cached picture, shapes with their trackers, the
// clone tool's overlay, the marching ants and the active tool's overlay.
void QUBDrawView::paintEvent(QPaintEvent* event)
{
    if (m_pictureStale)
        rebuildPicture();
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor::fromRgb(CenteringClipView::kBackground));
    // Source and target are the same place, as the picture is already at widget scale. Past its
    // edge the background filled before stays visible.
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
    if (!m_document)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    // Shapes draw in photo pixels under this scale. The outline and the tool's overlay come after
    // restore, since drawOutline scales its own points and the tool is given the zoom.
    painter.scale(m_zoomScale, m_zoomScale);
    // The last shape of a selection file just loaded ends selected.
    if (m_app.panels().sidebar.takeLoadSelection() && !m_document->getObjects().empty())
        appendSelection(m_document->getObjects().back().get());
    for (const auto& object : m_document->getObjects()) {
        object->draw(painter, this);
        if (isSelected(object.get()))
            object->drawTracker(painter, this);
    }
    if (const CCloneTool* clone = m_app.GetTheTools().cloneTool();
        clone && activeTool() == clone && modes().currentKind() == CAppModeManager::kTouchUp)
        clone->drawTouchUpOverlay(*this, painter);
    painter.restore();
    drawOutline(painter, event->rect());
    if (CDrawTool* tool = activeTool())
        tool->drawOverlay(painter, m_zoomScale);
}

// Patches the changed part, given in photo pixels, into the cached picture, so that the whole
// photo need not be scaled again. A stale picture is left alone, because the next paint rebuilds
// it anyway.
void QUBDrawView::displayImageChanged(const platform::Rect& rect)
{
    if (!m_document || !m_document->hasDisplayImage())
        return;
    if (m_pictureStale) {
        invalidateViewRect(rect);
        return;
    }
    const QImage& display = m_document->imageToDisplay();
    const QRect area = toWidgetRect(rect).intersected(m_picture.rect());
    if (area.isEmpty())
        return;
    // The photo pixels under the area, whole ones, upright.
    const int x0 = std::max(0, int(std::floor(area.left() / m_zoomScale)));
    // Rounded outward: at zoom 2, rows 5 to 8 of the widget give y0 = 2 and y1 = 5, which is photo
    // rows 2 to 4.
    const int y0 = std::max(0, int(std::floor(area.top() / m_zoomScale)));
    const int x1 = std::min(display.width(), int(std::ceil((area.right() + 1) / m_zoomScale)));
    const int y1 = std::min(display.height(), int(std::ceil((area.bottom() + 1) / m_zoomScale)));
    if (x1 <= x0 || y1 <= y0)
        return;
    // The display image is stored bottom row first. In one 100 rows high, y0 = 10 and y1 = 30 copy
    // rows 70 to 89, and the mirroring puts row 89 on top.
    const QImage upright
        = display.copy(QRect(x0, display.height() - y1, x1 - x0, y1 - y0)).mirrored(false, true);
    QPainter painter(&m_picture);
    // Whole photo pixels can reach past the area, so the clip keeps the patch inside what is then
    // repainted. The source mode replaces the old pixels instead of blending over them.
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_zoomScale == 1.0) {
        painter.drawImage(QPoint(x0, y0), upright);
    } else {
        const QRectF target(x0 * m_zoomScale, y0 * m_zoomScale, (x1 - x0) * m_zoomScale,
                            (y1 - y0) * m_zoomScale);
        painter.drawImage(target.topLeft(),
                          upright.scaled(target.size().toSize().expandedTo(QSize(1, 1)),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.end();
    update(area);
}

void QUBDrawView::invalidateViewRect(const platform::Rect& rect)
{
    update(toWidgetRect(rect).adjusted(-2, -2, 2, 2));
}

// ---- Events ----

platform::Point QUBDrawView::toViewPoint(const QPointF& position) const
{
    return {position.x() / m_zoomScale, position.y() / m_zoomScale};
}

QRect QUBDrawView::toWidgetRect(const platform::Rect& rect) const
{
    // A rect with a negative width or height is turned round first. The result is rounded outward:
    // 3 to 8 at zoom 0.5 is 1.5 to 4, which becomes 1 to 4.
    const platform::Rect r = rect.standardized();
    return QRectF(r.x() * m_zoomScale, r.y() * m_zoomScale, r.width() * m_zoomScale,
                  r.height() * m_zoomScale)
        .toAlignedRect();
}

ToolEvent QUBDrawView::toolEventOf(const QInputEvent& event, int clickCount) const
{
    ToolEvent tool;
    tool.clickCount = clickCount;
    tool.modifiers = event.modifiers();
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease)
        tool.key = static_cast<const QKeyEvent&>(event).key();
    return tool;
}

// Gives the pen the path that has a node at the point, and tells whether one was taken. With the
// right button the pen is made active and the point is kept for the node menu. With the left
// button another tool gives way to the pen for this one click, while an active pen takes a path
// only when its IsFinished is set.
bool QUBDrawView::walkPathNodes(const platform::Point& point, bool rightButton)
{
    const int kind = modes().currentKind();
    if (!m_document || (kind != CAppModeManager::kLasso && kind != CAppModeManager::kColorCorrect))
        return false;
    CToolBox& tools = m_app.GetTheTools();
    CBezierTool* penTool = &tools.penTool();
    // A path the document no longer holds is forgotten first.
    if (penTool->m_bzObj && m_document->indexOfObject(penTool->m_bzObj) < 0)
        penTool->m_bzObj = nullptr;
    const auto take = [&](CDrawBezier* path, bool copyCorrection) {
        if (penTool->m_bzObj) {
            penTool->m_bzObj->m_nCurPt = -1;
            penTool->m_bzObj->nCurHandle = -1;
        }
        penTool->m_bzObj = path;
        penTool->IsFinished = path->IsFinished;
        if (copyCorrection)
            penTool->m_blIsClrCorrect = path->m_blColorCorrection != 0;
        path->m_nCurPt = -1;
        select(path, false);
    };
    // A copy: taking a path can change the list no more, but the pen's choice may select.
    std::vector<CDrawBezier*> paths;
    for (const auto& object : m_document->getObjects()) {
        if (auto* path = dynamic_cast<CDrawBezier*>(object.get()))
            paths.push_back(path);
    }
    for (CDrawBezier* path : paths) {
        const bool penActive = activeTool() == penTool;
        // -1 means that the path has no node at the point. An active pen holding a finished path
        // then lets it go.
        if (path->getCurrentPt(point) == -1) {
            if (penActive && penTool->m_bzObj && penTool->IsFinished) {
                path->m_nCurPt = -1;
                penTool->m_bzObj = nullptr;
                penTool->IsFinished = 0;
            }
            continue;
        }
        if (rightButton) {
            tools.SetActiveTool(pen);
            take(path, false);
            m_lassoNode = point;
            return true;
        }
        if (!penActive) {
            // The flag is set after the pen is chosen; onLButtonUp sees it and goes back to the
            // selection tool.
            modes().SelectTool(pen);
            take(path, true);
            if (IAppMode* mode = modes().currentMode())
                mode->m_nModeFlags |= IAppMode::kPenForOneClick;
            return true;
        }
        if (penTool->IsFinished) {
            take(path, true);
            return true;
        }
    }
    return false;
}

void QUBDrawView::onLButtonDown(const ToolEvent& event, const platform::Point& point)
{
    CDrawTool* tool = activeTool();
    if (tool && tool->mDrawAction() == pen && event.clickCount > 1)
        return;
    if (tool)
        walkPathNodes(point, false);
    // Asked again, because walkPathNodes may have made the pen active, and the press then goes to
    // the pen.
    if (CDrawTool* active = activeTool())
        active->onLButtonDown(*this, event, point);
    // Every press with the left button marks the document edited, as it always has.
    if (m_document)
        m_document->updateChangeCount(platform::ChangeDone);
}

void QUBDrawView::onRButtonDown(const ToolEvent& event, const platform::Point& point)
{
    walkPathNodes(point, true);
    if (CDrawTool* tool = activeTool())
        tool->onRButtonDown(*this, event, point);
}

void QUBDrawView::onLButtonUp(const ToolEvent& event, const platform::Point& point)
{
    // Tool and mode are read before SelectTool changes the tool, so the release still goes to the
    // one active until now, and the flag is cleared in the mode that carried it.
    CDrawTool* tool = activeTool();
    IAppMode* mode = modes().currentMode();
    if (mode && (mode->m_nModeFlags & IAppMode::kPenForOneClick)) {
        CBezierTool& penTool = m_app.GetTheTools().penTool();
        if (tool == &penTool && penTool.IsFinished && penTool.m_bzObj) {
            penTool.m_bzObj->m_nCurPt = -1;
            penTool.m_bzObj->nCurHandle = -1;
        }
        modes().SelectTool(drawAction::select);
        mode->m_nModeFlags &= ~IAppMode::kPenForOneClick;
    }
    if (tool)
        tool->onLButtonUp(*this, event, point);
}

void QUBDrawView::mousePressEvent(QMouseEvent* event)
{
    if (m_isKeyHand) {
        m_startPt = event->globalPosition().toPoint();
        if (m_clip)
            m_startOrigin = QPoint(m_clip->horizontalScrollBar()->value(),
                                   m_clip->verticalScrollBar()->value());
        return;
    }
    // Qt passes a double click on to mousePressEvent by default, so the event's type tells the two
    // apart.
    const ToolEvent tool = toolEventOf(*event,
                                       event->type() == QEvent::MouseButtonDblClick ? 2 : 1);
    const platform::Point point = toViewPoint(event->position());
    // A Control-click (Meta here) acts as the right button.
    if (event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier)))
        onRButtonDown(tool, point);
    else if (event->button() == Qt::LeftButton)
        onLButtonDown(tool, point);
}

void QUBDrawView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_isKeyHand && (event->buttons() & Qt::LeftButton)) {
        if (m_clip) {
            const QPoint moved = event->globalPosition().toPoint() - m_startPt;
            // The scroll goes against the pointer, so the photo follows it: from an origin of 300,
            // a move of 40 to the right scrolls to 260.
            m_clip->horizontalScrollBar()->setValue(m_startOrigin.x() - moved.x());
            m_clip->verticalScrollBar()->setValue(m_startOrigin.y() - moved.y());
        }
        return;
    }
    CDrawTool* tool = activeTool();
    if (!tool)
        return;
    const platform::Point point = toViewPoint(event->position());
    if (event->buttons() & Qt::LeftButton)
        tool->onMouseDrag(*this, toolEventOf(*event, 1), point);
    else
        tool->onMouseMove(*this, toolEventOf(*event, 1), point);
}

void QUBDrawView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_isKeyHand)
        onLButtonUp(toolEventOf(*event, 1), toViewPoint(event->position()));
}

void QUBDrawView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            m_isKeyHand = true;
            setCursorNamed(QStringLiteral("Open_hand"));
        }
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        onEditDelete();
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus)) {
        zoomInToPoint();
        return;
    }
    // [ and ] (by character, as the keyboard layout puts them) step the touch-up brush; the key
    // then goes on to the tool like any other.
    const QString text = event->text();
    if ((text == QLatin1String("[") || text == QLatin1String("]"))
        && modes().currentKind() == CAppModeManager::kTouchUp)
        m_app.host().stepTouchUpBrushSize(text == QLatin1String("[") ? -1 : 1);
    if (CDrawTool* tool = activeTool())
        tool->onKeyDown(*this, toolEventOf(*event, 1));
    QWidget::keyPressEvent(event);
}

void QUBDrawView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send releases between its repeats; taking one for the real release would end
    // the hand while Space is still down.
    if (event->isAutoRepeat())
        return;
    if (m_isKeyHand) {
        m_isKeyHand = false;
        setCursorNamed(QStringLiteral("ARROW"));
    }
    if (CDrawTool* tool = activeTool())
        tool->onKeyUp(*this, toolEventOf(*event, 1));
    QWidget::keyReleaseEvent(event);
}

void QUBDrawView::enterEvent(QEnterEvent* event)
{
    // The pointer passing over the photo leaves the keyboard in a field of a panel the user is
    // typing a value into.
    if (window() && !QApplication::activeModalWidget()
        && platform::KeyboardEntry::mayActivate(window()))
        window()->activateWindow();
    QWidget::enterEvent(event);
}

void QUBDrawView::setCursorNamed(const QString& name)
{
    m_cursorName = name;
    setCursor(cursorForName(name));
}

} // namespace enhancement
