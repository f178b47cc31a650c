// Adds one object on top of the page and selects it.
#pragma once

#include "UndoManager/CMAction.h"

class CAddAction : public CMAction {
public:
    CAddAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object);

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

    bool isAdded() const { return m_bAdded; }

protected:
    // head: the object goes behind every other object, without the photo check.
    CAddAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object, bool head);
    void PerformOperation();

private:
    undo::PaintObjPtr m_object;
    bool m_bAdded = false;
    bool m_bHead;
};
