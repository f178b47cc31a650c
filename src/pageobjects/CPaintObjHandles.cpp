// Page object base: selection handles, cursors, hit test, resizing by a handle and the tracker.
#include "pageobjects/CPaintObj.h"

#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds through float, so handle points have the same single precision as the stored rectangles.
platform::Point floatPoint(double x, double y)
{
    return {double(float(x)), double(float(y))};
}

// A DPI of 0 or less would divide by zero: such handles are sized as at 72 DPI.
int usableDpi(int iDPI)
{
    return iDPI > 0 ? iDPI : 72;
}

bool isEdgeHandle(int n)
{
    return n == 2 || n == 4 || n == 6 || n == 8;
}

} // namespace

// Photos of type 0 have the extra handle 9. Handles 10 to 17 are not counted here; hitTest raises
// its own limit to reach them.
int CPaintObj::getHandleCount() const
{
    return isPhotoOfType0() ? 9 : 8;
}

// Numbers run from the bottom left along the bottom, up the right side, back along the top and
// down the left, corners odd and edge middles even. With a position of (100, 50, 200, 80), handle
// 1 is (99, 131) and handle 5 is (301, 49).
platform::Point CPaintObj::getHandle(int nHandle) const
{
    const double x = m_rcPosition.x();
    const double y = m_rcPosition.y();
    const double w = m_rcPosition.width();
    const double h = m_rcPosition.height();
    const double cx = x + w * 0.5;
    const double cy = y + h * 0.5;
    // A line whose flip-object flag is set swaps its left and right handles.
    const bool swapped = isLineObject() && m_bFlipObjectFlag;
    // Handles lie one unit outside the position, except the left and right ones of a swapped line,
    // which sit exactly on its edges.
    const double left = swapped ? x + w : x - 1;
    const double right = swapped ? x : x + w + 1;
    switch (nHandle) {
    case 1: return floatPoint(left, y + h + 1);
    case 2: return floatPoint(cx - 1, y + h + 1);
    case 3: return floatPoint(right, y + h + 1);
    case 4: return floatPoint(right, cy);
    case 5: return floatPoint(right, y - 1);
    case 6: return floatPoint(cx, y - 1);
    case 7: return floatPoint(left, y - 1);
    case 8: return floatPoint(left, cy);
    default: break;
    }
    if (!isPhoto() || nHandle < 9 || nHandle > 17)
        return {};
    // Lies an eighth of the size in from the top right corner: (275, 60) for a position of (100,
    // 50, 200, 80). Other photos share the point of handle 10.
    if (nHandle == 9 && getPaintImgType() == 0)
        return floatPoint(x + w - w * 0.125, y + h * 0.125);
    // Quarter points of the edges, clockwise from the top left. getHandleRect centres a band of
    // half the edge length on each, so two bands cover a whole edge.
    switch (nHandle) {
    case 9:
    case 10: return floatPoint(x + w * 0.25, y);
    case 11: return floatPoint(x + 3 * w * 0.25, y);
    case 12: return floatPoint(x + w, y + h * 0.25);
    case 13: return floatPoint(x + w, y + 3 * h * 0.25);
    case 14: return floatPoint(x + 3 * w * 0.25, y + h);
    case 15: return floatPoint(x + w * 0.25, y + h);
    case 16: return floatPoint(x, y + 3 * h * 0.25);
    default: return floatPoint(x, y + h * 0.25); // 17
    }
}

