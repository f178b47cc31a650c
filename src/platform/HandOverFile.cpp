// Hand-over files between the programs.
#include "platform/HandOverFile.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Fs.h"

namespace platform {

QString HandOverFile::path(const QString& name)
{
    const QString folder = Fs::scratchFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

QByteArray HandOverFile::archivePaths(const QStringList& paths)
{
    ArchiveWriter writer;
    writer.encodeStringList(paths);
    return writer.data();
}

std::optional<QStringList> HandOverFile::readPaths(const QByteArray& bytes)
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

bool HandOverFile::write(const QString& name, const QStringList& paths)
{
    const QString file = path(name);
    return !file.isEmpty()
        && Fs::writeFileAtomically(file, archivePaths(paths), FileAccess::Private);
}

} // namespace platform
