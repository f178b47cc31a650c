/*
 * Lets a sibling's quit question wait for the user's choice, and brings a window to the front so
 * that the choice can be seen. The registered handler runs the program's own quit function before
 * it replies, with a shared flag marking that a question is open. Bringing the window forward
 * spins a local event loop, so other events are handled during the wait.
 */
#include "platform/QuitQuestion.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform {

void QuitQuestion::answer(MessageServer& server, std::function<bool()> quit)
{
    // Shared so that the flag outlives this call and copies of the handler see the same one.
    auto asking = std::make_shared<bool>(false);
    server.setQuestionHandler(ProgramStart::kEventClass, ProgramStart::kQuit,
                              [asking, quit = std::move(quit)](const QByteArray&) {
                                  // Reached when quit() runs an event loop of its own, as a dialog
                                  // does, and a second question arrives in it.
                                  if (*asking)
                                      return QByteArray(kStays);
                                  *asking = true;
                                  const bool ends = quit();
                                  *asking = false;
                                  return QByteArray(ends ? kEnds : kStays);
                              });
}

void QuitQuestion::comeForward(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    if (window->isActiveWindow())
        return;
    QEventLoop activation;
    QTimer::singleShot(kActivationWaitMs, &activation, &QEventLoop::quit);
    const QMetaObject::Connection active = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, &activation, [window, &activation] {
            // The focus can move to some other window first, so the signal alone does not end the
            // wait.
            if (window->isActiveWindow())
                activation.quit();
        });
    activation.exec();
    QObject::disconnect(active);
}

} // namespace platform
