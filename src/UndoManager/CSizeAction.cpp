/*
 * Undoes and redoes a resize by exchanging a stored handle point with the object's current one. Do
 * moves nothing.
 */
#include "UndoManager/CSizeAction.h"

#include "pageobjects/CPaintObj.h"

CSizeAction::CSizeAction(IUndoPageView* view, std::uint32_t id, int handle,
                         const platform::Point& point, undo::PaintObjPtr object)
    : CMAction(view, id)
    , m_rcPosition(object ? object->getPosition() : platform::Rect{})
    , m_object(std::move(object))
    , m_nHandle(handle)
    , m_point(point)
{
}

void CSizeAction::Do()
{
    CAction::Do();
    Finish();
}

void CSizeAction::Undo()
{
    CMAction::Undo();
    swap();
}

void CSizeAction::Redo()
{
    CMAction::Redo();
    swap();
}

void CSizeAction::swap()
{
    if (!m_object)
        return;
    const platform::Point current = m_object->getHandle(m_nHandle);
    const float zoom = view() != nullptr ? view()->zoomScale() : 1.0f;
    // With the handle at (50, 50) and (20, 20) stored, the handle goes to (20, 20) and (50, 50) is
    // kept for the next swap. The returned handle number is kept for that swap too.
    m_nHandle = m_object->moveHandleTo(m_nHandle, m_point, view(), zoom);
    m_point = current;
    redraw();
}
