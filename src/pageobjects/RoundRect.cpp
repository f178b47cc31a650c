/*
 * Builds the outline of a rounded rectangle from straight edges and cubic corner curves, starting
 * on the minY edge and passing maxX, maxY and minX in turn.
 */
#include "pageobjects/RoundRect.h"

#include <algorithm>

platform::BezierPath RoundRect::bezierPathWithRoundRect(const platform::Rect& rect, float xRadius,
                                                        float yRadius)
{
    const double minX = rect.minX(), minY = rect.minY(), maxX = rect.maxX(), maxY = rect.maxY();
    // With a width of 100, a radius of 70 becomes 50; the two curves then meet and the straight
    // edge between them has no length.
    const double rx = std::min(double(xRadius), rect.width() / 2.0);
    const double ry = std::min(double(yRadius), rect.height() / 2.0);
    // Measured from the inner corner towards the edge: a radius of 50 gives about 27.6.
    const double cx = rx * kControlFactor;
    const double cy = ry * kControlFactor;
    const platform::Rect inner = rect.insetBy(rx, ry);
    const double iMinX = inner.minX(), iMinY = inner.minY();
    const double iMaxX = inner.minX() + (rect.width() - 2 * rx);
    const double iMaxY = inner.minY() + (rect.height() - 2 * ry);

    platform::BezierPath path;
    path.moveTo({iMinX, minY});
    path.lineTo({iMaxX, minY});
    // The end point comes first, then the two control points.
    path.curveTo({maxX, iMinY}, {iMaxX + cx, minY}, {maxX, iMinY - cy});
    path.lineTo({maxX, iMaxY});
    path.curveTo({iMaxX, maxY}, {maxX, iMaxY + cy}, {iMaxX + cx, maxY});
    path.lineTo({iMinX, maxY});
    path.curveTo({minX, iMaxY}, {iMinX - cx, maxY}, {minX, iMaxY + cy});
    path.lineTo({minX, iMinY});
    path.curveTo({iMinX, minY}, {minX, iMinY - cy}, {iMinX - cx, minY});
    path.closePath();
    return path;
}
