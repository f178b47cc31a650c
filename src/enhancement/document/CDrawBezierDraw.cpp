// The path's drawing per mode (outline, node marks, mask fill) and its region photo.
#include "enhancement/document/CDrawBezier.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/document/RegionPicture.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/IAppMode.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace enhancement {

namespace {

QPointF qt(const platform::Point& p)
{
    return {p.x, p.y};
}

// Every exit of a drawing ends with the bounds of what was drawn.
struct RecalcAtEnd {
    CDrawBezier& path;
    // Runs on the early returns of burn as well, so the bounds are refreshed even when no outline
    // gets painted.
    ~RecalcAtEnd() { path.RecalcBounds(); }
};

// A line `device` device pixels wide at the zoom.
double lineWidth(double zoom)
{
    // Below zoom 1 the width grows so that the line still covers one screen pixel: zoom 0.25 gives
    // 4 photo pixels. From zoom 1 up it stays one photo pixel and thickens on screen with the
    // photo.
    return zoom < 1 ? 1.0 / zoom : 1.0;
}

} // namespace

// Strokes the curve as separate cubic pieces. Points lie as anchor, outgoing control, incoming
// control, anchor, so neighbouring segments share an anchor and the index advances by 3: 10 points
// give segments at 0, 3 and 6. The count is cut to the points held, and a trailing group too short
// for a segment is left out.
QPainterPath CDrawBezier::segmentsPath(std::int32_t count) const
{
    QPainterPath drawn;
    count = std::min(count, heldPoints());
    for (std::int32_t i = 0; i + 3 < count; i += 3) {
        const auto* p = &m_nArrPts[std::size_t(i)];
        drawn.moveTo(qt(p[0]));
        drawn.cubicTo(qt(p[1]), qt(p[2]), qt(p[3]));
    }
    return drawn;
}

// Builds one continuous subpath, unlike segmentsPath, because a fill needs the segments joined
// into a single contour. With the odd-even rule, an area the contour encloses twice stays empty.
QPainterPath CDrawBezier::fillPath(std::int32_t count) const
{
    QPainterPath filled;
    filled.setFillRule(Qt::OddEvenFill);
    count = std::min(count, heldPoints());
    if (count == 0)
        return filled;
    filled.moveTo(qt(m_nArrPts.front()));
    for (std::int32_t i = 0; i + 3 < count; i += 3) {
        const auto* p = &m_nArrPts[std::size_t(i)];
        filled.cubicTo(qt(p[1]), qt(p[2]), qt(p[3]));
    }
    return filled;
}

void CDrawBezier::draw(QPainter& painter, const IDocumentView* view)
{
    if (view)
        burn(painter, view, m_position);
}

