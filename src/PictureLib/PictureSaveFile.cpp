// Temporary-file-and-rename writing of picture files.
#include "PictureSaveFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file the save really replaces: the target of a symbolic link, so that saving through a
// link updates the linked picture instead of replacing the link with a plain file.
std::string resolveTarget(const char* path)
{
    struct stat st {};
    if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path, resolved))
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

// Opens a new, hidden file beside `target`; the kernel applies the umask to 0666.
int createTemporary(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // Keep the name well inside NAME_MAX whatever the length of the picture's name.
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.size() > 160)
        base.resize(160);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = counter.fetch_add(1, std::memory_order_relaxed);
        const auto stamp = static_cast<unsigned long>(std::time(nullptr));
        tempPath = folder + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(n)
                   + "-" + std::to_string(stamp % 100000) + ".tmp";
        const int fd = open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself durable.
void syncFolder(const std::string& path)
{
    const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool WritePictureFileAtomically(const char* path, const std::function<bool(FILE*)>& write)
{
    if (!path || !*path || !write)
        return false;
    const std::string target = resolveTarget(path);
    std::string tempPath;
    const int fd = createTemporary(target, tempPath);
    if (fd < 0)
        return false;

    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        fchmod(fd, existing.st_mode & 07777);

    FILE* file = fdopen(fd, "w+b");
    if (!file) {
        close(fd);
        unlink(tempPath.c_str());
        return false;
    }
    bool ok = write(file);
    ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (ok)
        ok = std::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    syncFolder(target);
    return true;
}
