// The page view's left-button press and release (guides pulled from the rulers and dropped back
// on them, the rotation end, empty texts, the tool dispatch), the document cursor, the
// orientation lines, the scroll wheel and the zoom key.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/tools/CSelectTool.h"
#include "pageview/tools/ToolSupport.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CGuideAddAction.h"
#include "UndoManager/CGuideDeleteAction.h"
#include "UndoManager/CGuideEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/GridLine.h"

#include "platform/BitmapContext.h"
#include "platform/Document.h"
#include "platform/ScrollView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

using platform::Point;
using platform::Rect;

namespace {

// A pending action with this id is finished by the next press.
constexpr std::uint32_t kFinishOnPressAction = 33038;
// Depth of the ruler bands that pull and drop guides.
constexpr double kRulerBand = 50.0;
// A guide dragged into this strip along the view's top or left edge is removed.
constexpr double kGuideRemoveStrip = 5.0;
// While the document is in this edit mode, drawCenterGridLines() returns before it draws anything.
constexpr int kLassoMode = 2;

// Tests the two text classes separately because each is cast to its own type. An object that is
// neither gives false, so removeEmptyTexts() leaves it on the page.
bool isEmptyText(const CPaintObj& object)
{
    if (object.isText())
        return static_cast<const CPaintText&>(object).getTextString().isEmpty();
    if (object.isMultiLineTextObject())
        return static_cast<const CPaintMultiLineText&>(object).getTextString().isEmpty();
    return false;
}

} // namespace

// ---- Cursor ----

void QUBDrawView::showDocumentCursor(int cursor)
{
    // The id is kept as it was passed, even when no cursor is found for it below and the arrow is
    // shown.
    m_documentCursor = cursor;
    QCursor shown(Qt::ArrowCursor);
    switch (cursor) {
    case pageview::toolsupport::kCursorArrow: break;
    case pageview::toolsupport::kCursorOpenHand: shown = QCursor(Qt::OpenHandCursor); break;
    case pageview::toolsupport::kCursorClosedHand: shown = QCursor(Qt::ClosedHandCursor); break;
    case pageview::toolsupport::kCursorPointingHand: shown = QCursor(Qt::PointingHandCursor); break;
    // Ids without a Qt shape here are looked up in the designer's table. With no designer, or no
    // entry for the id, the arrow set above stays.
    default:
        if (const IDesignerController* designer = pageview::toolsupport::designer())
            if (const QCursor* fromTable = designer->getCursor(cursor))
                shown = *fromTable;
        break;
    }
    // The viewport gets the same cursor, so the pointer doesn't change where the viewport shows
    // beyond this view.
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this))
        scroll->viewport()->setCursor(shown);
    // The qualified call goes straight to the QWidget version and bypasses any setCursor() of a
    // derived class.
    QWidget::setCursor(shown);
}

// ---- Press ----

Rect QUBDrawView::topRulerBand() const
{
    // The band hangs on the visible part, so it moves with scrolling. With a visible area of 800
    // by 600 at (200, 300), it covers x 200 to 1000 and y 300 to 350.
    const Rect visible = visibleRect();
    return {visible.minX(), visible.minY(), visible.width(), kRulerBand};
}

// This band overlaps the top one in a 50 by 50 corner. Callers test the top band first, so a point
// in that corner counts as being on the top ruler.
Rect QUBDrawView::leftRulerBand() const
{
    const Rect visible = visibleRect();
    return {visible.minX(), visible.minY(), kRulerBand, visible.height()};
}

