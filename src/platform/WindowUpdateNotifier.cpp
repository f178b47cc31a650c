/*
 * Filters the application's events: each input or window activation asks for an update, a pending
 * flag folds the requests into one zero timer, and that timer emits the signal.
 */
#include "platform/WindowUpdateNotifier.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace platform {

WindowUpdateNotifier* WindowUpdateNotifier::shared()
{
    // The application owns the notifier; the guarded pointer turns null when it dies, so a later
    // application gets a new one.
    static QPointer<WindowUpdateNotifier> notifier;
    if (!notifier && QCoreApplication::instance())
        notifier = new WindowUpdateNotifier(QCoreApplication::instance());
    return notifier;
}

WindowUpdateNotifier::WindowUpdateNotifier(QObject* parent)
    : QObject(parent)
{
    parent->installEventFilter(this);
}

void WindowUpdateNotifier::scheduleUpdate()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { updateNow(); });
}

void WindowUpdateNotifier::updateNow()
{
    // Cleared before the signal, so that a slot calling scheduleUpdate gets a further turn.
    m_pending = false;
    emit windowsUpdated();
}

bool WindowUpdateNotifier::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::WindowActivate: scheduleUpdate(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