platform::Rect CPaintObj::getHandleRect(int nHandle, const IPageView*, float iZoomScale, int iDPI,
                                        int iDocumentMode) const
{
    const platform::Point p = getHandle(nHandle);
    const int d = usableDpi(iDPI);
    // The integer size grows with the DPI and is divided by it again below, so r hardly depends on
    // it: at zoom 1, 72 DPI gives 10, then 5, then about 6.1, and 300 DPI gives 41, then 20.5,
    // then about 6.0.
    float s0 = float((d * 10) / 72);
    if (isPhotoOfType0())
        s0 *= 0.25f;
    const float z = iZoomScale == 0.0f ? 1.0f : iZoomScale;
    const float t = s0 / z * 0.5f;
    const double r = double(t) * 88.0 / double(d);

    // k is half the side of a handle square. Outside crop mode it depends on the object's size,
    // and an object is small only if both sides are under 400, so 500 by 100 counts as large.
    double k;
    if (iDocumentMode == kEditModeCrop) {
        k = 2.0 * r;
    } else {
        const double W = m_rcPosition.width();
        const double H = m_rcPosition.height();
        const bool small = W < 400.0 && H < 400.0;
        if (isShape() && getShapeKind() == PaintShapeKind::RoundRect)
            k = small ? 4.0 * r : 0.5 * r;
        else if (isMultiLineTextObject())
            k = small ? 0.5 * r : r;
        else
            k = small ? 0.5 * r : 4.0 * r;
    }

    const double W = m_rcPosition.width();
    const double H = m_rcPosition.height();
    switch (nHandle) {
    case 10:
    case 11:
    case 14:
    case 15: return CPaintObj::floatRect({p.x - W * 0.25, p.y - 3 * k, W * 0.5, 6 * k});
    case 12:
    case 13:
    case 16:
    case 17: return CPaintObj::floatRect({p.x - 3 * k, p.y - H * 0.25, 6 * k, H * 0.5});
    default: return CPaintObj::floatRect({p.x - k, p.y - k, 2 * k, 2 * k});
    }
}

// The lock outranks everything, and texts get the arrow for every handle.
int CPaintObj::getHandleCursor(int nHandle) const
{
    if (m_bLock)
        return kCursorLock;
    if (isText())
        return kArrowCursor;
    // The same conditions make moveHandleTo refuse an edge handle, so the deny cursor must stay in
    // step with it. Corners are exempt because they resize proportionally.
    const bool blocked = getIntPropertyValue(EffectProperty::RotationAngle) != 0
        || getIntPropertyValue(EffectProperty::SkewDeltaX) != 0
        || getIntPropertyValue(EffectProperty::SkewDeltaY) != 0
        || g_CommonInterface.IsProportionChecked();
    switch (nHandle) {
    case 1:
    case 5: return kCursorArrowLeft;
    case 3:
    case 7: return kCursorArrowRight;
    case 2:
    case 6: return blocked ? kCursorDeny : kCursorArrowVertical;
    case 4:
    case 8: return blocked ? kCursorDeny : kCursorArrowHorizontal;
    default: break;
    }
    if (nHandle >= 10 && nHandle <= 17)
        return kCursorMoveObject;
    return kArrowCursor;
}

int CPaintObj::getRotationCursor(int nHandle) const
{
    switch (nHandle) {
    case 1: return kCursorRotate4;
    case 3: return kCursorRotate3;
    case 5:
    case 9: return kCursorRotate2;
    case 7: return kCursorRotate1;
    default: return kArrowCursor;
    }
}

// Maps a handle to its mirror image: horizontally 1 and 3, 4 and 8, 5 and 7 change places;
// vertically 1 and 7, 2 and 6, 3 and 5. Entry 0 only pads the tables, and numbers outside 1 to 8
// come back unchanged.
int CPaintObj::flipHandle(int nHandle, bool horizontal)
{
    static constexpr int kHorizontal[9] = {0, 3, 2, 1, 8, 7, 6, 5, 4};
    static constexpr int kVertical[9] = {0, 7, 6, 5, 4, 3, 2, 1, 8};
    if (nHandle < 1 || nHandle > 8)
        return nHandle;
    return horizontal ? kHorizontal[nHandle] : kVertical[nHandle];
}

