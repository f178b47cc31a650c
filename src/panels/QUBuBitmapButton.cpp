/*
 * Keeps the on/off state in QAbstractButton's own check state and draws the button by hand. Clicks
 * arrive in nextCheckState, program changes in setState and disabling in changeEvent; where the
 * kind allows a change they call setChecked, and paintEvent reads the result.
 */
#include "panels/QUBuBitmapButton.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>

QUBuBitmapButton::QUBuBitmapButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // The check state carries the on/off state; which clicks change it is the kind's business.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void QUBuBitmapButton::setButtonType(std::uint16_t kind)
{
    m_kind = kind;
    if (m_kind == PushButton)
        setChecked(false);
}

void QUBuBitmapButton::setImages(const QPixmap& off, const QPixmap& on)
{
    m_off = off;
    m_on = on;
    updateGeometry();
    update();
}

void QUBuBitmapButton::setState(int state)
{
    if (!isEnabled() || m_kind == PushButton)
        return;
    setChecked(state != 0);
}

// Qt calls this on a click before it emits clicked, so handlers see the new state. A radio-like
// button that is on stays on when clicked again.
void QUBuBitmapButton::nextCheckState()
{
    switch (m_kind) {
    case ToggleButton: setChecked(!isChecked()); break;
    case RadioButton: setChecked(true); break;
    default: break;
    }
}

// The event arrives after the enabled flag has changed, so isEnabled() tells the new state.
// setChecked is called directly because setState refuses a disabled button.
void QUBuBitmapButton::changeEvent(QEvent* event)
{
    // A disabled toggle is off.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_kind == ToggleButton)
        setChecked(false);
    QAbstractButton::changeEvent(event);
}

QSize QUBuBitmapButton::sizeHint() const
{
    // Sizes are logical pixels: a 48x48 pixmap of ratio 2 counts as 24x24 and gives a 32x32 hint.
    const QSize picture = m_off.isNull() ? QSize(24, 24) : m_off.deviceIndependentSize().toSize();
    return picture + QSize(8, 8);
}

void QUBuBitmapButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void QUBuBitmapButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void QUBuBitmapButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on whole pixels and keeps the bezel inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // isDown() gives a push button the on look while it is held.
    const bool on = isChecked() || isDown();
    if (on) {
        painter.setPen(QColor(90, 90, 90));
        painter.setBrush(QColor(150, 150, 150));
        painter.drawRoundedRect(box, 4, 4);
    } else if (m_hovered && isEnabled()) {
        painter.setPen(QColor(140, 140, 140));
        painter.setBrush(QColor(215, 215, 215));
        painter.drawRoundedRect(box, 4, 4);
    }
    const QPixmap& source = on && !m_on.isNull() ? m_on : m_off;
    if (source.isNull())
        return;
    const QPixmap picture = isEnabled() ? source
                                        : QIcon(source).pixmap(source.size(), QIcon::Disabled);
    const QSizeF size = picture.deviceIndependentSize();
    const QPointF corner((width() - size.width()) / 2.0, (height() - size.height()) / 2.0);
    painter.drawPixmap(corner.toPoint(), picture);
}
