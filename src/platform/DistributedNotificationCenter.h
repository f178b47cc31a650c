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
// arrival, when it becomes active. Only notifications that a holding observer waits for are held,
// and of each name at most kMaxHeldPerName notifications and kMaxHeldBytesPerName bytes: beyond
// that the oldest of the name are dropped, so the newest, which the activation acts on, are kept.
// GUI thread only.
class DistributedNotificationCenter : public QObject {
    Q_OBJECT
public:
    enum class SuspensionBehavior { Hold, DeliverImmediately };
    using Handler = std::function<void()>;

    static constexpr int kMaxHeldPerName = 16;
    // Name and object as held (UTF-16); one notification of the largest message always fits.
    static constexpr qsizetype kMaxHeldBytesPerName = 256 * 1024;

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
    // The bytes of names and objects held (UTF-16).
    qsizetype heldBytes() const;

private:
    struct Observer {
        QPointer<QObject> observer;
        QString name;
        QString object;
        Handler handler;
        SuspensionBehavior behavior;
    };
    // Runs the observers of the name and object that hold (held true) or take notifications at
    // once.
    void deliver(const QString& name, const QString& object, bool held);
    // Whether a living observer holds notifications of the name and object.
    bool isHeldFor(const QString& name, const QString& object) const;
    // Keeps the notification for the activation, within the bounds of its name.
    void hold(const QString& name, const QString& object);

    std::vector<Observer> m_observers;
    std::deque<std::pair<QString, QString>> m_held;
    bool m_active = true;
};

} // namespace platform
