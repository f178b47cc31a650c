// The message server when the process runs out of descriptors. Built outside the instrumented
// build: while no descriptor is left the sanitizers cannot open the pipes their own checks and
// reports need, and report faults that are not there.
#include "ConnectionFlood.h"
#include "MessageFlood.h"

#include <QFile>

#include <gtest/gtest.h>

using jorv::test::MessageFlood;

// With almost no descriptors left, accepting fails again and again: the server drops idle
// connections, refuses what it cannot take and keeps listening, so once descriptors are free
// again a question is answered.
TEST_F(MessageFlood, RunningOutOfDescriptorsNeverStopsTheListening)
{
    jorv::test::ConnectionFlood flood(server.socketPath(), 200);
    jorv::test::DescriptorLimit limit(jorv::test::limitLeaving(6));
    ASSERT_TRUE(flood.waitUntilMade());
    EXPECT_GT(server.descriptorShortages(), 0);
    EXPECT_TRUE(server.isListening());
    EXPECT_TRUE(QFile::exists(server.socketPath()));
    limit.restore();
    const auto answer = ask();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QByteArray("yes\0", 4));
}
