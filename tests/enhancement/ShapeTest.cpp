// The rectangle-family shapes: handles and their flips, handle squares by zoom, hits, the redrawn
// area, copies and what a selection file keeps of them.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/SelectionFile.h"

#include <gtest/gtest.h>

using namespace enhancement;
using enhancementtest::box;
using jorv::test::FakeDocumentView;

namespace {

// Exercises the rectangle shapes by direct calls: dragging handles, finding handle points and
// squares, hit tests, the redrawn area, cloning and archiving. The drag rows feed one
// parameterised test, and the other tests build their own shape. Handles are numbered from 1 at
// the bottom left along the bottom edge, up the right side and back along the top to 8 in the
// middle of the left side, with y growing downwards. Where a size depends on the zoom, a fake view
// supplies it, either passed in or set on the document.
struct HandleDrag {
    const char* what;
    int handle;
    platform::Point to;
    platform::Rect expected;
    int expectedHandle;
};

class HandleDragTest : public ::testing::TestWithParam<HandleDrag> {};

TEST_P(HandleDragTest, TheShapeTakesTheNewRectangleAndTheDragGoesOnWithTheMirroredHandle)
{
    const HandleDrag& row = GetParam();
    CDrawRect shape;
    // Each row starts with edges at 10 and 30 on both axes, so a target below 10 or above 30 may
    // carry the dragged edge past the opposite one.
    shape.m_position = box(10, 10, 20, 20);
    EXPECT_EQ(shape.moveHandleTo(row.handle, row.to, nullptr), row.expectedHandle) << row.what;
    EXPECT_EQ(shape.m_position, row.expected) << row.what;
}

// In the first row handle 3 drags the right edge to 5, past the left edge at 10, and the bottom
// edge to 40. The edges are put back in order as 5 to 10 and 10 to 40, giving box(5, 10, 5, 30),
// and the drag goes on with handle 1. An edge's middle handle moves along one axis: handle 6 takes
// the 50 from (15, 50) and ignores the 15.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleDragTest,
    ::testing::Values(
        HandleDrag{"corner across the left edge", 3, {5, 40}, box(5, 10, 5, 30), 1},
        HandleDrag{"top edge across the bottom", 6, {15, 50}, box(10, 30, 20, 20), 2},
        HandleDrag{"corner across both edges", 3, {0, 0}, box(0, 0, 10, 10), 7},
        HandleDrag{"opposite corner across both", 7, {40, 40}, box(30, 30, 10, 10), 3},
        HandleDrag{"right edge, y ignored", 4, {25, 99}, box(10, 10, 15, 20), 4},
        HandleDrag{"left edge across the right", 8, {35, 0}, box(30, 10, 5, 20), 4},
        HandleDrag{"bottom-left corner inside", 1, {12, 25}, box(12, 10, 18, 15), 1},
        HandleDrag{
            "a number outside 1-8 moves as 1 and stays", 0, {12, 25}, box(12, 10, 18, 15), 0}));

TEST(ShapeHandles, FlipTablesMirrorEveryHandle)
{
    // Entry handle - 1 is the mirrored handle. A horizontal flip leaves 2 and 6 in place and a
    // vertical one leaves 4 and 8. A corner pulled across both edges takes both flips: 3 becomes 1
    // and then 7, as in the drag rows.
    const int horizontal[] = {3, 2, 1, 8, 7, 6, 5, 4};
    const int vertical[] = {7, 6, 5, 4, 3, 2, 1, 8};
    for (int handle = 1; handle <= 8; ++handle) {
        EXPECT_EQ(CDrawObj::flipHandle(handle, true), horizontal[handle - 1]) << handle;
        EXPECT_EQ(CDrawObj::flipHandle(handle, false), vertical[handle - 1]) << handle;
    }
}

TEST(ShapeHandles, ALockedShapeKeepsItsRectangleAndHandle)
{
    CDrawRect shape;
    shape.m_position = box(10, 10, 20, 20);
    shape.m_blLock = true;
    // The same drag on an unlocked shape gives handle 1 and a new rectangle; locked, it hands back
    // the number it was given.
    EXPECT_EQ(shape.moveHandleTo(3, {5, 40}, nullptr), 3);
    EXPECT_EQ(shape.m_position, box(10, 10, 20, 20));
    shape.moveTo(box(0, 0, 1, 1), nullptr);
    EXPECT_EQ(shape.m_position, box(10, 10, 20, 20));
}

