// A path of move, line, curve and close elements: construction, bounds and conversion to Qt.
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Running bounding box over points.
class BoxBuilder {
public:
    void add(const Point& p)
    {
        // The first point sets both corners. Growing from the zero defaults instead would always
        // pull the origin into the box.
        if (m_empty) {
            m_x0 = m_x1 = p.x;
            m_y0 = m_y1 = p.y;
            m_empty = false;
            return;
        }
        m_x0 = std::min(m_x0, p.x);
        m_x1 = std::max(m_x1, p.x);
        m_y0 = std::min(m_y0, p.y);
        m_y1 = std::max(m_y1, p.y);
    }
    // Without points this gives a default Rect. Points (5, 5) and (7, 9) give origin (5, 5), width
    // 2 and height 4.
    Rect rect() const { return m_empty ? Rect{} : Rect{m_x0, m_y0, m_x1 - m_x0, m_y1 - m_y0}; }

private:
    bool m_empty = true;
    double m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0;
};

// One coordinate of a cubic Bézier curve at t, in Bernstein form. For 0, 4, 4, 0 at t = 0.5 both
// middle terms give 1.5, so the result is 3.
double cubicAt(double p0, double p1, double p2, double p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
int cubicExtrema(double p0, double p1, double p2, double p3, double out[2])
{
    // Coefficients of the derivative divided by 3, a·t² + b·t + c; its zeros are the turning
    // points. For 0, 4, 4, 0 they are a = 0, b = -8, c = 4.
    const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (p0 - 2.0 * p1 + p2);
    const double c = p1 - p0;
    int n = 0;
    auto keep = [&](double t) {
        // The ends are left out because tightBounds adds the end points itself.
        if (t > 0.0 && t < 1.0)
            out[n++] = t;
    };
    // With a near zero the quadratic formula would divide by almost nothing, so the linear
    // equation is solved: the example above gives t = -4 / -8 = 0.5. If b vanishes as well, the
    // slope is constant and there is no turning point.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            keep(-c / b);
        return n;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return 0;
    const double root = std::sqrt(disc);
    keep((-b + root) / (2.0 * a));
    keep((-b - root) / (2.0 * a));
    return n;
}

} // namespace

// Tells how many of the three point slots are in use. Loops over points must stop there, since the
// remaining slots hold filler that would distort bounds.
int PathElement::pointCount() const
{
    switch (type) {
    case PathElementType::MoveTo:
    case PathElementType::LineTo: return 1;
    case PathElementType::CurveTo: return 3;
    case PathElementType::ClosePath: return 0;
    }
    return 0;
}

BezierPath BezierPath::withRect(const Rect& r)
{
    BezierPath path;
    path.appendRect(r);
    return path;
}

BezierPath BezierPath::withOval(const Rect& r)
{
    BezierPath path;
    path.appendOval(r);
    return path;
}

BezierPath BezierPath::withRoundedRect(const Rect& r, double xRadius, double yRadius)
{
    BezierPath path;
    path.appendRoundedRect(r, xRadius, yRadius);
    return path;
}

void BezierPath::moveTo(const Point& p)
{
    m_elements.push_back({PathElementType::MoveTo, {p, Point{}, Point{}}});
}

// Stores an explicit MoveTo when drawing goes on after a close. Following (0, 0), (10, 0) and a
// close, lineTo (5, 5) first adds MoveTo (0, 0). tightBounds relies on this, as it does not move
// its current point at a close.
void BezierPath::ensureCurrentPointAfterClose()
{
    if (!m_elements.empty() && m_elements.back().type == PathElementType::ClosePath)
        moveTo(currentPoint());
}

void BezierPath::lineTo(const Point& p)
{
    // A path has to begin with a MoveTo, so a first line only sets the start point.
    if (m_elements.empty()) {
        moveTo(p);
        return;
    }
    ensureCurrentPointAfterClose();
    m_elements.push_back({PathElementType::LineTo, {p, Point{}, Point{}}});
}

void BezierPath::curveTo(const Point& end, const Point& control1, const Point& control2)
{
    // On an empty path the control points are dropped and only the end becomes the start point.
    if (m_elements.empty()) {
        moveTo(end);
        return;
    }
    ensureCurrentPointAfterClose();
    // The parameters take the end first, but the element stores it last, in slot 2, where
    // currentPoint and the bounds code look for it.
    m_elements.push_back({PathElementType::CurveTo, {control1, control2, end}});
}

void BezierPath::closePath()
{
    if (m_elements.empty())
        return;
    m_elements.push_back({PathElementType::ClosePath, {}});
}

void BezierPath::appendRect(const Rect& r)
{
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    closePath();
}

