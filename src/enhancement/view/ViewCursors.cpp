#include "enhancement/view/ViewCursors.h"

#include <QPainter>
#include <QPixmap>

namespace enhancement {

namespace {

constexpr int kCursorSide = 24;

// A pen nib pointing down-left; the hot spot at its tip (half the width, a fifth of the height
// in the original pictures, kept here).
QCursor penCursor(bool region, bool firstNode)
{
    QPixmap picture(kCursorSide, kCursorSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(region ? QColor(255, 200, 60) : QColor(220, 220, 220));
    const QPointF tip(kCursorSide * 0.5, kCursorSide / 5.0);
    QPolygonF nib;
    nib << tip << QPointF(tip.x() + 5, tip.y() + 9) << QPointF(tip.x() + 2, tip.y() + 16)
        << QPointF(tip.x() - 2, tip.y() + 16) << QPointF(tip.x() - 5, tip.y() + 9);
    painter.drawPolygon(nib);
    if (firstNode)
        painter.drawEllipse(QPointF(tip.x() + 8, tip.y() + 3), 2.5, 2.5);
    painter.end();
    return QCursor(picture, int(tip.x()), int(tip.y()));
}

QCursor circleCursor(const QColor& colour)
{
    QPixmap picture(kCursorSide, kCursorSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    painter.drawEllipse(QRectF(4, 4, kCursorSide - 8, kCursorSide - 8));
    painter.drawLine(kCursorSide / 2, 8, kCursorSide / 2, kCursorSide - 8);
    painter.drawLine(8, kCursorSide / 2, kCursorSide - 8, kCursorSide / 2);
    painter.end();
    return QCursor(picture, kCursorSide / 2, kCursorSide / 2);
}

} // namespace

QCursor cursorForName(const QString& name)
{
    if (name == QLatin1String("Pen_1") || name == QLatin1String("Pen_3"))
        return penCursor(true, name.endsWith(QLatin1Char('3')));
    if (name == QLatin1String("Pen_2") || name == QLatin1String("Pen_4"))
        return penCursor(false, name.endsWith(QLatin1Char('4')));
    if (name == QLatin1String("Clone"))
        return circleCursor(Qt::black);
    if (name.startsWith(QLatin1String("Free_Hand")))
        return QCursor(Qt::CrossCursor);
    if (name == QLatin1String("Open_hand"))
        return QCursor(Qt::OpenHandCursor);
    return QCursor(Qt::ArrowCursor);
}

} // namespace enhancement
