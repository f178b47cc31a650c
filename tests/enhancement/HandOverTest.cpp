// The working folder of a running copy.
#include "enhancement/handover/WorkingFolder.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace enhancement::handover;

// A leftover Temp1 with nested content is planted first, so that creating the folder has something
// to clear. The inner block ends the WorkingFolder's life, and only then can the last check see
// that its Temp1 went with it.
TEST(WorkingFolder, AStaleFolderIsEmptiedAndRemovedAtTheEnd)
{
    jorv::test::TempDir cache;
    const QString temp1 = cache.filePath("Temp1");
    ASSERT_TRUE(QDir().mkpath(temp1 + "/deep"));
    jorv::test::writeAll(temp1 + "/deep/1.tga", "old");
    {
        WorkingFolder folder(cache.path());
        ASSERT_TRUE(folder.createTemp1Folder());
        EXPECT_TRUE(QDir(temp1).isEmpty());
        // In Qt's permission bits 0x0077 covers group and others, so any access beyond the owner's
        // fails here.
        EXPECT_EQ(QFileInfo(temp1).permissions() & 0x0077, 0);
        EXPECT_EQ(folder.pictureName(3, "tga"), temp1 + "/3.tga");
    }
    EXPECT_FALSE(QFileInfo::exists(temp1));
}

TEST(WorkingFolder, APlainFileOrALinkIsLeftAlone)
{
    jorv::test::TempDir cache;
    const QString temp1 = cache.filePath("Temp1");
    jorv::test::writeAll(temp1, "a file");
    {
        WorkingFolder folder(cache.path());
        EXPECT_FALSE(folder.createTemp1Folder());
    }
    EXPECT_EQ(jorv::test::readAll(temp1), QByteArray("a file"));

    // A link to somebody's folder is never followed nor emptied.
    QFile::remove(temp1);
    jorv::test::TempDir elsewhere;
    jorv::test::writeAll(elsewhere.filePath("keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp1));
    {
        // The file case and the link case each get a fresh WorkingFolder, whose destructor must
        // also leave the foreign entry in place.
        WorkingFolder folder(cache.path());
        EXPECT_FALSE(folder.createTemp1Folder());
    }
    EXPECT_TRUE(QFileInfo(temp1).isSymLink());
    EXPECT_EQ(jorv::test::readAll(elsewhere.filePath("keep.txt")), QByteArray("keep"));
}
