// The layout commands' arithmetic: alignment, group centring, placement, equal spacing and paste
// at a point, with the single-precision and whole-unit results the page shows.
#include "pageview/geometry/LayoutGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Rect;
namespace lg = pageview::layout;

namespace {

// Narrows each x to float, the precision the expected lists are written in, so vectors can be
// compared exactly.
std::vector<float> xs(const std::vector<Rect>& rects)
{
    std::vector<float> out;
    for (const Rect& r : rects)
        out.push_back(float(r.x()));
    return out;
}

} // namespace

// NaN gives 0 and 1e20 stops at the largest int; a plain cast of either to int is undefined in
// C++. half(-7) is -3, where rounding down would give -4.
TEST(LayoutGeometryTest, TruncAndHalfGoTowardZero)
{
    EXPECT_EQ(lg::truncInt(50.9), 50);
    EXPECT_EQ(lg::truncInt(-50.9), -50);
    EXPECT_EQ(lg::truncInt(std::nan("")), 0);
    EXPECT_EQ(lg::truncInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(lg::half(101), 50);
    EXPECT_EQ(lg::half(-7), -3);
}

// Each edge is taken separately: right 40 comes from the first rectangle, left -5 and bottom 30 +
// 100 = 130 from the second, top 0 from the third. An empty list gives a box whose rect() equals a
// default Rect.
TEST(LayoutGeometryTest, BoundingBoxGrowsFromTheFirstRectangle)
{
    const lg::BoundRect box = lg::boundingBox(
        {Rect(10, 20, 30, 40), Rect(-5, 30, 10, 100), Rect(0, 0, 5, 5)});
    EXPECT_FLOAT_EQ(box.left, -5.0f);
    EXPECT_FLOAT_EQ(box.top, 0.0f);
    EXPECT_FLOAT_EQ(box.right, 40.0f);
    EXPECT_FLOAT_EQ(box.bottom, 130.0f);
    const lg::BoundRect none = lg::boundingBox({});
    EXPECT_EQ(none.rect(), Rect());
}

namespace {

// reference supplies the edge to align to and object is the rectangle that moves; expected keeps
// the object's size and its position on the other axis.
struct EdgeCase {
    int mode;
    Rect reference;
    Rect object;
    Rect expected;
};

} // namespace

class AlignEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(AlignEdgeTest, MovesOnlyTheNamedEdge)
{
    const EdgeCase c = GetParam();
    EXPECT_EQ(lg::alignEdge(c.mode, c.reference, c.object), c.expected);
}

// Left and top copy the reference's x or y. Right and bottom subtract the truncated size from the
// reference's far edge, while the stored size keeps its fraction: for a height of 20.25 against a
// bottom at 150, y = 150 - 20 = 130.
INSTANTIATE_TEST_SUITE_P(
    Modes, AlignEdgeTest,
    testing::Values(
        EdgeCase{lg::kAlignLeft, Rect(10, 20, 30, 40), Rect(100, 200, 50, 60),
                 Rect(10, 200, 50, 60)},
        EdgeCase{lg::kAlignTop, Rect(10, 20, 30, 40), Rect(100, 200, 50, 60),
                 Rect(100, 20, 50, 60)},
        // A 50.7 wide object against a right edge at 300 lands at 250; its own right edge at 300.7.
        EdgeCase{lg::kAlignRight, Rect(200, 0, 100, 10), Rect(0, 5, 50.7f, 10),
                 Rect(250, 5, 50.7f, 10)},
        // The reference itself moves by the fraction of its own width.
        EdgeCase{lg::kAlignRight, Rect(10, 0, 40.5f, 10), Rect(10, 0, 40.5f, 10),
                 Rect(10.5f, 0, 40.5f, 10)},
        EdgeCase{lg::kAlignBottom, Rect(0, 100, 10, 50), Rect(0, 0, 10, 20.25f),
                 Rect(0, 130, 10, 20.25f)}));

// The origin is 55 - 15 = 40 and 45 - 10 = 35. Truncation touches only the offset; the width stays
// 31.9, unlike in alignCentreLine, which rewrites the size.
TEST(LayoutGeometryTest, CentrePointUsesTheHalvedWholeSize)
{
    // Reference centre (55, 45); object 31.9 x 21 → halves 15 and 10.
    EXPECT_EQ(lg::alignCentrePoint(Rect(10, 20, 90, 50), Rect(0, 0, 31.9f, 21)),
              Rect(40, 35, 31.9f, 21));
}

// Each size becomes twice its truncated half, on both axes: 101 and 100.6 give 50 and so 100, and
// 31 gives 15 and so 30. The object is then centred with those halves, x = 100 - 50 = 50.
TEST(LayoutGeometryTest, CentreLineMakesTheSizeEven)
{
    const Rect reference(0, 0, 200, 100); // centre x 100, centre y 50
    for (const float width : {101.0f, 100.6f, 100.0f}) {
        const Rect r = lg::alignCentreLine(true, reference, Rect(500, 10, width, 31));
        EXPECT_EQ(r.width(), 100.0) << width;
        EXPECT_EQ(r.x(), 50.0) << width;
        // Its own centre y 25.5 stays, the height becomes 30.
        EXPECT_EQ(r.height(), 30.0);
        EXPECT_EQ(r.y(), 10.5);
    }
    // With false the y centres match instead: 50 - 15 = 35. The object's own centre x, 500 + 50.5
    // = 550.5, is kept, so x = 550.5 - 50 = 500.5 after the width has shrunk to 100.
    const Rect vertical = lg::alignCentreLine(false, reference, Rect(500, 10, 101, 31));
    EXPECT_EQ(vertical, Rect(500.5f, 35, 100, 30));
}

TEST(LayoutGeometryTest, GroupCentringTruncatesTheBoxAndKeepsOffsets)
{
    const Rect canvas(0, 0, 2000, 1000);
    // The box height 101.5 counts as 101, giving y = (1000 - 101) / 2 = 449.5; the full height
    // would give 449.25. x is left at 3.
    const std::vector<Rect> one = lg::centreGroup(lg::kCentreOnPageVertically,
                                                  {Rect(3, 7, 10, 101.5f)}, canvas);
    EXPECT_EQ(one.front(), Rect(3, 449.5f, 10, 101.5f));
    const std::vector<Rect> two = lg::centreGroup(
        lg::kCentreOnPageHorizontally, {Rect(0, 0, 100, 10), Rect(150, 40, 50, 10)}, canvas);
    // Box 200 wide: left = (2000 - 200) / 2 = 900; offsets 0 and 150 kept, y unchanged.
    EXPECT_EQ(two[0], Rect(900, 0, 100, 10));
    EXPECT_EQ(two[1], Rect(1050, 40, 50, 10));
}

namespace {

// dx and dy are the distance to move, not the destination.
struct PlacementCase {
    lg::Placement placement;
    double dx;
    double dy;
};

} // namespace

class PlacementShiftTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementShiftTest, FollowsTheShiftTable)
{
    // Area 0..1000 x 0..800; box from (100, 50) to (300, 250).
    const PlacementCase c = GetParam();
    const platform::Point shift = lg::placementShift(c.placement, Rect(0, 0, 1000, 800),
                                                     lg::BoundRect{100, 50, 300, 250});
    EXPECT_EQ(shift.x, c.dx);
    EXPECT_EQ(shift.y, c.dy);
}

