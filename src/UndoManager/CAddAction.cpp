/*
 * Adds one object to the page document as a step that can be undone. Do and Redo call their base
 * class first and then share PerformOperation. Undo takes the object out again, but m_object keeps
 * it, so Redo puts back the same object. Without a document or an object, nothing is added or
 * removed.
 */
#include "UndoManager/CAddAction.h"

#include "pageobjects/CPaintPhoto.h"

CAddAction::CAddAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object)
    : CAddAction(view, id, std::move(object), false)
{
}

CAddAction::CAddAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object, bool head)
    : CMAction(view, id)
    , m_object(std::move(object))
    , m_bHead(head)
{
}

void CAddAction::Do()
{
    CAction::Do();
    PerformOperation();
}

void CAddAction::PerformOperation()
{
    if (document() == nullptr || !m_object)
        return;
    document()->Add(m_object, m_bHead);
    // The check for the image file is skipped when the object goes in at the head.
    if (!m_bHead)
        if (auto* photo = dynamic_cast<CPaintPhoto*>(m_object.get()))
            photo->checkImageExistenceOnDisk();
    if (view() != nullptr)
        view()->select(m_object, false);
    usedFiles(nullptr, m_object.get(), false);
    m_bAdded = true;
}

void CAddAction::Undo()
{
    CMAction::Undo();
    redraw();
    if (document() == nullptr || !m_object)
        return;
    document()->Remove(m_object.get());
    // The object changes sides compared with PerformOperation: first argument when it leaves the
    // page, second when it comes in.
    usedFiles(m_object.get(), nullptr, true);
    m_bAdded = false;
}

void CAddAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
}

// Reports the object whether or not it is on the page at the moment.
void CAddAction::keptState(KeptState& kept) const
{
    if (m_object)
        kept.objects.push_back(m_object.get());
}
