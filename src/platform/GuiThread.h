// Running work on the GUI thread from a worker thread: blocking calls for questions whose
// answer the worker needs, queued calls for progress it only reports.
#pragma once

#include <QObject>

#include <functional>

namespace platform::guithread {

// The calling thread is the GUI thread (or there is no application object).
bool isCurrent();

// Runs work on the GUI thread and waits for it; runs it at once on the GUI thread itself. The
// GUI thread must not be waiting for the caller.
void runBlocking(const std::function<void()>& work);

// Queues work for the GUI thread without waiting. Dropped when context is destroyed first; a
// null context means the application object.
void post(QObject* context, std::function<void()> work);

// On the GUI thread, waiting for another program (its answer, its end): runs the thread's events
// but the user's (the windows are drawn, a click waits) until done() answers true or timeoutMs
// have passed. Answers done().
bool waitWithoutInput(const std::function<bool()>& done, int timeoutMs);

// Answers what work returns, computed on the GUI thread.
template <typename T>
T ask(const std::function<T()>& work)
{
    T result{};
    runBlocking([&] { result = work(); });
    return result;
}

} // namespace platform::guithread
