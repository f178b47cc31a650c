/*
 * Undoes and redoes changes made to shapes outside these actions, so Do itself alters no shape.
 * Size and move keep one recorded value and swap it with the shape's current one, so the same step
 * serves both directions; edit keeps two copies instead. The shapes are held by plain pointer and
 * must still exist when Undo or Redo runs.
 */
#include "enhancement/actions/ShapeActions.h"

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"

namespace enhancement {

CSizeAction::CSizeAction(QUBDrawView* view, std::uint32_t id, int handle,
                         const platform::Point& point, CDrawObj* object)
    : CMAction(view, id)
    , m_rect(object ? object->m_position : platform::Rect())
    , m_object(object)
    , m_nHandle(handle)
    , m_point(point)
{
}

void CSizeAction::Do()
{
    CAction::Do();
    Finish();
}

void CSizeAction::swap()
{
    redraw();
    if (!m_object)
        return;
    // The current place is read before the move overwrites it. With the handle at x 30 and m_point
    // at x 10, Undo moves it to 10 and records 30 for Redo. The returned handle number is kept so
    // that the next swap grips the right handle after a flip.
    const platform::Point current = m_object->getHandle(m_nHandle);
    m_nHandle = m_object->moveHandleTo(m_nHandle, m_point, view());
    m_point = current;
    redraw();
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

CMoveAction::CMoveAction(QUBDrawView* view, std::uint32_t id, const std::vector<CDrawObj*>& objects)
    : CMAction(view, id)
    , m_objects(objects)
{
    // The action must be built before the shapes move, as the first Undo restores these
    // rectangles. Null entries are not allowed.
    m_rects.reserve(objects.size());
    for (const CDrawObj* object : objects)
        m_rects.push_back(object->m_position);
}

void CMoveAction::Do()
{
    CAction::Do();
    Finish();
}

void CMoveAction::PerformOperation(bool)
{
    redraw();
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        CDrawObj* object = m_objects[i];
        const platform::Rect current = object->m_position;
        // The lock is lifted only around moveTo and then put back as it was, so a locked shape
        // follows too.
        const bool locked = object->m_blLock;
        object->m_blLock = false;
        object->moveTo(m_rects[i], view());
        object->m_blLock = locked;
        m_rects[i] = current;
    }
}

void CMoveAction::Undo()
{
    CMAction::Undo();
    PerformOperation(true);
}

void CMoveAction::Redo()
{
    CMAction::Redo();
    PerformOperation(false);
}

CEditAction::CEditAction(QUBDrawView* view, std::uint32_t id, CDrawObj* object)
    : CMAction(view, id)
    , m_object(object)
    , m_before(object ? object->clone() : nullptr)
{
}

CEditAction::~CEditAction() = default;

void CEditAction::Do()
{
    CAction::Do();
    // The shape must already hold its new values when Do is called, since this copy is what Redo
    // restores.
    if (m_object)
        m_after = m_object->clone();
    Finish();
}

void CEditAction::Undo()
{
    CMAction::Undo();
    if (!m_object || !m_before)
        return;
    m_object->retrieveData(*m_before);
    // Set after retrieveData, so that the shape points at this action's document whatever the copy
    // held.
    m_object->m_pDocument = document();
    if (view())
        view()->select(m_object, false);
    redraw();
}

void CEditAction::Redo()
{
    CMAction::Redo();
    if (!m_object || !m_after)
        return;
    m_object->retrieveData(*m_after);
    redraw();
    if (view())
        view()->select(m_object, false);
}

} // namespace enhancement