// Accepts a null view, for which draw paints nothing; the marks then use a different offset and
// keep the current m_nSize.
void CDrawBezier::burn(QPainter& painter, const IDocumentView* view, const platform::Rect&)
{
    const RecalcAtEnd recalc{*this};
    const int kind = drawcontext::modeKind(*this);
    // A lasso path is skipped in colour correction mode and a correction path in lasso mode; other
    // modes let both through.
    if ((!m_blColorCorrection && kind == CAppModeManager::kColorCorrect)
        || (m_blColorCorrection && kind == CAppModeManager::kLasso))
        return;
    // The region photo is made on the first drawing that needs it. The result is not checked:
    // without a photo the outline is still drawn, and the next drawing tries again.
    if (IsFinished && m_blColorCorrection && !m_pPhoto && m_blcanColorCorrect)
        createPhotoObjForCorrection();
    // Drawn before the outline test, so the corrected region stays visible while outlines are
    // hidden.
    if (m_pPhoto)
        m_pPhoto->draw(painter, view);
    const std::int32_t held = heldPoints();
    if (drawcontext::outlinesHidden(*this) || held == 0)
        return;
    const double zoom = drawcontext::zoomOf(view);
    nTrackerSize = 5;
    double h = 3;
    if (view) {
        // The hit tests getCurrentPt and getCtrlPt derive their tolerance from this value, so
        // changing it also changes how near a click must be.
        m_nSize = 5;
        h = 2;
    }
    // The current node's control lines and squares, inverting what lies under them.
    if (m_nCurPt >= 0 && m_nCurPt < held && nCurHandle >= 1) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 1.0 / zoom));
        const auto mark = [&](std::int32_t from, std::int32_t to) {
            // Callers may pass an index that does not exist, such as -1 or the point after a
            // closing node; the mark is then left out.
            if (from < 0 || to < 0 || from >= held || to >= held)
                return;
            const platform::Point a = m_nArrPts[std::size_t(from)];
            const platform::Point c = m_nArrPts[std::size_t(to)];
            painter.drawLine(qt(a), qt(c));
            // The square is placed around the control point, not the anchor. With a view at zoom
            // 1, a control point at x 100.7 gives a square from 98 to 103.
            painter.fillRect(QRectF(std::trunc(c.x) - h / zoom, std::trunc(c.y) - h / zoom,
                                    m_nSize / zoom, m_nSize / zoom),
                             Qt::white);
            const double grow = 5 / zoom;
            m_lastRect = platform::Rect(std::min(a.x, c.x) - grow, std::min(a.y, c.y) - grow,
                                        std::abs(a.x - c.x) + 2 * grow,
                                        std::abs(a.y - c.y) + 2 * grow);
        };
        // An open path whose current point is one of the first two has just the outgoing control
        // line of node 0 to show.
        if (!IsFinished && m_nCurPt <= 1) {
            mark(0, 1);
        } else {
            const std::int32_t anchor = 3 * (nCurHandle - 1);
            mark(anchor, anchor + 1);
            // Node 0 has no incoming control in front of it. On a closed path that control is the
            // last but one point, held by the closing node; on an open path -1 suppresses the
            // mark.
            if (nHandles > 1 && m_nCurPt != 0)
                mark(anchor, anchor == 0 ? (IsFinished ? held - 2 : -1) : anchor - 1);
        }
        painter.restore();
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const std::uint32_t flags = drawcontext::modeFlags(*this);
    if (IsFinished && kind == CAppModeManager::kLasso) {
        if (flags & IAppMode::kMaskView) {
            painter.setPen(Qt::NoPen);
            painter.setOpacity(0.5);
            painter.setBrush(m_blIsInvert ? Qt::black : Qt::white);
            painter.drawPath(fillPath(held));
        } else {
            painter.setPen(QPen(Qt::white, lineWidth(zoom)));
            painter.drawPath(segmentsPath(held));
        }
    } else if (IsFinished && kind == CAppModeManager::kColorCorrect) {
        painter.setPen(QPen(Qt::green, lineWidth(zoom)));
        painter.drawPath(segmentsPath(held));
    } else if (!IsFinished
               && (kind == CAppModeManager::kLasso || kind == CAppModeManager::kColorCorrect)) {
        const bool lasso = kind == CAppModeManager::kLasso;
        double side = m_nSize;
        double left = m_nArrPts.front().x - h;
        double top = m_nArrPts.front().y - h;
        // Below zoom 1 the start circle is scaled up to keep its screen size: at zoom 0.5 a side
        // of 5 becomes 10 photo pixels and the offset 2 becomes 4.
        if (zoom < 1) {
            side /= zoom;
            left = m_nArrPts.front().x - h / zoom;
            top = m_nArrPts.front().y - h / zoom;
        }
        // Without a view m_nSize is not set above and may still be zero, which would leave no
        // circle.
        if (side <= 0)
            side = 2;
        painter.setPen(QPen(lasso ? Qt::green : Qt::magenta, 1.0 / zoom));
        painter.drawEllipse(QRectF(left, top, side, side));
        painter.setPen(QPen(lasso ? Qt::magenta : Qt::green, lineWidth(zoom)));
        painter.drawPath(segmentsPath(held - 1));
    }
    painter.restore();
}

