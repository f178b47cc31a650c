// One wait for the disk for a run of new files (see DurableBatch.h).
#include "platform/DurableBatch.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

thread_local DurableBatch* t_current = nullptr;

// Descriptors a batch keeps open before it flushes what it holds, well below the usual limit.
constexpr std::size_t kMaxOpenFiles = 64;
// Threads that wait for the disk together at the end of a batch.
constexpr std::size_t kWaiters = 8;

bool flushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

} // namespace

DurableBatch::DurableBatch()
    : m_outer(t_current)
{
    t_current = this;
}

DurableBatch::~DurableBatch()
{
    t_current = m_outer;
    if (m_outer) {
        // The outer batch waits for these files with its own.
        for (const int fd : m_files)
            if (!m_outer->adopt(fd, {}))
                ::close(fd);
        for (const std::string& folder : m_folders)
            m_outer->m_folders.push_back(folder);
        m_files.clear();
        m_folders.clear();
        return;
    }
    finish();
}

DurableBatch* DurableBatch::current()
{
    return t_current;
}

bool DurableBatch::adopt(int fd, const std::string& folder)
{
    if (fd < 0)
        return false;
    if (m_files.size() >= kMaxOpenFiles && !finish())
        return false;
    // The data goes to the disk meanwhile, so the waits at the end overlap.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    m_files.push_back(fd);
    if (!folder.empty() && std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
        m_folders.push_back(folder);
    return true;
}

bool DurableBatch::finish()
{
    // The waits run side by side: the disk's cache flushes that concurrent fsyncs ask for are
    // merged, where one after another each waits for a flush of its own.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> flushed{true};
    const auto flushFiles = [&] {
        for (std::size_t i = next++; i < m_files.size(); i = next++)
            if (::fsync(m_files[i]) != 0)
                flushed = false;
    };
    std::vector<std::thread> waiters;
    const std::size_t helpers = std::min<std::size_t>(m_files.size() / 2, kWaiters - 1);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            waiters.emplace_back(flushFiles);
        } catch (const std::system_error&) {
            break; // the calling thread flushes what is left
        }
    }
    flushFiles();
    for (std::thread& waiter : waiters)
        waiter.join();
    for (const int fd : m_files)
        ::close(fd);
    m_files.clear();
    // The names after the contents, as a replace outside a batch does.
    for (const std::string& folder : m_folders)
        if (!flushFolder(folder))
            flushed = false;
    m_folders.clear();
    return flushed.load();
}

} // namespace platform
