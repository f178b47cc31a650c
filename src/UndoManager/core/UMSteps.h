// One user step as the page view's Undo, Redo and clearing commands handle it: the step's
// action count on the target's count stacks, its actions in the target's action manager.
#pragma once

class UMTarget;

// Takes back the target's newest step: pops its count and undoes that many actions, newest
// first, and pushes the count on the redo counts. Returns the count undone (0: nothing to undo;
// a count the action stack cannot serve is dropped, logged, and nothing changes).
int UMUndoStep(const UMTarget* target);
// Replays the step undone last, its actions in the order first done; as UMUndoStep.
int UMRedoStep(const UMTarget* target);
// Empties the target's action stacks and both of its count stacks (saving, clearing, closing a
// page, entering or leaving crop mode).
void UMClearSteps(const UMTarget* target);
