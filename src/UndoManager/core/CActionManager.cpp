/*
 * Keeps one target's history as two stacks of owned actions, newest at the back, and moves actions
 * between them on undo and redo. Recording a new action finishes the pending one, empties the redo
 * stack and drops the oldest steps once the capacity is reached. The clean mark is an undo stack
 * size: the target is reported dirty whenever the present size differs from it. Notifications go
 * out after the stacks have changed, so the reported state is the new one.
 */
#include "UndoManager/core/CActionManager.h"

#include "UndoManager/core/CAction.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UndoLog.h"

#include <algorithm>

CActionManager::CActionManager(UMTarget* target, undo::core::UMNotifyFn notifyFn, long capacity)
    : m_target(target)
    , m_notifyFn(notifyFn)
    , m_capacity(capacity)
{
    // At least 1, so that trimming in SetLastAction leaves a place for the new action.
    if (!undo::core::umCheck(capacity > 0, "nActions > 0"))
        m_capacity = 1;
}

CActionManager::~CActionManager()
{
    DeleteActions(m_undoStack, static_cast<long>(m_undoStack.size()));
    DeleteActions(m_redoStack, static_cast<long>(m_redoStack.size()));
}

bool CActionManager::SetLastAction(CAction* action)
{
    // Two owners would each destroy the action, so one that is already recorded is refused before
    // anything changes.
    if (!undo::core::umCheck(action == nullptr || !action->m_recorded, "action not yet recorded"))
        return false;
    // A null action gets this far too, which lets a caller close the pending action without
    // recording another.
    if (!m_undoStack.empty() && !m_undoStack.back()->IsFinished())
        m_undoStack.back()->Finish();
    if (action == nullptr) {
        NotifyTarget(0, 1);
        return true;
    }
    // The undone steps were made from a state that the new action now replaces, so they could not
    // be redone correctly.
    DeleteActions(m_redoStack, static_cast<long>(m_redoStack.size()));
    if (static_cast<long>(m_undoStack.size()) >= m_capacity) {
        // The oldest step falls off: the clean state can no longer be reached.
        m_cleanMark = -1;
        // One place is freed for the new action: with capacity 10 and 10 steps held, 10 - 10 + 1 =
        // 1 goes.
        DeleteActions(m_undoStack, static_cast<long>(m_undoStack.size()) - m_capacity + 1);
    }
    action->m_recorded = true;
    m_undoStack.emplace_back(action);
    NotifyTarget(0, 1);
    return true;
}

// Steps are undone newest first. With A, B, C on the undo stack, undoing 2 leaves A there and C, B
// on the redo stack, so that Redo takes B first, then C.
void CActionManager::Undo(long nActions)
{
    if (!undo::core::umCheck(CanUndo(nActions), "CanUndo(nActions)"))
        return;
    for (long i = 0; i < nActions; ++i) {
        // While it is being undone, the action is on neither stack and this local pointer owns it.
        std::unique_ptr<CAction> action = std::move(m_undoStack.back());
        m_undoStack.pop_back();
        // A pending action is closed before it is reversed.
        if (!action->IsFinished())
            action->Finish();
        action->Undo();
        m_redoStack.push_back(std::move(action));
    }
    // One notification covers the whole run and carries its count, not one for each action.
    NotifyTarget(1, nActions);
}

// A count of 0 passes even on an empty stack; Undo then changes nothing but still notifies.
bool CActionManager::CanUndo(long nActions) const
{
    return nActions <= static_cast<long>(m_undoStack.size());
}

void CActionManager::Redo(long nActions)
{
    if (!undo::core::umCheck(CanRedo(nActions), "CanRedo(nActions)"))
        return;
    for (long i = 0; i < nActions; ++i) {
        std::unique_ptr<CAction> action = std::move(m_redoStack.back());
        m_redoStack.pop_back();
        // Finish is not called here, since Undo made sure of it before the action reached the redo
        // stack.
        action->Redo();
        m_undoStack.push_back(std::move(action));
    }
    NotifyTarget(2, nActions);
}

bool CActionManager::CanRedo(long nActions) const
{
    return nActions <= static_cast<long>(m_redoStack.size());
}

