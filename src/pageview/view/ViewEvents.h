// Mouse and key events as the page view hands them to its tools: Mac modifier flags and key
// codes (platform::Keys), the click count, and where the event happened.
#pragma once

#include "platform/Geometry.h"
#include "platform/Keys.h"

#include <QPointF>

class QKeyEvent;
class QMouseEvent;

namespace pageview {

struct ViewMouseEvent {
    enum Type { LeftMouseDown, LeftMouseUp, RightMouseDown, MouseMoved, LeftMouseDragged };

    Type type = LeftMouseDown;
    // The event's location in the window (locationInWindow), window widget coordinates.
    QPointF locationInWindow;
    // The location in the page view's widget coordinates; the view converts it to page
    // coordinates (convertPoint:fromView:).
    QPointF locationInView;
    // Mac modifier flags (platform::Keys::k...KeyMask).
    unsigned modifierFlags = 0;
    int clickCount = 1;
    // The global position, where menus pop up.
    QPoint globalPosition;

    bool hasModifier(unsigned flag) const { return (modifierFlags & flag) != 0; }
    static ViewMouseEvent from(const QMouseEvent& event, Type type, const QWidget* view);
};

struct ViewKeyEvent {
    // The Mac virtual key code (platform::Keys), -1 for a key no handler compares.
    int keyCode = -1;
    unsigned modifierFlags = 0;
    bool isAutoRepeat = false;

    bool hasModifier(unsigned flag) const { return (modifierFlags & flag) != 0; }
    static ViewKeyEvent from(const QKeyEvent& event);
};

} // namespace pageview
