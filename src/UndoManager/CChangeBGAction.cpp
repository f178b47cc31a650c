#include "CChangeBGAction.h"

#include "UndoManager/UndoPageServices.h"

CChangeBGAction::CChangeBGAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<CCanvasData> canvas)
    : CMAction(view, id), m_canvas(std::move(canvas))
{
    if (m_canvas)
        if (IUndoPageRecords* records = UndoPageServices::records())
            m_copyBefore = records->clone1(*m_canvas);
}

void CChangeBGAction::Do()
{
    CAction::Do();
    m_copyAfter.reset();
    IUndoPageRecords* const records = UndoPageServices::records();
    if (records != nullptr && m_canvas) {
        m_copyAfter = records->clone1(*m_canvas);
        if (m_copyBefore && m_copyAfter)
            textureFiles(*m_copyAfter, *m_copyBefore);
    }
    Finish();
}

void CChangeBGAction::Undo()
{
    CMAction::Undo();
    restore(m_copyBefore.get(), m_copyAfter.get());
}

void CChangeBGAction::Redo()
{
    CMAction::Redo();
    restore(m_copyAfter.get(), m_copyBefore.get());
}

void CChangeBGAction::restore(const CCanvasData* copy, const CCanvasData* left)
{
    IUndoPageRecords* const records = UndoPageServices::records();
    if (records == nullptr || !m_canvas || copy == nullptr)
        return;
    records->retrieveData(*m_canvas, *copy);
    if (left != nullptr)
        textureFiles(*m_canvas, *left);
    if (view() != nullptr)
        view()->onActivateView(true);
}

void CChangeBGAction::textureFiles(const CCanvasData& shown, const CCanvasData& left)
{
    IUndoPageRecords* const records = UndoPageServices::records();
    constexpr int kTextureFill = 2;
    const bool shownTextured = records->getFillType(shown) == kTextureFill;
    const bool leftTextured = records->getFillType(left) == kTextureFill;
    if (!shownTextured && !leftTextured)
        return;
    usedFiles(shownTextured ? records->getTextureFillFileName(shown) : QString(),
              leftTextured ? records->getTextureFillFileName(left) : QString());
}
