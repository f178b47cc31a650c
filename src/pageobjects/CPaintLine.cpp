// Lines: ends, handles, nearness, dragging, stroking, copies and archive.
#include "pageobjects/CPaintLine.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/PageObjectServices.h"

#include "effects/services/CCommonInterface.h"

#include "platform/BitmapContext.h"

#include <cmath>

namespace P = EffectProperty;

// Implements a straight line stored as a rectangle plus a choice of diagonal: moving and resizing
// work on m_rcPosition, while m_bFlip and m_bFlipObjectFlag decide which corners endPoints joins.
// A drag goes from hitTest, which answers a base handle number, to moveHandleTo, which edits the
// rectangle, keeps its size from going negative and commits it through moveTo. Burn strokes
// between the end points in the colour held by the fill pattern. Clone1 and retrieveData1 clone
// that pattern instead of sharing it, because each line owns its own.
CPaintLine::CPaintLine()
{
    // The type goes first because it creates the pattern; without one the colour call below would
    // have no effect.
    setPatternTypeForFill(IFillPattern::kSolid);
    setPatternArgumentForFill(
        pageobjects::services::preferenceColor(QStringLiteral("PrevOuterOutLineColor"))
            .value_or(platform::Color(0, 0, 0, 1)));
}

CPaintLine::CPaintLine(const platform::Rect& r)
    : CPaintLine()
{
    m_rcPosition = m_rcBaseRect = m_rcShapeRect = floatRect(r);
}

CPaintLine::~CPaintLine() = default;

void CPaintLine::setLineProperty(unsigned id, int value)
{
    if (id == P::LineOpacity)
        m_iLineOpacity = value;
    else if (id == P::LineSize)
        m_iLineSize = value;
}

int CPaintLine::getLineProperty(unsigned id) const
{
    if (id == P::LineOpacity)
        return m_iLineOpacity;
    if (id == P::LineSize)
        return m_iLineSize;
    return 0;
}

std::optional<platform::Color> CPaintLine::getLineColor() const
{
    return m_pFillPattern ? m_pFillPattern->getSolidColor() : std::nullopt;
}

void CPaintLine::setPatternTypeForFill(int type)
{
    // A new type replaces the pattern object, so colours or a texture set on the old one are lost
    // and the arguments must be given again afterwards.
    m_enumFillType = type;
    m_pFillPattern = CFillPattern::make(type);
}

void CPaintLine::setPatternArgumentForFill(const platform::Color& color)
{
    if (m_pFillPattern && m_pFillPattern->getSolidColor() != std::optional<platform::Color>(color))
        m_pFillPattern->setSolidColor(color);
}

void CPaintLine::setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                           const platform::Color& color2, int nBrushMode,
                                           int nTiledWidth, int nTiledHeight)
{
    CFillPattern::setGradientArguments(m_pFillPattern.get(), fillMode, color1, color2, nBrushMode,
                                       nTiledWidth, nTiledHeight);
}

void CPaintLine::setPatternArgumentForFill(const QString& fileName, int nBrushMode, int nTiledWidth,
                                           int nTiledHeight)
{
    CFillPattern::setTextureArguments(m_pFillPattern.get(), fileName, nBrushMode, nTiledWidth,
                                      nTiledHeight);
}

std::pair<platform::Point, platform::Point> CPaintLine::endPoints() const
{
    const platform::Rect& r = m_rcPosition;
    // Two equal flags cancel out. For a rectangle at (10, 20) sized 100 by 50, equal flags give
    // (10, 20) to (110, 70), and differing flags give (10, 70) to (110, 20).
    if (m_bFlip == m_bFlipObjectFlag)
        return {{r.x(), r.y()}, {r.x() + r.width(), r.y() + r.height()}};
    return {{r.x(), r.y() + r.height()}, {r.x() + r.width(), r.y()}};
}

// ---- Handles ----

int CPaintLine::baseHandle(int nHandle) const
{
    // In the base numbering, as the unflipped drags in moveHandleTo show, 7 is the left corner at
    // y, 3 the right corner at y + h, 1 the left corner at y + h and 5 the right corner at y.
    // Other numbers pass through unchanged.
    if (nHandle == 1)
        return m_bFlip ? 1 : 7;
    if (nHandle == 2)
        return m_bFlip ? 5 : 3;
    return nHandle;
}

platform::Point CPaintLine::getHandle(int nHandle) const
{
    return CPaintObj::getHandle(baseHandle(nHandle));
}

int CPaintLine::getHandleCursor(int nHandle) const
{
    return CPaintObj::getHandleCursor(nHandle == 2 ? 5 : nHandle);
}

platform::Rect CPaintLine::getHandleRect(int nHandle, const IPageView* pView, float iZoomScale,
                                         int iDPI, int iDocumentMode) const
{
    return CPaintObj::getHandleRect(nHandle, pView, iZoomScale, iDPI, iDocumentMode);
}

