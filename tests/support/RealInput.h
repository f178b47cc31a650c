// The pointer and the keyboard of the X display the test runs on, as a user works them (through
// xdotool and the window system, not as events posted to one widget): the window manager sees the
// click, activates and focuses as it does for a user. For Qt tests run on a virtual screen with a
// window manager (support/on-virtual-screen, support/with-window-manager, QT_QPA_PLATFORM=xcb).
#pragma once

#include <QProcess>
#include <QStringList>
#include <QWidget>

namespace jorv::test::realinput {

// The preparation of such a test (JORV_QTEST_MAIN_PREPARED): its windows are the window
// system's, on the X display it is given.
inline void onTheRealDisplay()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// Runs xdotool with the arguments; false (with the reason printed) when it is missing or fails.
inline bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("xdotool %s failed (is it installed? scripts/setup installs it): %s",
                 qPrintable(arguments.join(QLatin1Char(' '))),
                 qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
        return false;
    }
    return true;
}

// A left click at the point of the widget (its own coordinates) as it lies on the screen.
inline bool clickAt(const QWidget& widget, QPoint point)
{
    const QPoint at = widget.mapToGlobal(point);
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// A left click in the middle of the widget.
inline bool clickInto(const QWidget& widget)
{
    return clickAt(widget, widget.rect().center());
}

// Types the text into whatever holds the keyboard.
inline bool type(const QString& text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
}

// Presses and releases the key (an X key name: Return, Tab).
inline bool key(const QString& name)
{
    return xdotool({QStringLiteral("key"), name});
}

} // namespace jorv::test::realinput