TEST(ShapeHandles, HandlePointsGoRoundFromTheBottomLeftCorner)
{
    CDrawRect shape;
    shape.m_position = box(10, 20, 40, 60);
    // The bottom edge is at 20 + 60 = 80, and the middle handles lie halfway: x 30 is 10 + 40 / 2
    // and y 50 is 20 + 60 / 2.
    const platform::Point expected[] = {{10, 80}, {30, 80}, {50, 80}, {50, 50},
                                        {50, 20}, {30, 20}, {10, 20}, {10, 50}};
    for (int handle = 1; handle <= 8; ++handle)
        EXPECT_EQ(shape.getHandle(handle), expected[handle - 1]) << handle;
    // A number past the eighth handle falls back to the point of handle 1.
    EXPECT_EQ(shape.getHandle(9), expected[0]);
    EXPECT_EQ(shape.getHandleCursor(2), QStringLiteral("Arrow_Ver"));
    EXPECT_EQ(shape.getHandleCursor(8), QStringLiteral("Arrow_Hori"));
    EXPECT_EQ(shape.getHandleCursor(0), QStringLiteral("ARROW"));
    // A line has two handles; its second is the top-right corner.
    shape.m_nShape = CDrawRect::line;
    EXPECT_EQ(shape.getHandleCount(), 2);
    EXPECT_EQ(shape.getHandle(2), expected[4]);
    // The qualified call asks the base class for the cursor of handle 5, the top-right corner,
    // because a line's handle 2 sits there and not in the middle of the bottom edge.
    EXPECT_EQ(shape.getHandleCursor(2), shape.CDrawObj::getHandleCursor(5));
    shape.m_nShape = CDrawRect::roundRectangle;
    EXPECT_EQ(shape.getHandleCount(), 9);
}

TEST(ShapeHandles, TheHandleSquareShrinksWithTheZoomAndZeroCountsAsOne)
{
    CDrawRect shape;
    shape.m_position = box(100, 100, 50, 50);
    ASSERT_EQ(shape.nTrackerSize, 25);
    const jorv::test::FakeDocumentView two(2);
    // The side is 25 / 2 = 12.5, and the square starts a quarter of that, 3.125, before the corner
    // at 100, hence 96.875. At zoom 1 the same rule gives 100 - 6.25 = 93.75, so the square is not
    // centred on its handle.
    EXPECT_EQ(shape.getHandleRect(7, &two), box(96.875, 96.875, 12.5, 12.5));
    const jorv::test::FakeDocumentView zero(0);
    const jorv::test::FakeDocumentView one(1);
    EXPECT_EQ(shape.getHandleRect(7, &zero), shape.getHandleRect(7, &one));
    EXPECT_EQ(shape.getHandleRect(7, &one), box(93.75, 93.75, 25, 25));
}

TEST(ShapeHandles, TheRedrawnAreaGrowsBySixOverTheZoomPlusThree)
{
    enhancementtest::ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::rgbPhoto(20, 20));
    auto owned = std::make_unique<CDrawRect>();
    owned->m_position = box(0, 0, 10, 10);
    CDrawObj* shape = document.addDrawObject(std::move(owned));
    jorv::test::FakeDocumentView view(1);
    document.setView(&view);
    // At zoom 1 each side grows by 6 / 1 + 3 = 9, so the width is 10 + 2 * 9 = 28. At zoom 2 it
    // grows by 6 / 2 + 3 = 6, giving 22.
    EXPECT_EQ(shape->GetBoundRect(), box(-9, -9, 28, 28));
    // The zoom is changed without telling the document, so this also shows that the area is worked
    // out from the view at each call and not kept.
    view.m_zoom = 2;
    EXPECT_EQ(shape->GetBoundRect(), box(-6, -6, 22, 22));
    // The view is declared after the document and so is destroyed first; without this the document
    // would be left pointing at a dead view.
    document.setView(nullptr);
}

TEST(ShapeHits, EllipsesRectanglesAndLinesAnswerTheirOwnWay)
{
    CDrawRect shape;
    shape.m_position = box(0, 0, 100, 100);
    // This lies inside the box, but its nearest corner (2, 2) is about 68 from the centre of the
    // ellipse, whose radius is 50.
    const platform::Rect corner(1, 1, 1, 1);
    const platform::Rect centre(50, 50, 1, 1);
    EXPECT_TRUE(shape.intersects(corner));
    shape.m_nShape = CDrawRect::ellipse;
    EXPECT_FALSE(shape.intersects(corner)) << "inside the rectangle, outside the ellipse";
    EXPECT_TRUE(shape.intersects(centre));
    EXPECT_TRUE(shape.intersects(platform::Rect(50, 0.5, 1, 1))) << "just inside the top";
    EXPECT_FALSE(shape.intersects(platform::Rect(200, 50, 1, 1)));
    // These shape codes answer no even in the middle of their own rectangle.
    for (const std::int32_t line : {CDrawRect::line, CDrawRect::line2, CDrawRect::roundRectangle}) {
        shape.m_nShape = line;
        EXPECT_FALSE(shape.intersects(centre)) << line;
    }
    // The lock is not asked: the locked background region can be chosen.
    shape.m_nShape = CDrawRect::rectangle;
    shape.m_blLock = true;
    EXPECT_TRUE(shape.intersects(centre));
}

