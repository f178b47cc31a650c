// The selection tool's press, hover, drag, release and double click.
#include "pageview/tools/CSelectTool.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/tools/ToolSupport.h"
#include "pageview/view/QUBDrawView.h"

#include "UndoManager/CMoveAction.h"
#include "UndoManager/CObjectMove.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/GridLine.h"

#include <algorithm>
#include <cmath>

using Keys = platform::Keys;
using platform::Point;
using platform::Rect;

namespace {

// The hit test of the tools asks for the handles at this resolution.
constexpr int kHitTestDpi = 300;
// The centre outline width a handle-9 drag of a shape switches on for the drag.
constexpr int kTemporaryOutlineWidth = 2;

// Handle 9 is odd as well but is no corner; callers test for it separately, since it turns a photo
// but sets the roundness of a shape.
bool isCorner(int handle)
{
    return handle == 1 || handle == 3 || handle == 5 || handle == 7;
}

bool isEdgeMiddle(int handle)
{
    return handle == 2 || handle == 4 || handle == 6 || handle == 8;
}

// Without a document the normal mode is assumed.
int documentEditMode(const QUBDocument* document)
{
    return document != nullptr ? document->getEditMode() : CPaintObj::kEditModeNormal;
}

// One outline of the three with a width other than 0 is enough.
bool hasOutline(const CPaintObj& shape)
{
    return shape.getIntPropertyValue(EffectProperty::CenterOutlineWidth) != 0
        || shape.getIntPropertyValue(EffectProperty::InnerOutlineWidth) != 0
        || shape.getIntPropertyValue(EffectProperty::OuterOutlineWidth) != 0;
}

} // namespace

// The gesture state is static because CRectTool writes it too: its press sets the mode, handle and
// last point for the drag that this tool then carries out.
int CSelectTool::selectMode = CSelectTool::kModeNone;
// 0 means no handle, 1 to 9 are handles that resize or turn, and from 10 on a press moves the
// object.
int CSelectTool::nDragHandle = 0;
// The fixed corner of the rubber band; unlike lastPoint it stays put during the drag.
Point CSelectTool::atMouseDown;
Point CSelectTool::lastPoint;
// Undo state of a handle drag: 1 after a press on a handle, 2 once the drag has passed the point
// of recording its step. This keeps a whole drag to one step.
int CSelectTool::nMoveon = 0;
// Set by a drag in move mode and cleared by finishMove, so a press and release without a drag
// records no move.
bool CSelectTool::makeMoveAction = false;
// True while a shape wears the temporary outline of a handle 9 drag; the release takes the outline
// off again.
bool CSelectTool::m_bNoOutlineSize = false;

CSelectTool::CSelectTool()
    : CDrawTool(kSelect)
{
}

CSelectTool::~CSelectTool() = default;

void CSelectTool::changeMode(int)
{
    // The argument is not looked at: whatever mode is passed, the tool is put into moving.
    selectMode = kModeMove;
}

void CSelectTool::fixMovingDirection(const Point& point)
{
    // 2 stands for vertical and 1 for horizontal. A change in y decides: from (10, 10) to (14, 11)
    // gives 2, and 1 is left for a point at the same height. Shift drags are held to this
    // direction.
    m_nMovingDirection = point.y != m_ptLBPoint.y ? 2 : 1;
}

// ---- Press ----

void CSelectTool::onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                                const Point& point)
{
    // Both points start at the press: one for finding the direction of the movement, the other as
    // the rubber band's corner.
    m_ptLBPoint = atMouseDown = point;
    m_nMovingDirection = 0;
    selectMode = kModeNone;
    // A move left pending by an earlier drag that never ended is dropped.
    m_pendingMove.reset();
    undo::PaintObjPtr candidate;
    if (view != nullptr && view->qubDocument() != nullptr) {
        // The handles of a single selected object come first, so that they can be grasped even
        // where another object lies under the pointer. Only when this settles no mode is an object
        // looked for.
        pressHitTest(*view, event, point, candidate);
        // False means a Command click, which has done its work on the selection; the press ends
        // without recording lastPoint or the shared press point.
        if (selectMode == kModeNone && !pressOnCandidate(*view, event, point, candidate))
            return;
        // No mode yet means that nothing was hit or that rotation mode kept a hit from becoming a
        // move. The selection is cleared unless Shift is held, and a rubber band starts outside
        // rotation mode.
        if (selectMode == kModeNone) {
            if (!event.hasModifier(Keys::kShiftKeyMask))
                view->select(nullptr, false);
            if (view->m_rotate == 0)
                selectMode = kModeNetSelection;
        }
    }
    lastPoint = point;
    CDrawTool::onLButtonDown(view, event, point);
}

