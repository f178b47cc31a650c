// Regular-file opening for the loaders.
#include "PictureLib/io/PictureOpenFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the path is, when it is not something a picture is read from; null for a regular file.
const char* notRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a pipe";
    if (S_ISSOCK(mode))
        return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    return "it is not a regular file";
}

PictureFile refuse(char* error, std::size_t errorSize, const char* reason)
{
    if (error && errorSize)
        std::snprintf(error, errorSize, "Cannot open the file: %s", reason);
    return nullptr;
}

} // namespace

PictureFile OpenPictureFile(const char* path, char* error, std::size_t errorSize)
{
    if (!path || !*path)
        return refuse(error, errorSize, "no file name");
    // Looked at before opening: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(path, &before) != 0)
        return refuse(error, errorSize,
                      errno == ENOENT ? "it does not exist" : std::strerror(errno));
    if (const char* reason = notRegularReason(before.st_mode))
        return refuse(error, errorSize, reason);
    // Non-blocking, in case a pipe took the file's place since: its open must not wait for a
    // writer. The check is repeated on what was really opened.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, errorSize, std::strerror(errno));
    struct stat opened {};
    const char* reason = ::fstat(fd, &opened) != 0 ? std::strerror(errno)
                                                   : notRegularReason(opened.st_mode);
    const int flags = reason ? -1 : ::fcntl(fd, F_GETFL);
    if (!reason && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        reason = std::strerror(errno);
    FILE* file = reason ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        if (!reason)
            reason = std::strerror(errno);
        ::close(fd);
        return refuse(error, errorSize, reason);
    }
    return PictureFile(file);
}
