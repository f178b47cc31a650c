// The folders of an order export: an export folder made ready for a run and removed after one
// (only the export's own files, only a real "_export" folder, never what the user keeps there or
// a link's target), and the order folder filled with the export's files only, emptied before each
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

TEST(OrderFolders, ExportFilesAreThePagesAndTheOrderText)
{
    // A page name needs at least three digits, so Page1024 passes and Page01 does not. Suffixes
    // such as _0, _A or _12_B may follow. The whole name has to match, including case, which rules
    // out MyPage001.jrv, Page001.jrv.bak and Order.txt.
    const struct {
        const char* name;
        bool exported;
    } cases[] = {
        {"order.txt", true},     {"Page001.jrv", true},   {"Page1024.jrv", true},
        {"Page001_0.jrv", true}, {"Page001_A.jrv", true}, {"Page001_12_B.jrv", true},
        {"Page01.jrv", false},   {"Page001.jpg", false},  {"Page001.jrv.bak", false},
        {"notes.txt", false},    {"Order.txt", false},    {"MyPage001.jrv", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderFolders::isExportFile(QString::fromLatin1(c.name)), c.exported) << c.name;
}

TEST(OrderFolders, ReadyFolderKeepsWhatTheUserPutThere)
{
    jorv::test::TempDir root;
    const QString folder = root.filePath("Trip_export");
    touch(folder + "/Page001.jrv");
    touch(folder + "/Page030_0.jrv");
    touch(folder + "/order.txt");
    touch(folder + "/notes.txt", "mine");
    touch(folder + "/Photos/beach.jpg", "mine too");
    // This name matches the page pattern, but the file lies in a subfolder. It must survive
    // because clearing works on the top level only.
    touch(folder + "/Photos/Page002.jrv", "a page the user keeps");
    ASSERT_TRUE(OrderFolders::prepareExportFolder(folder));
    // Sorting by name is case-sensitive here, which puts "Photos" before "notes.txt".
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Photos", "notes.txt"}));
    EXPECT_EQ(jorv::test::readAll(folder + "/notes.txt"), "mine");
    EXPECT_EQ(jorv::test::readAll(folder + "/Photos/beach.jpg"), "mine too");
    EXPECT_TRUE(QFile::exists(folder + "/Photos/Page002.jrv"));

    // Neither New nor the folder inside it exists yet, so the missing parent has to be created
    // too.
    const QString fresh = root.filePath("New/Trip_export");
    ASSERT_TRUE(OrderFolders::prepareExportFolder(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

TEST(OrderFolders, ReadyFolderReplacesALinkWithoutTouchingItsTarget)
{
    jorv::test::TempDir root;
    const QString target = root.filePath("Target");
    touch(target + "/keep.txt");
    // A page name the clearing would delete in a real export folder. That it is still there at the
    // end shows the link was replaced and not followed.
    touch(target + "/Page001.jrv");
    const QString folder = root.filePath("Trip_export");
    ASSERT_TRUE(QFile::link(target, folder));
    ASSERT_TRUE(OrderFolders::prepareExportFolder(folder));
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_TRUE(QFile::exists(target + "/keep.txt"));
    EXPECT_TRUE(QFile::exists(target + "/Page001.jrv"));
}

TEST(OrderFolders, AFileInPlaceOfTheFolderStays)
{
    jorv::test::TempDir root;
    const QString folder = root.filePath("Trip_export");
    touch(folder, "the user's file");
    EXPECT_FALSE(OrderFolders::prepareExportFolder(folder));
    EXPECT_EQ(jorv::test::readAll(folder), "the user's file");
}

TEST(OrderFolders, RemovalTakesOnlyTheExportsFiles)
{
    jorv::test::TempDir root;
    // The name lacks the "_export" ending, so removal refuses and leaves even the matching
    // Page001.jrv in place.
    const QString chosen = root.filePath("Chosen");
    touch(chosen + "/keep.txt");
    touch(chosen + "/Page001.jrv");
    EXPECT_FALSE(OrderFolders::removeExportFolder(chosen));
    EXPECT_TRUE(QFile::exists(chosen + "/keep.txt"));
    EXPECT_TRUE(QFile::exists(chosen + "/Page001.jrv"));

    // The link's own name ends in "_export", so the name check alone would let it through. It must
    // be refused as a link, or the pages in Chosen would be lost.
    const QString link = root.filePath("Trip_export");
    ASSERT_TRUE(QFile::link(chosen, link));
    EXPECT_FALSE(OrderFolders::removeExportFolder(link));
    EXPECT_TRUE(QFile::exists(chosen + "/Page001.jrv"));

    const QString shared = root.filePath("Shared_export");
    touch(shared + "/Page001.jrv");
    touch(shared + "/order.txt");
    touch(shared + "/notes.txt", "mine");
    // False does not mean that nothing happened: the page and the order text are gone, and only
    // the folder stays because notes.txt is still in it.
    EXPECT_FALSE(OrderFolders::removeExportFolder(shared));
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList{"notes.txt"});

    const QString own = root.filePath("Other_export");
    touch(own + "/Page001.jrv");
    touch(own + "/order.txt");
    EXPECT_TRUE(OrderFolders::removeExportFolder(own));
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST(OrderFolders, OrderFolderHoldsOnlyTheExportAndIsPrivate)
{
    jorv::test::TempDir root;
    const QString first = root.filePath("First_export");
    touch(first + "/Page001.jrv");
    // The second export has no Page002.jrv, so a copy of this one left in the order folder would
    // show that it was not emptied before the next fill.
    touch(first + "/Page002.jrv");
    ASSERT_TRUE(OrderFolders::fillOrderFolder(first));
    const QString order = OrderFolders::orderFolder();
    EXPECT_TRUE(QFile::exists(order + "/Page002.jrv"));
    const QString second = root.filePath("Second_export");
    touch(second + "/Page001.jrv");
    touch(second + "/order.txt");
    touch(second + "/notes.txt");
    touch(second + "/Photos/beach.jpg");
    touch(root.filePath("secret.txt"));
    // The link has a valid page name but leads to a file outside the export. It must not be
    // copied, neither as a link nor as the content of secret.txt.
    ASSERT_TRUE(QFile::link(root.filePath("secret.txt"), second + "/Page003.jrv"));
    ASSERT_TRUE(OrderFolders::fillOrderFolder(second));
    // Page002.jrv from the first fill, notes.txt, the Photos folder and the linked Page003.jrv are
    // all absent.
    EXPECT_EQ(QDir(order).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Page001.jrv", "order.txt"}));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(OrderFolders::stagingFolder()).constData(), &info), 0);
    // The mask drops the file type bits from st_mode. What remains must be exactly 0700, giving
    // access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The order folder lies outside the test's temporary folder, whose cleanup would therefore not
    // remove it.
    OrderFolders::removeOrderFolder();
    EXPECT_FALSE(QFileInfo::exists(order));
}

TEST(OrderFolders, OrderNumberMustBeOnePlainName)
{
    jorv::test::TempDir root;
    const QString exported = root.filePath("Trip_export");
    touch(exported + "/Page001.jrv");
    // The number becomes a folder name below the order folder. An empty name, a dot name or one
    // with a slash would point at the order folder itself or somewhere else, so the fill is
    // refused.
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs"})
        EXPECT_FALSE(OrderFolders::fillOrderFolder(exported, QString::fromLatin1(name))) << name;
    ASSERT_TRUE(OrderFolders::fillOrderFolder(exported, "4711"));
    EXPECT_TRUE(QFile::exists(OrderFolders::orderFolder() + "/4711/Page001.jrv"));
    OrderFolders::removeOrderFolder();
}

} // namespace