void CSelectTool::pressHitTest(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                               const Point& point, undo::PaintObjPtr& candidate)
{
    // With none or several selected there are no handles to press. nDragHandle then keeps its
    // earlier value, which is why dragSelection also checks the mode.
    if (view.selection().size() != 1)
        return;
    candidate = view.selection().front();
    if (!candidate)
        return;
    candidate->ptOld = {};
    const int mode = documentEditMode(view.qubDocument());
    nDragHandle = candidate->hitTest(point, view.zoomScale(), &view, true, true, mode, kHitTestDpi);
    const bool rotationHandle = isCorner(nDragHandle) || (nDragHandle == 9 && candidate->isPhoto());
    // The rotate flag comes from the last hover, which saw whether the pointer was on the outer
    // ring of a handle. So the outcome of a press depends on the mouse move before it. In crop
    // mode a photo needs just the flag, whichever handle is hit.
    const bool rotationStart = (view.m_blRotateFlag && rotationHandle && view.m_rotate == 0)
        || (mode == CPaintObj::kEditModeCrop && candidate->isPhoto() && view.m_blRotateFlag);
    if (rotationStart) {
        // A locked object does not start turning; the mode stays at none and the press goes on to
        // pressOnCandidate.
        if (!candidate->m_bLock) {
            selectMode = kModeRotate;
            view.onSetRotationMode();
            // The tracker gets the press after the view has entered rotation mode, since its
            // SetPosition would clear the start angle stored here.
            view.rotateTracker()->OnLButtonDown(event.modifierFlags, point);
        }
    } else if (nDragHandle >= 1 && nDragHandle <= 9 && view.m_rotate == 0) {
        selectMode = kModeResize;
        // Arms the undo step; it is recorded with the first drag, so a press that changes nothing
        // leaves none.
        nMoveon = 1;
    } else if (nDragHandle == 0) {
        // A press beside the selected object's handles and body leaves rotation mode.
        view.m_rotate = 0;
    }
    if (nDragHandle >= 10)
        selectMode = kModeMove;
}

// Chooses the object for a press that no handle took, and updates selection, mode and cursor.
// Answers false only for a Command click. The view must have a document; the caller has checked
// that.
bool CSelectTool::pressOnCandidate(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                                   const Point& point, undo::PaintObjPtr& candidate)
{
    QUBDocument* document = view.qubDocument();
    // With Alt the last selected object is taken without regard to what lies under the pointer, so
    // an object covered by others can still be dragged.
    if (event.hasModifier(Keys::kAlternateKeyMask))
        candidate = view.selection().empty() ? nullptr : view.selection().back();
    else
        candidate = document->objectAt(&point);
    // True with the mode still at none: the caller then treats the press as one on empty ground.
    if (!candidate)
        return true;
    // Command toggles the object in the selection and starts no drag.
    if (event.hasModifier(Keys::kCommandKeyMask)) {
        if (view.isSelected(candidate.get()))
            view.Deselect(candidate.get());
        else
            view.select(candidate, true);
        return false;
    }
    const bool shift = event.hasModifier(Keys::kShiftKeyMask);
    if (view.m_rotate == 0)
        selectMode = kModeMove;
    // An unlocked photo in normal mode, clip art apart, is special: a plain drag shifts the
    // picture inside its frame, and Shift is needed to move the frame itself. Other objects move
    // with a plain drag, and Shift adds them to the selection.
    if (candidate->isPhoto() && document->getEditMode() == CPaintObj::kEditModeNormal
        && !candidate->m_bLock && candidate->getPaintImgType() != CPaintPhoto::kClipArt) {
        if (shift) {
            selectMode = kModeMove;
            view.showDocumentCursor(pageview::toolsupport::kCursorMoveObject);
            view.select(candidate, true);
        } else {
            selectMode = kModePhotoPan;
            view.select(candidate, false);
        }
    } else {
        view.select(candidate, shift);
    }
    // The open hand announces panning and the closed hand moving. The cursor for a photo moved
    // with Shift was set above, and a locked object gets none here.
    if (candidate->isPhoto() && selectMode == kModePhotoPan)
        view.showDocumentCursor(pageview::toolsupport::kCursorOpenHand);
    else if (!candidate->isPhoto() && selectMode == kModeMove && !candidate->m_bLock)
        view.showDocumentCursor(pageview::toolsupport::kCursorClosedHand);
    return true;
}

