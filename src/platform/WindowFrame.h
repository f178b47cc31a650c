// Window frames in Mac screen coordinates (origin at the bottom left of the main screen, y
// upwards), converted to and from Qt's top-left screen coordinates in this one place.
#pragma once

#include "platform/Geometry.h"

class QWidget;

namespace platform {

class WindowFrame {
public:
    // The full frame and the visible frame (without panels the desktop reserves) of the main
    // screen; the zero rectangle without a screen.
    static Rect screenFrame();
    static Rect screenVisibleFrame();

    // Conversions between Mac and Qt screen coordinates over the main screen's height.
    static Rect fromQtScreenRect(const QRectF& rect);
    static QRectF toQtScreenRect(const Rect& rect);

    // The window's frame (with its decorations, where the window system draws any); the zero
    // rectangle for a null window.
    static Rect frame(const QWidget* window);
    // Places the window so that its frame is the rectangle; fractions are truncated as the
    // window system keeps whole points. With display the window repaints at once. A null window
    // is ignored.
    static void setFrame(QWidget* window, const Rect& frame, bool display = false);
    // The height of the title bar the window system draws above the window's content (the
    // frame's top decoration); 0 for a null window, a window without decorations or one not
    // yet shown.
    static double titleBarHeight(const QWidget* window);

    // Window levels, as the Mac's: a window stays in front of every window of a lower level,
    // whichever of them was ordered front or activated last. Windows are at the normal level
    // until given another; floating panels are one level of their own.
    static constexpr int kNormalLevel = 0;
    static constexpr int kFloatingLevel = 3;
    // Below the normal windows: a window that stands behind all others of the program (a
    // backdrop), whatever the window system raises when it is clicked or shown (the window system
    // is asked to keep it at the bottom).
    static constexpr int kBackdropLevel = -1;
    // Dialogs and alerts: in front of the floating panels. A dialog without a level of its own is
    // at this level. While one is shown and after it closed, the levels are put back in order:
    // the backdrop behind everything, the panels in front of the normal windows. A dialog is
    // never owned by a window below the normal level: a window system that raises a modal
    // dialog's owner with it would bring the backdrop over the page windows and panels.
    static constexpr int kModalLevel = 8;
    static void setLevel(QWidget* window, int level);
    static int level(const QWidget* window);
    // Puts the visible windows back in the order of their levels: every window below the normal
    // level to the back, then the windows above it raised, lowest level first. The normal
    // windows keep their order among themselves.
    static void restackLevels();

    // The main window, as the Mac's: the document window the user works in. Only the windows
    // that call becomeMain can be main; activating a panel or the toolbar leaves the main window
    // as it is, and so does activating the main window again. becomeMain answers whether the
    // window was not main before (the window's did-become-main work runs once per change); a
    // main window that is hidden or destroyed resigns (resignMain), so showing it again makes it
    // main once more.
    static bool becomeMain(QWidget* window);
    static void resignMain(const QWidget* window);
    static QWidget* mainWindow();

    // isVisible, orderFront:, orderOut:, makeKeyAndOrderFront: on a window that may be null.
    // Ordering a window front keeps it behind the visible windows of higher levels. A window
    // made key while the user enters text into a field of another window is only ordered front
    // (KeyboardEntry).
    static bool isVisible(const QWidget* window);
    static void orderFront(QWidget* window);
    static void orderOut(QWidget* window);
    static void makeKeyAndOrderFront(QWidget* window);
};

} // namespace platform
