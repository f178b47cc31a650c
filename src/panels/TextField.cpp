/*
 * Turns arrow keys and wheel turns into single steps of the field's integer, once setMaxMinVal has
 * given a range; until then both go to QLineEdit.
 */
#include "panels/TextField.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
}

void TextField::setMaxMinVal(int highest, int lowest)
{
    m_max = highest;
    m_min = lowest;
    m_ranged = true;
}

void TextField::step(int delta)
{
    if (!m_ranged || isReadOnly() || !isEnabled())
        return;
    // Text that is no integer counts as 0: with the range 5 to 100, Up in an empty field gives 5.
    // std::clamp needs m_min not above m_max.
    setIntValue(std::clamp(intValue() + delta, m_min, m_max));
    emit stepped();
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (m_ranged && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::wheelEvent(QWheelEvent* event)
{
    if (!m_ranged) {
        QLineEdit::wheelEvent(event);
        return;
    }
    // One step per event, however large the delta; a purely horizontal scroll has 0 here and steps
    // nothing.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        step(delta > 0 ? 1 : -1);
    event->accept();
}
