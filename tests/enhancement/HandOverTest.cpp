// "tempfile" as both programs read it, and the working folder of a running copy.
#include "enhancement/handover/TempFile.h"
#include "enhancement/handover/WorkingFolder.h"

#include "FileFaults.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using namespace enhancement::handover;

TEST(TempFile, OnlyAnAbsoluteUtf8PathIsAPath)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool taken;
    };
    const Case cases[] = {
        {"plain path", "/home/u/photo.jpg", true},
        {"letters beyond ASCII", "/home/u/\xc3\xa9t\xc3\xa9.jpg", true},
        {"printf marks are just letters", "/home/u/%s%n.jpg", true},
        {"relative", "photo.jpg", false},
        {"a resource path", ":/photo.jpg", false},
        {"a colon alone", ":", false},
        {"empty", "", false},
        {"not UTF-8", "/home/u/\xe9t\xe9.jpg", false},
        {"line end", "/home/u/photo.jpg\n", false},
        {"NUL inside", QByteArray("/home/u\0/x.jpg", 14), false},
        {"too large", "/" + QByteArray(kMaxTempFileBytes, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeTempFile(c.bytes).has_value(), c.taken) << c.what;
    EXPECT_EQ(*decodeTempFile("/home/u/%s%n.jpg"), QString("/home/u/%s%n.jpg"));
}

TEST(TempFile, WrittenPathsReadBackAndAFailedWriteKeepsTheOldFile)
{
    jorv::test::TempDir folder;
    const QString path = QString::fromUtf8("/photos/été %1.jrv");
    ASSERT_TRUE(writeTempFile(folder.path(), path));
    EXPECT_EQ(readTempFile(folder.path()), path);
    EXPECT_EQ(jorv::test::readAll(tempFilePath(folder.path())), path.toUtf8());
    EXPECT_EQ(QFileInfo(tempFilePath(folder.path())).permissions() & 0x0077, 0);

    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    const QString locked = folder.filePath("sub");
    ASSERT_TRUE(writeTempFile(locked, "/a.jpg"));
    ::chmod(QFile::encodeName(locked).constData(), 0500);
    // The write runs as an ordinary user would, whoever runs the tests.
    bool written = true;
    std::thread([&] {
        ASSERT_TRUE(jorv::test::dropFilePermissionOverrides());
        written = writeTempFile(locked, "/b.jpg");
    }).join();
    EXPECT_FALSE(written);
    EXPECT_EQ(readTempFile(locked), QString("/a.jpg"));
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    EXPECT_FALSE(readTempFile(folder.filePath("missing")).has_value());
}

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
        WorkingFolder folder(cache.path());
        EXPECT_FALSE(folder.createTemp1Folder());
    }
    EXPECT_TRUE(QFileInfo(temp1).isSymLink());
    EXPECT_EQ(jorv::test::readAll(elsewhere.filePath("keep.txt")), QByteArray("keep"));
}
