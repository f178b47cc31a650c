// The program JorvEditor as the designer starts it: one copy per user, and a second start hands
// its photos to the running copy, which takes the hand-over file.
#include "DamagedJpeg.h"
#include "ProgramWorld.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/ArchiveWriter.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"
#include "platform/SingleInstanceLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Waits up to ms for the condition, polling; false when it never held.
template <typename Condition>
bool becomesTrue(Condition condition, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

struct RunningEditor {
    QProcess process;
    explicit RunningEditor(const jorv::test::ProgramWorld& world, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(world.environment());
        process.setProgram(QStringLiteral(JORV_EDITOR_PROGRAM));
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
    }
    ~RunningEditor()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
    }
};

} // namespace

TEST(EditorProgram, ASecondStartExitsAndTheFirstTakesTheHandOver)
{
    // The editors run in a world of their own: they write preferences and caches.
    jorv::test::ProgramWorld world;
    const QString folder = world.runtimeFolder();
    RunningEditor first(world);
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(becomesTrue([&] {
        return platform::SingleInstanceLock::isHeld(QStringLiteral("com.Jorv.Editor"), folder);
    }));
    // Let the first copy finish its start (it reads a hand-over there, and none lies there yet).
    ASSERT_TRUE(becomesTrue(
        [&] { return QFile::exists(folder + QStringLiteral("/com.Jorv.Editor.sock")); }));

    jorv::test::TempDir photos;
    const QString photo = photos.filePath("IMG_1.png");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo));
    platform::ArchiveWriter writer;
    writer.encodeStringList({photo});
    const QString handOver = folder + QStringLiteral("/EdtrTempfile");
    jorv::test::writeAll(handOver, writer.data());

    QProcess second;
    second.setProcessEnvironment(world.environment());
    second.setProgram(QStringLiteral(JORV_EDITOR_PROGRAM));
    second.start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The running copy took the hand-over and still runs.
    EXPECT_TRUE(becomesTrue([&] { return !QFile::exists(handOver); }));
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

// "JorvEditor IMG_2.png" typed while the editor runs: the second start ends without a fault and
// the running copy opens the photo (the name taken from the folder the command was typed in).
TEST(EditorProgram, APhotoHandedToASecondStartOpensInTheRunningCopy)
{
    jorv::test::ProgramWorld world;
    const QString folder = world.runtimeFolder();
    RunningEditor first(world);
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(becomesTrue(
        [&] { return QFile::exists(folder + QStringLiteral("/com.Jorv.Editor.sock")); }));

    jorv::test::TempDir photos;
    const QString photo = QFileInfo(photos.filePath("IMG_2.png")).absoluteFilePath();
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    ASSERT_TRUE(picture.save(photo));
    QProcess second;
    second.setProcessEnvironment(world.environment());
    second.setProgram(QStringLiteral(JORV_EDITOR_PROGRAM));
    second.setArguments({QStringLiteral("IMG_2.png")});
    second.setWorkingDirectory(photos.path());
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The photo is open once the running copy noted it among its recent photos.
    EXPECT_TRUE(becomesTrue([&] { return world.hasStored(photo.toUtf8()); }))
        << "the running editor did not open the photo handed to the second start";
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

// A damaged download (a JPEG whose data are 20 GiB of zeros, a sparse file) opened in the editor:
// asked to quit, the editor answers and ends within seconds (it used to answer and go on reading
// for good).
TEST(EditorProgram, ADamagedDownloadBeingReadDoesNotKeepTheEditorFromQuitting)
{
    jorv::test::ProgramWorld world;
    jorv::test::TempDir photos;
    const QString download = photos.filePath("download.jpg");
    ASSERT_TRUE(jorv::test::writeDamagedJpeg(download, jorv::test::JpegCut::AfterScanHeader,
                                             qint64(20) << 30));
    RunningEditor editor(world, {download});
    ASSERT_TRUE(editor.process.waitForStarted(10000));
    const QString folder = world.runtimeFolder();
    ASSERT_TRUE(becomesTrue(
        [&] { return QFile::exists(folder + QStringLiteral("/com.Jorv.Editor.sock")); }));
    const auto answer = platform::MessageClient::ask(
        QStringLiteral("com.Jorv.Editor"), platform::ProgramStart::kEventClass,
        platform::ProgramStart::kQuit, {}, platform::ProgramStart::kAnswerTimeoutMs, folder);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(editor.process.waitForFinished(15000)) << "the editor did not end";
}

// Asked to quit by the family (as the designer asks it) while a photo is open, the editor closes
// the photo and ends: the photo's window refuses the toolkit's own close.
TEST(EditorProgram, AskedToQuitWithAPhotoOpenTheEditorEnds)
{
    jorv::test::ProgramWorld world;
    jorv::test::TempDir photos;
    const QString photo = photos.filePath("IMG_1.png");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo));
    RunningEditor editor(world, {photo});
    ASSERT_TRUE(editor.process.waitForStarted(10000));
    // The photo is open once the editor noted it among its recent photos.
    ASSERT_TRUE(becomesTrue([&] { return world.hasStored(photo.toUtf8()); }));
    const auto answer = platform::MessageClient::ask(
        QStringLiteral("com.Jorv.Editor"), platform::ProgramStart::kEventClass,
        platform::ProgramStart::kQuit, {}, platform::ProgramStart::kAnswerTimeoutMs,
        world.runtimeFolder());
    EXPECT_TRUE(answer);
    EXPECT_TRUE(editor.process.waitForFinished(15000)) << "the editor did not end";
}

// Files handed to the running editor: a folder is refused as a folder (not as a missing file); a
// photo it cannot read shows its one alert, and whatever is handed while that alert is open is
// refused as the editor being busy instead of stacking alerts on it.
TEST(EditorProgram, AFolderIsRefusedAsOneAndNoAlertsStackWhileOneIsOpen)
{
    jorv::test::ProgramWorld world;
    jorv::test::TempDir photos;
    const QString damaged = photos.filePath("IMG_3.jpg");
    jorv::test::writeAll(damaged, "not a photo");
    RunningEditor editor(world);
    ASSERT_TRUE(editor.process.waitForStarted(10000));
    const QString folder = world.runtimeFolder();
    ASSERT_TRUE(becomesTrue(
        [&] { return QFile::exists(folder + QStringLiteral("/com.Jorv.Editor.sock")); }));
    const auto hand = [&](const QString& file) {
        return platform::MessageClient::ask(QStringLiteral("com.Jorv.Editor"),
                                            platform::ProgramStart::kEventClass,
                                            platform::ProgramStart::kOpenDocument, file.toUtf8(),
                                            platform::ProgramStart::kAnswerTimeoutMs, folder);
    };
    EXPECT_EQ(hand(photos.path()), QByteArray("folder"));
    EXPECT_EQ(hand(damaged), QByteArray("ok"));
    // Its alert comes up; from then on the editor takes nothing more.
    EXPECT_TRUE(becomesTrue([&] { return hand(damaged) == QByteArray("busy"); }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(hand(damaged), QByteArray("busy"));
    EXPECT_EQ(editor.process.state(), QProcess::Running);
}
