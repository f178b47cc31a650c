/*
 * Hands the base action the flag that puts the object behind the others, and redraws after redo.
 */
#include "UndoManager/CAddHeadAction.h"

CAddHeadAction::CAddHeadAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object)
    : CAddAction(view, id, std::move(object), true)
{
}

void CAddHeadAction::Redo()
{
    CAddAction::Redo();
    redraw();
}
