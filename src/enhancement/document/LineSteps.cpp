/*
 * Steps straight lines one unit at a time along their longer axis. LineDDA collects the points
 * themselves, for curve fitting; LineDDAView groups the steps into black and white runs and
 * carries the dash counter from one line to the next, so the pattern goes on around corners.
 */
#include "enhancement/document/LineSteps.h"

#include <algorithm>
#include <cmath>

namespace enhancement {

namespace {

// Whole steps from a to b along one axis (fractions cut).
long wholeSteps(float a, float b)
{
    return long(std::fabs(double(b) - double(a)));
}

} // namespace

void LineDDA(float x0, float y0, float x1, float y1, std::vector<platform::Point>& selptr)
{
    const double dx = double(x1) - double(x0);
    const double dy = double(y1) - double(y0);
    if (std::fabs(dx) == std::fabs(dy))
        return;
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    const double length = alongX ? std::fabs(dx) : std::fabs(dy);
    const double step = alongX ? (dx > 0 ? 1.0 : -1.0) : (dy > 0 ? 1.0 : -1.0);
    const double slope = (alongX ? dy : dx) / length;
    const long steps = alongX ? wholeSteps(x0, x1) : wholeSteps(y0, y1);
    // From (0, 0) to (4, 2) the slope is 0.5, and the points are (1, 1), (2, 1.5), (3, 2) and (4,
    // 2.5).
    double main = alongX ? x0 : y0;
    double other = (alongX ? y0 : x0) + 0.5;
    for (long i = 0; i < steps; ++i) {
        main += step;
        other += slope;
        selptr.push_back(alongX ? platform::Point{main, other} : platform::Point{other, main});
    }
}

int dashPeriod(double zoom)
{
    // A zoom of 0 or less is caught here as well, before the division.
    if (zoom >= 1.0 || zoom <= 0.0)
        return 4;
    return int(8.0 / zoom);
}

void LineDDAView(float x0, float y0, float x1, float y1, long& selCount, int period,
                 std::vector<DashRun>& runs)
{
    const double dx = double(x1) - double(x0);
    const double dy = double(y1) - double(y0);
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const double length = alongX ? std::fabs(dx) : std::fabs(dy);
    const long count = dashStepCount(x0, y0, x1, y1, period);
    if (count == 0)
        return;
    const double step = alongX ? (dx > 0 ? 1.0 : -1.0) : (dy > 0 ? 1.0 : -1.0);
    const double slope = (alongX ? dy : dx) / length;
    const double main = alongX ? x0 : y0;
    const double other = (alongX ? y0 : x0) + 0.3;
    // Worked out from the line's start instead of added up, so one run ends exactly where the next
    // begins.
    const auto pointAfter = [&](long steps) {
        const double m = main + double(steps) * step;
        const double o = other + double(steps) * slope;
        return alongX ? platform::Point{m, o} : platform::Point{o, m};
    };
    const long half = period / 2;
    const std::size_t first = runs.size();
    long done = 0;
    while (done < count) {
        long n = 1;
        bool black = true;
        if (selCount < period) {
            // The counters after the next steps run from selCount + 1 up: white to half, black
            // to the period.
            black = half < selCount + 1;
            // With period 4, counter 0 and 6 steps, the runs are 2 white, 2 black and 2 white, and
            // the counter ends at 2. n is at least 1, so the loop ends.
            n = std::min((black ? period : half) - selCount, count - done);
        }
        // else a counter left past a smaller period (the zoom changed) gives one black step.
        if (runs.size() > first && runs.back().black == black)
            runs.back().to = pointAfter(done + n);
        else
            runs.push_back({pointAfter(done), pointAfter(done + n), black});
        done += n;
        selCount = selCount < period && selCount + n < period ? selCount + n : 0;
    }
}

long dashStepCount(float x0, float y0, float x1, float y1, int period)
{
    const double dx = double(x1) - double(x0);
    const double dy = double(y1) - double(y0);
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    if ((alongX ? std::fabs(dx) : std::fabs(dy)) == 0.0 || period <= 0)
        return 0;
    return alongX ? wholeSteps(x0, x1) : wholeSteps(y0, y1);
}

} // namespace enhancement
