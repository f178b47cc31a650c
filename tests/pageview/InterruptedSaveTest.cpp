// Saves of a large page killed at thirty different moments, then the next save: no scratch or
// temporary file is left anywhere in the private folders of the process, and the page opens.
#include "DocumentFakes.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "TestEnvironment.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<QString> filesBelow(const QString& folder)
{
    std::set<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

} // namespace

TEST(InterruptedSave, KilledSavesLeaveNoFileBehindOnceTheNextSaveHasRun)
{
    const QString root = jorv::test::privateRoot();
    const std::set<QString> before = filesBelow(root);
    const jorv::test::TempDir folder;
    QProcess killer;
    killer.start(QStringLiteral(JORV_PAGE_SAVE_LOOP), {folder.path(), QStringLiteral("30")});
    ASSERT_TRUE(killer.waitForFinished(120000));
    ASSERT_EQ(killer.exitCode(), 0) << killer.readAllStandardError().toStdString();
    EXPECT_EQ(killer.readAllStandardOutput(), QByteArray("killed 30\n"));

    // The designer opens the album and saves the page once more.
    jorv::test::docfakes::Environment env(folder.path());
    auto album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(env.album.get_LBM_FilePath()).constData());
    ASSERT_TRUE(album);
    env.controller->album = album.get();
    QUBDocument page;
    ASSERT_TRUE(page.onOpenDocument(album->getPagePath(0, QStringLiteral(".xpg"))));
    EXPECT_EQ(page.getObjects().size(), 3u);
    EXPECT_TRUE(env.alerts.records().empty());
    page.updateChangeCount(platform::ChangeDone);
    ASSERT_TRUE(album->saveProject());
    album->getActiveAlbumPage(0)->saveAlbumPage();
    EXPECT_FALSE(page.isDocumentEdited());
    album->removeDocument(0);

    std::set<std::string> added;
    for (const QString& file : filesBelow(root))
        if (!before.count(file))
            added.insert(QDir(folder.path()).relativeFilePath(file).toStdString());
    EXPECT_EQ(added,
              (std::set<std::string>{"Album.xlb", "Album/Page001.xpg", "Album/Page001.xbi"}));
}
