// The root of every undoable action. Once recorded, an action belongs to its target's action
// manager, which destroys it when it leaves the undo or redo stack.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class UMTarget;

class CAction {
public:
    // registerFlag: Do hands the action to the global undo manager.
    CAction(UMTarget* target, std::uint32_t id, bool registerFlag);
    virtual ~CAction();

    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    // Records the action with the global undo manager when the register flag is set (the manager
    // takes ownership), then marks it done. Subclasses call this first, then change the target.
    virtual void Do();
    virtual void Undo();
    virtual void Redo();
    virtual void Finish();
    virtual bool IsUndone() const;

    const QString& GetName() const { return m_name; }
    // Hands the action to the global undo manager without touching its flags.
    void NotifyUndoManager();

    UMTarget* GetTarget() const { return m_target; }
    std::uint32_t GetID() const { return m_id; }
    bool IsDone() const { return m_done; }
    bool IsFinished() const { return m_finished; }
    // An action manager holds the action (and owns it).
    bool IsRecorded() const { return m_recorded; }

private:
    friend class CActionManager;
    void registerWithUndoManager();

    QString m_name;
    UMTarget* m_target;
    bool m_register;
    bool m_finished = false;
    bool m_undone = false;
    // Set at construction; no operation reads it.
    [[maybe_unused]] bool m_fourth = true;
    std::uint32_t m_id;
    bool m_done = false;
    bool m_recorded = false;
};

namespace undo::core {

// Does a registering action: its Do hands it to the undo manager, which owns it from then on.
// Returns the action while the manager holds it; when the manager refused it (no global manager,
// unknown target) the action is destroyed here and null is returned.
template <class T>
T* DoRecorded(std::unique_ptr<T> action)
{
    T* const raw = action.get();
    raw->Do();
    if (!raw->IsRecorded())
        return nullptr;
    action.release(); // the action manager owns it now
    return raw;
}

} // namespace undo::core
