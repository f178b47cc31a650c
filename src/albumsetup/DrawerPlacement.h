// Where the new-album dialog's drawer lies on the screen: below the window, as long as the screen
// has room for it there.
#pragma once

#include <QRect>

namespace albumsetup::drawer {

// How far the window moves up so that a drawer of the height fits below it on the screen's
// available area; 0 when it fits already or cannot fit however far the window moves.
int raiseToFit(const QRect& window, int drawerHeight, const QRect& screen);

// The drawer's frame: below the window's frame, leadingOffset from its left edge. Where the
// screen has no room below, it lies beside the window (right, else left, where either has room),
// its lower edge at the window's; whatever still lies off the screen is pulled onto it. An empty
// screen area places it below.
QRect frameOnScreen(const QRect& window, QSize drawer, int leadingOffset, const QRect& screen);

} // namespace albumsetup::drawer
