// Hand-overs to a running program, opened one at a time and never inside a dialog.
#include "platform/HandOverQueue.h"

#include <QApplication>
#include <QTimer>

namespace platform {

HandOverQueue::HandOverQueue(std::function<bool()> holds, QObject* parent)
    : QObject(parent)
    , m_holds(std::move(holds))
{
}

bool HandOverQueue::dialogIsOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

bool HandOverQueue::isHeld() const
{
    return dialogIsOpen() || (m_holds && m_holds());
}

bool HandOverQueue::isBusy() const
{
    return isHeld() || waitingCount() >= kMaxWaiting;
}

void HandOverQueue::post(std::function<void()> work)
{
    m_waiting.push_back(std::move(work));
    schedule(0);
}

void HandOverQueue::schedule(int delayMs)
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    const auto run = [this] {
        m_scheduled = false;
        runWaiting();
    };
    // At once: after the events posted before, as a queued call.
    if (delayMs == 0)
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    else
        QTimer::singleShot(delayMs, this, run);
}

void HandOverQueue::runWaiting()
{
    // Called inside a dialog the running work shows: that work's run takes the rest afterwards.
    if (m_running)
        return;
    while (!m_waiting.empty()) {
        if (isHeld()) {
            schedule(kDialogPollMs);
            return;
        }
        std::function<void()> work = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_running = true;
        work();
        m_running = false;
    }
}

} // namespace platform
