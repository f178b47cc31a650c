// The in-process notification centre (the default centre): observers register a handler for a
// name and, optionally, one sender; a post runs the matching handlers at once, in the order they
// were added, with the post's user info dictionary (empty when the post gives none). GUI thread
// only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace platform {

class NotificationCenter {
public:
    using Handler = std::function<void(const QObject* sender)>;
    using InfoHandler = std::function<void(const QObject* sender, const QVariantMap& userInfo)>;

    // The centre every part of the program posts to and observes.
    static NotificationCenter& defaultCenter();

    // The handler runs for each post of name by sender (any sender when sender is null) while
    // observer lives.
    void addObserver(QObject* observer, const QString& name, Handler handler,
                     const QObject* sender = nullptr);
    // The same for a handler that reads the user info.
    void addObserver(QObject* observer, const QString& name, InfoHandler handler,
                     const QObject* sender = nullptr);
    // Removes every registration of observer.
    void removeObserver(const QObject* observer);
    void postNotification(const QString& name, const QObject* sender,
                          const QVariantMap& userInfo = {});
    int observerCount() const;

private:
    struct Observer {
        QPointer<QObject> observer;
        QString name;
        const QObject* sender;
        InfoHandler handler;
    };
    std::vector<Observer> m_observers;
};

} // namespace platform
