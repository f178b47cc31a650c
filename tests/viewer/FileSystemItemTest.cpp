// The folder tree's rows: top rows, lazy listings, volumes, and the way down to a folder.
#include "TestEnvironment.h"

#include "viewer/FileSystemItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using viewer::FileSystemItem;

namespace {

// Each test builds a small directory tree in a temporary folder and installs it as two volumes and
// a desktop in the roots that FileSystemItem keeps as static state. The test bodies then fetch
// rows through rootArray(), expand them by asking for their children, and compare names, paths and
// counts with what SetUp put on disk. Rows are fetched anew in each test, after the roots have
// been reset.
class FileSystemItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests count on "one" being the sole visible folder directly in disk; another one
        // here would break their child counts and indexes.
        QDir(root.path()).mkpath("disk/one/two/three");
        QDir(root.path()).mkpath("disk/.hidden");
        QDir(root.path()).mkpath("usb/photos");
        QDir(root.path()).mkpath("desk");
        QFile file(root.filePath("disk/picture.jpg"));
        // A failure here leaves SetUp before the roots are replaced; gtest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString disk = root.filePath("disk");
        const QString usb = root.filePath("usb");
        // The lambda captures both paths by value, so it stays valid after SetUp's locals are
        // gone.
        FileSystemItem::resetRoots(
            [disk, usb] {
                return std::vector<viewer::Volume>{{"Disk", disk}, {"Stick", usb}};
            },
            root.filePath("desk"));
    }
    // Runs before the member root is destroyed, so the next test does not start with volumes from
    // this one's directory.
    void TearDown() override { FileSystemItem::resetRoots({}); }

    static FileSystemItem* child(FileSystemItem* item, const QString& name)
    {
        // A count of -1, given for a path that is no folder, skips the loop and yields nullptr.
        // The item itself must not be null.
        for (int i = 0; i < item->numberOfChildren(); ++i) {
            if (item->childAtIndex(i)->relativePath() == name)
                return item->childAtIndex(i);
        }
        return nullptr;
    }

    jorv::test::TempDir root;
};

} // namespace

TEST_F(FileSystemItemTest, TwoTopRowsAndTheVolumesOfTheMountList)
{
    const auto& rows = FileSystemItem::rootArray();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->relativePath(), "Volumes");
    EXPECT_EQ(rows[1]->relativePath(), "Desktop");
    EXPECT_EQ(rows[1]->fullPath(), root.filePath("desk"));
    ASSERT_EQ(rows[0]->numberOfChildren(), 2);
    EXPECT_EQ(rows[0]->childAtIndex(0)->relativePath(), "Disk");
    EXPECT_EQ(rows[0]->childAtIndex(1)->fullPath(), root.filePath("usb"));
}

TEST_F(FileSystemItemTest, ListsVisibleFoldersOnly)
{
    FileSystemItem* disk = FileSystemItem::rootArray()[0]->childAtIndex(0);
    ASSERT_EQ(disk->numberOfChildren(), 1);
    EXPECT_EQ(disk->childAtIndex(0)->relativePath(), "one");
    EXPECT_EQ(disk->childAtIndex(0)->fullPath(), root.filePath("disk/one"));
}

TEST_F(FileSystemItemTest, AFolderThatIsNoneHasNoChildrenToShow)
{
    // The count is -1 rather than 0, both for a missing path and for a plain file.
    FileSystemItem vanished(root.filePath("disk/gone"), nullptr);
    EXPECT_EQ(vanished.numberOfChildren(), -1);
    FileSystemItem file(root.filePath("disk/picture.jpg"), nullptr);
    EXPECT_EQ(file.numberOfChildren(), -1);
    EXPECT_EQ(FileSystemItem::kindOfPath(root.filePath("disk/picture.jpg")), "-unknown kind-");
    EXPECT_EQ(FileSystemItem::kindOfPath(root.filePath("disk/gone")), "-error getting kind-");
    EXPECT_EQ(FileSystemItem::kindOfPath(root.filePath("disk/one")), "Folder");
}

