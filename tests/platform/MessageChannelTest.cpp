// The local-socket service: questions and answers, notifications, refused peers and messages,
// connection floods and held notifications, the single-instance lock, program facts and launches.
#include "ConnectionFlood.h"
#include "MessageFlood.h"
#include "PostedEvents.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/Alert.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/HandOverQueue.h"
#include "platform/Keys.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/ProgramStart.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using jorv::test::MessageFlood;
using jorv::test::whileServing;

TEST(MessageChannel, AQuestionIsAnsweredByItsHandler)
{
    jorv::test::TempDir folder;
    platform::MessageServer server("com.Jorv.Test", folder.path());
    ASSERT_TRUE(server.listen());
    server.setQuestionHandler("view", "VIEW", [](const QByteArray& data) {
        return data == QByteArray("/a.jpg\0", 7) ? QByteArray("yes\0", 4) : QByteArray("no\0", 3);
    });
    const auto answer = whileServing([&] {
        return platform::MessageClient::ask("com.Jorv.Test", "view", "VIEW",
                                            QByteArray("/a.jpg\0", 7), 2000, folder.path());
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QByteArray("yes\0", 4));
}

TEST(MessageChannel, APeerOfAnotherUserIsRefused)
{
    jorv::test::TempDir folder;
    platform::MessageServer server("com.Jorv.Test", folder.path());
    ASSERT_TRUE(server.listen());
    server.setExpectedPeerUid(::getuid() + 1);
    server.setQuestionHandler("view", "VIEW",
                              [](const QByteArray&) { return QByteArray("yes\0", 4); });
    QSignalSpy refused(&server, &platform::MessageServer::messageRefused);
    const auto answer = whileServing([&] {
        return platform::MessageClient::ask("com.Jorv.Test", "view", "VIEW", QByteArray("/a\0", 3),
                                            1000, folder.path());
    });
    EXPECT_FALSE(answer);
    EXPECT_EQ(refused.count(), 1);
}

TEST(MessageChannel, MalformedAndOversizedMessagesAreDropped)
{
    jorv::test::TempDir folder;
    platform::MessageServer server("com.Jorv.Test", folder.path());
    ASSERT_TRUE(server.listen());
    QSignalSpy notices(&server, &platform::MessageServer::notificationReceived);
    QSignalSpy refused(&server, &platform::MessageServer::messageRefused);
    const QByteArray notUtf8 = QByteArray(1, 'N') + QByteArray("\xff\xfe", 2) + '\0' + "myObj";
    QByteArray oversized(4, '\0');
    oversized[1] = 0x10; // 1 MiB claimed
    for (const QByteArray& bytes : {platform::MessageFormat::frame(notUtf8), oversized,
                                    platform::MessageFormat::frame("Xjunk")}) {
        whileServing([&] {
            QLocalSocket socket;
            socket.connectToServer(server.socketPath());
            if (!socket.waitForConnected(1000))
                return false;
            socket.write(bytes);
            socket.waitForBytesWritten(1000);
            socket.waitForDisconnected(1000);
            return true;
        });
    }
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(refused.count(), 3);
}

TEST(MessageChannel, PostedNotificationsReachTheCenterInOrderOnceActive)
{
    jorv::test::TempDir folder;
    platform::MessageServer server("com.Jorv.Test", folder.path());
    ASSERT_TRUE(server.listen());
    platform::DistributedNotificationCenter center;
    center.attach(server);
    center.setActive(false);
    QObject observer;
    QStringList seen;
    center.addObserver(&observer, "First", "myObj", [&] { seen << "First"; });
    center.addObserver(&observer, "Second", "myObj", [&] { seen << "Second"; });
    center.addObserver(&observer, "First", "other", [&] { seen << "wrong object"; });
    const int delivered = whileServing([&] {
        return platform::MessageClient::postNotification("First", "myObj", folder.path())
            + platform::MessageClient::postNotification("Second", "myObj", folder.path());
    });
    EXPECT_EQ(delivered, 2);
    QElapsedTimer clock;
    clock.start();
    while (center.heldCount() < 2 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(seen.isEmpty());
    center.setActive(true);
    EXPECT_EQ(seen, QStringList({"First", "Second"}));
}

TEST(SingleInstanceLock, ASecondCopyDoesNotGetTheLock)
{
    jorv::test::TempDir folder;
    platform::SingleInstanceLock first("com.Jorv.Qubalo", folder.path());
    ASSERT_TRUE(first.isOwner());
    platform::SingleInstanceLock second("com.Jorv.Qubalo", folder.path());
    EXPECT_FALSE(second.isOwner());
}

TEST(SingleInstanceLock, IsHeldOnlyWhileACopyRunsAndTestingNeverTakesIt)
{
    jorv::test::TempDir folder;
    EXPECT_FALSE(platform::SingleInstanceLock::isHeld("com.Jorv.Qubalo", folder.path()));
    {
        platform::SingleInstanceLock running("com.Jorv.Qubalo", folder.path());
        ASSERT_TRUE(running.isOwner());
        // Asked twice: a test that took and dropped a lock would free the running copy's.
        EXPECT_TRUE(platform::SingleInstanceLock::isHeld("com.Jorv.Qubalo", folder.path()));
        EXPECT_TRUE(platform::SingleInstanceLock::isHeld("com.Jorv.Qubalo", folder.path()));
        EXPECT_FALSE(platform::SingleInstanceLock::isHeld("com.Jorv.Editor", folder.path()));
    }
    // The lock file stays behind when the copy ends; it is no longer held.
    EXPECT_FALSE(platform::SingleInstanceLock::isHeld("com.Jorv.Qubalo", folder.path()));
    platform::SingleInstanceLock next("com.Jorv.Qubalo", folder.path());
    EXPECT_TRUE(next.isOwner());
    EXPECT_FALSE(platform::SingleInstanceLock::isHeld("../x", folder.path()));
}

// A second start hands its files to the running copy: a relative name is taken from the
// working folder, every file is opened there, and one the copy refuses (no such file) is said in
// an alert naming it, the second start ending with a fault; a copy that does not answer is said
// so too.
TEST(ProgramStart, ASecondCopyHandsItsFilesOverAndSaysWhichOnesWereNotTaken)
{
    jorv::test::TempDir folder;
    jorv::test::TempDir files;
    const QString photo = files.filePath("IMG_1.jpg");
    jorv::test::writeAll(photo, "jpeg");
    const QString missing = files.filePath("IMG_2.jpg");
    platform::ProgramStart running(platform::ProgramNames::kEditor, folder.path());
    ASSERT_TRUE(running.isFirstCopy());
    platform::AlertTestHook alerts;
    {
        // Nobody answers on the running copy's socket yet.
        platform::ProgramStart second(platform::ProgramNames::kEditor, folder.path());
        EXPECT_FALSE(second.isFirstCopy({photo}));
        EXPECT_EQ(second.secondCopyExitCode(), 1);
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.records().back().request.textKey, "IDS_HANDED_FILE_UNANSWERED");
        EXPECT_TRUE(alerts.records().back().text.contains(photo));
    }

    platform::MessageServer server(running.facts().bundleIdentifier, folder.path());
    ASSERT_TRUE(server.listen());
    int reopened = 0;
    QStringList opened;
    platform::ProgramStart::answerQuestions(server,
                                            {[&reopened] { ++reopened; },
                                             {},
                                             [&opened](const QString& path) { opened << path; },
                                             {},
                                             {}});
    platform::ProgramStart second(platform::ProgramNames::kEditor, folder.path());
    const QString before = QDir::currentPath();
    QDir::setCurrent(files.path());
    const bool first = whileServing([&] { return second.isFirstCopy({"IMG_1.jpg", missing}); });
    QDir::setCurrent(before);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first);
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(opened, QStringList({QFileInfo(photo).absoluteFilePath()}));
    EXPECT_EQ(second.secondCopyExitCode(), 1);
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.records().back().request.textKey, "IDS_HANDED_FILE_REFUSED");
    EXPECT_TRUE(alerts.records().back().text.contains(missing));
}

