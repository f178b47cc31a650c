// The layout commands' arithmetic. Sums are taken in float where the page geometry keeps floats,
// so results such as 449.5 or a right edge at 300.7 come out as the page shows them.
#include "pageview/geometry/LayoutGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pageview::layout {

namespace {

// The float parameters narrow whatever the caller computed, so the rectangle holds
// single-precision values even though its sides are doubles.
platform::Rect makeRect(float x, float y, float width, float height)
{
    return platform::Rect(x, y, width, height).standardized();
}

// These four accessors narrow each side before any arithmetic. Adding the doubles first and
// narrowing afterwards could round differently from the page's own float sums.
float fx(const platform::Rect& r)
{
    return float(r.x());
}
float fy(const platform::Rect& r)
{
    return float(r.y());
}
float fw(const platform::Rect& r)
{
    return float(r.width());
}
float fh(const platform::Rect& r)
{
    return float(r.height());
}

// A centre computed in double precision and kept as a float.
float centre(float origin, float size)
{
    return float(double(origin) + double(size) * 0.5);
}

} // namespace

int truncInt(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

BoundRect boundingBox(const std::vector<platform::Rect>& rects)
{
    BoundRect box;
    if (rects.empty())
        return box;
    const platform::Rect& first = rects.front();
    // The box is seeded from the first rectangle because a zero box would pull the origin in: a
    // lone object at x 100 would then get left 0. Right and bottom are origin plus size, so the
    // rectangles are expected to have sizes that are not negative.
    box = {fx(first), fy(first), fx(first) + fw(first), fy(first) + fh(first)};
    for (auto it = rects.begin() + 1; it != rects.end(); ++it) {
        box.left = std::min(box.left, fx(*it));
        box.top = std::min(box.top, fy(*it));
        box.right = std::max(box.right, fx(*it) + fw(*it));
        box.bottom = std::max(box.bottom, fy(*it) + fh(*it));
    }
    return box;
}

// Only the coordinate of the chosen edge changes, and a mode outside 0 to 3 leaves the object
// where it is. For a reference from 100 to 300 and an object 50.75 wide, right alignment gives x
// 300 - 50 = 250 and a right edge at 300.75.
platform::Rect alignEdge(int mode, const platform::Rect& reference, const platform::Rect& object)
{
    const int wI = truncInt(fw(object));
    const int hI = truncInt(fh(object));
    float x = fx(object);
    float y = fy(object);
    switch (mode) {
    case kAlignLeft: x = fx(reference); break;
    case kAlignTop: y = fy(reference); break;
    case kAlignRight: x = fx(reference) + fw(reference) - float(wI); break;
    case kAlignBottom: y = fy(reference) + fh(reference) - float(hI); break;
    default: break;
    }
    return makeRect(x, y, fw(object), fh(object));
}

// The halves are whole numbers, so an odd size sits slightly off centre: around a centre of 200,
// an object 101 wide starts at 150 and ends at 251.
platform::Rect alignCentrePoint(const platform::Rect& reference, const platform::Rect& object)
{
    const float cx = centre(fx(reference), fw(reference));
    const float cy = centre(fy(reference), fh(reference));
    const int wI = truncInt(fw(object));
    const int hI = truncInt(fh(object));
    return {double(cx - float(half(wI))), double(cy - float(half(hI))), double(fw(object)),
            double(fh(object))};
}

platform::Rect alignCentreLine(bool horizontal, const platform::Rect& reference,
                               const platform::Rect& object)
{
    // Both sides are rebuilt from their halves, including the one along the line: a width of 101.5
    // becomes 101, then 50, then 100. A side below 2 ends up as 0.
    const int halfW = half(truncInt(fw(object)));
    const int halfH = half(truncInt(fh(object)));
    // On the axis that is not being aligned the centre is the object's own, so there it stays
    // about its old middle.
    const float cx = horizontal ? centre(fx(reference), fw(reference))
                                : centre(fx(object), fw(object));
    const float cy = horizontal ? centre(fy(object), fh(object))
                                : centre(fy(reference), fh(reference));
    return {double(cx - float(halfW)), double(cy - float(halfH)), double(2 * halfW),
            double(2 * halfH)};
}

// Any mode other than kCentreOnPageVertically centres horizontally. Only the coordinate on the
// centred axis changes, and an empty selection gives an empty result.
std::vector<platform::Rect> centreGroup(int mode, const std::vector<platform::Rect>& rects,
                                        const platform::Rect& canvas)
{
    const BoundRect box = boundingBox(rects);
    std::vector<platform::Rect> placed;
    placed.reserve(rects.size());
    if (mode == kCentreOnPageVertically) {
        const int hB = truncInt(box.bottom - box.top);
        // A box from 100 to 300 on a canvas 600 high starting at 0 gets its top at 200, and an
        // object at 150 keeps its 50 below the top and moves to 250.
        const float top = fy(canvas) + (fh(canvas) - float(hB)) * 0.5f;
        for (const platform::Rect& r : rects) {
            const float dy = box.top - fy(r);
            placed.emplace_back(r.x(), double(top - dy), r.width(), r.height());
        }
    } else {
        const int wB = truncInt(box.right - box.left);
        const float left = fx(canvas) + (fw(canvas) - float(wB)) * 0.5f;
        for (const platform::Rect& r : rects) {
            const float dx = box.left - fx(r);
            placed.emplace_back(double(left - dx), r.y(), r.width(), r.height());
        }
    }
    return placed;
}

platform::Rect placementArea(const platform::Rect& canvas, bool inset, long leftMargin,
                             long topMargin)
{
    if (!inset)
        return canvas;
    const float l = float(leftMargin);
    const float t = float(topMargin);
    // The margin is taken off twice, once for each side: a canvas 500 wide with a left margin of
    // 20 becomes 460 wide starting at 20.
    return {double(fx(canvas) + l), double(fy(canvas) + t), double(fw(canvas) - 2.0f * l),
            double(fh(canvas) - 2.0f * t)};
}

platform::Point placementShift(Placement placement, const platform::Rect& area,
                               const BoundRect& box)
{
    // Each value is the distance from the box's edge to the area's matching edge. A placement
    // naming one edge leaves the other axis at 0; a corner combines two.
    const float toLeft = fx(area) - box.left;
    const float toRight = fx(area) + fw(area) - box.right;
    const float toTop = fy(area) - box.top;
    const float toBottom = fy(area) + fh(area) - box.bottom;
    switch (placement) {
    case Placement::Left: return {toLeft, 0.0};
    case Placement::Right: return {toRight, 0.0};
    case Placement::Top: return {0.0, toTop};
    case Placement::Bottom: return {0.0, toBottom};
    case Placement::TopLeft: return {toLeft, toTop};
    case Placement::TopRight: return {toRight, toTop};
    case Placement::BottomLeft: return {toLeft, toBottom};
    case Placement::BottomRight: return {toRight, toBottom};
    }
    return {};
}

platform::Rect shifted(const platform::Rect& rect, const platform::Point& shift)
{
    return makeRect(fx(rect) + float(shift.x), fy(rect) + float(shift.y), fw(rect), fh(rect));
}

// Works from the far end of the axis towards the start, with edge holding the start of the object
// placed last. Anchored, with positions 0, 50, 200, sizes 20, 30, 40 and a span of 240: the sizes
// sum to 90, the gap is 150 / 2 = 75, the object at 200 stays, and the others go to 95 and 0.
std::vector<float> equalSpacing(const std::vector<SpanItem>& items, float spanStart,
                                float spanLength, bool anchored)
{
    std::vector<float> positions;
    positions.reserve(items.size());
    if (items.empty())
        return positions;
    // The sizes add up in whole units: the float sum is truncated after each addition.
    int sum = 0;
    std::vector<int> keys;
    keys.reserve(items.size());
    for (const SpanItem& item : items) {
        // Two sizes of 10.6 add up to 20 here, not 21, because the fraction is lost at each step.
        sum = truncInt(float(sum) + item.size);
        keys.push_back(truncInt(item.position));
        positions.push_back(item.position);
    }
    const int count = int(items.size());
    const int gaps = anchored ? count - 1 : count + 1;
    // A single anchored object has no gaps, hence the test before dividing. The division drops the
    // remainder, which ends up at the start of the span. When the sizes exceed the span the gap is
    // negative and the objects overlap evenly.
    const int gap = gaps > 0 ? truncInt(spanLength - float(sum)) / gaps : 0;
    // Descending order brings up the furthest object first. Sorting must precede unique, which
    // removes only neighbouring duplicates.
    std::sort(keys.begin(), keys.end(), std::greater<int>());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    // Each object is placed once, when its (unchanged) truncated position comes up.
    std::vector<bool> placed(items.size(), false);
    bool anchorTaken = !anchored;
    int edge = anchored ? 0 : truncInt(spanStart + spanLength);
    for (const int key : keys) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The lookup reads the original items, not positions, which is being overwritten
            // during the loop.
            if (placed[i] || truncInt(items[i].position) != key)
                continue;
            placed[i] = true;
            // The first object met becomes the anchor; among several sharing the furthest
            // truncated position that is the earliest in the list. Its own position keeps its
            // fraction, but the next object is measured from the truncated key.
            if (!anchorTaken) {
                anchorTaken = true;
                edge = key;
                continue;
            }
            edge = edge - gap - truncInt(items[i].size);
            positions[i] = float(edge);
        }
    }
    return positions;
}

std::vector<platform::Rect> placeAtPoint(const std::vector<platform::Rect>& positions,
                                         const std::vector<platform::Rect>& baseRects,
                                         const platform::Point& point)
{
    platform::Rect group;
    for (const platform::Rect& p : positions)
        group = group.unionWith(p);
    std::vector<platform::Rect> placed;
    placed.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const platform::Rect& p = positions[i];
        // An object without a base rectangle of its own keeps the size of its position rectangle.
        const platform::Rect& base = i < baseRects.size() ? baseRects[i] : p;
        // The offset is zero or negative and loses its fraction: with the group's left edge at
        // 100, an object at 130.6 gets -30, so pasting at x 10 puts it at 40.
        const int dx = truncInt(fx(group) - fx(p));
        const int dy = truncInt(fy(group) - fy(p));
        placed.push_back(
            makeRect(float(point.x) - float(dx), float(point.y) - float(dy), fw(base), fh(base)));
    }
    return placed;
}

} // namespace pageview::layout
