/*
 * Keeps the tolerance a short whole number while it is typed, and steps it by arrow key and wheel.
 * ToleranceFormatter judges each edit before it takes effect; ToleranceField writes stepped values
 * itself and emits action, on which its owner can act.
 */
#include "enhancement/palette/ToleranceField.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <cmath>

namespace enhancement {

namespace {

// The wheel's delta in lines.
constexpr double kToleranceAnglePerLine = 120.0;

bool allDigits(const QString& text)
{
    // Only ASCII digits pass, which QChar::isDigit would not ensure; empty text passes too.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

panels::EditVerdict ToleranceFormatter::isPartialStringValid(bool hasNegative, int maxChars,
                                                             const panels::ProposedEdit& edit)
{
    if (hasNegative && edit.proposed == QLatin1String("-"))
        return {};
    // Length is judged first, so a fourth character is refused without a message even when it is a
    // letter.
    if (edit.proposed.size() > maxChars)
        return {false, {}};
    // The caret has not moved past where the edit began, so nothing was typed: a deletion is
    // accepted.
    if (edit.caret <= edit.originalLocation)
        return {};
    if (!allDigits(edit.typed()))
        return {false, QLatin1String(panels::FormatterErrors::kNotInteger)};
    return {};
}

panels::EditVerdict ToleranceFormatter::judge(const panels::ProposedEdit& edit) const
{
    return isPartialStringValid(false, maxCharsAllowed(), edit);
}

ToleranceField::ToleranceField(QWidget* parent)
    : QUBMac_Edtr_TextField(parent)
{
    setMyState(m_min, m_max, m_step, false);
}

std::optional<int> ToleranceField::wheelValue(int value, double delta)
{
    // At the ends the value wraps: one line down from 0 gives 255, one line up from 255 gives 0.
    // Less than one line either way gives no value.
    if (delta <= -1) {
        if (value == 0)
            return int(delta + 256);
        const int t = int(value + delta);
        return t <= -1 ? t + 258 : t;
    }
    if (delta >= 1) {
        if (value == 255)
            return int(delta - 1);
        const int t = int(value + delta);
        return t >= 256 ? t - 254 : t;
    }
    return std::nullopt;
}

void ToleranceField::keyReleaseEvent(QKeyEvent* event)
{
    // The field steps even when it is not editable, as the palette's field always has.
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    const float value = arrowStep(floatValue(), m_min, m_max, m_step, event->key() == Qt::Key_Up);
    // The field shows whole numbers, so any fraction is dropped.
    setText(QString::number(int(std::trunc(value))));
    emit action();
    event->accept();
}

void ToleranceField::wheelEvent(QWheelEvent* event)
{
    // Sideways scrolling is left to the parent widget.
    if (event->angleDelta().x() != 0) {
        event->ignore();
        return;
    }
    event->accept();
    const double delta = event->angleDelta().y() / kToleranceAnglePerLine;
    // An angle of 240 is two lines and takes 10 to 12; an angle of 60 is half a line and leaves
    // the text alone, though action is still emitted.
    if (const auto next = wheelValue(text().toInt(), delta))
        setText(QString::number(*next));
    emit action();
}

} // namespace enhancement
