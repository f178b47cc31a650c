// The arithmetic of the layout commands (alignment, page-relative placement, equal spacing, paste
// at a point) over plain rectangles, in the single precision and whole units the page geometry
// keeps, so the page view's commands only read and write the objects.
#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace pageview::layout {

// v toward zero as an integer; saturates outside the int range, NaN gives 0.
int truncInt(double v);
// n / 2, the remainder dropped toward zero (half(101) = 50, half(-7) = -3).
constexpr int half(int n)
{
    return n / 2;
}

// A selection's bounding box (getBoundRectForPg:), left, top, right and bottom as floats.
struct BoundRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    platform::Rect rect() const { return {left, top, double(right - left), double(bottom - top)}; }
};
// From the first rectangle outwards; the zero box for none.
BoundRect boundingBox(const std::vector<platform::Rect>& rects);

// Alignment modes of alignObjects:isUpdate:.
enum AlignMode : int {
    kAlignLeft = 0,
    kAlignTop = 1,
    kAlignRight = 2,
    kAlignBottom = 3,
    kCentreOnPageVertically = 4,
    kCentreOnPageHorizontally = 5,
    kAlignCentres = 17,
};

// The object's rectangle with its left, top, right or bottom edge (modes 0 to 3) on the
// reference's; the object's size is taken truncated, so a right or bottom edge lands by the
// object's fraction beyond the reference's. Normalised.
platform::Rect alignEdge(int mode, const platform::Rect& reference, const platform::Rect& object);
// The object's rectangle centred on the reference's centre point by its halved whole size; the
// size stays.
platform::Rect alignCentrePoint(const platform::Rect& reference, const platform::Rect& object);
// The object centred on the reference's vertical centre line (horizontal true) or horizontal
// centre line, with its size made the even whole number at or below its truncated size.
platform::Rect alignCentreLine(bool horizontal, const platform::Rect& reference,
                               const platform::Rect& object);
// The rectangles moved as one group so that their bounding box is centred on the canvas
// vertically (mode 4) or horizontally (mode 5); their offsets to each other stay.
std::vector<platform::Rect> centreGroup(int mode, const std::vector<platform::Rect>& rects,
                                        const platform::Rect& canvas);

// Page-relative placement of the selection's bounding box.
enum class Placement { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
// The span of equal spacing: the selection's bounding box, the canvas, or the canvas inset by the
// page margins.
enum class SpacingSpan { Selection, Canvas, InsetCanvas };
// The placement rectangle: the canvas, or with inset the canvas inset by the left margin on the
// left and right and the top margin on the top and bottom.
platform::Rect placementArea(const platform::Rect& canvas, bool inset, long leftMargin,
                             long topMargin);
// The shift that puts the box's edge or corner on the area's.
platform::Point placementShift(Placement placement, const platform::Rect& area,
                               const BoundRect& box);
// The rectangle moved by the shift (float sums), normalised.
platform::Rect shifted(const platform::Rect& rect, const platform::Point& shift);

// One object along the spacing axis: its position (x or y) and its size (width or height).
struct SpanItem {
    float position = 0.0f;
    float size = 0.0f;
};
// Equal spacing along one axis. With anchored (the selection's own span) the object furthest
// along the axis stays and the others are laid out towards the start with equal whole gaps;
// otherwise all are laid out from the span's end inwards with equal gaps before, between and
// after them. Objects are placed in the order of their earlier truncated positions, each exactly
// once, also when several share a truncated position. Answers the new positions in the items'
// order; an anchor keeps its position. Never divides by zero.
std::vector<float> equalSpacing(const std::vector<SpanItem>& items, float spanStart,
                                float spanLength, bool anchored);

// Paste at a point: the rectangles moved as one group whose bounding box's origin lands on the
// point; each keeps its whole-number offset to the box's origin and the size of its base
// rectangle.
std::vector<platform::Rect> placeAtPoint(const std::vector<platform::Rect>& positions,
                                         const std::vector<platform::Rect>& baseRects,
                                         const platform::Point& point);

} // namespace pageview::layout
