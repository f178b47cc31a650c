// The registry of running upload jobs and the wait when the program quits.
#include "ordering/upload/UploadJobs.h"

#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace ordering::uploadjobs {

namespace {

struct RunningJob {
    QThread* thread = nullptr;
    std::shared_ptr<PageUploadJob> job;
};

// Touched on the GUI thread only.
std::vector<RunningJob>& jobs()
{
    static std::vector<RunningJob> list;
    return list;
}

void forget(QThread* thread)
{
    auto& list = jobs();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [thread](const RunningJob& r) { return r.thread == thread; }),
               list.end());
}

bool waitFor(QDeadlineTimer deadline)
{
    for (const RunningJob& r : jobs())
        if (!r.thread->wait(deadline))
            return false;
    return true;
}

void watchQuit()
{
    static bool watching = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (watching || !application)
        return;
    watching = true;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                     [] { stopAll(QDeadlineTimer(kQuitWaitMs)); });
}

} // namespace

void start(std::shared_ptr<PageUploadJob> job)
{
    watchQuit();
    QThread* thread = QThread::create([job] { job->uploadFileProcess(); });
    thread->setObjectName(QStringLiteral("PageUpload"));
    jobs().push_back({thread, std::move(job)});
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        forget(thread);
        thread->deleteLater();
    });
    thread->start();
}

int running()
{
    return int(jobs().size());
}

bool stopAll(QDeadlineTimer deadline)
{
    if (jobs().empty())
        return true;
    qCInfo(lcOrdering) << "Waiting for" << jobs().size() << "upload job(s) to end";
    for (const RunningJob& r : jobs())
        r.job->giveUp();
    if (waitFor(deadline))
        return true;
    for (const RunningJob& r : jobs())
        r.job->abandon();
    if (waitFor(QDeadlineTimer(1000)))
        return true;
    // A job still blocked (waiting for an alert the GUI thread cannot show now) is left to the
    // end of the process; its thread object is never destroyed while it runs.
    qCWarning(lcOrdering) << "An upload job did not end in time";
    for (RunningJob& r : jobs())
        r.thread->disconnect();
    jobs().clear();
    return false;
}

} // namespace ordering::uploadjobs
