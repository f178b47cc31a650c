// Homogeneous 4 x 4 matrix and vector arithmetic, all in double precision.
#include "effects/kernels/matrix_4x4.h"

#include <algorithm>
#include <cmath>

namespace {

// Leaves out the fourth element, so lengths, angles and the offsets in InitWith depend on x, y and
// z alone.
double dot3(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The order of the arguments sets the sign: x cross y gives z, y cross x gives -z.
vector_4 cross(vector_4 const& a, vector_4 const& b)
{
    const double* u = a.aElements;
    const double* v = b.aElements;
    return vector_4(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                    u[0] * v[1] - u[1] * v[0]);
}

// Rows i and j become c x row i - s x row j and s x row i + c x row j.
void rotateRows(double (*e)[4], int i, int j, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
        // Both old values are read before either row is written, since each new row needs both.
        const double a = e[i][k], b = e[j][k];
        e[i][k] = c * a - s * b;
        e[j][k] = s * a + c * b;
    }
}

// Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
double clampedAcos(double cosine)
{
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

} // namespace

double vector_4::Length() const
{
    return std::sqrt(dot3(aElements, aElements));
}

// Scales x, y and z but leaves the fourth element as it was. The length must not be zero.
vector_4& vector_4::Normalize()
{
    const double length = Length();
    for (int k = 0; k < 3; ++k)
        aElements[k] /= length;
    return *this;
}

// Starts as the identity, so that the Concatenate methods have a neutral matrix to build on.
matrix_4x4::matrix_4x4()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            aElements[r][c] = r == c ? 1.0 : 0.0;
}

