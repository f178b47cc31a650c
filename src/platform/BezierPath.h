// A path of move, line, cubic curve and close elements with stroke attributes (the Mac's
// NSBezierPath); its element list is kept exactly as built so that it round-trips through files.
#pragma once

#include "platform/Geometry.h"

#include <QPainterPath>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {

enum class PathElementType { MoveTo = 0, LineTo = 1, CurveTo = 2, ClosePath = 3 };

// Numbering follows the Mac's line cap, join and winding constants.
enum class LineCapStyle { Butt = 0, Round = 1, Square = 2 };
enum class LineJoinStyle { Miter = 0, Round = 1, Bevel = 2 };
enum class WindingRule { NonZero = 0, EvenOdd = 1 };

struct PathElement {
    PathElementType type = PathElementType::MoveTo;
    // MoveTo / LineTo: points[0] is the point. CurveTo: control point 1, control point 2, end
    // point. ClosePath: no points (all zero).
    std::array<Point, 3> points{};

    // Number of meaningful entries of points for the type (1, 1, 3, 0).
    int pointCount() const;

    friend bool operator==(const PathElement&, const PathElement&) = default;
};

class BezierPath {
public:
    // Control distance of a quarter circle drawn as one cubic arc, per unit of radius.
    static constexpr double kArcControl = 0.5522848;

    BezierPath() = default;

    static BezierPath withRect(const Rect& r);
    static BezierPath withOval(const Rect& r);
    static BezierPath withRoundedRect(const Rect& r, double xRadius, double yRadius);

    // Element construction. After a ClosePath, a LineTo or CurveTo first adds a MoveTo to the
    // start of the closed subpath (the Mac does the same). Without any current point (empty
    // path) the Mac raises an exception; here a LineTo/CurveTo then starts a subpath at its own
    // end point instead.
    void moveTo(const Point& p);
    void lineTo(const Point& p);
    void curveTo(const Point& end, const Point& control1, const Point& control2);
    void closePath();

    // Closed rectangle: move to (minX, minY), lines counter-clockwise, close.
    void appendRect(const Rect& r);
    // Ellipse inscribed in the rectangle: move to (maxX, midY), four cubic arcs
    // counter-clockwise (control distance kArcControl x radius), close.
    void appendOval(const Rect& r);
    // Rectangle with elliptic corners (radii clamped to half the sides), counter-clockwise, closed.
    void appendRoundedRect(const Rect& r, double xRadius, double yRadius);
    // Circular arc from startAngle to endAngle (degrees, counter-clockwise from the x axis unless
    // clockwise). Adds a line to the arc's start when the path has a current point, else a move.
    void appendArc(const Point& center, double radius, double startAngle, double endAngle,
                   bool clockwise = false);
    // Polygon through the points: a move (or line, when there is a current point) to the first,
    // lines to the others; not closed.
    void appendPoints(std::span<const Point> points);
    // All elements of the other path, unchanged; its attributes are not taken over.
    void appendPath(const BezierPath& other);
    void removeAllPoints();

    std::size_t elementCount() const { return m_elements.size(); }
    const PathElement& elementAt(std::size_t index) const { return m_elements.at(index); }
    const std::vector<PathElement>& elements() const { return m_elements; }
    // Replaces the points of an element, keeping its type (setAssociatedPoints:atIndex:).
    void setElementPoints(std::size_t index, const std::array<Point, 3>& points);
    bool isEmpty() const { return m_elements.empty(); }
    // End point of the last element (the subpath's start after a close); (0, 0) when empty.
    Point currentPoint() const;

    // Maps every point; the line width is left alone, as on the Mac.
    void transform(const AffineTransform& t);

    // Bounding box of all points including the curves' control points (the zero rectangle for
    // an empty path). The Mac's own `bounds` is the tight one below.
    Rect bounds() const { return controlPointBounds(); }
    Rect controlPointBounds() const;
    // Bounding box of the drawn outline: curve extrema instead of control points.
    Rect tightBounds() const;
    // Inside test by the winding rule (points on the outline may fall either way).
    bool containsPoint(const Point& p) const;

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    LineCapStyle lineCapStyle() const { return m_lineCap; }
    void setLineCapStyle(LineCapStyle cap) { m_lineCap = cap; }
    LineJoinStyle lineJoinStyle() const { return m_lineJoin; }
    void setLineJoinStyle(LineJoinStyle join) { m_lineJoin = join; }
    // Mac meaning: the largest ratio of miter length to line width (default 10).
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double limit) { m_miterLimit = limit; }
    WindingRule windingRule() const { return m_windingRule; }
    void setWindingRule(WindingRule rule) { m_windingRule = rule; }
    // Dash lengths in user units (on, off, on, ...) and the phase; an empty pattern draws solid.
    const std::vector<double>& lineDash() const { return m_dash; }
    double lineDashPhase() const { return m_dashPhase; }
    void setLineDash(std::span<const double> pattern, double phase);

    // For drawing only: elements as a QPainterPath with the fill rule of the winding rule.
    QPainterPath toQPainterPath() const;
    // Elements of a Qt path (Qt has no close element: closed subpaths come back as lines).
    static BezierPath fromQPainterPath(const QPainterPath& path);

    friend bool operator==(const BezierPath&, const BezierPath&) = default;

private:
    void ensureCurrentPointAfterClose();

    std::vector<PathElement> m_elements;
    double m_lineWidth = 1.0;
    LineCapStyle m_lineCap = LineCapStyle::Butt;
    LineJoinStyle m_lineJoin = LineJoinStyle::Miter;
    double m_miterLimit = 10.0;
    WindingRule m_windingRule = WindingRule::NonZero;
    std::vector<double> m_dash;
    double m_dashPhase = 0.0;
};

} // namespace platform
