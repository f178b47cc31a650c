// Deletes objects from the page; undo puts each back at its old list position.
#pragma once

#include "UndoManager/CMAction.h"

#include <vector>

class CDeleteAction : public CMAction {
public:
    // Notes each object's list position (an object not on the page counts as 0) and keeps the
    // objects sorted by it, back to front.
    CDeleteAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects);

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

    bool isDone() const { return m_bDone; }

private:
    void PerformOperation();

    undo::PaintObjList m_objects;
    std::vector<std::size_t> m_positions;
    bool m_bDone = false;
};
