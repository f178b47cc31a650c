// The outline path of a page object: its rectangle, a shape's figure, a text's glyph path, or
// the traced contour of its alpha layer.
#include "effects/records/COutLineData.h"

#include "effects/kernels/CBoundryMaker.h"
#include "effects/services/IPaintObjectHost.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/support/FreeDeleter.h"

#include <cmath>
#include <cstdlib>

namespace {

using platform::BezierPath;
using platform::Rect;

// The arrays of the boundary tracer come from the C heap.
using SegmentArray = CHeapPtr<_BoundSeg>;

// One non-zero width among the three outlines is enough. For a photo this decides between the
// plain rectangle and tracing the alpha.
bool hasOutlineWidth(const IPaintObjectHost& object)
{
    return object.getIntPropertyValue(EffectProperty::InnerOutlineWidth) != 0
        || object.getIntPropertyValue(EffectProperty::OuterOutlineWidth) != 0
        || object.getIntPropertyValue(EffectProperty::CenterOutlineWidth) != 0;
}

bool hasSkew(const IPaintObjectHost& object)
{
    return object.getIntPropertyValue(EffectProperty::SkewDeltaX) != 0
        || object.getIntPropertyValue(EffectProperty::SkewDeltaY) != 0;
}

// The sorted boundary array mixes edges with separator entries. A single coordinate of -1 marks a
// separator, so a real edge must never have one.
bool isSeparator(const _BoundSeg& s)
{
    return s.x1 == -1 || s.y1 == -1 || s.x2 == -1 || s.y2 == -1;
}

} // namespace

std::optional<BezierPath> COutLineData::prepareOutlinePath(const QUBMacCMBitmap* bitmap,
                                                           IPaintObjectHost* paintObj, int width,
                                                           int height)
{
    if (!paintObj)
        return std::nullopt;
    switch (paintObj->objectKind()) {
    case PaintObjectKind::Photo:
        if (hasOutlineWidth(*paintObj))
            return prepareOutlinePathBasedOnRect(bitmap, paintObj, width, height);
        return prepareOutlinePathBasedOnAlphaLayer(bitmap);
    case PaintObjectKind::Text:
        if (hasSkew(*paintObj))
            return prepareOutlinePathBasedOnAlphaLayer(bitmap);
        // The glyph path has to be recomputed before it is fetched, otherwise getTextPath could
        // answer an outdated one. This call is why the owner is taken as non-const.
        paintObj->calculatePathForText();
        return paintObj->getTextPath();
    case PaintObjectKind::Shape:
        // The figure built from the shape kind takes no account of a mask, a frame or a skew, so
        // in these cases the contour must come from the rendered pixels.
        if (!paintObj->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty()
            || !paintObj->getStringPropertyValue(EffectProperty::FrameFile).isEmpty()
            || hasSkew(*paintObj))
            return prepareOutlinePathBasedOnAlphaLayer(bitmap);
        return prepareOutlinePathBasedOnPath(*paintObj);
    case PaintObjectKind::Other: break;
    }
    return std::nullopt;
}

BezierPath COutLineData::prepareOutlinePathBasedOnRect(const QUBMacCMBitmap* /*bitmap*/,
                                                       const IPaintObjectHost* /*paintObj*/,
                                                       int width, int height)
{
    return BezierPath::withRect(Rect(0, 0, width, height));
}

BezierPath COutLineData::prepareOutlinePathBasedOnPath(const IPaintObjectHost& shape)
{
    const QUBMacCMBitmap* picture = shape.getBmpImage();
    // Without a picture the size is 0 by 0, and the figure is built on empty bounds instead of
    // failing.
    const double bw = picture ? double(picture->pixelsWide()) : 0.0;
    const double bh = picture ? double(picture->pixelsHigh()) : 0.0;
    const Rect bounds(0, 0, bw, bh);
    switch (shape.getShapeKind()) {
    case PaintShapeKind::Rectangle: return BezierPath::withRect(bounds);
    case PaintShapeKind::RoundRect: {
        const Rect position = shape.getPosition();
        const platform::Point handle = shape.getHandle(9);
        // The radii are the handle's distances from the position's right edge and from its y. With
        // x 10, width 100 and y 10, a handle at (90, 25) gives rx = |110 - 90| = 20 and ry = |10 -
        // 25| = 15. The absolute value keeps them non-negative on whichever side the handle lies.
        const double rx = std::fabs(position.x() + position.width() - handle.x);
        const double ry = std::fabs(position.y() - handle.y);
        return BezierPath::withRoundedRect(bounds, rx, ry);
    }
    case PaintShapeKind::Ellipse: return BezierPath::withOval(bounds);
    }
    return BezierPath();
}

BezierPath COutLineData::prepareOutlinePathBasedOnAlphaLayer(const QUBMacCMBitmap* bitmap)
{
    return prepareOutlinePathBasedOnAlphaLayerOLD(bitmap, 25);
}

