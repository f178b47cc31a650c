// Hand-over files between the programs: the folder, the bounded read and the atomic write.
#include "platform/HandOverFiles.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Fs.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

QString HandOverFiles::folder()
{
    return Fs::scratchFolder();
}

QString HandOverFiles::path(const QString& name, const QString& folder)
{
    const QString base = folder.isEmpty() ? HandOverFiles::folder() : folder;
    return base.isEmpty() ? QString() : base + QLatin1Char('/') + name;
}

std::optional<QByteArray> HandOverFiles::read(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // O_NONBLOCK: a pipe planted in the folder never blocks the program; the read refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    const ReadStatus status = Fs::readRegularFile(fd, kMaxBytes, bytes);
    ::close(fd);
    if (status != ReadStatus::Ok)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> HandOverFiles::take(const QString& path)
{
    if (path.isEmpty() || !Fs::exists(path, LinkMode::NoFollow))
        return std::nullopt;
    auto bytes = read(path);
    if (!Fs::isFolder(path, LinkMode::NoFollow))
        QFile::remove(path);
    return bytes;
}

bool HandOverFiles::write(const QString& path, const QByteArray& bytes)
{
    return !path.isEmpty() && bytes.size() <= kMaxBytes
        && Fs::replaceFileAtomically(path, bytes, FileAccess::Private);
}

QByteArray HandOverFiles::encodePaths(const QStringList& paths)
{
    ArchiveWriter writer;
    writer.encodeStringList(paths);
    return writer.data();
}

std::optional<QStringList> HandOverFiles::decodePaths(const QByteArray& bytes)
{
    ArchiveReader reader(bytes);
    // One list and nothing else: a second value behind it is not a hand-over.
    if (!reader.ok() || reader.count() != 1)
        return std::nullopt;
    QStringList paths = reader.decodeStringList();
    if (!reader.ok())
        return std::nullopt;
    return paths;
}

bool HandOverFiles::writePaths(const QString& name, const QStringList& paths, const QString& folder)
{
    return write(path(name, folder), encodePaths(paths));
}

} // namespace platform
