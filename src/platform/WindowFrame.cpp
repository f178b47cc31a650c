#include "platform/WindowFrame.h"

#include "platform/KeyboardEntry.h"
#include "platform/WindowStacking.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

QRect mainScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Whole points toward zero, as a frame of the window system.
int whole(double value)
{
    return int(std::trunc(value));
}

constexpr const char* kLevelProperty = "jorvWindowLevel";
// When a window was last ordered front, counted over the program's windows.
constexpr const char* kFrontProperty = "jorvOrderedFront";
// Set on a window once the window system put it on the screen after its last show.
constexpr const char* kMappedProperty = "jorvMapped";

void stampOrderedFront(QWidget* window)
{
    static qint64 counter = 0;
    window->setProperty(kFrontProperty, ++counter);
}

// The order in which to raise windows so that each level stays in front of the ones below it,
// and within a level the window ordered front last stays in front.
void sortForRaising(std::vector<QWidget*>& windows)
{
    std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        const int levelA = WindowFrame::level(a);
        const int levelB = WindowFrame::level(b);
        if (levelA != levelB)
            return levelA < levelB;
        return a->property(kFrontProperty).toLongLong() < b->property(kFrontProperty).toLongLong();
    });
}

// Raises the visible windows of a level above the window's, lowest level first, so each level
// stays in front of the ones below it.
void raiseHigherLevels(const QWidget* window)
{
    const int level = WindowFrame::level(window);
    std::vector<QWidget*> higher;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && WindowFrame::level(other) > level)
            higher.push_back(other);
    }
    sortForRaising(higher);
    for (QWidget* other : higher)
        other->raise();
}

bool isDialog(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Sheet;
}

// A dialog owned by a window below the normal level (a backdrop) loses that owner: the window
// system then keeps it in front of the program's windows without raising the owner with it.
void keepOffTheBackdrop(QWidget* dialog)
{
    QWindow* handle = dialog->windowHandle();
    QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other->windowHandle() == owner && WindowFrame::level(other) < WindowFrame::kNormalLevel)
            handle->setTransientParent(nullptr);
}

// A window the window system activated or raised for a click comes forward by itself; the
// windows of higher levels are put back in front of it. A dialog that opens or closes puts
// every level back in order (the window system may have restacked the program's windows for
// it, or activate another window when it closes).
class LevelKeeper : public QObject {
public:
    explicit LevelKeeper(QObject* parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType())
            windowOnScreen(static_cast<QWindow*>(watched));
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide)
            && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowHandle())
                window->windowHandle()->setProperty(kMappedProperty, QVariant());
            // A window that shows comes in front of the others of its level.
            if (event->type() == QEvent::Show && window->isWindow())
                stampOrderedFront(window);
            if (window->isWindow() && WindowFrame::level(window) >= WindowFrame::kModalLevel) {
                if (event->type() == QEvent::Show)
                    keepOffTheBackdrop(window);
                WindowFrame::restackLevels();
            }
        }
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            const auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow())
                raiseHigherLevels(window);
        }
        // A press reaches a window after the window system raised it (a click on a menu bar
        // does not always change the active window).
        // One press travels up the widgets of its window; it is handled once, by the widget
        // under the pointer.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
            && !isLastPress(event)) {
            auto* pressed = static_cast<QWidget*>(watched);
            QWidget* window = pressed->window();
            if (window->windowType() != Qt::Popup) {
                raiseHigherLevels(window);
                takeKeysForTextField(*pressed, *window);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window system put the window on the screen, in front of the program's others, and
    // activates it (an activation the toolkit asks for only once the window is there): the
    // windows of higher levels go back in front of it before it first draws. Its activation is
    // handled after that drawing, which for a page of large photos takes a while: a new page
    // window would cover the panels (its title bar shown over them) until then.
    static void windowOnScreen(QWindow* handle)
    {
        if (!handle->isExposed() || handle->property(kMappedProperty).toBool())
            return;
        handle->setProperty(kMappedProperty, true);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == handle)
                raiseHigherLevels(window);
    }

    // A press into a field that takes typed text makes the field's window the key window, also a
    // floating panel's that the window system does not activate on a click: the keys then go to
    // the field, not to the page behind (Ctrl+A would select the page's objects). A press on a
    // button of a panel leaves the keyboard where it is.
    static void takeKeysForTextField(const QWidget& pressed, QWidget& window)
    {
        if (KeyboardEntry::takesTypedText(pressed) && !window.isActiveWindow())
            window.activateWindow();
    }

    bool isLastPress(const QEvent* event)
    {
        const auto timestamp = static_cast<const QInputEvent*>(event)->timestamp();
        const bool same = event == m_lastPress && timestamp == m_lastTimestamp;
        m_lastPress = event;
        m_lastTimestamp = timestamp;
        return same;
    }

    const QEvent* m_lastPress = nullptr;
    quint64 m_lastTimestamp = 0;
};

void keepLevels()
{
    static QPointer<LevelKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new LevelKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    // Windows with levels share the screen with the other programs' by the family's rule.
    WindowStacking::install();
}

} // namespace

