// Brings one object to the front of the page or sends it to the back; undo puts it back before
// the object that followed it.
#pragma once

#include "UndoManager/CMAction.h"

class CMoveStepsAction : public CMAction {
public:
    // successor: the object that followed it in the page's list, or null.
    CMoveStepsAction(IUndoPageView* view, std::uint32_t id, bool front, undo::PaintObjPtr successor,
                     undo::PaintObjPtr object);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void MoveToFront() { moveToEnd(true); }
    void MoveToBack() { moveToEnd(false); }
    // Takes the object out of the list (when there) and puts it at the front or the back.
    void moveToEnd(bool front);
    void perform();
    void invalidate() const;

    undo::PaintObjPtr m_object;
    bool m_bFront;
    undo::PaintObjPtr m_successor;
};
