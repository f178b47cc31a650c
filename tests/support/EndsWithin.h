#pragma once

// Calls that might block for good (an open of a pipe) or grow without end (a read of /dev/zero),
// made so that such a fault fails the test within seconds instead of stopping the suite:
// endsWithin runs the call in a child process that is killed once the time is up; for a call that
// must stay on the GUI thread, PipeUnblocker frees a wait for a pipe and AddressSpaceCap turns
// endless growth into an allocation failure.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jorv::test {

// Success when `work` returned 0 in a child process within `limit`. The child ends with _exit, so
// it runs no exit handlers of the test process; what the work checks it answers as its number
// (an exception escaping it answers kThrew). The child has none of the parent's threads: the work
// must not draw or scale pictures (Qt's thread pool would wait for its lost threads).
inline constexpr int kThrew = 125;
inline ::testing::AssertionResult endsWithin(std::chrono::milliseconds limit,
                                             const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        int answer = kThrew;
        try {
            answer = work();
        } catch (...) {
        }
        ::_exit(answer);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0)
            return ::testing::AssertionFailure() << "the child was lost";
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ::testing::AssertionFailure()
                << "did not end within " << limit.count() << " ms (it blocked or kept growing)";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kThrew)
        return ::testing::AssertionFailure() << "let an exception escape";
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "answered " << WEXITSTATUS(status);
    return ::testing::AssertionSuccess();
}

// Caps the address space of the calling process at what it maps now plus extraBytes, so that a
// reader asking for far more memory than it needs fails at once instead of filling the machine.
// For the child of endsWithin only.
inline bool limitAddressSpace(std::uint64_t extraBytes)
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return false;
    const std::uint64_t now = pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
    const rlimit limit{rlim_t(now + extraBytes), rlim_t(now + extraBytes)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// For its lifetime, caps this process's address space as limitAddressSpace does (the soft limit,
// which comes back afterwards): a call on the GUI thread that grows without end then fails to
// allocate instead of filling the machine.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(std::uint64_t extraBytes)
    {
        m_saved = ::getrlimit(RLIMIT_AS, &m_old) == 0;
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        if (!m_saved || !(statm >> pages))
            return;
        rlimit capped = m_old;
        capped.rlim_cur = rlim_t(pages * std::uint64_t(::sysconf(_SC_PAGESIZE)) + extraBytes);
        if (m_old.rlim_max != RLIM_INFINITY && capped.rlim_cur > m_old.rlim_max)
            capped.rlim_cur = m_old.rlim_max;
        ::setrlimit(RLIMIT_AS, &capped);
    }
    ~AddressSpaceCap()
    {
        if (m_saved)
            ::setrlimit(RLIMIT_AS, &m_old);
    }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit m_old{};
    bool m_saved = false;
};

// Once `limit` has passed, opens the pipes for writing and closes them again, every 50 ms until it
// goes away: a reader waiting in an open of one is freed and reads an empty file. fired() tells
// the test that something waited.
class PipeUnblocker {
public:
    PipeUnblocker(const QStringList& pipes, std::chrono::milliseconds limit)
        : m_thread([this, limit, pipes] {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, limit, [this] { return m_done; }))
                return;
            m_fired = true;
            while (!m_done) {
                for (const QString& pipe : pipes) {
                    const int fd = ::open(QFile::encodeName(pipe).constData(),
                                          O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0)
                        ::close(fd);
                }
                m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
            }
        })
    {
    }
    ~PipeUnblocker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

    bool fired() const { return m_fired.load(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace jorv::test