BezierPath COutLineData::prepareOutlinePathBasedOnAlphaLayerOLD(const QUBMacCMBitmap* bitmap,
                                                                int /*tolerance*/)
{
    BezierPath path;
    if (!bitmap || bitmap->isNull())
        return path;
    const int w = int(bitmap->pixelsWide());
    const int h = int(bitmap->pixelsHigh());
    // 24-bit pixels carry no alpha to trace, so the whole bitmap counts as inside.
    if (bitmap->bitsPerPixel() == 24)
        return BezierPath::withRect(Rect(0, 0, w, h));
    const auto grey = maskImageFromImage(bitmap);
    if (!grey)
        return path;
    // The tracer is handed a 24-bit view, so the 8-bit alpha is widened first.
    const auto mask = QUBMacCMBitmap::convert8Bppto24Bpp(grey->bitmapData(), w, h);
    if (!mask)
        return path;

    CBoundryMaker tracer;
    // The view only borrows the mask's samples, so mask must stay alive while the tracer reads
    // them.
    const CBoundryMaker::Bitmap view{mask->bitmapData(), w, h, 24, int(mask->bytesPerRow())};
    int count = 0;
    const SegmentArray segments(tracer.find_mask_boundary(&view, 0, &count, 0, 0, w, h));
    if (!segments || count <= 0)
        return path;
    // sort_boundary reports the number of groups, and the sorted array holds one separator for
    // each besides the edges. With 8 edges in 2 groups the loop below reads 10 entries; stopping
    // at count would lose the last ones.
    int groups = 0;
    const SegmentArray sorted(tracer.sort_boundary(segments.get(), count, &groups));
    if (!sorted)
        return path;
    // Tracer rows count from the first memory row; the path's y grows upward from the last.
    for (int i = 0, n = count + groups; i < n; ++i) {
        const _BoundSeg& s = sorted.get()[i];
        if (isSeparator(s)) {
            // Each edge starts its own subpath, so this closes only the one of the last edge
            // before the separator.
            path.closePath();
            continue;
        }
        // Edge coordinates run from 0 to h, so the flip is h - y without a further -1: in a bitmap
        // 10 rows high, the top border 0 becomes 10 and the bottom border 10 becomes 0.
        path.moveTo({double(s.x1), double(h - s.y1)});
        path.lineTo({double(s.x2), double(h - s.y2)});
    }
    return path;
}

std::unique_ptr<QUBMacCMBitmap> COutLineData::maskImageFromImage(const QUBMacCMBitmap* bitmap)
{
    if (!bitmap || bitmap->isNull() || bitmap->bitsPerPixel() != 32)
        return nullptr;
    // The bitmap's own row length, so that a padded bitmap is read row by row.
    const long padding = bitmap->bytesPerRow() - 4 * bitmap->pixelsWide();
    // The helper takes the spare bytes at the end of a row, not the row length. A 5-pixel row
    // stored in 32 bytes has 32 - 4 * 5 = 12.
    return QUBMacCMBitmap::maskImageFromImage(bitmap, int(padding));
}

void COutLineData::LineDDA(float x0, float y0, float x1, float y1,
                           std::vector<platform::Point>& selptr)
{
    // A NaN would pass the step limits below, since every comparison with it is false, and then
    // reach the conversion to int.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    if (dx == 0.0f && dy == 0.0f)
        return;
    // Stepping along the longer axis keeps the slope between -1 and 1. Its difference cannot be
    // zero, as the zero-length line has already returned, so the division below is defined.
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const float longer = alongX ? dx : dy;
    // Whole steps toward the end; the end point is the last one when the distance is whole.
    const double steps = std::floor(std::fabs(double(longer)));
    // A line shorter than one unit on its longer axis appends nothing. The upper limit bounds the
    // growth of selptr and keeps the step count within int.
    if (steps < 1.0 || steps > double(kMaxLineDDASteps))
        return;
    const float sign = longer > 0.0f ? 1.0f : -1.0f;
    const float slope = alongX ? dy / dx : dx / dy;
    float major = alongX ? x0 : y0;
    // The half unit is added once and stays in each appended point. From (0, 0) to (-4, 2) the
    // sign is -1 and the slope -0.5, so the points are (-1, 1), (-2, 1.5), (-3, 2) and (-4, 2.5).
    float minor = (alongX ? y0 : x0) + 0.5f;
    for (int i = 0; i < int(steps); ++i) {
        major += sign;
        // The slope is per positive unit of the longer axis, so a line running backwards needs the
        // sign here as well.
        minor += slope * sign;
        // When stepping along y, major holds y, so the pair is swapped back into x, y order.
        selptr.push_back(alongX ? platform::Point{major, minor} : platform::Point{minor, major});
    }
}