// True only where the point falls inside both ruler rectangles at once. A missing designer, scroll
// view or ruler gives false, and the press is then handled as an ordinary one.
bool QUBDrawView::onBothRulers(const Point& point) const
{
    const IDesignerController* designer = pageview::toolsupport::designer();
    const auto* scroll = platform::ScrollView::enclosingScrollView(this);
    if (designer == nullptr || scroll == nullptr)
        return false;
    const QWidget* top = scroll->horizontalRuler();
    const QWidget* left = scroll->verticalRuler();
    if (top == nullptr || left == nullptr)
        return false;
    // The scroll view holds the rulers and, through its viewport, this view.
    const QPointF inScroll = mapTo(scroll, platform::toQt(toWidget(point)));
    // Each rectangle is in its own ruler's coordinates, so the point is mapped into each ruler
    // before it is tested.
    return designer->rectTRuler().containsPoint(platform::fromQt(top->mapFrom(scroll, inScroll)))
        && designer->rectLRuler().containsPoint(platform::fromQt(left->mapFrom(scroll, inScroll)));
}

// Guides come first: when pressOnGuides() takes the press, neither the rotation tracker, the
// clean-up of empty texts nor the tool sees it. Otherwise these steps run in turn, and the current
// tool gets the press even while a rotation is active.
void QUBDrawView::onLButtonDown(const pageview::ViewMouseEvent& event, const Point& point)
{
    m_bActive = true;
    // Stored before the guides are tried, because endGuideDrag() compares the release point with
    // it to tell a drag from a plain click.
    m_lbPoint = point;
    QUBDocument* document = qubDocument();
    if (document != nullptr && pageview::toolsupport::guidesShown()
        && document->getEditMode() == QUBDocument::kNormalMode && pressOnGuides(point))
        return;
    if (const IDesignerToolbar* toolbar = PageViewServices::toolbar();
        toolbar != nullptr && toolbar->viewModeSelected()) {
        if (IDesignerController* designer = pageview::toolsupport::designer())
            designer->refreshStoryBoard();
        const CAlbumManager* album = QUBDocument::album();
        if (IStoryboardPanel* storyboard = PageViewServices::storyboard();
            storyboard != nullptr && album != nullptr)
            storyboard->markPageThumbnail(album->getIndex(document));
    }
    if (m_rotate != 0) {
        m_RotateTracker->OnLButtonDown(event.modifierFlags, point);
        pageview::toolsupport::updateInfoPanel();
    }
    // This action is finished before removeEmptyTexts(), which may begin an undo step of its own.
    if (m_lastAction != nullptr && !m_lastAction->IsFinished()
        && m_lastAction->GetID() == kFinishOnPressAction)
        m_lastAction->Finish();
    removeEmptyTexts();
    if (CDrawTool* tool = currentTool())
        tool->onLButtonDown(this, event, point);
    if (document != nullptr)
        document->updateChangeCount(platform::ChangeDone);
}

