// What a save of the enhancement tool leaves when it cannot finish: a full disk, a read-only photo
// or folder met by an ordinary user, and a kill in the middle. The old file stays whole, no
// temporary file is left, and the alert names the file.
#include "EnhancementFixtures.h"

#include "platform/AtomicReplace.h"
#include "platform/EnhancementTempFile.h"

#include "FileFaults.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/Alert.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace enhancement;
using enhancementtest::ProgramParts;

namespace {

class EnhancementSaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(photos());
        jorv::test::writeAll(target(), "the previous save");
        ASSERT_TRUE(platform::EnhancementTempFile::write("/before.jpg", folder.path()));
        // A photo whose picture is larger than the disk takes below.
        auto& document = program.open(enhancementtest::rgbPhoto(320, 240), photos() + "/IMG.png");
        document.updateChangeCount(platform::ChangeDone);
        host.saveAs = target();
    }

    QString photos() const { return folder.filePath("photos"); }
    QString target() const { return photos() + "/IMG.jrv"; }
    QStringList entries() const
    {
        return QDir(photos()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A refused save: its alert names the file, the old file, the hand-over and the document stay.
    void expectRefused(bool saved)
    {
        EXPECT_FALSE(saved);
        ASSERT_EQ(hook.count(), 1);
        EXPECT_EQ(hook.records()[0].request.textKey, QString("IDS_ENH_SAVE_FAILED"));
        EXPECT_TRUE(hook.records()[0].text.contains(target()));
        EXPECT_EQ(jorv::test::readAll(target()), QByteArray("the previous save"));
        EXPECT_EQ(entries(), QStringList{"IMG.jrv"});
        EXPECT_EQ(platform::EnhancementTempFile::read(folder.path()), QString("/before.jpg"));
        EXPECT_TRUE(program.document->isDocumentEdited());
    }

    jorv::test::TempDir folder;
    ProgramParts program{folder.path()};
    jorv::test::FakeModeHost& host = program.host;
    platform::AlertTestHook hook{platform::Alert::DefaultReturn};
};

} // namespace

TEST_F(EnhancementSaveFaults, AFullDiskKeepsTheOldFile)
{
    bool saved = true;
    {
        const jorv::test::FileSizeLimit full(4096);
        saved = program.modes().OnSave();
    }
    expectRefused(saved);
}

// Root passes every permission check: the save runs on a thread that obeys them, as an ordinary
// user's would.
TEST_F(EnhancementSaveFaults, AReadOnlyPhotoIsNeverReplaced)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0444), 0);
    bool saved = true;
    jorv::test::runObeyingPermissions([&] { saved = program.modes().OnSave(); });
    expectRefused(saved);
}

TEST_F(EnhancementSaveFaults, AReadOnlyFolderRefusesTheSave)
{
    host.saveAs = photos() + "/IMG_2.jrv";
    ASSERT_EQ(::chmod(QFile::encodeName(photos()).constData(), 0555), 0);
    bool saved = true;
    jorv::test::runObeyingPermissions([&] { saved = program.modes().OnSave(); });
    ::chmod(QFile::encodeName(photos()).constData(), 0755);
    EXPECT_FALSE(saved);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_TRUE(hook.records()[0].text.contains(photos() + "/IMG_2.jrv"));
    EXPECT_EQ(entries(), QStringList{"IMG.jrv"});
}

// A copy of the program saving again and again is killed at another moment each round: the file
// is the old or the new picture. Beside it lies at most the named temporary file of the killed
// copy (a kill between naming it and renaming it over the picture), which the next save there
// removes.
TEST_F(EnhancementSaveFaults, AKilledSaveLeavesTheOldOrTheNewFile)
{
    ASSERT_TRUE(program.modes().OnSave());
    const QByteArray saved = jorv::test::readAll(target());
    jorv::test::writeAll(target(), "the previous save");
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                program.modes().OnSave();
        }
        ::usleep(useconds_t(2000 + round * 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = jorv::test::readAll(target());
        EXPECT_TRUE(now == saved || now == "the previous save")
            << "round " << round << ": " << now.size() << " bytes";
        for (const QString& entry : entries()) {
            long pid = 0;
            EXPECT_TRUE(entry == "IMG.jrv"
                        || (platform::isTemporaryName(entry.toStdString(), &pid) && pid == child))
                << "round " << round << ": " << entry.toStdString();
        }
    }
    ASSERT_TRUE(program.modes().OnSave());
    EXPECT_EQ(jorv::test::readAll(target()), saved);
    EXPECT_EQ(entries(), QStringList{"IMG.jrv"});
}
