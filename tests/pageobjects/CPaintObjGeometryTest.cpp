// Page object geometry: handles, hit test, cursors, moving and resizing by a handle.
#include "PageObjectFakes.h"

#include <gtest/gtest.h>

using jorv::test::pobjfakes::TestObject;
namespace P = EffectProperty;

namespace {

// Half the side of a handle's square, the measure in which the tests below state their expected
// sizes. No view is passed, so the result depends on the object, handle, zoom, dpi and mode alone.
double halfSize(const CPaintObj& object, int handle, int dpi, float zoom, int mode = 0)
{
    return object.getHandleRect(handle, nullptr, zoom, dpi, mode).width() / 2.0;
}

} // namespace

TEST(CPaintObjGeometry, InitialisersSetRectanglesAndEmptyState)
{
    TestObject plain;
    EXPECT_EQ(plain.getPosition(), platform::Rect());
    EXPECT_TRUE(plain.getObjectProperties().empty());
    TestObject placed({10, 20, 30, 40});
    EXPECT_EQ(placed.getPosition(), platform::Rect(10, 20, 30, 40));
    EXPECT_EQ(placed.getBaseRect(), placed.getPosition());
    EXPECT_EQ(placed.getShapeRect(), placed.getPosition());
}

TEST(CPaintObjGeometry, HandleHalfSizesAtDpi300)
{
    TestObject small({0, 0, 300, 200});
    small.kind = PaintObjectKind::Shape;
    // Taking r as 6.0135 at 300 dpi, the 300 wide shape has half size r / 2, about 3.007. The 500
    // wide one below has 4r, about 24.05, so the handle size depends on the size of the object.
    EXPECT_NEAR(halfSize(small, 1, 300, 1.0f), 3.007, 0.001);
    TestObject large({0, 0, 500, 200});
    large.kind = PaintObjectKind::Shape;
    EXPECT_NEAR(halfSize(large, 1, 300, 1.0f), 24.05, 0.01);
    // Crop mode: twice r whatever the size.
    EXPECT_NEAR(halfSize(large, 1, 300, 1.0f, CPaintObj::kEditModeCrop), 12.027, 0.001);
    // Zoom 0 counts as 1.
    EXPECT_NEAR(halfSize(small, 1, 300, 0.0f), 3.007, 0.001);
}

TEST(CPaintObjGeometry, NonPositiveDpiIsTakenAs72)
{
    TestObject object({0, 0, 100, 100});
    for (int dpi : {0, -5}) {
        const double k = halfSize(object, 3, dpi, 1.0f);
        // Dividing by a dpi of 0 would give infinity or no number at all. This check names that
        // case before the comparison with 72 dpi.
        EXPECT_TRUE(std::isfinite(k));
        EXPECT_NEAR(k, halfSize(object, 3, 72, 1.0f), 1e-9);
    }
}