void CActionManager::DeleteActions(ActionStack& stack, long nActions)
{
    // A negative count removes nothing and one beyond the size empties the stack.
    const long n = std::clamp(nActions, 0L, static_cast<long>(stack.size()));
    // Each action is taken off the stack before it dies, so its destructor never sees itself on
    // a stack.
    for (long i = 0; i < n; ++i) {
        std::unique_ptr<CAction> oldest = std::move(stack.front());
        stack.pop_front();
    }
}

void CActionManager::NotifyTarget(std::uint32_t operation, long nActions)
{
    if (m_notifyFn == nullptr)
        return;
    UMNotificationData data;
    // Null when there is no global manager, so the receiver has to allow for that.
    data.manager = gUndoManager;
    data.operation = operation;
    data.count = static_cast<std::int32_t>(nActions);
    // A mark of -1 equals no stack size, so the target stays dirty until TargetCleaned sets a new
    // mark.
    data.dirty = m_cleanMark != static_cast<long>(m_undoStack.size());
    m_notifyFn(m_target, data);
}

// Used when the undo step counts overflow: the oldest step's actions leave together, as many as
// its count says.
void CActionManager::RemoveFirstActions(int nActions)
{
    if (nActions > 0)
        DeleteActions(m_undoStack, nActions);
}

void CActionManager::SetStackCapacity(long nActions)
{
    if (!undo::core::umCheck(nActions > 0, "nActions > 0"))
        return;
    if (static_cast<long>(m_undoStack.size()) > nActions)
        DeleteActions(m_undoStack, static_cast<long>(m_undoStack.size()) - nActions);
    // The front of the redo stack holds the steps undone first, so the ones Redo would bring back
    // next are kept.
    if (static_cast<long>(m_redoStack.size()) > nActions)
        DeleteActions(m_redoStack, static_cast<long>(m_redoStack.size()) - nActions);
    m_capacity = nActions;
    if (nActions <= m_cleanMark)
        m_cleanMark = -1;
}

const QString& CActionManager::GetActionName(StackKind kind, long pos) const
{
    // The method returns a reference, so the empty name has to outlive the call.
    static const QString none;
    const ActionStack& stack = kind == UNDO ? m_undoStack : m_redoStack;
    if (!undo::core::umCheck(pos >= 0 && pos < static_cast<long>(stack.size()),
                             "pos < (long)theStack.size()"))
        return none;
    // Positions count down from the top while the deque counts up from the oldest: of 5 actions,
    // pos 0 is index 4 and pos 4 is index 0.
    return stack[stack.size() - 1 - static_cast<std::size_t>(pos)]->GetName();
}

// A position outside the stack quietly gives null, without the check that GetActionName makes. The
// manager keeps ownership of the result.
CAction* CActionManager::GetAction(StackKind kind, long pos) const
{
    const ActionStack& stack = kind == UNDO ? m_undoStack : m_redoStack;
    if (pos < 0 || pos >= static_cast<long>(stack.size()))
        return nullptr;
    return stack[stack.size() - 1 - static_cast<std::size_t>(pos)].get();
}

long CActionManager::GetStackSize(StackKind kind) const
{
    return static_cast<long>(kind == UNDO ? m_undoStack.size() : m_redoStack.size());
}

void CActionManager::TargetCleaned()
{
    if (!m_undoStack.empty() && !m_undoStack.back()->IsFinished())
        m_undoStack.back()->Finish();
    // With 3 steps done the mark is 3: undoing one gives size 2 and dirty, redoing it gives 3 and
    // clean again.
    m_cleanMark = static_cast<long>(m_undoStack.size());
}

// The steps are destroyed without being undone, and no notification is sent.
void CActionManager::ClearTarget()
{
    DeleteActions(m_undoStack, static_cast<long>(m_undoStack.size()));
    DeleteActions(m_redoStack, static_cast<long>(m_redoStack.size()));
}

std::unique_ptr<CAction> CActionManager::RemoveLastAction()
{
    if (!undo::core::umCheck(CanUndo(1), "CanUndo(1)"))
        return nullptr;
    std::unique_ptr<CAction> action = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    // The action is not undone. Clearing the flag lets it be recorded again, which SetLastAction
    // would otherwise refuse.
    action->m_recorded = false;
    return action;
}
