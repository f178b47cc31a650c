#include "platform/GuiThread.h"

#include <QCoreApplication>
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

} // namespace platform::guithread
