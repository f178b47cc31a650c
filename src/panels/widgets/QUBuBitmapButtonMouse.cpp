// The bitmap button's mouse, hover and key-equivalent rules.
#include "panels/widgets/QUBuBitmapButton.h"

#include <QMouseEvent>

bool QUBuBitmapButton::takesMouse() const
{
    return m_enabled && !m_build.capturing();
}

// A push button answers the pointer in either state; a toggle or radio button does so only while
// off, so hovering never replaces the picture of one that is on.
bool QUBuBitmapButton::followsPointer() const
{
    return m_kind == PushButton
        || ((m_kind == ToggleButton || m_kind == RadioButton) && !isChecked());
}

// Only gives permission and performs nothing: event() swallows the shortcut on false and otherwise
// lets QAbstractButton carry it out.
bool QUBuBitmapButton::performKeyEquivalent() const
{
    if (!m_enabled || m_build.capturing())
        return false;
    return !(m_build.radioRefusesKeyEquivalentWhenOn && m_kind == RadioButton && isChecked());
}

bool QUBuBitmapButton::event(QEvent* event)
{
    // A refused key equivalent is taken and does nothing.
    if (event->type() == QEvent::Shortcut && !performKeyEquivalent())
        return true;
    return QAbstractButton::event(event);
}

// QAbstractButton calls this from its own click path. mouseReleaseEvent() sets the state itself
// and never calls the base handler, so one mouse click can't toggle twice.
void QUBuBitmapButton::nextCheckState()
{
    // A click from code or a key equivalent changes the state as a click of the mouse does.
    if (m_kind == ToggleButton)
        setState(isChecked() ? 0 : 1);
    else if (m_kind == RadioButton && !isChecked())
        setState(1);
}

void QUBuBitmapButton::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the checks, so a press refused below can't be completed by its release
    // through tracking left over from an earlier one.
    m_tracking = false;
    if (!takesMouse() || event->button() != Qt::LeftButton)
        return;
    const bool off = !isChecked();
    switch (m_kind) {
    case PushButton: break;
    case ToggleButton:
        // A toggle that is on is tracked without the pressed picture; the release still turns it
        // off.
        if (!off) {
            m_tracking = true;
            return;
        }
        break;
    case RadioButton:
        // With m_respondWhenOn, a radio button at state 1 takes the press: its release emits
        // clicked but leaves the state alone.
        if (!off && !(state() == 1 && m_respondWhenOn))
            return;
        break;
    default: return;
    }
    useBitmapImageType(Pressed);
    m_prevPtInside = true;
    m_tracking = true;
}

void QUBuBitmapButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!takesMouse() || !m_tracking || !followsPointer())
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // The picture changes only when the pointer crosses the edge, not on each move.
    if (inside && !m_prevPtInside) {
        useBitmapImageType(Pressed);
        m_prevPtInside = true;
    } else if (!inside && m_prevPtInside) {
        useBitmapImageType(Hover);
        m_prevPtInside = false;
    }
}

void QUBuBitmapButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!takesMouse() || event->button() != Qt::LeftButton || !m_tracking)
        return;
    m_tracking = false;
    // Letting go outside cancels the click: no state change and no signal.
    if (!rect().contains(event->position().toPoint()))
        return;
    if (m_kind == PushButton)
        useBitmapImageType(Normal);
    else if (m_kind == ToggleButton)
        setState(isChecked() ? 0 : 1);
    else if (m_kind == RadioButton && !isChecked())
        setState(1);
    // The click's one action.
    emit clicked(isChecked());
}

void QUBuBitmapButton::enterEvent(QEnterEvent* event)
{
    if (!takesMouse())
        return;
    if (followsPointer())
        useBitmapImageType(Hover);
    QAbstractButton::enterEvent(event);
}

void QUBuBitmapButton::leaveEvent(QEvent*)
{
    if (takesMouse() && followsPointer())
        useBitmapImageType(Normal);
}

void QUBuBitmapButton::showEvent(QShowEvent* event)
{
    showPushLook();
    QAbstractButton::showEvent(event);
}

void QUBuBitmapButton::hideEvent(QHideEvent* event)
{
    showPushLook();
    QAbstractButton::hideEvent(event);
}
