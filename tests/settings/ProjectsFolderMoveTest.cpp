// Tests of the one-time offer to move the albums of an old "Projects" folder beside the programs
// into the per-user one: asked once, nothing deleted, names already taken left in place.
#include "platform/CProfileStore.h"
#include "settings/ProjectsFolderMove.h"

#include "TestEnvironment.h"

#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The old folder holds an album as a pair, the file Trip.xlb and the folder Trip with a page, so
// both files and folders are moved. The new folder is not created here: tests that need it to
// exist make it themselves.
class ProjectsFolderMoveTest : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow, so
    // the files are made in SetUp.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(oldFolder + "/Trip"));
        write(oldFolder + "/Trip.xlb", "album");
        write(oldFolder + "/Trip/Page001.xpg", "page");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Sorting by name makes the result comparable with a fixed list, whatever order the file
    // system returns.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    jorv::test::TempDir dir;
    platform::PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
    QString oldFolder = dir.path() + "/programs/Projects";
    QString newFolder = dir.path() + "/data/Jorv/Projects";
};

} // namespace

TEST_F(ProjectsFolderMoveTest, YesMovesTheAlbumsOnceAndRepointsTheProfile)
{
    // One entry names the old folder itself and the other a file below it. Both must follow the
    // move, the second with only its folder part changed.
    profile.writeProfileString("Preferences", "Album Path", oldFolder);
    profile.writeProfileString("Dorvain", "RecentProjectFile", oldFolder + "/Trip.xlb");
    platform::AlertTestHook alerts(platform::Alert::DefaultReturn);

    EXPECT_TRUE(ProjectsFolderMove(profile).offer(oldFolder, newFolder));
    ASSERT_EQ(alerts.count(), 1) << "moved in one step: nothing to report";
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_OLD_PROJECTS_MOVE");
    EXPECT_EQ(alerts.records()[0].defaultButton, "Yes");
    EXPECT_EQ(read(newFolder + "/Trip.xlb"), "album");
    EXPECT_EQ(read(newFolder + "/Trip/Page001.xpg"), "page");
    EXPECT_TRUE(QDir(oldFolder).exists()) << "the old folder itself stays";
    EXPECT_EQ(profile.getProfileString("Preferences", "Album Path", ""), newFolder);
    EXPECT_EQ(profile.getProfileString("Dorvain", "RecentProjectFile", ""),
              newFolder + "/Trip.xlb");

    // A new album in the old folder would be a reason to ask again. The second offer comes from a
    // fresh ProjectsFolderMove, so the memory of the first cannot lie in the object.
    write(oldFolder + "/Later.xlb", "later");
    EXPECT_FALSE(ProjectsFolderMove(profile).offer(oldFolder, newFolder)) << "offered once only";
    EXPECT_EQ(alerts.count(), 1);
}

TEST_F(ProjectsFolderMoveTest, NoKeepsEverythingAndIsNotAskedAgain)
{
    platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
    // True means that the question was asked, not that anything moved: here the answer is No and
    // the result is still true.
    EXPECT_TRUE(ProjectsFolderMove(profile).offer(oldFolder, newFolder));
    EXPECT_EQ(entries(oldFolder), QStringList({"Trip", "Trip.xlb"}));
    EXPECT_FALSE(QDir(newFolder).exists());
    EXPECT_FALSE(ProjectsFolderMove(profile).offer(oldFolder, newFolder));
    EXPECT_EQ(alerts.count(), 1);
}

TEST_F(ProjectsFolderMoveTest, NothingIsOfferedWithoutAnOldAlbum)
{
    platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
    // Neither a missing nor an empty old folder uses up the single offer, which is why the last
    // call of the test still asks.
    EXPECT_FALSE(ProjectsFolderMove(profile).offer(dir.path() + "/missing", newFolder));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/empty"));
    EXPECT_FALSE(ProjectsFolderMove(profile).offer(dir.path() + "/empty", newFolder));
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_TRUE(ProjectsFolderMove(profile).offer(oldFolder, newFolder)) << "still offered later";
}

TEST_F(ProjectsFolderMoveTest, ANameTheNewFolderHoldsStaysWhereItIsAndIsReported)
{
    ASSERT_TRUE(QDir().mkpath(newFolder));
    // Only Trip.xlb collides. Each entry is decided by itself, so the Trip folder still moves
    // while both versions of the album file stay where they are.
    write(newFolder + "/Trip.xlb", "newer album");
    platform::AlertTestHook alerts(platform::Alert::DefaultReturn);

    EXPECT_TRUE(ProjectsFolderMove(profile).offer(oldFolder, newFolder));
    EXPECT_EQ(read(newFolder + "/Trip.xlb"), "newer album");
    EXPECT_EQ(read(oldFolder + "/Trip.xlb"), "album");
    EXPECT_EQ(read(newFolder + "/Trip/Page001.xpg"), "page");
    // The first alert is the question, the second the report that names what was left behind.
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.records()[1].request.textKey, "IDS_OLD_PROJECTS_KEPT");
    EXPECT_TRUE(alerts.records()[1].text.contains("Trip.xlb"))
        << alerts.records()[1].text.toStdString();
}

TEST_F(ProjectsFolderMoveTest, AcrossFileSystemsTheAlbumsAreCopiedAndTheOriginalsStay)
{
    // A folder on another file system than the test's own (shared memory, or the disk when the
    // test's folders are in shared memory): a rename into it fails and the copy takes over.
    struct stat here {};
    // st_dev identifies the file system a path lies on. Two paths with different values cannot be
    // joined by a rename, which is the condition the test needs.
    ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &here), 0);
    QString otherFileSystem;
    for (const QString& candidate :
         {QStringLiteral("/dev/shm"), QStringLiteral("/var/tmp"), QDir::currentPath()}) {
        struct stat there {};
        // A candidate that does not exist makes stat fail and is passed over; the first one on
        // another device is taken.
        if (::stat(QFile::encodeName(candidate).constData(), &there) == 0
            && there.st_dev != here.st_dev) {
            otherFileSystem = candidate;
            break;
        }
    }
    ASSERT_FALSE(otherFileSystem.isEmpty()) << "the test needs two file systems";
    // QTemporaryDir replaces the X's with a unique ending and removes the folder with its contents
    // when the test ends.
    QTemporaryDir elsewhere(otherFileSystem + "/jorv-projects-XXXXXX");
    ASSERT_TRUE(elsewhere.isValid());

    // The static step is called directly, so no question is asked. The target "Projects" does not
    // exist yet and has to be made by the call.
    const ProjectsFolderMove::Outcome outcome = ProjectsFolderMove::moveEntries(
        oldFolder, elsewhere.path() + "/Projects");
    // Each entry is reported under one outcome only. Both were copied, so the lists of moved and
    // left entries must be empty.
    EXPECT_EQ(outcome.copied, QStringList({"Trip", "Trip.xlb"}));
    EXPECT_TRUE(outcome.moved.isEmpty() && outcome.left.isEmpty());
    EXPECT_EQ(read(elsewhere.path() + "/Projects/Trip/Page001.xpg"), "page");
    EXPECT_EQ(read(oldFolder + "/Trip/Page001.xpg"), "page") << "the original stays";
    EXPECT_EQ(entries(elsewhere.path() + "/Projects"), QStringList({"Trip", "Trip.xlb"}))
        << "no partial copy left";
}
