// Changes one object's properties: made before the change (copy before), done after it (copy
// after); undo and redo restore the copies.
#pragma once

#include "UndoManager/CMAction.h"

class CEditAction : public CMAction {
public:
    CEditAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object);

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

    const undo::PaintObjPtr& object() const { return m_object; }
    // Whether the object now differs from the copy taken before the edit (their archives
    // compared): an edit that changed nothing has nothing to undo.
    bool changesObject() const;
    // Takes the object's state again as the state after the edit, for a command that goes on
    // changing the object within the same step after the action was done.
    void retakeAfter();

private:
    // The object takes the copy's state, and is selected alone.
    void restore(const CPaintObj* copy);

    undo::PaintObjPtr m_object;
    std::unique_ptr<CPaintObj> m_copyBefore;
    std::unique_ptr<CPaintObj> m_copyAfter;
};
