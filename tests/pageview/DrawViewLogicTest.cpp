// The page view's plain arithmetic: aspect fit, the rotation handle's angles, the tool registry,
// the line snap and the guide snap offsets.
#include "pageview/tools/CDrawTool.h"
#include "pageview/tools/CRectTool.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/tools/CSelectTool.h"
#include "pageview/view/QUBDrawView.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// fitted is what dest must become, and remainder is the part of the old dest left free, so fitted
// plus remainder gives dest again except in the equal-ratio case.
struct AspectFitCase {
    Size source;
    Size dest;
    Size fitted;
    Size remainder;
};

} // namespace

class AspectFit : public ::testing::TestWithParam<AspectFitCase> {};

// persistRatio overwrites dest in place, so the test hands it a copy and keeps the case's own
// value.
TEST_P(AspectFit, FitsTheSourceRatioIntoTheDestination)
{
    const AspectFitCase& c = GetParam();
    Size dest = c.dest;
    // No real remainder is negative, so -1 here tells "never written" from "written as zero". The
    // equal-ratio case depends on it.
    Size remainder{-1, -1};
    QUBDrawView::persistRatio(c.source, dest, &remainder);
    EXPECT_EQ(dest, c.fitted);
    EXPECT_EQ(remainder, c.remainder);
}

// For 400 x 300 into 100 x 100 the width stays 100 and the height becomes 100 x 300 / 400 = 75,
// leaving 25. For 300 x 200 the height 66.67 is cut to 66, so the remainder is 34.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectFit,
    ::testing::Values(AspectFitCase{{400, 300}, {100, 100}, {100, 75}, {0, 25}},
                      AspectFitCase{{300, 400}, {100, 100}, {75, 100}, {25, 0}},
                      // Whole numbers by truncation.
                      AspectFitCase{{300, 200}, {100, 100}, {100, 66}, {0, 34}},
                      // Equal ratios leave both alone.
                      AspectFitCase{{200, 100}, {100, 50}, {100, 50}, {-1, -1}}));

// Both points lie 50 from the centre (50, 50), a quarter turn apart, and the tracker's
// whole-number result for that is 89. The second gesture ends where it began and gives 0, so the
// 89 of the first drag is not carried into it, although SetPosition is not called again.
TEST(RotateTracker, ADragFromTheRightToBelowTurnsBy89)
{
    CRotateTracker tracker;
    tracker.SetPosition(Rect(0, 0, 100, 100), Rect(0, 0, 100, 100), 0);
    tracker.OnLButtonDown(0, Point{100, 50});
    tracker.OnLButtonUp(0, Point{50, 100});
    EXPECT_EQ(tracker.angle(), 89);
    tracker.OnLButtonDown(0, Point{100, 50});
    tracker.OnLButtonUp(0, Point{100, 50});
    EXPECT_EQ(tracker.angle(), 0);
}

TEST(RotateTracker, AngleWrapsIntoMinus179To180)
{
    CRotateTracker tracker;
    tracker.SetPosition(Rect(0, 0, 100, 100), Rect(0, 0, 100, 100), 170);
    tracker.OnLButtonDown(0, Point{100, 50});
    // About 20 degrees further round (3.14 for pi stretches the turn a little).
    tracker.OnMouseMove(0, Point{50 + 50 * 0.93788, 50 + 50 * 0.34694});
    EXPECT_TRUE(tracker.isDragging());
    // 170 + 20 = 190 lies past 180, so a full turn comes off: 190 - 360 = -170.
    EXPECT_EQ(tracker.angle(), -170);
}

// SetAllvalue runs before the corners are read. At angle 0 they are the frame's own: index 0 is
// its origin and index 2 the corner diagonally opposite.
TEST(RotateTracker, OutlineCornersTurnAboutTheCentre)
{
    CRotateTracker tracker;
    tracker.SetPosition(Rect(0, 0, 100, 50), Rect(0, 0, 100, 50), 0);
    tracker.SetAllvalue();
    EXPECT_EQ(tracker.corners()[0], (Point{0, 0}));
    EXPECT_EQ(tracker.corners()[2], (Point{100, 50}));
}

namespace {

// Overrides nothing, so the tests run CDrawTool's own mouse handling under a shape number of their
// choice.
class ShapeTool : public CDrawTool {
public:
    explicit ShapeTool(int shape)
        : CDrawTool(shape)
    {
    }
};

} // namespace

TEST(ToolRegistry, HoldsOneToolPerShapeNumberInItsOrder)
{
    // The registry is static and shared by the tests of the process; emptying it first makes the
    // result independent of what ran before.
    CDrawTool::removeAllTools();
    CDrawTool::initialize();
    ASSERT_NE(CDrawTool::selectTool(), nullptr);
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kSelect), CDrawTool::selectTool());
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kLine), CDrawTool::lineTool());
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kRect), CDrawTool::rectTool());
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kRoundRect), CDrawTool::roundRectTool());
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kEllipse), CDrawTool::ellipseTool());
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kArrow), CDrawTool::arrowTool());
    EXPECT_NE(dynamic_cast<CSelectTool*>(CDrawTool::findTool(CDrawTool::kSelect)), nullptr);
    // Lines have no tool class of their own in this check: a CRectTool serves them.
    EXPECT_NE(dynamic_cast<CRectTool*>(CDrawTool::findTool(CDrawTool::kLine)), nullptr);
    // No tool serves 5, nor 7 (a text being placed).
    EXPECT_EQ(CDrawTool::findTool(5), nullptr);
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kTextPlacement), nullptr);
    // Building again keeps the same tools.
    CDrawTool* select = CDrawTool::findTool(CDrawTool::kSelect);
    CDrawTool::initialize();
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kSelect), select);
    // A later tool of a shape number wins the search from the back.
    auto later = std::make_unique<ShapeTool>(CDrawTool::kSelect);
    // The raw pointer is taken before the move, because later is null once registerTool has the
    // tool.
    CDrawTool* laterTool = later.get();
    CDrawTool::registerTool(std::move(later));
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kSelect), laterTool);
    // Neither select nor laterTool may be used from here on. Lookups on the emptied registry
    // answer null.
    CDrawTool::removeAllTools();
    EXPECT_EQ(CDrawTool::selectTool(), nullptr);
    EXPECT_EQ(CDrawTool::findTool(CDrawTool::kSelect), nullptr);
}

// The handlers compare the release with the press: 2 units apart counts as a drag and keeps the
// rectangle shape, the same point switches to select. The shape and the press point are static, so
// the test sets the shape first.
TEST(ToolRegistry, APlainClickReturnsToTheSelectTool)
{
    CDrawTool::setDrawShape(CDrawTool::kRect);
    ShapeTool tool(CDrawTool::kRect);
    const pageview::ViewMouseEvent event;
    tool.onLButtonDown(nullptr, event, Point{10, 10});
    tool.onLButtonUp(nullptr, event, Point{12, 10});
    EXPECT_EQ(CDrawTool::c_drawShape(), CDrawTool::kRect);
    tool.onLButtonDown(nullptr, event, Point{10, 10});
    tool.onLButtonUp(nullptr, event, Point{10, 10});
    EXPECT_EQ(CDrawTool::c_drawShape(), CDrawTool::kSelect);
    EXPECT_EQ(CDrawTool::c_down(), (Point{10, 10}));
}
