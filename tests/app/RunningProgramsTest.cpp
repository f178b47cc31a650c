// The designer's registry of its sibling programs: running means holding the single-instance
// lock; a running program is asked over its socket to open a file or to quit.
#include "TestEnvironment.h"

#include "app/controller/RunningPrograms.h"
#include "platform/MessageChannel.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(RunningPrograms, ARunningProgramHoldsItsLock)
{
    jorv::test::TempDir runtime;
    RunningPrograms programs(runtime.path());
    EXPECT_FALSE(programs.isRunning("Jorv Viewer"));
    platform::SingleInstanceLock viewer("com.Jorv.Viewer", runtime.path());
    ASSERT_TRUE(viewer.isOwner());
    EXPECT_TRUE(programs.isRunning("Jorv Viewer"));
    EXPECT_TRUE(programs.isRunning("Jorv Viewer.app"));
    EXPECT_FALSE(programs.isRunning("Jorv Enhancement"));
    EXPECT_FALSE(programs.isRunning("Not Ours"));
    // A program that does not run has nothing to quit and no file to open.
    EXPECT_EQ(programs.terminate("Jorv Enhancement"), IProgramRegistry::QuitAnswer::Ends);
    EXPECT_FALSE(programs.openFile("Jorv Enhancement", "/p/a.jpg"));
    EXPECT_FALSE(programs.launch("Not Ours", {}));
}

TEST(RunningPrograms, ARunningProgramIsAskedToOpenTheFile)
{
    jorv::test::TempDir runtime;
    RunningPrograms programs(runtime.path());
    platform::SingleInstanceLock lock("com.Jorv.Enhancement", runtime.path());
    platform::MessageServer enhancement("com.Jorv.Enhancement", runtime.path());
    ASSERT_TRUE(enhancement.listen());
    QByteArray asked;
    enhancement.setQuestionHandler("aevt", "odoc", [&asked](const QByteArray& data) {
        asked = data;
        return QByteArray("ok");
    });
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread client([&] {
        answered = programs.openFile("Jorv Enhancement", "/p/Blüte.jpg");
        done = true;
    });
    // The answer goes out from this thread's event loop.
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(asked, QString("/p/Blüte.jpg").toUtf8());
}

// A program asked to quit may ask its user first: its answer is awaited while the designer's own
// events are handled (here the question is answered on this very thread), and a program whose user
// keeps it says so.
TEST(RunningPrograms, AProgramAskedToQuitAnswersWithItsUsersChoice)
{
    for (const char* answer : {"ok", "no"}) {
        jorv::test::TempDir runtime;
        RunningPrograms programs(runtime.path());
        platform::SingleInstanceLock lock("com.Jorv.Viewer", runtime.path());
        ASSERT_TRUE(lock.isOwner());
        platform::MessageServer viewer("com.Jorv.Viewer", runtime.path());
        ASSERT_TRUE(viewer.listen());
        viewer.setQuestionHandler("aevt", "quit", [answer](const QByteArray&) {
            // The user answers after a while.
            QEventLoop user;
            QTimer::singleShot(300, &user, &QEventLoop::quit);
            user.exec();
            return QByteArray(answer);
        });
        EXPECT_EQ(programs.terminate("Jorv Viewer"),
                  QByteArray(answer) == "ok" ? IProgramRegistry::QuitAnswer::Ends
                                             : IProgramRegistry::QuitAnswer::Stays)
            << answer;
    }
}