TEST(CPaintObjGeometry, HandlePositions)
{
    // The frame spans 10 to 110 across and 20 to 70 down. Handles run from the bottom left (1)
    // along the bottom, up the right side, back along the top and down to the left middle (8), one
    // unit outside the frame. Handle 2 is at x 59 while handle 6 is at 60. Numbers that have no
    // handle here give the origin.
    TestObject object({10, 20, 100, 50});
    const struct {
        int handle;
        platform::Point p;
    } cases[] = {
        {1, {9, 71}}, {2, {59, 71}}, {3, {111, 71}}, {4, {111, 45}}, {5, {111, 19}}, {6, {60, 19}},
        {7, {9, 19}}, {8, {9, 45}},  {9, {0, 0}},    {0, {0, 0}},    {18, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.getHandle(c.handle), c.p) << c.handle;
}

TEST(CPaintObjGeometry, PhotoHandlesAndCounts)
{
    TestObject photo({0, 0, 200, 100});
    photo.kind = PaintObjectKind::Photo;
    photo.imgType = 0;
    EXPECT_EQ(photo.getHandleCount(), 9);
    // In the 200 x 100 frame, 175 is seven eighths of the width and 12.5 one eighth of the height.
    // Handle 13 has a position on the right edge, three quarters down, although the count is 9.
    EXPECT_EQ(photo.getHandle(9), platform::Point(175, 12.5));
    EXPECT_EQ(photo.getHandle(13), platform::Point(200, 75));
    photo.imgType = 1; // clip art
    EXPECT_EQ(photo.getHandleCount(), 8);
    // Clip art has no extra handles, so numbers 9 and 10 fall on the same point.
    EXPECT_EQ(photo.getHandle(9), photo.getHandle(10));
    TestObject shape({0, 0, 10, 10});
    shape.kind = PaintObjectKind::Shape;
    EXPECT_EQ(shape.getHandleCount(), 8);
}

TEST(CPaintObjGeometry, UnselectedHitTestEdges)
{
    // With y pointing down, the frame holds 10 <= x < 110 and 10 < y <= 110. Two objects that
    // share an edge therefore do not both claim a point on it.
    TestObject object({10, 10, 100, 100});
    const struct {
        platform::Point p;
        int expected;
    } cases[] = {
        {{10, 50}, 1},  // left edge
        {{50, 110}, 1}, // bottom edge
        {{110, 50}, 0}, // right edge
        {{50, 10}, 0},  // top edge
        {{50, 50}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.hitTest(c.p, 1.0f, nullptr, true, false, 0, 300), c.expected)
            << c.p.x << "," << c.p.y;
}

TEST(CPaintObjGeometry, SelectedHitTestFindsHandlesOutsideOnly)
{
    jorv::test::pobjfakes::Installed services;
    // Handle 3 stands at (701, 701) and its square reaches to about 725, so (705, 705) hits it.
    // The square of handle 7 around (99, 99) also covers (105, 105), but that point is inside the
    // frame and gives 0.
    TestObject object({100, 100, 600, 600}); // large: half size 4r = 24.05
    // Inside the frame, even on a handle square: no hit.
    EXPECT_EQ(object.hitTest({105, 105}, 1.0f, &services.view(), true, true, 0, 300), 0);
    // On handle 3's square just outside the corner.
    EXPECT_EQ(object.hitTest({705, 705}, 1.0f, &services.view(), true, true, 0, 300), 3);
    EXPECT_EQ(object.hitTest({1000, 1000}, 1.0f, &services.view(), true, true, 0, 300), 0);
}

TEST(CPaintObjGeometry, CropModeFindsOnlyCornerHandles)
{
    jorv::test::pobjfakes::Installed services;
    // The handles are about 300 apart and their crop squares are far smaller, so no point tested
    // here can hit a neighbour by accident.
    TestObject photo({0, 0, 600, 600});
    photo.kind = PaintObjectKind::Photo;
    photo.imgType = 0;
    const int mode = CPaintObj::kEditModeCrop;
    for (int handle = 1; handle <= 8; ++handle) {
        // The test point is the handle's own position, so a miss can only come from the kind of
        // handle. Odd numbers are corners, even ones the middles of the edges.
        const platform::Point p = photo.getHandle(handle);
        const int hit = photo.hitTest(p, 1.0f, &services.view(), true, true, mode, 300);
        if (handle % 2 == 1)
            EXPECT_EQ(hit, handle);
        else
            EXPECT_EQ(hit, 0) << handle;
    }
}

TEST(CPaintObjGeometry, HitTestResetsSmallZoomUndoCounter)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({0, 0, 50, 50});
    services.view().undoRedo = 2;
    // The point misses the object and the result is ignored. What matters is the side effect on
    // the view, which happens without a hit.
    object.hitTest({500, 500}, 1.0f, &services.view(), true, true, 0, 300);
    EXPECT_EQ(services.view().undoRedo, -1);
    // A value of 3 must survive the same call, which shows that the reset depends on the value
    // found.
    services.view().undoRedo = 3;
    object.hitTest({500, 500}, 1.0f, &services.view(), true, true, 0, 300);
    EXPECT_EQ(services.view().undoRedo, 3);
}

TEST(CPaintObjGeometry, EdgeHandleRefusesSmallerThanAFifthOfTheBitmap)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({0, 0, 100, 100});
    // A fifth of the bitmap's height of 1000 is 200. Dragging the bottom edge to 150 is below that
    // and is refused, while 250 is accepted.
    object.giveBitmap(100, 1000);
    EXPECT_EQ(object.moveHandleTo(2, {50, 150}, nullptr, 1.0f), 2);
    EXPECT_EQ(object.getPosition(), platform::Rect(0, 0, 100, 100));
    // The flag is raised even though the resize was refused. While it is set, a text block's
    // moveTo leaves the new area to the view.
    EXPECT_TRUE(object.m_bFromMoveHandleTo);
    EXPECT_EQ(object.moveHandleTo(2, {50, 250}, nullptr, 1.0f), 2);
    EXPECT_EQ(object.getPosition(), platform::Rect(0, 0, 100, 250));
}

