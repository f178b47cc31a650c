// The one undo manager of a program: an action manager per registered target.
#pragma once

#include "UndoManager/core/UMNotificationData.h"

#include <QString>

#include <memory>
#include <vector>

class CAction;
class CActionManager;
class UMTarget;

class CUndoManager {
public:
    // The action capacity of every target whose capacity is set through the manager.
    static constexpr long kStackCapacity = 1000;

    CUndoManager();
    virtual ~CUndoManager();

    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // Creates the global manager (gUndoManager) unless there is one; returns it.
    static CUndoManager* createGlobal();
    // Destroys the global manager and every action it holds; gUndoManager becomes null.
    static void destroyGlobal();

    // A registered target gets the new notifier and capacity and keeps its actions.
    virtual void RegisterTarget(UMTarget* target, long capacity, undo::core::UMNotifyFn fn);
    // Destroys the target's action manager with every action of both stacks, and forgets the
    // target's step counts.
    virtual void RemoveTarget(const UMTarget* target);
    // Records an action of the target; the target's manager takes ownership. False (nothing
    // changed, not owned) for an unknown target.
    virtual bool SetLastAction(const UMTarget* target, CAction* action);
    virtual void Undo(const UMTarget* target, long n);
    virtual bool CanUndo(const UMTarget* target, long n) const;
    virtual void Redo(const UMTarget* target, long n);
    virtual bool CanRedo(const UMTarget* target, long n) const;

    // The target's action manager, or null when the target is not registered.
    CActionManager* FindActionManager(const UMTarget* target) const;
    bool CanDo(const UMTarget* target, StackKind kind, long n) const;
    const QString& GetActionName(const UMTarget* target, StackKind kind, long pos) const;
    // The action pos places below the top of the target's stack (0 = top); null when there is none.
    CAction* GetAction(const UMTarget* target, StackKind kind, long pos) const;
    long GetStackSize(const UMTarget* target, StackKind kind) const;
    long GetStackCapacity(const UMTarget* target) const;
    // Sets the target's capacity to kStackCapacity, whatever n is: the number of steps is limited
    // by the step-count stacks, not here.
    void SetStackCapacity(const UMTarget* target, long n);
    undo::core::UMNotifyFn GetNotifyFn(const UMTarget* target) const;
    void SetNotifyFn(const UMTarget* target, undo::core::UMNotifyFn fn);
    void TargetCleaned(const UMTarget* target);
    // The top action of the target's undo stack, handed back undestroyed; null when there is none.
    std::unique_ptr<CAction> RemoveLastAction(const UMTarget* target);
    void ClearTarget(const UMTarget* target);
    void RemoveFirstActions(const UMTarget* target, int n);

private:
    // The registered target's manager; logs and answers null for an unknown target.
    CActionManager* registered(const UMTarget* target) const;

    std::vector<std::unique_ptr<CActionManager>> amTable;
};

// The program's undo manager, null until createGlobal.
extern CUndoManager* gUndoManager;