// Adds a new guide when the press is in a ruler band, then looks for a guide under the point. It
// returns true only when such a guide is grabbed; every other path returns false, and
// onLButtonDown() carries on with the press.
bool QUBDrawView::pressOnGuides(const Point& point)
{
    const CLastRulerInfo ruler = pageview::toolsupport::rulerInfo();
    const bool inTopBand = topRulerBand().containsPoint(point);
    if (ruler.blGridOnOff && ruler.blVisible
        && (inTopBand || leftRulerBand().containsPoint(point))) {
        // The flag marks a guide drag. Without it, onLButtonUp() would neither drop the guide on a
        // ruler nor call endGuideDrag().
        pageview::toolsupport::setFlagStart(true);
        if (const std::shared_ptr<GridLine> current = pageview::toolsupport::currentGuide())
            setNeedsDisplayInRect(current->getGirddLineRect());
        const Rect visible = visibleRect();
        auto guide = std::make_shared<GridLine>();
        if (inTopBand) {
            // Direction 0 is a horizontal guide, and releaseOnRuler() relies on this value. The
            // line spans the visible width, while its rectangle reaches kGuideHalfBand above and
            // below it.
            guide->setGirddLine_Direction(0);
            guide->setGirddLine_Start_Point({visible.minX(), point.y});
            guide->setGirddLine_End_Point({visible.maxX(), point.y});
            guide->setGirddLineRect({visible.minX(), point.y - CSelectTool::kGuideHalfBand,
                                     visible.width(), 2 * CSelectTool::kGuideHalfBand});
        } else {
            // Direction 1 is a vertical guide: the line runs down the visible height, and its
            // rectangle reaches kGuideHalfBand to either side.
            guide->setGirddLine_Direction(1);
            guide->setGirddLine_Start_Point({point.x, visible.minY()});
            guide->setGirddLine_End_Point({point.x, visible.maxY()});
            guide->setGirddLineRect({point.x - CSelectTool::kGuideHalfBand, visible.minY(),
                                     2 * CSelectTool::kGuideHalfBand, visible.height()});
        }
        // The step is opened before the action is recorded. record() can return null, so Finish()
        // is called only on an action that was accepted.
        CMAction::beginStep(this, 1);
        if (CGuideAddAction* add = CMAction::record(
                std::make_unique<CGuideAddAction>(this, undo::actionids::kGuideAdd, guide)))
            add->Finish();
    }
    // Where the two rulers meet, no existing guide is looked up, and the press goes on to the
    // tool.
    if (onBothRulers(point)) {
        update();
        return false;
    }
    CActiveAlbumPage* page = pageview::toolsupport::activePage();
    if (const std::shared_ptr<GridLine> guide = pageview::toolsupport::guideAt(point)) {
        pageview::toolsupport::setLockButton(true, guide->getGridLineLock() ? 1 : 0);
        if (page != nullptr)
            page->setCurrentActiveGridLine(guide);
        // The edit is created before the drag moves the guide, but it is only pending here;
        // endGuideDrag() decides whether it becomes an undo step.
        setPendingGuideEdit(
            std::make_unique<CGuideEditAction>(this, undo::actionids::kEdit, guide));
        // Grabbing a guide drops the object selection, so the drag concerns the guide alone.
        m_selection.clear();
        pageview::toolsupport::setFlagStart(true);
        update();
        return true;
    }
    // The current guide is let go only when no objects are selected. With a selection, the lock
    // button and the info panel are left as they are.
    if (m_selection.empty()) {
        pageview::toolsupport::setLockButton(false, 0);
        if (page != nullptr)
            page->setCurrentActiveGridLine(nullptr);
        pageview::toolsupport::clearInfoPanel();
    }
    update();
    return false;
}

// The view owns the pending edit, while the last action is only a plain pointer to it. The pointer
// is taken from the member because the parameter is empty after the move. endGuideDrag() later
// compares the two to see whether another action has come between.
void QUBDrawView::setPendingGuideEdit(std::unique_ptr<CMAction> action)
{
    m_pendingGuideEdit = std::move(action);
    setLastAction(m_pendingGuideEdit.get());
}

// Collects the empty texts first and deletes them together, so one undo step covers them all.
void QUBDrawView::removeEmptyTexts()
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    undo::PaintObjList empty;
    for (const undo::PaintObjPtr& object : document->getObjects()) {
        if (!object)
            continue;
        // Set on every object of the page at each call, even when no empty text is found.
        object->m_bTrackerStart = true;
        if (isEmptyText(*object))
            empty.push_back(object);
    }
    // Leaving here keeps a press without empty texts from opening an undo step.
    if (empty.empty())
        return;
    CMAction::beginStep(this, 1);
    if (CDeleteAction* remove = CMAction::record(
            std::make_unique<CDeleteAction>(this, undo::actionids::kDelete, empty)))
        remove->Finish();
}

// ---- Release ----