TEST_F(FileSystemItemTest, AddChildKeepsNamesUnique)
{
    FileSystemItem* disk = FileSystemItem::rootArray()[0]->childAtIndex(0);
    ASSERT_EQ(disk->numberOfChildren(), 1);
    // The listing already has a row named "one", so the count stays at 1.
    disk->addChild(std::make_unique<FileSystemItem>(root.filePath("disk/one"), nullptr));
    EXPECT_EQ(disk->numberOfChildren(), 1);
    // Made after the listing was read, so the row can come only from addChild. It lands at index
    // 1, behind "one", although "new" sorts before it.
    QDir(root.path()).mkpath("disk/new");
    disk->addChild(std::make_unique<FileSystemItem>(root.filePath("disk/new"), nullptr));
    ASSERT_EQ(disk->numberOfChildren(), 2);
    EXPECT_EQ(disk->childAtIndex(1)->fullPath(), root.filePath("disk/new"));
    // Not yet read: the listing is read and already holds the new folder.
    FileSystemItem* stick = FileSystemItem::rootArray()[0]->childAtIndex(1);
    stick->addChild(std::make_unique<FileSystemItem>(root.filePath("usb/photos"), nullptr));
    EXPECT_EQ(stick->numberOfChildren(), 1);
}

TEST_F(FileSystemItemTest, ComponentsLeadThroughTheVolumeThatHoldsTheFolder)
{
    // The volume's own path gives way to its display name: disk/one/two/three becomes "Disk",
    // "one", "two", "three" below "Volumes".
    EXPECT_EQ(FileSystemItem::treeComponents(root.filePath("disk/one/two/three")),
              (QStringList{"/", "Volumes", "Disk", "one", "two", "three"}));
    EXPECT_EQ(FileSystemItem::treeComponents(root.filePath("usb")),
              (QStringList{"/", "Volumes", "Stick"}));
    // No volume holds this path, so the result is empty rather than a partial way down.
    EXPECT_TRUE(FileSystemItem::treeComponents("/elsewhere").isEmpty());
    EXPECT_TRUE(FileSystemItem::treeComponents("relative/path").isEmpty());
    FileSystemItem* disk = FileSystemItem::rootArray()[0]->childAtIndex(0);
    EXPECT_NE(child(child(disk, "one"), "two"), nullptr);
}

// The start-up volume's root lists the system's folders but not the kernel's own file systems
// (devices, processes, the kernel's objects): no picture lies there. Read from this machine's root.
TEST_F(FileSystemItemTest, TheRootLeavesOutTheKernelsFileSystems)
{
    // Replaces the roots SetUp installed, so rows are fetched only after this call.
    FileSystemItem::resetRoots(
        [] {
            return std::vector<viewer::Volume>{{"System", "/"}};
        },
        root.filePath("desk"));
    FileSystemItem* system = FileSystemItem::rootArray()[0]->childAtIndex(0);
    ASSERT_NE(system, nullptr);
    for (const char* kernel : {"dev", "proc", "sys"}) {
        // The folder must exist on this machine, or the missing row below would prove nothing
        // about the filter.
        ASSERT_TRUE(QFileInfo(QStringLiteral("/") + kernel).isDir()) << kernel;
        EXPECT_EQ(child(system, kernel), nullptr) << kernel;
    }
    // The counterpart: an ordinary system folder is still listed, so an empty listing cannot pass.
    ASSERT_TRUE(QFileInfo(QStringLiteral("/usr")).isDir());
    EXPECT_NE(child(system, "usr"), nullptr);
    // Read again on expansion, the same.
    const auto again = system->readListing();
    ASSERT_TRUE(again);
    QStringList names;
    for (const auto& item : *again)
        names.append(item->relativePath());
    EXPECT_FALSE(names.contains("proc"));
    EXPECT_TRUE(names.contains("usr"));
}
