#include "app/windows/QUBNoTiltlebarWindow.h"

#include "platform/WindowFrame.h"

#include <QMouseEvent>
#include <QWindow>

QUBNoTiltlebarWindow::QUBNoTiltlebarWindow(QWidget* above)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // Not transient for the backdrop: a window system that raises a window's owner with it would
    // bring the backdrop over the page windows. The level keeps the panel in front instead.
    (void)above;
    // A floating panel stays up while the designer is inactive and may take the keyboard.
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    // Its buttons' tool tips show from the start, not only once the panel has been clicked.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundColor(panelGrey());
    // A floating panel stays in front of the page windows.
    platform::WindowFrame::setLevel(this, platform::WindowFrame::kFloatingLevel);
}

QColor QUBNoTiltlebarWindow::panelGrey()
{
    return QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f);
}

void QUBNoTiltlebarWindow::setBackgroundColor(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void QUBNoTiltlebarWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QUBNoTiltlebarWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void QUBNoTiltlebarWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
