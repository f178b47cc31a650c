#include "gallery/GalleryButtonFaces.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace gallery {

namespace {

QPixmap face(const QString& label, QSize size, bool on)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bezel(0, 0, 0, size.height());
    bezel.setColorAt(0.0, on ? QColor(120, 150, 200) : QColor(235, 235, 235));
    bezel.setColorAt(1.0, on ? QColor(70, 100, 160) : QColor(180, 180, 180));
    painter.setPen(QColor(110, 110, 110));
    painter.setBrush(bezel);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(label.size() > 3 ? 9 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(on ? Qt::white : QColor(40, 40, 40));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, label);
    return pixmap;
}

} // namespace

std::pair<QPixmap, QPixmap> buttonFace(const QString& label, QSize size)
{
    return {face(label, size, false), face(label, size, true)};
}

void setPanelLook(QWidget& window, const QString& objectName, const QString& title)
{
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

} // namespace gallery
