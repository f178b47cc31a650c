// The diagnostics category of the undo core ("jorv.undo").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUndo)

namespace undo::core {

// Checks a precondition of the undo core. A failed check is logged with its text and the caller
// returns without changing anything: a wrong call never aborts the program.
bool umCheck(bool condition, const char* text);

} // namespace undo::core
