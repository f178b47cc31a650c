// The typed route from the current document (QUBMacEnhancementDocument::current()) to the
// application object it works with, its drawing view and its document window, as the panels and
// the palette follow it: null where the chain ends. GUI thread.
#pragma once

namespace enhancement {

class CEnhancementApp;
class QUBDrawView;
class QUBMacEnhancementDrawWindowController;

namespace route {

// The current document's application object (its tools, modes and program windows), or null.
CEnhancementApp* currentApp();
// The current document's drawing view, or null.
QUBDrawView* currentDrawView();
// The window of the current document's drawing view, or null.
QUBMacEnhancementDrawWindowController* currentDrawWindow();
// The current document window's capture flag, 0 without a window.
int currentCapture();
// The current document window captures the mouse: mode and selection commands wait.
bool capturing();

} // namespace route

} // namespace enhancement
