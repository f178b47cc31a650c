// Pastes the objects on the pasteboard on top of the page; they stay selected.
#pragma once

#include "UndoManager/CMAction.h"

class CPasteAction : public CMAction {
public:
    CPasteAction(IUndoPageView* view, std::uint32_t id);

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

    bool isDone() const { return m_bDone; }
    // In the order Do appended them.
    const undo::PaintObjList& pastedObjects() const { return m_pasted; }

private:
    undo::PaintObjList m_pasted;
    bool m_bDone = false;
};
