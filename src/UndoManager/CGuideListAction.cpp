/*
 * Drives guide adding and deleting through one function, put, with a flag that says which way Do
 * goes. Undo passes the opposite of that flag and Redo the same.
 */
#include "UndoManager/CGuideListAction.h"

CGuideListAction::CGuideListAction(IUndoPageView* view, std::uint32_t id,
                                   std::shared_ptr<GridLine> guide, bool addsOnDo)
    : CMAction(view, id)
    , m_guide(std::move(guide))
    , m_bAddsOnDo(addsOnDo)
    , m_bOnPage(!addsOnDo)
{
}

void CGuideListAction::Do()
{
    CAction::Do();
    put(m_bAddsOnDo);
}

void CGuideListAction::Undo()
{
    CMAction::Undo();
    put(!m_bAddsOnDo);
}

void CGuideListAction::Redo()
{
    CMAction::Redo();
    put(m_bAddsOnDo);
    redraw();
}

void CGuideListAction::put(bool onPage)
{
    // Returns before m_bOnPage changes, so the flag follows only list updates that were carried
    // out.
    if (document() == nullptr || !m_guide)
        return;
    if (onPage)
        document()->addGridLine(m_guide);
    else
        document()->removeGridLine(m_guide.get());
    m_bOnPage = onPage;
}
