// The shipped frames: landscape PNG pictures with alpha. Each is drawn opaque first, so that no
// edge of the frame itself ends in the window band's alpha, then its rectangular window gets the
// window alpha without smoothing: the renderer shows the photo exactly there. The frame is
// stretched (and turned for portrait photos) by the renderer, so everything lies along the sides.
#include "StarterDrawing.h"
#include "StarterPictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

namespace jorv::starter {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

enum class Side { Top, Bottom, Left, Right };
constexpr Side kSides[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};

// The band of a side between the picture's edge and the window, mitred at the corners.
QPolygonF band(Side side, const QRectF& outer, const QRectF& window)
{
    switch (side) {
    case Side::Top:
        return QPolygonF({outer.topLeft(), outer.topRight(), window.topRight(), window.topLeft()});
    case Side::Bottom:
        return QPolygonF(
            {outer.bottomLeft(), outer.bottomRight(), window.bottomRight(), window.bottomLeft()});
    case Side::Left:
        return QPolygonF(
            {outer.topLeft(), window.topLeft(), window.bottomLeft(), outer.bottomLeft()});
    case Side::Right:
        return QPolygonF(
            {outer.topRight(), window.topRight(), window.bottomRight(), outer.bottomRight()});
    }
    return {};
}

// From the picture's edge to the window's edge across the side's band.
QLinearGradient across(Side side, const QRectF& outer, const QRectF& window)
{
    switch (side) {
    case Side::Top: return QLinearGradient(0, outer.top(), 0, window.top());
    case Side::Bottom: return QLinearGradient(0, outer.bottom(), 0, window.bottom());
    case Side::Left: return QLinearGradient(outer.left(), 0, window.left(), 0);
    case Side::Right: return QLinearGradient(outer.right(), 0, window.right(), 0);
    }
    return {};
}

QRect windowOf(int border)
{
    return QRect(border, border, kWidth - 2 * border, kHeight - 2 * border);
}

// Cuts the window: the window alpha, set without smoothing.
void cutWindow(QImage& image, const QRect& window)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window, QColor(255, 255, 255, kFrameWindowAlpha));
}

// The frame: the whole picture opaque in the base colour, what draw adds, then the window.
QImage frame(QColor base, const QRect& window, const std::function<void(QPainter&)>& draw)
{
    QImage image = transparentCanvas(kWidth, kHeight);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), base);
        smooth(painter);
        draw(painter);
    }
    cutWindow(image, window);
    return image;
}

// A thin line just outside the window, width pixels wide.
void lip(QPainter& painter, const QRect& window, int width, QColor colour)
{
    painter.fillRect(window.adjusted(-width, -width, width, width), colour);
}

QImage whiteMat()
{
    const QRect window = windowOf(96);
    return frame(QColor(250, 249, 245), window, [&](QPainter& painter) {
        painter.setPen(QPen(QColor(214, 210, 200), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1.5, 1.5, kWidth - 3, kHeight - 3));
        lip(painter, window, 5, QColor(226, 222, 212));
    });
}

QImage blackMat()
{
    const QRect window = windowOf(90);
    return frame(QColor(30, 30, 33), window, [&](QPainter& painter) {
        painter.fillRect(window.adjusted(-22, -22, 22, 22), QColor(235, 235, 235));
        painter.fillRect(window.adjusted(-19, -19, 19, 19), QColor(30, 30, 33));
    });
}

QImage gold()
{
    const QRect window = windowOf(74);
    const QRectF outer(0, 0, kWidth, kHeight);
    return frame(QColor(150, 110, 40), window, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        for (Side side : kSides) {
            QLinearGradient gradient = across(side, outer, window);
            addStops(gradient,
                     {{0.0, QColor(118, 82, 22)},
                      {0.3, QColor(232, 196, 98)},
                      {0.5, QColor(255, 236, 164)},
                      {0.72, QColor(198, 146, 48)},
                      {1.0, QColor(104, 70, 18)}});
            painter.setBrush(gradient);
            painter.drawPolygon(band(side, outer, window));
        }
        lip(painter, window, 4, QColor(86, 56, 12));
    });
}

