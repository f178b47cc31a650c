// The message channel under a flood, as another process of the same user can make one:
// - notifications: 2,000 of 60 KB that no observer takes arrive while the program is not the
//   active one; the memory the process gains (resident, in MiB) is reported;
// - connections: 1,100 connections are opened and held while the process may have 1,024
//   descriptors; the time until a question is answered afterwards (ms, -1 when it is not
//   answered) and whether the server still listens are reported.
#include "ConnectionFlood.h"

#include "platform/DistributedNotificationCenter.h"
#include "platform/MessageChannel.h"

#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

constexpr int kNotifications = 2000;
constexpr int kObjectBytes = 60 * 1000;
constexpr int kConnections = 1100;

double residentMiB()
{
    return statusKiB("VmRSS") / 1024.0;
}

// Runs the event loop until done is set (or a minute has gone by).
void serveUntil(const std::atomic<bool>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_NotificationFlood(benchmark::State& state)
{
    QTemporaryDir folder;
    platform::MessageServer server(QStringLiteral("com.Jorv.Bench"), folder.path());
    platform::DistributedNotificationCenter center;
    center.attach(server);
    // As the designer: four names it holds for its activation.
    QObject observer;
    for (const char* name : {"EnhancementTermination", "SwitchToQUBFromEditor",
                             "SwitchToQUBFromViewer", "FileUpdatedInEditor"})
        center.addObserver(&observer, QString::fromLatin1(name), QStringLiteral("myObj"), [] {});
    if (!server.listen()) {
        state.SkipWithError("cannot listen");
        return;
    }
    center.setActive(false);
    const QString object(kObjectBytes, QLatin1Char('x'));
    double grown = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        std::atomic<bool> done{false};
        std::thread poster([&] {
            for (int i = 0; i < kNotifications; ++i)
                platform::MessageClient::postNotification(QStringLiteral("Flood"), object,
                                                          folder.path());
            done = true;
        });
        serveUntil(done);
        poster.join();
        grown = residentMiB() - before;
    }
    state.counters["resident_growth_MiB"] = grown;
    state.counters["held"] = center.heldCount();
}

void BM_ConnectionFlood(benchmark::State& state)
{
    QTemporaryDir folder;
    platform::MessageServer server(QStringLiteral("com.Jorv.Bench"), folder.path());
    server.setQuestionHandler("view", "VIEW",
                              [](const QByteArray&) { return QByteArray("yes\0", 4); });
    if (!server.listen()) {
        state.SkipWithError("cannot listen");
        return;
    }
    double answerMs = -1;
    for (auto _ : state) {
        jorv::test::ConnectionFlood flood(server.socketPath(), kConnections);
        {
            const jorv::test::DescriptorLimit limit(1024);
            flood.waitUntilMade();
        }
        std::atomic<bool> answered{false};
        std::optional<QByteArray> answer;
        QElapsedTimer asking;
        asking.start();
        std::thread client([&] {
            answer = platform::MessageClient::ask(QStringLiteral("com.Jorv.Bench"), "view", "VIEW",
                                                  QByteArray("/a\0", 3), 2000, folder.path());
            answered = true;
        });
        serveUntil(answered);
        client.join();
        answerMs = answer ? double(asking.elapsed()) : -1;
    }
    state.counters["answer_ms"] = answerMs;
    state.counters["listening"] = server.isListening() ? 1 : 0;
}

} // namespace

BENCHMARK(BM_NotificationFlood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectionFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