void QUBDrawView::onLButtonUp(const pageview::ViewMouseEvent& event, const Point& point)
{
    // When this returns true the release ends here, so the tool and the rotation end don't run.
    if (releaseOnRuler(point))
        return;
    if (pageview::toolsupport::flagStart())
        endGuideDrag(point);
    showDocumentCursor(pageview::toolsupport::kCursorArrow);
    updateFlipTemplateButton();
    if (m_rotate != 0)
        endRotation(event, point);
    if (bl_EditMode) {
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        bl_EditMode = false;
    }
    if (CDrawTool* tool = currentTool())
        tool->onLButtonUp(this, event, point);
    // The flags are cleared after the tool's release handler, which can still read them.
    if (QUBDocument* document = qubDocument()) {
        for (const undo::PaintObjPtr& object : document->getObjects())
            if (object)
                object->m_bFromMoveHandleTo = false;
    }
}

bool QUBDrawView::releaseOnRuler(const Point& point)
{
    // Only a guide being dragged is dropped on a ruler: the release of an object drag or a
    // rubber band over a guide near the ruler leaves that guide alone.
    if (!pageview::toolsupport::flagStart())
        return false;
    const bool inTopBand = topRulerBand().containsPoint(point);
    if (!inTopBand && !leftRulerBand().containsPoint(point))
        return false;
    const std::shared_ptr<GridLine> guide = pageview::toolsupport::guideAt(point);
    if (!guide)
        return false;
    const bool horizontal = guide->getGirddLine_Direction() == 0;
    if (horizontal != inTopBand)
        return true;
    // onDeleteGrid() takes no guide as an argument, so the one under the point is made current
    // first.
    if (CActiveAlbumPage* page = pageview::toolsupport::activePage())
        page->setCurrentActiveGridLine(guide);
    m_selection.clear();
    // The guide's drag ends with its deletion: its pending edit goes, and no later drag moves
    // the guide that becomes current next.
    m_pendingGuideEdit.reset();
    pageview::toolsupport::setFlagStart(false);
    onDeleteGrid();
    return true;
}

// Ends a guide drag in one of two ways: away from the edge strips the guide stays and its move may
// be recorded; inside a strip the guide is removed.
void QUBDrawView::endGuideDrag(const Point& point)
{
    pageview::toolsupport::setFlagStart(false);
    // These strips lie along the view's bounds, not its visible part. With bounds starting at (0,
    // 0) and the view scrolled down to y 300, a release at (400, 302) is in neither strip.
    const Rect b = bounds();
    const bool atEdge = Rect(b.minX(), b.minY(), kGuideRemoveStrip, b.height()).containsPoint(point)
        || Rect(b.minX(), b.minY(), b.width(), kGuideRemoveStrip).containsPoint(point);
    if (!atEdge) {
        // The drag is one undo step (the press made its edit pending); a press without a drag
        // records nothing.
        std::unique_ptr<CMAction> edit = std::move(m_pendingGuideEdit);
        // The edit is recorded only if it is still the last action, is unfinished and the mouse
        // was released elsewhere. A press and release both at (100, 40) record nothing, and the
        // edit is destroyed when this block ends.
        if (edit && m_lastAction == edit.get() && !edit->IsFinished() && point != m_lbPoint) {
            CMAction::beginStep(this, 1);
            if (CMAction* recorded = CMAction::record(std::move(edit)))
                recorded->Finish();
        }
        pageview::toolsupport::updateInfoPanel();
        return;
    }
    // A removed guide needs no move step, so the pending edit is dropped before the deletion is
    // recorded.
    m_pendingGuideEdit.reset();
    // The shared pointer keeps the guide alive after the album lets it go, so the delete action
    // can take hold of it.
    if (const std::shared_ptr<GridLine> guide = pageview::toolsupport::currentGuide()) {
        if (CAlbumManager* album = QUBDocument::album())
            album->removeAlbumGridLine(guide.get());
        CMAction::beginStep(this, 1);
        if (CGuideDeleteAction* remove = CMAction::record(
                std::make_unique<CGuideDeleteAction>(this, undo::actionids::kDelete, guide)))
            remove->Finish();
    }
    update();
    pageview::toolsupport::clearInfoPanel();
}