// ---- Hover ----

void CSelectTool::onMouseMove(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                              const Point& point)
{
    QUBDocument* document = view != nullptr ? view->qubDocument() : nullptr;
    if (document == nullptr)
        return;
    // Told to hoverSelected, so that its plain arrow or hand does not replace the cursor of a
    // guide under the pointer.
    bool guideCursorShown = false;
    if (pageview::toolsupport::guidesShown()
        && document->getEditMode() == CPaintObj::kEditModeNormal) {
        if (const std::shared_ptr<GridLine> guide = pageview::toolsupport::guideAt(point)) {
            int cursor = guide->getGirddLine_Direction() == 0
                ? pageview::toolsupport::kCursorGuideHorizontal
                : pageview::toolsupport::kCursorGuideVertical;
            // A locked guide cannot be dragged, so the lock replaces the direction cursor.
            if (guide->getGridLineLock())
                cursor = pageview::toolsupport::kCursorLock;
            view->showDocumentCursor(cursor);
            // The arrow is set here only with nothing selected; otherwise hoverSelected or the
            // last cursor decides.
            guideCursorShown = true;
        } else if (c_drawShape() == kSelect && view->selection().empty()) {
            view->showDocumentCursor(pageview::toolsupport::kCursorArrow);
        }
    }
    if (m_nMovingDirection == 0)
        fixMovingDirection(point);
    // CRectTool forwards its moves here while a drawing shape is current; for those the guide
    // cursor and direction are all that applies.
    if (c_drawShape() != kSelect)
        return;
    if (view->selection().size() == 1)
        hoverSelected(*view, event, point, guideCursorShown);
    else if (view->m_rotate == 0)
        CDrawTool::onMouseMove(view, event, point);
}

// Picks the cursor for the one selected object and sets the view's rotate flag, which the next
// press reads to choose between turning and resizing. Cursors are set from general to specific, so
// a later one replaces an earlier one.
void CSelectTool::hoverSelected(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                                const Point& point, bool guideCursorShown)
{
    const undo::PaintObjPtr object = view.selection().front();
    if (!object)
        return;
    QUBDocument* document = view.qubDocument();
    const int mode = document->getEditMode();
    const bool cropMode = mode == CPaintObj::kEditModeCrop;
    const float zoom = view.zoomScale();
    const int handle = object->hitTest(point, zoom, &view, true, true, mode, kHitTestDpi);
    const int dpi = document->getDPI();
    const bool inside = object->getPosition().containsPoint(point);
    if (object->m_bLock) {
        view.showDocumentCursor(inside ? object->getHandleCursor(handle)
                                       : pageview::toolsupport::kCursorArrow);
    } else {
        if (!guideCursorShown) {
            // Matches the press: where a plain drag would pan the photo, the pointing hand is
            // shown.
            const bool pannable = inside && object->isPhoto() && !cropMode
                && object->getPaintImgType() != CPaintPhoto::kClipArt;
            view.showDocumentCursor(pannable ? pageview::toolsupport::kCursorPointingHand
                                             : pageview::toolsupport::kCursorArrow);
        }
        // Starts from false at each hover over an unlocked object; only the scan of the handles
        // below can raise it again.
        view.m_blRotateFlag = false;
    }
    // The outer ring of a corner handle turns the object; its inner part resizes.
    const bool scan = (handle != 0 && mode == CPaintObj::kEditModeNormal
                       && !object->isMultiLineTextObject())
        || (cropMode && object->isPhoto());
    if (scan) {
        // Handle rectangles may overlap; the loop does not stop at the first match, so the highest
        // numbered handle under the pointer decides.
        for (int i = 1; i <= object->getHandleCount(); ++i) {
            if (!isCorner(i) && !(i == 9 && object->isPhoto()))
                continue;
            const Rect rect = object->getHandleRect(i, &view, zoom, dpi, mode);
            if (!rect.containsPoint(point))
                continue;
            // A quarter is taken off each side: of an 8 by 8 handle the middle 4 by 4 resizes and
            // the ring of 2 around it turns.
            const Rect inner = rect.insetBy(rect.width() / 4.0, rect.height() / 4.0);
            // Handle 9 of a photo turns over its whole area, having no resizing part. Crop mode
            // never raises the flag.
            view.m_blRotateFlag = (!inner.containsPoint(point) || i == 9) && !cropMode;
        }
    }
    if (handle != 0) {
        view.showDocumentCursor(object->getHandleCursor(handle));
        const bool turnable = isCorner(handle) || (handle == 9 && object->isPhoto())
            || (cropMode && object->isPhoto());
        // Lines and multi-line texts keep the ordinary handle cursor, even with the flag raised.
        if (turnable && view.m_blRotateFlag && !object->isLineObject()
            && !object->isMultiLineTextObject())
            view.showDocumentCursor(object->getRotationCursor(handle));
    } else if (view.m_rotate == 0) {
        CDrawTool::onMouseMove(&view, event, point);
    }
}

