// Mac-style plane geometry: the rectangle edge rules and the affine transform arithmetic.
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Rect::intersects(const Rect& other) const
{
    // Empty rectangles are ruled out first because the edge test alone would accept them: one at x
    // 5 with width 0 passes every x comparison against 0 to 10.
    if (isEmpty() || other.isEmpty())
        return false;
    return !(maxX() <= other.minX() || other.maxX() <= minX() || maxY() <= other.minY()
             || other.maxY() <= minY());
}

Rect Rect::intersection(const Rect& other) const
{
    if (!intersects(other))
        return {};
    const double x0 = std::max(minX(), other.minX());
    const double y0 = std::max(minY(), other.minY());
    const double x1 = std::min(maxX(), other.maxX());
    const double y1 = std::min(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& other) const
{
    // Two empty operands give the zero rectangle, so the origin of an empty one never reaches the
    // result.
    if (isEmpty())
        return other.isEmpty() ? Rect{} : other;
    if (other.isEmpty())
        return *this;
    const double x0 = std::min(minX(), other.minX());
    const double y0 = std::min(minY(), other.minY());
    const double x1 = std::max(maxX(), other.maxX());
    const double y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::mouseInRect(const Point& p, bool flipped) const
{
    if (!flipped)
        return containsPoint(p);
    // Only the y range changes ends: with y 0 and height 10, a point at y 10 hits and one at y 0
    // misses.
    return p.x >= minX() && p.x < maxX() && p.y > minY() && p.y <= maxY();
}

bool Rect::containsRect(const Rect& other) const
{
    // An empty receiver needs no test of its own, since its edges cannot enclose a rectangle of
    // positive size.
    return !other.isEmpty() && minX() <= other.minX() && minY() <= other.minY()
        && maxX() >= other.maxX() && maxY() >= other.maxY();
}

Rect Rect::insetBy(double dx, double dy) const
{
    // Nothing is clamped: insetting a width of 10 by 6 leaves -2, which isEmpty() reports as
    // empty.
    return {origin.x + dx, origin.y + dy, size.width - 2.0 * dx, size.height - 2.0 * dy};
}

Rect Rect::offsetBy(double dx, double dy) const
{
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect Rect::integral() const
{
    if (isEmpty())
        return {};
    const double x0 = std::floor(minX());
    const double y0 = std::floor(minY());
    // The size is taken from the rounded edges, not by rounding the width: x 0.5 with width 1
    // covers 0 to 2, so the width becomes 2.
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

Rect Rect::standardized() const
{
    Rect r = *this;
    if (r.size.width < 0.0) {
        // The origin must move while the width is still negative: x 10 with width -4 becomes x 6
        // with width 4.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0.0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

AffineTransform AffineTransform::makeTranslation(double tx, double ty)
{
    return {1.0, 0.0, 0.0, 1.0, tx, ty};
}

AffineTransform AffineTransform::makeScale(double sx, double sy)
{
    return {sx, 0.0, 0.0, sy, 0.0, 0.0};
}

AffineTransform AffineTransform::makeRotation(double angle)
{
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    return {cs, sn, -sn, cs, 0.0, 0.0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // This transform's translation passes through the other's linear part before the other's own
    // is added, so order matters: a move by 10 followed by a scale of 2 gives tx 20, the reverse
    // order gives 10.
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::translated(double dx, double dy) const
{
    return makeTranslation(dx, dy).concat(*this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const
{
    return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double angle) const
{
    return makeRotation(angle).concat(*this);
}

bool AffineTransform::isInvertible() const
{
    const double det = determinant();
    // NaN compares unequal to zero, so without the finite test a NaN determinant would count as
    // invertible.
    return std::isfinite(det) && det != 0.0;
}

AffineTransform AffineTransform::inverted() const
{
    if (!isInvertible())
        return *this;
    const double det = determinant();
    const double ia = d / det;
    const double ib = -b / det;
    const double ic = -c / det;
    const double id = a / det;
    // The offset is negated and sent through the inverted linear part: for scale 2 and tx 10, ia
    // is 0.5 and the new tx is -5, so 3 maps to 16 and back to 3.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(const Point& p) const
{
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::apply(const Size& s) const
{
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const
{
    const Rect s = r.standardized();
    const Point corners[4] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                              apply(Point{s.maxX(), s.maxY()}), apply(Point{s.minX(), s.maxY()})};
    // Starting from a real corner rather than zero keeps the plane's origin out of the box unless
    // the shape reaches it.
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace platform
