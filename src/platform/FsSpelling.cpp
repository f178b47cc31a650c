// Finding a path whose case was changed, on a file system that keeps case.
#include "platform/Fs.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace platform {
namespace {

// An empty folder gives the bare name, which keeps a relative path relative, and "/" gets no
// second slash.
QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString Fs::existingSpelling(const QString& path)
{
    // A link counts as present even when its target is missing, here and for each component below.
    if (path.isEmpty() || exists(path, LinkMode::NoFollow))
        return path;
    // With "/data/a.png" on disk, "/DATA/A.PNG" grows from "/" to "/data" and then to
    // "/data/a.png".
    QString found = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString asGiven = joined(found, part);
        if (exists(asGiven, LinkMode::NoFollow)) {
            found = asGiven;
            continue;
        }
        // Nothing found yet means a relative path, whose first component is looked up in the
        // current folder.
        const QStringList entries = QDir(found.isEmpty() ? QStringLiteral(".") : found)
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot,
                                                   QDir::Name);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        // One component without a match gives back the path as passed in, never a partly corrected
        // one.
        if (match == entries.end())
            return path;
        found = joined(found, *match);
    }
    return found;
}

} // namespace platform
