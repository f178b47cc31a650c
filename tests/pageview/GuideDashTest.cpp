// A guide's dash style follows the page view's zoom, so it looks the same on screen at any zoom.
#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

namespace {

struct DashCase {
    float zoom;
    double width;
    double painted;
    double blank;
};

class GuideDashTest : public testing::TestWithParam<DashCase> {};

} // namespace

TEST_P(GuideDashTest, WidthAndDashScaleWithTheZoom)
{
    const DashCase c = GetParam();
    platform::BezierPath path;
    jorv::test::FakeView view;
    view.zoom = c.zoom;
    view.drawDashLine(path);
    EXPECT_DOUBLE_EQ(path.lineWidth(), c.width);
    ASSERT_EQ(path.lineDash().size(), 2u);
    EXPECT_DOUBLE_EQ(path.lineDash()[0], c.painted);
    EXPECT_DOUBLE_EQ(path.lineDash()[1], c.blank);
    EXPECT_EQ(path.lineDashPhase(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, GuideDashTest,
                         testing::Values(DashCase{2.0f, 0.5, 2.0, 2.5},
                                         DashCase{0.5f, 2.0, 8.0, 10.0},
                                         DashCase{1.0f, 1.0, 4.0, 5.0}));
