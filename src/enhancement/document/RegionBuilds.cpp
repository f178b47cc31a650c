#include "enhancement/document/RegionBuilds.h"

#include <condition_variable>
#include <mutex>

namespace enhancement {

struct RegionBuilds::State {
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    int running = 0;
};

RegionBuilds::RegionBuilds()
    : m_state(std::make_shared<State>())
{
}

RegionBuilds::Running RegionBuilds::started()
{
    {
        const std::lock_guard lock(m_state->mutex);
        ++m_state->running;
    }
    // The count is kept by the state the token shares, so a job may outlive the document.
    return Running(nullptr, [state = m_state](void*) {
        {
            const std::lock_guard lock(state->mutex);
            --state->running;
        }
        state->finished.notify_all();
    });
}

void RegionBuilds::waitForAll() const
{
    std::unique_lock lock(m_state->mutex);
    m_state->finished.wait(lock, [this] { return m_state->running == 0; });
}

} // namespace enhancement
