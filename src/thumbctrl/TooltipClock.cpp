/*
 * Supplies tool tip timers through one replaceable clock: the toolkit's, or a manual one that
 * queues actions with their due time and runs them inside advance().
 */
#include "thumbctrl/TooltipClock.h"

#include <QTimer>

#include <algorithm>

namespace thumbctrl {

namespace {

class ToolkitClock : public TooltipClock {
public:
    void singleShot(int ms, QObject* context, std::function<void()> action) override
    {
        QTimer::singleShot(ms, context, std::move(action));
    }
};

ToolkitClock g_toolkitClock;
TooltipClock* g_clock = nullptr;

} // namespace

TooltipClock& TooltipClock::current()
{
    return g_clock ? *g_clock : g_toolkitClock;
}

TooltipClock* TooltipClock::setCurrent(TooltipClock* clock)
{
    TooltipClock* previous = g_clock;
    g_clock = clock;
    return previous;
}

void ManualTooltipClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    m_pending.push_back({m_now + ms, context, std::move(action)});
}

void ManualTooltipClock::advance(int ms)
{
    // Time moves first, so a delay set by an action counts from the end of the step: during an
    // advance from 0 to 100, a new 50 is due at 150 and waits.
    m_now += ms;
    // Actions may schedule new ones; run the due ones in order of their time.
    while (true) {
        auto due = std::min_element(
            m_pending.begin(), m_pending.end(),
            [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (due == m_pending.end() || due->due > m_now)
            return;
        Pending next = std::move(*due);
        // Taken out before it runs, since the action may add to m_pending and invalidate the
        // iterator.
        m_pending.erase(due);
        if (next.context)
            next.action();
    }
}

} // namespace thumbctrl
