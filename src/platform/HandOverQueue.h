// What a running program is handed (a second start's files, a sibling's hand-over file) is opened
// one hand-over at a time: whatever one hand-over asks or reports is the only such dialog on the
// screen, and nothing handed over is opened inside a dialog of the program.
#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace platform {

// Lives on the GUI thread. A hand-over's work (an open that may ask a question or show an alert)
// is posted here; the work posted later waits until it has returned, and while the program is
// held (any dialog of it is open, a hand-over's own question or another window, or the program
// says it is at work a hand-over must not change) no work starts: it waits until that is over.
class HandOverQueue : public QObject {
    Q_OBJECT
public:
    // Most hand-overs that wait their turn at once: more are refused (isBusy).
    static constexpr int kMaxWaiting = 8;
    // How often work that waits while the program is held looks again.
    static constexpr int kDialogPollMs = 200;

    // holds: whether the program is at work a hand-over must not change (empty: never).
    explicit HandOverQueue(std::function<bool()> holds = {}, QObject* parent = nullptr);

    // Whether a file handed over now must be refused: the program is held (what comes meanwhile
    // would only stack up behind its dialog), or kMaxWaiting hand-overs wait already.
    bool isBusy() const;
    // Whether work may not start now: a dialog of the program is open, or holds says so.
    bool isHeld() const;
    // Runs work once the current event is handled, after the work posted before it, and never
    // while a dialog of the program is open or other posted work runs.
    void post(std::function<void()> work);
    // Whether posted work runs now (it may be inside a dialog it shows).
    bool isRunning() const { return m_running; }
    int waitingCount() const { return int(m_waiting.size()); }

    // Whether the program shows a dialog that holds it (a modal window).
    static bool dialogIsOpen();

private:
    void schedule(int delayMs);
    void runWaiting();

    std::function<bool()> m_holds;
    std::deque<std::function<void()>> m_waiting;
    bool m_running = false;
    bool m_scheduled = false;
};

} // namespace platform