// ---- Drag ----

void CSelectTool::onMouseDrag(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                              const Point& point)
{
    QUBDocument* document = view != nullptr ? view->qubDocument() : nullptr;
    if (document == nullptr) {
        CDrawTool::onMouseDrag(view, event, point);
        return;
    }
    // Panning goes on only while the pointer is over a selected photo. It needs lastPoint from the
    // previous event, so it comes before the update below.
    if (selectMode == kModePhotoPan) {
        const undo::PaintObjPtr top = document->objectAt(&point);
        if (top && top->isPhoto() && view->isSelected(top.get()))
            static_cast<CPaintPhoto&>(*top).panningInView(view, lastPoint, point);
    }
    const double dx = point.x - lastPoint.x;
    const double dy = point.y - lastPoint.y;
    // A guide being dragged takes the whole event, so the selection stays where it is.
    if (dragGuide(*view, point))
        return;
    if (m_nMovingDirection == 0)
        fixMovingDirection(point);
    const undo::PaintObjList& selection = view->selection();
    // The range test relies on the numeric order of the mode constants; renumbering them changes
    // which modes report to the panel, here and at the release.
    if (selectMode >= kModeMove && selectMode <= kModeRotate && !selection.empty()) {
        const undo::PaintObjPtr& first = selection.front();
        if (selectMode == kModeMove && first && !first->m_bLock && !first->isPhoto())
            view->showDocumentCursor(pageview::toolsupport::kCursorClosedHand);
        pageview::toolsupport::tellInfoPanelDragged(selection, point);
    }
    if (selectMode == kModeMove && view->m_rotate == 0) {
        makeMoveAction = true;
        if (view->canAddNewAction() && !selection.empty()) {
            // Recorded at the release, with the positions from before the drag.
            m_pendingMove = std::make_unique<CMoveAction>(view, undo::actionids::kMove, selection);
            // The view gets a bare pointer while m_pendingMove keeps ownership; finishMove
            // compares the two before it records the step.
            view->setLastAction(m_pendingMove.get());
        }
    }
    // Must follow the creation of the pending move, which has to see the objects before they are
    // shifted.
    dragSelection(*view, event, point, dx, dy);
    lastPoint = point;
    // A line snapped with Shift is finished for this event; going on would add nothing but the
    // steps for other modes and shapes.
    if (snapDraggedLine(*view, event, point))
        return;
    if (selectMode == kModeNetSelection)
        dragNetSelection(*view, point);
    if (selectMode == kModeRotate && c_drawShape() == kSelect && selection.size() == 1) {
        view->rotateTracker()->OnMouseMove(event.modifierFlags, point);
        view->update();
    }
    s_last = point;
    if (c_drawShape() == kSelect)
        CDrawTool::onMouseDrag(view, event, point);
    m_ptLBPoint = point;
    dragShapeOutline(*view);
    dragPositionMarks(*view);
}

