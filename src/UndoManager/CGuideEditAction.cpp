/*
 * Saves a guide's state before and after a change and writes either state back into the same guide
 * object. The first copy is taken at construction, so the change must come after it and before Do.
 */
#include "UndoManager/CGuideEditAction.h"

#include "pageobjects/GridLine.h"

namespace {

std::shared_ptr<GridLine> copyOf(const GridLine& guide)
{
    auto copy = std::make_shared<GridLine>();
    copy->initWithGridline(guide);
    return copy;
}

} // namespace

CGuideEditAction::CGuideEditAction(IUndoPageView* view, std::uint32_t id,
                                   std::shared_ptr<GridLine> guide)
    : CMAction(view, id)
    , m_guide(std::move(guide))
    , m_copyBefore(m_guide ? copyOf(*m_guide) : nullptr)
{
}

void CGuideEditAction::Do()
{
    CAction::Do();
    if (!m_guide)
        return;
    // Do may run again as the guide goes on changing; the existing copy is refreshed, so Redo
    // brings the latest state.
    if (m_copyAfter)
        m_copyAfter->initWithGridline(*m_guide);
    else
        m_copyAfter = copyOf(*m_guide);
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
    if (m_guide && copy != nullptr)
        m_guide->initWithGridline(*copy);
}
