/*
 * Turns a mouse drag into a polygon and paints it into the document's selection mask. The press
 * fixes the mode and starts the point list, each drag event appends a point and asks for a small
 * redraw, and the overlay draws the open line meanwhile. The release ends tracking, fills the
 * polygon and has the new selection traced. Points stay in view coordinates until the fill, which
 * flips them vertically.
 */
#include "enhancement/tools/CFreeHandTool.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/tools/SelectionTools.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace enhancement {

CFreeHandTool::CFreeHandTool(IEnhancementSidebar& sidebar)
    : CDrawTool(freeHand)
    , m_sidebar(sidebar)
{
}

QString CFreeHandTool::cursorOfMode() const
{
    return selectionCursor("Free_Hand", m_nMode);
}

void CFreeHandTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                                  const platform::Point& point)
{
    if (view.outlineRunning())
        view.stopOutlineTimer();
    // Shift is tested first, so it wins when Alt is held too. Only a plain press empties the mask,
    // and it does so now, not at the release.
    if (event.modifiers & Qt::ShiftModifier) {
        m_nMode = kAdd;
        view.setCursorNamed(cursorOfMode());
    } else if (event.modifiers & Qt::AltModifier) {
        m_nMode = kSubtract;
        view.setCursorNamed(cursorOfMode());
    } else {
        m_nMode = kNew;
        if (QUBMacEnhancementDocument* document = view.enhancementDocument())
            clearSelectionMask(*document);
    }
    m_SelPts.clear();
    m_SelPts.push_back(point);
    m_firstpt = point;
    m_tracking = true;
}

void CFreeHandTool::onMouseDrag(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    if (!m_tracking)
        return;
    m_SelPts.push_back(point);
    plotPoints(view);
    view.setCursorNamed(cursorOfMode());
}

void CFreeHandTool::plotPoints(QUBDrawView& view) const
{
    if (m_SelPts.size() < 2)
        return;
    // Only the newest segment changes what the view shows.
    const platform::Point& from = m_SelPts[m_SelPts.size() - 2];
    const platform::Point& to = m_SelPts.back();
    // A level or upright segment gives a rectangle with no height or width: (10, 20) to (14, 20)
    // is 4 by 0. The margin added below, in widget pixels, still makes the line's area redraw.
    const platform::Rect segment(std::min(from.x, to.x), std::min(from.y, to.y),
                                 std::abs(to.x - from.x), std::abs(to.y - from.y));
    view.update(view.toWidgetRect(segment).adjusted(-2, -2, 2, 2));
}

void CFreeHandTool::drawOverlay(QPainter& painter, double zoom) const
{
    if (!m_tracking || m_SelPts.size() < 2)
        return;
    QPainterPath path(QPointF(m_SelPts.front().x, m_SelPts.front().y));
    for (std::size_t i = 1; i < m_SelPts.size(); ++i)
        path.lineTo(m_SelPts[i].x, m_SelPts[i].y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(zoom, zoom);
    // The painter's scale multiplies the pen too: at zoom 4 the width 0.25 comes out as one pixel.
    painter.setPen(QPen(Qt::black, outlineWidth(zoom)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void CFreeHandTool::onLButtonUp(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    view.resetOutlinePhase();
    // From here drawOverlay draws nothing; the points themselves are still needed for the fill.
    m_tracking = false;
    // A press without a real drag paints nothing.
    if (m_SelPts.size() > 2)
        m_SelPts.push_back(point);
    else
        m_SelPts.clear();
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document)
        return;
    // With the points cleared the fill returns at once, but the tracing below still runs, because
    // a plain press has already emptied the mask.
    if (QUBMacCMBitmap* mask = selectionMaskOf(*document))
        updateSelImage(*mask);
    showTracedSelection(view);
}

void CFreeHandTool::updateSelImage(QUBMacCMBitmap& mask) const
{
    if (m_SelPts.empty())
        return;
    QImage surface = mask.imageView();
    platform::BitmapContext context(surface);
    if (!context.isValid())
        return;
    const double height = double(mask.pixelsHigh());
    platform::BezierPath outline;
    outline.setWindingRule(platform::WindingRule::EvenOdd);
    // The view counts y downwards, so each y is turned over: in a mask 100 rows high, y = 10
    // becomes 90.
    outline.moveTo({m_SelPts.front().x, height - m_SelPts.front().y});
    for (std::size_t i = 1; i < m_SelPts.size(); ++i)
        outline.lineTo({m_SelPts[i].x, height - m_SelPts[i].y});
    outline.closePath();
    // The mask stays black and white: an edge of grey would count as selected.
    context.setShouldAntialias(false);
    context.fillPath(outline,
                     m_nMode == kSubtract ? platform::Color::black() : platform::Color::white());
}

void CFreeHandTool::onKeyDown(QUBDrawView& view, const ToolEvent& event)
{
    // The fill reads the mode at the release, so a modifier pressed during a drag decides whether
    // the outline adds or subtracts.
    m_nMode = selectionModeOf(event.modifiers);
    view.setCursorNamed(cursorOfMode());
}

void CFreeHandTool::onKeyUp(QUBDrawView& view, const ToolEvent& event)
{
    if (event.key == Qt::Key_Tab) {
        m_nMode = kNew;
        view.setCursorNamed(cursorOfMode());
    }
    // The base handler must still run for every key, since it clears the capture and handles
    // Escape.
    CDrawTool::onKeyUp(view, event);
}

void CFreeHandTool::onSelect()
{
    CFreeHandTool_UIupdater(m_sidebar).Update_UI_Tool_OnEnter();
}

void CFreeHandTool::onDeSelect()
{
    CFreeHandTool_UIupdater(m_sidebar).Update_UI_Tool_OnLeave();
}

} // namespace enhancement
