// Perspective-correct texture mapping of triangles: 1/Z, U/Z and V/Z are interpolated linearly
// in single precision and divided back per pixel.
#include "effects/kernels/CTransformMapper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// Vertices beyond this distance are no picture anyone draws; the bound keeps every row and
// column index a plain int and the row walk short.
constexpr double kCoordinateLimit = 16777216.0;
constexpr int kIndexLimit = 1 << 29; // differences of two indices still fit an int

// Stores a double in single precision; values past the float range saturate (no undefined
// conversion), NaN stays NaN.
float toFloat(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

// ceil(v) as an int, saturated to +-kIndexLimit; NaN gives -kIndexLimit, an empty span.
int ceilToIndex(double v)
{
    const double c = std::ceil(v);
    if (!(c > -kIndexLimit))
        return -kIndexLimit;
    if (c > kIndexLimit)
        return kIndexLimit;
    return static_cast<int>(c);
}

// The texel index of a coordinate: truncated toward zero, then kept inside 0 .. size - 1.
int texelIndex(float coordinate, int size)
{
    if (!(coordinate > 0.0f))
        return 0;
    if (coordinate >= float(size - 1))
        return size - 1;
    return static_cast<int>(coordinate);
}

double determinant(POINT3D const* v)
{
    const P3D_fl_fl &p0 = v[0].flfl, &p1 = v[1].flfl, &p2 = v[2].flfl;
    return (p1.X - p2.X) * (p0.Y - p2.Y) - (p0.X - p2.X) * (p1.Y - p2.Y);
}

bool usableVertex(const P3D_fl_fl& p)
{
    for (double v : {p.X, p.Y, p.Z, p.U, p.V})
        if (!std::isfinite(v))
            return false;
    return p.Z != 0.0 && std::fabs(p.X) <= kCoordinateLimit && std::fabs(p.Y) <= kCoordinateLimit;
}

} // namespace

CTransformMapper::gradients_fl_fl::gradients_fl_fl(POINT3D const* pVertices)
{
    const P3D_fl_fl &p0 = pVertices[0].flfl, &p1 = pVertices[1].flfl, &p2 = pVertices[2].flfl;
    const double d = determinant(pVertices);
    for (int i = 0; i < 3; ++i) {
        const P3D_fl_fl& p = pVertices[i].flfl;
        aInvZ[i] = toFloat(1.0 / p.Z);
        aUDivZ[i] = toFloat(p.U * aInvZ[i]);
        aVDivZ[i] = toFloat(p.V * aInvZ[i]);
    }
    auto perX = [&](const float* q) {
        return toFloat(
            ((double(q[1]) - q[2]) * (p0.Y - p2.Y) - (double(q[0]) - q[2]) * (p1.Y - p2.Y)) / d);
    };
    auto perY = [&](const float* q) {
        return toFloat(
            -((double(q[1]) - q[2]) * (p0.X - p2.X) - (double(q[0]) - q[2]) * (p1.X - p2.X)) / d);
    };
    InvZPerX = perX(aInvZ);
    InvZPerY = perY(aInvZ);
    UDivZPerX = perX(aUDivZ);
    UDivZPerY = perY(aUDivZ);
    VDivZPerX = perX(aVDivZ);
    VDivZPerY = perY(aVDivZ);
}

CTransformMapper::edge_fl_fl::edge_fl_fl(gradients_fl_fl const& gradients, POINT3D const* pVertices,
                                         int top, int bottom)
{
    const P3D_fl_fl& t = pVertices[top].flfl;
    const P3D_fl_fl& b = pVertices[bottom].flfl;
    Y = ceilToIndex(t.Y);
    Height = ceilToIndex(b.Y) - Y;

    const double yPrestep = Y - t.Y;
    const double dy = b.Y - t.Y;
    if (Height > 0 && dy > 0.0) {
        XStep = toFloat((b.X - t.X) / dy);
        X = toFloat((b.X - t.X) * yPrestep / dy + t.X);
    } else {
        // An edge without rows is never walked; keep its values finite all the same.
        Height = std::max(Height, 0);
        XStep = 0.0f;
        X = toFloat(t.X);
    }
    const double xPrestep = X - t.X;

    InvZ = toFloat(gradients.aInvZ[top] + yPrestep * gradients.InvZPerY
                   + xPrestep * gradients.InvZPerX);
    InvZStep = toFloat(double(XStep) * gradients.InvZPerX + gradients.InvZPerY);
    UDivZ = toFloat(gradients.aUDivZ[top] + yPrestep * gradients.UDivZPerY
                    + xPrestep * gradients.UDivZPerX);
    UDivZStep = toFloat(double(XStep) * gradients.UDivZPerX + gradients.UDivZPerY);
    VDivZ = toFloat(gradients.aVDivZ[top] + yPrestep * gradients.VDivZPerY
                    + xPrestep * gradients.VDivZPerX);
    VDivZStep = toFloat(double(XStep) * gradients.VDivZPerX + gradients.VDivZPerY);
}

int CTransformMapper::edge_fl_fl::Step()
{
    X += XStep;
    ++Y;
    --Height;
    InvZ += InvZStep;
    UDivZ += UDivZStep;
    VDivZ += VDivZStep;
    return Height;
}

