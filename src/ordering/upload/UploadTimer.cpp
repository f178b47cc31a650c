// The per-page bar's estimate, timer values and ticks.
#include "ordering/upload/UploadTimer.h"

#include <cmath>

namespace ordering::uploadtimer {

namespace {

QString oneDecimal(double value)
{
    return QString::asprintf("%.1lf", value);
}

} // namespace

double estimateSeconds(const PageRate& rate, double size)
{
    // At the default rate of 420 s for 11189882 bytes, a page of 5594941 bytes is expected to take
    // 210 s. A rate of zero bytes gives infinity or not a number, which timerValues catches.
    return std::fabs(rate.seconds * size / rate.bytes);
}

QStringList timerValues(double estimate)
{
    if (!std::isfinite(estimate) || estimate <= 0.0)
        return {oneDecimal(1.0), oneDecimal(1.0)};
    double interval = 0.0;
    double step = 0.0;
    if (estimate >= 40.0) {
        // 210 s gives an interval of 10.5 s and a step of 5, so twenty ticks span the estimate.
        interval = estimate / 20.0;
        step = interval * 100.0 / estimate;
    } else {
        step = 100.0 / estimate;
        interval = estimate / step;
    }
    return {oneDecimal(std::fabs(interval)), oneDecimal(step)};
}

int timerIntervalMs(const QString& intervalText)
{
    qsizetype end = 0;
    // The scan stops at the decimal point: "10.5" gives 10000 ms, "0.4" gives 1 ms. Cutting to six
    // digits keeps toInt from overflowing before the cap applies.
    while (end < intervalText.size() && intervalText[end].isDigit()
           && intervalText[end].unicode() < 128)
        ++end;
    // Whole seconds only; a day is more than any page may take.
    const int seconds = end == 0 ? 0
                                 : qMin(intervalText.left(qMin<qsizetype>(end, 6)).toInt(), 86400);
    return seconds > 0 ? seconds * 1000 : 1;
}

double tick(double bar, double step)
{
    const double next = bar + step;
    // A bar at 95 with a step of 5 goes to 99, so an estimate that was too short never shows a
    // page as complete.
    return next >= 100.0 ? 99.0 : next;
}

QString percentText(double bar)
{
    return QString::asprintf("%.1lf %%", bar);
}

} // namespace ordering::uploadtimer
