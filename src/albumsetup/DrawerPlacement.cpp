/*
 * Pure rectangle arithmetic on QRect, whose right() and bottom() are the last pixels inside the
 * rectangle: what lies beside or below starts one pixel further, and an edge worked out from a
 * width or height needs the + 1.
 */
#include "albumsetup/DrawerPlacement.h"

#include <algorithm>

namespace albumsetup::drawer {

int raiseToFit(const QRect& window, int drawerHeight, const QRect& screen)
{
    // The drawer's last row would be window.bottom() + drawerHeight. With 700, 300 and a screen
    // bottom of 899 the overflow is 101, granted only when the window's top has 101 pixels above
    // it.
    const int overflow = window.bottom() + drawerHeight - screen.bottom();
    if (screen.isEmpty() || overflow <= 0 || overflow > window.top() - screen.top())
        return 0;
    return overflow;
}

QRect frameOnScreen(const QRect& window, QSize drawer, int leadingOffset, const QRect& screen)
{
    QRect frame(QPoint(window.left() + leadingOffset, window.bottom() + 1), drawer);
    if (screen.isEmpty())
        return frame;
    if (frame.bottom() > screen.bottom()) {
        const int top = window.bottom() - drawer.height() + 1;
        if (window.right() + drawer.width() <= screen.right())
            frame.moveTopLeft(QPoint(window.right() + 1, top));
        else if (window.left() - drawer.width() >= screen.left())
            frame.moveTopLeft(QPoint(window.left() - drawer.width(), top));
    }
    // On a screen smaller than the drawer, its top left corner stays on it.
    frame.moveLeft(
        std::max(screen.left(), std::min(frame.left(), screen.right() - drawer.width() + 1)));
    frame.moveTop(
        std::max(screen.top(), std::min(frame.top(), screen.bottom() - drawer.height() + 1)));
    return frame;
}

} // namespace albumsetup::drawer
