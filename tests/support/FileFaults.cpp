/*
 * Makes the file system refuse a test its writes: a capability drop confined to one thread brings
 * permission checks back, and a process-wide soft size limit makes growing files fail. The drop is
 * not undone, so it runs on a thread that ends with the body; the limit is undone by its object's
 * destructor.
 */
#include "FileFaults.h"

#include <QCoreApplication>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <linux/capability.h>

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace jorv::test {

bool dropFilePermissionOverrides()
{
    // The raw system call changes the calling thread only (the C library's wrappers would
    // change every thread of the process).
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // The capabilities are numbers 1 and 2, so the mask is 6 and lies in the first 32-bit word.
    const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~overrides;
    if (::syscall(SYS_capset, &header, data) != 0)
        return false;
    __user_cap_data_struct now[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capget, &header, now) == 0 && (now[0].effective & overrides) == 0;
}

void runObeyingPermissions(const std::function<void()>& body)
{
    std::atomic<bool> done = false;
    std::atomic<bool> dropped = false;
    std::thread ordinary([&] {
        dropped = dropFilePermissionOverrides();
        if (dropped)
            body();
        done = true;
    });
    // A plain join would deadlock when the body waits for something this thread's event loop must
    // deliver.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ordinary.join();
    if (!dropped)
        throw std::runtime_error("the thread could not drop its permission overrides");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    // Restored after the limit, since the default action of SIGXFSZ ends the process.
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace jorv::test
