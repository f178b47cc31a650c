/*
 * Ties an undo action to a view and to the document recorded as its target. Do settles the view's
 * earlier action before registering this one; Undo and Redo let CAction work first and then
 * activate the view's window. The view is held by QPointer, which turns null when the view is
 * destroyed, hence the checks.
 */
#include "enhancement/actions/CMAction.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"

namespace enhancement {

namespace {

UMTarget* targetOf(QUBDrawView* view)
{
    return view ? view->enhancementDocument() : nullptr;
}

} // namespace

CMAction::CMAction(QUBDrawView* view, std::uint32_t id)
    : CAction(targetOf(view), id, true)
    , m_view(view)
{
}

CMAction::~CMAction()
{
    // Without this the view would keep a pointer to a destroyed action.
    if (m_view && m_view->lastAction() == this)
        m_view->forgetLastAction();
}

QUBMacEnhancementDocument* CMAction::document() const
{
    return QUBMacEnhancementDocument::fromTarget(GetTarget());
}

void CMAction::Do()
{
    if (m_view) {
        CMAction* pending = m_view->lastAction();
        if (pending && pending != this && !pending->IsDone())
            m_view->doLastAction();
        // The last action is read again because doLastAction may have changed it.
        if (CMAction* last = m_view->lastAction(); last && last != this)
            last->Finish();
    }
    CAction::Do();
}

void CMAction::Undo()
{
    CAction::Undo();
    if (m_view && m_view->window())
        m_view->window()->activateWindow();
}

void CMAction::Redo()
{
    CAction::Redo();
    if (m_view && m_view->window())
        m_view->window()->activateWindow();
}

void CMAction::redraw() const
{
    if (m_view)
        m_view->setNeedsDisplay();
}

} // namespace enhancement
