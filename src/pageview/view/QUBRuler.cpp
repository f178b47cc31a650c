// Ruler drawing: tick steps from the canvas size, DPI and zoom, a minimum tick spacing, and the
// tick and label layout along the edge next to the page.
#include "pageview/view/QUBRuler.h"

#include "pageview/PageViewHost.h"
#include "pageview/view/QUBZoomView.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Ticks closer than this (points) are merged, m units to a labelled interval.
constexpr float kMinTickSpacing = 7.0f;
// A label stands right of its tick by this much on the horizontal ruler.
constexpr float kLabelOffset = 5.0f;
// The clear space between the unit caption and the first label after it.
constexpr float kCaptionGap = 6.0f;
// How far outside the ruler ticks are still drawn, so that labels of ticks just off the edge show.
constexpr float kLabelReach = 64.0f;
// Farthest page origin (points) that the ruler measures from.
constexpr double kOriginLimit = 1.0e9;
const platform::Color kBusyGrey(0.549f, 0.549f, 0.549f, 1.0f);
// The platform's darkGrayColor.
const platform::Color kDarkGrey = platform::Color::fromWhite(1.0f / 3.0f);

// Units per inch of a ruler mode; 0 for an unknown mode.
float unitFactor(unsigned mode)
{
    switch (mode) {
    case CLastRulerInfo::Inches: return 1.0f;
    case CLastRulerInfo::Centimetres: return 2.54f;
    case CLastRulerInfo::Millimetres: return 25.4f;
    default: return 0.0f;
    }
}

QString unitCaptionKey(unsigned mode)
{
    switch (mode) {
    case CLastRulerInfo::Inches: return QStringLiteral("Inches");
    case CLastRulerInfo::Centimetres: return QStringLiteral("Cms");
    case CLastRulerInfo::Millimetres: return QStringLiteral("MM");
    default: return {};
    }
}

CLastRulerInfo currentSettings()
{
    const auto controller = AppServices::controller();
    const IAppInfo* info = controller ? controller->appInfo() : nullptr;
    return info ? info->lastRulerInfo() : CLastRulerInfo();
}

QFont labelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

// The box a label's text takes when drawn at the point.
QRectF labelBox(const QString& text, const platform::Point& at)
{
    const QFontMetricsF metrics(labelFont());
    return {at.x, at.y, metrics.horizontalAdvance(text), metrics.height()};
}

void drawLabel(QPainter& painter, const QString& text, const platform::Point& at,
               const platform::Color& color)
{
    painter.setPen(color.toQColor());
    painter.setFont(labelFont());
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The ruler is flipped: a string drawn at a point hangs below it.
    painter.drawText(QRectF(at.x, at.y, 1000.0, 100.0), Qt::AlignLeft | Qt::AlignTop, text);
}

// The merged step and the units per labelled interval, or nothing when the step is unusable
// (not finite and positive, or so small that the interval count overflows). Ticks closer than
// the minimum spacing are merged, by a round number of tenths.
struct TickStep {
    float step = 0.0f;
    long long units = 0;
};

// The smallest round count of units (1, 2, 5, 10, 20, 25, 50, 100, ...) of at least n, so that
// the labels count in steps a reader expects (never 23 mm).
double roundUnits(double n)
{
    double decade = 1.0;
    for (; decade < n; decade *= 10.0) {
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double units = factor * decade;
            // 2.5 only where it makes a whole number (25, 250, ...).
            if (units >= n && units == std::floor(units))
                return units;
        }
    }
    return decade;
}

std::optional<TickStep> tickStep(float step)
{
    if (!std::isfinite(step) || !(step > 0.0f))
        return std::nullopt;
    if (step >= kMinTickSpacing)
        return TickStep{step, 1};
    const double merged = std::floor(double(kMinTickSpacing) / double(step));
    if (merged > double(std::numeric_limits<int>::max()) / 10.0)
        return std::nullopt;
    const double units = roundUnits(merged);
    return TickStep{float(step * float(units)), static_cast<long long>(units)};
}

} // namespace

QUBRuler::QUBRuler(Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
}

QUBZoomView* QUBRuler::clientView() const
{
    const auto* scroll = platform::ScrollView::enclosingScrollView(this);
    return scroll ? qobject_cast<QUBZoomView*>(scroll->documentView()) : nullptr;
}

void QUBRuler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawRect(painter, platform::fromQt(QRectF(event->rect())));
}

void QUBRuler::drawRect(QPainter& painter, const platform::Rect& rect)
{
    const auto host = PageViewHostServices::host();
    if (host && host->changePagePropertiesIsRunning()) {
        painter.fillRect(platform::toQt(rect), kBusyGrey.toQColor());
        return;
    }
    drawHashMarksAndLabelsInRect(painter, rect);
}

void QUBRuler::drawHashMarksAndLabelsInRect(QPainter& painter, const platform::Rect& rect)
{
    painter.fillRect(platform::toQt(rect), kDarkGrey.toQColor());
    drawRulerCode(painter);
}

