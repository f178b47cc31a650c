// Start-up of the designer's controller: the screen check, initInstance's work, the observers and
// the question server.
#include "HeadlessController.h"

#include "settings/CAppInfo.h"

#include "UndoManager/core/CUndoManager.h"
#include "platform/Alert.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/MessageChannel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Starts the controller on prepared profile entries and folders and checks what the start leaves
// behind. Profile, disk and alert hook have to be ready before fixture.start(), because the start
// reads the first two and may raise alerts. The results are then read from the controller, the
// profile and the disk. Tests about work done after the start also call
// applicationWillFinishLaunching and applicationDidFinishLaunching, in that order.
struct ScreenCase {
    int width;
    int height;
    bool starts;
};

} // namespace

class ScreenCheckTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenCheckTest, SmallScreensGetTheAlertAndQuit)
{
    const ScreenCase c = GetParam();
    jorv::test::ControllerFixture fixture;
    platform::AlertTestHook alerts;
    QUBController::Options options;
    // The size is passed in, so the result does not depend on the display of the machine running
    // the test.
    options.screenSize = QSize(c.width, c.height);
    options.listen = false;
    EXPECT_EQ(fixture.start(options), c.starts);
    if (c.starts) {
        EXPECT_EQ(alerts.count(), 0);
    } else {
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_RESTRIC_800x600");
        EXPECT_EQ(alerts.records()[0].request.titleKey, "Error");
    }
}

// The cases sit on the limit: 1024 by 768 still starts, and one pixel less in either direction
// alone is enough to refuse.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenCheckTest,
                         testing::Values(ScreenCase{1024, 768, true}, ScreenCase{1023, 768, false},
                                         ScreenCase{1024, 767, false},
                                         ScreenCase{1440, 900, true}));

