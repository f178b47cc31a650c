#include "panels/widgets/TextField.h"

#include "panels/widgets/PartialFormatter.h"
#include "platform/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One notch of a mouse wheel in Qt's eighths of a degree: a delta of 1 on the platform.
constexpr double kNotch = 120.0;

} // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    PartialFormatter::recordEdits(this);
}

void TextField::setMaxMinVal(int highest, int lowest)
{
    m_max = highest;
    m_min = lowest;
    m_ranged = true;
}

void TextField::setIntValue(int value)
{
    const QString shown = QString::number(value);
    if (text() != shown)
        setText(shown);
}

bool TextField::mayStep() const
{
    return m_ranged && isEnabled() && (!isReadOnly() || m_respondIfNotEditable);
}

void TextField::finishStep(int value)
{
    setIntValue(value);
    if (m_sendAction)
        emit stepped();
}

void TextField::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !mayStep())
        return;
    const std::optional<int> code = platform::Keys::macKeyCode(*event);
    if (code != platform::Keys::kUpArrow && code != platform::Keys::kDownArrow)
        return;
    const int value = std::clamp(intValue(), m_min, m_max);
    if (code == platform::Keys::kUpArrow)
        finishStep(value == m_max ? value : value + 1);
    else
        finishStep(value == m_min ? value : value - 1);
}

void TextField::wheelEvent(QWheelEvent* event)
{
    if (!mayStep()) {
        QLineEdit::wheelEvent(event);
        return;
    }
    event->accept();
    // A wheel turned sideways (or a tilt of the trackpad) does nothing at all.
    if (event->angleDelta().x() != 0)
        return;
    const double delta = event->angleDelta().y() / kNotch;
    int value = intValue();
    if (delta <= -1)
        value = std::max(int(std::trunc(std::clamp(value, m_min, m_max) + delta)), m_min);
    else if (delta >= 1)
        value = std::min(int(std::trunc(value + delta)), m_max);
    finishStep(value);
}

void TextField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_entered || event->button() != Qt::LeftButton)
        return;
    // The caret put where the click went would leave the shown value in place: a "0" and a typed
    // "25" would make "250" (refused beyond the range, leaving "20").
    m_entered = true;
    m_enteringPress = event->position().toPoint();
    selectAll();
}

void TextField::mouseMoveEvent(QMouseEvent* event)
{
    // The hand's tremble during that click keeps the selection; a real drag selects as ever.
    if (m_enteringPress
        && (event->position().toPoint() - *m_enteringPress).manhattanLength()
            < QApplication::startDragDistance())
        return;
    m_enteringPress.reset();
    QLineEdit::mouseMoveEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event)
{
    m_enteringPress.reset();
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    m_entered = false;
    m_enteringPress.reset();
    QLineEdit::focusOutEvent(event);
}
