// The lock that keeps a second copy of a program from running for the same user.
#pragma once

#include <QString>

namespace platform {

// An exclusive advisory lock (flock) on "<runtime folder>/<name>.lock". The kernel drops it when
// the process ends, so a crashed program never blocks the next start. The owner also holds an
// open-file-description record lock on the file, which other processes can test without taking.
class SingleInstanceLock {
public:
    // Tries to take the lock of name in the folder (the per-user runtime folder by default).
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Whether a running process holds the lock of name in the folder (the per-user runtime folder
    // by default): "is program X running". Only tests, never takes the lock, so a copy starting
    // meanwhile is never turned away.
    static bool isHeld(const QString& name, const QString& folder = QString());

    // This process holds the lock: it is the only running copy.
    bool isOwner() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
