// A flood of connections to a local socket, as another process of the same user can make one.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QString>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jorv::test {

// The lowest descriptor limit that leaves this process exactly `free` descriptors to open.
inline rlim_t limitLeaving(int free)
{
    const QStringList open = QDir(QStringLiteral("/proc/self/fd"))
                                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QSet<int> used;
    for (const QString& entry : open)
        used.insert(entry.toInt());
    int number = 0;
    for (int found = 0; found < free; ++number)
        if (!used.contains(number))
            ++found;
    return rlim_t(number);
}

// Lowers this process's descriptor limit for its life.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = std::min(limit, m_saved.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { restore(); }
    void restore() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_saved{};
};

// A child process that opens `count` connections to the socket and holds them, sending nothing,
// until the object goes. Only system calls run in the child (the parent has threads); it takes
// the descriptor limit of the parent at the time it starts, raised as far as it may.
class ConnectionFlood {
public:
    ConnectionFlood(const QString& socketPath, int count)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
        int done[2];
        int hold[2];
        if (::pipe(done) != 0 || ::pipe(hold) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            // A test process that dies must not leave the child blocked in a connect for ever.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(done[0]);
            ::close(hold[1]);
            rlimit descriptors{};
            if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0) {
                descriptors.rlim_cur = descriptors.rlim_max;
                ::setrlimit(RLIMIT_NOFILE, &descriptors);
            }
            for (int i = 0; i < count; ++i) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (fd < 0
                    || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address))
                        != 0)
                    break;
            }
            const char byte = 1;
            (void)!::write(done[1], &byte, 1);
            char ignored = 0;
            (void)!::read(hold[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(done[1]);
        ::close(hold[0]);
        m_done = done[0];
        m_hold = hold[1];
    }
    ~ConnectionFlood()
    {
        ::close(m_done);
        ::close(m_hold);
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    ConnectionFlood(const ConnectionFlood&) = delete;
    ConnectionFlood& operator=(const ConnectionFlood&) = delete;

    // Serves the event loop until every connection is made; false when that did not happen within
    // the time-out (the server stopped taking connections).
    bool waitUntilMade(const std::function<void()>& eachPass = {})
    {
        QElapsedTimer clock;
        clock.start();
        pollfd waiting{m_done, POLLIN, 0};
        while (clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (eachPass)
                eachPass();
            if (::poll(&waiting, 1, 0) == 1)
                return true;
        }
        return false;
    }

private:
    pid_t m_child = -1;
    int m_done = -1;
    int m_hold = -1;
};

} // namespace jorv::test