TEST(QUBControllerStart, InitInstancePreparesTheRun)
{
    jorv::test::ControllerFixture fixture;
    jorv::test::TempDir config;
    const QString temp = config.path() + "/Temp";
    // A subfolder as well as a file, so that emptying the folder has to remove both kinds of
    // entry.
    QDir().mkpath(temp + "/sub");
    QFile stale(temp + "/1.dvf");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    {
        CProfileStore profile;
        profile.writeProfileString("Dorvain", "ConfigPath", config.path());
        // Any number other than 0 will do: it shows later that the start resets the counter.
        profile.writeProfileInt("WorkingBitmapFileName", "LastWorkingBitmapNo", 7);
        profile.writeProfileString("WorkingBitmapFileName", "/photos/a.jpg", temp + "/1.dvf");
    }

    ASSERT_TRUE(fixture.start());
    QUBController& controller = *fixture.controller;
    EXPECT_TRUE(controller.instanceReady());
    EXPECT_NE(gUndoManager, nullptr);
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(controller.getProfileInt("WorkingBitmapFileName", "LastWorkingBitmapNo", -1), 0);
    // The stale record goes with its copy.
    EXPECT_EQ(controller.getProfileString("WorkingBitmapFileName", "/photos/a.jpg", "gone"),
              "gone");
    // The folder itself has to survive; only its contents go, hidden and system entries included.
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_TRUE(
        QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    ASSERT_NE(controller.notificationCenter(), nullptr);
    // The tool's end, the editor's two answers, the viewer's return and its changed pictures.
    EXPECT_EQ(controller.notificationCenter()->observerCount(), 5);
    ASSERT_NE(controller.messageServer(), nullptr);
    EXPECT_TRUE(controller.messageServer()->isListening());
    EXPECT_EQ(controller.settings().blGridShow, 1);
}

TEST(QUBControllerStart, ALinkedTempFolderIsNeverEmptied)
{
    jorv::test::ControllerFixture fixture;
    jorv::test::TempDir config;
    jorv::test::TempDir elsewhere;
    QFile keep(elsewhere.filePath("keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // Temp is a link to a folder outside the configuration. Emptying through it would delete files
    // there, which the surviving keep.txt rules out.
    ASSERT_TRUE(QFile::link(elsewhere.path(), config.path() + "/Temp"));
    CProfileStore().writeProfileString("Dorvain", "ConfigPath", config.path());

    ASSERT_TRUE(fixture.start());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("keep.txt")));
}

TEST(QUBControllerStart, EmptyConfigPathMeansTheCacheFolder)
{
    jorv::test::ControllerFixture fixture;
    CProfileStore().writeProfileString("Dorvain", "ConfigPath", "");
    ASSERT_TRUE(fixture.start());
    EXPECT_EQ(fixture.controller->configurationFolder(), platform::Fs::userCacheFolder());
    // Working files must not end up beside the programs, so that place is ruled out by name as
    // well.
    EXPECT_FALSE(fixture.controller->configurationFolder().startsWith(fixture.programs()));
}

TEST(QUBControllerStart, StartingWritesNothingIntoTheFolderOfThePrograms)
{
    jorv::test::ControllerFixture fixture;
    // A placeholder missing beside the programs is not copied there any more.
    ASSERT_TRUE(QFile::remove(fixture.programs() + "/H.jpg"));
    // One line per entry with path, size and modification time to the millisecond, subfolders
    // included, so an added, removed or rewritten file changes the result. Sorting is needed
    // because QDirIterator promises no order.
    const auto listing = [&fixture] {
        QStringList lines;
        QDirIterator it(fixture.programs(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            lines << entry.filePath() + ' ' + QString::number(entry.size()) + ' '
                    + entry.lastModified().toString(Qt::ISODateWithMs);
        }
        lines.sort();
        return lines;
    };
    const QStringList before = listing();
    ASSERT_TRUE(fixture.start());
    fixture.controller->applicationWillFinishLaunching();
    fixture.controller->applicationDidFinishLaunching();
    EXPECT_EQ(listing(), before);
}

TEST(QUBControllerStart, AnOldProjectsFolderBesideTheProgramsIsOfferedForMovingAtStart)
{
    jorv::test::ControllerFixture fixture;
    const QString old = fixture.programs() + "/Projects";
    // An old album is a pair, the .xlb file and a folder of the same name, and both have to arrive
    // in the new place.
    ASSERT_TRUE(QDir().mkpath(old + "/Trip"));
    QFile album(old + "/Trip.xlb");
    ASSERT_TRUE(album.open(QIODevice::WriteOnly));
    album.close();
    // With no names excepted this empties the whole section, so settings from an earlier run
    // cannot influence the offer. The same call at the end keeps this run's entries from later
    // tests.
    CProfileStore().removeEntriesExcept("Preferences", {});

    // The default button accepts the offer. The hook has to exist before the start so that no
    // alert escapes it.
    platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
    ASSERT_TRUE(fixture.start());
    fixture.controller->applicationWillFinishLaunching();
    fixture.controller->applicationDidFinishLaunching();
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_OLD_PROJECTS_MOVE");
    EXPECT_TRUE(QFileInfo(fixture.data() + "/Projects/Trip.xlb").isFile());
    EXPECT_TRUE(QFileInfo(fixture.data() + "/Projects/Trip").isDir());
    EXPECT_TRUE(QFileInfo(old).isDir()) << "the old folder is never deleted";
    CProfileStore().removeEntriesExcept("Preferences", {});
}

TEST(QUBControllerStart, ANewUsersProjectsFolderIsListedFromTheFirstStart)
{
    jorv::test::ControllerFixture fixture;
    // Guards the premise: if the folder were already there, the last check would not prove that
    // the start creates it.
    ASSERT_FALSE(QFileInfo::exists(fixture.data() + "/Projects"));
    ASSERT_TRUE(fixture.start());
    // The open-album dialog lists this category, so the first album saved there can be opened.
    const CCategoryInfoGrp* projects = fixture.controller->settings().getCategoryGrp(
        CAppInfo::kProjects);
    // The pointer and then the count are asserted because the next lines dereference the group and
    // its first entry.
    ASSERT_NE(projects, nullptr);
    ASSERT_EQ(projects->count(), 1);
    EXPECT_EQ(projects->getCatInfoFromIdx(0)->m_szPath, fixture.data() + "/Projects");
    EXPECT_TRUE(QFileInfo(fixture.data() + "/Projects").isDir());
}
