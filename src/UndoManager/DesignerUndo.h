// The designer's undo set-up, made once at start-up: the global undo manager, and step counts
// limited by the preference "UndoLevel".
#pragma once

class CUndoManager;

class DesignerUndo {
public:
    // Creates the global undo manager (unless there is one) and makes new step-count stacks take
    // their capacity from "UndoLevel". Returns the manager.
    static CUndoManager* install();
    // The profile integer "UndoLevel" of section "Preferences", 10 when absent.
    static int undoLevel();
};
