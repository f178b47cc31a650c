// Handing the selection to the other programs, with stub executables in a private folder of the
// programs.
#include "TestEnvironment.h"

#include "viewer/LaunchTable.h"

#include "platform/HandOverFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace viewer;

namespace {

// Gives each test a programs folder of its own and clears the hand-over files first, so a file
// found afterwards was written by that test and a missing one means nothing was handed over.
class LaunchTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("JORV_PROGRAMS_DIR", programs.path().toUtf8());
        for (const char* name : {"EdtrTempfile", "MailerTempfile", "FTPTempfile"})
            QFile::remove(platform::HandOverFiles::path(QString::fromLatin1(name)));
    }
    // The variable belongs to the whole process, so it would otherwise still point later tests at
    // this folder.
    void TearDown() override { qunsetenv("JORV_PROGRAMS_DIR"); }

    // A program that notes its start beside itself.
    void addStub(const QString& executable)
    {
        const QString path = programs.filePath(executable);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In the script, $0 is the path it was started by, so the mark lands in the private folder
        // under the stub's name, where started() looks for it.
        file.write("#!/bin/sh\necho started > \"$0.started\"\n");
        // The file has to be closed before it is launched: Linux refuses to run a file that is
        // still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool started(const QString& executable, int ms = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        // The launched program runs on its own, so its mark may appear some time after the launch
        // returned. Checking every 20 ms ends the wait early on success, and the limit ends it
        // when nothing starts.
        while (!QFileInfo::exists(programs.filePath(executable + ".started"))) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    static std::optional<QStringList> handedOver(const char* name)
    {
        QFile file(platform::HandOverFiles::path(QString::fromLatin1(name)));
        // No file gives nullopt, which differs from a file holding an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return platform::HandOverFiles::decodePaths(file.readAll());
    }

    jorv::test::TempDir programs;
};

} // namespace

TEST_F(LaunchTableTest, TheSelectionIsHandedOverInListOrder)
{
    addStub("JorvEditor");
    // The names are out of alphabetical order, so a sorted hand-over would fail the comparison.
    const QStringList paths{"/photos/c.jpg", "/photos/a.jpg", "/photos/b.png"};
    EXPECT_TRUE(LaunchTable::launchWithHandOver(kEditorRow, paths));
    EXPECT_TRUE(started("JorvEditor"));
    EXPECT_EQ(handedOver("EdtrTempfile"), paths);
    // Masks out the read rights of group and others; neither may be set, as the file tells which
    // pictures the user chose.
    EXPECT_EQ(QFileInfo(platform::HandOverFiles::path("EdtrTempfile")).permissions()
                  & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

TEST_F(LaunchTableTest, NothingSelectedStartsTheProgramWithoutAFile)
{
    addStub("JorvEditor");
    EXPECT_TRUE(LaunchTable::launchWithHandOver(kEditorRow, {}));
    EXPECT_TRUE(started("JorvEditor"));
    EXPECT_FALSE(handedOver("EdtrTempfile"));
}

TEST_F(LaunchTableTest, AMissingProgramDoesNothing)
{
    // No stub was added, so the folder is empty. The launch must fail without leaving a list
    // behind that a later start could pick up.
    EXPECT_FALSE(LaunchTable::launchWithHandOver(kMailerRow, {"/photos/a.jpg"}));
    EXPECT_FALSE(handedOver("MailerTempfile"));
    EXPECT_FALSE(LaunchTable::switchToDesigner());
}

TEST_F(LaunchTableTest, TheOutsideToolsGoByTheViewersNames)
{
    addStub("JorvFTP");
    EXPECT_TRUE(LaunchTable::launchWithHandOver(kFtpRow, {"/photos/a.jpg"}));
    EXPECT_TRUE(started("JorvFTP"));
    // Reading the list back under this name ties the FTP row to its own hand-over file and not to
    // the editor's.
    EXPECT_EQ(handedOver("FTPTempfile"), QStringList{"/photos/a.jpg"});
}
