// The stepping of outline lines, their pixels over the view, the dash period, the zoom steps and the centring arithmetic.
#include "enhancement/document/LineSteps.h"
#include "enhancement/view/OutlineOverlay.h"
#include "enhancement/view/ZoomSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace enhancement;

TEST(LineSteps, TheDocumentStepsWholePixelsHalfAStepIn)
{
    std::vector<platform::Point> points;
    LineDDA(0, 0, 3, 1, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[0].x, 1);
    EXPECT_NEAR(points[0].y, 0.8333333, 1e-6);
    EXPECT_DOUBLE_EQ(points[1].x, 2);
    EXPECT_NEAR(points[1].y, 1.1666667, 1e-6);
    EXPECT_DOUBLE_EQ(points[2].x, 3);
    EXPECT_NEAR(points[2].y, 1.5, 1e-6);

    points.clear();
    LineDDA(5, 9, 4, 5, points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points.back().y, 5);
    EXPECT_NEAR(points.back().x, 4.5, 1e-6);

    // Equal differences (and no length) give nothing; a fractional end is never stepped past.
    points.clear();
    LineDDA(0, 0, 2, 2, points);
    LineDDA(1, 1, 1, 1, points);
    EXPECT_TRUE(points.empty());
    LineDDA(0, 0, 2.5f, 0, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST(LineSteps, DashPeriodFollowsTheZoom)
{
    struct Case {
        double zoom;
        int period;
    };
    for (const Case c : {Case{0.5, 16}, Case{2, 4}, Case{1, 4}, Case{0.3, 26}, Case{0.25, 32}})
        EXPECT_EQ(dashPeriod(c.zoom), c.period) << c.zoom;

    // Half of each period white, the rest black, the counter wrapping at the period.
    long counter = 0;
    std::vector<DashRun> runs;
    LineDDAView(0, 0, 12, 0, counter, 4, runs);
    std::string colours;
    for (const DashRun& run : runs)
        colours += std::string(std::size_t(std::lround(run.to.x - run.from.x)),
                               run.black ? 'B' : 'w');
    EXPECT_EQ(colours, "wwBBwwBBwwBB");
    EXPECT_EQ(runs.size(), 6u);
    EXPECT_EQ(counter, 0);
}

namespace {

// The view's stepping one unit step at a time, as the outline is defined: the runs must be these
// steps with neighbours of one colour joined.
std::vector<DashRun> stepByStep(float x0, float y0, float x1, float y1, long& counter, int period)
{
    std::vector<DashRun> steps;
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const double length = alongX ? std::fabs(dx) : std::fabs(dy);
    const long count = dashStepCount(x0, y0, x1, y1, period);
    double main = alongX ? x0 : y0;
    double other = (alongX ? y0 : x0) + 0.3;
    for (long i = 0; i < count; ++i) {
        const platform::Point from = alongX ? platform::Point{main, other}
                                            : platform::Point{other, main};
        main += alongX ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
        other += (alongX ? dy : dx) / length;
        const platform::Point to = alongX ? platform::Point{main, other}
                                          : platform::Point{other, main};
        ++counter;
        const bool black = period / 2 < counter;
        if (!steps.empty() && steps.back().black == black)
            steps.back().to = to;
        else
            steps.push_back({from, to, black});
        if (counter >= period)
            counter = 0;
    }
    return steps;
}

} // namespace

TEST(LineSteps, TheOutlinesRunsAreItsStepsJoinedByColour)
{
    struct Line {
        float x0, y0, x1, y1;
    };
    // Along either axis, both directions, diagonal, fractional ends, one step, no length.
    const Line lines[] = {{0, 0, 12, 0}, {3, 7, 3, -30}, {10, 10, 0, 0},  {0.5f, 2, 71.2f, 40},
                          {5, 5, 6, 5},  {4, 4, 4, 4},   {0, 0, -9, 100}, {2, 1, 2.9f, 1}};
    for (const Line& l : lines) {
        for (const int period : {1, 2, 3, 4, 16, 32}) {
            // Counters inside the period and one left past it by a change of zoom.
            for (const long start :
                 {0L, 1L, long(period) - 1, long(period) / 2, long(period) + 5}) {
                long counter = start;
                long expectedCounter = start;
                std::vector<DashRun> runs;
                LineDDAView(l.x0, l.y0, l.x1, l.y1, counter, period, runs);
                const std::vector<DashRun> expected = stepByStep(l.x0, l.y0, l.x1, l.y1,
                                                                 expectedCounter, period);
                SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " " << l.x1 << "," << l.y1
                                                << " period " << period << " from " << start);
                EXPECT_EQ(counter, expectedCounter);
                ASSERT_EQ(runs.size(), expected.size());
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(runs[i].black, expected[i].black);
                    EXPECT_NEAR(runs[i].from.x, expected[i].from.x, 1e-9);
                    EXPECT_NEAR(runs[i].from.y, expected[i].from.y, 1e-9);
                    EXPECT_NEAR(runs[i].to.x, expected[i].to.x, 1e-9);
                    EXPECT_NEAR(runs[i].to.y, expected[i].to.y, 1e-9);
                }
            }
        }
    }
}