TEST(CPaintObjGeometry, EdgeHandleBlockedByRotationOrProportions)
{
    jorv::test::pobjfakes::Installed services;
    TestObject turned({0, 0, 100, 100});
    turned.giveBitmap(100, 100);
    turned.setProperty(P::RotationAngle, 10);
    // The handle number comes back although nothing was resized, so the return value does not tell
    // whether a drag took effect. An accepted drag would have made the width 300.
    EXPECT_EQ(turned.moveHandleTo(4, {300, 50}, nullptr, 1.0f), 4);
    EXPECT_EQ(turned.getPosition().width(), 100);
    EXPECT_EQ(turned.getHandleCursor(4), CPaintObj::kCursorDeny);

    TestObject kept({0, 0, 100, 100});
    kept.giveBitmap(100, 100);
    services.panel.checked = true;
    EXPECT_EQ(kept.moveHandleTo(4, {300, 50}, nullptr, 1.0f), 4);
    EXPECT_EQ(kept.getPosition().width(), 100);
    EXPECT_EQ(kept.getHandleCursor(4), CPaintObj::kCursorDeny);
    EXPECT_EQ(kept.getHandleCursor(3), CPaintObj::kCursorArrowRight);
    // The cursor follows the panel's state at the time of the call, so the same object changes its
    // answer once the box is cleared. Corner handle 3 was allowed even while it was checked.
    services.panel.checked = false;
    EXPECT_EQ(kept.getHandleCursor(4), CPaintObj::kCursorArrowHorizontal);
}

TEST(CPaintObjGeometry, CornerHandlesKeepProportions)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({100, 100, 200, 100});
    object.giveBitmap(20, 10);
    // The height follows the pointer, 300 - 100 = 200, and the width follows from the 2:1
    // proportions as 400. The pointer's x of 0 plays no part.
    object.moveHandleTo(3, {0, 300}, nullptr, 1.0f); // bottom right to height 200
    EXPECT_EQ(object.getPosition(), platform::Rect(100, 100, 400, 200));
    // The height becomes 350 - 100 = 250 and the width 500. The right edge stays at 500, which
    // puts the left one at 0.
    object.moveHandleTo(1, {0, 350}, nullptr, 1.0f); // bottom left: the left edge moves
    EXPECT_EQ(object.getPosition(), platform::Rect(0, 100, 500, 250));
    EXPECT_EQ(object.getBaseRect(), object.getPosition());
}

TEST(CPaintObjGeometry, ShiftResizesAboutTheCentre)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({100, 100, 100, 100});
    object.giveBitmap(10, 10);
    object.shift = true;
    // The bottom edge goes from 200 to 210, so the top goes from 100 to 90 and the height is 120.
    // The width grows to 120 about the centre at 150, from 90 to 210.
    object.moveHandleTo(1, {0, 210}, nullptr, 1.0f);
    // The top edge moves up as far as the bottom edge moves down; the width grows on both sides.
    EXPECT_EQ(object.getPosition(), platform::Rect(90, 90, 120, 120));
}

