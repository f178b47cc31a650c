#include "enhancement/view/OutlineOverlay.h"

#include <algorithm>
#include <cmath>

namespace enhancement {

void OutlineOverlay::begin(const QSize& size)
{
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
}

void OutlineOverlay::plotLine(QPointF a, QPointF b, bool black)
{
    const int width = m_image.width();
    const int height = m_image.height();
    if (std::max(a.x(), b.x()) < 0 || std::min(a.x(), b.x()) >= width || std::max(a.y(), b.y()) < 0
        || std::min(a.y(), b.y()) >= height)
        return;
    const QRgb colour = black ? 0xff000000u : 0xffffffffu;
    auto* pixels = reinterpret_cast<QRgb*>(m_image.bits());
    const qsizetype stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // In 1/65536 pixels: a step costs two additions, a pixel's place two shifts (which floor).
    constexpr double kOne = 65536.0;
    const qint64 x0 = qint64(std::floor(a.x() * kOne));
    const qint64 y0 = qint64(std::floor(a.y() * kOne));
    const qint64 dx = qint64(std::floor(b.x() * kOne)) - x0;
    const qint64 dy = qint64(std::floor(b.y() * kOne)) - y0;
    const qint64 steps = (std::max(std::abs(dx), std::abs(dy)) + 0xffff) >> 16;
    const qint64 stepX = steps > 0 ? dx / steps : 0;
    const qint64 stepY = steps > 0 ? dy / steps : 0;
    qint64 x = x0;
    qint64 y = y0;
    // The end is the next line's start: left to it, so each pixel of an outline is set once. A line
    // without length is its one pixel.
    for (qint64 i = 0; i < std::max<qint64>(steps, 1); ++i, x += stepX, y += stepY) {
        const qint64 column = x >> 16;
        const qint64 row = y >> 16;
        if (column >= 0 && column < width && row >= 0 && row < height)
            pixels[row * stride + column] = colour;
    }
}

} // namespace enhancement
