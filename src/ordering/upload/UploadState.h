// Where the page upload of a declared order stands: one value that the wizard (GUI thread) and
// the upload job (its own thread) share, changed in single steps so that neither side ever reads
// a mixture of two states; and the hold the wizard puts on the job while it asks the user whether
// to stop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace ordering {

enum class UploadState {
    // No upload of the declared order has ended: Next on the accepted terms declares it first.
    NotDone,
    // The pages go out and may go on (m_blUploadFlag).
    Sending,
    // Every page went out: the server is asked whether all arrived. What it answers decides the
    // upload's end, also when the user asks to stop meanwhile.
    Completing,
    // Back was answered Yes, or a page failed: the page in transit completes, then "bulk_stop".
    Stopping,
    // Cancel was answered Yes, or the program quits: the page in transit is given up, then
    // "bulk_stop" and the session's "abort" (m_blTempFlag).
    GivingUp,
    // The program quits and its wait is over: nothing more is shown or sent.
    Abandoned,
    // The upload has ended, whether every page arrived or not: the declared order needs no second
    // declaration (m_blIsOrderDone) until a step changes the order.
    Done,
};

// The shared cell. Any thread.
class UploadStatus {
public:
    UploadState state() const { return m_state.load(); }
    void set(UploadState state)
    {
        std::lock_guard lock(m_mutex);
        m_state.store(state);
        m_changed.notify_all();
    }
    // Moves from `from` to `to`; false, with nothing changed, when the state is another.
    bool move(UploadState from, UploadState to)
    {
        std::lock_guard lock(m_mutex);
        const bool moved = m_state.compare_exchange_strong(from, to);
        if (moved)
            m_changed.notify_all();
        return moved;
    }
    // A job works on the upload (from its start to its end).
    bool running() const
    {
        const UploadState now = state();
        return now != UploadState::NotDone && now != UploadState::Done;
    }

    // While a question whether to stop is open (GUI thread), the job starts no further exchange:
    // the answer, not the moment, decides whether the order goes on.
    void hold(bool held)
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
        m_changed.notify_all();
    }
    // The job's wait before its next page or its final question: until the hold ends or the
    // upload no longer goes on (given up, abandoned).
    void waitWhileHeld()
    {
        std::unique_lock lock(m_mutex);
        m_waiting = true;
        m_changed.wait(lock, [this] { return !m_held || m_state.load() != UploadState::Sending; });
        m_waiting = false;
    }
    // The job waits for the answer now.
    bool jobWaits() const
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    std::atomic<UploadState> m_state{UploadState::NotDone};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_waiting = false;
};

} // namespace ordering
