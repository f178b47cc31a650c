// A small landscape photo drawn for tests: a sky gradient, a sun at the right and a hill, and where
// asked a red post at the left, so that its orientation and any part moved or cut show.
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace jorv::test {

inline QImage scenePhoto(int w, int h, bool withPost = false)
{
    QImage image(w, h, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(200, 230, 250));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(w * 0.75, h * 0.25), h * 0.15, h * 0.15);
    painter.setBrush(QColor(40, 140, 60));
    painter.drawRect(0, int(h * 0.7), w, h - int(h * 0.7));
    if (withPost) {
        painter.setBrush(QColor(200, 30, 30));
        painter.drawRect(int(w * 0.12), int(h * 0.3), int(w * 0.06), int(h * 0.5));
    }
    return image;
}

} // namespace jorv::test
