// How the windows of the family's programs stack when they share one screen, as desktop programs
// do. Within a program the window levels of WindowFrame hold (backdrop, normal windows, panels,
// dialogs); between programs the window system orders them, and this rule keeps the order sound:
// - a backdrop (a window below the normal level) never rises above another program's windows
//   (the window system keeps it in its bottom layer);
// - a panel (a window above the normal level and below the dialogs: tool bands, palettes,
//   floating panels) is shown only while its program is the active one, as the Mac hides the
//   panels of a program in the background: the active program's panels lie above every other
//   program's windows, and an inactive program's panels never cover the active one's menus;
// - a dialog that shows without an owner is made transient for a window of its own program (the
//   window the user works in), never for a backdrop, so the window system puts it in front of
//   that program and gives it the keyboard;
// - a menu bar's shortcuts serve every window of its program, and only while the program is
//   active (a program without an active window gets no keys).
#pragma once

#include "platform/WindowFrame.h"

class QMenuBar;
class QWidget;

namespace platform {

class WindowStacking {
public:
    // Follows the program's activation as the window system reports it, and owns the dialogs that
    // show without an owner; installs KeyboardEntry and TipWindows with it. Installed once; giving
    // a window a level (WindowFrame::setLevel) and makePanel install it too.
    static void install();
    // Makes the window a panel of its program: at the level given (the floating level unless
    // another is said) and shown only while the program is active.
    static void makePanel(QWidget* window, int level = WindowFrame::kFloatingLevel);
    // The program became active or inactive: an inactive program hides its shown panels; an
    // active one shows them again, in front of its other windows. install calls it when the
    // window system activates or deactivates the program; on a screen of its own (the offscreen
    // platform) nothing does. A press on a window of an inactive program counts as activation:
    // a window that takes no keyboard (a backdrop) is never activated by the window system.
    static void programActivated(bool active);
    static bool isProgramActive();
    // Every action of the menu bar, in its menus and their submenus, serves every window of the
    // program while the program is active.
    static void serveProgram(QMenuBar& bar);
    // The window a dialog without an owner is made transient for: the program's active window
    // unless that is a panel or a backdrop, else its main window (WindowFrame::mainWindow), else
    // its first visible normal window, else its active panel; null when there is none.
    static QWidget* dialogOwner(const QWidget* dialog = nullptr);
};

} // namespace platform
