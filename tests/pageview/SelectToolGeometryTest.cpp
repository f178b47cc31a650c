// The selection tool's plain geometry: the Shift snap of a line's end to 45-degree steps, the
// guide snap offsets and a guide's hit band.
#include "pageview/tools/CSelectTool.h"

#include "pageobjects/GridLine.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The point at the distance from the origin in the direction (degrees, y down as on the page).
Point towards(double degrees, double distance)
{
    const double radians = degrees * M_PI / 180.0;
    return {distance * std::cos(radians), distance * std::sin(radians)};
}

struct LineSnapCase {
    double degrees;
    int snapped;
};

} // namespace

class LineSnap : public ::testing::TestWithParam<LineSnapCase> {};

TEST_P(LineSnap, PutsTheEndOnTheLower45DegreeDirection)
{
    const LineSnapCase& c = GetParam();
    const Point anchor{20, 30};
    const Point pointer = towards(c.degrees, 100.0);
    const Point target = CSelectTool::snapLineTo45(anchor,
                                                   {anchor.x + pointer.x, anchor.y + pointer.y});
    const double radians = c.snapped * 3.14 / 180.0;
    // The distance is kept (truncated) and the end lies on the snapped direction.
    const int r = int(std::sqrt(pointer.x * pointer.x + pointer.y * pointer.y));
    EXPECT_TRUE(r == 99 || r == 100);
    EXPECT_EQ(target.x, anchor.x + int(r * std::cos(radians)));
    EXPECT_EQ(target.y, anchor.y + int(r * std::sin(radians)));
}

INSTANTIATE_TEST_SUITE_P(Directions, LineSnap,
                         ::testing::Values(LineSnapCase{44.9, 0}, LineSnapCase{10.0, 0},
                                           LineSnapCase{45.2, 45}, LineSnapCase{89.0, 45},
                                           LineSnapCase{91.0, 90}, LineSnapCase{200.0, 180},
                                           LineSnapCase{359.0, 315}));

TEST(LineSnap, AStraightDragToTheRightCountsAsAFullTurn)
{
    // With 3.14 for pi the direction comes out just above 360 degrees: the end lands on the
    // 360-degree direction, whose cosine falls just short of 1.
    EXPECT_EQ(CSelectTool::snapLineTo45({0, 0}, {150, 0}), (Point{149, 0}));
}

namespace {

CSelectTool::GuideRef horizontalAt(double y)
{
    return {{-500, y}, 0};
}
CSelectTool::GuideRef verticalAt(double x)
{
    return {{x, -500}, 1};
}

struct SnapCase {
    const char* name;
    double bottomAboveGuide;
    Point offset;
};

} // namespace

class GuideSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(GuideSnap, SnapsWithinTheTolerance)
{
    const SnapCase& c = GetParam();
    // Bottom edge at 100 - distance; the guide at y = 100 (and x far away).
    const Rect object(1000.5, 40.0 - c.bottomAboveGuide, 80.25, 60.0);
    const Point offset = CSelectTool::snapOffsets(object, {{{5000, 100}, 0}}, {}, 5);
    EXPECT_EQ(offset, c.offset) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Distances, GuideSnap,
                         ::testing::Values(SnapCase{"4 above snaps down", 4.0, {0, -4}},
                                           SnapCase{"5 above still snaps", 5.0, {0, -5}},
                                           SnapCase{"6 above stays", 6.0, {0, 0}},
                                           SnapCase{"3 below snaps up", -3.0, {0, 3}}));

TEST(GuideSnap, APageGuideWinsOverAnAlbumGuideOnTheSameAxis)
{
    const Rect object(0, 0, 50, 50);
    const Point offset = CSelectTool::snapOffsets(object, {horizontalAt(52)}, {horizontalAt(48)},
                                                  5);
    EXPECT_EQ(offset.y, -2.0);
}

TEST(GuideSnap, PageAndAlbumGuidesApplyOnDifferentAxesTogether)
{
    const Rect object(0, 0, 50, 50);
    // The page guide's start x (-500) is far from the object; the album guide gives x.
    const Point offset = CSelectTool::snapOffsets(object, {horizontalAt(53)}, {verticalAt(47)}, 5);
    EXPECT_EQ(offset, (Point{3, -3}));
}

TEST(GuideSnap, APageGuideAttractsOnTheOtherAxisByItsStartPoint)
{
    const Rect object(0, 0, 50, 50);
    // A vertical guide at x = 300 starting at y = 52: it pulls the bottom edge to 52.
    const Point offset = CSelectTool::snapOffsets(object, {{{300, 52}, 1}}, {}, 5);
    EXPECT_EQ(offset, (Point{0, -2}));
}

TEST(GuideSnap, AlbumGuidesOnlyPullAcrossTheirDirection)
{
    const Rect object(0, 0, 50, 50);
    // A horizontal album guide whose start x is near the left edge does not move x.
    EXPECT_EQ(CSelectTool::snapOffsets(object, {}, {{{2, 500}, 0}}, 5), (Point{0, 0}));
}

TEST(GuideSnap, TheLastGuideWithinTheToleranceDecides)
{
    const Rect object(0, 0, 50, 50);
    EXPECT_EQ(CSelectTool::snapOffsets(
                  object, {horizontalAt(52), horizontalAt(47), horizontalAt(90)}, {}, 5)
                  .y,
              3.0);
}

TEST(GuideHitBand, StaysCentredOnTheLine)
{
    GridLine vertical;
    vertical.setGirddLine_Direction(1);
    vertical.setGirddLine_Start_Point({121, -300});
    vertical.setGirddLine_End_Point({121, 200});
    EXPECT_EQ(CSelectTool::guideHitBand(vertical), Rect(116, -300, 10, 500));
    GridLine horizontal;
    horizontal.setGirddLine_Start_Point({-400, 33});
    horizontal.setGirddLine_End_Point({600, 33});
    EXPECT_EQ(CSelectTool::guideHitBand(horizontal), Rect(-400, 28, 1000, 10));
}
