/*
 * Ties the step-count stacks to the application's preferences and brings the global undo manager
 * into being.
 */
#include "UndoManager/DesignerUndo.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/AppServices.h"

CUndoManager* DesignerUndo::install()
{
    // Set before any target's count stacks exist, because they read the level once, when they are
    // made.
    CArrayOfActionNums::setUndoLevelSource(&DesignerUndo::undoLevel);
    return CUndoManager::createGlobal();
}

int DesignerUndo::undoLevel()
{
    return AppServices::getProfileInt("Preferences", "UndoLevel", 10);
}
