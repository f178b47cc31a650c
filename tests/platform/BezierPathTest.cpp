// Element lists, transforms and bounds of BezierPath, and its conversion to Qt.
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PathElement;
using platform::PathElementType;
using platform::Point;
using platform::Rect;

namespace {

// Rebuilds a path from its elements, as the page file reader does.
BezierPath rebuild(const BezierPath& source)
{
    // Replays each element through the public building calls. The elements already contain any
    // implicit moves as MoveTo entries, so the replay must not cause the path to insert them a
    // second time.
    BezierPath copy;
    for (const PathElement& e : source.elements()) {
        switch (e.type) {
        case PathElementType::MoveTo: copy.moveTo(e.points[0]); break;
        case PathElementType::LineTo: copy.lineTo(e.points[0]); break;
        // An element stores the two control points first and the end point last, but curveTo()
        // takes the end point first, hence the order 2, 0, 1.
        case PathElementType::CurveTo: copy.curveTo(e.points[2], e.points[0], e.points[1]); break;
        case PathElementType::ClosePath: copy.closePath(); break;
        }
    }
    return copy;
}

} // namespace

TEST(BezierPath, RectIsMoveThreeLinesClose)
{
    const BezierPath p = BezierPath::withRect(Rect(1, 2, 3, 4));
    ASSERT_EQ(p.elementCount(), 5u);
    EXPECT_EQ(p.elementAt(0).type, PathElementType::MoveTo);
    EXPECT_EQ(p.elementAt(0).points[0], (Point{1, 2}));
    // Element 2 is the corner opposite the origin: (1 + 3, 2 + 4) = (4, 6).
    EXPECT_EQ(p.elementAt(2).points[0], (Point{4, 6}));
    EXPECT_EQ(p.elementAt(4).type, PathElementType::ClosePath);
    EXPECT_EQ(p.bounds(), Rect(1, 2, 3, 4));
}

TEST(BezierPath, ElementsRoundTripExactly)
{
    BezierPath p;
    // The coordinates have many digits on purpose: the path must keep them exactly, since the
    // comparison below allows no tolerance.
    p.moveTo({0.1, 0.2});
    p.lineTo({1.0 / 3.0, 2e-7});
    p.curveTo({5, 6}, {1.123456789012345, 2}, {3, 4.000000000001});
    p.closePath();
    p.lineTo({9, 9}); // after a close: an implicit move to the subpath's start comes first
    p.appendOval(Rect(-3, -3, 7, 5));
    // Elements 0 to 3 are move, line, curve and close, so the implicit move is number 4 and the
    // line number 5.
    ASSERT_EQ(p.elementAt(4).type, PathElementType::MoveTo);
    EXPECT_EQ(p.elementAt(4).points[0], (Point{0.1, 0.2}));
    const BezierPath again = rebuild(p);
    EXPECT_EQ(again, p);
    EXPECT_EQ(again.elementCount(), p.elementCount());
}