// A file handed to a running copy is looked at before anything is asked or opened there: no such
// file, a folder, a pipe and a file the program cannot open are refused, and the second start's
// alert says which and why; the running copy opens only what it took.
TEST(ProgramStart, AHandedFileIsCheckedBeforeItIsTakenAndTheSecondStartSaysWhy)
{
    jorv::test::TempDir folder;
    jorv::test::TempDir files;
    const QString album = files.filePath("Trip.xlb");
    jorv::test::writeAll(album, "album");
    const QString notes = files.filePath("notes.txt");
    jorv::test::writeAll(notes, "text");
    const QString photos = files.filePath("Photos");
    ASSERT_TRUE(QDir().mkpath(photos));
    const QString pipe = files.filePath("pipe.xlb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString missing = files.filePath("gone.xlb");

    platform::ProgramStart running(platform::ProgramNames::kDesigner, folder.path());
    ASSERT_TRUE(running.isFirstCopy());
    platform::MessageServer server(running.facts().bundleIdentifier, folder.path());
    ASSERT_TRUE(server.listen());
    QStringList opened;
    QStringList looked;
    platform::ProgramStart::answerQuestions(server,
                                            {[] {},
                                             {},
                                             [&opened](const QString& path) { opened << path; },
                                             [&looked](const QString& path) {
                                                 looked << path;
                                                 return path.endsWith(".xlb");
                                             },
                                             {}});

    struct Case {
        QString file;
        QString textKey; // empty: taken
    };
    const Case cases[] = {{album, {}},
                          {notes, "IDS_HANDED_FILE_CANNOT_OPEN"},
                          {photos, "IDS_HANDED_FILE_FOLDER"},
                          {pipe, "IDS_HANDED_FILE_CANNOT_OPEN"},
                          {missing, "IDS_HANDED_FILE_REFUSED"}};
    for (const Case& handed : cases) {
        SCOPED_TRACE(handed.file.toStdString());
        platform::AlertTestHook alerts;
        platform::ProgramStart second(platform::ProgramNames::kDesigner, folder.path());
        EXPECT_FALSE(whileServing([&] { return second.isFirstCopy({handed.file}); }));
        ASSERT_TRUE(jorv::test::handlePostedEvents());
        if (handed.textKey.isEmpty()) {
            EXPECT_EQ(alerts.count(), 0);
            EXPECT_EQ(second.secondCopyExitCode(), 0);
            continue;
        }
        EXPECT_EQ(second.secondCopyExitCode(), 1);
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.records().back().request.textKey, handed.textKey);
        EXPECT_TRUE(alerts.records().back().text.contains(handed.file));
    }
    EXPECT_EQ(opened, QStringList({album}));
    // Only regular files are looked into.
    EXPECT_EQ(looked, QStringList({album, notes}));
}