int CPaintObj::hitTest(const platform::Point& point, float iZoomScale, IPageView* pView, bool,
                       bool bSelected, int iDocumentMode, int iDPI)
{
    const platform::Rect& r = m_rcPosition;
    if (!bSelected) {
        // Left and bottom edges inside, right and top edges outside.
        const bool inside = r.x() <= point.x && point.x < r.x() + r.width() && r.y() < point.y
            && point.y <= r.y() + r.height();
        // This 1 means the body was hit, not handle 1; the caller tells them apart by the
        // bSelected it passed.
        return inside ? 1 : 0;
    }
    // For other selected objects only the parts of the handles outside the position can be hit.
    // Photos of type 0 skip this because handle 9 and half of each edge band lie inside.
    if (!isPhotoOfType0() && r.containsPoint(point))
        return 0;
    // The unsigned cast limits this to 0, 1 and 2, as negative values wrap to large ones.
    if (pView && unsigned(pView->undoRedoForZoom()) <= 2u)
        pView->setUndoRedoForZoom(-1);
    int n = getHandleCount();
    if (isPhotoOfType0() && iDocumentMode != kEditModeCrop)
        n = 17;
    // The lowest number wins where handles overlap, so corners take precedence over the edge
    // bands. Crop mode tests corners only.
    for (int i = 1; i <= n; ++i) {
        if (iDocumentMode == kEditModeCrop && i != 1 && i != 3 && i != 5 && i != 7)
            continue;
        if (getHandleRect(i, pView, iZoomScale, iDPI, iDocumentMode).containsPoint(point))
            return i;
    }
    return 0;
}

// Every path answers nHandle, even when the drag is refused. Shift resizes about the centre;
// otherwise the opposite side stays in place.
int CPaintObj::moveHandleTo(int nHandle, const platform::Point& point, IPageView*, float)
{
    if (m_bLock)
        return nHandle;
    const int rotation = getIntPropertyValue(EffectProperty::RotationAngle);
    const int skewX = getIntPropertyValue(EffectProperty::SkewDeltaX);
    const int skewY = getIntPropertyValue(EffectProperty::SkewDeltaY);
    // Recorded before the edge handle check, so a drag refused there still updates these fields.
    m_bFromMoveHandleTo = true;
    m_bTrackerStart = false;
    m_iOldWidth = float(m_rcPosition.width());
    m_iOldHeight = float(m_rcPosition.height());
    m_iOldBaseRectWidth = float(m_rcBaseRect.width());
    m_iOldBaseRectHeight = float(m_rcBaseRect.height());

    if (isEdgeHandle(nHandle)
        && (rotation != 0 || skewX != 0 || skewY != 0 || g_CommonInterface.IsProportionChecked()))
        return nHandle;

    const float px = float(point.x);
    const float py = float(point.y);
    const float L = float(m_rcPosition.x());
    const float T = float(m_rcPosition.y());
    const float W = float(m_rcPosition.width());
    const float H = float(m_rcPosition.height());
    const float R = L + W;
    const float B = T + H;
    const float oldW = m_iOldWidth;
    const float oldH = m_iOldHeight;
    float l = L, t = T, w = W, h = H;
    // The corner handles keep the proportions.
    const auto proportional = [&] {
        // The width follows the new height, so only the pointer's y counts at a corner: 200 by 100
        // dragged to height 150 becomes 300 wide. A zero old height leaves the width alone.
        if (oldH != 0.0f)
            w = h * oldW / oldH;
    };
    const bool shift = isShiftKeyDown();

    switch (nHandle) {
    case 2:
        if (shift) {
            // The top moves as far as the bottom, in the other direction: edges 50 and 130 with
            // the pointer at 140 give top 40 and height 100.
            t = T + (B - py);
            h = py - t;
        } else {
            h = py - T;
        }
        break;
    case 6:
        t = py;
        h = shift ? H + 2 * (T - py) : H + (T - py);
        break;
    case 4:
        if (shift) {
            l = L - (px - R);
            w = px - l;
        } else {
            w = px - L;
        }
        break;
    case 8:
        l = px;
        w = shift ? W + 2 * (L - px) : W + (L - px);
        break;
    case 5:
    case 7:
        t = py;
        if (shift) {
            h = H + 2 * (T - py);
            proportional();
            l = L - (w - oldW) * 0.5f;
        } else {
            h = H + (T - py);
            proportional();
            // Handle 7 shifts the left edge to keep the right one fixed; handle 5 leaves the left
            // edge where it is.
            if (nHandle == 7)
                l = L - (w - oldW);
        }
        break;
    default: // 1, 3 and every other number
        if (shift) {
            t = T + (B - py);
            h = py - t;
            proportional();
            l = L - (w - oldW) * 0.5f;
        } else {
            h = py - T;
            proportional();
            if (nHandle != 3)
                l = L - (w - oldW);
        }
        break;
    }

    // Comes before moveTo, while the object still has its old rectangle.
    g_CommonInterface.InvalObj(this);
    if (m_pBmpImage) {
        // Never smaller than a fifth of the bitmap in either direction.
        if (float(m_pBmpImage->pixelsWide() / 5) > w || float(m_pBmpImage->pixelsHigh() / 5) > h)
            return nHandle;
    }
    moveTo({l, t, w, h});
    // While rotated, the base rectangle has its own size and is scaled by the same ratio: a
    // position going from 200 to 300 wide takes a base of 120 to 180. The size must be set first,
    // since updateBaseRect centres it in the new position.
    if (m_bRotation) {
        const float bw = oldW != 0.0f ? w * m_iOldBaseRectWidth / oldW : m_iOldBaseRectWidth;
        const float bh = oldH != 0.0f ? h * m_iOldBaseRectHeight / oldH : m_iOldBaseRectHeight;
        m_rcBaseRect.size = {double(bw), double(bh)};
        updateBaseRect();
    } else {
        m_rcBaseRect = floatRect({l, t, w, h});
    }
    return nHandle;
}

