// Bounded reads of regular files. Part of Fs.
#include "platform/Fs.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Reads at most this much at once: a file that grows while it is read (or a zero byte early in a
// large file) never makes the buffer jump far beyond what is really there.
constexpr qint64 kReadChunk = qint64(1) << 20;

} // namespace

ReadStatus Fs::openRegularFile(const QString& path, QFile& file)
{
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ReadStatus::CannotOpen;
    struct stat info {};
    const ReadStatus status = ::fstat(fd, &info) != 0 ? ReadStatus::CannotOpen
        : S_ISREG(info.st_mode)                       ? ReadStatus::Ok
                                                      : ReadStatus::NotRegularFile;
    if (status != ReadStatus::Ok
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return status == ReadStatus::Ok ? ReadStatus::CannotOpen : status;
    }
    return ReadStatus::Ok;
}

ReadStatus Fs::readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, ReadEnd end)
{
    bytes.clear();
    QFile file;
    const ReadStatus opened = openRegularFile(path, file);
    if (opened != ReadStatus::Ok)
        return opened;
    return readRegularFile(file.handle(), maxBytes, bytes, end);
}

ReadStatus Fs::readRegularFile(int fd, qint64 maxBytes, QByteArray& bytes, ReadEnd end)
{
    bytes.clear();
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return ReadStatus::CannotOpen;
    if (!S_ISREG(info.st_mode))
        return ReadStatus::NotRegularFile;
    const qint64 limit = std::max<qint64>(maxBytes, 0);
    // What the file holds now (from the current position on) is the expected size; one byte more
    // tells a file that grew beyond the limit.
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    const qint64 expected = std::max<qint64>(qint64(info.st_size) - std::max<qint64>(position, 0),
                                             0);
    // Text that ends at a zero byte is usually far shorter than a file with binary data behind it.
    const qint64 first = end == ReadEnd::FirstZeroByte ? std::min(expected, kReadChunk) : expected;
    bytes.reserve(qsizetype(std::min(first, limit) + 1));
    for (;;) {
        const qint64 have = bytes.size();
        // The expected bytes, then one to see the end; a file that grew is followed in doubling
        // steps.
        const qint64 next = have < expected ? expected - have : have == expected ? 1 : have;
        const qint64 wanted = std::min({next, kReadChunk, limit + 1 - have});
        bytes.resize(qsizetype(have + wanted));
        ssize_t got = 0;
        do
            got = ::read(fd, bytes.data() + have, size_t(wanted));
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            bytes.clear();
            return ReadStatus::Failed;
        }
        bytes.resize(qsizetype(have + got));
        if (end == ReadEnd::FirstZeroByte) {
            if (const void* zero = std::memchr(bytes.constData() + have, 0, size_t(got))) {
                bytes.truncate(qsizetype(static_cast<const char*>(zero) - bytes.constData()));
                return ReadStatus::Ok;
            }
        }
        if (bytes.size() > limit) {
            bytes.clear();
            return ReadStatus::TooLarge;
        }
        if (got == 0)
            return ReadStatus::Ok;
    }
}

} // namespace platform
