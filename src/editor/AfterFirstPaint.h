// Work the user does not see yet, held back until a window has been painted for the first time.
#pragma once

#include <functional>

class QWidget;

namespace editor {

// Runs `task` on the window's thread once something in `window` has been painted (after the
// paint that shows it is done); without a window, as soon as the event loop runs. A window that
// goes before it painted takes the task with it.
void runAfterFirstPaint(QWidget* window, std::function<void()> task);

} // namespace editor
