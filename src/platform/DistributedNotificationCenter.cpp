// Held and immediate delivery of distributed notifications.
#include "platform/DistributedNotificationCenter.h"

#include <QGuiApplication>

#include <algorithm>

namespace platform {

DistributedNotificationCenter::DistributedNotificationCenter(QObject* parent) : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
    }
}

void DistributedNotificationCenter::attach(MessageServer& server)
{
    connect(&server, &MessageServer::notificationReceived, this, &DistributedNotificationCenter::receive);
}

void DistributedNotificationCenter::addObserver(QObject* observer, const QString& name, const QString& object,
                                                Handler handler, SuspensionBehavior behavior)
{
    m_observers.push_back({observer, name, object, std::move(handler), behavior});
}

void DistributedNotificationCenter::removeObserver(QObject* observer)
{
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
        m_held.emplace_back(name, object);
        return;
    }
    deliver(name, object, false);
    deliver(name, object, true);
}

void DistributedNotificationCenter::setActive(bool active)
{
    m_active = active;
    while (m_active && !m_held.empty()) {
        const auto [name, object] = m_held.front();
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
        if (holds != held || !o.observer || o.name != name || o.object != object || !o.handler)
            continue;
        o.handler();
    }
}

} // namespace platform
