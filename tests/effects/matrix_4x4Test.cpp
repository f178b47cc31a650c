// Tests of the 4 x 4 matrix helpers of the perspective effect.
#include "effects/kernels/matrix_4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Allows for the rounding of doubles: the cosine of pi / 2, for one, comes out near 6e-17 and not
// as 0.
constexpr double kEps = 1e-12;

// Takes a bare pointer so that the elements of a vector, of a point and a single matrix row can
// all be checked with it. The pointer must lead to four doubles.
void expectVector(const double* actual, double x, double y, double z, double w)
{
    EXPECT_NEAR(actual[0], x, kEps);
    EXPECT_NEAR(actual[1], y, kEps);
    EXPECT_NEAR(actual[2], z, kEps);
    EXPECT_NEAR(actual[3], w, kEps);
}

TEST(Matrix4x4, RotationAboutYTurnsXIntoMinusZ)
{
    matrix_4x4 m;
    m.InitWith(vector_4(0, 1, 0), std::numbers::pi / 2);
    expectVector((m * vector_4(1, 0, 0, 0)).aElements, 0, 0, -1, 0);
}

// The axis rotation and the concatenated rotations about the coordinate axes agree.
TEST(Matrix4x4, AxisRotationsMatchConcatenatedRotations)
{
    const double angle = 0.7;
    const vector_4 axes[3] = {vector_4(1, 0, 0), vector_4(0, 1, 0), vector_4(0, 0, 1)};
    for (int a = 0; a < 3; ++a) {
        matrix_4x4 byAxis;
        byAxis.InitWith(axes[a], angle);
        // The rotation is concatenated onto a matrix that was just constructed, so the comparison
        // also needs that matrix to start as the identity.
        matrix_4x4 concatenated;
        if (a == 0)
            concatenated.ConcatenateXRotation(angle);
        else if (a == 1)
            concatenated.ConcatenateYRotation(angle);
        else
            concatenated.ConcatenateZRotation(angle);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(byAxis.aElements[r][c], concatenated.aElements[r][c], kEps)
                    << "axis " << a << " element " << r << "," << c;
    }
    // The loop above would pass if both ways turned in the same wrong direction; this pins the
    // sign, with x turning into +y.
    matrix_4x4 z;
    z.ConcatenateZRotation(std::numbers::pi / 2);
    expectVector((z * point_4(1, 0, 0)).aElements, 0, 1, 0, 1); // counter-clockwise
}

TEST(Matrix4x4, SetViewDistanceDividesTheThirdRow)
{
    matrix_4x4 m;
    m.aElements[2][2] = -1;
    m.aElements[2][3] = -3750;
    // The fourth row becomes the third divided by the distance: -1 / 25 = -0.04 and -3750 / 25 =
    // -150.
    effects::matrix::SetViewDistance(m, 25);
    expectVector(m.aElements[3], 0, 0, -0.04, -150);
}

TEST(Matrix4x4, ConcatenatedOperationsActAfterTheMatrix)
{
    matrix_4x4 m;
    m.ConcatenateXTranslation(5);
    // A point has w = 1 and picks up the translation, 1 + 5 = 6. A vector has w = 0, which cancels
    // it.
    expectVector((m * point_4(1, 2, 3)).aElements, 6, 2, 3, 1);
    expectVector((m * vector_4(1, 2, 3)).aElements, 1, 2, 3, 0); // directions do not move

    matrix_4x4 scaled;
    // The order shows in z: 1 - 10 = -9, then times 4 is -36. Scaling first would give 4 - 10 =
    // -6.
    scaled.ConcatenateZTranslation(-10).ConcatenateXScale(2).ConcatenateYScale(3).ConcatenateZScale(
        4);
    expectVector((scaled * point_4(1, 1, 1)).aElements, 2, 3, -36, 1);

    // On a projected matrix the translation moves the point after the division by w.
    matrix_4x4 projected;
    // With distance 2 the point (4, 6, 4) gets w = 4 / 2 = 2, so it projects to x = 2 and y = 3.
    // For the translation to add 7 after the division, it has to add 7 * w = 14 before it: (6 +
    // 14) / 2 = 10.
    effects::matrix::SetViewDistance(projected, 2);
    projected.ConcatenateYTranslation(7);
    const point_4 p = projected * point_4(4, 6, 4);
    EXPECT_NEAR(p.aElements[0] / p.aElements[3], 2, kEps);
    EXPECT_NEAR(p.aElements[1] / p.aElements[3], 3 + 7, kEps);
}