// Right is 1000 - 300 = 700 and bottom 800 - 250 = 550; left and top are 0 - 100 and 0 - 50. A
// single edge leaves the other axis at 0, and a corner joins the shifts of its two edges.
INSTANTIATE_TEST_SUITE_P(Table, PlacementShiftTest,
                         testing::Values(PlacementCase{lg::Placement::Left, -100, 0},
                                         PlacementCase{lg::Placement::Right, 700, 0},
                                         PlacementCase{lg::Placement::Top, 0, -50},
                                         PlacementCase{lg::Placement::Bottom, 0, 550},
                                         PlacementCase{lg::Placement::TopLeft, -100, -50},
                                         PlacementCase{lg::Placement::TopRight, 700, -50},
                                         PlacementCase{lg::Placement::BottomLeft, -100, 550},
                                         PlacementCase{lg::Placement::BottomRight, 700, 550}));

// Without the flag the margins are ignored. With it each margin comes off both sides: x = -500 +
// 20 and width = 1000 - 2 x 20 = 960, y = -400 + 30 and height = 800 - 2 x 30 = 740.
TEST(LayoutGeometryTest, PlacementAreaInsetsByTheMarginsOnly)
{
    const Rect canvas(-500, -400, 1000, 800);
    EXPECT_EQ(lg::placementArea(canvas, false, 20, 30), canvas);
    const Rect inset = lg::placementArea(canvas, true, 20, 30);
    EXPECT_EQ(inset, Rect(-480, -370, 960, 740));
    const platform::Point shift = lg::placementShift(lg::Placement::BottomRight, inset,
                                                     lg::boundingBox({Rect(0, 0, 100, 50)}));
    EXPECT_EQ(lg::shifted(Rect(0, 0, 100, 50), shift),
              Rect(380, 320, 100, 50)); // right 480, bottom 370
}

// Each pair is a position and a size. Within the selection three objects have two gaps: (400 -
// 180) / 2 = 110. The last stays at 330, the middle lands at 330 - 110 - 60 = 160, and the first
// comes out at 0 again.
TEST(LayoutGeometryTest, EqualSpacingWithinTheSelection)
{
    const std::vector<float> placed = lg::equalSpacing({{0, 50}, {100, 60}, {330, 70}}, 0, 400,
                                                       true);
    EXPECT_EQ(placed, (std::vector<float>{0, 160, 330}));
}

