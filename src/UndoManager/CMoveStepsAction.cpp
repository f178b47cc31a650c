/*
 * Moves an object to either end of the page's list, the end of the list being the front. Undo
 * relies on the object that used to follow it rather than on an index.
 */
#include "UndoManager/CMoveStepsAction.h"

#include "UndoManager/PaintObjListOps.h"
#include "pageobjects/CPaintObj.h"

CMoveStepsAction::CMoveStepsAction(IUndoPageView* view, std::uint32_t id, bool front,
                                   undo::PaintObjPtr successor, undo::PaintObjPtr object)
    : CMAction(view, id)
    , m_object(std::move(object))
    , m_bFront(front)
    , m_successor(std::move(successor))
{
}

void CMoveStepsAction::Do()
{
    CAction::Do();
    perform();
    Finish();
}

void CMoveStepsAction::Undo()
{
    CMAction::Undo();
    if (document() == nullptr || !m_object)
        return;
    undo::PaintObjList& list = document()->getObjects();
    undo::listops::takeOut(list, m_object.get());
    // Looked up only after the object is out, because removal shifts the indices. With A B C and B
    // sent to the back, the list is B A C; without B, C is at 1, and inserting there gives A B C.
    // The index taken earlier, 2, would give A C B.
    const auto successor = m_successor ? undo::listops::indexOf(list, m_successor.get())
                                       : std::nullopt;
    // No successor, or one no longer on the page, means the object goes to the front.
    if (successor)
        undo::listops::insertAt(list, *successor, m_object);
    else
        list.push_back(m_object);
    invalidate();
}

void CMoveStepsAction::Redo()
{
    CMAction::Redo();
    perform();
}

void CMoveStepsAction::perform()
{
    if (m_bFront)
        MoveToFront();
    else
        MoveToBack();
}

void CMoveStepsAction::moveToEnd(bool front)
{
    if (document() == nullptr || !m_object)
        return;
    undo::PaintObjList& list = document()->getObjects();
    undo::listops::takeOut(list, m_object.get());
    undo::listops::insertAt(list, front ? list.size() : 0, m_object);
    invalidate();
}

void CMoveStepsAction::invalidate() const
{
    if (view() != nullptr && m_object)
        view()->InvalObj(*m_object);
}
