#include "UndoManager/core/UndoLog.h"

Q_LOGGING_CATEGORY(lcUndo, "jorv.undo")

bool umCheck(bool condition, const char* text)
{
    if (!condition)
        qCWarning(lcUndo, "undo precondition failed: %s", text);
    return condition;
}
