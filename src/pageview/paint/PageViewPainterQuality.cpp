// The photo quality indicator of the page paint: the verdict on the template panel, the warning
// triangle over poor photos and its tool tip.
#include "pageview/paint/PageViewPainter.h"

#include "pageview/geometry/PhotoQuality.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/AppServices.h"
#include "effects/PanelServices.h"
#include "pageobjects/CPaintPhoto.h"
#include "platform/Strings.h"

#include <QPainter>

using platform::BezierPath;
using platform::Color;
using platform::Point;

namespace {

// The closed path makes the edge from c back to a, so a stroke covers three sides as a fill does.
BezierPath triangle(const Point& a, const Point& b, const Point& c)
{
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closePath();
    return path;
}

} // namespace

void PageViewPainter::DisbleQualityIndicator()
{
    PanelServices::showQualityIndicator(pageview::photoquality::kNoLevel);
}

// The triangle goes over a photo whether or not it is selected, as long as the view has a
// selection and the host shows the indicator. Tool tip and panel follow selected photos only; with
// several of them, the last one painted decides both.
void PageViewPainter::drawPixelQualityIndicator(const CPaintPhoto& photo)
{
    const QUBMacCMBitmap* bitmap = photo.getBmpImage();
    // A missing bitmap is passed on as an empty size, not as 0 x 0.
    const std::optional<platform::Size> bitmapSize = bitmap
        ? std::optional<platform::Size>(
            platform::Size{double(bitmap->pixelsWide()), double(bitmap->pixelsHigh())})
        : std::nullopt;
    const std::optional<long long> q = pageview::photoquality::qualityValue(bitmapSize,
                                                                            photo.getPosition());
    IUndoPageView& view = m_host.pageView();
    if (view.selectionCount() == 0 || !m_viewHost || !m_viewHost->showQltyIndctr()) {
        DisbleQualityIndicator();
        // This empties the whole set, which updateTrimToolTips also adds to, not just the quality
        // tip.
        m_state.toolTips.removeAll();
        return;
    }
    const int level = q ? pageview::photoquality::level(*q) : pageview::photoquality::kNoLevel;
    // Without a level nothing is drawn, and the panel and the tool tips keep what they had.
    if (level == pageview::photoquality::kNoLevel)
        return;
    const bool selected = view.isSelected(&photo);
    if (pageview::photoquality::hasWarning(level)) {
        drawWarningTriangle(m_context, photo.getPosition().mid(), level, zoom());
        if (selected) {
            m_state.tooltiptag = 0;
            // Clearing before adding keeps repeated paints from piling up tips. The new tip covers
            // the bounds of the whole view, not just the triangle.
            m_state.toolTips.removeAll();
            m_state.toolTips.add(
                view.bounds(),
                platform::Strings::localized(pageview::photoquality::toolTipKey(level)));
        }
    }
    // This stands outside the warning branch, so a selected photo whose level needs no triangle
    // still reports its level to the panel.
    if (selected)
        PanelServices::showQualityIndicator(level);
}

void PageViewPainter::drawWarningTriangle(platform::BitmapContext& context, const Point& c,
                                          int level, float zoom)
{
    context.saveGraphicsState();
    const Color color = pageview::photoquality::warningColor(level);
    // The shadow's offset (5, -5) is in screen points of the unflipped base space: 5 to the right
    // and 5 down, whatever the zoom. No blur: a sharp white copy at 0.6 beneath the triangle.
    const BezierPath outer = triangle({c.x, c.y - 200}, {c.x + 200, c.y + 200},
                                      {c.x - 200, c.y + 200});
    BezierPath shadow = outer;
    // The division undoes the context's zoom: at zoom 0.5 the offset is 10 page units, which is 5
    // points on screen. A zoom of 0 or below counts as 1, which avoids dividing by zero.
    const double z = zoom > 0.0f ? zoom : 1.0;
    shadow.transform(platform::AffineTransform::makeTranslation(5.0 / z, 5.0 / z));
    context.fillPath(shadow, Color(1.0f, 1.0f, 1.0f, 0.6f));
    context.fillPath(outer, color);
    context.strokePath(outer, color);
    context.restoreGraphicsState();

    // Painted over the coloured triangle, this leaves a coloured rim: 60 units at the base (200 -
    // 140) and 100 at the tip. The black bar and dot have to come after it or the white would hide
    // them.
    const BezierPath inner = triangle({c.x, c.y - 100}, {c.x + 110, c.y + 140},
                                      {c.x - 110, c.y + 140});
    context.fillPath(inner, Color::white());
    context.strokePath(inner, Color::white());

    BezierPath bar;
    bar.setLineWidth(10.0);
    bar.moveTo({c.x, c.y - 30});
    bar.lineTo({c.x, c.y + 70});
    context.strokePath(bar, Color::black());

    BezierPath dot;
    // With y down, the dot spans 90 to 105 below the centre, between the bar's end at 70 and the
    // white base at 140.
    dot.appendOval({c.x - 9, c.y + 90, 20, 15});
    context.fillPath(dot, Color::black());
}
