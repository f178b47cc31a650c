// Moves objects; made before the move, with their old positions.
#pragma once

#include "UndoManager/CMAction.h"
#include "UndoManager/PositionSwap.h"

class CMoveAction : public CMAction {
public:
    CMoveAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects);

    void Do() override;
    void Undo() override;
    void Redo() override;

protected:
    // withBases: the base rectangles are kept as well.
    CMoveAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects,
                bool withBases);

private:
    void PerformOperation(bool withBases);

    PositionSwap m_swap;
    bool m_bWithBases;
};
