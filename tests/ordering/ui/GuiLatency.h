// How long the GUI thread went without answering while a test ran: a timer on the GUI thread
// beats, a watcher thread measures the longest silence between two beats, and a silence past the
// hard bound ends the process with a failure at once, so a frozen window fails the test within
// seconds instead of stopping the suite.
#pragma once

#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace jorv::test {

class GuiLatency {
public:
    using Clock = std::chrono::steady_clock;

    explicit GuiLatency(std::chrono::milliseconds hardBound)
        : m_hardBound(hardBound)
        , m_last(Clock::now().time_since_epoch().count())
    {
        QObject::connect(&m_beat, &QTimer::timeout, [this] { beat(); });
        m_beat.start(20);
        m_watcher = std::thread([this] { watch(); });
    }
    ~GuiLatency()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        m_watcher.join();
    }
    GuiLatency(const GuiLatency&) = delete;
    GuiLatency& operator=(const GuiLatency&) = delete;

    // The longest time between two beats so far (GUI thread).
    std::chrono::milliseconds longestSilence()
    {
        beat();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            Clock::duration(m_longest.load()));
    }

private:
    void beat()
    {
        const auto now = Clock::now().time_since_epoch().count();
        const auto gap = now - m_last.exchange(now);
        if (gap > m_longest.load())
            m_longest = gap;
    }
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (
            !m_stopped.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; })) {
            const auto silent = Clock::now() - Clock::time_point(Clock::duration(m_last.load()));
            if (silent > m_hardBound) {
                std::fprintf(
                    stderr, "FAIL: the GUI thread answered nothing for %lld ms\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(silent).count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::milliseconds m_hardBound;
    QTimer m_beat;
    std::atomic<Clock::rep> m_last;
    std::atomic<Clock::rep> m_longest{0};
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_watcher;
};

} // namespace jorv::test
