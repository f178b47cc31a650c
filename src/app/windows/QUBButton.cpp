/*
 * Draws a push button whose bezel follows the pointer and which can be stretched to the left and
 * back. Enter and leave events switch the bezel style, and the style decides whether paintEvent
 * draws a flat square or leaves the work to Qt. Move and resize events renew the tracking tag,
 * also when the width methods cause them, and m_iClicked records which of those two methods may
 * run next.
 */
#include "app/windows/QUBButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

int nextTrackingTag()
{
    // One counter serves all buttons, so two frame changes never share a tag.
    static int tag = 0;
    return ++tag;
}

} // namespace

QUBButton::QUBButton(const QRect& frame, const QString&, QWidget* parent)
    : QPushButton(parent)
{
    // Entering and leaving switch the bezel; the window system already passes the first click of
    // an inactive window on to the button.
    setAttribute(Qt::WA_Hover);
    if (frame.isValid())
        setGeometry(frame);
}

QUBButton::~QUBButton()
{
    m_qubTrackingTag = 0;
}

void QUBButton::setBezelStyle(int style)
{
    if (m_bezelStyle == style)
        return;
    m_bezelStyle = style;
    update();
}

void QUBButton::mouseEntered()
{
    if (isEnabled())
        setBezelStyle(kShadowlessSquareBezel);
}

void QUBButton::mouseExited()
{
    if (isEnabled())
        setBezelStyle(kThickSquareBezel);
}

void QUBButton::enterEvent(QEnterEvent* event)
{
    mouseEntered();
    QPushButton::enterEvent(event);
}

void QUBButton::leaveEvent(QEvent* event)
{
    mouseExited();
    QPushButton::leaveEvent(event);
}

void QUBButton::buttonFrameChanged()
{
    m_qubTrackingTag = 0;
    if (window() != this)
        m_qubTrackingTag = nextTrackingTag();
}

void QUBButton::moveEvent(QMoveEvent* event)
{
    buttonFrameChanged();
    QPushButton::moveEvent(event);
}

void QUBButton::resizeEvent(QResizeEvent* event)
{
    buttonFrameChanged();
    QPushButton::resizeEvent(event);
}

void QUBButton::redisplayInParent(const QRect& area)
{
    if (QWidget* parent = parentWidget())
        parent->update(area);
}

void QUBButton::increaseWidth()
{
    if (m_iClicked != 0)
        return;
    const QRect frame = geometry();
    // With x 100 and width 60 this gives x 90 and width 70, so the right edge stays at 160.
    const QRect widened(frame.x() - kWidening, frame.y(), frame.width() + kWidening,
                        frame.height());
    setGeometry(widened);
    redisplayInParent(widened);
    m_iClicked = 1;
}

void QUBButton::decreaseWidth()
{
    if (m_iClicked != 1)
        return;
    const QRect frame = geometry();
    setGeometry(frame.x() + kWidening, frame.y(), frame.width() - kWidening, frame.height());
    // The old, wider frame is repainted, because the strip given up on the left now shows the
    // parent.
    redisplayInParent(frame);
    m_iClicked = 0;
}

void QUBButton::paintEvent(QPaintEvent* event)
{
    if (m_bezelStyle != kShadowlessSquareBezel) {
        QPushButton::paintEvent(event);
        return;
    }
    // The shadowless square bezel: a flat lit square under the title.
    QPainter painter(this);
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(isDown() ? QColor(170, 170, 170) : QColor(225, 225, 225));
    // The outline reaches one pixel past the rectangle, so a 60 by 20 button draws 59 by 19 to
    // keep its right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::Flat;
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}
