// The upload jobs that run: each on a QThread of its own, which lives while the job runs (not
// with the dialog that started it) and is deleted on the GUI thread when it has ended. When the
// program quits, a running job is stopped as by Cancel and waited for at most five seconds.
#pragma once

#include <QDeadlineTimer>

#include <memory>

namespace ordering {

class PageUploadJob;

namespace uploadjobs {

// Starts the job's uploadFileProcess on a new thread. GUI thread.
void start(std::shared_ptr<PageUploadJob> job);
// Jobs whose thread has not been deleted yet.
int running();
// Stops every job as Cancel does and waits for them until the deadline; then abandons what is
// left (no further request, no alert) and waits briefly once more. GUI thread. True when none is
// left.
bool stopAll(QDeadlineTimer deadline);

inline constexpr int kQuitWaitMs = 5000;

} // namespace uploadjobs
} // namespace ordering