// Answers true when a guide took the drag, even if it did not move. Guides move in normal edit
// mode only, and a locked one lets the drag go on to the selection.
bool CSelectTool::dragGuide(QUBDrawView& view, const Point& point)
{
    QUBDocument* document = view.qubDocument();
    if (!pageview::toolsupport::guidesShown()
        || document->getEditMode() != CPaintObj::kEditModeNormal
        || !pageview::toolsupport::flagStart())
        return false;
    const std::shared_ptr<GridLine> guide = pageview::toolsupport::currentGuide();
    if (!guide || guide->getGridLineLock())
        return false;
    const Rect bounds = view.bounds();
    // Near the view's border the guide stays where it was, yet the drag still counts as its own,
    // so objects do not start moving.
    if (point.x < bounds.minX() + kGuideDragEdge || point.x >= bounds.maxX() - kGuideDragEdge
        || point.y < bounds.minY() + kGuideDragEdge || point.y >= bounds.maxY() - kGuideDragEdge)
        return true;
    // Kept because both the old and the new band have to be repainted; without the old one the
    // guide would leave a trace.
    const Rect before = guide->getGirddLineRect();
    // Direction 0 is a horizontal guide: it spans the view's width and takes only y from the
    // pointer. Its rectangle reaches kGuideHalfBand to either side of the line.
    if (guide->getGirddLine_Direction() == 0) {
        view.showDocumentCursor(pageview::toolsupport::kCursorGuideDragHorizontal);
        guide->setGirddLine_Start_Point({bounds.minX(), point.y});
        guide->setGirddLine_End_Point({bounds.maxX(), point.y});
        guide->setGirddLineRect(
            {bounds.minX(), point.y - kGuideHalfBand, bounds.width(), 2 * kGuideHalfBand});
    } else {
        view.showDocumentCursor(pageview::toolsupport::kCursorGuideDragVertical);
        guide->setGirddLine_Start_Point({point.x, bounds.minY()});
        guide->setGirddLine_End_Point({point.x, bounds.maxY()});
        guide->setGirddLineRect(
            {point.x - kGuideHalfBand, bounds.minY(), 2 * kGuideHalfBand, bounds.height()});
    }
    view.setNeedsDisplayInRect(before);
    view.setNeedsDisplayInRect(guide->getGirddLineRect());
    pageview::toolsupport::updateInfoPanel(point);
    return true;
}

void CSelectTool::dragSelection(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                                const Point& point, double dx, double dy)
{
    const bool shift = event.hasModifier(Keys::kShiftKeyMask);
    // A copy, so the loop does not depend on the view's list staying unchanged while the objects
    // are moved.
    const undo::PaintObjList selected = view.selection();
    for (const undo::PaintObjPtr& object : selected) {
        if (!object)
            continue;
        if (selectMode == kModeMove && view.m_rotate == 0) {
            double moveX = dx;
            double moveY = dy;
            // Shift holds the move to one axis: with a step of (5, 3), direction 1 gives (5, 0)
            // and direction 2 gives (0, 3).
            if (shift && m_nMovingDirection == 1)
                moveY = 0.0;
            else if (shift && m_nMovingDirection == 2)
                moveX = 0.0;
            object->moveTo(object->getPosition().offsetBy(moveX, moveY));
        } else if (nDragHandle != 0 && (selectMode == kModeResize || selectMode == kModeRotate)) {
            // Only a gesture that began on a handle resizes: a handle left over from an earlier
            // press never resizes a photo being panned or a selection behind a rubber band.
            if (nMoveon == 1 && view.canAddNewAction()) {
                // Recorded before the handle moves and for the whole selection at once. The state
                // then goes to 2, so later events and the remaining objects add no further step.
                CMAction::beginStep(&view, 1);
                if (CObjectMove* step = CMAction::record(std::make_unique<CObjectMove>(
                        &view, undo::actionids::kObjectMove, selected)))
                    step->Finish();
                nMoveon = 2;
            }
            if (!object->isText()) {
                // moveHandleTo answers the handle to go on with, which is kept for the next event.
                // In rotation mode the object is merely repainted, as the tracker follows the
                // pointer.
                if (selectMode != kModeRotate)
                    nDragHandle = object->moveHandleTo(nDragHandle, point, &view, view.zoomScale());
                view.InvalObj(*object);
            }
        }
        object->bMDrag = true;
    }
}

