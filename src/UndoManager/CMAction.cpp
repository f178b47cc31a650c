/*
 * Ties an undoable action to a page view and the document that view targets, and supplies the
 * calls page actions share. The document is looked up once at construction, so undo keeps working
 * on that page even if the view later has another target. Used-file updates are skipped when no
 * list service is installed.
 */
#include "UndoManager/CMAction.h"

#include "UndoManager/UndoPageServices.h"
#include "UndoManager/core/CArrayOfActionNums.h"

namespace {

IUndoPageDocument* targetOf(IUndoPageView* view)
{
    return view != nullptr ? view->getActionTarget() : nullptr;
}

} // namespace

CMAction::CMAction(IUndoPageView* view, std::uint32_t id)
    : CAction(targetOf(view), id, true)
    , m_view(view)
    , m_document(targetOf(view))
{
}

CMAction::~CMAction()
{
    // Otherwise the view would keep a pointer to a destroyed action.
    if (m_view != nullptr && m_view->lastAction() == this)
        m_view->setLastAction(nullptr);
}

void CMAction::beginStep(IUndoPageView* view, int n)
{
    if (view != nullptr)
        CArrayOfActionNums::getUndoStackObject(view->getActionTarget())->pushLastActionNumbers(n);
}

void CMAction::Do()
{
    if (m_view != nullptr) {
        CMAction* const pending = m_view->lastAction();
        // record makes this action the pending one before doing it, so it must not finish itself
        // here.
        if (pending != nullptr && pending != this && !pending->IsFinished())
            pending->Finish();
    }
    CAction::Do();
}

void CMAction::Undo()
{
    CAction::Undo();
    makeKey();
}

void CMAction::Redo()
{
    CAction::Redo();
    makeKey();
}

void CMAction::makeKey() const
{
    if (m_view != nullptr)
        m_view->makeWindowKey();
}

void CMAction::redraw() const
{
    if (m_view != nullptr)
        m_view->redraw();
}

void CMAction::usedFiles(const CPaintObj* removed, const CPaintObj* added, bool isDelete)
{
    if (IUsedFileLists* lists = UndoPageServices::fileLists())
        lists->updateFilListFromUndoManager(removed, added, isDelete);
}

void CMAction::usedFiles(const QString& add, const QString& remove)
{
    if (IUsedFileLists* lists = UndoPageServices::fileLists())
        lists->updateFilListFromUndoManager(add, remove);
}

void CMAction::swapUsedFiles(const CPaintObj* leaving, const CPaintObj* entering)
{
    // With nothing entering, the change is reported as a deletion; otherwise as a replacement,
    // even when leaving is null.
    if (entering == nullptr) {
        if (leaving != nullptr)
            usedFiles(leaving, nullptr, true);
        return;
    }
    usedFiles(leaving, entering, false);
}
