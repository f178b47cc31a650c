// Where the page upload of a declared order stands: one value that the wizard (GUI thread) and
// the upload job (its own thread) share, changed in single steps so that neither side ever reads
// a mixture of two states.
#pragma once

#include <atomic>

namespace ordering {

enum class UploadState {
    // No upload of the declared order has ended: Next on the accepted terms declares it first.
    NotDone,
    // The pages go out and may go on (m_blUploadFlag).
    Sending,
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
    void set(UploadState state) { m_state.store(state); }
    // Moves from `from` to `to`; false, with nothing changed, when the state is another.
    bool move(UploadState from, UploadState to)
    {
        return m_state.compare_exchange_strong(from, to);
    }
    // A job works on the upload (from its start to its end).
    bool running() const
    {
        const UploadState now = state();
        return now != UploadState::NotDone && now != UploadState::Done;
    }

private:
    std::atomic<UploadState> m_state{UploadState::NotDone};
};

} // namespace ordering
