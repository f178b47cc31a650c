/*
 * Keeps each object's stored rectangles under the object's own index and trades the stored
 * position with the present one on every swap.
 */
#include "UndoManager/PositionSwap.h"

#include "pageobjects/CPaintObj.h"

PositionSwap::PositionSwap(const undo::PaintObjList& objects)
    : m_objects(objects)
{
    for (const undo::PaintObjPtr& object : m_objects) {
        // A null object still gets empty rectangles, so that index i means the same object in all
        // three lists.
        m_positions.push_back(object ? object->getPosition() : platform::Rect{});
        m_bases.push_back(object ? object->getBaseRect() : platform::Rect{});
    }
}

void PositionSwap::swap(IUndoPageView* view, bool withBases)
{
    if (view != nullptr)
        view->redraw();
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        CPaintObj* const object = m_objects[i].get();
        if (object == nullptr)
            continue;
        // Read before moveTo changes the object: at A with B stored, it goes to B and A is stored
        // for the next swap.
        const platform::Rect position = object->getPosition();
        const platform::Rect base = object->getBaseRect();
        const bool locked = object->m_bLock;
        object->m_bLock = false;
        object->moveTo(m_positions[i]);
        object->m_bLock = locked;
        m_positions[i] = position;
        if (withBases)
            m_bases[i] = base;
    }
    if (view != nullptr)
        view->redraw();
}
