/*
 * Swaps an object with its direct neighbour in the page's list, where a higher index is nearer the
 * front. Do remembers whether the swap took place, and Undo and Redo act only if it did. Without
 * that check, undoing a refused forward move would push the object one place back.
 */
#include "UndoManager/CMoveOneStepAction.h"

#include "UndoManager/PaintObjListOps.h"
#include "pageobjects/CPaintObj.h"

CMoveOneStepAction::CMoveOneStepAction(IUndoPageView* view, std::uint32_t id, bool forward,
                                       undo::PaintObjPtr object)
    : CMAction(view, id)
    , m_object(std::move(object))
    , m_bForward(forward)
{
}

void CMoveOneStepAction::Do()
{
    CAction::Do();
    m_bMoved = move(m_bForward);
    Finish();
}

void CMoveOneStepAction::Undo()
{
    CMAction::Undo();
    if (m_bMoved)
        move(!m_bForward);
}

void CMoveOneStepAction::Redo()
{
    CMAction::Redo();
    if (m_bMoved)
        move(m_bForward);
}

bool CMoveOneStepAction::move(bool forward)
{
    const bool moved = forward ? MoveForward() : MoveBackward();
    if (view() != nullptr && m_object)
        view()->InvalObj(*m_object);
    return moved;
}

bool CMoveOneStepAction::moveBy(int step)
{
    if (document() == nullptr)
        return false;
    undo::PaintObjList& list = document()->getObjects();
    const auto index = undo::listops::indexOf(list, m_object.get());
    if (!index)
        return false;
    // Signed arithmetic lets index 0 with step -1 give -1, which is refused; in a list of 3, index
    // 2 with step +1 gives 3 and is refused too.
    const auto neighbour = static_cast<std::ptrdiff_t>(*index) + step;
    if (neighbour < 0 || neighbour >= static_cast<std::ptrdiff_t>(list.size()))
        return false;
    std::swap(list[*index], list[static_cast<std::size_t>(neighbour)]);
    return true;
}
