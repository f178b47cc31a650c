/*
 * Edits a tone curve as control points and keeps a 256-entry lookup table in step with it.
 * PtsOnCurve holds the interior points; Px and Py hold the full list, so interior point j sits at
 * index j + 1 between the two ends. Adding or deleting a point goes through GetCurve, which
 * rebuilds the full list, solves the tangents, samples the segments and writes the table. A drag
 * changes the list in place and starts at the solving. A press chooses what a later drag or delete
 * acts on, so mouseDown has to come before mouseDragged.
 */
#include "editor/manual/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

int sampleLevel(double value)
{
    return std::clamp(int(std::trunc(value)), 0, 255);
}

std::array<int, 256> curveIdentity()
{
    std::array<int, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = i;
    return table;
}

bool nearPoint(QPointF a, QPointF b, double distance)
{
    return std::fabs(a.x() - b.x()) < distance && std::fabs(a.y() - b.y()) < distance;
}

} // namespace

SplineCurve::SplineCurve()
{
    LUT = curveIdentity();
    // The Bernstein weights at t = 0, 0.04, … (t advanced by addition, as the samples were).
    double t = 0;
    for (int k = 0; k < kSamples; ++k, t += 0.04) {
        const double u = 1 - t;
        B0[std::size_t(k)] = u * (u * u);
        B1[std::size_t(k)] = (u * u) * (3 * t);
        B2[std::size_t(k)] = ((t * t) * 3) * u;
        B3[std::size_t(k)] = (t * t) * t;
    }
    // As the view is first drawn: the untouched diagonal sampled.
    GetCurve();
}

// Rebuilds only the control arrays, with the tangents zeroed; the samples stay as they were until
// recompute() runs.
void SplineCurve::OnPlot(const std::array<int, 256>& table, bool /*init*/)
{
    LUT = table;
    InitBSpline();
}

void SplineCurve::InitBSpline()
{
    // Points are kept in single precision, as the view's point strings held them.
    const QPointF start = m_bStartPtMoved ? QPointF(float(Px.front()), float(Py.front()))
                                          : QPointF(0, 255);
    const QPointF end = m_bEndPtMoved ? QPointF(float(Px.back()), float(Py.back()))
                                      : QPointF(255, 0);
    const std::size_t size = PtsOnCurve.size() + 2;
    // start and end are copied out first, because assign() wipes the coordinates of a moved end
    // point.
    Px.assign(size, 0);
    Py.assign(size, 0);
    dx.assign(size, 0);
    dy.assign(size, 0);
    Ax.assign(size, 0);
    Bi.assign(size, 0);
    Px.front() = start.x();
    Py.front() = start.y();
    for (std::size_t j = 0; j < PtsOnCurve.size(); ++j) {
        Px[j + 1] = PtsOnCurve[j].x();
        Py[j + 1] = PtsOnCurve[j].y();
    }
    Px.back() = end.x();
    Py.back() = end.y();
    n = int(size);
}

// Finds the offsets that keep slope and curvature continuous at the interior points, by solving
// d[i-1] + 4 d[i] + d[i+1] = P[i+1] - P[i-1] with both end offsets fixed. Forward elimination
// fills Bi and Ax, back substitution fills d. For P = 0, 100, 255: d[0] = 33.33, d[2] = 51.67 and
// Ax[1] = 55.42, so d[1] = 51.67 * -0.25 + 55.42 = 42.5.
void SplineCurve::solve(const std::vector<double>& P, std::vector<double>& d)
{
    const std::size_t last = std::size_t(n - 1);
    d[0] = (P[1] - P[0]) / 3;
    d[last] = (P[last] - P[last - 1]) / 3;
    // Without interior points the ends are enough: 0 to 255 gives 85 for both, a straight line
    // with evenly spaced samples.
    if (n < 3)
        return;
    Bi[1] = -0.25;
    Ax[1] = (P[2] - P[0] - d[0]) * 0.25;
    for (std::size_t i = 2; i + 1 < std::size_t(n); ++i) {
        Bi[i] = -1 / (Bi[i - 1] + 4);
        Ax[i] = -(P[i + 1] - P[i - 1] - Ax[i - 1]) * Bi[i];
    }
    for (std::size_t i = last - 1; i >= 1; --i)
        d[i] = d[i + 1] * Bi[i] + Ax[i];
}

void SplineCurve::findCPoints()
{
    solve(Px, dx);
    solve(Py, dy);
}

void SplineCurve::sample()
{
    PtArray.clear();
    m_exactSamples.clear();
    for (int i = 0; i + 1 < n; ++i) {
        const std::size_t a = std::size_t(i);
        const std::size_t b = a + 1;
        // Px[a] + dx[a] and Px[b] - dx[b] are the segment's inner Bézier handles. On the untouched
        // diagonal sample 1 is (10.2, 244.8): PtArray gets (10, 244) for the hit tests,
        // m_exactSamples the untruncated pair for the table.
        for (std::size_t k = 0; k < kSamples; ++k) {
            const double x = B0[k] * Px[a] + B1[k] * (Px[a] + dx[a]) + B2[k] * (Px[b] - dx[b])
                + B3[k] * Px[b];
            const double y = B0[k] * Py[a] + B1[k] * (Py[a] + dy[a]) + B2[k] * (Py[b] - dy[b])
                + B3[k] * Py[b];
            PtArray.emplace_back(sampleLevel(x), sampleLevel(y));
            m_exactSamples.emplace_back(std::clamp(x, 0.0, 255.0), std::clamp(y, 0.0, 255.0));
        }
    }
}

