/*
 * Turns arrow key releases and vertical wheel turns into steps of the number in the field. Both
 * handlers parse the current text, compute the new value in a static function that clamps it,
 * write it back and then emit the action, so receivers already find the new text. The text itself
 * is the only store of the value.
 */
#include "panels/widgets/QUBMac_Edtr_TextField.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The wheel's delta in lines, as the platform the fields come from reports it.
constexpr double kAnglePerLine = 120.0;

} // namespace

QUBMac_Edtr_TextField::QUBMac_Edtr_TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void QUBMac_Edtr_TextField::setMyState(float fMin, float fMax, float fStep, bool bType)
{
    m_fMinimum = fMin;
    m_fMaximum = fMax;
    m_fStepSize = fStep;
    m_bFloatType = bType;
}

float QUBMac_Edtr_TextField::floatValue() const
{
    // Text that is not a number reads as 0, so a step from an empty field starts there.
    return text().toFloat();
}

float QUBMac_Edtr_TextField::arrowStep(float value, float minimum, float maximum, float step,
                                       bool up)
{
    // The last step may be shorter: 9.5 plus 1 with a maximum of 10 gives 10.
    if (up)
        return value == maximum ? maximum : std::min(maximum, value + step);
    return value == minimum ? minimum : std::max(minimum, value - step);
}

std::optional<float> QUBMac_Edtr_TextField::wheelStep(float value, float minimum, float maximum,
                                                      float delta)
{
    // Only the bound in the direction of travel is applied.
    if (delta <= -1)
        return std::max(minimum, value + delta);
    if (delta >= 1)
        return std::min(maximum, value + delta);
    return std::nullopt;
}

void QUBMac_Edtr_TextField::showValue(float value)
{
    // Truncation goes toward zero, so -2.7 shows as -2.
    if (m_bFloatType)
        setText(QString::number(double(value)));
    else
        setText(QString::number(static_cast<long long>(std::trunc(value))));
}

void QUBMac_Edtr_TextField::keyReleaseEvent(QKeyEvent* event)
{
    const bool up = event->key() == Qt::Key_Up;
    if (!isEditable() || (!up && event->key() != Qt::Key_Down)) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    showValue(arrowStep(floatValue(), m_fMinimum, m_fMaximum, m_fStepSize, up));
    emit action();
    event->accept();
}

void QUBMac_Edtr_TextField::wheelEvent(QWheelEvent* event)
{
    if (!isEditable() || event->angleDelta().x() != 0) {
        // Ignored, the event can go on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    // An angle of 240 makes 2 lines, which changes the value by 2 whatever the step size.
    const float delta = float(event->angleDelta().y() / kAnglePerLine);
    const float value = floatValue();
    // A turn of less than a line keeps the value, yet the text is rewritten and the action still
    // sent.
    showValue(wheelStep(value, m_fMinimum, m_fMaximum, delta).value_or(value));
    emit action();
}
