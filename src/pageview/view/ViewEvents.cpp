/*
 * Copies what the page view's tools need out of a Qt mouse or key event into plain values, so the
 * result can outlive the event.
 */
#include "pageview/view/ViewEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

pageview::ViewMouseEvent pageview::ViewMouseEvent::from(const QMouseEvent& event, Type type,
                                                        const QWidget* view)
{
    pageview::ViewMouseEvent result;
    result.type = type;
    result.locationInView = event.position();
    // Mapping to the window rounds to whole pixels, while locationInView keeps the fraction.
    result.locationInWindow = view
        ? QPointF(view->mapTo(view->window(), event.position().toPoint()))
        : event.scenePosition();
    result.modifierFlags = platform::Keys::macModifierFlags(event.modifiers());
    // Only the double-click event itself counts 2; the release after it counts 1 again.
    result.clickCount = event.type() == QEvent::MouseButtonDblClick ? 2 : 1;
    result.globalPosition = event.globalPosition().toPoint();
    return result;
}

pageview::ViewKeyEvent pageview::ViewKeyEvent::from(const QKeyEvent& event)
{
    pageview::ViewKeyEvent result;
    result.keyCode = platform::Keys::macKeyCode(event).value_or(-1);
    result.modifierFlags = platform::Keys::macModifierFlags(event.modifiers());
    result.isAutoRepeat = event.isAutoRepeat();
    return result;
}