// Across the canvas there is a gap at both ends too, so three objects share four: (400 - 180) / 4
// = 55. From the right: 400 - 55 - 70 = 275, then 160, then 55. The results come back in list
// order, which is why 275 stands first.
TEST(LayoutGeometryTest, EqualSpacingAcrossTheCanvas)
{
    // Listed in another order: placement follows the earlier positions, not the list.
    const std::vector<float> placed = lg::equalSpacing({{330, 70}, {0, 50}, {100, 60}}, 0, 400,
                                                       false);
    EXPECT_EQ(placed, (std::vector<float>{275, 55, 160}));
}

// The real sum of 182.7 would make the gap 108.65 instead of 110 and shift the middle object off
// 160.
TEST(LayoutGeometryTest, EqualSpacingCountsWholeWidths)
{
    // 50.9 + 60.9 + 70.9 sum to 180 in whole units, and each counts as 50, 60 and 70.
    const std::vector<float> placed = lg::equalSpacing({{0, 50.9f}, {100, 60.9f}, {330, 70.9f}}, 0,
                                                       400, true);
    EXPECT_EQ(placed, (std::vector<float>{0, 160, 330}));
}

// A negative gap is applied as it is, not raised to zero: from 200, 200 + 100 - 200 = 100, then 0.
TEST(LayoutGeometryTest, EqualSpacingOverlapsWhenTooWide)
{
    // Sum 600 in a span of 400: gap -100 each.
    const std::vector<float> placed = lg::equalSpacing({{0, 200}, {50, 200}, {200, 200}}, 0, 400,
                                                       true);
    EXPECT_EQ(placed, (std::vector<float>{0, 100, 200}));
}

// One object within a selection has no gap to divide by, so it keeps its position, fraction
// included. An empty list gives an empty result.
TEST(LayoutGeometryTest, EqualSpacingOfOneObjectLeavesOrPlacesItOnce)
{
    EXPECT_EQ(lg::equalSpacing({{42.5f, 10}}, 0, 400, true), (std::vector<float>{42.5f}));
    // Canvas: gap (400 - 10) / 2 = 195, from the right edge: 400 - 195 - 10.
    EXPECT_EQ(lg::equalSpacing({{42.5f, 10}}, 0, 400, false), (std::vector<float>{195}));
    EXPECT_TRUE(lg::equalSpacing({}, 0, 400, true).empty());
}

// Order goes by the whole part of the position, so 100.2 and 100.7 tie and the one listed first
// takes the place nearer the far end, though 100.7 lies further along.
TEST(LayoutGeometryTest, EqualSpacingPlacesObjectsSharingAPositionOnceEach)
{
    // Two objects at x 100.2 and 100.7 share the key 100; each is placed exactly once, in list
    // order, and the anchor stays.
    const std::vector<float> placed = lg::equalSpacing({{100.2f, 40}, {300, 50}, {100.7f, 30}}, 0,
                                                       350, true);
    // Sum 120, gap (350 - 120) / 2 = 115: 300 stays; 300 - 115 - 40 = 145; 145 - 115 - 30 = 0.
    EXPECT_EQ(placed, (std::vector<float>{145, 300, 0}));
    // 70 / 4 = 17.5 is cut to 17 and the loss gathers on the left: the margin there is 19, against
    // 17 on the right.
    const std::vector<float> canvas = lg::equalSpacing({{10, 10}, {10, 10}, {10, 10}}, 0, 100,
                                                       false);
    // Gap (100 - 30) / 4 = 17: 100 - 27 = 73, 46, 19.
    EXPECT_EQ(canvas, (std::vector<float>{73, 46, 19}));
}

// Offsets are measured from the top left of all positions together, here (100, 100): the second
// object keeps its (60, 30) and lands at (360, 230).
TEST(LayoutGeometryTest, PasteAtAPointKeepsTheInnerArrangement)
{
    const std::vector<Rect> positions{Rect(100, 100, 40, 20), Rect(160, 130, 30, 30)};
    const std::vector<Rect> placed = lg::placeAtPoint(positions, positions, {300, 200});
    EXPECT_EQ(placed[0], Rect(300, 200, 40, 20));
    EXPECT_EQ(placed[1], Rect(360, 230, 30, 30));
    // Offsets are whole numbers; sizes come from the base rectangles.
    const std::vector<Rect> fractional = lg::placeAtPoint(
        {Rect(10.5f, 0, 5, 5), Rect(0, 0, 5, 5)}, {Rect(0, 0, 8, 9), Rect(0, 0, 5, 5)}, {0, 0});
    EXPECT_EQ(xs(fractional), (std::vector<float>{10, 0}));
    EXPECT_EQ(fractional[0].size, (platform::Size{8, 9}));
}
