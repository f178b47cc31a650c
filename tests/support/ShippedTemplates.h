// The page templates the designer ships (resources/Templates) and the picture paths each names.
#pragma once

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>

namespace jorv::test {

inline QStringList shippedTemplates()
{
    QStringList files;
    QDirIterator it(resourcesPath(QStringLiteral("Templates")), {QStringLiteral("*.xtp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The non-empty picture paths (photos, textures, frames, masks) the template's page names, as
// stored.
inline QStringList templatePicturePaths(const QString& templateFile)
{
    const QString page = QString::fromUtf8(readAll(templateFile));
    static const QRegularExpression element(
        QStringLiteral("<(FileName|TextureFileName|FrameFile|AlphaFile)>([^<]+)</"));
    QStringList paths;
    for (auto it = element.globalMatch(page); it.hasNext();)
        paths << it.next().captured(2);
    return paths;
}

} // namespace jorv::test
