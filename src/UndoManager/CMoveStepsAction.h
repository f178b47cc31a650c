// Brings one object to the front of the page or sends it to the back; undo puts it back before
// the object that followed it.
#pragma once

#include "UndoManager/CMAction.h"

class CMoveStepsAction : public CMAction {
public:
    // successor: the object that followed it in the page's list, or null.
    CMoveStepsAction(IUndoPageView* view, std::uint32_t id, bool front, PaintObjPtr successor,
                     PaintObjPtr object);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void MoveToFront();
    void MoveToBack();
    void perform();
    void invalidate() const;

    PaintObjPtr m_object;
    bool m_bFront;
    PaintObjPtr m_successor;
};
