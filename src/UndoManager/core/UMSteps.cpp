/*
 * Undoes, redoes or clears whole user steps by keeping two records in line: the action counts per
 * step and the actions in the undo manager. Undo and redo share moveStep and differ only in the
 * direction of the count and the calls they pass in.
 */
#include "UndoManager/core/UMSteps.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UndoLog.h"

namespace {

// Moves one step from one count stack to the other, playing its actions with play.
template <class CanPlay, class Play>
int moveStep(CArrayOfActionNums* from, CArrayOfActionNums* to, CanPlay canPlay, Play play,
             const char* check)
{
    // With undo counts 2, 3 (oldest first), an undo pops 3, plays three actions, pushes 3 on the
    // redo counts and returns 3; the 2 stays for the next undo.
    const int count = from->popActionNumbers();
    if (count <= 0)
        return 0;
    // The null check must stand first, since canPlay dereferences gUndoManager.
    if (!undo::core::umCheck(gUndoManager != nullptr, "gUndoManager")
        || !undo::core::umCheck(canPlay(count), check))
        return 0;
    play(count);
    to->pushLastActionNumbers(count);
    return count;
}

} // namespace

int UMUndoStep(const UMTarget* target)
{
    return moveStep(
        CArrayOfActionNums::getUndoStackObject(target),
        CArrayOfActionNums::getRedoStackObject(target),
        [target](int n) { return gUndoManager->CanUndo(target, n); },
        [target](int n) { gUndoManager->Undo(target, n); }, "CanUndo(nActions)");
}

int UMRedoStep(const UMTarget* target)
{
    return moveStep(
        CArrayOfActionNums::getRedoStackObject(target),
        CArrayOfActionNums::getUndoStackObject(target),
        [target](int n) { return gUndoManager->CanRedo(target, n); },
        [target](int n) { gUndoManager->Redo(target, n); }, "CanRedo(nActions)");
}

void UMClearSteps(const UMTarget* target)
{
    // Asking first avoids a logged warning for an unregistered target; the counts below are
    // emptied either way.
    if (gUndoManager != nullptr && gUndoManager->FindActionManager(target) != nullptr)
        gUndoManager->ClearTarget(target);
    CArrayOfActionNums::getUndoStackObject(target)->clearStack();
    CArrayOfActionNums::getRedoStackObject(target)->clearStack();
}