void QUBDrawView::updateFlipTemplateButton()
{
    QUBDocument* document = qubDocument();
    IDesignerTemplatePanel* templates = PageViewServices::templatePanel();
    if (document == nullptr || templates == nullptr
        || document->getEditMode() != QUBDocument::kNormalMode)
        return;
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    const int fill = canvas ? canvas->getFillType() : 0;
    // An empty page with fill type 0, also assumed when there is no canvas, disables the button.
    // Fill type 1 or 2, or a single object, enables it.
    templates->setFlipButtonEnabled(!document->getObjects().empty() || fill == 1 || fill == 2);
}

void QUBDrawView::endRotation(const pageview::ViewMouseEvent& event, const Point& point)
{
    m_RotateTracker->OnLButtonUp(event.modifierFlags, point);
    const int angle = m_RotateTracker->angle();
    const QUBDocument* document = qubDocument();
    const bool cropMode = document != nullptr && document->getEditMode() == QUBDocument::kCropMode;
    // A copy is walked, so the loop stays valid if Select() changes m_selection.
    const undo::PaintObjList selected = m_selection;
    for (const undo::PaintObjPtr& object : selected) {
        if (!object)
            continue;
        object->setProperty(EffectProperty::RotationAngle, angle);
        // At angle 0 the object returns to its base rectangle. This comes before updateBaseRect(),
        // which then works from the restored position.
        if (angle == 0)
            object->setPosition(object->getBaseRect());
        object->m_bValueChanged = true;
        object->notifyOutline();
        object->updateBaseRect();
        if (!cropMode)
            object->Select();
    }
    update();
    // From here on, presses and releases no longer go to the rotation tracker.
    m_rotate = 0;
    m_blRotateFlag = false;
    paintState.m_bOnlineRot = true;
    // The edit made pending when rotation mode began is the step; without it nothing is counted,
    // so the step counts never run ahead of the recorded actions.
    if (m_pendingEdit && m_lastAction == m_pendingEdit.get()) {
        pushLastActionNumbers(1);
        doLastAction();
    }
}

// ---- Orientation lines ----

void QUBDrawView::drawCenterGridLines()
{
    QUBDocument* document = qubDocument();
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (document == nullptr || context == nullptr || document->getEditMode() == kLassoMode)
        return;
    // Widths and dashes are divided by the zoom to keep their size on screen. At zoom 2 the line
    // is 0.5 wide with dashes of 2 and gaps of 1.5, which show as 1, 4 and 3. A zoom of zero or
    // less counts as 1, which avoids dividing by zero.
    const double zoom = zoomScale() > 0.0f ? zoomScale() : 1.0;
    const double dash[] = {4.0 / zoom, 3.0 / zoom};
    const auto stroke = [&](const Point& from, const Point& to, const platform::Color& color) {
        platform::BezierPath line;
        line.moveTo(from);
        line.lineTo(to);
        line.setLineWidth(1.0 / zoom);
        line.setLineDash(dash, 0.0);
        context->strokePath(line, color);
    };
    const CLastRulerInfo ruler = pageview::toolsupport::rulerInfo();
    if (ruler.blVisible && ruler.blGridOnOff && pageview::toolsupport::guidesShown()
        && document->getEditMode() == QUBDocument::kNormalMode) {
        const Rect visible = visibleRect();
        const platform::Color red(1.0f, 0.0f, 0.0f, 1.0f);
        stroke({visible.minX(), visible.minY()}, {visible.maxX(), visible.minY()}, red);
        stroke({visible.minX(), visible.minY()}, {visible.minX(), visible.maxY()}, red);
    }
    // The red lines above need no canvas; the green ones do, so the check comes only now.
    const IDesignerController* designer = pageview::toolsupport::designer();
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    if (designer == nullptr || !canvas)
        return;
    const platform::Size size = canvas->getCanvasSize();
    const Point origin = document->getImageOrigin();
    const platform::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    if (designer->showGridLine()) {
        // The centre is measured from the image origin. With the origin at (50, 50) and a canvas
        // of 600 by 400, the lines cross at (350, 250).
        stroke({origin.x + size.width / 2.0, origin.y},
               {origin.x + size.width / 2.0, origin.y + size.height}, green);
        stroke({origin.x, origin.y + size.height / 2.0},
               {origin.x + size.width, origin.y + size.height / 2.0}, green);
    }
    const double left = double(canvas->getCanvasLeftMargin());
    const double top = double(canvas->getCanvasTopMargin());
    // One margin other than zero is enough. Each margin is taken off both sides: on that same
    // canvas, margins of 20 and 10 give a rectangle at (70, 60) of 560 by 380.
    if (designer->showSafeArea() && (left != 0.0 || top != 0.0)) {
        platform::BezierPath margin;
        margin.appendRect(
            Rect(origin.x + left, origin.y + top, size.width - 2 * left, size.height - 2 * top)
                .integral());
        margin.setLineWidth(1.0 / zoom);
        margin.setLineDash(dash, 0.0);
        context->strokePath(margin, green);
    }
}

