// Moves objects, keeping their base rectangles beside their positions; made before the move.
#pragma once

#include "UndoManager/CMoveAction.h"

class CObjectMove : public CMoveAction {
public:
    CObjectMove(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects);
};