// Starts at the middle of the maxX side, heads for maxY and returns through four quarter curves.
// Control points lie kArcControl times the radius from each quarter's ends, along the tangent.
void BezierPath::appendOval(const Rect& r)
{
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    const double kx = rx * kArcControl, ky = ry * kArcControl;
    const double cx = r.midX(), cy = r.midY();
    moveTo({r.maxX(), cy});
    curveTo({cx, r.maxY()}, {r.maxX(), cy + ky}, {cx + kx, r.maxY()});
    curveTo({r.minX(), cy}, {cx - kx, r.maxY()}, {r.minX(), cy + ky});
    curveTo({cx, r.minY()}, {r.minX(), cy - ky}, {cx - kx, r.minY()});
    curveTo({r.maxX(), cy}, {cx + kx, r.minY()}, {r.maxX(), cy - ky});
    closePath();
}

void BezierPath::appendRoundedRect(const Rect& r, double xRadius, double yRadius)
{
    // std::clamp needs an upper limit not below 0, so the half sizes come from the standardized
    // rectangle. For 100 by 20 with radii of 15, rx stays 15 and ry drops to 10, and the two
    // vertical edges shrink to zero length.
    const Rect s = r.standardized();
    const double rx = std::clamp(xRadius, 0.0, s.width() / 2.0);
    const double ry = std::clamp(yRadius, 0.0, s.height() / 2.0);
    if (rx <= 0.0 || ry <= 0.0) {
        appendRect(s);
        return;
    }
    // Measured from the corner rather than from the curve's end, hence 1 - kArcControl, unlike in
    // appendOval.
    const double kx = rx * (1.0 - kArcControl), ky = ry * (1.0 - kArcControl);
    const double x0 = s.minX(), x1 = s.maxX(), y0 = s.minY(), y1 = s.maxY();
    moveTo({x0 + rx, y0});
    lineTo({x1 - rx, y0});
    curveTo({x1, y0 + ry}, {x1 - kx, y0}, {x1, y0 + ky});
    lineTo({x1, y1 - ry});
    curveTo({x1 - rx, y1}, {x1, y1 - ky}, {x1 - kx, y1});
    lineTo({x0 + rx, y1});
    curveTo({x0, y1 - ry}, {x0 + kx, y1}, {x0, y1 - ky});
    lineTo({x0, y0 + ry});
    curveTo({x0 + rx, y0}, {x0, y0 + ky}, {x0 + kx, y0});
    closePath();
}

// Angles are in degrees. The arc is built from cubic curves, and a path that already has elements
// is joined to its start by a straight line.
void BezierPath::appendArc(const Point& center, double radius, double startAngle, double endAngle,
                           bool clockwise)
{
    double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
    // Brings a negative sweep into the range above 0 up to 360. From 350 to 10 with clockwise
    // false, the difference is -340 and the sweep becomes 20; with clockwise true it is 340 and
    // stays so.
    if (sweep < 0.0)
        sweep = std::fmod(sweep, 360.0) + 360.0;
    sweep = std::min(sweep, 360.0);
    const double dir = clockwise ? -1.0 : 1.0;
    const double toRad = std::numbers::pi / 180.0;

    double angle = startAngle * toRad;
    auto at = [&](double a) {
        return Point{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    };
    if (m_elements.empty())
        moveTo(at(angle));
    else
        lineTo(at(angle));
    // Equal angles add only the start point. NaN slips through the comparisons above and is
    // stopped here, before the conversion to int.
    if (sweep <= 0.0 || !std::isfinite(sweep))
        return;

    // Each curve spans at most about 90 degrees to stay close to the circle: 200 degrees gives 3
    // curves, a full turn 4. The small subtraction keeps rounding noise just above a multiple of
    // 90 from adding another curve.
    const int segments = std::max(1, static_cast<int>(std::ceil(sweep / 90.0 - 1e-9)));
    const double step = dir * sweep * toRad / segments;
    // Distance of the control points along the tangent; a 90 degree step with radius 10 gives
    // about 5.52. It carries the sign of step, so the formulas below serve both directions.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * radius;
    for (int i = 0; i < segments; ++i) {
        const double a1 = angle + step;
        const Point p0 = at(angle), p3 = at(a1);
        const Point c1{p0.x - k * std::sin(angle), p0.y + k * std::cos(angle)};
        const Point c2{p3.x + k * std::sin(a1), p3.y - k * std::cos(a1)};
        curveTo(p3, c1, c2);
        angle = a1;
    }
}

void BezierPath::appendPoints(std::span<const Point> points)
{
    // On a path with elements, the first point is joined by a line instead of starting a new
    // subpath.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0 && m_elements.empty())
            moveTo(points[i]);
        else
            lineTo(points[i]);
    }
}

// Copies the elements as they are, with no joining line. The winding rule and dash of the other
// path are not taken over.
void BezierPath::appendPath(const BezierPath& other)
{
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
}

// Only the elements go; winding rule and dash settings stay.
void BezierPath::removeAllPoints()
{
    m_elements.clear();
}

