#include "enhancement/document/LineSteps.h"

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
    if (zoom >= 1.0 || zoom <= 0.0)
        return 4;
    return int(8.0 / zoom);
}

void LineDDAView(float x0, float y0, float x1, float y1, long& selCount, int period,
                 std::vector<DashStep>& steps)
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
    double main = alongX ? x0 : y0;
    double other = (alongX ? y0 : x0) + 0.3;
    for (long i = 0; i < count; ++i) {
        const platform::Point from = alongX ? platform::Point{main, other}
                                            : platform::Point{other, main};
        main += step;
        other += slope;
        const platform::Point to = alongX ? platform::Point{main, other}
                                          : platform::Point{other, main};
        ++selCount;
        steps.push_back({from, to, period / 2 < selCount});
        if (selCount >= period)
            selCount = 0;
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