TEST(Matrix4x4, FrameMatrixHoldsAxesAndDotProducts)
{
    matrix_4x4 m;
    // Each of the first three rows is an axis followed by its dot product with the point: (0, 2,
    // 0) gives 2 * 2 = 4 and (0, 1, 1) gives 2 + 3 = 5. The axes are used at the length given, as
    // the 2 in the second row shows.
    m.InitWith(point_4(1, 2, 3), vector_4(1, 0, 0), vector_4(0, 2, 0), vector_4(0, 1, 1));
    expectVector(m.aElements[0], 1, 0, 0, 1);
    expectVector(m.aElements[1], 0, 2, 0, 4);
    expectVector(m.aElements[2], 0, 1, 1, 5);
    expectVector(m.aElements[3], 0, 0, 0, 1);
}

TEST(Matrix4x4, ProductOfMatricesComposes)
{
    matrix_4x4 a, b;
    a.ConcatenateXRotation(0.3).ConcatenateYTranslation(2);
    b.ConcatenateZScale(3).ConcatenateXTranslation(-1);
    const point_4 p(1, 2, 3);
    // The right-hand matrix acts first. These two matrices do not commute, so a product taken the
    // wrong way round would show.
    const point_4 composed = (a * b) * p;
    const point_4 stepwise = a * (b * p);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(composed.aElements[k], stepwise.aElements[k], kEps);
}

TEST(Matrix4x4, ViewTransformMovesTheEyeToTheOrigin)
{
    const view_transform view(point_4(1, 2, 3), vector_4(0, 0, 1), vector_4(0, 1, 0));
    expectVector((view * point_4(1, 2, 3)).aElements, 0, 0, 0, 1);
    // Rows up x dir = (1, 0, 0), (up x dir) x dir = (0, -1, 0), dir = (0, 0, 1).
    expectVector((view * point_4(2, 2, 3)).aElements, 1, 0, 0, 1);
    // One step along the up vector gives y = -1, because the second row points against it: y grows
    // downwards in view space.
    expectVector((view * point_4(1, 3, 3)).aElements, 0, -1, 0, 1);
    expectVector((view * point_4(1, 2, 5)).aElements, 0, 0, 2, 1);
}

TEST(Matrix4x4, VectorLengthNormalizeAndAngles)
{
    // The 9 in w must not count: the length is 5 from 3 and 4 alone, and normalising leaves the 9
    // in place.
    vector_4 v(3, 4, 0, 9);
    EXPECT_DOUBLE_EQ(v.Length(), 5);
    v.Normalize();
    expectVector(v.aElements, 0.6, 0.8, 0, 9);
    EXPECT_NEAR(effects::matrix::AngleBetween(vector_4(2, 0, 0), vector_4(0, 0, 5)),
                std::numbers::pi / 2, kEps);
    // The arc cosine is steep near 1: a cosine that is off by 1e-16 gives an angle of about
    // 1.4e-8, so kEps would be too strict here.
    EXPECT_NEAR(effects::matrix::AngleBetween(vector_4(1, 1, 0), vector_4(3, 3, 0)), 0, 1e-7);
    EXPECT_NEAR(effects::matrix::AngleBetweenUnit(vector_4(1, 0, 0), vector_4(-1, 0, 0)),
                std::numbers::pi, kEps);
    // The second vector is twice the first. Rounding can lift the cosine of such a pair just above
    // 1, where an arc cosine is NaN.
    EXPECT_FALSE(std::isnan(
        effects::matrix::AngleBetween(vector_4(0.1, 0.7, 0.3), vector_4(0.2, 1.4, 0.6))));
}

} // namespace
