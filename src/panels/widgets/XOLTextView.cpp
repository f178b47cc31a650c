#include "panels/widgets/XOLTextView.h"

#include "platform/Keys.h"

#include <QKeyEvent>

XOLTextView::XOLTextView(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void XOLTextView::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    // One release of the key applies once; the key's repeats apply nothing.
    if (!event->isAutoRepeat() && platform::Keys::macKeyCode(*event) == platform::Keys::kReturn)
        emit applyText(this);
}
