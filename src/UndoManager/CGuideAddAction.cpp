#include "CGuideAddAction.h"

CGuideAddAction::CGuideAddAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide)
    : CMAction(view, id), m_guide(std::move(guide))
{
}

void CGuideAddAction::Do()
{
    CAction::Do();
    PerformOperation();
}

void CGuideAddAction::PerformOperation()
{
    if (document() == nullptr || !m_guide)
        return;
    document()->addGridLine(m_guide);
    m_bAdded = true;
}

void CGuideAddAction::Undo()
{
    CMAction::Undo();
    if (document() == nullptr || !m_guide)
        return;
    document()->removeGridLine(m_guide.get());
    m_bAdded = false;
}

void CGuideAddAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
    redraw();
}
