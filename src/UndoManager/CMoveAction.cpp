/*
 * Records a move that the caller carries out itself, so Do only registers and finishes the action.
 * The old positions are held in m_swap from construction. Undo and Redo make the same call, since
 * each swap exchanges the kept positions with the current ones.
 */
#include "UndoManager/CMoveAction.h"

CMoveAction::CMoveAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects)
    : CMoveAction(view, id, objects, false)
{
}

CMoveAction::CMoveAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& objects,
                         bool withBases)
    : CMAction(view, id)
    , m_swap(objects)
    , m_bWithBases(withBases)
{
}

void CMoveAction::Do()
{
    CAction::Do();
    Finish();
}

void CMoveAction::Undo()
{
    CMAction::Undo();
    PerformOperation(m_bWithBases);
}

void CMoveAction::Redo()
{
    CMAction::Redo();
    PerformOperation(m_bWithBases);
}

void CMoveAction::PerformOperation(bool withBases)
{
    m_swap.swap(view(), withBases);
}
