// Distributed notifications between the programs of the family, over the message channel.
#pragma once

#include "platform/MessageChannel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Observers register for a name and an object; a notification that arrives while the program is
// not the active application is held (suspension behaviour "hold") and delivered, in the order of
// arrival, when it becomes active. GUI thread only.
class DistributedNotificationCenter : public QObject {
    Q_OBJECT
public:
    enum class SuspensionBehavior { Hold, DeliverImmediately };
    using Handler = std::function<void()>;

    // Follows the application's active state; attach() feeds it a server's notifications.
    explicit DistributedNotificationCenter(QObject* parent = nullptr);

    void attach(MessageServer& server);
    // The handler runs for each notification of name and object while observer lives.
    void addObserver(QObject* observer, const QString& name, const QString& object, Handler handler,
                     SuspensionBehavior behavior = SuspensionBehavior::Hold);
    void removeObserver(QObject* observer);
    int observerCount() const { return int(m_observers.size()); }

    // Posts to every listening program of this user (this one included when it listens).
    static int postNotification(const QString& name, const QString& object);

    // Delivers or holds a notification as if it had arrived.
    void receive(const QString& name, const QString& object);
    // The application became active (true) or inactive; held notifications go out on activation.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    int heldCount() const { return int(m_held.size()); }

private:
    struct Observer {
        QPointer<QObject> observer;
        QString name;
        QString object;
        Handler handler;
        SuspensionBehavior behavior;
    };
    // Runs the observers of the name and object that hold (held true) or take notifications at once.
    void deliver(const QString& name, const QString& object, bool held);

    std::vector<Observer> m_observers;
    std::deque<std::pair<QString, QString>> m_held;
    bool m_active = true;
};

} // namespace platform