void CPaintObj::drawTracker(IPageView* pView, int trackerstate, float iZoomScale, bool bShowTracker,
                            int iDPI, int)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    // White drawn in difference mode inverts what lies beneath, so the tracker shows on both light
    // and dark pictures.
    context->setCompositingOperation(platform::CompositingOperation::Difference);
    const float viewZoom = pView && pView->zoomScale() > 0.0f ? pView->zoomScale() : 1.0f;
    // Dividing by the view's zoom keeps dashes and line width constant on screen: at zoom 2 the
    // dash is 2 and 2.5 page units.
    const double dash[2] = {4.0 / viewZoom, 5.0 / viewZoom};
    platform::BezierPath path;
    path.setLineWidth(1.0 / viewZoom);

    if (trackerstate == 1 || trackerstate == 2) {
        const int n = getHandleCount();
        const int d = usableDpi(iDPI);
        const int s0 = (d * 10) / 72;
        const float z = iZoomScale == 0.0f ? 1.0f : iZoomScale;
        // Integer steps: 72 DPI at zoom 1 gives 10, 5, then 475 / 72 = 6, so half is 3. These
        // drawn squares are sized separately from the hit areas of getHandleRect.
        const int s = int(std::trunc(float(s0) / z * 0.5f)) * 95 / d;
        const int half = s / 2;
        const auto square = [half](const platform::Point& p) {
            return platform::Rect(p.x - half, p.y - half, 2.0 * half, 2.0 * half);
        };
        // Handle 9 is drawn only while the photo has no rotation record.
        if (n > 8 && !m_pRotationData)
            context->fillRect(square(getHandle(9)));
        platform::Point first;
        for (int i = 1; i <= std::min(8, n); ++i) {
            const platform::Point p = getHandle(i);
            if (!isText())
                context->fillRect(square(p), platform::Color::white());
            // The path always starts at handle 1, but grows only when bShowTracker is false; when
            // true, just the squares appear and no outline.
            if (i == 1) {
                context->setStrokeColor(platform::Color::black());
                path.moveTo(p);
                first = p;
            } else if (!bShowTracker) {
                path.setLineDash(dash, 0.0);
                path.lineTo(p);
                context->strokePath(path, platform::Color::black());
            }
        }
        path.setLineDash(dash, 0.0);
        if (!path.isEmpty()) {
            path.lineTo(first);
            context->strokePath(path, platform::Color::white());
        }
    }
    context->restoreGraphicsState();
}