int CPaintLine::hitTest(const platform::Point& point, float iZoomScale, IPageView* pView, bool,
                        bool, int iDocumentMode, int iDPI)
{
    // The result is the base number, not 1 or 2 of the line, because moveHandleTo switches on base
    // numbers. The number is mapped here since the base getHandleRect is called directly. A point
    // on neither handle gives 0.
    for (int handle = 1; handle <= 2; ++handle) {
        const int base = baseHandle(handle);
        if (CPaintObj::getHandleRect(base, pView, iZoomScale, iDPI, iDocumentMode)
                .containsPoint(point))
            return base;
    }
    return 0;
}

bool CPaintLine::Intersects(const platform::Rect& rect) const
{
    const IPageDocument* document = PageServices::currentDocument();
    const IPageView* view = document ? const_cast<IPageDocument*>(document)->drawView() : nullptr;
    const float answered = view ? view->zoomScale() : 1.0f;
    // A missing view or a zoom of zero or less counts as 1, which keeps the divisions below
    // finite.
    const float z = answered > 0.0f ? answered : 1.0f;
    // Six screen pixels in page units: at zoom 2 this is 0.5 + 2.5 = 3.
    const float t = 1.0f / z + 5.0f / z;
    const float px = float(rect.x());
    const float py = float(rect.y());
    const float x = float(m_rcPosition.x());
    const float y = float(m_rcPosition.y());
    const float w = float(m_rcPosition.width());
    const float h = float(m_rcPosition.height());
    if (px < x || px > x + w)
        return false;
    // A line at most 10 screen pixels wide is treated as vertical and tested by horizontal
    // distance from its left edge. This also keeps a zero width away from the division below.
    if (z * w <= 10.0f)
        return y <= py && py <= y + h && std::fabs(px - x) <= t;
    const float s = h / w;
    // The slope gives the line's y at px, which is compared with py. With zoom 1, a rectangle at
    // (0, 0) sized 100 by 50 and the point (40, 24), the line is at 20, the distance is 4 and the
    // limit 6, so it hits.
    if (m_bFlip == m_bFlipObjectFlag)
        return std::fabs((px - x) * s - (py - y)) <= t;
    return std::fabs((px - x) * -s - (py - (y + h))) <= t;
}

void CPaintLine::moveTo(const platform::Rect& r)
{
    // The comparison uses the float-rounded rectangle because m_rcPosition is stored that way; an
    // unrounded one could look different on each call and cause needless redraws.
    if (m_bLock || floatRect(r) == m_rcPosition)
        return;
    // The old area has to be invalidated before the position changes, and the new area after it.
    g_CommonInterface.InvalObj(this);
    m_rcPosition = floatRect(r);
    g_CommonInterface.InvalObj(this);
}

int CPaintLine::moveHandleTo(int nHandle, const platform::Point& point, IPageView* pView, float)
{
    if (m_bLock)
        return nHandle;
    const float px = float(point.x);
    const float py = float(point.y);
    const float ox = float(m_rcPosition.x());
    const float oy = float(m_rcPosition.y());
    const float ow = float(m_rcPosition.width());
    const float oh = float(m_rcPosition.height());
    float x = ox, y = oy, w = ow, h = oh;
    const bool F = m_bFlipObjectFlag;
    const int handle = nHandle == 2 ? 5 : nHandle;
    // Moves the left edge and keeps the right one fixed: with x 100 and width 50, a drag to 120
    // gives x 120 and width 30.
    const auto leftEdge = [&] {
        x = px;
        w = ox + ow - px;
    };
    // With the object flag set, left and right trade places: handle 4 then moves the left edge and
    // handle 8 the right one.
    switch (handle) {
    case 1:
        if (F) {
            w = px - x;
        } else {
            leftEdge();
            h = py - y;
        }
        break;
    case 3:
        if (F) {
            leftEdge();
        } else {
            w = px - x;
            h = py - y;
        }
        break;
    case 4:
        if (F)
            leftEdge();
        else
            w = px - x;
        break;
    case 5:
        if (F) {
            leftEdge();
        } else {
            w = px - x;
            y = py;
            h = oy + oh - py;
        }
        break;
    case 6:
        y = py;
        h = oy + oh - py;
        break;
    case 7:
        if (F) {
            w = px - x;
        } else {
            leftEdge();
            y = py;
            h = oy + oh - py;
        }
        break;
    case 8:
        if (F)
            w = px - x;
        else
            leftEdge();
        break;
    default: break;
    }
    int answer = nHandle;
    // A negative size means the handle was dragged past the opposite edge. With x 100 and width
    // 50, dragging the right edge to 80 gives width -20, which becomes x 80 and width 20. The line
    // now lies on the other diagonal, so m_bFlip toggles, and the mirrored handle is returned so
    // that the drag can go on with it. Crossing both edges toggles twice and keeps the diagonal.
    if (w < 0) {
        x += w;
        w = -w;
        answer = flipHandle(handle, true);
        m_bFlip = !m_bFlip;
    }
    if (h < 0) {
        y += h;
        h = -h;
        answer = flipHandle(answer, false);
        m_bFlip = !m_bFlip;
    }
    moveTo({x, y, w, h});
    g_CommonInterface.InvalObj(this);
    if (pView) {
        const float z = pView->zoomScale();
        const platform::Rect dirty(x - 5 * z, y - 5 * z, w + 5 * z, h + 5 * z);
        pView->setNeedsDisplayInRect(dirty.insetBy(-15, -15));
    }
    return answer;
}

