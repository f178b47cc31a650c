#include "thumbctrl/ThumbMakeQueue.h"

#include "platform/UsableCores.h"

#include <algorithm>
#include <utility>

namespace thumbctrl {

ThumbMakeQueue::ThumbMakeQueue(int helpers, Make make)
    : m_make(std::move(make))
    , m_helpers(std::max(0, helpers))
{
}

ThumbMakeQueue::~ThumbMakeQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int ThumbMakeQueue::helpersForThisMachine(int limit)
{
    return std::clamp(platform::usableCores() - 1, 0, std::max(0, limit));
}

void ThumbMakeQueue::post(int index, const _tag_FILESLIST& item)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_helpers == 0 || m_slots.count(index) != 0)
            return;
        m_slots[index].item = item;
        m_waiting.push_back(index);
    }
    // Only the worker posts, so only it starts the helpers.
    if (m_threads.empty())
        for (int i = 0; i < m_helpers; ++i)
            m_threads.emplace_back([this] { helperLoop(); });
    m_changed.notify_one();
}

bool ThumbMakeQueue::posted(int index) const
{
    const std::lock_guard lock(m_mutex);
    return m_slots.count(index) != 0;
}

void ThumbMakeQueue::dropWaiting()
{
    const std::lock_guard lock(m_mutex);
    for (const int index : m_waiting)
        m_slots.erase(index);
    m_waiting.clear();
}

int ThumbMakeQueue::outstanding() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_slots.size());
}

MadeThumb ThumbMakeQueue::take(int index, const _tag_FILESLIST& item)
{
    std::unique_lock lock(m_mutex);
    auto found = m_slots.find(index);
    if (found != m_slots.end() && found->second.state != State::Waiting) {
        // While a helper makes this one, the worker makes the next waiting one instead of idling:
        // with n processors n thumbnails are made at once.
        while (found->second.state != State::Done) {
            if (m_waiting.empty()) {
                m_changed.wait(lock);
                continue;
            }
            makeNextWaiting(lock);
        }
        MadeThumb made = std::move(found->second.made);
        m_slots.erase(found);
        return made;
    }
    if (found != m_slots.end()) {
        const auto waiting = std::find(m_waiting.begin(), m_waiting.end(), index);
        if (waiting != m_waiting.end())
            m_waiting.erase(waiting);
        m_slots.erase(found);
    }
    lock.unlock();
    return m_make(item);
}

void ThumbMakeQueue::makeNextWaiting(std::unique_lock<std::mutex>& lock)
{
    const int index = m_waiting.front();
    m_waiting.pop_front();
    Slot& slot = m_slots[index];
    slot.state = State::Making;
    const _tag_FILESLIST item = slot.item;
    lock.unlock();
    MadeThumb made = m_make(item);
    lock.lock();
    // The slot stays in place while it is being made: only take erases a made one, and
    // dropWaiting drops waiting ones only.
    slot.made = std::move(made);
    slot.state = State::Done;
    m_changed.notify_all();
}

void ThumbMakeQueue::helperLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || !m_waiting.empty(); });
        if (m_quit)
            return;
        makeNextWaiting(lock);
    }
}

} // namespace thumbctrl
