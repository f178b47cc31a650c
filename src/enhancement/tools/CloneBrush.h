// The clone stamp's pixel work, free of widgets: the soft round brush, the patch cut around a
// source point and masked by the brush, and where a patch lands at a target point. Rectangles are
// in bitmap user space (y = 0 at the last memory row), which is the drawing view's y-down space.
#pragma once

#include "platform/Geometry.h"

#include <memory>

class QUBMacCMBitmap;

namespace enhancement::clonebrush {

// The start radius of the brush's radial fill: inside it the brush is at full strength.
int startRadius(int width, float softness);

// The brush value (0..255) of pixel (column, row from the first memory row) of a width x height
// brush: 255 x opacity inside the start radius, falling linearly to 0 at half the larger side,
// 0 beyond. Evaluated at the pixel's centre; the brush is symmetric, so memory order is moot.
int brushValue(int column, int row, int width, int height, int opacity, float softness);

// A new width x height grey brush of four samples a pixel (the grey in the three colours, 255 in
// the fourth); all black at opacity 0 or below. Null for a size below 1.
std::unique_ptr<QUBMacCMBitmap> makeBrush(int width, int height, int opacity, float softness);

// A colour sample brushed at m (0..255): premultiplied as every bitmap of the programs is,
// (c x m + 127) / 255, so that dabs laid over each other on a flat colour never darken it.
constexpr int brushed(int sample, int m)
{
    return (sample * m + 127) / 255;
}

// The rectangle a point lies in for the brush: x and y of both kept whole.
platform::Rect photoRect(const QUBMacCMBitmap& photo);
// Both the origin and the far corner inside (the far edge itself is outside).
bool containedIn(const platform::Rect& rect, const platform::Rect& bounds);

// The square a patch is cut from around source point p (size n, half b = n / 2), cut to the
// photo; dx, dy are how far its origin moved by the cut.
struct PatchSquare {
    platform::Rect square;
    int dx = 0;
    int dy = 0;
};
PatchSquare patchSquare(const platform::Point& p, int size, const platform::Rect& photo);

// The square of the source as a new four-sample bitmap (premultiplied; opaque from a three-sample
// source), its first memory row the square's top row, as cloneImage gives it; only the square is
// read. With a brush, multiplied by it on the way (multiplyByBrush). Null when the square is empty
// or not inside the source.
std::unique_ptr<QUBMacCMBitmap> cutPatch(const QUBMacCMBitmap& source, const platform::Rect& square,
                                         const QUBMacCMBitmap* brush = nullptr, int dx = 0,
                                         int dy = 0);

// Multiplies a four-sample patch by the part of the brush that matches the part of the square
// that lay inside the photo (dx, dy of its PatchSquare): colours become brushed(c, m), alpha
// the brush's first sample; a brush too small for the patch masks the rest away.
void multiplyByBrush(QUBMacCMBitmap& patch, const QUBMacCMBitmap& brush, int dx, int dy);

// Where a patch of cw x ch cut at source point p1 goes for target point p2: the photo rectangle
// painted and the offset in the patch (y up from the patch's bottom) it is taken from. An empty
// target means nothing lies inside the photo.
struct Placement {
    platform::Rect target;
    int offsetX = 0;
    int offsetY = 0;
};
Placement placePatch(const platform::Point& p1, const platform::Point& p2, int cw, int ch, int size,
                     const platform::Rect& photo);

} // namespace enhancement::clonebrush