void CDrawBezier::drawTracker(QPainter& painter, const IDocumentView* view)
{
    if (drawcontext::trackerHidden(*this, m_blColorCorrection != 0))
        return;
    nTrackerSize = 5;
    const int kind = drawcontext::modeKind(*this);
    const double h = view ? 2 : 3;
    const double zoom = drawcontext::zoomOf(view);
    const std::int32_t held = heldPoints();
    // The same two flags make getCurrentPt and getCtrlPt refuse every hit, so such a path gets a
    // dashed outline instead of node squares.
    const bool openCorrection = m_blColorCorrection && m_blcanColorCorrect;
    if (kind == CAppModeManager::kColorCorrect && IsFinished && openCorrection) {
        QPen dashed(Qt::magenta, lineWidth(zoom));
        // Qt counts dash lengths in pen widths, so the dashes scale together with lineWidth.
        dashed.setDashPattern({5, 5, 5, 5});
        painter.save();
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(segmentsPath(held));
        painter.restore();
    }
    const bool marks = IsFinished
        && ((kind == CAppModeManager::kColorCorrect && m_blColorCorrection && !openCorrection)
            || kind == CAppModeManager::kLasso);
    if (!marks)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    const double side = nTrackerSize / zoom;
    // Closing a path adds one to nHandles for a node lying on node 0. Stopping at nHandles - 2
    // skips it; a second white square in difference mode would cancel the first. With nHandles 5
    // the squares sit at points 0, 3, 6 and 9.
    for (std::int32_t node = 0; node <= nHandles - 2; ++node) {
        const std::int32_t anchor = 3 * node;
        if (anchor >= held)
            break;
        const platform::Point& p = m_nArrPts[std::size_t(anchor)];
        // The offset in screen points like the side, so the square sits on its node at every
        // zoom.
        painter.fillRect(QRectF(p.x - h / zoom, p.y - h / zoom, side, side), Qt::white);
    }
    painter.restore();
}

// Cuts the path's bounds to the photo, then has a picture made through a mask of the filled path.
// An unfinished path or a region that is too small counts as success without a photo; false means
// no bitmap, no points or a failed picture.
bool CDrawBezier::createPhotoObjForCorrection(region::Making making)
{
    if (!IsFinished)
        return true;
    const QUBMacCMBitmap* photo = m_pDocument ? std::as_const(*m_pDocument).mCMBitmap() : nullptr;
    const std::int32_t held = heldPoints();
    if (!photo || held == 0)
        return false;
    const double width = double(photo->pixelsWide());
    const double height = double(photo->pixelsHigh());
    const platform::Rect all = GetBoundRect();
    float bx = float(all.x());
    float by = float(all.y());
    float bw = float(all.width());
    float bh = float(all.height());
    bx = std::max(bx, 0.0f);
    by = std::max(by, 0.0f);
    if (std::trunc(bx) > width)
        bx = float(width);
    if (std::trunc(by) > height)
        by = float(height);
    // The origin is limited first, so the size left cannot turn negative: on a photo 1000 wide, x
    // 950 with width 100 leaves 50, and x 1200 becomes 1000 with width 0. Truncation tolerates an
    // overhang of less than one pixel.
    if (std::trunc(by + bh) > height)
        bh = float(height) - by;
    if (std::trunc(bx + bw) > width)
        bw = float(width) - bx;
    if (!(bw > 10 && bh > 10))
        return true;
    const region::Crop crop = region::cropFor(platform::Rect(bx, by, bw, bh), width, height);
    // The values and the shape are captured by copy, so the painter function does not depend on
    // this path's points staying unchanged.
    const auto paint = [crop, bx, by, bw, bh, shape = fillPath(held)](QImage& mask) {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(QRectF(crop.offset.x, crop.offset.y, bw, bh));
        // Shifts photo coordinates so that the region's corner lands on the crop offset: with bx
        // 100 and offset 4, photo x 150 is painted at 54.
        painter.translate(crop.offset.x - bx, crop.offset.y - by);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(shape);
    };
    auto made = region::newRegionPhoto(crop, m_PhotoFilter, m_PhotoTone);
    made->m_nOpacity = m_PhotoFilter.Opacity;
    if (!region::makePicture(*made, *m_pDocument, crop, paint, making))
        return false;
    // Replaced only after the picture was made, so a failure keeps the previous photo.
    m_pPhoto = std::move(made);
    return true;
}

} // namespace enhancement
