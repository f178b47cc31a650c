#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

QRect mainScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Whole points toward zero, as a frame of the window system.
int whole(double value)
{
    return int(std::trunc(value));
}

} // namespace

Rect WindowFrame::fromQtScreenRect(const QRectF& rect)
{
    const QRect main = mainScreenGeometry();
    return {rect.x() - main.x(), double(main.y() + main.height()) - (rect.y() + rect.height()), rect.width(),
            rect.height()};
}

QRectF WindowFrame::toQtScreenRect(const Rect& rect)
{
    const QRect main = mainScreenGeometry();
    return {rect.x() + main.x(), double(main.y() + main.height()) - (rect.y() + rect.height()), rect.width(),
            rect.height()};
}

Rect WindowFrame::screenFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromQtScreenRect(screen->geometry()) : Rect();
}

Rect WindowFrame::screenVisibleFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromQtScreenRect(screen->availableGeometry()) : Rect();
}

Rect WindowFrame::frame(const QWidget* window)
{
    if (!window)
        return {};
    // A window never shown has no decorations yet: its geometry is its frame.
    const QRect qt = window->isVisible() || window->testAttribute(Qt::WA_WState_Created) ? window->frameGeometry()
                                                                                        : window->geometry();
    return fromQtScreenRect(qt);
}

void WindowFrame::setFrame(QWidget* window, const Rect& frame, bool display)
{
    if (!window)
        return;
    const QRectF qt = toQtScreenRect(frame);
    // The decorations the window system adds around the client area come off the frame.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const int left = inner.x() - outer.x();
    const int top = inner.y() - outer.y();
    const int right = outer.right() - inner.right();
    const int bottom = outer.bottom() - inner.bottom();
    const int x = whole(qt.x());
    const int y = whole(qt.y());
    const int width = std::max(0, whole(frame.width()) - left - right);
    const int height = std::max(0, whole(frame.height()) - top - bottom);
    window->setGeometry(x + left, y + top, width, height);
    if (display)
        window->repaint();
}

bool WindowFrame::isVisible(const QWidget* window)
{
    return window && window->isVisible();
}

void WindowFrame::orderFront(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
}

void WindowFrame::orderOut(QWidget* window)
{
    if (window)
        window->hide();
}

void WindowFrame::makeKeyAndOrderFront(QWidget* window)
{
    if (!window)
        return;
    orderFront(window);
    window->activateWindow();
}

} // namespace platform
