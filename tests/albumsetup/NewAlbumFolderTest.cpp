// The folder of a new album: made under the next free name among what its parent holds, without
// removing or reusing anything there.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "albumsetup/NewAlbumFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList folderEntries(const QString& folder)
{
    // Sorted by name and without the dot entries, so that two listings taken before and after a
    // call can be compared as a whole.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(NewAlbumFolder, TakesTheNextFreeNameAndKeepsEverythingThere)
{
    // The new number is the largest one taken plus one, with the bare name counting as 0: 3 and 7
    // lead to 8. Folders, album files and plain files all take a number, so Album4.xlb leads to
    // Album5 even without a folder. Album.10 is no numbered name and does not raise the result to
    // 11.
    const struct {
        const char* name;
        std::vector<const char*> folders;
        std::vector<const char*> files;
        const char* made;
    } cases[] = {
        {"empty parent", {}, {}, "Album"},
        {"numbers 3 and 7 and a name with a dot",
         {"Album", "Album3", "Album7"},
         {"Album.10"},
         "Album8"},
        {"the bare name taken", {"Album"}, {}, "Album1"},
        {"an album file stands for its album", {"Album3"}, {"Album4.xlb"}, "Album5"},
        {"an album file of the bare name", {}, {"Album.xlb"}, "Album1"},
        {"a plain file under the next name", {"Album2"}, {"Album3"}, "Album4"},
        {"other entries only", {"Trip", "Alb"}, {"notes.txt"}, "Album"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jorv::test::TempDir parent;
        // Each folder gets a page file holding the folder's own name, so the check at the end
        // notices both a removed folder and overwritten content.
        for (const char* folder : c.folders)
            jorv::test::touch(parent.path() + "/" + folder + "/Page001.xpg", folder);
        for (const char* file : c.files)
            jorv::test::touch(parent.path() + "/" + file, file);
        const QStringList before = folderEntries(parent.path());

        const QString made = albumsetup::makeNewAlbumFolder(parent.path(), "Album");

        EXPECT_EQ(made, QString::fromLatin1(c.made));
        EXPECT_FALSE(before.contains(made));
        EXPECT_TRUE(QFileInfo(parent.path() + "/" + made).isDir());
        // The new folder must start empty; anything inside would mean that an existing one was
        // reused.
        EXPECT_TRUE(folderEntries(parent.path() + "/" + made).isEmpty());
        // Expected is exactly the old listing plus the one new name, which rules out stray files
        // as well as losses.
        QStringList after = before;
        after << made;
        after.sort();
        EXPECT_EQ(folderEntries(parent.path()), after);
        for (const char* folder : c.folders)
            EXPECT_EQ(jorv::test::readAll(parent.path() + "/" + folder + "/Page001.xpg"),
                      QByteArray(folder));
    }
}

TEST(NewAlbumFolder, TwoNewAlbumsInARowGetTwoFolders)
{
    jorv::test::TempDir parent;
    EXPECT_EQ(albumsetup::makeNewAlbumFolder(parent.path(), "Album"), "Album");
    // The folder exists as soon as the call returns, so the next call sees it even though no album
    // file has been written yet.
    EXPECT_EQ(albumsetup::makeNewAlbumFolder(parent.path(), "Album"), "Album1");
    EXPECT_EQ(albumsetup::makeNewAlbumFolder(parent.path(), "Album"), "Album2");
}

TEST(NewAlbumFolder, NoParentMakesNothing)
{
    jorv::test::TempDir parent;
    jorv::test::touch(parent.path() + "/file", "x");
    // Three ways to have no parent folder: no path, a path that does not exist and a path to a
    // file. The result is empty in each case, and the missing parent is not created on the way.
    for (const QString& missing :
         {QString(), parent.path() + "/missing", parent.path() + "/file"}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_TRUE(albumsetup::makeNewAlbumFolder(missing, "Album").isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(parent.path() + "/missing"));
    // An empty base name is refused too, although the parent is fine.
    EXPECT_TRUE(albumsetup::makeNewAlbumFolder(parent.path(), QString()).isEmpty());
    EXPECT_EQ(folderEntries(parent.path()), QStringList({"file"}));
}

} // namespace