// Grain lines along a side of the wooden frame, clipped to its band.
void grain(QPainter& painter, Side side, const QRectF& outer, const QRectF& window,
           Sequence& random)
{
    const QPolygonF area = band(side, outer, window);
    painter.save();
    QPainterPath clip;
    clip.addPolygon(area);
    painter.setClipPath(clip);
    const bool horizontal = side == Side::Top || side == Side::Bottom;
    const QRectF box = area.boundingRect();
    const double depth = horizontal ? box.height() : box.width();
    const double length = horizontal ? box.width() : box.height();
    // Straight grain: rows (or columns) repeat along the side, which keeps the file small.
    for (int line = 0; line < 18; ++line) {
        const double at = random.next() * depth;
        const bool dark = random.next() < 0.6;
        painter.setPen(QPen(dark ? QColor(86, 50, 24, 110) : QColor(196, 140, 88, 90),
                            random.between(1.0, 3.0)));
        if (horizontal)
            painter.drawLine(QPointF(box.left(), box.top() + at),
                             QPointF(box.left() + length, box.top() + at));
        else
            painter.drawLine(QPointF(box.left() + at, box.top()),
                             QPointF(box.left() + at, box.top() + length));
    }
    painter.restore();
}

QImage wood()
{
    const QRect window = windowOf(84);
    const QRectF outer(0, 0, kWidth, kHeight);
    return frame(QColor(132, 84, 46), window, [&](QPainter& painter) {
        Sequence random(31);
        painter.setPen(Qt::NoPen);
        for (Side side : kSides) {
            QLinearGradient gradient = across(side, outer, window);
            addStops(gradient,
                     {{0.0, QColor(116, 72, 38)},
                      {0.45, QColor(156, 104, 60)},
                      {1.0, QColor(108, 66, 34)}});
            painter.setBrush(gradient);
            painter.drawPolygon(band(side, outer, window));
            grain(painter, side, outer, window, random);
        }
        // The mitres where two sides meet.
        painter.setPen(QPen(QColor(70, 40, 18), 2));
        painter.drawLine(outer.topLeft(), QRectF(window).topLeft());
        painter.drawLine(outer.topRight(), QRectF(window).topRight());
        painter.drawLine(outer.bottomLeft(), QRectF(window).bottomLeft());
        painter.drawLine(outer.bottomRight(), QRectF(window).bottomRight());
        lip(painter, window, 5, QColor(72, 42, 20));
    });
}

QImage filmstrip()
{
    const QRect window(44, 124, kWidth - 88, kHeight - 248);
    return frame(QColor(20, 20, 20), window, [](QPainter& painter) {
        // The sprocket holes let the page show through: fully transparent, square edges.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int x = 30; x + 34 <= kWidth - 20; x += 80) {
            painter.fillRect(QRect(x, 38, 34, 48), Qt::transparent);
            painter.fillRect(QRect(x, kHeight - 86, 34, 48), Qt::transparent);
        }
    });
}

QImage confetti()
{
    const QRect window = windowOf(92);
    return frame(QColor(176, 210, 234), window, [&](QPainter& painter) {
        Sequence random(5);
        const QColor colours[] = {QColor(250, 128, 114), QColor(255, 214, 90),
                                  QColor(255, 255, 255), QColor(120, 200, 150),
                                  QColor(150, 120, 210)};
        painter.setPen(Qt::NoPen);
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, kWidth, kHeight));
        QPainterPath inner;
        inner.addRect(QRectF(window.adjusted(-10, -10, 10, 10)));
        painter.setClipPath(outside.subtracted(inner));
        for (int i = 0; i < 220; ++i) {
            const QPointF centre(random.next() * kWidth, random.next() * kHeight);
            painter.setBrush(colours[int(random.next() * 5) % 5]);
            const double r = random.between(5.0, 13.0);
            painter.drawEllipse(centre, r, r);
        }
        painter.setClipping(false);
        lip(painter, window, 6, QColor(255, 255, 255));
    });
}

} // namespace

std::vector<StarterPicture> framePictures()
{
    return {
        {"Borders/Classic/WhiteMat.png", whiteMat}, {"Borders/Classic/BlackMat.png", blackMat},
        {"Borders/Classic/Gold.png", gold},         {"Borders/Classic/Wood.png", wood},
        {"Borders/Fun/Filmstrip.png", filmstrip},   {"Borders/Fun/Confetti.png", confetti},
    };
}

} // namespace jorv::starter
