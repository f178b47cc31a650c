/*
 * Hands work to the thread that owns the application object, or lets that thread wait without
 * freezing. Blocking and queued calls both go through Qt's event queue, so the receiving thread
 * must be processing events for the work to run. Without an application object, blocking work runs
 * directly on the caller.
 */
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace platform::guithread {

bool isCurrent()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void runBlocking(const std::function<void()>& work)
{
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&work] { work(); }, Qt::BlockingQueuedConnection);
}

void post(QObject* context, std::function<void()> work)
{
    QObject* target = context ? context : QCoreApplication::instance();
    if (!target) {
        work();
        return;
    }
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}

bool waitWithoutInput(const std::function<bool()>& done, int timeoutMs)
{
    // The events are looked at this often while nothing happens.
    constexpr int kPollMs = 20;
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The condition is asked once more at the deadline, so a result that arrived since the
        // loop's test still counts.
        if (clock.elapsed() >= timeoutMs)
            return done();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kPollMs);
        QThread::msleep(kPollMs);
    }
    return true;
}

} // namespace platform::guithread
