// The lock that keeps a second copy of a program from running for the same user.
#pragma once

#include <QString>

namespace platform {

// An exclusive advisory lock (flock) on "<runtime folder>/<name>.lock". The kernel drops it when
// the process ends, so a crashed program never blocks the next start.
class SingleInstanceLock {
public:
    // Tries to take the lock of name in the folder (the per-user runtime folder by default).
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // This process holds the lock: it is the only running copy.
    bool isOwner() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
