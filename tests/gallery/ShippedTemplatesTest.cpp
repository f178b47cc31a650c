// The page templates the designer ships name only pictures it ships too (the placeholders beside
// the programs, the shipped backgrounds and frames), each by its path below the folder of the
// programs, so a template finds its pictures wherever the programs lie; and no stored path lies
// below a shared temporary folder, where the walk along a missing path would take a picture anyone
// put there first.
#include "ShippedTemplates.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <set>

namespace {

using jorv::test::shippedTemplates;
using jorv::test::templatePicturePaths;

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

} // namespace

TEST(ShippedTemplates, NameOnlyShippedPictures)
{
    const QStringList templates = shippedTemplates();
    ASSERT_FALSE(templates.isEmpty());
    const std::set<QString> shipped = shippedNames();
    for (const QString& file : templates) {
        const QStringList paths = templatePicturePaths(file);
        EXPECT_FALSE(paths.isEmpty()) << file.toStdString();
        for (const QString& path : paths)
            EXPECT_TRUE(shipped.count(QFileInfo(path).fileName()))
                << file.toStdString() << " names " << path.toStdString();
    }
}

TEST(ShippedTemplates, NameNoPathBelowASharedTemporaryFolder)
{
    for (const QString& file : shippedTemplates()) {
        for (const QString& path : templatePicturePaths(file)) {
            const QStringList folders = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            EXPECT_FALSE(folders.contains(QStringLiteral("tmp"))
                         || path.startsWith(QLatin1String("/dev/shm/")))
                << file.toStdString() << " names " << path.toStdString();
        }
    }
}

// The build and an installation both lay resources/ out at the top of the folder of the programs
// (resources/CMakeLists.txt), so a path below resources/ is the same path below that folder.
TEST(ShippedTemplates, NameEachPictureByItsPathBelowTheFolderOfThePrograms)
{
    for (const QString& file : shippedTemplates()) {
        for (const QString& path : templatePicturePaths(file)) {
            const std::string where = file.toStdString() + " names " + path.toStdString();
            EXPECT_TRUE(QDir::isRelativePath(path)) << where;
            EXPECT_FALSE(path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) << where;
            EXPECT_TRUE(QFileInfo(jorv::test::resourcesPath(path)).isFile()) << where;
        }
    }
}
