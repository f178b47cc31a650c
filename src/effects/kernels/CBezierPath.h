// Smoothing a run of boundary points into a chain of cubic Bezier curves.
#pragma once

#include <cstdint>
#include <vector>

// A point of the boundary and of the fitted curves: two single-precision coordinates.
struct _NSPoint {
    float x;
    float y;
};

// Cuts the points into chunks of k points (4 times the factors given) and fits through each the
// cubic that passes through the chunk's first point, its points at one and two thirds, and the
// chunk's end point (the first point of the next chunk). The last chunk ends at the last input
// point. The result is a start point followed by two control points and an end point per curve.
class CBezierPath {
public:
    CBezierPath() = default;
    virtual ~CBezierPath();
    CBezierPath(const CBezierPath&) = delete;
    CBezierPath& operator=(const CBezierPath&) = delete;

    // Keeps `points` (not owned; they must outlive the fitting) and their count, and multiplies
    // the chunk length by `factor`.
    void SetBoundryPointsArray(_NSPoint* points, std::uint32_t count, std::uint32_t factor);

    // Fits the curves. Returns a new array from the C heap, which the caller releases with
    // free(), or null when there are fewer points than the chunk length (also for a chunk length
    // of 0 or when memory runs out); its length is GetDrawBeziersTotalPoints().
    _NSPoint* GetDrawBeziersPoints();
    std::uint32_t GetDrawBeziersTotalPoints() const { return m_nNumBezierPoints; }

private:
    // Appends the curve through the chunk P[0], P[n / 3], P[2n / 3], P[n] (n + 1 points are read):
    // all four points for the first curve, the last three for every later one.
    void DrawBezier(const _NSPoint* points, std::uint32_t n);

    _NSPoint* m_pBoundaryPoints = nullptr;
    std::vector<_NSPoint> m_pRawPoints;
    _NSPoint* m_pWritePos = nullptr;
    std::uint32_t m_nNumPoints = 0;
    std::uint32_t m_nPointsPerCurve = 4;
    std::uint32_t m_nNumBezierPoints = 0;
};
