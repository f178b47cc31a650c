// Small drawing helpers the shipped pictures share: a repeatable random sequence, soft round
// spots, gradients from stop lists and the picture canvases.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace jorv::starter {

// A repeatable sequence of numbers in [0, 1): the same pictures on every run and machine.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed)
        : m_state(seed)
    {
    }
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

// An opaque canvas for JPEG pictures, or a transparent one with straight alpha for PNG pictures.
inline QImage opaqueCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
inline QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A painter with smooth edges and picture scaling.
inline void smooth(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

template <class Gradient>
void addStops(Gradient& gradient, std::initializer_list<std::pair<double, QColor>> stops)
{
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
}

// A round spot of the colour that fades out towards its rim.
inline void softSpot(QPainter& painter, QPointF centre, double radius, QColor colour)
{
    QRadialGradient gradient(centre, radius);
    QColor rim = colour;
    rim.setAlpha(0);
    addStops(gradient, {{0.0, colour}, {0.55, colour}, {1.0, rim}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

// A heart filling the box, its point at the bottom.
inline QPainterPath heartPath(const QRectF& box)
{
    const auto at = [&box](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path(at(0.5, 0.92));
    path.cubicTo(at(0.3, 0.76), at(0.03, 0.58), at(0.04, 0.33));
    path.cubicTo(at(0.05, 0.12), at(0.2, 0.05), at(0.3, 0.05));
    path.cubicTo(at(0.4, 0.05), at(0.47, 0.11), at(0.5, 0.2));
    path.cubicTo(at(0.53, 0.11), at(0.6, 0.05), at(0.7, 0.05));
    path.cubicTo(at(0.8, 0.05), at(0.95, 0.12), at(0.96, 0.33));
    path.cubicTo(at(0.97, 0.58), at(0.7, 0.76), at(0.5, 0.92));
    path.closeSubpath();
    return path;
}

// A star of the points around centre, its inner corners at inner times the outer radius.
inline QPainterPath starPath(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : outer * inner;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace jorv::starter
