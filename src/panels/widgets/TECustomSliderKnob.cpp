// The custom slider's knob: a round blue knob with a ring in the colour of the value's side of the
// cutoff.
#include "panels/widgets/TECustomSlider.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

// The knob picture, drawn once: a lit blue sphere.
const QPixmap& knobPicture()
{
    static const QPixmap picture = [] {
        constexpr int kSize = 64;
        QPixmap pixmap(kSize, kSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient light(kSize * 0.38, kSize * 0.32, kSize * 0.62);
        light.setColorAt(0, QColor(214, 232, 255));
        light.setColorAt(0.45, QColor(70, 130, 230));
        light.setColorAt(1, QColor(18, 52, 140));
        painter.setPen(QPen(QColor(14, 38, 100), 2));
        painter.setBrush(light);
        painter.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
        return pixmap;
    }();
    return picture;
}

} // namespace

void TECustomSlider::drawKnob(QPainter& painter, const QRectF& knob)
{
    m_knobRect = knob;
    const QRectF r = knob.adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture keeps its round shape in the middle of the rectangle.
    const double side = std::min(r.width(), r.height());
    const QRectF square(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.drawPixmap(square, knobPicture(), knobPicture().rect());
    const std::optional<QColor> ring = ringColor();
    if (!ring)
        return;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(r.center(), r.height() / 2 - 4, r.height() / 2 - 4);
    path.addEllipse(r.center(), r.height() / 2 - 2, r.height() / 2 - 2);
    painter.fillPath(path, *ring);
}
