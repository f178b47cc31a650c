// Temporary-file-and-rename writing of picture files over the platform's one-step replace.
#include "PictureLib/io/PictureSaveFile.h"

#include "platform/AtomicReplace.h"

#include <unistd.h>

bool WritePictureFileAtomically(const char* path, const std::function<bool(FILE*)>& write,
                                std::string* error)
{
    if (!path || !*path || !write) {
        if (error)
            *error = "no file name";
        return false;
    }
    platform::AtomicReplaceOptions options;
    options.newFileMode = 0666 & ~platform::processUmask();
    return platform::replaceFileAtomically(
        path, options,
        [&write](int fd) {
            // The stream gets its own descriptor: closing it leaves the replace's one open.
            const int streamFd = ::dup(fd);
            FILE* file = streamFd >= 0 ? ::fdopen(streamFd, "w+b") : nullptr;
            if (!file) {
                if (streamFd >= 0)
                    ::close(streamFd);
                return false;
            }
            bool ok = write(file);
            ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
            return std::fclose(file) == 0 && ok;
        },
        error);
}