void SplineCurve::GetCurve()
{
    InitBSpline();
    recompute();
}

void SplineCurve::recompute()
{
    findCPoints();
    sample();
    CreateLUT();
    SplineOn = true;
}

void SplineCurve::CreateLUT()
{
    if (m_exactSamples.empty()) {
        LUT = curveIdentity();
        return;
    }
    const auto output = [](const QPointF& s) { return 255 - s.y(); };
    const auto store = [this](int x, double value) {
        LUT[std::size_t(x)] = std::clamp(int(std::lround(value)), 0, 255);
    };
    const QPointF& first = m_exactSamples.front();
    const QPointF& last = m_exactSamples.back();
    // Flat outside the end points; the segments below cover everything between them.
    for (int x = 0; x < 256; ++x) {
        if (x <= first.x())
            store(x, output(first));
        else if (x >= last.x())
            store(x, output(last));
    }
    for (std::size_t i = 0; i + 1 < m_exactSamples.size(); ++i) {
        const QPointF& a = m_exactSamples[i];
        const QPointF& b = m_exactSamples[i + 1];
        // Only whole inputs between the two samples are written. From 10.2 to 20.4 these are 11 to
        // 20, and on the diagonal 11 gets 10.2 + 10.2 * 0.078 = 11. With no whole input between
        // them, from exceeds to and nothing is written.
        const int from = std::max(0, int(std::ceil(std::min(a.x(), b.x()))));
        const int to = std::min(255, int(std::floor(std::max(a.x(), b.x()))));
        for (int x = from; x <= to; ++x) {
            // A vertical step would divide by zero below, so the later sample's output is taken.
            if (a.x() == b.x()) {
                store(x, output(b));
                continue;
            }
            const double along = (x - a.x()) / (b.x() - a.x());
            store(x, output(a) + (output(b) - output(a)) * along);
        }
    }
}

void SplineCurve::reset()
{
    PtsOnCurve.clear();
    // The moved flags stay set, and InitBSpline then takes the end points from Px and Py, so the
    // corners must be written back before OnPlot runs.
    Px.front() = 0;
    Py.front() = 255;
    Px.back() = 255;
    Py.back() = 0;
    OnPlot(curveIdentity(), true);
    recompute();
}

bool SplineCurve::mouseDown(QPointF p)
{
    m_iCtlPtIndex = -1;
    m_bMax_No_Of_Points = false;
    if (!inside(p))
        return false;
    bool added = false;
    bool grabbed = false;
    // A first point on the untouched diagonal is taken as it is; a press that grabs an end
    // point moves that point instead of adding one on top of it.
    const bool onEndPoint = nearPoint(p, QPointF(Px.front(), Py.front()), kEndHit)
        || nearPoint(p, QPointF(Px.back(), Py.back()), kEndHit);
    // Added before the hit search, so that the curve is already resampled through the press; for x
    // = 100 a y of 155 or 156 qualifies. The loop below then finds the point within kPointHit and
    // makes it active.
    if (PtsOnCurve.empty() && !onEndPoint && (p.y() == 256 - p.x() || p.y() == 255 - p.x())) {
        PtsOnCurve.push_back(p);
        GetCurve();
        added = true;
    }
    std::size_t hit = PtArray.size();
    for (std::size_t k = 0; k < PtArray.size(); ++k) {
        if (nearPoint(p, PtArray[k], kCurveHit)) {
            hit = k;
            break;
        }
    }
    if (hit == PtArray.size())
        return false;
    MouseOnCurve = true;
    // The interior point the curve passes last before the hit is where a new point goes.
    QPointF remembered(0, 0);
    for (std::size_t o = 0; o <= hit; ++o) {
        for (std::size_t j = 0; j < PtsOnCurve.size(); ++j) {
            // A segment's first sample is its left control point, so a point with whole
            // coordinates is met exactly. If points 0 and 1 were passed, the index ends at 1 and a
            // new point goes in at 2; -1 means none was passed and it goes in first.
            if (PtArray[o] == PtsOnCurve[j]) {
                m_iCtlPtIndex = int(j);
                remembered = PtsOnCurve[j];
            }
            if (remembered == QPointF(0, 0))
                m_iCtlPtIndex = -1;
            if (nearPoint(p, PtsOnCurve[j], kPointHit)) {
                m_iActiveptIndex = int(j);
                grabbed = true;
            }
        }
    }
    m_bStartPtSelected = nearPoint(p, QPointF(Px.front(), Py.front()), kEndHit);
    m_bEndPtSelected = nearPoint(p, QPointF(Px.back(), Py.back()), kEndHit);
    // True from 15 interior points on: nothing is inserted then, and FindMinDist picks a neighbour
    // of the press to drag.
    m_bMax_No_Of_Points = int(PtsOnCurve.size()) > kMaxInterior - 1;
    if (!added && !grabbed && !m_bMax_No_Of_Points && !m_bStartPtSelected && !m_bEndPtSelected) {
        const int at = m_iCtlPtIndex + 1;
        PtsOnCurve.insert(PtsOnCurve.begin() + at, p);
        m_iActiveptIndex = at;
        GetCurve();
    }
    if (m_bMax_No_Of_Points)
        FindMinDist(p, m_iCtlPtIndex);
    return true;
}

