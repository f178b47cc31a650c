#include "CGuideEditAction.h"

#include "UndoManager/UndoPageServices.h"

CGuideEditAction::CGuideEditAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide)
    : CMAction(view, id), m_guide(std::move(guide))
{
    if (m_guide)
        if (IUndoPageRecords* records = UndoPageServices::records())
            m_copyBefore = records->copyGuide(*m_guide);
}

void CGuideEditAction::Do()
{
    CAction::Do();
    IUndoPageRecords* const records = UndoPageServices::records();
    if (records == nullptr || !m_guide)
        return;
    if (m_copyAfter)
        records->copyGuideFields(*m_copyAfter, *m_guide);
    else
        m_copyAfter = records->copyGuide(*m_guide);
}

void CGuideEditAction::Undo()
{
    CMAction::Undo();
    restore(m_copyBefore.get());
}

void CGuideEditAction::Redo()
{
    CMAction::Redo();
    restore(m_copyAfter.get());
}

void CGuideEditAction::restore(const GridLine* copy)
{
    IUndoPageRecords* const records = UndoPageServices::records();
    if (records != nullptr && m_guide && copy != nullptr)
        records->copyGuideFields(*m_guide, *copy);
}
