#include "platform/WindowStacking.h"

#include "platform/KeyboardEntry.h"
#include "platform/TipWindows.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace platform {

namespace {

// Set on a panel while the rule keeps it hidden for its inactive program.
constexpr const char* kHiddenWhileInactive = "jorvHiddenWhileInactive";

bool isPanel(const QWidget* window)
{
    if (!window->isWindow())
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen: return false;
    default: break;
    }
    const int level = WindowFrame::level(window);
    return level > WindowFrame::kNormalLevel && level < WindowFrame::kModalLevel;
}

bool isDialogWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && (type == Qt::Dialog || type == Qt::Sheet);
}

bool isBackdrop(const QWidget* window)
{
    return WindowFrame::level(window) < WindowFrame::kNormalLevel;
}

QWidget* widgetOf(const QWindow* window)
{
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

struct StackingState {
    bool active = true;
    bool installed = false;
};

StackingState& state()
{
    static StackingState shared;
    return shared;
}

// A dialog that shows without an owner, or owned by a backdrop, gets one of its program's windows.
void ownDialog(QWidget& dialog)
{
    QWindow* handle = dialog.windowHandle();
    if (!handle)
        return;
    const QWidget* owner = widgetOf(handle->transientParent());
    if (owner && !isBackdrop(owner))
        return;
    QWidget* chosen = WindowStacking::dialogOwner(&dialog);
    handle->setTransientParent(chosen ? chosen->windowHandle() : nullptr);
}

class StackingKeeper : public QObject {
public:
    explicit StackingKeeper(QObject* parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dialog is owned as its window is mapped, once it has placed itself as it would
        // without an owner (the dialog's own show event centres it): an owner given earlier
        // would move every dialog over its owner.
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            QWidget* dialog = widgetOf(static_cast<QWindow*>(watched));
            if (dialog && isDialogWindow(dialog))
                ownDialog(*dialog);
            return false;
        }
        // Only shows and presses matter; the object is looked at for those alone (the browser
        // engine's own objects receive events too and are no widgets to ask).
        if ((event->type() != QEvent::Show && event->type() != QEvent::MouseButtonPress)
            || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A panel the program shows itself is the program's choice: it is not shown again later.
        if (event->type() == QEvent::Show && widget->isWindow())
            widget->setProperty(kHiddenWhileInactive, QVariant());
        // The window system never activates a window that takes no keyboard (the designer's
        // backdrop): a press on one brings its program forward here, and the keyboard to a window
        // of the program that takes it, so that leaving the program again is reported.
        if (event->type() == QEvent::MouseButtonPress && !state().active
            && widget->window()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            WindowStacking::programActivated(true);
            if (QWidget* keys = keyWindow())
                keys->activateWindow();
        }
        return false;
    }

private:
    static QWidget* keyWindow()
    {
        QWidget* main = WindowFrame::mainWindow();
        if (main && main->isVisible())
            return main;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && isPanel(window)
                && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
                return window;
        return nullptr;
    }
};

} // namespace

void WindowStacking::install()
{
    StackingState& shared = state();
    if (shared.installed || !qApp)
        return;
    shared.installed = true;
    auto* keeper = new StackingKeeper(qApp);
    qApp->installEventFilter(keeper);
    KeyboardEntry::install();
    TipWindows::install();
    // On a screen of its own the program is the only one: nothing to give way to.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, keeper,
        [](Qt::ApplicationState now) { programActivated(now == Qt::ApplicationActive); });
}

void WindowStacking::makePanel(QWidget* window, int level)
{
    if (!window)
        return;
    WindowFrame::setLevel(window, level);
    install();
}

void WindowStacking::programActivated(bool active)
{
    StackingState& shared = state();
    if (shared.active == active)
        return;
    shared.active = active;
    if (!active) {
        std::vector<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && isPanel(window))
                shown.push_back(window);
        for (QWidget* panel : shown) {
            panel->hide();
            panel->setProperty(kHiddenWhileInactive, true);
        }
        return;
    }
    std::vector<QPointer<QWidget>> hidden;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->property(kHiddenWhileInactive).toBool())
            hidden.emplace_back(window);
    for (const QPointer<QWidget>& panel : hidden)
        if (panel)
            panel->show();
    WindowFrame::restackLevels();
}

bool WindowStacking::isProgramActive()
{
    return state().active;
}

void WindowStacking::serveProgram(QMenuBar& bar)
{
    std::vector<QAction*> pending(bar.actions().cbegin(), bar.actions().cend());
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (const QMenu* menu = action->menu())
            pending.insert(pending.end(), menu->actions().cbegin(), menu->actions().cend());
    }
}

QWidget* WindowStacking::dialogOwner(const QWidget* dialog)
{
    const auto usable = [dialog](const QWidget* window) {
        return window && window != dialog && window->isVisible() && !isBackdrop(window);
    };
    QWidget* active = QApplication::activeWindow();
    if (usable(active) && !isPanel(active))
        return active;
    QWidget* main = WindowFrame::mainWindow();
    if (usable(main))
        return main;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (usable(window) && WindowFrame::level(window) == WindowFrame::kNormalLevel
            && !isDialogWindow(window) && window->windowType() != Qt::Popup
            && window->windowType() != Qt::ToolTip)
            return window;
    return usable(active) ? active : nullptr;
}

} // namespace platform
