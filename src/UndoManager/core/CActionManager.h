// The undo and redo stacks of one target, with its clean mark and capacity.
#pragma once

#include "UndoManager/core/UMNotificationData.h"

#include <QString>

#include <deque>
#include <memory>

class CAction;
class UMTarget;

class CActionManager {
public:
    // Done actions, oldest at the front; or undone actions, the one undone last at the back.
    using ActionStack = std::deque<std::unique_ptr<CAction>>;

    // A capacity below 1 is taken as 1.
    CActionManager(UMTarget* target, undo::core::UMNotifyFn notifyFn, long capacity);
    virtual ~CActionManager();

    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    // Records a new action and takes ownership of it; false (nothing changed, not owned) for an
    // action that some manager already holds. A null action only finishes the pending one and
    // notifies.
    virtual bool SetLastAction(CAction* action);
    virtual void Undo(long nActions);
    virtual bool CanUndo(long nActions) const;
    virtual void Redo(long nActions);
    virtual bool CanRedo(long nActions) const;

    // The n oldest actions of the undo stack leave it destroyed, fewer when it runs empty.
    void RemoveFirstActions(int nActions);
    void SetStackCapacity(long nActions);
    // The name of the action pos places below the top of the stack (0 = top); empty when there
    // is none.
    const QString& GetActionName(StackKind kind, long pos) const;
    // The action pos places below the top of the stack (0 = top); null when there is none.
    CAction* GetAction(StackKind kind, long pos) const;
    long GetStackSize(StackKind kind) const;
    // Finishes the pending action and takes the present state as the clean one.
    void TargetCleaned();
    void ClearTarget();
    // The top action of the undo stack, handed back undestroyed (the caller owns it); null when
    // the stack is empty.
    std::unique_ptr<CAction> RemoveLastAction();

    UMTarget* target() const { return m_target; }
    undo::core::UMNotifyFn notifyFn() const { return m_notifyFn; }
    void setNotifyFn(undo::core::UMNotifyFn fn) { m_notifyFn = fn; }
    long capacity() const { return m_capacity; }
    long cleanMark() const { return m_cleanMark; }

protected:
    // Destroys the n oldest actions of the stack.
    virtual void DeleteActions(ActionStack& stack, long nActions);
    virtual void NotifyTarget(std::uint32_t operation, long nActions);

private:
    UMTarget* m_target;
    ActionStack m_undoStack;
    ActionStack m_redoStack;
    undo::core::UMNotifyFn m_notifyFn;
    long m_cleanMark = 0;
    long m_capacity;
};
