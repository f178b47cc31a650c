// Homogeneous 4 x 4 matrices and 4-component points and vectors for the perspective effect.
#pragma once

// A direction (w normally 0).
struct vector_4 {
    double aElements[4] = {0, 0, 0, 0};

    vector_4() = default;
    vector_4(double x, double y, double z, double w = 0.0)
        : aElements{x, y, z, w}
    {
    }

    // sqrt(x^2 + y^2 + z^2); w is ignored.
    double Length() const;
    // Divides x, y and z by the length in place (w unchanged). A zero vector gives NaNs.
    vector_4& Normalize();
};

// A position (w normally 1).
struct point_4 {
    double aElements[4] = {0, 0, 0, 1};

    point_4() = default;
    point_4(double x, double y, double z, double w = 1.0)
        : aElements{x, y, z, w}
    {
    }
};

// 16 doubles, row-major: aElements[r][c] is row r, column c. Points and vectors multiply as
// columns from the right (M x p). The Concatenate functions apply their operation after what
// the matrix already does; angles are in radians.
class matrix_4x4 {
public:
    matrix_4x4(); // identity

    matrix_4x4& ConcatenateXRotation(double angle);
    matrix_4x4& ConcatenateYRotation(double angle);
    matrix_4x4& ConcatenateZRotation(double angle);
    matrix_4x4& ConcatenateXTranslation(double distance);
    matrix_4x4& ConcatenateYTranslation(double distance);
    matrix_4x4& ConcatenateZTranslation(double distance);
    matrix_4x4& ConcatenateXScale(double factor);
    matrix_4x4& ConcatenateYScale(double factor);
    matrix_4x4& ConcatenateZScale(double factor);

    // Rotation by `angle` about the unit `axis`, counter-clockwise when the axis points at the
    // viewer. The axis is used as given (not normalised).
    matrix_4x4& InitWith(vector_4 const& axis, double angle);
    // Rows (r, r.p), (u, u.p), (v, v.p), (0, 0, 0, 1), with . the dot product of x, y and z.
    matrix_4x4& InitWith(point_4 const& p, vector_4 const& r, vector_4 const& u, vector_4 const& v);

    double aElements[4][4];
};

// The viewing matrix for the eye point, the viewing direction and the up direction: the
// rotation with rows up x dir, (up x dir) x dir and dir, times the translation by -eye.
class view_transform : public matrix_4x4 {
public:
    view_transform(point_4 const& eye, vector_4 const& direction, vector_4 const& up);
};

point_4 operator*(matrix_4x4 const& m, point_4 const& p);
vector_4 operator*(matrix_4x4 const& m, vector_4 const& v);
matrix_4x4 operator*(matrix_4x4 const& a, matrix_4x4 const& b);

namespace effects::matrix {

// Makes row 3 row 2 divided by `distance`, so that w becomes the third coordinate / distance.
void SetViewDistance(matrix_4x4& matrix, double distance);

// The angle between two vectors (x, y and z), in radians; the second form is for unit vectors.
// The cosine is kept within [-1, 1] so that rounding never gives NaN for (anti)parallel vectors.
double AngleBetween(vector_4 const& a, vector_4 const& b);
double AngleBetweenUnit(vector_4 const& a, vector_4 const& b);

} // namespace effects::matrix
