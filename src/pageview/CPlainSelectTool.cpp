/*
 * Selects and moves page objects with the mouse and the arrow keys. The press decides the gesture:
 * a net on empty page, a move on an object, or none after a command click. Drags then either
 * stretch the net rectangle or shift the selection, and the release turns the result into a net
 * selection or a recorded undo step. The gesture, the pending action and the last point live in
 * the tool between these calls, so they are reset at the press.
 */
#include "pageview/CPlainSelectTool.h"

#include "pageview/QUBDrawView.h"

#include "UndoManager/CMoveAction.h"
#include "pageobjects/CPaintObj.h"
#include "UndoManager/UndoActionIds.h"

#include <cmath>

namespace {

constexpr std::uint32_t kMoveActionId = UndoActionIds::kMove;

platform::Rect offsetPosition(const CPaintObj& object, double dx, double dy)
{
    return object.getPosition().offsetBy(dx, dy);
}

// Works on its own list of the selected objects, taken before the first one moves. Locked objects
// are skipped but stay selected.
void moveBy(QUBDrawView& view, double dx, double dy)
{
    const PaintObjList selected = view.selection();
    for (const PaintObjPtr& object : selected) {
        if (!object || object->m_bLock)
            continue;
        // Invalidated before and after the move, so that both the old and the new place are
        // repainted.
        view.InvalObj(*object);
        object->moveTo(offsetPosition(*object, dx, dy));
        view.InvalObj(*object);
    }
}

} // namespace

CPlainSelectTool::CPlainSelectTool() : CDrawTool(kSelect) {}

CPlainSelectTool::~CPlainSelectTool() = default;

void CPlainSelectTool::onLButtonDown(QUBDrawView* view, const ViewMouseEvent& event,
                                     const platform::Point& point)
{
    // The base call records the down point that the net rectangle is later measured from.
    CDrawTool::onLButtonDown(view, event, point);
    m_gesture = Gesture::None;
    m_pendingMove.reset();
    m_moved = false;
    m_lastPoint = point;
    QUBDocument* document = view != nullptr ? view->qubDocument() : nullptr;
    if (document == nullptr)
        return;
    const PaintObjPtr object = document->objectAt(&point);
    const bool toggle = event.hasModifier(platform::Keys::kCommandKeyMask);
    if (!object) {
        // A plain press on empty page clears the selection; with shift or command it is kept so
        // that the net can add to it.
        if (!toggle && !event.hasModifier(platform::Keys::kShiftKeyMask))
            view->select(nullptr, false);
        m_gesture = Gesture::NetSelect;
        return;
    }
    // A command click only switches the object's selection. The gesture stays None, so dragging on
    // from it moves nothing.
    if (toggle) {
        if (view->isSelected(object.get())) {
            object->deSelect();
            view->Deselect(object.get());
        } else {
            view->select(object, true);
        }
        return;
    }
    // An object that is already selected leaves the selection as it is, so several objects can be
    // dragged by pressing on one of them.
    if (!view->isSelected(object.get()))
        view->select(object, event.hasModifier(platform::Keys::kShiftKeyMask));
    m_gesture = Gesture::Move;
}

void CPlainSelectTool::onMouseDrag(QUBDrawView* view, const ViewMouseEvent& event,
                                   const platform::Point& point)
{
    CDrawTool::onMouseDrag(view, event, point);
    if (view == nullptr)
        return;
    if (m_gesture == Gesture::NetSelect) {
        const platform::Point down = c_down();
        // Minimum and absolute difference allow dragging in either direction: from (50, 80) to
        // (20, 100) gives x 20, y 80, width 30, height 20.
        view->paintState.mc_NetSelection = platform::Rect(std::min(down.x, point.x), std::min(down.y, point.y),
                                               std::abs(point.x - down.x), std::abs(point.y - down.y));
        view->update();
        return;
    }
    if (m_gesture != Gesture::Move || view->selection().empty())
        return;
    if (!m_pendingMove) {
        // The move is recorded at the release, as one step, with the positions before the drag.
        m_pendingMove = std::make_unique<CMoveAction>(view, kMoveActionId, view->selection());
        // The view gets a bare pointer; the tool keeps ownership until the release hands the
        // action over.
        view->setLastAction(m_pendingMove.get());
    }
    // Moves by the distance since the previous drag event, not since the press: from x 100, events
    // at 105 and 112 move by 5 and then 7. The last point must therefore be updated after each
    // move.
    moveBy(*view, point.x - m_lastPoint.x, point.y - m_lastPoint.y);
    m_lastPoint = point;
    m_moved = true;
}

void CPlainSelectTool::onLButtonUp(QUBDrawView* view, const ViewMouseEvent& event,
                                   const platform::Point& point)
{
    // The gesture is cleared at once, so drags after the release do nothing, while the local copy
    // still tells what has to be finished.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (view != nullptr && gesture == Gesture::Move && m_pendingMove && m_moved) {
        CMAction::beginStep(view, 1);
        CMAction::record(std::move(m_pendingMove));
    } else if (view != nullptr && gesture == Gesture::NetSelect && !view->paintState.mc_NetSelection.isEmpty()) {
        view->selectWithInRect(view->paintState.mc_NetSelection,
                               event.hasModifier(platform::Keys::kShiftKeyMask) ||
                                   event.hasModifier(platform::Keys::kCommandKeyMask));
        // Emptied after use, or the next release of a net without a drag would select with the old
        // rectangle.
        view->paintState.mc_NetSelection = {};
    }
    m_pendingMove.reset();
    CDrawTool::onLButtonUp(view, event, point);
}

// An arrow key moves the selection by one page unit; y grows downwards, so up is -1. Other keys
// are ignored.
void CPlainSelectTool::moveSelection(QUBDrawView* view, const ViewKeyEvent& event)
{
    if (view == nullptr)
        return;
    switch (event.keyCode) {
    case platform::Keys::kLeftArrow: moveBy(*view, -1, 0); break;
    case platform::Keys::kRightArrow: moveBy(*view, 1, 0); break;
    case platform::Keys::kUpArrow: moveBy(*view, 0, -1); break;
    case platform::Keys::kDownArrow: moveBy(*view, 0, 1); break;
    default: break;
    }
}
