// The program JorvDesigner as its siblings meet it: one copy per user, and a second start asks
// the running copy to come forward (and to open the album it was handed) and ends.
#include "AlbumMaker.h"
#include "ProgramWorld.h"
#include "TestEnvironment.h"

#include "app/controller/RunningPrograms.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"
#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

template <typename Condition>
bool designerBecomes(Condition condition, int ms = 60000)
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

// A running designer of the world, ended (terminate, then kill) when the test ends.
struct RunningDesigner {
    QProcess process;
    explicit RunningDesigner(const jorv::test::ProgramWorld& world,
                             const QStringList& arguments = {})
    {
        process.setProcessEnvironment(world.environment());
        process.setProgram(QStringLiteral(JORV_DESIGNER_PROGRAM));
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
    }
    ~RunningDesigner()
    {
        process.terminate();
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Its socket answers.
    bool answers(const QString& runtime)
    {
        return designerBecomes([&] {
            return platform::MessageClient::ask(QStringLiteral("com.Jorv.Qubalo"),
                                                RunningPrograms::kEventClass,
                                                RunningPrograms::kReopen, {}, 2000, runtime)
                .has_value();
        });
    }
};

} // namespace

TEST(DesignerProgram, ASecondStartBringsTheFirstForwardAndEnds)
{
    // The designers run in a world of their own: they write preferences and projects.
    jorv::test::ProgramWorld world;
    const QString runtime = world.runtimeFolder();
    QProcess first;
    first.setProcessEnvironment(world.environment());
    first.setProgram(QStringLiteral(JORV_DESIGNER_PROGRAM));
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString socket = runtime + QStringLiteral("/com.Jorv.Qubalo.sock");
    ASSERT_TRUE(designerBecomes([&] {
        return platform::SingleInstanceLock::isHeld(QStringLiteral("com.Jorv.Qubalo"), runtime)
            && QFile::exists(socket);
    }));
    // The question a second start asks is answered by the running copy.
    std::optional<QByteArray> answer;
    ASSERT_TRUE(designerBecomes([&] {
        answer = platform::MessageClient::ask(QStringLiteral("com.Jorv.Qubalo"),
                                              RunningPrograms::kEventClass,
                                              RunningPrograms::kReopen, {}, 2000, runtime);
        return answer.has_value();
    }));
    EXPECT_EQ(*answer, QByteArray("ok"));

    QProcess second;
    second.setProcessEnvironment(world.environment());
    second.setProgram(QStringLiteral(JORV_DESIGNER_PROGRAM));
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(20000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

// An album double-clicked while the designer runs (the desktop entry starts a second designer
// with the album's path): the second start ends without a fault and the running designer opens
// the album (its page noted as the last one opened).
TEST(DesignerProgram, AnAlbumHandedToASecondStartOpensInTheRunningDesigner)
{
    jorv::test::ProgramWorld world;
    jorv::test::TempDir files;
    const QString albums = files.filePath("albums");
    const QString album = jorv::test::albummaker::makeAlbum(albums, 1);
    ASSERT_FALSE(album.isEmpty());

    RunningDesigner first(world);
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(first.answers(world.runtimeFolder()));
    EXPECT_FALSE(world.hasStored(albums.toUtf8()));

    QProcess second;
    second.setProcessEnvironment(world.environment());
    second.setProgram(QStringLiteral(JORV_DESIGNER_PROGRAM));
    second.setArguments({album});
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(designerBecomes([&] { return world.hasStored(albums.toUtf8()); }, 30000))
        << "the running designer did not open the album";
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

// What the running designer cannot open is refused with the reason before it asks anything: a
// file that is no album, a folder, a pipe and a missing file (the album it shows stays, and no
// question "close the album?" comes up for them).
TEST(DesignerProgram, WhatIsNoAlbumIsRefusedWithTheReasonBeforeAnythingIsAsked)
{
    jorv::test::ProgramWorld world;
    jorv::test::TempDir files;
    const QString albums = files.filePath("albums");
    const QString album = jorv::test::albummaker::makeAlbum(albums, 1);
    ASSERT_FALSE(album.isEmpty());
    const QString notes = files.filePath("notes.xlb");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Pages to print\n");
    text.close();
    const QString pipe = files.filePath("pipe.xlb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    RunningDesigner first(world, {album});
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(first.answers(world.runtimeFolder()));
    ASSERT_TRUE(designerBecomes([&] { return world.hasStored(albums.toUtf8()); }, 30000));
    const std::pair<QString, QByteArray> handed[] = {{notes, "kind"},
                                                     {files.path(), "folder"},
                                                     {pipe, "kind"},
                                                     {files.filePath("gone.xlb"), "no"}};
    for (const auto& [file, answer] : handed) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(platform::MessageClient::ask(QStringLiteral("com.Jorv.Qubalo"),
                                               platform::ProgramStart::kEventClass,
                                               platform::ProgramStart::kOpenDocument, file.toUtf8(),
                                               5000, world.runtimeFolder()),
                  answer);
    }
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

// No program of the family, nor the module the designer loads, names the tests' setting of the
// folder of the programs: whatever a user's environment holds, a program's folder and what it
// loads from there are its executable's.
TEST(DesignerProgram, NoShippedFileNamesTheTestsSettingOfTheProgramsFolder)
{
    const QDir programs = QFileInfo(QStringLiteral(JORV_DESIGNER_PROGRAM)).absoluteDir();
    for (const char* name :
         {"JorvDesigner", "JorvEditor", "JorvEnhancement", "JorvViewer", "JorvOrderingWeb.so"}) {
        SCOPED_TRACE(name);
        QFile file(programs.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const uchar* bytes = file.map(0, file.size());
        ASSERT_TRUE(bytes);
        const QByteArrayView contents(bytes, file.size());
        EXPECT_FALSE(contents.contains(QByteArrayView("JORV_PROGRAMS_DIR")));
    }
}
