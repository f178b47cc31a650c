// A message server in a private folder that answers every 'view'/'VIEW' question with "yes", and a
// client that asks it from another thread while the test's thread serves the socket.
#pragma once

#include "TestEnvironment.h"

#include "platform/MessageChannel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace jorv::test {

// Runs the client call on a thread while this thread serves the socket.
template <typename Fn>
auto whileServing(Fn fn)
{
    decltype(fn()) result{};
    std::atomic<bool> done = false;
    std::thread client([&] {
        result = fn();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
    return result;
}

class MessageFlood : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        server.setQuestionHandler("view", "VIEW",
                                  [](const QByteArray&) { return QByteArray("yes\0", 4); });
    }

    std::optional<QByteArray> ask()
    {
        return whileServing([&] {
            return platform::MessageClient::ask("com.Jorv.Test", "view", "VIEW",
                                                QByteArray("/a\0", 3), 2000, folder.path());
        });
    }

    TempDir folder;
    platform::MessageServer server{"com.Jorv.Test", folder.path()};
};

} // namespace jorv::test
