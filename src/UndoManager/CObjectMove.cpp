/*
 * Selects the move action's variant that includes base rectangles.
 */
#include "UndoManager/CObjectMove.h"

CObjectMove::CObjectMove(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects)
    : CMoveAction(view, id, objects, true)
{
}
