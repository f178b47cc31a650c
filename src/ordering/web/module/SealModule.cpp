// seal_module <module>: writes the digest of the linked module's contents into its digest note
// (ordering/wizard/ModuleFileCheck.h), as the build's last step for the module; the designer
// loads only a module whose contents still have that digest.
#include "ordering/wizard/ModuleFileCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seal_module <module>\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::optional<std::uint64_t> at = ordering::moduleDigestOffset(fd);
    const std::optional<QByteArray> digest = at ? ordering::moduleContentsDigest(fd, *at)
                                                : std::nullopt;
    const bool sealed = digest
        && ::pwrite(fd, digest->constData(), std::size_t(digest->size()), off_t(*at))
            == ssize_t(digest->size());
    ::close(fd);
    if (!sealed) {
        std::fprintf(stderr, "seal_module: %s has no digest note or cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
