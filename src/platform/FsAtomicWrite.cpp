// Atomic replacement of a file: write a temporary file beside it, flush it to disk, rename it over
// the target. Part of Fs.
#include "Fs.h"

#include "PlatformLog.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Longest part of the target's name kept in the temporary file's name, so that the temporary name
// stays within the 255-byte limit of a path component.
constexpr qsizetype kMaxNameInTemporary = 120;

// A temporary file that removes itself unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        closeDescriptor();
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    bool create(const QByteArray& folder, const QByteArray& name)
    {
        std::string pattern = folder.toStdString() + "/." + name.left(kMaxNameInTemporary).toStdString()
                              + ".tmp-XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0)
            return false;
        m_path = pattern;
        return true;
    }

    int descriptor() const { return m_fd; }
    const std::string& path() const { return m_path; }

    bool closeDescriptor()
    {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

    // After a successful rename the file is the target: nothing to remove any more.
    void release() { m_path.clear(); }

private:
    int m_fd = -1;
    std::string m_path;
};

bool fail(const QString& path, const char* step, int error)
{
    qCWarning(lcPlatform) << "Cannot write" << path << '(' << step << "):" << std::strerror(error);
    return false;
}

// The file that is really replaced: a symbolic link is followed, so that the link stays a link.
QByteArray resolveTarget(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::canonical(native.toStdString(), error);
        if (!error)
            return QByteArray::fromStdString(target.string());
    }
    return native;
}

// Makes the rename itself durable; a failure here no longer endangers the previous contents.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeThroughDescriptor(const QString& path, FileAccess access, const std::function<bool(int)>& body)
{
    const QByteArray target = resolveTarget(path);
    const QFileInfo targetInfo(QFile::decodeName(target));
    const QByteArray folder = QFile::encodeName(targetInfo.path());
    const QByteArray name = QFile::encodeName(targetInfo.fileName());
    if (name.isEmpty())
        return fail(path, "no file name", EINVAL);

    struct stat previous {};
    const bool hadPrevious = ::stat(target.constData(), &previous) == 0;
    if (hadPrevious && !S_ISREG(previous.st_mode))
        return fail(path, "target is not a regular file", S_ISDIR(previous.st_mode) ? EISDIR : EINVAL);

    TemporaryFile temporary;
    if (!temporary.create(folder, name))
        return fail(path, "create temporary file", errno);

    mode_t mode = static_cast<mode_t>(Fs::defaultFileMode());
    if (access == FileAccess::Private)
        mode = 0600;
    else if (hadPrevious)
        mode = previous.st_mode & 07777;
    if (::fchmod(temporary.descriptor(), mode) != 0)
        return fail(path, "set permissions", errno);

    if (!body(temporary.descriptor()))
        return fail(path, "write contents", errno ? errno : EIO);
    if (::fsync(temporary.descriptor()) != 0)
        return fail(path, "flush to disk", errno);
    if (!temporary.closeDescriptor())
        return fail(path, "close", errno);
    if (::rename(temporary.path().c_str(), target.constData()) != 0)
        return fail(path, "rename into place", errno);
    temporary.release();
    syncFolder(folder);
    return true;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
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
    return writeThroughDescriptor(path, access, [&bytes](int fd) {
        return writeAll(fd, bytes.constData(), bytes.size());
    });
}

bool Fs::writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                             FileAccess access)
{
    return writeThroughDescriptor(path, access, [&writer](int fd) {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        errno = 0;
        const bool written = writer && writer(file);
        // QFile buffers: its own error state tells whether the last bytes reached the file.
        const bool flushed = file.flush() && file.error() == QFileDevice::NoError;
        file.close();
        return written && flushed;
    });
}

bool Fs::writeFileAtomicallyStdio(const QString& path, const std::function<bool(std::FILE*)>& writer,
                                  FileAccess access)
{
    return writeThroughDescriptor(path, access, [&writer](int fd) {
        // The stream gets its own descriptor: closing it must not close the one we fsync.
        const int streamFd = ::dup(fd);
        if (streamFd < 0)
            return false;
        std::FILE* stream = ::fdopen(streamFd, "wb");
        if (!stream) {
            ::close(streamFd);
            return false;
        }
        errno = 0;
        const bool written = writer && writer(stream);
        const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
        const bool closed = std::fclose(stream) == 0;
        return written && flushed && closed;
    });
}

} // namespace platform