// Runs after dragSelection has already put the handle at the pointer; with Shift it moves the
// handle again, to the snapped point. True tells the caller to stop there.
bool CSelectTool::snapDraggedLine(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                                  const Point& point)
{
    const undo::PaintObjList& selection = view.selection();
    if (selection.empty() || !selection.front())
        return false;
    if (selection.size() == 1 && selection.front()->m_bLock)
        view.showDocumentCursor(pageview::toolsupport::kCursorLock);
    const undo::PaintObjPtr line = selection.front();
    if (!line->isLineObject())
        return false;
    // Recorded here because the caller returns before its own update when the line was snapped.
    s_last = point;
    if (!event.hasModifier(Keys::kShiftKeyMask))
        return false;
    const Point anchor = isEdgeMiddle(nDragHandle) ? line->getPosition().origin
                                                   : line->getBaseRect().origin;
    nDragHandle = line->moveHandleTo(nDragHandle, snapLineTo45(anchor, point), &view,
                                     view.zoomScale());
    view.InvalObj(*line);
    return true;
}

// Turns the point about the anchor down to the next lower multiple of 45 degrees, keeping the
// distance in whole units. From (0, 0), the point (10, 12) lies at about 50 degrees and 15.6 away;
// that becomes 45 degrees and 15, hence (10, 10).
Point CSelectTool::snapLineTo45(const Point& anchor, const Point& point)
{
    constexpr double kPi = 3.14;
    const double angle = std::atan2(anchor.y - point.y, anchor.x - point.x);
    const double degrees = angle * 180.0 / kPi + 180.0;
    // The whole-number division drops the remainder: 50 / 45 * 45 is 45, and 100 gives 90.
    const int snapped = int(degrees) / 45 * 45;
    const double dx = anchor.x - point.x;
    const double dy = anchor.y - point.y;
    const int radius = int(std::sqrt(dx * dx + dy * dy));
    const double radians = snapped * kPi / 180.0;
    return {anchor.x + int(radius * std::cos(radians)), anchor.y + int(radius * std::sin(radians))};
}

void CSelectTool::dragNetSelection(QUBDrawView& view, const Point& point)
{
    Rect& net = view.paintState.mc_NetSelection;
    const Rect shrunk = net.insetBy(1.0, 1.0);
    // Minimum and absolute difference give a rectangle of positive size whichever way the drag
    // goes: from (50, 50) to (20, 70) it is (20, 50) with a size of 30 by 20.
    net = Rect(std::min(atMouseDown.x, point.x), std::min(atMouseDown.y, point.y),
               std::abs(point.x - atMouseDown.x), std::abs(point.y - atMouseDown.y));
    // While the band grows, the new rectangle covers the old one and is repainted; otherwise the
    // old one is, so that its edge disappears.
    view.setNeedsDisplayInRect(net.containsRect(shrunk) ? net : shrunk);
}

void CSelectTool::dragShapeOutline(QUBDrawView& view)
{
    const undo::PaintObjList& selection = view.selection();
    if (selection.empty() || !selection.front() || !selection.front()->isShape())
        return;
    CPaintObj& shape = *selection.front();
    if (nDragHandle != 0) {
        if (nDragHandle == 9) {
            // The roundness handle needs an outline path to follow.
            if (!hasOutline(shape)) {
                m_bNoOutlineSize = true;
                shape.setProperty(EffectProperty::CenterOutlineWidth, kTemporaryOutlineWidth);
            }
            // Comes after the width is set, as the path is sought from the outline.
            shape.detectOutline();
        }
        view.InvalObj(shape);
    }
    // Done for a moved shape too, with no handle held, so that the base rectangle follows the
    // drag.
    shape.updateBaseRect();
}

// Repaints the ruler position marks of a single selected object: first the areas noted in the
// view, then strips from the view's left and top edges to the object.
void CSelectTool::dragPositionMarks(QUBDrawView& view)
{
    const undo::PaintObjList& selection = view.selection();
    if (selection.size() != 1 || !selection.front()
        || !pageview::toolsupport::rulerInfo().m_bCutCurrentPos)
        return;
    view.setNeedsDisplayInRect(view.m_rcHorPosRect);
    view.setNeedsDisplayInRect(view.m_rcVerPosRect);
    const CPaintObj& object = *selection.front();
    // A line is marked at its handle 5. Other rectangles are standardized first, so one with a
    // negative width or height still gives its smallest x and y.
    const Point p = object.isLineObject() ? object.getHandle(5)
                                          : object.getPosition().standardized().origin;
    const Rect bounds = view.bounds();
    // Strips 5 units thick round the mark: for (100, 40) in a view starting at 0 they are (0, 38)
    // sized 100 by 5, and (98, 0) sized 5 by 40.
    view.setNeedsDisplayInRect({bounds.minX(), p.y - 2.0, p.x - bounds.minX(), 5.0});
    view.setNeedsDisplayInRect({p.x - 2.0, bounds.minY(), 5.0, p.y - bounds.minY()});
}

