/*
 * Lets the view paste into its selection, then adds the selected objects to the document and
 * remembers them. Undo removes those same objects and Redo adds them again without reading the
 * pasteboard.
 */
#include "UndoManager/CPasteAction.h"

CPasteAction::CPasteAction(IUndoPageView* view, std::uint32_t id)
    : CMAction(view, id)
{
}

void CPasteAction::Do()
{
    CAction::Do();
    if (view() != nullptr && document() != nullptr) {
        // Cleared first so that objects selected earlier are not taken for pasted ones when
        // nothing can be pasted.
        view()->selection().clear();
        if (view()->canPasteNative())
            view()->pasteNative();
        const undo::PaintObjList selected = view()->selection();
        // A selection of a, b, c is added and stored as c, b, a; Undo then removes a, b, c, and
        // Redo repeats c, b, a.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (!*it)
                continue;
            m_pasted.push_back(*it);
            document()->Add(*it, false);
            usedFiles(nullptr, it->get(), false);
        }
    }
    m_bDone = true;
    Finish();
}

void CPasteAction::Undo()
{
    CMAction::Undo();
    if (document() == nullptr)
        return;
    for (auto it = m_pasted.rbegin(); it != m_pasted.rend(); ++it) {
        document()->Remove(it->get());
        usedFiles(it->get(), nullptr, true);
    }
    m_bDone = false;
}

void CPasteAction::Redo()
{
    CMAction::Redo();
    if (document() == nullptr)
        return;
    for (const undo::PaintObjPtr& object : m_pasted) {
        document()->Add(object, false);
        usedFiles(nullptr, object.get(), false);
    }
    m_bDone = true;
}

void CPasteAction::keptState(KeptState& kept) const
{
    for (const undo::PaintObjPtr& object : m_pasted)
        kept.objects.push_back(object.get());
}