void SplineCurve::FindMinDist(QPointF p, int c)
{
    const auto distance = [&](int full) {
        const double ddx = p.x() - Px[std::size_t(full)];
        const double ddy = p.y() - Py[std::size_t(full)];
        return ddx * ddx + ddy * ddy;
    };
    if (c + 2 >= n) {
        m_iActiveptIndex = -1;
        return;
    }
    // c counts interior points and the full list is one ahead, so c + 1 and c + 2 are the two
    // neighbours. With c = 14 of 15 points the second is the end point; if it is nearer, the index
    // becomes 15 and is dropped to -1.
    m_iActiveptIndex = distance(c + 1) < distance(c + 2) ? c : c + 1;
    // Neither neighbour may name an end point as the point to drag.
    if (m_iActiveptIndex < 0 || m_iActiveptIndex >= int(PtsOnCurve.size()))
        m_iActiveptIndex = -1;
}

std::optional<std::pair<int, int>> SplineCurve::mouseDragged(QPointF p)
{
    if (!inside(p) || !SplineOn || !MouseOnCurve)
        return std::nullopt;
    const double ix = std::trunc(p.x());
    const double iy = std::trunc(p.y());
    m_bValueChanged = true;
    if (m_bStartPtSelected) {
        Px.front() = ix;
        Py.front() = iy;
        for (const QPointF& c : PtsOnCurve) {
            // The start point may not pass an interior point: dragged to 60 with a point at 50, it
            // is set to 47. The end point is held back the same way on the other side.
            if (Px.front() > c.x())
                Px.front() = c.x() - 3;
        }
        if (PtsOnCurve.empty() && Px.front() > Px.back())
            Px.front() = Px.back() - 5;
        m_bStartPtMoved = true;
    }
    if (m_bEndPtSelected) {
        Px.back() = ix;
        Py.back() = iy;
        for (const QPointF& c : PtsOnCurve) {
            if (c.x() > Px.back())
                Px.back() = c.x() + 3;
        }
        if (PtsOnCurve.empty() && Px.front() > Px.back())
            Px.back() = Px.front() + 5;
        m_bEndPtMoved = true;
    }
    if (!m_bStartPtSelected && !m_bEndPtSelected) {
        m_iDisplayindex = m_iActiveptIndex + 1;
        if (m_iActiveptIndex >= 0 && m_iActiveptIndex < int(PtsOnCurve.size())) {
            // Both lists are written: recompute() reads Px and Py, while a later InitBSpline()
            // refills them from PtsOnCurve and would otherwise undo the move.
            Px[std::size_t(m_iActiveptIndex + 1)] = ix;
            Py[std::size_t(m_iActiveptIndex + 1)] = iy;
            PtsOnCurve[std::size_t(m_iActiveptIndex)] = QPointF(ix, iy);
        }
    }
    recompute();
    // This is the pointer's position, so view y 55 reads as output 200; an end point held back
    // above may lie elsewhere.
    return std::pair{int(ix), 255 - int(iy)};
}

// The active index is kept, so the delete key still works on the point after the release.
void SplineCurve::mouseUp()
{
    MouseOnCurve = false;
    m_bStartPtSelected = false;
    m_bEndPtSelected = false;
}

void SplineCurve::mouseExited()
{
    m_iActiveptIndex = -1;
    m_bStartPtSelected = false;
    m_bEndPtSelected = false;
}

bool SplineCurve::deleteActivePoint()
{
    if (m_iActiveptIndex < 0 || m_iActiveptIndex >= int(PtsOnCurve.size()))
        return false;
    PtsOnCurve.erase(PtsOnCurve.begin() + m_iActiveptIndex);
    GetCurve();
    m_iActiveptIndex = -1;
    // The picture follows the curve the view shows.
    m_bValueChanged = true;
    return true;
}

std::optional<std::pair<int, int>> SplineCurve::displayPosition() const
{
    if (m_iDisplayindex < 0 || m_iDisplayindex >= n)
        return std::nullopt;
    const auto i = std::size_t(m_iDisplayindex);
    return std::pair{int(std::trunc(Px[i])), 255 - int(std::trunc(Py[i]))};
}

bool SplineCurve::takeChanged()
{
    // Reading clears the flag, so several drags or a delete since the last call are reported
    // together, once.
    const bool changed = m_bValueChanged;
    m_bValueChanged = false;
    return changed;
}

} // namespace editor
