// Tests of the Bezier smoother: chunking, control points and the C-heap contract.
#include "effects/kernels/CBezierPath.h"

#include "PictureLib/support/FreeDeleter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Result = CHeapPtr<_NSPoint[]>;

void expectPoint(const _NSPoint& p, float x, float y)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

// A point of the cubic a, c1, c2, d at parameter t.
_NSPoint cubicAt(const _NSPoint* q, float t)
{
    const float s = 1 - t;
    const float w[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    return {w[0] * q[0].x + w[1] * q[1].x + w[2] * q[2].x + w[3] * q[3].x,
            w[0] * q[0].y + w[1] * q[1].y + w[2] * q[2].y + w[3] * q[3].y};
}

TEST(CBezierPath, EightPointsInChunksOfFourGiveTwoCurves)
{
    std::vector<_NSPoint> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({float(i), float(i * i)});
    CBezierPath path;
    path.SetBoundryPointsArray(points.data(), 8, 1);
    Result curves(path.GetDrawBeziersPoints());
    ASSERT_TRUE(curves);
    ASSERT_EQ(path.GetDrawBeziersTotalPoints(), 7u);
    expectPoint(curves[0], 0, 0);
    expectPoint(curves[3], 4, 16); // the first chunk ends where the second starts
    expectPoint(curves[6], 7, 49); // the last curve ends at the last input point
    // Each curve passes through its chunk's points at one and two thirds.
    const _NSPoint first = cubicAt(&curves[0], 1.0f / 3);
    EXPECT_NEAR(first.x, 1, 1e-5);
    EXPECT_NEAR(first.y, 1, 1e-5);
    const _NSPoint second = cubicAt(&curves[3], 2.0f / 3);
    EXPECT_NEAR(second.x, 6, 1e-4);
    EXPECT_NEAR(second.y, 36, 1e-4);
}

TEST(CBezierPath, CollinearEvenlySpacedPointsGiveControlPointsOnTheLine)
{
    // A, B, C at indices 0, 1, 2 and D at index 4 of the first chunk of four.
    std::vector<_NSPoint> points = {{0, 0}, {1, 1}, {2, 2}, {9, -9}, {3, 3}};
    CBezierPath path;
    path.SetBoundryPointsArray(points.data(), 5, 1);
    Result curves(path.GetDrawBeziersPoints());
    ASSERT_TRUE(curves);
    ASSERT_EQ(path.GetDrawBeziersTotalPoints(), 7u);
    expectPoint(curves[1], 1, 1);
    expectPoint(curves[2], 2, 2);
    expectPoint(curves[3], 3, 3);
    for (int i = 4; i < 7; ++i) // a last chunk of one point is a curve of no length
        expectPoint(curves[i], 3, 3);
}

TEST(CBezierPath, FewerPointsThanTheChunkGiveNothing)
{
    std::vector<_NSPoint> points(11, _NSPoint{1, 2});
    CBezierPath path;
    path.SetBoundryPointsArray(points.data(), 11, 3);
    EXPECT_EQ(path.GetDrawBeziersPoints(), nullptr);
    EXPECT_EQ(path.GetDrawBeziersTotalPoints(), 0u);

    CBezierPath noChunk;
    noChunk.SetBoundryPointsArray(points.data(), 11, 0);
    EXPECT_EQ(noChunk.GetDrawBeziersPoints(), nullptr);
    EXPECT_EQ(noChunk.GetDrawBeziersTotalPoints(), 0u);
}

// c chunks give 3c + 1 points for every length, the short chunks included (the output can be
// longer than the input).
TEST(CBezierPath, OutputLengthIsThreePerChunkPlusOne)
{
    struct Case {
        std::uint32_t count, factor, expected;
    };
    for (const Case& c : {Case{4, 1, 4}, Case{5, 1, 7}, Case{9, 1, 10}, Case{12, 3, 4},
                          Case{13, 3, 7}, Case{100, 3, 28}}) {
        std::vector<_NSPoint> points;
        for (std::uint32_t i = 0; i < c.count; ++i)
            points.push_back({float(i), 0});
        CBezierPath path;
        path.SetBoundryPointsArray(points.data(), c.count, c.factor);
        Result curves(path.GetDrawBeziersPoints());
        ASSERT_TRUE(curves) << c.count;
        EXPECT_EQ(path.GetDrawBeziersTotalPoints(), c.expected) << c.count;
        expectPoint(curves[0], 0, 0);
        expectPoint(curves[c.expected - 1], float(c.count - 1), 0);
    }
}

TEST(CBezierPath, FactorsMultiplyTheChunkLength)
{
    std::vector<_NSPoint> points(48, _NSPoint{0, 0});
    CBezierPath path;
    path.SetBoundryPointsArray(points.data(), 48, 3);
    path.SetBoundryPointsArray(points.data(), 48, 2); // chunks of 24
    Result curves(path.GetDrawBeziersPoints());
    EXPECT_EQ(path.GetDrawBeziersTotalPoints(), 7u);
}

} // namespace
