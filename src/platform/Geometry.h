// Mac-style plane geometry: points, sizes, rectangles with the Mac edge rules, affine transforms.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace platform {

struct Point {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle in a y-up plane, with the semantics of the Mac's NSRect functions. Edges are taken
// as given (minX is origin.x even for a negative width); use standardized() to normalise first.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(double x, double y, double width, double height)
        : origin{x, y}
        , size{width, height}
    {
    }

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2.0; }
    double midY() const { return origin.y + size.height / 2.0; }
    Point mid() const { return {midX(), midY()}; }

    // Width or height not above zero.
    bool isEmpty() const { return size.width <= 0.0 || size.height <= 0.0; }

    // True when the interiors overlap: touching rectangles and empty ones never intersect.
    bool intersects(const Rect& other) const;
    // The common part, or the zero rectangle when there is none.
    Rect intersection(const Rect& other) const;
    // The smallest rectangle holding both; an empty operand is ignored (both empty: zero rect).
    Rect unionWith(const Rect& other) const;
    // Half-open test: a point on the min edges is inside, on the max edges outside.
    bool containsPoint(const Point& p) const;
    // As the Mac's NSMouseInRect: for a flipped (y-down) view the max y edge is inside instead.
    bool mouseInRect(const Point& p, bool flipped) const;
    // The other rectangle is not empty and lies completely inside this one (edges may touch).
    bool containsRect(const Rect& other) const;

    // Moves each edge inward by dx / dy (outward for negative values).
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    // Smallest rectangle with whole-number edges holding this one; an empty one gives zero rect.
    Rect integral() const;
    // Negative widths and heights turned positive, keeping the covered area.
    Rect standardized() const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The Mac's affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeTranslation(double tx, double ty);
    static AffineTransform makeScale(double sx, double sy);
    // Counter-clockwise by angle radians in a y-up plane: (1, 0) turns toward (0, 1).
    static AffineTransform makeRotation(double angle);

    // The Mac's "transform then other" (CGAffineTransformConcat): apply(this) first.
    AffineTransform concat(const AffineTransform& other) const;
    // These put the new step first, in this transform's own input space, as the Mac's
    // CGAffineTransformTranslate/Scale/Rotate and NSAffineTransform's translateXBy: do.
    AffineTransform translated(double tx, double ty) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double angle) const;

    bool isIdentity() const { return *this == AffineTransform{}; }
    double determinant() const { return a * d - b * c; }
    bool isInvertible() const;
    // The inverse; a singular transform is returned unchanged, as the Mac does.
    AffineTransform inverted() const;

    Point apply(const Point& p) const;
    // Sizes are vectors: the translation does not apply.
    Size apply(const Size& s) const;
    // Bounding box of the four transformed corners (standardized).
    Rect apply(const Rect& r) const;

    // Inline, so that only code that draws (and links the toolkit's Gui) uses Gui's code.
    QTransform toQTransform() const { return QTransform(a, b, c, d, tx, ty); }
    static AffineTransform fromQTransform(const QTransform& t)
    {
        return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    }

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// Plain value copies between our geometry and Qt's: no flipping happens here.
inline QPointF toQt(const Point& p)
{
    return {p.x, p.y};
}
inline QSizeF toQt(const Size& s)
{
    return {s.width, s.height};
}
inline QRectF toQt(const Rect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}
inline Point fromQt(const QPointF& p)
{
    return {p.x(), p.y()};
}
inline Size fromQt(const QSizeF& s)
{
    return {s.width(), s.height()};
}
inline Rect fromQt(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace platform
