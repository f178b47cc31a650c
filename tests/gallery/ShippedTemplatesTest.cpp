// The page templates the designer ships name only pictures it ships too (the placeholders beside
// the programs, the shipped backgrounds and frames), which a designer finds by their names when the
// stored path is gone; and no stored path lies below a shared temporary folder, where the walk
// along a missing path would take a picture anyone put there first.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

QStringList shippedTemplates()
{
    QStringList files;
    QDirIterator it(jorv::test::resourcesPath(QStringLiteral("Templates")),
                    {QStringLiteral("*.xtp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The file names of everything the designer ships beside its programs.
std::set<QString> shippedNames()
{
    std::set<QString> names{QStringLiteral("H.jpg"), QStringLiteral("V.jpg")};
    for (const char* folder : {"Backgrounds", "Borders", "Brushes", "Masks"}) {
        QDirIterator it(jorv::test::resourcesPath(QString::fromLatin1(folder)), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names.insert(QFileInfo(it.next()).fileName());
    }
    return names;
}

// The absolute picture paths the template's page file names.
QStringList picturePaths(const QString& templateFile)
{
    const QString page = QString::fromUtf8(jorv::test::readAll(templateFile));
    static const QRegularExpression element(
        QStringLiteral("<(FileName|TextureFileName|FrameFile|AlphaFile)>(/[^<]*)</"));
    QStringList paths;
    for (auto it = element.globalMatch(page); it.hasNext();)
        paths << it.next().captured(2);
    return paths;
}

} // namespace

TEST(ShippedTemplates, NameOnlyShippedPictures)
{
    const QStringList templates = shippedTemplates();
    ASSERT_FALSE(templates.isEmpty());
    const std::set<QString> shipped = shippedNames();
    for (const QString& file : templates) {
        const QStringList paths = picturePaths(file);
        EXPECT_FALSE(paths.isEmpty()) << file.toStdString();
        for (const QString& path : paths)
            EXPECT_TRUE(shipped.count(QFileInfo(path).fileName()))
                << file.toStdString() << " names " << path.toStdString();
    }
}

TEST(ShippedTemplates, NameNoPathBelowASharedTemporaryFolder)
{
    for (const QString& file : shippedTemplates()) {
        for (const QString& path : picturePaths(file)) {
            const QStringList folders = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            EXPECT_FALSE(folders.contains(QStringLiteral("tmp"))
                         || path.startsWith(QLatin1String("/dev/shm/")))
                << file.toStdString() << " names " << path.toStdString();
        }
    }
}
