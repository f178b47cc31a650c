/*
 * Takes a guide out of the page document on Do and Redo and adds the same guide again on Undo. The
 * shared pointer keeps the guide alive while it is off the page. Without a document or guide,
 * nothing changes.
 */
#include "CGuideDeleteAction.h"

CGuideDeleteAction::CGuideDeleteAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide)
    : CMAction(view, id), m_guide(std::move(guide))
{
}

void CGuideDeleteAction::Do()
{
    CAction::Do();
    remove();
}

void CGuideDeleteAction::remove()
{
    if (document() == nullptr || !m_guide)
        return;
    document()->removeGridLine(m_guide.get());
    m_bDeleted = true;
}

void CGuideDeleteAction::Undo()
{
    CMAction::Undo();
    if (document() == nullptr || !m_guide)
        return;
    document()->addGridLine(m_guide);
    m_bDeleted = false;
}

void CGuideDeleteAction::Redo()
{
    CMAction::Redo();
    remove();
    redraw();
}
