// The outlines the compositions draw themselves, scaled onto the composed picture: the object
// outlines (outer, inner, centre), the glyph outlines of texts and the page edge.
#include "export/CExportManager.h"

#include "export/PageMapping.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "pageobjects/CPaintObj.h"
#include "pageobjects/OutlineTransform.h"

#include "platform/BitmapContext.h"

#include <cmath>

namespace P = EffectProperty;
using platform::AffineTransform;
using platform::BezierPath;
using platform::Rect;

namespace {

// k: the record's width scaled as the base rectangle is to the destination.
double scaledWidth(const CPaintObj& obj, const COutLineData& record, const Rect& r)
{
    // A record width of 10 on a base rectangle 200 wide, drawn into a rect 400 wide, gives 10 *
    // 400 / 200 = 20. A base of zero width gives 0 instead of a division by zero.
    const double base = obj.getBaseRect().width();
    const int width = record.getIntPropertyValue(P::CenterOutlineWidth);
    return base != 0.0 ? width * r.width() / base : 0.0;
}

} // namespace

// Maps the path from the object's unrotated bitmap size onto rect, then strokes or fills it with
// the record's brush. A text goes to drawOutlineForText, which takes no bFill, so a text is
// stroked even when fillPhotoOutline asks for a fill.
void CExportManager::drawOutline(const BezierPath& path, CPaintObj& obj, const Rect& rect,
                                 COutLineData& outlineData, int type, bool bFill)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    if (obj.isText()) {
        drawOutlineForText(path, obj, rect, outlineData, type);
        context->restoreGraphicsState();
        return;
    }
    const double bw = obj.getBmpWdB4Rotation();
    const double bh = obj.getBmpHtB4Rotation();
    const auto colour = outlineData.getPatternBrush(rect, false);
    if (bw > 0 && bh > 0 && colour) {
        const double k = scaledWidth(obj, outlineData, rect);
        double sx = rect.width() / bw, sy = rect.height() / bh, tx = rect.x(), ty = rect.y();
        // The path grows by k and moves back by k / 2, which puts the middle of the line k / 2
        // outside rect. For a path filling a rect 100 wide at x = 0 with k = 10, it spans -5 to
        // 105, and the line of width 11 covers -10.5 to 0.5 at the left edge.
        if (type == CPaintObj::kOutlineOuter) {
            sx = (rect.width() + k) / bw;
            sy = (rect.height() + k) / bh;
            tx = rect.x() - k / 2;
            ty = rect.y() - k / 2;
        } else if (type == CPaintObj::kOutlineInner) {
            // The reverse of the outer case: with the same numbers the path spans 5 to 95 and the
            // line covers -0.5 to 10.5.
            sx = (rect.width() - k) / bw;
            sy = (rect.height() - k) / bh;
            tx = rect.x() + k / 2;
            ty = rect.y() + k / 2;
        }
        BezierPath mapped = path;
        mapped.transform(pageobjects::outlineTransform(
            obj, bh, sx, sy, tx, ty, obj.getIntPropertyValue(P::RotationAngle), rect));
        mapped.setLineWidth(k + 1);
        if (bFill)
            context->fillPath(mapped, *colour);
        else
            context->strokePath(mapped, *colour);
    }
    context->restoreGraphicsState();
}

