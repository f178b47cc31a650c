// The disc tool's reports as the recorder reads them (recorded reports of drives with media), the
// speed list, and real disc images and burns to a file-backed drive, read back with the tool.
#include "export/DiscRecorder.h"

#include "DiscToolFakes.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace jorv::test::disctool;

// Drives come back in the order the tool reports them. A report holding only a SORRY line yields
// an empty list, so text that is not a device line must not turn into a drive.
TEST(DiscReports, DevicesListAddressAndName)
{
    const std::vector<disc::Drive> drives = disc::parseDevices(QString::fromLatin1(kDevicesReport));
    // This has to stop the test on a wrong count, because the lines below index the vector without
    // a bounds check.
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].address, QStringLiteral("/dev/sr0"));
    EXPECT_EQ(drives[0].displayName, QStringLiteral("HL-DT-ST DVDRAM GH24NSD1"));
    EXPECT_EQ(drives[1].address, QStringLiteral("/dev/sr1"));
    EXPECT_TRUE(disc::parseDevices(QStringLiteral("xorriso : SORRY : No drives found")).empty());
}

// A drive that lists profiles but none for writing gets all three flags false, the same answer as
// an empty report. The CD writer case shows that the CD and DVD flags are set independently of the
// general one.
TEST(DiscReports, ProfilesTellWhatADriveWrites)
{
    struct Case {
        const char* report;
        bool write, cd, dvd;
    };
    const Case cases[] = {{kWriterProfiles, true, true, true},
                          {kCdWriterProfiles, true, true, false},
                          {kReaderProfiles, false, false, false},
                          {"", false, false, false}};
    for (const Case& c : cases) {
        const disc::DriveCapabilities caps = disc::parseProfiles(QString::fromLatin1(c.report));
        EXPECT_EQ(caps.canWrite, c.write) << c.report;
        EXPECT_EQ(caps.canWriteCD, c.cd) << c.report;
        EXPECT_EQ(caps.canWriteDVD, c.dvd) << c.report;
    }
}

TEST(DiscReports, MediumPresenceBlanknessClassSpaceAndSpeeds)
{
    struct Case {
        const char* report;
        bool present, blank;
        const char* mediumClass;
        qint64 freeBlocks;
        std::vector<int> speeds;
    };
    // Without a medium each field keeps its empty value: no class, no free blocks and no speeds.
    // The file-backed medium has a class that is neither CD nor DVD, and its text is passed on as
    // the tool words it; it is present and blank but offers no speeds.
    const Case cases[] = {
        {kBlankCdReport, true, true, disc::kMediaClassCD, 359844, {3528, 7056}},
        {kWrittenDvdReport, true, false, disc::kMediaClassDVD, 1000000, {5540, 11080}},
        {kNoMediumReport, false, false, "", 0, {}},
        {kStdioReport, true, true, "stdio file, overwriteable", 26524606, {}},
    };
    for (const Case& c : cases) {
        const disc::Medium m = disc::parseMedium(QString::fromLatin1(c.report));
        EXPECT_EQ(m.present, c.present) << c.report;
        EXPECT_EQ(m.blank, c.blank) << c.report;
        EXPECT_EQ(m.mediumClass.toStdString(), c.mediumClass) << c.report;
        EXPECT_EQ(m.freeBlocks, c.freeBlocks) << c.report;
        EXPECT_EQ(m.burnSpeeds, c.speeds) << c.report;
    }
}

// Speeds are in KB/s and are divided by the 1x speed of the medium's class. For a CD that is
// 176.4, so 3528 gives 20x and 7056 gives 40x. For a DVD it is 1385, so 5540 gives 4x and 11080
// gives 8x. The halfway point between 1x and 2x is therefore 2077.5.
TEST(DiscReports, SpeedEntriesAreMultiplesOfTheOneTimesSpeed)
{
    disc::Medium cd = disc::parseMedium(QString::fromLatin1(kBlankCdReport));
    EXPECT_EQ(disc::speedEntries(cd), (QStringList{"20x", "40x"}));
    disc::Medium dvd;
    // The class name is put in lower case here and must still be taken for a DVD, so the match may
    // not depend on case.
    dvd.mediumClass = QString::fromLatin1(disc::kMediaClassDVD).toLower();
    // 1.5 times rounds up: 2078 KB/s is just above, 2077 just below.
    dvd.burnSpeeds = {5540, 11080, 2078, 2077};
    // Entries keep the order of burnSpeeds and are not sorted, so an entry's index still leads
    // back to its speed.
    EXPECT_EQ(disc::speedEntries(dvd), (QStringList{"4x", "8x", "2x", "1x"}));
    // A class other than CD and DVD has no 1x speed to divide by, so the list stays empty although
    // a burn speed is there.
    disc::Medium other;
    other.mediumClass = QStringLiteral("BD-R");
    other.burnSpeeds = {4495};
    EXPECT_TRUE(disc::speedEntries(other).isEmpty());
}