void CTransformMapper::DrawScanLine(dib_info const& Dest, gradients_fl_fl const& Gradients,
                                    edge_fl_fl* pLeft, edge_fl_fl* pRight, dib_info const& Texture)
{
    const int y = pLeft->Y;
    if (y < 0 || y >= Dest.Height || Texture.Width <= 0 || Texture.Height <= 0)
        return;
    const float xStart = std::ceil(pLeft->X);
    const int x0 = ceilToIndex(xStart);
    const int x1 = ceilToIndex(pRight->X);
    if (x1 - x0 < 1)
        return;
    const float xPrestep = xStart - pLeft->X;
    float invZ = pLeft->InvZ + xPrestep * Gradients.InvZPerX;
    float uDivZ = pLeft->UDivZ + xPrestep * Gradients.UDivZPerX;
    float vDivZ = pLeft->VDivZ + xPrestep * Gradients.VDivZPerX;

    // Clip the span to the destination; the interpolants move on to the first drawn column.
    const int first = std::max(x0, 0);
    const int last = std::min(x1, Dest.Width);
    if (first >= last)
        return;
    if (first > x0) {
        const float skipped = float(first - x0);
        invZ += skipped * Gradients.InvZPerX;
        uDivZ += skipped * Gradients.UDivZPerX;
        vDivZ += skipped * Gradients.VDivZPerX;
    }

    unsigned char* const destPlanes[4] = {Dest.pRArray, Dest.pGArray, Dest.pBArray, Dest.pAArray};
    const unsigned char* const texPlanes[4] = {Texture.pRArray, Texture.pGArray, Texture.pBArray,
                                               Texture.pAArray};
    const std::ptrdiff_t row = std::ptrdiff_t(y) * Dest.DeltaScan;
    for (int x = first; x < last; ++x) {
        const float z = 1.0f / invZ;
        const int u = texelIndex(uDivZ * z, Texture.Width);
        const int v = texelIndex(vDivZ * z, Texture.Height);
        const std::ptrdiff_t texel = u + std::ptrdiff_t(v) * Texture.DeltaScan;
        const std::ptrdiff_t pixel = row + x;
        for (int p = 0; p < 4; ++p)
            if (destPlanes[p] && texPlanes[p])
                destPlanes[p][pixel] = texPlanes[p][texel];
        invZ += Gradients.InvZPerX;
        uDivZ += Gradients.UDivZPerX;
        vDivZ += Gradients.VDivZPerX;
    }
}

void CTransformMapper::TextureMapTriangle_div_fl_fl(dib_info const& Dest, POINT3D const* pVertices,
                                                    dib_info const& Texture)
{
    if (!pVertices || Dest.Width <= 0 || Dest.Height <= 0 || Texture.Width <= 0
        || Texture.Height <= 0)
        return;
    for (int i = 0; i < 3; ++i)
        if (!usableVertex(pVertices[i].flfl))
            return;
    // No area: nothing to draw, and the gradients would divide by zero.
    if (determinant(pVertices) == 0.0)
        return;

    // Top, middle and bottom by Y in single precision, with the keys that tell on which side
    // of the long edge the middle vertex lies.
    const float y0 = float(pVertices[0].flfl.Y);
    const float y1 = float(pVertices[1].flfl.Y);
    const float y2 = float(pVertices[2].flfl.Y);
    int top, middle, bottom, middleKey, bottomKey;
    if (y1 > y0) {
        if (y0 > y2) {
            top = 2, middle = 0, bottom = 1, middleKey = 0, bottomKey = 1;
        } else if (y2 > y1) {
            top = 0, middle = 1, bottom = 2, middleKey = 1, bottomKey = 2;
        } else {
            top = 0, middle = 2, bottom = 1, middleKey = 2, bottomKey = 1;
        }
    } else {
        if (y1 > y2) {
            top = 2, middle = 1, bottom = 0, middleKey = 1, bottomKey = 0;
        } else if (y2 > y0) {
            top = 1, middle = 0, bottom = 2, middleKey = 3, bottomKey = 2;
        } else {
            top = 1, middle = 2, bottom = 0, middleKey = 2, bottomKey = 3;
        }
    }

    const gradients_fl_fl gradients(pVertices);
    edge_fl_fl topToBottom(gradients, pVertices, top, bottom);
    edge_fl_fl topToMiddle(gradients, pVertices, top, middle);
    edge_fl_fl middleToBottom(gradients, pVertices, middle, bottom);

    const bool middleIsLeft = middleKey >= bottomKey;
    edge_fl_fl* left = middleIsLeft ? &topToMiddle : &topToBottom;
    edge_fl_fl* right = middleIsLeft ? &topToBottom : &topToMiddle;
    for (int rows = topToMiddle.Height; rows > 0 && left->Y < Dest.Height; --rows) {
        DrawScanLine(Dest, gradients, left, right, Texture);
        topToMiddle.Step();
        topToBottom.Step();
    }

    left = middleIsLeft ? &middleToBottom : &topToBottom;
    right = middleIsLeft ? &topToBottom : &middleToBottom;
    for (int rows = middleToBottom.Height; rows > 0 && left->Y < Dest.Height; --rows) {
        DrawScanLine(Dest, gradients, left, right, Texture);
        middleToBottom.Step();
        topToBottom.Step();
    }
}
