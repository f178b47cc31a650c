/*
 * Tells the user's changes of a slider from those made in code, and handles resets to the cutoff.
 * A slider action raises m_userChange; the valueChanged that follows consumes it and emits
 * action(). Painting also serves the mouse: it passes the handle's rectangle to drawKnob(), which
 * stores it as the area the next press is tested against.
 */
#include "panels/widgets/TECustomSlider.h"

#include "platform/NotificationCenter.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>
#include <utility>

TECustomSlider::TECustomSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { m_userChange = true; });
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (std::exchange(m_userChange, false))
            emit action();
    });
}

bool TECustomSlider::setSliderAttributes(const QColor& above, const QColor& below, float cutoff)
{
    m_threshold = cutoff;
    setSliderCustomColor(above);
    setSliderDefaultColor(below);
    update();
    return true;
}

void TECustomSlider::postMouseUp()
{
    platform::NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(kMouseUpNotification), this);
}

void TECustomSlider::resetToCutoff()
{
    // With the flag down, setValue() emits no action() through valueChanged, so the explicit one
    // below is the only one, and it is sent even when the value was already there.
    m_userChange = false;
    // Truncation goes toward zero: a cutoff of 2.7 gives 2, and -2.7 gives -2.
    setValue(int(std::trunc(m_threshold)));
    emit action();
    postMouseUp();
}

void TECustomSlider::mousePressEvent(QMouseEvent* event)
{
    m_tracking = false;
    if (!isEnabled())
        return;
    // Control on the Mac is Meta here.
    const bool control = event->modifiers().testFlag(Qt::MetaModifier);
    const bool onKnob = m_knobRect.contains(event->position());
    if (event->button() == Qt::RightButton) {
        if (onKnob)
            resetToCutoff();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // In continuous mode a Control press never reaches QSlider; off the knob it does nothing.
    if (m_continuous && control) {
        if (onKnob)
            resetToCutoff();
        return;
    }
    m_tracking = true;
    // Outside continuous mode the Control press tracks as usual, and the reset waits for the
    // release.
    m_controlClick = control && !m_continuous;
    QSlider::mousePressEvent(event);
}

void TECustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    QSlider::mouseReleaseEvent(event);
    // An action that left the value unchanged sent no valueChanged, so its flag would still be up
    // and a later setValue() from code would pass for the user's.
    m_userChange = false;
    // The button is tested first, so releasing another button leaves m_tracking set for the left
    // one.
    if (event->button() != Qt::LeftButton || !std::exchange(m_tracking, false) || m_continuous)
        return;
    if (m_controlClick)
        resetToCutoff();
    else
        postMouseUp();
}

void TECustomSlider::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button resets; no context menu.
    event->accept();
}

std::optional<QColor> TECustomSlider::ringColor() const
{
    const auto value = float(this->value());
    // A fractional cutoff is never matched: with 2.5, the value 2 takes the default colour and 3
    // the custom one.
    if (value == m_threshold)
        return std::nullopt;
    const QColor& color = value < m_threshold ? m_defaultColor : m_customColor;
    if (!color.isValid())
        return std::nullopt;
    return color;
}

void TECustomSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRectF knob = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                                this);
    // The toolkit draws the groove and the tick marks; the knob is ours.
    option.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    drawKnob(painter, knob);
}
