#include "editor/manual/BSPCurve.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace editor {

BSPCurve::BSPCurve(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setMouseTracking(false);
    // Keys arrive through the curves tool, which hands them on.
    setFocusPolicy(Qt::NoFocus);
    m_curve.recompute();
}

void BSPCurve::setViewColor(const QColor& color)
{
    m_nsCLRColor = color;
    update();
}

void BSPCurve::reset()
{
    m_curve.reset();
    update();
}

void BSPCurve::changed()
{
    m_curve.recompute();
    if (m_updateImage)
        m_updateImage();
    update();
}

void BSPCurve::afterChange()
{
    if (m_curve.takeChanged() && m_updateImage)
        m_updateImage();
    if (m_curve.getNumPoints() == 2 && !m_curve.dragging() && m_showPos) {
        const auto& x = m_curve.getXCoords();
        const auto& y = m_curve.getYCoords();
        m_showPos(int(std::trunc(x.front())), 255 - int(std::trunc(y.front())));
    }
    update();
}

void BSPCurve::keyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && m_curve.deleteActivePoint())
        afterChange();
}

void BSPCurve::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_curve.mouseDown(event->position()))
        update();
}

void BSPCurve::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const auto shown = m_curve.mouseDragged(event->position());
    if (!shown)
        return;
    if (m_showPos)
        m_showPos(shown->first, shown->second);
    afterChange();
}

void BSPCurve::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_curve.dragging())
        return;
    m_curve.mouseUp();
    update();
}

void BSPCurve::leaveEvent(QEvent* /*event*/)
{
    m_curve.mouseExited();
}

void BSPCurve::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPen pen(m_nsCLRColor, 0);
    painter.setPen(pen);
    // The quarter grid.
    for (int i = 0; i <= 4; ++i) {
        const double x = std::min(kSize * i / 4.0, kSize - 0.5);
        painter.drawLine(QPointF(x, 0), QPointF(x, kSize));
        painter.drawLine(QPointF(0, x), QPointF(kSize, x));
    }
    const auto& px = m_curve.getXCoords();
    const auto& py = m_curve.getYCoords();
    // The flat extensions from the edges to the end points.
    painter.drawLine(QPointF(0, py.front()), QPointF(px.front(), py.front()));
    painter.drawLine(QPointF(255, py.back()), QPointF(px.back(), py.back()));
    // The control points' marks.
    const auto mark = [&](double x, double y) {
        painter.fillRect(QRectF(x, y, 3, 3), m_nsCLRColor);
    };
    const int last = m_curve.getNumPoints() - 1;
    mark(std::trunc(px.front()), std::trunc(py.front()) - 3);
    mark(std::trunc(px.back()) - 3, std::trunc(py.back()));
    for (int i = 1; i < last; ++i)
        mark(std::trunc(px[std::size_t(i)]) - 1, std::trunc(py[std::size_t(i)]) - 1);
    // The curve through its samples.
    QPainterPath path(QPointF(std::trunc(px.front()), std::trunc(py.front())));
    for (const QPointF& s : m_curve.samples())
        path.lineTo(s);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, pen);
}

} // namespace editor
