// Held and immediate delivery of distributed notifications.
#include "platform/DistributedNotificationCenter.h"

#include <QGuiApplication>

#include <algorithm>

namespace platform {

// Passes notifications from attached message servers to registered observers, keeping some back
// while the application is not active. On arrival, receive serves the observers that do not hold;
// the Hold ones are served right after them when active, otherwise the name and object are queued
// in m_held. Activation, reported by the Qt signal connected here, makes setActive drain that
// queue from the front. Without a QGuiApplication no signal is connected, and m_active keeps its
// initial value until setActive changes it.
DistributedNotificationCenter::DistributedNotificationCenter(QObject* parent)
    : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
    }
}

void DistributedNotificationCenter::attach(MessageServer& server)
{
    connect(&server, &MessageServer::notificationReceived, this,
            &DistributedNotificationCenter::receive);
}

void DistributedNotificationCenter::addObserver(QObject* observer, const QString& name,
                                                const QString& object, Handler handler,
                                                SuspensionBehavior behavior)
{
    // Duplicates are not merged: an observer registered twice for the same name and object is
    // called twice.
    m_observers.push_back({observer, name, object, std::move(handler), behavior});
}

void DistributedNotificationCenter::removeObserver(QObject* observer)
{
    // Drops all registrations of the observer, whatever their name or object.
    std::erase_if(m_observers, [observer](const Observer& o) { return o.observer == observer; });
}

int DistributedNotificationCenter::postNotification(const QString& name, const QString& object)
{
    return MessageClient::postNotification(name, object);
}

void DistributedNotificationCenter::receive(const QString& name, const QString& object)
{
    if (!m_active) {
        // Observers that take notifications at once get them now; the rest wait for activation.
        deliver(name, object, false);
        // Queued only if some Hold observer would take it, so unwanted notifications use up no
        // room.
        if (isHeldFor(name, object))
            hold(name, object);
        return;
    }
    deliver(name, object, false);
    deliver(name, object, true);
}

namespace {

qsizetype sizeOf(const std::pair<QString, QString>& notification)
{
    // Counts UTF-16 storage: a name of 10 characters with an object of 5 makes 30 bytes.
    return (notification.first.size() + notification.second.size()) * qsizetype(sizeof(QChar));
}

} // namespace

bool DistributedNotificationCenter::isHeldFor(const QString& name, const QString& object) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const Observer& o) {
        return o.behavior == SuspensionBehavior::Hold && o.observer && o.handler && o.name == name
            && o.object == object;
    });
}

void DistributedNotificationCenter::hold(const QString& name, const QString& object)
{
    m_held.emplace_back(name, object);
    // Totals cover this name alone, so a flood of one name cannot push out notifications of
    // another.
    int count = 0;
    qsizetype bytes = 0;
    for (const auto& held : m_held) {
        if (held.first == name) {
            ++count;
            bytes += sizeOf(held);
        }
    }
    // The oldest of the name go first; the one just held always stays.
    for (auto it = m_held.begin(); it != m_held.end()
         && (count > kMaxHeldPerName || bytes > kMaxHeldBytesPerName) && count > 1;) {
        if (it->first != name) {
            ++it;
            continue;
        }
        --count;
        bytes -= sizeOf(*it);
        // erase returns the element after the removed one, so the iterator must not be advanced
        // again here.
        it = m_held.erase(it);
    }
}

qsizetype DistributedNotificationCenter::heldBytes() const
{
    qsizetype bytes = 0;
    for (const auto& held : m_held)
        bytes += sizeOf(held);
    return bytes;
}

void DistributedNotificationCenter::setActive(bool active)
{
    m_active = active;
    // m_active is tested on each round because a handler may lead to deactivation; what is left
    // then stays queued for the next activation.
    while (m_active && !m_held.empty()) {
        const auto [name, object] = m_held.front();
        // Taken off the queue before delivery, and held as copies, since a handler may change
        // m_held by causing another notification or activation.
        m_held.pop_front();
        deliver(name, object, true);
    }
}

void DistributedNotificationCenter::deliver(const QString& name, const QString& object, bool held)
{
    // A copy: a handler may add or remove observers.
    const std::vector<Observer> observers = m_observers;
    for (const Observer& o : observers) {
        const bool holds = o.behavior == SuspensionBehavior::Hold;
        // Each registration belongs to just one of the two passes, so the immediate pass in
        // receive and a later one from the queue never serve the same registration twice for one
        // notification.
        if (holds != held || !o.observer || o.name != name || o.object != object || !o.handler)
            continue;
        o.handler();
    }
}

} // namespace platform
