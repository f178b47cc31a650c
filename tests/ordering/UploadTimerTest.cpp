// The per-page bar of the upload: the estimate learnt from the page before, the timer's interval
// and step, and the ticks that stop at 99 until the reply has come.
#include "ordering/upload/UploadTimer.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace timer = ordering::uploadtimer;

TEST(UploadTimer, EstimatesAndTimerValues)
{
    struct Case {
        const char* name;
        double estimate;
        QString interval;
        QString step;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"420 s: twenty ticks of 5 %", 420.0, "21.0", "5.0"},
        {"40 s", 40.0, "2.0", "5.0"},
        {"20 s", 20.0, "4.0", "5.0"},
        {"10 s", 10.0, "1.0", "10.0"},
        {"14 s", 14.0, "2.0", "7.1"},
        {"0.5 s", 0.5, "0.0", "200.0"},
        // Left to us: one second, one per cent.
        {"0", 0.0, "1.0", "1.0"},
        {"infinite", infinity, "1.0", "1.0"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "1.0", "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timer::timerValues(c.estimate), (QStringList{c.interval, c.step}));
    }
}

TEST(UploadTimer, TheFirstPageIsEstimatedFromTheAssumedRate)
{
    EXPECT_DOUBLE_EQ(timer::estimateSeconds(timer::kFirstPageRate, 11189882.0), 420.0);
    // One twenty-first of it, as a whole file size.
    const double twentieth = timer::estimateSeconds(timer::kFirstPageRate, 532851.0);
    EXPECT_EQ(timer::timerValues(twentieth), (QStringList{"4.0", "5.0"}));
    EXPECT_EQ(timer::timerIntervalMs("4.0"), 4000);
    // A later page scales the page before's time by the sizes.
    EXPECT_DOUBLE_EQ(timer::estimateSeconds({3.0, 1000.0}, 4000.0), 12.0);
    EXPECT_EQ(timer::estimateSeconds({3.0, 0.0}, 4000.0), std::numeric_limits<double>::infinity());
}

TEST(UploadTimer, IntervalsAreWholeSeconds)
{
    EXPECT_EQ(timer::timerIntervalMs("21.0"), 21000);
    EXPECT_EQ(timer::timerIntervalMs("4.5"), 4000);
    // Below a second: the shortest interval.
    EXPECT_EQ(timer::timerIntervalMs("0.9"), 1);
    EXPECT_EQ(timer::timerIntervalMs(""), 1);
    EXPECT_EQ(timer::timerIntervalMs("99999999999.0"), 86400000);
}

TEST(UploadTimer, TheBarStopsAt99UntilTheReply)
{
    double bar = 1.0;
    for (int i = 0; i < 19; ++i)
        bar = timer::tick(bar, 5.0);
    EXPECT_DOUBLE_EQ(bar, 96.0);
    EXPECT_EQ(timer::percentText(bar), "96.0 %");
    bar = timer::tick(bar, 5.0);
    EXPECT_DOUBLE_EQ(bar, 99.0);
    EXPECT_DOUBLE_EQ(timer::tick(bar, 5.0), 99.0);
    EXPECT_DOUBLE_EQ(timer::tick(1.0, 200.0), 99.0);
    EXPECT_EQ(timer::percentText(45.0), "45.0 %");
}

} // namespace