void QUBRuler::drawRulerCode(QPainter& painter)
{
    QUBZoomView* view = clientView();
    IPageDocument* document = view ? view->qubDocument() : nullptr;
    if (!document)
        return;
    m_settings = currentSettings();
    const platform::Rect R(0.0, 0.0, width(), height());
    const platform::Size canvas = document->getCanvasSize();
    const float w = float(canvas.width);
    const float h = float(canvas.height);

    // The page's corner and size in ruler coordinates (the size carries the zoom).
    const platform::Point imageOrigin = document->getImageOrigin();
    const QWidget* scroll = parentWidget();
    const auto toRuler = [&](const platform::Point& page) {
        const platform::Point inView = view->toWidget(page);
        return platform::fromQt(
            QPointF(mapFrom(scroll, view->mapTo(scroll, platform::toQt(inView)))));
    };
    platform::Point O = toRuler(imageOrigin);
    const platform::Point far = toRuler({imageOrigin.x + w, imageOrigin.y + h});
    const float sw = float(far.x - O.x);
    const float sh = float(far.y - O.y);

    const float dpi = float(document->getDPI());
    const float f = unitFactor(m_settings.nMode);
    const float stepX = sw / (w / dpi) / 10.0f / f;
    const float stepY = sh / (h / dpi) / 10.0f / f;
    float ox = float(O.x);
    float oy = float(O.y);
    if (m_settings.bl0FromCenter) {
        ox += sw / 2.0f;
        oy += sh / 2.0f;
    }

    painter.fillRect(platform::toQt(R), m_settings.lBgColor.toQColor());
    const auto host = PageViewHostServices::host();
    m_captionBox = QRectF();
    if (m_orientation != Horizontal) {
        if (const auto step = tickStep(stepY))
            drawTicks(painter, R, oy, step->step, step->units);
        view->rcV = R;
        if (host)
            host->setRectLRuler(R);
        return;
    }
    const QString captionKey = unitCaptionKey(m_settings.nMode);
    const QString caption = captionKey.isEmpty() ? QString()
                                                 : platform::Strings::localized(captionKey);
    if (!caption.isEmpty())
        m_captionBox = labelBox(caption, R.origin).adjusted(0.0, 0.0, kCaptionGap, 0.0);
    if (const auto step = tickStep(stepX))
        drawTicks(painter, R, ox, step->step, step->units);
    if (!caption.isEmpty())
        drawLabel(painter, caption, R.origin, platform::Color::white());
    view->rcH = R;
    if (host)
        host->setRectTRuler(R);
}

void QUBRuler::drawTicks(QPainter& painter, const platform::Rect& rulerRect, float origin,
                         float step, long long units)
{
    const bool vertical = m_orientation != Horizontal;
    const double lo = vertical ? rulerRect.minY() : rulerRect.minX();
    const double hi = vertical ? rulerRect.maxY() : rulerRect.maxX();
    // No page is that far off: an origin beyond this is a broken transform, not a position.
    if (!std::isfinite(origin) || std::fabs(origin) > kOriginLimit)
        return;
    // Tick k stands k steps from the origin; counting starts over from 1 after each tenth tick
    // and the label grows by units on each. Ticks far outside the ruler are skipped by index, so
    // the work is bounded by the ruler's length whatever the origin.
    const auto drawTick = [&](long long k, double position) {
        const int count = k == 0 ? 0 : int((k - 1) % 10) + 1;
        const long long label = (k / 10) * units;
        const platform::Point p = vertical ? platform::Point{0.0, position}
                                           : platform::Point{position, 0.0};
        drawRulerLines(painter, p, rulerRect, count, label, vertical);
    };
    const auto firstIndex = [&](double distance) {
        return distance > kLabelReach ? static_cast<long long>((distance - kLabelReach) / step)
                                      : 0LL;
    };
    // Forward (right, or down the flipped vertical ruler) while before the far edge.
    for (long long k = firstIndex(lo - origin);; ++k) {
        const double position = double(origin) + double(k) * step;
        if (!(position < hi))
            break;
        drawTick(k, position);
    }
    // Backward while after the near edge; the tick at the origin is already drawn.
    for (long long k = std::max(1LL, firstIndex(origin - hi));; ++k) {
        const double position = double(origin) - double(k) * step;
        if (!(position > lo - kLabelReach))
            break;
        drawTick(k, position);
    }
}

void QUBRuler::drawRulerLines(QPainter& painter, const platform::Point& p,
                              const platform::Rect& rulerRect, int count, long long label,
                              bool vertical)
{
    const float L = vertical && m_settings.nMode == CLastRulerInfo::Millimetres ? 28.0f : 18.0f;
    const double R0 = vertical ? rulerRect.x() : rulerRect.y();
    double end = R0;
    if (count == 5)
        end = R0 + int(L * 0.5f);
    else if (count != 0 && count != 10)
        end = R0 + int(L * 0.75f);

    const QPointF from = vertical ? QPointF(rulerRect.maxX(), p.y) : QPointF(p.x, rulerRect.maxY());
    const QPointF to = vertical ? QPointF(end, p.y) : QPointF(p.x, end);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_settings.lLineColor.toQColor(), 1.0));
    painter.drawLine(from, to);
    painter.restore();

    if (count == 0 || count == 10) {
        const platform::Point at = vertical ? platform::Point{rulerRect.x(), p.y}
                                            : platform::Point{p.x + kLabelOffset, rulerRect.y()};
        const QString text = QString::number(label);
        if (!labelBox(text, at).intersects(m_captionBox))
            drawLabel(painter, text, at, m_settings.lTextColor);
    }
}
