#include "platform/KeyboardEntry.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

QPointer<QWidget>& entryField()
{
    static QPointer<QWidget> field;
    return field;
}

QWidget* topLevelOf(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// The widget a press at the point of the window gives the keyboard to, as the toolkit chooses
// it: the first enabled widget from the one under the pointer up to the window that takes the
// keyboard on a click; null when none does.
QWidget* clickFocusTarget(const QWindow* window, QPoint point)
{
    QWidget* top = topLevelOf(window);
    if (!top)
        return nullptr;
    QWidget* under = top->childAt(point);
    for (QWidget* widget = under ? under : top; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) != 0)
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// Sees every event of the program before its receiver does, and answers none. A press is looked
// at as it reaches the window, before the toolkit moves the keyboard for it: a field the keyboard
// leaves then may already commit its value and ask for another window.
class EntryWatcher : public QObject {
public:
    explicit EntryWatcher(QObject* parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QPointer<QWidget>& field = entryField();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWindowType()) {
                QWidget* target = clickFocusTarget(
                    static_cast<QWindow*>(watched),
                    static_cast<const QMouseEvent*>(event)->position().toPoint());
                field = target && KeyboardEntry::takesTypedText(*target) ? target : nullptr;
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (watched == field && (key == Qt::Key_Return || key == Qt::Key_Enter))
                field = nullptr;
            break;
        }
        case QEvent::FocusOut:
            if (watched == field)
                field = nullptr;
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void KeyboardEntry::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new EntryWatcher(qApp));
}

bool KeyboardEntry::takesTypedText(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_InputMethodEnabled) && widget.isEnabled()
        && (widget.focusPolicy() & Qt::ClickFocus) != 0;
}

QWidget* KeyboardEntry::field()
{
    QWidget* field = entryField();
    return field && field->isVisible() && field->isEnabled() ? field : nullptr;
}

bool KeyboardEntry::mayActivate(const QWidget* window)
{
    const QWidget* entry = field();
    return window == nullptr || entry == nullptr || entry->window() == window->window();
}

} // namespace platform