// What is handed over is opened one hand-over at a time: while one hand-over's alert is open, the
// one posted after it waits (it is never opened inside that alert) and a file handed meanwhile is
// refused as the program being busy; once the alert is answered the waiting one is opened, and
// the program takes files again.
TEST(ProgramStart, WhileAHandOversAlertIsOpenNothingElseIsOpenedAndNewFilesAreRefused)
{
    jorv::test::TempDir folder;
    jorv::test::TempDir files;
    const QString photo = files.filePath("a.jpg");
    jorv::test::writeAll(photo, "photo");
    platform::MessageServer server("com.Jorv.Editor", folder.path());
    ASSERT_TRUE(server.listen());
    const auto ask = [&] {
        return whileServing([&] {
            return platform::MessageClient::ask(
                "com.Jorv.Editor", platform::ProgramStart::kEventClass,
                platform::ProgramStart::kOpenDocument, photo.toUtf8(), 2000, folder.path());
        });
    };
    QStringList opened;
    platform::HandOverQueue& handOvers = platform::ProgramStart::answerQuestions(
        server, {{}, {}, [&opened](const QString& path) { opened << path; }, {}, {}});
    std::optional<QByteArray> askedMeanwhile;
    QStringList openedMeanwhile;
    handOvers.post([&] {
        opened << "alert";
        QDialog alert;
        QTimer::singleShot(0, &alert, [&] {
            askedMeanwhile = ask();
            jorv::test::handlePostedEvents();
            openedMeanwhile = opened;
            alert.accept();
        });
        alert.exec();
    });
    handOvers.post([&opened] { opened << "waiting"; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(askedMeanwhile, QByteArray("busy"));
    EXPECT_EQ(openedMeanwhile, QStringList({"alert"}));
    EXPECT_EQ(opened, QStringList({"alert", "waiting"}));
    EXPECT_EQ(ask(), QByteArray("ok"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 3; }));
    EXPECT_EQ(opened.back(), photo);
}

TEST(ProgramLauncher, AnAbsentProgramIsNotLaunched)
{
    EXPECT_FALSE(platform::ProgramLauncher::launchApplication("Jorv Mailer.app"));
    EXPECT_FALSE(platform::ProgramLauncher::launchApplication("../../bin/sh"));
    const auto facts = platform::ProgramFacts::forBundle("Jorv Designer.app");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->bundleIdentifier, "com.Jorv.Qubalo");
    EXPECT_TRUE(facts->multipleInstancesProhibited);
    EXPECT_TRUE(facts->executablePath().startsWith('/'));
}

