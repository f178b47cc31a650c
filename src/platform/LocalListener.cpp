// The listening local socket and its accept loop.
#include "platform/LocalListener.h"

#include "platform/PlatformLog.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// Connections waiting in the kernel before connect() refuses more.
constexpr int kBacklog = 64;
// Connections taken in one pass of the event loop, so a flood cannot starve the rest of it.
constexpr int kAcceptsPerPass = 64;
// When not even the reserve descriptor can be had, accepting pauses this long.
constexpr int kRetryMs = 200;

} // namespace

LocalListener::LocalListener(Handler accepted, MakeRoom makeRoom, QObject* parent)
    : QObject(parent)
    , m_accepted(std::move(accepted))
    , m_makeRoom(std::move(makeRoom))
{
}

LocalListener::~LocalListener()
{
    close();
}

bool LocalListener::listen(const QString& path)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || std::size_t(native.size()) >= sizeof(address.sun_path)) {
        qCWarning(lcPlatform) << "Socket path too long:" << path;
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    // A socket left by an earlier run is replaced; nothing else is ever removed.
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(native.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(native.constData(), 0600) != 0 || ::listen(fd, kBacklog) != 0) {
        qCWarning(lcPlatform) << "Cannot listen on" << path << std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    openReserve();
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::acceptWaiting);
    return true;
}

void LocalListener::close()
{
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    delete m_retry;
    m_retry = nullptr;
    ::close(m_fd);
    m_fd = -1;
    if (m_reserve >= 0)
        ::close(m_reserve);
    m_reserve = -1;
    ::unlink(QFile::encodeName(m_path).constData());
}

void LocalListener::openReserve()
{
    if (m_reserve < 0)
        m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void LocalListener::acceptWaiting()
{
    for (int i = 0; i < kAcceptsPerPass && m_fd >= 0; ++i) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            m_accepted(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if ((errno == EMFILE || errno == ENFILE) && handleShortage())
            continue;
        // Nothing waiting (EAGAIN), or a failure that a later pass may not meet again.
        return;
    }
}

bool LocalListener::handleShortage()
{
    if (m_shortages++ == 0)
        qCWarning(lcPlatform)
            << "Out of file descriptors while accepting connections on" << m_path
            << "; idle connections are dropped and others refused until there is room";
    if (m_makeRoom && m_makeRoom())
        return true;
    if (m_reserve >= 0) {
        ::close(m_reserve);
        m_reserve = -1;
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        openReserve();
        if (fd >= 0)
            return true;
    }
    // Not even the reserve: pause, so the waiting connection does not keep the loop busy.
    m_notifier->setEnabled(false);
    if (!m_retry) {
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        m_retry->setInterval(kRetryMs);
        connect(m_retry, &QTimer::timeout, this, [this] {
            openReserve();
            m_notifier->setEnabled(true);
        });
    }
    m_retry->start();
    return false;
}

} // namespace platform
