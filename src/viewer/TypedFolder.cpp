/*
 * Trims and cleans a typed path, puts the home folder in for a leading "~", then gives either a
 * folder or a refusal key; blank text gives neither.
 */
#include "viewer/TypedFolder.h"

#include <QDir>
#include <QFileInfo>

namespace viewer {

TypedFolder resolveTypedFolder(const QString& text, const QString& home)
{
    TypedFolder result;
    QString path = text.trimmed();
    if (path.isEmpty())
        return result;
    // "~name" is not expanded: it stays relative and is refused as not full.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = home + path.mid(1);
    path = QDir::cleanPath(path);
    result.typed = path;
    const QFileInfo info(path);
    if (!QDir::isAbsolutePath(path))
        result.refusalKey = QStringLiteral("IDS_VR_PATH_NOT_FULL");
    else if (info.isDir())
        result.folder = path;
    else if (info.exists())
        result.refusalKey = QStringLiteral("IDS_VR_PATH_IS_FILE");
    else
        result.refusalKey = QStringLiteral("IDS_VR_PATH_MISSING");
    return result;
}

} // namespace viewer