// Like all Concatenate methods, this multiplies from the left: the new step acts after those
// already in the matrix. Translating x by 5 and then scaling it by 2 turns row 0 from (1, 0, 0, 5)
// into (2, 0, 0, 10).
matrix_4x4& matrix_4x4::ConcatenateXRotation(double angle)
{
    rotateRows(aElements, 1, 2, angle);
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateYRotation(double angle)
{
    // Rows 0 and 2 become c row0 + s row2 and -s row0 + c row2: the rotation of rows 2 and 0.
    rotateRows(aElements, 2, 0, angle);
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateZRotation(double angle)
{
    rotateRows(aElements, 0, 1, angle);
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateXTranslation(double distance)
{
    // With a last row of (0, 0, 0, 1) only the fourth column changes, but after SetViewDistance
    // the last row has other entries, so the whole row is added.
    for (int k = 0; k < 4; ++k)
        aElements[0][k] += distance * aElements[3][k];
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateYTranslation(double distance)
{
    for (int k = 0; k < 4; ++k)
        aElements[1][k] += distance * aElements[3][k];
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateZTranslation(double distance)
{
    for (int k = 0; k < 4; ++k)
        aElements[2][k] += distance * aElements[3][k];
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateXScale(double factor)
{
    for (int k = 0; k < 4; ++k)
        aElements[0][k] *= factor;
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateYScale(double factor)
{
    for (int k = 0; k < 4; ++k)
        aElements[1][k] *= factor;
    return *this;
}

matrix_4x4& matrix_4x4::ConcatenateZScale(double factor)
{
    for (int k = 0; k < 4; ++k)
        aElements[2][k] *= factor;
    return *this;
}

// Replaces the whole matrix with a rotation about `axis`, which must have unit length. For axis
// (0, 0, 1) and a quarter turn the first two rows become (0, -1, 0) and (1, 0, 0), as
// ConcatenateZRotation gives on an identity.
matrix_4x4& matrix_4x4::InitWith(vector_4 const& axis, double angle)
{
    const double x = axis.aElements[0], y = axis.aElements[1], z = axis.aElements[2];
    const double s = std::sin(angle), c = std::cos(angle), t = 1.0 - c;
    const double rows[4][4] = {
        {x * x + (1 - x * x) * c, x * y * t - s * z, s * y + x * z * t, 0},
        {x * y * t + s * z, y * y + (1 - y * y) * c, y * z * t - s * x, 0},
        {x * z * t - s * y, y * z * t + s * x, z * z + (1 - z * z) * c, 0},
        {0, 0, 0, 1},
    };
    std::copy(&rows[0][0], &rows[0][0] + 16, &aElements[0][0]);
    return *this;
}

matrix_4x4& matrix_4x4::InitWith(point_4 const& p, vector_4 const& r, vector_4 const& u,
                                 vector_4 const& v)
{
    const vector_4* axes[3] = {&r, &u, &v};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k)
            aElements[row][k] = axes[row]->aElements[k];
        // The offset is added, not subtracted: a point q with fourth element 1 ends up at axis ·
        // (q + p).
        aElements[row][3] = dot3(axes[row]->aElements, p.aElements);
    }
    aElements[3][0] = aElements[3][1] = aElements[3][2] = 0.0;
    aElements[3][3] = 1.0;
    return *this;
}

view_transform::view_transform(point_4 const& eye, vector_4 const& direction, vector_4 const& up)
{
    // Nothing is normalized here, so `direction` and `up` must be perpendicular unit vectors for
    // the rows to form a pure rotation.
    const vector_4 right = cross(up, direction);
    const vector_4 trueUp = cross(right, direction);
    matrix_4x4 rotation;
    const vector_4* rows[3] = {&right, &trueUp, &direction};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k)
            rotation.aElements[r][k] = rows[r]->aElements[k];
        rotation.aElements[r][3] = 0.0;
    }
    matrix_4x4 translation;
    for (int r = 0; r < 3; ++r)
        translation.aElements[r][3] = -eye.aElements[r];
    // The translation stands on the right and so acts first, which takes `eye` to the origin
    // before the axes are turned.
    const matrix_4x4 product = rotation * translation;
    std::copy(&product.aElements[0][0], &product.aElements[0][0] + 16, &aElements[0][0]);
}

// The fourth element is computed but not divided out; after SetViewDistance the caller has to
// divide by it.
point_4 operator*(matrix_4x4 const& m, point_4 const& p)
{
    point_4 result;
    for (int r = 0; r < 4; ++r) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k)
            sum += m.aElements[r][k] * p.aElements[k];
        result.aElements[r] = sum;
    }
    return result;
}

// The fourth element takes part, so translations affect a vector unless that element is zero.
vector_4 operator*(matrix_4x4 const& m, vector_4 const& v)
{
    vector_4 result;
    for (int r = 0; r < 4; ++r) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k)
            sum += m.aElements[r][k] * v.aElements[k];
        result.aElements[r] = sum;
    }
    return result;
}

// The product applies `b` first, then `a`.
matrix_4x4 operator*(matrix_4x4 const& a, matrix_4x4 const& b)
{
    matrix_4x4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.aElements[r][k] * b.aElements[k][c];
            result.aElements[r][c] = sum;
        }
    }
    return result;
}

namespace effects::matrix {

// Overwrites the last row with row 2 over `distance`, which must not be zero. A point's fourth
// element then becomes its transformed z / distance: 0.5 for z = 50 at distance 100. Row 2 is read
// now, so later changes to it do not carry over; call this after the other steps.
void SetViewDistance(matrix_4x4& matrix, double distance)
{
    const double factor = 1.0 / distance;
    for (int k = 0; k < 4; ++k)
        matrix.aElements[3][k] = matrix.aElements[2][k] * factor;
}

double AngleBetween(vector_4 const& a, vector_4 const& b)
{
    // Works on copies, so the caller's vectors keep their lengths.
    vector_4 u = a, v = b;
    u.Normalize();
    v.Normalize();
    return clampedAcos(dot3(u.aElements, v.aElements));
}

// Skips the normalizing, so both vectors must already have unit length: two of length 2 at 60
// degrees have dot product 2, which is clamped to 1 and gives angle 0.
double AngleBetweenUnit(vector_4 const& a, vector_4 const& b)
{
    return clampedAcos(dot3(a.aElements, b.aElements));
}

} // namespace effects::matrix
