#include "platform/TipWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace platform {

namespace {

// Set on a tip's window while the window system lets the pointer through it.
constexpr const char* kPassesPointer = "jorvTipPassesPointer";

// A tip's window asked to let input through before the window system shows it still takes the
// pointer; asked once it is on the screen (its first exposure) it lets the pointer through. The
// request is made again each time the tip is shown anew.
class TipWatcher : public QObject {
public:
    explicit TipWatcher(QObject* parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Expose && type != QEvent::Hide) || !watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        if (window->type() != Qt::ToolTip)
            return false;
        if (type == QEvent::Hide) {
            window->setProperty(kPassesPointer, QVariant());
        } else if (window->isExposed() && !window->property(kPassesPointer).toBool()) {
            window->setProperty(kPassesPointer, true);
            window->setFlag(Qt::WindowTransparentForInput, false);
            window->setFlag(Qt::WindowTransparentForInput, true);
        }
        return false;
    }
};

} // namespace

void TipWindows::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new TipWatcher(qApp));
}

} // namespace platform
