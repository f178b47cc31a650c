/*
 * Passes one photo path between programs through a small file in a given folder, with reading and
 * writing both going through tempFilePath so that they agree on the place.
 */
#include "enhancement/handover/TempFile.h"

#include "platform/Fs.h"
#include "platform/HandOverPath.h"

#include <QDir>

namespace enhancement::handover {

std::optional<QString> decodeTempFile(const QByteArray& bytes)
{
    return platform::decodeHandOverPath(bytes);
}

QString tempFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("tempfile"));
}

std::optional<QString> readTempFile(const QString& folder)
{
    // An empty folder name would make QDir resolve the file against the current directory.
    if (folder.isEmpty())
        return std::nullopt;
    QByteArray bytes;
    if (platform::Fs::readRegularFile(tempFilePath(folder), kMaxTempFileBytes, bytes)
        != platform::ReadStatus::Ok)
        return std::nullopt;
    return decodeTempFile(bytes);
}

bool writeTempFile(const QString& folder, const QString& photoPath)
{
    // An empty path is refused before the old file is replaced.
    if (folder.isEmpty() || photoPath.isEmpty())
        return false;
    return platform::Fs::replaceFileAtomically(tempFilePath(folder), photoPath.toUtf8(),
                                               platform::FileAccess::Private);
}

} // namespace enhancement::handover
