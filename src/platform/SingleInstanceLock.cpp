// flock-based single-instance lock.
#include "platform/SingleInstanceLock.h"

#include "platform/Fs.h"
#include "platform/PlatformLog.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
{
    const QString base = folder.isEmpty() ? Fs::scratchFolder() : folder;
    // A slash would let the name lead out of the folder. Returning here leaves m_fd at -1, so
    // isOwner() is false, and the path stays empty.
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return;
    m_path = base + QLatin1Char('/') + name + QStringLiteral(".lock");
    const QByteArray native = QFile::encodeName(m_path);
    // The file is only there to be locked and stays behind afterwards. O_CLOEXEC keeps programs
    // started from this one from inheriting the descriptor, which would hold the lock beyond this
    // object's life.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qCWarning(lcPlatform) << "Cannot open the instance lock" << m_path;
        return;
    }
    // LOCK_NB fails at once instead of waiting for the other copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    // The record lock lets isHeld() test for a running copy without taking any lock itself.
    struct flock record {};
    // The zeroed start and length cover the whole file, and l_pid has to be 0 for this kind of
    // lock.
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &record) != 0)
        qCWarning(lcPlatform) << "Cannot mark the instance lock as held" << m_path;
    m_fd = fd;
}

bool SingleInstanceLock::isHeld(const QString& name, const QString& folder)
{
    const QString base = folder.isEmpty() ? Fs::scratchFolder() : folder;
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    const QByteArray native = QFile::encodeName(base + QLatin1Char('/') + name
                                                + QStringLiteral(".lock"));
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    // The query overwrites record with a conflicting lock, or sets l_type to F_UNLCK when there is
    // none.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &record) == 0 && record.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

SingleInstanceLock::~SingleInstanceLock()
{
    // Closing the descriptor gives up the flock and the record lock together.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
