/*
 * Turns a pointer drag round an object's centre into an angle and draws a preview of it.
 * SetPosition fixes the centre, the unrotated outline and the initial angle; the press then stores
 * the direction of the pointer, and moves and the release measure against it. SetAllvalue must
 * follow a change of angle before Draw, which uses the stored corners. The object itself is not
 * changed here.
 */
#include "pageview/tools/CRotateTracker.h"

#include "effects/PageServices.h"

#include "platform/BezierPath.h"
#include "platform/BitmapContext.h"
#include "platform/Font.h"

#include <cmath>

namespace {

// The angle arithmetic of the rotation handle uses 3.14 for pi, as the rotations recorded in
// existing pages were made with it.
constexpr float kPi = 3.14f;

// Because of the shortened pi, half a turn comes out as about 180.09 degrees rather than 180.
float degrees(double dy, double dx)
{
    return float(std::atan2(dy, dx)) * 180.0f / kPi;
}

} // namespace

void CRotateTracker::SetPosition(const platform::Rect& position, const platform::Rect& base,
                                 int initialAngle)
{
    m_objectRect = position;
    m_centre = position.mid();
    // The base rectangle gives only its size; it is placed round the centre of the position. A 40
    // by 20 base about (100, 100) gives an outline starting at (80, 90).
    m_outlineRect = {m_centre.x - base.width() / 2.0, m_centre.y - base.height() / 2.0,
                     base.width(), base.height()};
    m_initialAngle = initialAngle;
    // Cleared here, so the press has to come after SetPosition or its direction is lost.
    m_startAngle = 0;
}

void CRotateTracker::OnLButtonDown(unsigned, const platform::Point& point)
{
    m_startAngle = int(degrees(point.y - m_centre.y, point.x - m_centre.x));
}

void CRotateTracker::OnMouseMove(unsigned, const platform::Point& point)
{
    // Set by a move, not by the press, so a press alone shows no preview.
    m_dragging = true;
    m_angle = angleOf(point);
}

void CRotateTracker::OnLButtonUp(unsigned, const platform::Point& point)
{
    m_angle = angleOf(point);
    m_dragging = false;
}

int CRotateTracker::angleOf(const platform::Point& point) const
{
    // The direction is taken from the pointer to the centre and turned by 180, which keeps the
    // jump of atan2 away from the usual range. For a press right of the centre the start is 0;
    // with the pointer still there, 180.09 + 180 gives 360.09, which wraps to 0.
    float d = degrees(m_centre.y - point.y, m_centre.x - point.x) - float(m_startAngle) + 180.0f;
    if (d >= 360.0f)
        d -= 360.0f;
    // Cut to whole degrees and added to the initial angle. Pointer straight towards larger y after
    // that press: 89.95 becomes 89, and with an initial angle of 100 the sum 189 is returned as
    // -171.
    const int a = (int(d) + m_initialAngle) % 360;
    return a > 180 ? a - 360 : a;
}

void CRotateTracker::SetAllvalue()
{
    const double radians = m_angle * M_PI / 180.0;
    // Moves the centre to the origin, turns, and moves back, so the outline turns about its own
    // centre.
    const auto turn = platform::AffineTransform::makeTranslation(-m_centre.x, -m_centre.y)
                          .concat(platform::AffineTransform::makeRotation(radians))
                          .concat(
                              platform::AffineTransform::makeTranslation(m_centre.x, m_centre.y));
    const platform::Rect& r = m_outlineRect;
    // Listed in order round the rectangle, as Draw joins them one after another.
    m_corners = {turn.apply(platform::Point{r.minX(), r.minY()}),
                 turn.apply(platform::Point{r.maxX(), r.minY()}),
                 turn.apply(platform::Point{r.maxX(), r.maxY()}),
                 turn.apply(platform::Point{r.minX(), r.maxY()})};
}

void CRotateTracker::Draw(const IPageView* view) const
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!m_dragging || context == nullptr)
        return;
    // Lengths below are divided by the zoom to keep their size on screen: at zoom 2 the line is
    // 0.5 wide and the font 12. Without a view or a positive zoom, 1 is used.
    const double zoom = view != nullptr && view->zoomScale() > 0.0f ? view->zoomScale() : 1.0;
    platform::BezierPath outline;
    outline.moveTo(m_corners[0]);
    for (int i = 1; i < 4; ++i)
        outline.lineTo(m_corners[std::size_t(i)]);
    outline.closePath();
    outline.setLineWidth(1.0 / zoom);
    const double dash[] = {4.0 / zoom, 5.0 / zoom};
    outline.setLineDash(dash, 0.0);
    context->strokePath(outline, platform::Color::black());

    const auto font = platform::Font::fontWithName(QStringLiteral("Arial"), 24.0 / zoom);
    // Without the font the outline, already drawn, appears without its angle.
    if (!font)
        return;
    const QString text = QString::number(m_angle);
    const QList<quint32> glyphs = font->rawFont().glyphIndexesForString(text);
    const QList<QPointF> advances = font->rawFont().advancesForGlyphIndexes(glyphs);
    platform::BezierPath label;
    // The y is negated because the mirroring below negates it again: a centre at 50 is laid out at
    // -50 and returns to 50.
    platform::Point pen{m_centre.x, -m_centre.y};
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        font->appendGlyphOutline(label, glyphs[i], pen);
        pen.x += advances[i].x();
    }
    // The glyphs are laid out y-up; mirrored they read upright in the flipped page view.
    const platform::Rect box = label.bounds();
    label.transform(platform::AffineTransform::makeScale(1.0, -1.0));
    // Mirrored glyphs reach from the baseline towards smaller y; moving them by the label's height
    // puts them on the other side of the centre line.
    label.transform(platform::AffineTransform::makeTranslation(0.0, box.height()));
    label.setLineWidth(1.0 / zoom);
    // Filled first and stroked after, so the black edge stays whole and the number can be read on
    // any picture.
    context->fillPath(label, platform::Color::white());
    context->strokePath(label, platform::Color::black());
}
