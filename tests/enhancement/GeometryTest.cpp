// The stepping of outline lines, the dash period, the zoom steps and the centring arithmetic.
#include "enhancement/document/LineSteps.h"
#include "enhancement/view/ZoomSteps.h"

#include <gtest/gtest.h>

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
    std::vector<DashStep> steps;
    LineDDAView(0, 0, 12, 0, counter, 4, steps);
    ASSERT_EQ(steps.size(), 12u);
    std::string colours;
    for (const DashStep& step : steps)
        colours += step.black ? 'B' : 'w';
    EXPECT_EQ(colours, "wwBBwwBBwwBB");
    EXPECT_EQ(counter, 0);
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
