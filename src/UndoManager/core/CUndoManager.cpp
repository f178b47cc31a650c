/*
 * Keeps one action manager per target in amTable and routes calls to it by comparing target
 * addresses. Forwarding methods look the target up through registered, which logs an unknown one
 * and answers null, so they then do nothing or return a neutral value such as false, 0 or null.
 * RegisterTarget therefore has to come first for a target. Step counts live outside the table, in
 * CArrayOfActionNums, so dropping a target here also releases its count stacks. The global
 * instance is owned by globalOwner, and gUndoManager is a plain pointer set and cleared along with
 * it.
 */
#include "UndoManager/core/CUndoManager.h"

#include "UndoManager/core/CAction.h"
#include "UndoManager/core/CActionManager.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/UndoLog.h"

#include <algorithm>

// Does not own the manager; deleting through it would destroy the object twice, since globalOwner
// holds the unique_ptr.
CUndoManager* gUndoManager = nullptr;

namespace {

std::unique_ptr<CUndoManager>& globalOwner()
{
    // Built on the first call, so createGlobal does not depend on the order in which static
    // objects of different source files are initialised.
    static std::unique_ptr<CUndoManager> owner;
    return owner;
}

} // namespace

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager()
{
    // The targets are read from the managers, so this loop has to run before the table is cleared.
    for (const auto& manager : amTable)
        CArrayOfActionNums::releaseStacks(manager->target());
    amTable.clear();
}

CUndoManager* CUndoManager::createGlobal()
{
    // A second call leaves the existing manager and its registered targets as they are.
    if (!globalOwner()) {
        globalOwner() = std::make_unique<CUndoManager>();
        gUndoManager = globalOwner().get();
    }
    return gUndoManager;
}

void CUndoManager::destroyGlobal()
{
    // Actions destroyed with the manager must not find a half-destroyed global.
    std::unique_ptr<CUndoManager> dying = std::move(globalOwner());
    // Cleared before the reset, so code run by a dying action sees null here and can test for it.
    gUndoManager = nullptr;
    dying.reset();
}

// A linear search that stays silent on a miss, for callers to whom an unregistered target is
// normal, such as RegisterTarget and UMClearSteps.
CActionManager* CUndoManager::FindActionManager(const UMTarget* target) const
{
    const auto it = std::find_if(amTable.begin(), amTable.end(), [target](const auto& manager) {
        return manager->target() == target;
    });
    return it == amTable.end() ? nullptr : it->get();
}

CActionManager* CUndoManager::registered(const UMTarget* target) const
{
    CActionManager* const manager = FindActionManager(target);
    undo::core::umCheck(manager != nullptr, "tablePtr != amTable.end()");
    return manager;
}

void CUndoManager::RegisterTarget(UMTarget* target, long capacity, undo::core::UMNotifyFn fn)
{
    // Registering again must not add a second entry: the search stops at the first match, so a
    // duplicate would never be reached.
    if (CActionManager* const manager = FindActionManager(target)) {
        manager->setNotifyFn(fn);
        manager->SetStackCapacity(capacity);
        return;
    }
    amTable.push_back(std::make_unique<CActionManager>(target, fn, capacity));
}

void CUndoManager::RemoveTarget(const UMTarget* target)
{
    // Searches by itself instead of calling registered because erase needs the iterator.
    const auto it = std::find_if(amTable.begin(), amTable.end(), [target](const auto& manager) {
        return manager->target() == target;
    });
    if (!undo::core::umCheck(it != amTable.end(), "tablePtr != amTable.end()"))
        return;
    // Out of the table first, so that actions dying with it find no half-removed entry.
    std::unique_ptr<CActionManager> manager = std::move(*it);
    amTable.erase(it);
    manager.reset();
    // Comes last because the count stacks are created on request: if an action asked for them
    // while being destroyed, releasing them earlier would leave fresh ones behind for a removed
    // target.
    CArrayOfActionNums::releaseStacks(target);
}

bool CUndoManager::SetLastAction(const UMTarget* target, CAction* action)
{
    CActionManager* const manager = registered(target);
    return manager != nullptr && manager->SetLastAction(action);
}

void CUndoManager::Undo(const UMTarget* target, long n)
{
    if (CActionManager* const manager = registered(target))
        manager->Undo(n);
}

bool CUndoManager::CanUndo(const UMTarget* target, long n) const
{
    const CActionManager* const manager = registered(target);
    return manager != nullptr && manager->CanUndo(n);
}

void CUndoManager::Redo(const UMTarget* target, long n)
{
    if (CActionManager* const manager = registered(target))
        manager->Redo(n);
}

bool CUndoManager::CanRedo(const UMTarget* target, long n) const
{
    const CActionManager* const manager = registered(target);
    return manager != nullptr && manager->CanRedo(n);
}

bool CUndoManager::CanDo(const UMTarget* target, StackKind kind, long n) const
{
    // Without this check any kind other than UNDO would be taken for REDO below; a kind of 2 is
    // logged and answered with false.
    if (!undo::core::umCheck(kind == UNDO || kind == REDO, "kind == UNDO || kind == REDO"))
        return false;
    return kind == UNDO ? CanUndo(target, n) : CanRedo(target, n);
}

const QString& CUndoManager::GetActionName(const UMTarget* target, StackKind kind, long pos) const
{
    // The method returns a reference, so the fallback has to outlive the call; a local or
    // temporary string would dangle.
    static const QString none;
    const CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->GetActionName(kind, pos) : none;
}

CAction* CUndoManager::GetAction(const UMTarget* target, StackKind kind, long pos) const
{
    const CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->GetAction(kind, pos) : nullptr;
}

long CUndoManager::GetStackSize(const UMTarget* target, StackKind kind) const
{
    // An unknown target also gives 0, so the result alone does not tell it from an empty stack;
    // only the log does.
    const CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->GetStackSize(kind) : 0;
}

long CUndoManager::GetStackCapacity(const UMTarget* target) const
{
    const CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->capacity() : 0;
}

void CUndoManager::SetStackCapacity(const UMTarget* target, long /*n*/)
{
    if (CActionManager* const manager = registered(target))
        manager->SetStackCapacity(kStackCapacity);
}

undo::core::UMNotifyFn CUndoManager::GetNotifyFn(const UMTarget* target) const
{
    const CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->notifyFn() : nullptr;
}

void CUndoManager::SetNotifyFn(const UMTarget* target, undo::core::UMNotifyFn fn)
{
    if (CActionManager* const manager = registered(target))
        manager->setNotifyFn(fn);
}

void CUndoManager::TargetCleaned(const UMTarget* target)
{
    if (CActionManager* const manager = registered(target))
        manager->TargetCleaned();
}

std::unique_ptr<CAction> CUndoManager::RemoveLastAction(const UMTarget* target)
{
    CActionManager* const manager = registered(target);
    return manager != nullptr ? manager->RemoveLastAction() : nullptr;
}

void CUndoManager::ClearTarget(const UMTarget* target)
{
    // The step counts are not touched here; UMClearSteps empties them itself right after this
    // call.
    if (CActionManager* const manager = registered(target))
        manager->ClearTarget();
}

void CUndoManager::RemoveFirstActions(const UMTarget* target, int n)
{
    if (CActionManager* const manager = registered(target))
        manager->RemoveFirstActions(n);
}
