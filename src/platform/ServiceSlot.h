// One installed service of an interface that a higher part of the program provides: installed
// once that part exists, asked for by the lower parts, reset by tests. Thread-safe.
#pragma once

#include <memory>
#include <mutex>

namespace platform {

template <class T>
class ServiceSlot {
public:
    // Constant-initialised: a slot at namespace scope exists before any code of the program runs.
    constexpr ServiceSlot() = default;

    // Installs the service (null removes it); a holder of the previous one keeps it alive.
    void install(std::shared_ptr<T> service)
    {
        const std::lock_guard lock(m_mutex);
        m_service = std::move(service);
    }
    // The installed service, or null.
    std::shared_ptr<T> get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_service;
    }
    void reset() { install(nullptr); }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<T> m_service;
};

} // namespace platform
