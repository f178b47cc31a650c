// Mac edge rules of Rect and the arithmetic of AffineTransform.
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

constexpr double kPi = std::numbers::pi;

// Points are compared within a tolerance because the sine and cosine of kPi multiples are not
// exact in floating point: the cosine of kPi / 2 comes out near 6e-17 and not 0.
void expectNear(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

// The wider tolerance leaves room for rectangles, whose edges come from several rounded corners.
void expectNear(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

} // namespace

TEST(Rect, EdgesAndMiddle)
{
    const Rect r(10, 20, 30, 40);
    // The arguments are origin and size, so the far edges are 10 + 30 = 40 and 20 + 40 = 60, and
    // the middle is (10 + 15, 20 + 20).
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.maxY(), 60);
    EXPECT_EQ(r.mid(), (Point{25, 40}));
    EXPECT_FALSE(r.isEmpty());
    // One side of zero or less is enough to make a rectangle empty, whatever the other side is.
    EXPECT_TRUE(Rect(0, 0, 0, 5).isEmpty());
    EXPECT_TRUE(Rect(0, 0, 5, -1).isEmpty());
}

TEST(Rect, IntersectsFollowsTheMacEdgeRules)
{
    struct Case {
        Rect a, b;
        bool expected;
    };
    // Sharing an edge or a corner is not an overlap: with one rectangle ending at x = 10 and the
    // other starting there, no area is common. An empty rectangle meets nothing, even inside the
    // other.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false}, // touching on the right edge
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false}, // touching on the top edge
        {{0, 0, 10, 10}, {10, 10, 5, 5}, false},  // touching at a corner
        {{0, 0, 10, 10}, {2, 2, 0, 5}, false},    // empty inside
        {{0, 0, 10, 10}, {2, 2, 5, 0}, false},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {{0, 0, 10, 10}, {9.5, 9.5, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.b.minX() << "," << c.b.minY();
        // The order of the two rectangles must not matter, so each case is also asked the other
        // way round.
        EXPECT_EQ(c.b.intersects(c.a), c.expected);
    }
}

TEST(Rect, IntersectionIsZeroRectWhenNothingOverlaps)
{
    // The overlap runs from the larger minimum to the smaller maximum: x from 5 to 10 and y from 2
    // to 5, which is 5 by 3.
    EXPECT_EQ(Rect(0, 0, 10, 10).intersection(Rect(5, 2, 10, 3)), Rect(5, 2, 5, 3));
    // Touching edges give the rectangle at the origin with no size, not an empty one placed at x =
    // 10.
    EXPECT_EQ(Rect(0, 0, 10, 10).intersection(Rect(10, 0, 5, 5)), Rect());
    EXPECT_EQ(Rect(0, 0, 10, 10).intersection(Rect(3, 3, 0, 2)), Rect());
}

TEST(Rect, UnionIgnoresEmptyRectangles)
{
    const Rect a(0, 0, 10, 10);
    // Were the empty rectangle counted, its origin would stretch the result to (20, 20).
    EXPECT_EQ(a.unionWith(Rect(20, 20, 0, 0)), a);
    EXPECT_EQ(Rect(-50, -50, 0, 3).unionWith(a), a);
    // The result spans x from 0 to 15 and y from -5 to 10.
    EXPECT_EQ(a.unionWith(Rect(5, -5, 10, 5)), Rect(0, -5, 15, 15));
    // With both empty the result is the zero rectangle and neither of the operands.
    EXPECT_EQ(Rect(1, 1, 0, 0).unionWith(Rect(4, 4, -1, 2)), Rect());
}

TEST(Rect, ContainsPointIsHalfOpen)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({0, 0})); // min edges inside
    EXPECT_TRUE(r.containsPoint({9.999, 5}));
    EXPECT_FALSE(r.containsPoint({10, 5})); // right edge outside
    EXPECT_FALSE(r.containsPoint({5, 10})); // top edge outside
    EXPECT_FALSE(r.containsPoint({-0.001, 5}));
    // A flipped view moves the inside edge from min y to max y.
    EXPECT_TRUE(r.mouseInRect({5, 10}, true));
    // Flipping moves only the y rule: y = 0 is now outside and y = 10 inside.
    EXPECT_FALSE(r.mouseInRect({5, 0}, true));
    EXPECT_TRUE(r.mouseInRect({5, 0}, false));
}

TEST(Rect, ContainsRectNeedsANonEmptyInnerRect)
{
    const Rect r(0, 0, 10, 10);
    // Shared edges are allowed here, unlike a point on the far edge: a rectangle contains itself.
    EXPECT_TRUE(r.containsRect(r));
    EXPECT_TRUE(r.containsRect(Rect(2, 2, 8, 8)));
    EXPECT_FALSE(r.containsRect(Rect(2, 2, 9, 8)));
    EXPECT_FALSE(r.containsRect(Rect(2, 2, 0, 0)));
}

