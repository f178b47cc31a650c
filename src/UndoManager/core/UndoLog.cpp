/*
 * Logs a failed precondition as a warning and returns the condition unchanged, so that callers can
 * branch on it.
 */
#include "UndoManager/core/UndoLog.h"

Q_LOGGING_CATEGORY(lcUndo, "jorv.undo")

bool undo::core::umCheck(bool condition, const char* text)
{
    if (!condition)
        qCWarning(lcUndo, "undo precondition failed: %s", text);
    return condition;
}