// ---- Wheel and zoom key ----

bool QUBDrawView::scrollWheel(const QWheelEvent& event)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return false;
    // In crop mode the wheel is reported as handled but does nothing.
    if (document->getEditMode() == QUBDocument::kCropMode)
        return true;
    const Point point = toPage(platform::fromQt(event.position()));
    const undo::PaintObjPtr top = document->objectAt(&point);
    if (top && top->isPhoto() && !top->m_bLock && top->getPaintImgType() == CPaintPhoto::kPhoto
        && document->getEditMode() == QUBDocument::kNormalMode) {
        // Only a photo that is already selected zooms; over an unselected one, false leaves the
        // wheel to the caller.
        if (!isSelected(top.get()))
            return false;
        // One notch of the wheel is one line of the Mac's wheel deltas.
        const float deltaY = float(event.angleDelta().y()) / 120.0f;
        // ZoomInOutPhoto() uses only the sign of the value, so a delta of -240, which gives -2.0,
        // still zooms out by one step. An event with a horizontal part doesn't zoom, yet it is
        // still reported as handled.
        if (event.angleDelta().x() == 0)
            ZoomInOutPhoto(static_cast<CPaintPhoto&>(*top), deltaY);
        InvalObj(*top);
        return true;
    }
    if (const auto* scroll = platform::ScrollView::enclosingScrollView(this);
        scroll != nullptr && scroll->verticalScrollBar()->isVisible())
        select(nullptr, false);
    return false;
}

bool QUBDrawView::performKeyEquivalent(const QKeyEvent& event)
{
    const pageview::ViewKeyEvent key = pageview::ViewKeyEvent::from(event);
    // Only the equals key together with the command modifier is taken. It then counts as handled
    // even when there is no toolbar to click.
    if (key.keyCode != platform::Keys::kEqual || !key.hasModifier(platform::Keys::kCommandKeyMask))
        return false;
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->clickZoomIn();
    return true;
}

// ---- Small geometry ----

bool QUBDrawView::areaIntersectsObject(const Rect& rect) const
{
    const QUBDocument* document = qubDocument();
    if (document == nullptr)
        return false;
    // The test uses each object's position rectangle and stops at the first one that meets the
    // area.
    for (const undo::PaintObjPtr& object : document->getObjects())
        if (object && object->getPosition().intersects(rect))
            return true;
    return false;
}

Rect QUBDrawView::inflate(const Rect& rect, double dx, double dy)
{
    // The origin moves by the margin once and the size grows by it twice, so the centre stays put.
    // A rectangle at (10, 20) of 100 by 50, inflated by 5 and 3, becomes (5, 17) of 110 by 56.
    return {rect.minX() - dx, rect.minY() - dy, rect.width() + 2 * dx, rect.height() + 2 * dy};
}