// The glyph path keeps the size of rect for all three types, which differ in the side of the
// stroke that survives. Resizing it as drawOutline does would scale the text as a whole and pull
// the line away from the glyphs.
void CExportManager::drawOutlineForText(const BezierPath& path, CPaintObj& obj, const Rect& rect,
                                        COutLineData& outlineData, int type)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    const double bw = obj.getBmpWdB4Rotation();
    const double bh = obj.getBmpHtB4Rotation();
    if (!context || bw <= 0 || bh <= 0)
        return;
    BezierPath mapped = path;
    mapped.transform(
        pageobjects::outlineTransform(obj, bh, rect.width() / bw, rect.height() / bh, rect.x(),
                                      rect.y(), obj.getIntPropertyValue(P::RotationAngle), rect));
    const auto colour = outlineData.getPatternBrush(rect, false);
    if (!colour)
        return;
    const double k = scaledWidth(obj, outlineData, rect);
    if (type == CPaintObj::kOutlineCenter) {
        mapped.setLineWidth(k + 1);
        context->strokePath(mapped, *colour);
    } else if (type == CPaintObj::kOutlineInner) {
        // A stroke is centred on its path, so it is drawn twice as wide and the clip cuts off the
        // outer half: k = 4 strokes 10 and leaves 5 inside the glyphs.
        mapped.setLineWidth(2 * (k + 1));
        context->saveGraphicsState();
        context->clipToPath(mapped);
        context->strokePath(mapped, *colour);
        context->restoreGraphicsState();
    } else if (type == CPaintObj::kOutlineOuter) {
        mapped.setLineWidth(2 * (k + 1));
        // What lies under the glyphs is kept and put back after the stroke, so that only the
        // half of the stroke outside them stays.
        QImage& target = context->image();
        // These bounds serve as image pixels here and as user space in drawImage below, which
        // agrees only while one unit is one pixel counted from the top-left corner.
        const QRect area
            = platform::toQt(mapped.bounds()).toAlignedRect().intersected(target.rect());
        const QImage under = target.copy(area);
        context->strokePath(mapped, *colour);
        // With the glyphs wholly off the picture the area is null, for which QImage::copy returns
        // the whole image; that copy must not be drawn.
        if (!area.isEmpty()) {
            context->saveGraphicsState();
            context->clipToPath(mapped);
            // Copy replaces pixels instead of blending, so the stroke also disappears where the
            // kept picture is transparent.
            context->drawImage(under, Rect(area.x(), area.y(), area.width(), area.height()), Rect(),
                               platform::CompositingOperation::Copy, 1.0, true);
            context->restoreGraphicsState();
        }
    }
}

// Draws the inner type alone. Only the size of rect counts: the edge starts at (0, 0) wherever
// rect lies.
void CExportManager::drawOutLineForCanvas(const Rect& rect, CPaintObj& obj,
                                          COutLineData& outlineData, int type, bool bExport)
{
    if (type != CPaintObj::kOutlineInner)
        return;
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    const auto colour = outlineData.getPatternBrush(obj.getPosition(), bExport);
    if (!colour)
        return;
    // An InnerOutlineWidth of 10 on a base 100 wide gives lw = 20 for a rect 200 wide, hence a
    // stroke of 40.5.
    const double base = obj.getBaseRect().width();
    const double lw = base != 0.0
        ? outlineData.getIntPropertyValue(P::InnerOutlineWidth) * rect.width() / base
        : 0.0;
    // Half of the stroke falls outside the picture: the band along the edge is lw + 0.25 wide.
    BezierPath edge = BezierPath::withRect(Rect(0, 0, rect.width(), rect.height()));
    edge.setLineWidth(2 * lw + 0.5);
    context->strokePath(edge, *colour);
}

// Fills the path with a single outline: the first of inner, centre and outer that has a record and
// a non-zero width on the object. Widths of 0, 5 and 8 select the centre record, if there is one.
void CExportManager::fillPhotoOutline(CPaintObj& object, const Rect& base)
{
    const auto path = object.getPath();
    if (!path)
        return;
    const struct {
        COutLineData* record;
        unsigned widthId;
        int type;
    } order[] = {
        {object.innerOutlineData(), P::InnerOutlineWidth, CPaintObj::kOutlineInner},
        {object.centerOutlineData(), P::CenterOutlineWidth, CPaintObj::kOutlineCenter},
        {object.outerOutlineData(), P::OuterOutlineWidth, CPaintObj::kOutlineOuter},
    };
    for (const auto& outline : order) {
        if (outline.record && object.getIntPropertyValue(outline.widthId) != 0) {
            drawOutline(*path, object, base, *outline.record, outline.type, true);
            return;
        }
    }
}

void CExportManager::strokeOutline(CPaintObj& object, const Rect& base, COutLineData* record,
                                   int type)
{
    auto path = object.getPath();
    if (!path || !record)
        return;
    const bool masked = !object.getStringPropertyValue(P::AlphaMaskFile).isEmpty()
        || !object.getStringPropertyValue(P::FrameFile).isEmpty();
    // Mirroring comes before drawOutline maps the path, so it uses the width of the unrotated
    // bitmap.
    if (object.getFlipObjectFlag() && masked)
        exportlib::flipGraphicsHorizontalPath(*path, object.getBmpWdB4Rotation());
    drawOutline(*path, object, base, *record, type, false);
}
