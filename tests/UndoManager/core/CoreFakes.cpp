/*
 * Implements LogCatcher by sending Qt's log messages to one shared list while a catcher lives,
 * then restoring the handler found before. There is a single slot for that handler, so only one
 * catcher may live at a time.
 */
#include "CoreFakes.h"

#include <QtGlobal>

#include <mutex>

namespace jorv::test::undofakes {

namespace {

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

QStringList& logged()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void catchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        const std::lock_guard lock(logMutex());
        logged() << message;
    }
    // Runs after the lock is released, because the earlier handler may itself log.
    if (type == QtFatalMsg && previousHandler())
        previousHandler()(type, context, message);
}

} // namespace

LogCatcher::LogCatcher()
{
    const std::lock_guard lock(logMutex());
    logged().clear();
    previousHandler() = qInstallMessageHandler(catchMessage);
}

LogCatcher::~LogCatcher()
{
    qInstallMessageHandler(previousHandler());
}

QStringList LogCatcher::messages() const
{
    const std::lock_guard lock(logMutex());
    return logged();
}

} // namespace jorv::test::undofakes