TEST(CPaintObjGeometry, LockedObjectsAndObjectsWithoutBitmapDoNotMove)
{
    jorv::test::pobjfakes::Installed services;
    TestObject empty({0, 0, 10, 10});
    empty.moveTo({5, 5, 10, 10});
    EXPECT_EQ(empty.getPosition(), platform::Rect(0, 0, 10, 10));
    TestObject locked({0, 0, 10, 10});
    // The bitmap removes the other reason for refusing to move, so the lock alone is tested. The
    // same move succeeds once the lock is off.
    locked.giveBitmap(10, 10);
    locked.m_bLock = true;
    locked.moveTo({5, 5, 10, 10});
    EXPECT_EQ(locked.getPosition(), platform::Rect(0, 0, 10, 10));
    // The lock decides the cursor before the handle does: an unlocked object shows the right arrow
    // on handle 3.
    EXPECT_EQ(locked.getHandleCursor(3), CPaintObj::kCursorLock);
    locked.m_bLock = false;
    locked.moveTo({5, 5, 10, 10});
    EXPECT_EQ(locked.getPosition(), platform::Rect(5, 5, 10, 10));
    EXPECT_FALSE(services.view().redrawn.empty());
}

TEST(CPaintObjGeometry, RotatedObjectKeepsItsBaseSizeCentred)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({0, 0, 100, 50});
    object.giveBitmap(10, 10);
    object.m_bRotation = true;
    // The 100 x 50 base is centred in the new 120 x 80 frame: (120 - 100) / 2 = 10 and (80 - 50) /
    // 2 = 15. Without the rotation flag, the base would follow the position, as in the resizing
    // tests.
    object.moveTo({0, 0, 120, 80});
    EXPECT_EQ(object.getBaseRect(), platform::Rect(10, 15, 100, 50));
}

TEST(CPaintObjGeometry, FlipHandleTables)
{
    // The entry for handle h is at h - 1. A horizontal flip swaps 1 with 3, 4 with 8 and 5 with 7.
    // A vertical one swaps 1 with 7, 2 with 6 and 3 with 5. Handles on the mirror axis keep their
    // number.
    const int horizontal[] = {3, 2, 1, 8, 7, 6, 5, 4};
    const int vertical[] = {7, 6, 5, 4, 3, 2, 1, 8};
    for (int h = 1; h <= 8; ++h) {
        EXPECT_EQ(CPaintObj::flipHandle(h, true), horizontal[h - 1]);
        EXPECT_EQ(CPaintObj::flipHandle(h, false), vertical[h - 1]);
    }
    // Numbers outside 1 to 8 come back unchanged.
    EXPECT_EQ(CPaintObj::flipHandle(9, true), 9);
}

TEST(CPaintObjGeometry, CursorsByHandle)
{
    TestObject object({0, 0, 10, 10});
    EXPECT_EQ(object.getHandleCursor(1), CPaintObj::kCursorArrowLeft);
    EXPECT_EQ(object.getHandleCursor(6), CPaintObj::kCursorArrowVertical);
    EXPECT_EQ(object.getHandleCursor(12), CPaintObj::kCursorMoveObject);
    EXPECT_EQ(object.getHandleCursor(0), CPaintObj::kArrowCursor);
    EXPECT_EQ(object.getRotationCursor(9), CPaintObj::kCursorRotate2);
    EXPECT_EQ(object.getRotationCursor(2), CPaintObj::kArrowCursor);
    // The kind matters as well as the handle: number 1 gave the left arrow a moment ago and gives
    // the plain arrow for text.
    object.kind = PaintObjectKind::Text;
    EXPECT_EQ(object.getHandleCursor(1), CPaintObj::kArrowCursor);
}

TEST(CPaintObjGeometry, RectangleTests)
{
    TestObject object({10, 10, 100, 100});
    EXPECT_TRUE(object.inRect({10, 10, 100, 100}));
    // The object must lie wholly inside the rectangle. Equal rectangles count, but a shift by one
    // unit leaves a strip outside.
    EXPECT_FALSE(object.inRect({11, 10, 100, 100}));
    EXPECT_TRUE(object.Intersects({50, 50, 10, 10}));
    EXPECT_FALSE(object.Intersects({110, 10, 10, 10})); // touching
    // Without a bitmap there are no proportions to compare with, and the answer is false.
    EXPECT_FALSE(object.isImageInProportion());
    // A 400 x 300 bitmap at width 200 calls for a height of 150. Being 4 over still counts as in
    // proportion, and being 6 over does not.
    object.setPosition({0, 0, 200, 154});
    object.giveBitmap(400, 300);
    EXPECT_TRUE(object.isImageInProportion());
    object.setPosition({0, 0, 200, 156});
    EXPECT_FALSE(object.isImageInProportion());
}