TEST(Keys, QtKeysMapToMacKeyCodes)
{
    EXPECT_EQ(platform::Keys::macKeyCode(Qt::Key_Backspace), 51);
    EXPECT_EQ(platform::Keys::macKeyCode(Qt::Key_Delete), 117);
    EXPECT_EQ(platform::Keys::macKeyCode(Qt::Key_Left), 123);
    EXPECT_FALSE(platform::Keys::macKeyCode(Qt::Key_F35));
}

// 1,100 connections that a process of the same user opens and holds would use up the designer's
// descriptors; the server holds a bounded number of them, keeps listening and answers a question.
TEST_F(MessageFlood, HeldConnectionsLeaveQuestionsAnswered)
{
    jorv::test::ConnectionFlood flood(server.socketPath(), 1100);
    // As a designer with the usual limit of 1,024 descriptors and a few hundred in use.
    jorv::test::DescriptorLimit limit(jorv::test::limitLeaving(512));
    int mostHeld = 0;
    ASSERT_TRUE(
        flood.waitUntilMade([&] { mostHeld = std::max(mostHeld, server.connectionCount()); }));
    EXPECT_LE(mostHeld, platform::MessageServer::kMaxConnections);
    EXPECT_TRUE(server.isListening());
    const auto answer = ask();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QByteArray("yes\0", 4));
    EXPECT_LE(server.connectionCount(), platform::MessageServer::kMaxConnections);
}

