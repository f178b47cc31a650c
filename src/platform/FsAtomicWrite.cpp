// Atomic replacement of a file through the one-step replace of AtomicReplace.h. Part of Fs.
#include "platform/Fs.h"

#include "platform/AtomicReplace.h"
#include "platform/PlatformLog.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// The shared route of the four public writers: it turns their access, durability and link choices
// into options and hands body the descriptor to fill. A body that answers false makes the write
// fail, and the reason is logged here.
bool writeThroughDescriptor(const QString& path, FileAccess access,
                            const std::function<bool(int)>& body,
                            FileDurability durability = FileDurability::Synced,
                            bool followLink = true)
{
    AtomicReplaceOptions options;
    options.followLink = followLink;
    options.durable = durability == FileDurability::Synced;
    options.newFileMode = access == FileAccess::Private ? 0600 : Fs::defaultFileMode();
    // Private files are narrowed even when they existed with a wider mode.
    options.forceMode = access == FileAccess::Private;
    std::string reason;
    // In this free function the name means the function of AtomicReplace.h, not the Fs method that
    // is spelled the same.
    if (replaceFileAtomically(QFile::encodeName(path).toStdString(), options, body, &reason))
        return true;
    qCWarning(lcPlatform) << "Cannot write" << path << ':' << QString::fromStdString(reason);
    return false;
}

// write may take fewer bytes than offered, so the loop moves on by what was taken: 4 of 10 written
// leaves 6 to go. Empty data succeeds without a call.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // A signal that interrupts the call before any byte is taken is no error; the same
            // bytes are offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

bool Fs::writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access)
{
    return writeThroughDescriptor(
        path, access, [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

bool Fs::replaceFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access)
{
    // The last argument turns followLink off, which is the one difference from writing the bytes
    // with writeFileAtomically.
    return writeThroughDescriptor(
        path, access, [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); },
        FileDurability::Synced, false);
}

bool Fs::writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                             FileAccess access)
{
    return writeThroughDescriptor(path, access, [&writer](int fd) {
        QFile file;
        // The descriptor belongs to the replace step, which still needs it after body returns, so
        // QFile must not close it.
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        // Clears what earlier calls left behind, so that a value found afterwards comes from the
        // writing itself.
        errno = 0;
        // An empty std::function counts as a failed write; calling it would throw.
        const bool written = writer && writer(file);
        // QFile buffers: its own error state tells whether the last bytes reached the file.
        const bool flushed = file.flush() && file.error() == QFileDevice::NoError;
        file.close();
        return written && flushed;
    });
}

bool Fs::writeFileAtomicallyStdio(const QString& path,
                                  const std::function<bool(std::FILE*)>& writer, FileAccess access,
                                  FileDurability durability)
{
    return writeThroughDescriptor(
        path, access,
        [&writer](int fd) {
            // The stream gets its own descriptor: closing it must not close the one we fsync.
            const int streamFd = ::dup(fd);
            if (streamFd < 0)
                return false;
            std::FILE* stream = ::fdopen(streamFd, "wb");
            // When fdopen fails it has not taken over the duplicate, which must then be closed by
            // hand.
            if (!stream) {
                ::close(streamFd);
                return false;
            }
            errno = 0;
            const bool written = writer && writer(stream);
            // ferror also reports a write that failed earlier, which a last successful flush would
            // hide.
            const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
            // Kept as a statement of its own so that the stream is closed even when the writer or
            // the flush failed; closing can report a late error as well.
            const bool closed = std::fclose(stream) == 0;
            return written && flushed && closed;
        },
        durability);
}

} // namespace platform