TEST(Rect, InsetOffsetIntegralStandardized)
{
    // Each inset is taken from both sides: 10 - 2 * 2 = 6 wide and 10 - 2 * 3 = 4 high. Negative
    // insets grow the rectangle.
    EXPECT_EQ(Rect(0, 0, 10, 10).insetBy(2, 3), Rect(2, 3, 6, 4));
    EXPECT_EQ(Rect(0, 0, 10, 10).insetBy(-1, -1), Rect(-1, -1, 12, 12));
    EXPECT_EQ(Rect(1, 2, 3, 4).offsetBy(10, -2), Rect(11, 0, 3, 4));
    // The minimum edges are rounded down and the maximum edges up: x from 0.5 to 2.7 becomes 0 to
    // 3, and y from -0.5 to 0.5 becomes -1 to 1.
    EXPECT_EQ(Rect(0.5, -0.5, 2.2, 1.0).integral(), Rect(0, -1, 3, 2));
    EXPECT_EQ(Rect(0.5, 0.5, 0, 3).integral(), Rect());
    // A negative size means that the origin is the far corner, so it moves to 10 - 4 = 6 and 10 -
    // 6 = 4.
    EXPECT_EQ(Rect(10, 10, -4, -6).standardized(), Rect(6, 4, 4, 6));
}

TEST(Rect, QtConversionsAreValueCopies)
{
    const Rect r(1.5, -2, 3, 4);
    const QRectF q = platform::toQt(r);
    // The y of -2 is kept as it is; the conversion does not turn the axis over.
    EXPECT_EQ(q, QRectF(1.5, -2, 3, 4));
    EXPECT_EQ(platform::fromQt(q), r);
    EXPECT_EQ(platform::fromQt(QPointF(3, 4)), (Point{3, 4}));
    EXPECT_EQ(platform::fromQt(platform::toQt(Size{5, 6})), (Size{5, 6}));
}

TEST(AffineTransform, RotationIsCounterClockwiseInYUpSpace)
{
    const AffineTransform r = AffineTransform::makeRotation(kPi / 2);
    expectNear(r.apply(Point{1, 0}), {0, 1});
    expectNear(r.apply(Point{0, 1}), {-1, 0});
}

TEST(AffineTransform, ConcatAppliesThisFirst)
{
    const AffineTransform t = AffineTransform::makeTranslation(10, 0);
    const AffineTransform s = AffineTransform::makeScale(2, 3);
    // Moving first gives (1 + 10) * 2 = 22; scaling first gives 1 * 2 + 10 = 12.
    expectNear(t.concat(s).apply(Point{1, 1}), {22, 3});
    expectNear(s.concat(t).apply(Point{1, 1}), {12, 3});
    // translated() puts the new step first, like the Mac's CGAffineTransformTranslate.
    expectNear(s.translated(10, 0).apply(Point{1, 1}), {22, 3});
    expectNear(AffineTransform().rotated(kPi).apply(Point{1, 2}), {-1, -2});
}

TEST(AffineTransform, InverseUndoesTheTransform)
{
    // Rotation, an uneven scale with a mirrored axis and a translation together involve every
    // coefficient in the inverse.
    const AffineTransform t = AffineTransform::makeRotation(0.7)
                                  .concat(AffineTransform::makeScale(2, -0.5))
                                  .translated(3, 4);
    ASSERT_TRUE(t.isInvertible());
    const Point p{12.5, -7.25};
    expectNear(t.inverted().apply(t.apply(p)), p);
    expectNear(t.apply(t.inverted().apply(p)), p);
    const AffineTransform singular = AffineTransform::makeScale(0, 1);
    EXPECT_FALSE(singular.isInvertible());
    // A transform that cannot be undone comes back unchanged, so callers have to ask
    // isInvertible() to tell the cases apart.
    EXPECT_EQ(singular.inverted(), singular);
}

TEST(AffineTransform, SizesIgnoreTranslationAndRectsGiveTheBoundingBox)
{
    // Scaling after the move makes the offset 200, yet the size only doubles, since a size has no
    // position.
    const AffineTransform t = AffineTransform::makeTranslation(100, 100).concat(
        AffineTransform::makeScale(2, 2));
    const Size s = t.apply(Size{3, 4});
    EXPECT_EQ(s, (Size{6, 8}));
    const AffineTransform rot = AffineTransform::makeRotation(kPi / 2);
    // A quarter turn takes (x, y) to (-y, x), so the corners span x from -10 to 0 and y from 0 to
    // 20.
    expectNear(rot.apply(Rect(0, 0, 20, 10)), Rect(-10, 0, 10, 20));
    // The corners lie 50 times the square root of 2, about 70.71, from the centre and land on the
    // axes, so the box is wider than the square.
    expectNear(AffineTransform::makeRotation(kPi / 4).apply(Rect(-50, -50, 100, 100)),
               Rect(-50 * std::numbers::sqrt2, -50 * std::numbers::sqrt2, 100 * std::numbers::sqrt2,
                    100 * std::numbers::sqrt2));
}

TEST(AffineTransform, QTransformMapsTheSamePoints)
{
    const AffineTransform t = AffineTransform::makeRotation(0.3).translated(5, -2).scaled(1.5, 2);
    const QPointF q = t.toQTransform().map(QPointF(3, 7));
    expectNear(platform::fromQt(q), t.apply(Point{3, 7}));
    // The comparison is exact, so the six coefficients must pass both ways without being computed
    // anew.
    EXPECT_EQ(AffineTransform::fromQTransform(t.toQTransform()), t);
}
