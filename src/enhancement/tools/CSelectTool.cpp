/*
 * Turns a press, drag and release into a selection change, a move or a resize. The press picks
 * selectMode and, for a resize, nDragHandle; the drag acts on those two and installs a pending
 * action; the release has that action done if it is still unfinished. lastPoint advances with the
 * drag, while lastPoint1 stays at the press. The creation tools forward their own drags and
 * releases here, so the drag code must also work when this tool's press handler did not run.
 */
#include "enhancement/tools/CSelectTool.h"

#include "enhancement/actions/ShapeActions.h"
#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"

#include <memory>

namespace enhancement {

void CSelectTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                                const platform::Point& point)
{
    selectMode = kSelectNone;
    const auto& selection = view.selection();
    // Handles are tried before shapes, so a handle lying over another shape still resizes. With
    // none or several selected, nDragHandle keeps its old value and selectMode alone rules out a
    // resize.
    if (selection.size() == 1) {
        nDragHandle = selection.front()->hitTest(point, &view, true);
        if (nDragHandle != 0)
            selectMode = kSelectSize;
    }
    if (selectMode == kSelectNone) {
        QUBMacEnhancementDocument* document = view.enhancementDocument();
        CDrawObj* object = document ? document->objectAt(point) : nullptr;
        const bool shift = event.modifiers & Qt::ShiftModifier;
        if (object) {
            selectMode = kSelectMove;
            // Pressing a shape that is already selected leaves the selection alone, so a group can
            // be dragged by any of its members.
            if (!view.isSelected(object))
                view.select(object, shift);
        } else {
            if (!shift)
                view.select(nullptr, false);
            selectMode = kSelectEmpty;
        }
    }
    view.clearSelection();
    lastPoint = point;
    lastPoint1 = point;
    CDrawTool::onLButtonDown(view, event, point);
}

void CSelectTool::onMouseDrag(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    if (selectMode == kSelectEmpty)
        return;
    // Steps are relative to the previous event: from (10, 10) to (13, 8) the shapes move by (3,
    // -2), and lastPoint then becomes (13, 8).
    const double dx = point.x - lastPoint.x;
    const double dy = point.y - lastPoint.y;
    const std::vector<CDrawObj*> selection = view.selection();
    if (selectMode == kSelectMove) {
        if (view.canAddNewAction())
            view.setPendingAction(std::make_unique<CMoveAction>(&view, actionid::kMove, selection));
        for (CDrawObj* object : selection) {
            // Invalidated before and after the move, so both the old and the new area are
            // repainted.
            view.invalidateObject(object);
            object->moveTo(object->m_position.offsetBy(dx, dy), &view);
            view.invalidateObject(object);
        }
    } else if (selectMode == kSelectSize && nDragHandle != 0) {
        for (CDrawObj* object : selection) {
            const int before = nDragHandle;
            // The shape may answer with a different handle, which the following drag events then
            // use.
            nDragHandle = object->moveHandleTo(nDragHandle, point, &view);
            if (view.canAddNewAction())
                view.setPendingAction(std::make_unique<CSizeAction>(
                    &view, actionid::kSize, nDragHandle, lastPoint, object));
            // A change of handle closes the running action and starts another for the new handle,
            // this time with the press point lastPoint1.
            if (nDragHandle != before) {
                if (CMAction* last = view.lastAction())
                    last->Finish();
                if (view.canAddNewAction())
                    view.setPendingAction(std::make_unique<CSizeAction>(
                        &view, actionid::kSize, nDragHandle, lastPoint1, object));
            }
            view.invalidateObject(object);
        }
    }
    lastPoint = point;
    if (selectMode == kSelectSize && !selection.empty())
        view.setCursorNamed(selection.front()->getHandleCursor(nDragHandle));
}

void CSelectTool::onMouseMove(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    // A creation tool sets its own cursor before forwarding the move; as it is then the active
    // tool, returning here keeps that cursor.
    if (view.activeTool() != this || view.selection().size() != 1)
        return;
    const CDrawObj* object = view.selection().front();
    view.setCursorNamed(object->getHandleCursor(object->hitTest(point, &view, true)));
}

void CSelectTool::onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                              const platform::Point& point)
{
    CMAction* last = view.lastAction();
    if (last && last->GetID() == actionid::kMove && !last->IsFinished())
        view.doLastAction();
    // Read again because doLastAction may have changed which action is last.
    last = view.lastAction();
    if (selectMode == kSelectSize && view.selection().size() == 1 && nDragHandle != 0 && last
        && last->GetID() == actionid::kSize && !last->IsFinished())
        view.doLastAction();
    if (selectMode == kSelectMove || selectMode == kSelectSize)
        m_bSecondClick = true;
    CDrawTool::onLButtonUp(view, event, point);
}

void CSelectTool::onSelect()
{
    CSelTool_UIupdater(m_sidebar).Update_UI_Tool_OnEnter();
}

void CSelectTool::onDeSelect()
{
    CSelTool_UIupdater(m_sidebar).Update_UI_Tool_OnLeave();
}

} // namespace enhancement
