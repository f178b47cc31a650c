/*
 * Keeps registrations in one list and calls the matching handlers directly from within the post.
 * Both kinds of handler are stored in the same form, so posting treats them alike. Each entry
 * watches its observer through a guarded pointer, and entries whose observer has been destroyed
 * are swept out on the next post or removal.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler,
                                     const QObject* sender)
{
    // Wraps the handler in one that leaves out the user info.
    addObserver(observer, name,
                InfoHandler([handler = std::move(handler)](const QObject* from,
                                                           const QVariantMap&) { handler(from); }),
                sender);
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, InfoHandler handler,
                                     const QObject* sender)
{
    m_observers.push_back({observer, name, sender, std::move(handler)});
}

void NotificationCenter::removeObserver(const QObject* observer)
{
    std::erase_if(m_observers, [observer](const Observer& entry) {
        return entry.observer == observer || entry.observer.isNull();
    });
}

void NotificationCenter::postNotification(const QString& name, const QObject* sender,
                                          const QVariantMap& userInfo)
{
    std::erase_if(m_observers, [](const Observer& entry) { return entry.observer.isNull(); });
    // A handler may add or remove observers: run the handlers of a copy.
    std::vector<InfoHandler> handlers;
    for (const Observer& entry : m_observers) {
        // The sender is only compared by address, never used as an object here.
        if (entry.name == name && (entry.sender == nullptr || entry.sender == sender))
            handlers.push_back(entry.handler);
    }
    for (const InfoHandler& handler : handlers)
        handler(sender, userInfo);
}

int NotificationCenter::observerCount() const
{
    // Counts registrations, not distinct observers: one observer registered for two names counts
    // as 2.
    return int(std::count_if(m_observers.begin(), m_observers.end(),
                             [](const Observer& entry) { return !entry.observer.isNull(); }));
}

} // namespace platform