void BezierPath::setElementPoints(std::size_t index, const std::array<Point, 3>& points)
{
    // An index past the end throws std::out_of_range. All three slots are replaced, and for a
    // curve they must be in the order control, control, end.
    m_elements.at(index).points = points;
}

Point BezierPath::currentPoint() const
{
    if (m_elements.empty())
        return {};
    const PathElement& last = m_elements.back();
    if (last.type != PathElementType::ClosePath)
        return last.type == PathElementType::CurveTo ? last.points[2] : last.points[0];
    // After a close the current point is the start of that subpath.
    for (std::size_t i = m_elements.size(); i-- > 0;)
        if (m_elements[i].type == PathElementType::MoveTo)
            return m_elements[i].points[0];
    return {};
}

// Transforming the control points is enough, as an affine map of a Bézier curve is the curve of
// its mapped points.
void BezierPath::transform(const AffineTransform& t)
{
    for (PathElement& e : m_elements)
        for (int i = 0; i < e.pointCount(); ++i)
            e.points[i] = t.apply(e.points[i]);
}

// The curve lies within the hull of its points, so this box encloses it but can be larger: for
// coordinates 0, 4, 4, 0 it reaches 4, while tightBounds finds 3.
Rect BezierPath::controlPointBounds() const
{
    BoxBuilder box;
    for (const PathElement& e : m_elements)
        for (int i = 0; i < e.pointCount(); ++i)
            box.add(e.points[i]);
    return box.rect();
}

Rect BezierPath::tightBounds() const
{
    BoxBuilder box;
    Point current;
    // A close needs no case: its line joins two points that are already in the box.
    for (const PathElement& e : m_elements) {
        if (e.type == PathElementType::MoveTo || e.type == PathElementType::LineTo) {
            box.add(e.points[0]);
            current = e.points[0];
        } else if (e.type == PathElementType::CurveTo) {
            const Point& c1 = e.points[0];
            const Point& c2 = e.points[1];
            const Point& end = e.points[2];
            box.add(end);
            double ts[2];
            const int nx = cubicExtrema(current.x, c1.x, c2.x, end.x, ts);
            // Only the x of these points matters. They borrow end.y, which is already in the box,
            // so the y range does not grow; the loop for y does the reverse.
            for (int i = 0; i < nx; ++i)
                box.add({cubicAt(current.x, c1.x, c2.x, end.x, ts[i]), end.y});
            const int ny = cubicExtrema(current.y, c1.y, c2.y, end.y, ts);
            for (int i = 0; i < ny; ++i)
                box.add({end.x, cubicAt(current.y, c1.y, c2.y, end.y, ts[i])});
            current = end;
        }
    }
    return box.rect();
}

// Converts the whole path on each call, so testing many points is cheaper on one kept
// QPainterPath. The winding rule decides what counts as inside.
bool BezierPath::containsPoint(const Point& p) const
{
    return toQPainterPath().contains(toQt(p));
}

void BezierPath::setLineDash(std::span<const double> pattern, double phase)
{
    m_dash.assign(pattern.begin(), pattern.end());
    m_dashPhase = phase;
}

// Carries over the elements and winding rule; the dash pattern and phase are not part of the
// result.
QPainterPath BezierPath::toQPainterPath() const
{
    QPainterPath path;
    path.setFillRule(m_windingRule == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    for (const PathElement& e : m_elements) {
        switch (e.type) {
        case PathElementType::MoveTo: path.moveTo(toQt(e.points[0])); break;
        case PathElementType::LineTo: path.lineTo(toQt(e.points[0])); break;
        case PathElementType::CurveTo:
            path.cubicTo(toQt(e.points[0]), toQt(e.points[1]), toQt(e.points[2]));
            break;
        case PathElementType::ClosePath: path.closeSubpath(); break;
        }
    }
    return path;
}

// QPainterPath keeps no close element, only a line back to the start, so a closed path returns
// with a LineTo at most and no ClosePath.
BezierPath BezierPath::fromQPainterPath(const QPainterPath& qpath)
{
    BezierPath path;
    path.setWindingRule(qpath.fillRule() == Qt::OddEvenFill ? WindingRule::EvenOdd
                                                            : WindingRule::NonZero);
    const int count = qpath.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = qpath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: path.moveTo({e.x, e.y}); break;
        case QPainterPath::LineToElement: path.lineTo({e.x, e.y}); break;
        case QPainterPath::CurveToElement:
            // Qt stores a curve as three consecutive elements: first control, second control, end.
            // An incomplete one at the end is skipped.
            if (i + 2 < count) {
                const QPainterPath::Element& c2 = qpath.elementAt(i + 1);
                const QPainterPath::Element& end = qpath.elementAt(i + 2);
                path.curveTo({end.x, end.y}, {e.x, e.y}, {c2.x, c2.y});
                // Together with the loop's own step this passes the two data elements just used.
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return path;
}

} // namespace platform