// ---- Release ----

void CSelectTool::finishMove(QUBDrawView& view)
{
    // A move of any number of objects is one undo step, finished here like the move of one:
    // left pending, it could not be undone and would block the steps after it.
    if (view.lastAction() != nullptr && makeMoveAction && selectMode == kModeMove
        && !view.selection().empty()) {
        // The pending move is recorded only if it is still the view's last action; if another took
        // its place, it is dropped below.
        if (m_pendingMove && view.lastAction() == m_pendingMove.get()
            && !m_pendingMove->IsFinished()) {
            CMAction::beginStep(&view, 1);
            // Ownership passes to record, which may answer null when no step was taken.
            if (CMoveAction* move = CMAction::record(std::move(m_pendingMove)))
                move->Finish();
        }
        makeMoveAction = false;
    }
    m_pendingMove.reset();
}

void CSelectTool::onLButtonUp(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                              const Point& point)
{
    QUBDocument* document = view != nullptr ? view->qubDocument() : nullptr;
    if (document == nullptr) {
        m_pendingMove.reset();
        CDrawTool::onLButtonUp(view, event, point);
        return;
    }
    // Comes first, while the mode and the view's last action are still those of the drag.
    finishMove(*view);
    const undo::PaintObjList& selection = view->selection();
    if (view->lastAction() != nullptr && selectMode == kModePhotoPan && selection.size() == 1
        && view->m_nUndoRedoForZoom == 2)
        view->m_nUndoRedoForZoom = -1;

    undo::PaintObjPtr reference = document->objectAt(&point);
    // Outside crop mode the last selected object takes precedence over the one under the pointer;
    // it is the one snapped to the grid below.
    if (!selection.empty() && document->getEditMode() != CPaintObj::kEditModeCrop) {
        reference = selection.back();
        if (reference)
            reference->Select();
    }
    if (selectMode == kModeResize && selection.size() == 1 && nDragHandle != 0 && reference
        && reference->isText()) {
        view->select(reference, false);
        view->select(reference, true);
    }
    if (selectMode == kModeNetSelection) {
        // The rectangle is used before it is cleared; the repaint then removes the band from the
        // screen.
        view->selectWithInRect(view->paintState.mc_NetSelection, true);
        view->paintState.mc_NetSelection = {};
        view->update();
    } else if (selectMode != kModeNone) {
        m_bSecondClick = true;
    }
    if (const IAppInfo* info = pageview::toolsupport::appInfo();
        info != nullptr && info->snapToGridOn())
        snapToGrid(reference, view);
    // After a move, resize or rotation the panel is told the selection as the drag (and the
    // snap) left it; after anything else it refreshes itself.
    if (selectMode >= kModeMove && selectMode <= kModeRotate)
        pageview::toolsupport::tellInfoPanelDragged(selection, point);
    else
        pageview::toolsupport::updateInfoPanel(point);
    if (!selection.empty() && selection.front()) {
        CPaintObj& first = *selection.front();
        if (first.isShape() && nDragHandle != 0) {
            if (m_bNoOutlineSize) {
                m_bNoOutlineSize = false;
                // Back to 0 is the exact earlier state, because the temporary width is given only
                // to a shape whose three outline widths were all 0.
                first.setProperty(EffectProperty::CenterOutlineWidth, 0);
            }
            first.m_bValueChanged = true;
            first.notifyOutline();
            first.updateBaseRect();
            view->update();
        }
        if (selectMode == kModeMove || selectMode == kModeResize)
            view->InvalObj(first);
    }
    // The base handler comes last, since after a click it changes the current shape number. Mode
    // and handle are left standing; the next press resets the mode.
    CDrawTool::onLButtonUp(view, event, point);
}

void CSelectTool::onLButtonDblClk(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                                  const Point& point)
{
    QUBDocument* document = view != nullptr ? view->qubDocument() : nullptr;
    if (document != nullptr && event.hasModifier(Keys::kShiftKeyMask)) {
        // The presses of a Shift double click add the object to the selection; this takes it out
        // again.
        if (const undo::PaintObjPtr top = document->objectAt(&point))
            view->Deselect(top.get());
    }
    CDrawTool::onLButtonDblClk(view, event, point);
}
