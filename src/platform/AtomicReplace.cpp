// One-step file replacement over an unnamed temporary file (see AtomicReplace.h).
#include "platform/AtomicReplace.h"

#include "platform/DurableBatch.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Longest part of the target's name kept in a temporary name, well inside NAME_MAX.
constexpr std::size_t kMaxNameInTemporary = 160;
constexpr char kTemporarySuffix[] = ".tmp";

bool failWith(std::string* error, const char* step, const std::string& reason)
{
    if (error)
        *error = reason + " (" + step + ")";
    return false;
}

bool failErrno(std::string* error, const char* step, int code)
{
    return failWith(error, step, std::strerror(code));
}

// The target of a symbolic link, so that the link stays a link and its picture is replaced.
std::string resolveTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool processIsGone(long pid)
{
    return pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes our named temporaries in the folder whose process no longer runs: what a save killed
// between naming its temporary file and renaming it left behind.
void sweepStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!isTemporaryName(entry->d_name, &pid) || !processIsGone(pid))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid())
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string temporaryName(const std::string& folder, const std::string& name)
{
    static std::atomic<unsigned> counter{0};
    return folder + "/." + name.substr(0, kMaxNameInTemporary) + "." + std::to_string(::getpid())
        + "-" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + kTemporarySuffix;
}

// The temporary file: unnamed while it is written where the file system allows it, else named
// from the start (and then removed here on every failure).
class Temporary {
public:
    ~Temporary()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    bool open(const std::string& folder, const std::string& name)
    {
        // The unnamed file is named later through /proc, so it needs /proc.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                return true;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string path = temporaryName(folder, name);
            m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int fd() const { return m_fd; }

    void close()
    {
        ::close(m_fd);
        m_fd = -1;
    }

    // Gives the finished file a name beside the target (when it has none yet) and renames it
    // over the target.
    bool moveOver(const std::string& folder, const std::string& name, const std::string& target)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        for (int attempt = 0; m_path.empty() && attempt < 100; ++attempt) {
            const std::string path = temporaryName(folder, name);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
                m_path = path;
            else if (errno != EEXIST)
                return false;
        }
        if (m_path.empty())
            return false;
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    int m_fd = -1;
    std::string m_path;
};

// Makes the rename itself durable; a failure here no longer endangers the previous contents.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// The umask cannot be read without setting it, so prefer the kernel's report of it; the
// set-and-restore fallback is serialised so that two threads never see the temporary zero.
unsigned processUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8) & 0777);
            } catch (const std::exception&) {
                break;
            }
        }
    }
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask & 0777;
}

bool isTemporaryName(const std::string& fileName, long* pid)
{
    // ".<name>.<pid>-<n>.tmp"
    const std::size_t suffix = sizeof(kTemporarySuffix) - 1;
    if (fileName.size() < suffix + 5 || fileName[0] != '.'
        || fileName.compare(fileName.size() - suffix, suffix, kTemporarySuffix) != 0)
        return false;
    const std::string stem = fileName.substr(0, fileName.size() - suffix);
    const std::size_t dot = stem.find_last_of('.');
    const std::size_t dash = stem.find_last_of('-');
    if (dot == 0 || dot == std::string::npos || dash == std::string::npos || dash < dot + 2
        || dash + 1 >= stem.size())
        return false;
    const std::string pidText = stem.substr(dot + 1, dash - dot - 1);
    const std::string counterText = stem.substr(dash + 1);
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() < 12
            && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pidText) || !digits(counterText))
        return false;
    if (pid)
        *pid = std::strtol(pidText.c_str(), nullptr, 10);
    return true;
}

bool replaceFileAtomically(const std::string& path, const AtomicReplaceOptions& options,
                           const std::function<bool(int fd)>& write, std::string* error)
{
    const std::string target = options.followLink ? resolveTarget(path) : path;
    const std::string folder = folderOf(target);
    const std::string name = nameOf(target);
    if (name.empty() || !write)
        return failWith(error, "check the target", "no file name");

    struct stat previous {};
    // Not following: a link at the path is no previous file, the rename replaces the link.
    const bool hadPrevious = options.followLink
        ? ::stat(target.c_str(), &previous) == 0
        : ::lstat(target.c_str(), &previous) == 0 && !S_ISLNK(previous.st_mode);
    if (hadPrevious && !S_ISREG(previous.st_mode))
        return failWith(error, "check the target",
                        S_ISDIR(previous.st_mode) ? "it is a folder" : "it is not a regular file");
    // Writing in place would fail on a file this user may not write; the rename must not go
    // around its mode.
    if (hadPrevious && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failWith(error, "check the target",
                        errno == EACCES || errno == EROFS ? "the file is read-only"
                                                          : std::strerror(errno));

    sweepStaleTemporaries(folder);
    Temporary temporary;
    if (!temporary.open(folder, name))
        return failErrno(error, "create temporary file", errno);

    const mode_t mode = hadPrevious && !options.forceMode ? previous.st_mode & 07777
                                                          : options.newFileMode & 07777;
    if (::fchmod(temporary.fd(), mode) != 0)
        return failErrno(error, "set permissions", errno);
    errno = 0;
    if (!write(temporary.fd()))
        return failErrno(error, "write contents", errno ? errno : EIO);
    // A new file in a batch of durable saves is flushed with the others when the batch ends:
    // there is no previous file whose place it could leave empty.
    DurableBatch* const batch = options.durable && !hadPrevious ? DurableBatch::current() : nullptr;
    if (options.durable && !batch && ::fsync(temporary.fd()) != 0)
        return failErrno(error, "flush to disk", errno);
    // A cache takes the old file's place instead of being renamed over it: replacing a file by
    // rename makes ext4 push the new contents to disk at once (for files written without a
    // flush), which for a few hundred megabytes of cached pixels triples the save time.
    if (!options.durable && hadPrevious && ::unlink(target.c_str()) != 0 && errno != ENOENT)
        return failErrno(error, "remove the old file", errno);
    if (!temporary.moveOver(folder, name, target))
        return failErrno(error, "rename into place", errno);
    if (batch) {
        const int kept = ::fcntl(temporary.fd(), F_DUPFD_CLOEXEC, 0);
        if (!batch->adopt(kept, folder)) {
            if (kept >= 0)
                ::close(kept);
            if (::fsync(temporary.fd()) != 0)
                return failErrno(error, "flush to disk", errno);
            syncFolder(folder);
        }
        temporary.close();
        return true;
    }
    // The contents are on disk and in place: closing can no longer change the outcome.
    temporary.close();
    if (options.durable)
        syncFolder(folder);
    return true;
}

} // namespace platform
