// Waiting for what is already under way in the event queue instead of for a time: a sentinel
// posted now is handled after every event posted before it, so once it arrives, whatever those
// events started in turn (a dialog, an alert, a queued call) has happened too.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QtTest/QTest>

namespace jorv::test {

// Handles every event posted before the call; false when the sentinel posted after them did not
// arrive within the timeout (a modal loop that never ends, say).
inline bool handlePostedEvents(int timeoutMs = 5000)
{
    bool arrived = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&arrived] { arrived = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&arrived] { return arrived; }, timeoutMs);
}

} // namespace jorv::test
