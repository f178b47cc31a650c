/*
 * Tracks an action's state flags and passes it to the global undo manager; changing the target is
 * left to the overriding methods.
 */
#include "UndoManager/core/CAction.h"

#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UndoLog.h"

CAction::CAction(UMTarget* target, std::uint32_t id, bool registerFlag)
    : m_target(target)
    , m_register(registerFlag)
    , m_id(id)
{
}

CAction::~CAction() = default;

// Without a global manager the action stays unrecorded, so whoever made it still owns it.
void CAction::registerWithUndoManager()
{
    if (undo::core::umCheck(gUndoManager != nullptr, "gUndoManager"))
        gUndoManager->SetLastAction(m_target, this);
}

void CAction::Do()
{
    if (m_register)
        registerWithUndoManager();
    m_done = true;
}

void CAction::Undo()
{
    // Only Undo and Redo touch this flag; the done flag stays set through both.
    m_undone = true;
}

void CAction::Redo()
{
    m_undone = false;
}

void CAction::Finish()
{
    m_finished = true;
}

bool CAction::IsUndone() const
{
    return m_undone;
}

void CAction::NotifyUndoManager()
{
    registerWithUndoManager();
}