bool CPaintLine::Burn(IPageView*, int)
{
    // A colour is present only when there is a pattern, so m_pFillPattern can be used below
    // without its own null check.
    const std::optional<platform::Color> colour = getLineColor();
    if (colour) {
        // The alpha comes from the opacity alone, 50 giving 0.5, and replaces whatever alpha the
        // pattern's colour had. The pattern keeps the new colour even when there is no context to
        // draw into.
        const platform::Color stroke(colour->red, colour->green, colour->blue,
                                     float(m_iLineOpacity) / 100.0f);
        m_pFillPattern->setSolidColor(stroke);
        platform::BitmapContext* context = platform::BitmapContext::current();
        if (context) {
            const auto [from, to] = endPoints();
            platform::BezierPath path;
            path.setLineWidth(m_iLineSize + 4);
            path.moveTo(from);
            path.lineTo(to);
            context->strokePath(path, stroke);
        }
    }
    return true;
}

void CPaintLine::Select()
{
    ObjectInfoUpdaters::select(*this, ObjectInfoUpdaters::Kind::Line);
}

void CPaintLine::deSelect()
{
    ObjectInfoUpdaters::deselect(*this, ObjectInfoUpdaters::Kind::Line);
}

std::unique_ptr<CPaintObj> CPaintLine::Clone1() const
{
    auto copy = std::make_unique<CPaintLine>();
    copy->m_enumFillType = m_enumFillType;
    copy->m_iLineSize = m_iLineSize;
    copy->m_iLineOpacity = m_iLineOpacity;
    copy->copyGeometryFrom(*this);
    copy->m_bFlip = m_bFlip;
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    // The copy's own records are cleared before the source's are cloned into it, so the two sets
    // cannot mix.
    copy->removeAllPropertiesOfObject(true);
    copy->cloneRecordsFrom(*this);
    if (m_pFillPattern)
        copy->m_pFillPattern = m_pFillPattern->ClonePattern();
    return copy;
}

void CPaintLine::retrieveData1(const CPaintObj& source)
{
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    // A source that is not a line still restores the base part; only the line's own fields are
    // left as they were.
    const auto* line = dynamic_cast<const CPaintLine*>(&source);
    if (!line)
        return;
    m_enumFillType = line->m_enumFillType;
    m_iLineSize = line->m_iLineSize;
    m_iLineOpacity = line->m_iLineOpacity;
    m_pFillPattern = line->m_pFillPattern ? line->m_pFillPattern->ClonePattern() : nullptr;
    m_bFlip = line->m_bFlip;
    m_bFlipObjectFlag = line->m_bFlipObjectFlag;
}

void CPaintLine::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    CPaintObj::encodeWithCoder(coder);
    coder.encodeInt32(m_enumFillType);
    coder.encodeInt32(m_iLineSize);
    coder.encodeInt32(m_iLineOpacity);
    coder.encodeBool(m_bFlip);
    // The pattern must stay the last item: no marker is written when it is absent, and the reader
    // recognises that only by reaching the end of the archive.
    if (m_pFillPattern)
        m_pFillPattern->encodeWithCoder(coder);
}

bool CPaintLine::initWithCoder(platform::ArchiveReader& coder)
{
    if (!decodeBase(coder))
        return false;
    // The values go into locals first, so a failed read leaves the line's own fields untouched,
    // although the base part has already been decoded.
    const int fillType = coder.decodeInt32();
    const int size = coder.decodeInt32();
    const int opacity = coder.decodeInt32();
    const bool flip = coder.decodeBool();
    if (coder.failed())
        return false;
    m_iLineSize = size;
    m_iLineOpacity = opacity;
    m_bFlip = flip;
    // The type has to be applied before the rest is read, because it creates the pattern object
    // that decodes the remaining data.
    setPatternTypeForFill(fillType);
    if (coder.atEnd())
        m_pFillPattern.reset();
    else if (m_pFillPattern && !m_pFillPattern->initWithCoder(coder))
        return false;
    return true;
}
