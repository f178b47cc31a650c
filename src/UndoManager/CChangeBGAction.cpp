/*
 * Keeps two copies of a live canvas, one from construction and one from Do, and writes one of them
 * back into that same canvas on undo or redo. The caller must therefore construct the action,
 * change the canvas, then call Do. Each restore also reports the texture files of the state shown
 * and the state left.
 */
#include "UndoManager/CChangeBGAction.h"

#include "pageobjects/CCanvasData.h"

CChangeBGAction::CChangeBGAction(IUndoPageView* view, std::uint32_t id,
                                 std::shared_ptr<CCanvasData> canvas)
    : CMAction(view, id)
    , m_canvas(std::move(canvas))
    , m_copyBefore(m_canvas ? m_canvas->clone1() : nullptr)
{
}

// Defined here because the unique_ptr members need CCanvasData complete to destroy their copies.
CChangeBGAction::~CChangeBGAction() = default;

void CChangeBGAction::Do()
{
    CAction::Do();
    m_copyAfter.reset();
    if (m_canvas) {
        m_copyAfter = m_canvas->clone1();
        if (m_copyBefore)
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

void CChangeBGAction::keptState(KeptState& kept) const
{
    for (const CCanvasData* canvas : {m_copyBefore.get(), m_copyAfter.get()}) {
        if (canvas)
            kept.canvases.push_back(canvas);
    }
}

void CChangeBGAction::restore(const CCanvasData* copy, const CCanvasData* left)
{
    if (!m_canvas || copy == nullptr)
        return;
    m_canvas->retrieveData(*copy);
    if (left != nullptr)
        textureFiles(*m_canvas, *left);
    if (view() != nullptr)
        view()->onActivateView(true);
}

void CChangeBGAction::textureFiles(const CCanvasData& shown, const CCanvasData& left)
{
    constexpr int kTextureFill = 2;
    const bool shownTextured = shown.getFillType() == kTextureFill;
    const bool leftTextured = left.getFillType() == kTextureFill;
    if (!shownTextured && !leftTextured)
        return;
    // A file name counts only while its state uses the texture fill, so going from textured to
    // plain reports just a removal.
    usedFiles(shownTextured ? shown.getTextureFillFileName() : QString(),
              leftTextured ? left.getTextureFillFileName() : QString());
}