TEST(BezierPath, OvalIsFourCubicArcsWithTheRectAsBounds)
{
    const Rect r(10, 20, 40, 20);
    const BezierPath p = BezierPath::withOval(r);
    ASSERT_EQ(p.elementCount(), 6u);
    // The center is (30, 30) with radii 20 and 10, so the path starts at the right end, 30 + 20 =
    // 50.
    EXPECT_EQ(p.elementAt(0).points[0], (Point{50, 30}));
    for (std::size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(p.elementAt(i).type, PathElementType::CurveTo);
    // First arc: (maxX, midY) to (midX, maxY), control points at 0.5522848 x radius.
    EXPECT_NEAR(p.elementAt(1).points[0].y, 30 + 10 * 0.5522848, 1e-12);
    EXPECT_NEAR(p.elementAt(1).points[1].x, 30 + 20 * 0.5522848, 1e-12);
    EXPECT_EQ(p.elementAt(1).points[2], (Point{30, 40}));
    EXPECT_EQ(p.bounds(), r);
    const Rect tight = p.tightBounds();
    EXPECT_NEAR(tight.minX(), 10, 1e-9);
    EXPECT_NEAR(tight.maxY(), 40, 1e-9);
    EXPECT_TRUE(p.containsPoint({30, 30}));
    // Inside the rectangle but outside the oval: (19/20)² + (9/10)² is about 1.71, more than 1.
    EXPECT_FALSE(p.containsPoint({11, 21}));
}

TEST(BezierPath, TightBoundsExcludeControlPointsThatStickOut)
{
    BezierPath p;
    p.moveTo({0, 0});
    p.curveTo({10, 0}, {0, 10}, {10, 10});
    EXPECT_EQ(p.controlPointBounds(), Rect(0, 0, 10, 10));
    const Rect tight = p.tightBounds();
    // Both ends have y = 0 and both control points y = 10, so the middle is (3/8 + 3/8) x 10 =
    // 7.5.
    EXPECT_NEAR(tight.maxY(), 7.5, 1e-9); // the curve's peak at t = 0.5
    EXPECT_NEAR(tight.width(), 10, 1e-9);
}

TEST(BezierPath, TransformMapsEveryPointAndKeepsTheLineWidth)
{
    BezierPath p = BezierPath::withRect(Rect(0, 0, 20, 10));
    p.setLineWidth(3);
    // A quarter turn maps (x, y) to (-y, x), so x runs from -10 to 0 and y from 0 to 20. The
    // checks need a tolerance because the cosine of a rounded pi / 2 is not exactly 0.
    p.transform(AffineTransform::makeRotation(std::numbers::pi / 2));
    const Rect b = p.bounds();
    EXPECT_NEAR(b.minX(), -10, 1e-9);
    EXPECT_NEAR(b.minY(), 0, 1e-9);
    EXPECT_NEAR(b.width(), 10, 1e-9);
    EXPECT_NEAR(b.height(), 20, 1e-9);
    EXPECT_EQ(p.lineWidth(), 3);
    EXPECT_EQ(p.elementAt(4).type, PathElementType::ClosePath);
}

TEST(BezierPath, EmptyPathHasZeroBounds)
{
    BezierPath p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.bounds(), Rect());
    EXPECT_EQ(p.tightBounds(), Rect());
    p.closePath(); // nothing to close
    EXPECT_TRUE(p.isEmpty());
    p.lineTo({3, 4}); // no current point: starts a subpath there
    ASSERT_EQ(p.elementCount(), 1u);
    EXPECT_EQ(p.elementAt(0).type, PathElementType::MoveTo);
}

TEST(BezierPath, AppendPathAndRoundedRectAndArc)
{
    BezierPath a = BezierPath::withRect(Rect(0, 0, 1, 1));
    const BezierPath b = BezierPath::withRoundedRect(Rect(0, 0, 100, 50), 10, 80);
    a.appendPath(b);
    // Appending keeps every element of both paths; nothing is joined or dropped.
    EXPECT_EQ(a.elementCount(), 5 + b.elementCount());
    EXPECT_EQ(b.bounds(), Rect(0, 0, 100, 50)); // the y radius is clamped to half the height

    BezierPath arc;
    arc.appendArc({0, 0}, 10, 0, 180);
    ASSERT_EQ(arc.elementCount(), 3u); // move + two quarter arcs
    EXPECT_NEAR(arc.currentPoint().x, -10, 1e-9);
    EXPECT_NEAR(arc.currentPoint().y, 0, 1e-9);
    EXPECT_NEAR(arc.tightBounds().maxY(), 10, 1e-3);
    // The direction decides the sweep: clockwise from 0 to 270 degrees is a quarter turn, giving a
    // move and one arc. Counterclockwise would need three arcs, so the count of 2 tells them
    // apart.
    BezierPath cw;
    cw.appendArc({0, 0}, 10, 0, 270, true); // clockwise: one quarter down to (0, -10)
    EXPECT_EQ(cw.elementCount(), 2u);
    EXPECT_NEAR(cw.currentPoint().y, -10, 1e-9);
}

TEST(BezierPath, QPainterPathConversionKeepsGeometryAndRule)
{
    BezierPath p = BezierPath::withOval(Rect(0, 0, 10, 10));
    p.setWindingRule(platform::WindingRule::EvenOdd);
    const QPainterPath q = p.toQPainterPath();
    EXPECT_EQ(q.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(platform::fromQt(q.controlPointRect()), p.bounds());
    const BezierPath back = BezierPath::fromQPainterPath(q);
    EXPECT_EQ(back.windingRule(), platform::WindingRule::EvenOdd);
    // QPainterPath stores a cubic as three consecutive elements, which the way back has to gather
    // into one. All three points must match exactly.
    EXPECT_EQ(back.elementAt(1).points, p.elementAt(1).points);
}
