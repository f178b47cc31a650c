// The per-page bar of the upload: the time a page is expected to take, learnt from the page sent
// before, the timer's interval and step that follow from it, and one tick of the bar.
#pragma once

#include <QString>
#include <QStringList>

namespace ordering::uploadtimer {

// T seconds for S bytes: the rate of the page sent before.
struct PageRate {
    double seconds = 420.0;
    double bytes = 11189882.0;
};

// The first page's assumed rate.
inline constexpr PageRate kFirstPageRate{};

// |T × size / S| in seconds (0, infinite or not a number when the rate or size is degenerate).
double estimateSeconds(const PageRate& rate, double size);

// The timer's interval and step as StartUploadTimer: takes them, "%.1lf" each: from 40 s on, the
// interval is E / 20 and the step 5 %; below, the step is 100 / E and the interval E / step. An
// estimate of 0, infinite or not a number gives one second and a step of 1.
QStringList timerValues(double estimateSeconds);

// The timer's interval: the whole seconds at the start of the first text, in milliseconds; below
// one second the shortest interval (1 ms).
int timerIntervalMs(const QString& intervalText);

// One tick: the bar plus the step; 100 or more stops at 99.
double tick(double bar, double step);

// "%.1lf %%": the bar's value with one decimal and a per-cent sign.
QString percentText(double bar);

} // namespace ordering::uploadtimer
