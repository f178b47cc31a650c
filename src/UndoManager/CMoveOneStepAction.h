// Moves one object one place forward or backward in the page's z-order.
#pragma once

#include "UndoManager/CMAction.h"

class CMoveOneStepAction : public CMAction {
public:
    CMoveOneStepAction(IUndoPageView* view, std::uint32_t id, bool forward,
                       undo::PaintObjPtr object);

    void Do() override;
    // Takes back the move, when there was one: an object that could not move (forward from the
    // front, backward from the back) stays where it is.
    void Undo() override;
    void Redo() override;

private:
    // Each answers whether the object moved.
    bool MoveForward() { return moveBy(1); }
    bool MoveBackward() { return moveBy(-1); }
    // Swaps the object with its neighbour in front (+1) or behind (-1), when it has one.
    bool moveBy(int step);
    bool move(bool forward);

    undo::PaintObjPtr m_object;
    bool m_bForward;
    bool m_bMoved = false;
};
