// The document window's zoom arithmetic: the per-side steps, the picture view's bounds, fitting
// and centring.
#include "editor/ZoomRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The zoom field's text for a factor: one decimal, as the status bar shows it.
double shownPercent(float factor)
{
    // Halves round away from zero: 1.5625 gives 1562.5, then 1563, then 156.3.
    return std::round(double(factor) * 1000.0) / 10.0;
}

} // namespace

// Each step multiplies by 1.25. As 244.1 is still below 300, one more step is given, to 305.2;
// from there zoomIn returns nothing, which ends the loop.
TEST(SideZoom, ZoomingInStopsAfterTheStepPast300)
{
    std::vector<double> steps;
    float factor = 1.0f;
    while (const auto next = editor::SideZoom::zoomIn(factor)) {
        factor = *next;
        steps.push_back(shownPercent(factor));
    }
    EXPECT_EQ(steps, (std::vector<double>{125.0, 156.3, 195.3, 244.1, 305.2}));
}

TEST(SideZoom, ZoomingOutStopsAtOrBelow10)
{
    float factor = 1.0f;
    int steps = 0;
    while (const auto next = editor::SideZoom::zoomOut(factor)) {
        factor = *next;
        ++steps;
    }
    // Ten steps of 0.8 leave about 0.107 and eleven about 0.086, so the eleventh is the first at
    // or below 10 percent. Multiplying by 125 undoes that last step.
    EXPECT_EQ(steps, 11);
    EXPECT_LE(factor * 100.0f, 10.0f);
    EXPECT_GT(factor * 125.0f, 10.0f);
}

// In the first case full height gives a width of 300 / 2 = 150, less 10 is 140, a factor of 1.4.
TEST(SideZoom, FitFollowsTheTallerOrWiderSide)
{
    // Taller than the content: height decides, less 10 points.
    EXPECT_FLOAT_EQ(editor::SideZoom::fit({100, 200}, {400, 300}),
                    float(int(300 / 2.0) - 10) / 100);
    // Wider: the content width decides.
    EXPECT_FLOAT_EQ(editor::SideZoom::fit({800, 200}, {400, 300}), 0.5f);
}

TEST(ViewZoom, TheFieldStaysWithin10And1600)
{
    EXPECT_EQ(editor::ViewZoom::fieldPercent(0.01f), 10);
    EXPECT_EQ(editor::ViewZoom::fieldPercent(1.0f), 100);
    EXPECT_EQ(editor::ViewZoom::fieldPercent(1.2345f), 123);
    EXPECT_EQ(editor::ViewZoom::fieldPercent(40.0f), 1600);
    EXPECT_FALSE(editor::ViewZoom::zoomIn(16.0f, 2.0f));
    EXPECT_TRUE(editor::ViewZoom::zoomIn(15.9f, 2.0f));
    EXPECT_FALSE(editor::ViewZoom::zoomOut(0.1f, 2.0f));
}

// At height 300 the first picture is 150 wide, less 10 gives 140; the second likewise goes from
// 200 high to 190. Equal proportions lose nothing.
TEST(PersistRatio, ShrinksTheSideThatIsTooLong)
{
    EXPECT_EQ(editor::persistRatio({100, 200}, {400, 300}), (platform::Size{140, 300}));
    EXPECT_EQ(editor::persistRatio({200, 100}, {400, 300}), (platform::Size{400, 190}));
    EXPECT_EQ(editor::persistRatio({200, 150}, {400, 300}), (platform::Size{400, 300}));
}

// The axes are independent: the large picture widens the container to 800 and starts at x 0, yet
// stays centred in height, (300 - 100) / 2 = 100.
TEST(CenteredLayout, CentresASmallPictureAndPinsALargeOne)
{
    const auto small = editor::centeredLayout({400, 300}, {100, 50});
    EXPECT_EQ(small.container, platform::Rect({0, 0}, {400, 300}));
    EXPECT_EQ(small.imageOrigin, (platform::Point{150, 125}));
    const auto large = editor::centeredLayout({400, 300}, {800, 100});
    EXPECT_EQ(large.container, platform::Rect({0, 0}, {800, 300}));
    EXPECT_EQ(large.imageOrigin, (platform::Point{0, 100}));
}
