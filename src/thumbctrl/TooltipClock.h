// The timers of the picture tool tips, replaceable so tests step time instead of waiting.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace thumbctrl {

class TooltipClock {
public:
    virtual ~TooltipClock() = default;
    // Runs action once after ms milliseconds, unless context is gone by then.
    virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;

    // The clock all cells use; the toolkit's timers unless a test set another.
    static TooltipClock& current();
    // Replaces the clock (null restores the toolkit's timers); returns the previous one.
    static TooltipClock* setCurrent(TooltipClock* clock);
};

// A clock that moves only when told: advance() runs the actions that have come due.
class ManualTooltipClock : public TooltipClock {
public:
    void singleShot(int ms, QObject* context, std::function<void()> action) override;
    void advance(int ms);

private:
    struct Pending {
        long long due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    long long m_now = 0;
    std::vector<Pending> m_pending;
};

} // namespace thumbctrl
