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
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return;
    m_path = base + QLatin1Char('/') + name + QStringLiteral(".lock");
    const QByteArray native = QFile::encodeName(m_path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qCWarning(lcPlatform) << "Cannot open the instance lock" << m_path;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
