// Reading "EdtrTempfile": a bounded regular file, never through a link, removed once read.
#include "editor/HandOverIntake.h"

#include "platform/Fs.h"
#include "platform/HandOverFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace editor {

QString HandOverIntake::handOverFilePath()
{
    return platform::HandOverFile::path(QStringLiteral("EdtrTempfile"));
}

QStringList HandOverIntake::usablePaths(const QStringList& paths)
{
    QStringList usable;
    for (const QString& path : paths) {
        if (!path.isEmpty() && QDir::isAbsolutePath(path) && platform::Fs::isRegularFile(path))
            usable.append(path);
    }
    return usable;
}

std::optional<QStringList> HandOverIntake::take(const QString& path)
{
    if (path.isEmpty() || !platform::Fs::exists(path, platform::LinkMode::NoFollow))
        return std::nullopt;
    QByteArray bytes;
    bool read = false;
    // O_NOFOLLOW: a link planted in the hand-over folder never makes us read another file.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        read = platform::Fs::readRegularFile(fd, kMaxFileBytes, bytes) == platform::ReadStatus::Ok;
        ::close(fd);
    }
    // The hand-over is consumed once, whatever it held; a folder in its place is left alone.
    if (!platform::Fs::isFolder(path, platform::LinkMode::NoFollow))
        QFile::remove(path);
    if (!read)
        return std::nullopt;
    const auto paths = platform::HandOverFile::readPaths(bytes);
    if (!paths)
        return std::nullopt;
    QStringList usable = usablePaths(*paths);
    if (usable.isEmpty())
        return std::nullopt;
    return usable;
}

} // namespace editor