void WindowFrame::setLevel(QWidget* window, int level)
{
    if (!window)
        return;
    window->setProperty(kLevelProperty, level);
    // A window below the normal level asks the window system to keep it below the others: the
    // window system raises a window for a click the program never sees (on the backdrop's menu
    // bar while a modal dialog blocks it) or maps a window on top when it is shown, and only the
    // window system can keep the backdrop behind the toolbar, the panels and the page windows
    // then.
    const bool below = level < kNormalLevel;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint) != below) {
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, below);
        if (shown)
            window->show();
    }
    keepLevels();
}

int WindowFrame::level(const QWidget* window)
{
    const QVariant level = window ? window->property(kLevelProperty) : QVariant();
    if (level.isValid())
        return level.toInt();
    return window && window->isWindow() && isDialog(window) ? kModalLevel : kNormalLevel;
}

void WindowFrame::restackLevels()
{
    std::vector<QWidget*> higher;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const int level = WindowFrame::level(window);
        if (level < kNormalLevel)
            window->lower();
        else if (level > kNormalLevel)
            higher.push_back(window);
    }
    sortForRaising(higher);
    for (QWidget* window : higher)
        window->raise();
}

Rect WindowFrame::fromQtScreenRect(const QRectF& rect)
{
    const QRect main = mainScreenGeometry();
    return {rect.x() - main.x(), double(main.y() + main.height()) - (rect.y() + rect.height()),
            rect.width(), rect.height()};
}

QRectF WindowFrame::toQtScreenRect(const Rect& rect)
{
    const QRect main = mainScreenGeometry();
    return {rect.x() + main.x(), double(main.y() + main.height()) - (rect.y() + rect.height()),
            rect.width(), rect.height()};
}

Rect WindowFrame::screenFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromQtScreenRect(screen->geometry()) : Rect();
}

Rect WindowFrame::screenVisibleFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromQtScreenRect(screen->availableGeometry()) : Rect();
}

Rect WindowFrame::frame(const QWidget* window)
{
    if (!window)
        return {};
    // A window never shown has no decorations yet: its geometry is its frame.
    const QRect qt = window->isVisible() || window->testAttribute(Qt::WA_WState_Created)
        ? window->frameGeometry()
        : window->geometry();
    return fromQtScreenRect(qt);
}

void WindowFrame::setFrame(QWidget* window, const Rect& frame, bool display)
{
    if (!window)
        return;
    const QRectF qt = toQtScreenRect(frame);
    // The decorations the window system adds around the client area come off the frame.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const int left = inner.x() - outer.x();
    const int top = inner.y() - outer.y();
    const int right = outer.right() - inner.right();
    const int bottom = outer.bottom() - inner.bottom();
    const int x = whole(qt.x());
    const int y = whole(qt.y());
    const int width = std::max(0, whole(frame.width()) - left - right);
    const int height = std::max(0, whole(frame.height()) - top - bottom);
    window->setGeometry(x + left, y + top, width, height);
    if (display)
        window->repaint();
}

namespace {

QPointer<QWidget>& mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

bool WindowFrame::becomeMain(QWidget* window)
{
    if (!window || mainWindowSlot() == window)
        return false;
    mainWindowSlot() = window;
    return true;
}

void WindowFrame::resignMain(const QWidget* window)
{
    if (window && mainWindowSlot() == window)
        mainWindowSlot() = nullptr;
}

QWidget* WindowFrame::mainWindow()
{
    return mainWindowSlot();
}

double WindowFrame::titleBarHeight(const QWidget* window)
{
    if (!window || !(window->isVisible() || window->testAttribute(Qt::WA_WState_Created)))
        return 0.0;
    return std::max(0, window->geometry().y() - window->frameGeometry().y());
}

bool WindowFrame::isVisible(const QWidget* window)
{
    return window && window->isVisible();
}

void WindowFrame::orderFront(QWidget* window)
{
    if (!window)
        return;
    window->show();
    // The panels between the normal windows and this one go back in front of the normal windows
    // first (the window system may have raised one of those by itself), then this window, then
    // the levels above it.
    const int level = WindowFrame::level(window);
    std::vector<QWidget*> between;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const int otherLevel = WindowFrame::level(other);
        if (other != window && other->isVisible() && otherLevel > kNormalLevel
            && otherLevel <= level)
            between.push_back(other);
    }
    sortForRaising(between);
    for (QWidget* other : between)
        other->raise();
    stampOrderedFront(window);
    window->raise();
    raiseHigherLevels(window);
}

void WindowFrame::orderOut(QWidget* window)
{
    if (window)
        window->hide();
}

void WindowFrame::makeKeyAndOrderFront(QWidget* window)
{
    if (!window)
        return;
    // Activated first: a window system that raises the window it activates does so before the
    // windows of higher levels are put back in front of it. The keyboard stays in a field the
    // user is entering text into.
    window->show();
    if (KeyboardEntry::mayActivate(window))
        window->activateWindow();
    orderFront(window);
}

} // namespace platform
