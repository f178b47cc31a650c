// The tone curve of the curves tool without its view: the control points (start point, up to 15
// interior points, end point) in the view's flipped coordinates (x = input level, y = 255 −
// output level), the interpolating cubic spline through them sampled 26 times a segment, its
// lookup table, and what a press, a drag, a release and the delete key do to the points.
#pragma once

#include <QPointF>

#include <array>
#include <optional>
#include <vector>

namespace editor {

class SplineCurve {
public:
    static constexpr int kSamples = 26;
    static constexpr int kMaxInterior = 15;
    // Hit distances of a press: the curve, an interior point, an end point.
    static constexpr int kCurveHit = 7;
    static constexpr int kPointHit = 5;
    static constexpr int kEndHit = 3;

    SplineCurve();

    // OnPlot:bInit: the table handed in, then the control arrays rebuilt.
    void OnPlot(const std::array<int, 256>& table, bool init);
    // InitBSpline: the control arrays from the end points and the interior points.
    void InitBSpline();
    // findCPoints: the tangent offsets dx, dy.
    void findCPoints();
    // GetCurve: InitBSpline, then recompute.
    void GetCurve();
    // The samples and the table of the current control arrays (findCPoints, sampling,
    // CreateLUT); the state a redraw leaves.
    void recompute();
    // CreateLUT: the table from the samples. Every entry is written: between consecutive
    // samples linearly (the later segment wins where a folded curve covers an input twice),
    // outside the end points flat; so the table depends only on the control points.
    void CreateLUT();
    // Back to the untouched diagonal, the table the identity.
    void reset();

    // ---- Editing (positions in view coordinates) ----
    // mouseDown: true when the press was inside the view and it hit the curve.
    bool mouseDown(QPointF p);
    // mouseDragged: the position to show (input, output) when something could move.
    std::optional<std::pair<int, int>> mouseDragged(QPointF p);
    void mouseUp();
    void mouseExited();
    // keyDown: forward delete removes the active interior point (none active: nothing).
    bool deleteActivePoint();

    // The position of the full-list point at displayIndex() as (input, output); nothing when
    // the index lies past the control points.
    std::optional<std::pair<int, int>> displayPosition() const;
    int displayIndex() const { return m_iDisplayindex; }
    // Whether the curve changed since the last takeChanged().
    bool takeChanged();

    const std::array<int, 256>& table() const { return LUT; }
    int getNumPoints() const { return n; }
    const std::vector<double>& getXCoords() const { return Px; }
    const std::vector<double>& getYCoords() const { return Py; }
    const std::vector<QPointF>& samples() const { return PtArray; }
    const std::vector<QPointF>& interiorPoints() const { return PtsOnCurve; }
    int activePoint() const { return m_iActiveptIndex; }
    bool dragging() const { return MouseOnCurve; }
    bool limitReached() const { return m_bMax_No_Of_Points; }

private:
    static bool inside(QPointF p) { return p.x() >= 0 && p.y() >= 0 && p.x() < 256 && p.y() < 256; }
    void sample();
    void solve(const std::vector<double>& P, std::vector<double>& d);
    void FindMinDist(QPointF p, int c);

    std::vector<QPointF> PtArray;
    // The samples before they are truncated: what the table is made from.
    std::vector<QPointF> m_exactSamples;
    std::vector<QPointF> PtsOnCurve;
    std::vector<double> Px{0, 255}, Py{255, 0};
    std::vector<double> dx, dy, Ax, Bi;
    int n = 2;
    bool m_bEndPtSelected = false;
    bool m_bEndPtMoved = false;
    bool m_bStartPtSelected = false;
    bool m_bStartPtMoved = false;
    bool MouseOnCurve = false;
    bool m_bValueChanged = false;
    bool SplineOn = false;
    bool m_bMax_No_Of_Points = false;
    int m_iActiveptIndex = -1;
    int m_iDisplayindex = 0;
    int m_iCtlPtIndex = -1;
    std::array<int, 256> LUT{};
    std::array<double, kSamples> B0{}, B1{}, B2{}, B3{};
};

} // namespace editor