TEST(OutlineOverlay, LinesSetTheirPixelsInsideThePictureOnly)
{
    struct Case {
        QPointF a, b;
        bool black;
        const char* rows; // 5 x 4 pixels: '.' clear, 'B' black, 'w' white
    };
    const Case cases[] = {
        // One pixel a whole step along the longer axis, from the start up to the end, which is the
        // next line's start: either way along.
        {{0.5, 0.5}, {3.5, 0.5}, true, "BBB..|.....|.....|....."},
        {{3.5, 0.5}, {0.5, 0.5}, true, ".BBB.|.....|.....|....."},
        {{4.2, 3.9}, {4.2, 0.9}, false, ".....|....w|....w|....w"},
        {{0, 0}, {3, 3}, true, "B....|.B...|..B..|....."},
        // A pixel holds the points up to the next whole number; a point is one pixel.
        {{1.99, 2.0}, {1.99, 2.0}, true, ".....|.....|.B...|....."},
        // Partly outside: only the inside; wholly outside or left of 0: nothing, no wrap.
        {{-3, 1.5}, {3, 1.5}, false, ".....|www..|.....|....."},
        {{-3, -1}, {-0.5, 9}, true, ".....|.....|.....|....."},
        {{5, 0}, {9, 3}, true, ".....|.....|.....|....."},
    };
    OutlineOverlay overlay;
    for (const Case& c : cases) {
        overlay.begin(QSize(5, 4));
        overlay.plotLine(c.a, c.b, c.black);
        std::string rows;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const QRgb pixel = overlay.image().pixel(x, y);
                rows += qAlpha(pixel) == 0 ? '.' : qRed(pixel) == 0 ? 'B' : 'w';
            }
            if (y < 3)
                rows += '|';
        }
        EXPECT_EQ(rows, c.rows) << c.a.x() << "," << c.a.y() << " " << c.b.x() << "," << c.b.y();
    }
    // The next tick starts clear.
    overlay.begin(QSize(5, 4));
    EXPECT_EQ(qAlpha(overlay.image().pixel(0, 0)), 0);
}

TEST(ZoomSteps, InAndOutStopAtTheirLimits)
{
    auto in = zoom::zoomIn(3.0);
    ASSERT_TRUE(in);
    EXPECT_DOUBLE_EQ(*in, 3.75);
    EXPECT_FALSE(zoom::zoomIn(*in));
    auto out = zoom::zoomOut(0.1024);
    ASSERT_TRUE(out);
    EXPECT_NEAR(*out, 0.08192, 1e-12);
    EXPECT_FALSE(zoom::zoomOut(*out));
}

TEST(ZoomSteps, FitAndCentring)
{
    const platform::Size wide = zoom::PersistRatio({200, 100}, {400, 400});
    EXPECT_DOUBLE_EQ(wide.width, 400);
    EXPECT_DOUBLE_EQ(wide.height, 200);
    const platform::Size tall = zoom::PersistRatio({100, 200}, {400, 400});
    EXPECT_DOUBLE_EQ(tall.width, 200);
    EXPECT_NEAR(zoom::fitZoom({1000, 500}, {1100, 2000}), 1.0, 1e-12);

    // A small picture gets a negative origin that centres it; a large one is clamped.
    EXPECT_DOUBLE_EQ(zoom::constrainScroll(0, 100, 300), -100);
    EXPECT_DOUBLE_EQ(zoom::constrainScroll(-50, 1000, 300), 0);
    EXPECT_DOUBLE_EQ(zoom::constrainScroll(900, 1000, 300), 700);
    EXPECT_DOUBLE_EQ(zoom::centerOf(100, 300, 1000), 250);
    EXPECT_DOUBLE_EQ(zoom::centerOf(0, 300, 101), 51);
}