// A FAILURE line wins over a later NOTE. Without such a line the last line that is not empty is
// taken, so the trailing line ends do not produce an empty message.
TEST(DiscReports, FailureMessageTakesTheToolsFailureLines)
{
    EXPECT_EQ(disc::failureMessage("a\nxorriso : FAILURE : cannot write\nxorriso : NOTE : end\n"),
              QStringLiteral("xorriso : FAILURE : cannot write"));
    EXPECT_EQ(disc::failureMessage("first\nlast words\n\n"), QStringLiteral("last words"));
}

// The folder's sum goes down into subfolders: 1000 bytes in a.jrv and 24 in sub/b.jrv make 1024. A
// single file gives its own size, and a path that does not exist gives 0 rather than an error. The
// exact comparison works because a double holds whole numbers of this size exactly.
TEST(DiscRecorder, SizeOnDiskCountsEverythingInside)
{
    jorv::test::TempDir folder;
    writeFile(folder.filePath("a.jrv"), 1000);
    QDir(folder.path()).mkdir("sub");
    writeFile(folder.filePath("sub/b.jrv"), 24);
    EXPECT_EQ(disc::sizeOnDisk(folder.path()), 1024.0);
    EXPECT_EQ(disc::sizeOnDisk(folder.filePath("a.jrv")), 1000.0);
    EXPECT_EQ(disc::sizeOnDisk(folder.filePath("none")), 0.0);
}

TEST(DiscRecorder, ImageReadsBackWithTheVolumeNameAndTheFiles)
{
    if (!jorv::test::requireTool("xorriso", "disc images are made and read back with it"))
        return;
    jorv::test::TempDir work;
    const QString order = orderFolder(work);
    const QString iso = work.filePath("order.iso");
    const disc::ToolResult result = disc::DiscRecorder().makeImage(order, iso);
    // Reading back makes sense only for a finished image, so a failed run ends the test here with
    // the tool's message.
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const QString listing = readBack(iso);
    EXPECT_TRUE(listing.contains(QStringLiteral("Volume Id    : Jorv Order")))
        << listing.toStdString();
    for (const char* name : {"Page001.jrv", "Page002.jrv", "order.txt"})
        EXPECT_TRUE(listing.contains(QLatin1String(name))) << name;
    // After a success no file with the added .part may be left beside the image.
    EXPECT_FALSE(QFileInfo::exists(iso + ".part"));
}

// The fake tool fails with status 5. The recorder has to hand on both that status and the failure
// text, and must neither replace the image that was there nor leave a .part file.
TEST(DiscRecorder, FailingToolGivesItsMessageAndLeavesTheImageAlone)
{
    jorv::test::TempDir work;
    // The fake needs a name so that it lives until the end of the test; an unnamed temporary would
    // be gone before makeImage runs.
    const FakeTool fake(work, FakeTool::failing("xorriso : FAILURE : simulated write failure", 5));
    const QString iso = work.filePath("order.iso");
    // Ten bytes play the part of an earlier image. Finding the same size afterwards shows that the
    // failed run did not truncate or replace it.
    writeFile(iso, 10);
    const disc::ToolResult result = disc::DiscRecorder().makeImage(orderFolder(work), iso);
    EXPECT_EQ(result.exitStatus, 5);
    EXPECT_TRUE(result.message.contains(QStringLiteral("simulated write failure")));
    EXPECT_EQ(QFileInfo(iso).size(), 10);
    EXPECT_FALSE(QFileInfo::exists(iso + ".part"));
}

TEST(DiscRecorder, BurnsToAFileBackedDrive)
{
    if (!jorv::test::requireTool("xorriso", "the file-backed drive is written with it"))
        return;
    jorv::test::TempDir work;
    const QString medium = work.filePath("medium.img");
    // An empty file is what makes the medium blank for the checks before the burn.
    writeFile(medium, 0);
    // The stdio: prefix makes xorriso treat an ordinary file as a drive, so the burn needs no
    // hardware.
    const disc::Drive drive{QStringLiteral("stdio:") + medium, QStringLiteral("Test drive")};
    disc::DiscRecorder recorder({drive});
    const std::vector<disc::Drive> drives = recorder.drives();
    ASSERT_FALSE(drives.empty());
    // Only the last entry is compared, since real drives of the machine may be listed ahead of the
    // one given to the constructor.
    EXPECT_EQ(drives.back().address, drive.address);
    EXPECT_TRUE(recorder.capabilities(drive).canWrite);
    const disc::Medium before = recorder.medium(drive);
    EXPECT_TRUE(before.present);
    EXPECT_TRUE(before.blank);
    EXPECT_GT(before.freeBlocks, 0);
    const disc::ToolResult result = recorder.burn(drive, orderFolder(work), 0);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const QString listing = readBack(medium);
    EXPECT_TRUE(listing.contains(QStringLiteral("Volume Id    : Jorv Order")));
    EXPECT_TRUE(listing.contains(QStringLiteral("order.txt")));
    // The medium is asked for anew because the earlier answer is a snapshot from before the burn.
    EXPECT_FALSE(recorder.medium(drive).blank);
}

} // namespace