// A peer that has connected and not yet written its question is not idle: a flood of held
// connections arriving meanwhile does not push it out, and its question, written afterwards, is
// answered.
TEST_F(MessageFlood, AQuestionConnectedJustBeforeAFloodIsStillAnswered)
{
    QLocalSocket asker;
    asker.connectToServer(server.socketPath());
    ASSERT_TRUE(asker.waitForConnected(1000));
    QElapsedTimer clock;
    clock.start();
    while (server.connectionCount() < 1 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(server.connectionCount(), 1);
    jorv::test::ConnectionFlood flood(server.socketPath(),
                                      3 * platform::MessageServer::kMaxConnections);
    ASSERT_TRUE(flood.waitUntilMade());
    asker.write(
        platform::MessageFormat::frame(QByteArray("Qview") + "VIEW" + QByteArray("/a\0", 3)));
    QByteArray answer;
    clock.restart();
    while (answer.size() < 8 && asker.state() == QLocalSocket::ConnectedState
           && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        asker.waitForReadyRead(10);
        answer += asker.readAll();
    }
    answer += asker.readAll();
    EXPECT_EQ(answer, platform::MessageFormat::frame(QByteArray("yes\0", 4)));
}

// A question's handler that runs an event loop (as an alert does) while its peer gives up and
// goes: the connection is freed meanwhile, the answer goes to nobody, and the server goes on.
TEST_F(MessageFlood, AHandlerOutlivedByItsPeerAnswersNobody)
{
    std::atomic<bool> gaveUp = false;
    bool handled = false;
    server.setQuestionHandler("aevt", "rapp", [&](const QByteArray&) {
        QElapsedTimer clock;
        clock.start();
        while (!gaveUp && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The dropped connection's deferred deletion runs, as an alert's own event loop runs it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        handled = true;
        return QByteArray("ok");
    });
    const auto answer = whileServing([&] {
        auto reply = platform::MessageClient::ask("com.Jorv.Test", "aevt", "rapp", {}, 300,
                                                  folder.path());
        gaveUp = true;
        return reply;
    });
    EXPECT_FALSE(answer);
    QElapsedTimer clock;
    clock.start();
    while (!handled && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ask(), QByteArray("yes\0", 4));
}

TEST(DistributedNotificationCenter, NotificationsNobodyHoldsAreNotKept)
{
    platform::DistributedNotificationCenter center;
    center.setActive(false);
    QObject observer;
    int immediate = 0;
    center.addObserver(&observer, "Watched", "myObj", [] {});
    center.addObserver(
        &observer, "Now", "myObj", [&] { ++immediate; },
        platform::DistributedNotificationCenter::SuspensionBehavior::DeliverImmediately);
    const QString large(30 * 1024, QLatin1Char('x'));
    for (int i = 0; i < 2000; ++i) {
        center.receive("Unwatched", large);
        center.receive("Watched", large);
        center.receive("Now", "myObj");
    }
    EXPECT_EQ(center.heldCount(), 0);
    EXPECT_EQ(immediate, 2000);
}

// Of each name the newest notifications are held, at most kMaxHeldPerName and
// kMaxHeldBytesPerName of them, and go out in their order of arrival.
TEST(DistributedNotificationCenter, HeldNotificationsAreBoundedPerNameAndTheNewestKept)
{
    using Center = platform::DistributedNotificationCenter;
    Center center;
    center.setActive(false);
    QObject observer;
    QStringList seen;
    const QString large(60 * 1024, QLatin1Char('y'));
    center.addObserver(&observer, "First", "myObj", [&] { seen << "First"; });
    center.addObserver(&observer, "Second", "myObj", [&] { seen << "Second"; });
    center.addObserver(&observer, "Large", large, [&] { seen << "Large"; });
    for (int i = 0; i < 100; ++i)
        center.receive("First", "myObj");
    center.receive("Second", "myObj");
    center.receive("First", "myObj");
    for (int i = 0; i < 100; ++i)
        center.receive("Large", large);
    EXPECT_EQ(center.heldCount(),
              Center::kMaxHeldPerName + 1 + int(Center::kMaxHeldBytesPerName / (large.size() * 2)));
    EXPECT_LE(center.heldBytes(), 2 * Center::kMaxHeldBytesPerName);
    center.setActive(true);
    QStringList expected;
    for (int i = 0; i < Center::kMaxHeldPerName - 1; ++i)
        expected << "First";
    expected << "Second"
             << "First";
    for (int i = 0; i < int(Center::kMaxHeldBytesPerName / (large.size() * 2)); ++i)
        expected << "Large";
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(center.heldCount(), 0);
}
