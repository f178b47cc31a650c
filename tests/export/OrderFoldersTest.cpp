// The folders of an order export: the removal of an export folder (only a real "_export"
// folder), a fresh export folder in place of a link, and the order folder emptied before each
// copy.
#include "TestFiles.h"
#include "export/order/OrderFolders.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using jorv::test::touch;

TEST(OrderFolders, RemovesOnlyRealExportFolders)
{
    jorv::test::TempDir root;
    const QString chosen = root.filePath("Chosen");
    touch(chosen + "/keep.txt");
    EXPECT_FALSE(OrderFolders::removeExportFolder(chosen));
    EXPECT_TRUE(QFile::exists(chosen + "/keep.txt"));

    const QString link = root.filePath("Trip_export");
    ASSERT_TRUE(QFile::link(chosen, link));
    EXPECT_FALSE(OrderFolders::removeExportFolder(link));
    EXPECT_TRUE(QFile::exists(chosen + "/keep.txt"));

    const QString real = root.filePath("Other_export");
    touch(real + "/Page001.jrv");
    EXPECT_TRUE(OrderFolders::removeExportFolder(real));
    EXPECT_FALSE(QFileInfo::exists(real));
}

TEST(OrderFolders, FreshFolderReplacesALinkWithoutTouchingItsTarget)
{
    jorv::test::TempDir root;
    const QString target = root.filePath("Target");
    touch(target + "/keep.txt");
    const QString folder = root.filePath("Trip_export");
    ASSERT_TRUE(QFile::link(target, folder));
    ASSERT_TRUE(OrderFolders::recreateFolder(folder));
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_TRUE(QFile::exists(target + "/keep.txt"));
    touch(folder + "/Page001.jrv");
    ASSERT_TRUE(OrderFolders::recreateFolder(folder));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(OrderFolders, OrderFolderIsEmptiedBeforeEachCopyAndIsPrivate)
{
    jorv::test::TempDir root;
    const QString first = root.filePath("First_export");
    touch(first + "/Page001.jrv");
    touch(first + "/Page002.jrv");
    ASSERT_TRUE(OrderFolders::fillOrderFolder(first));
    const QString order = OrderFolders::orderFolder();
    EXPECT_TRUE(QFile::exists(order + "/Page002.jrv"));
    const QString second = root.filePath("Second_export");
    touch(second + "/Page001.jrv");
    touch(second + "/sub/order.txt");
    ASSERT_TRUE(OrderFolders::fillOrderFolder(second));
    EXPECT_FALSE(QFile::exists(order + "/Page002.jrv"));
    EXPECT_TRUE(QFile::exists(order + "/sub/order.txt"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(OrderFolders::stagingFolder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    OrderFolders::removeOrderFolder();
    EXPECT_FALSE(QFileInfo::exists(order));
}

TEST(OrderFolders, OrderNumberMustBeOnePlainName)
{
    jorv::test::TempDir root;
    const QString exported = root.filePath("Trip_export");
    touch(exported + "/Page001.jrv");
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs"})
        EXPECT_FALSE(OrderFolders::fillOrderFolder(exported, QString::fromLatin1(name))) << name;
    ASSERT_TRUE(OrderFolders::fillOrderFolder(exported, "4711"));
    EXPECT_TRUE(QFile::exists(OrderFolders::orderFolder() + "/4711/Page001.jrv"));
    OrderFolders::removeOrderFolder();
}

} // namespace