TEST(ShapeHits, ASelectedShapeIsHitOnlyOnItsHandlesAndALockedOneNever)
{
    CDrawRect shape;
    shape.m_position = box(0, 0, 100, 100);
    const jorv::test::FakeDocumentView view(1);
    // The result has two meanings: for a selected shape it is the handle number, with 0 for a
    // miss, and for an unselected one 1 means the body was hit.
    EXPECT_EQ(shape.hitTest({50, 50}, &view, true), 0) << "body, away from the squares";
    EXPECT_EQ(shape.hitTest({50, 50}, &view, false), 1);
    // This point and the next lie just outside the body, near handle 3 at (100, 100) and handle 8
    // at (0, 50), so the handle squares reach beyond the rectangle.
    EXPECT_EQ(shape.hitTest({101, 101}, &view, true), 3);
    EXPECT_EQ(shape.hitTest({-3, 50}, &view, true), 8);
    EXPECT_EQ(shape.hitTest({150, 150}, &view, false), 0);
    shape.m_blLock = true;
    EXPECT_EQ(shape.hitTest({50, 50}, &view, false), 0);
    EXPECT_EQ(shape.hitTest({101, 101}, &view, true), 0);
}

TEST(ShapeCopies, ACloneCarriesTheValuesButNoRegionPhotoAndRetrieveTakesThemBack)
{
    CDrawRect shape;
    shape.m_position = box(1, 2, 3, 4);
    shape.m_nShape = CDrawRect::ellipse;
    shape.m_blColorCorrection = 1;
    shape.m_blcanColorCorrect = 1;
    shape.m_PhotoFilter.Blur = 7;
    shape.m_PhotoTone.red = -20;
    // The region photo is set so that its absence from the clone, and later from the shape itself,
    // proves something.
    shape.m_pPhoto = std::make_unique<CDrawPhoto>();
    auto copy = shape.clone();
    auto* rect = dynamic_cast<CDrawRect*>(copy.get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->m_position, shape.m_position);
    EXPECT_EQ(rect->m_nShape, CDrawRect::ellipse);
    EXPECT_EQ(rect->m_PhotoFilter.Blur, 7);
    EXPECT_EQ(rect->m_PhotoTone.red, -20);
    // The source's flag is not set in this test; the clone comes out marked as changed.
    EXPECT_TRUE(rect->m_blValueChanged);
    EXPECT_EQ(rect->m_pPhoto, nullptr);

    // The original is altered first, so the values found after retrieveData must come from the
    // clone.
    shape.m_position = box(9, 9, 9, 9);
    shape.m_PhotoFilter.Blur = 0;
    shape.retrieveData(*rect);
    EXPECT_EQ(shape.m_position, box(1, 2, 3, 4));
    EXPECT_EQ(shape.m_PhotoFilter.Blur, 7);
    EXPECT_EQ(shape.m_pPhoto, nullptr) << "a clone has no region photo: the shape's own goes";
    // The base copies nothing.
    CDrawObj base;
    base.m_position = box(5, 5, 5, 5);
    EXPECT_EQ(base.clone()->m_position, platform::Rect());
}

TEST(ShapeArchive, ARectangleReadsBackWithoutItsCorrectionSettings)
{
    auto shape = std::make_unique<CDrawRect>();
    shape->m_position = box(3.5, 4.25, 20, 10);
    shape->m_nShape = CDrawRect::ellipse;
    // These settings are given values other than zero so that the zeros read back show they were
    // not archived.
    shape->m_blColorCorrection = 1;
    shape->m_PhotoTone.IsGrayscale = true;
    shape->m_PhotoFilter.Opacity = 80;
    const std::vector<const CDrawObj*> objects{shape.get()};
    auto read = selection::decode(selection::encode(objects, selection::Version::Lasso));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    auto* back = dynamic_cast<CDrawRect*>(read->front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_position, shape->m_position);
    EXPECT_EQ(back->m_nShape, CDrawRect::ellipse);
    // A rectangle loses this flag in the archive, whereas a path keeps its own through the same
    // round trip.
    EXPECT_EQ(back->m_blColorCorrection, 0);
    EXPECT_EQ(back->m_PhotoFilter.Opacity, 0);
    EXPECT_FALSE(back->m_PhotoTone.IsGrayscale);
    EXPECT_EQ(back->nTrackerSize, 0);
}

} // namespace
