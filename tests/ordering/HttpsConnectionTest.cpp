// The pages' kept-alive connection against the local order server: posts share one connection
// while the server keeps it, each transport fault ends in the code UrlLoader gives for it and the
// next post connects again (also after a body cut short), a refused certificate sends nothing, a
// cancel ends a waiting post.
#include "platform/HttpsConnection.h"

#include "LocalOrderServer.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/PageForm.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using jorv::test::LocalOrderServer;
using platform::HttpsConnection;
using platform::HttpsPost;
namespace urlerror = platform::urlerror;

namespace {

// A session request to the server's controller, its text read from a buffer.
struct SessionPost {
    explicit SessionPost(const LocalOrderServer& server)
    {
        ordering::OrderServerClient client;
        client.readLoadBalenceXML();
        text = ordering::OrderRequests(client.requestSession()).getSessionRequest().toUtf8();
        post.url = QUrl(QStringLiteral("https://") + server.controllerAddress());
        post.headers = {{"Content-Type", "text/xml"}};
        // QBuffer takes new data only while it is closed, so this has to come before the open.
        body.setData(text);
        body.open(QIODevice::ReadOnly);
        // The post only points at the buffer, so it is good for as long as this struct lives, and
        // copies of the post made in the tests read from the same buffer.
        post.body = &body;
        post.timeoutMs = 60000;
    }
    QByteArray text;
    QBuffer body;
    HttpsPost post;
};

// The session requests the server logged, their texts.
QStringList loggedSessionRequests(LocalOrderServer& server)
{
    // Filters by the text of the request; an entry without a text gives an empty string and is
    // passed over.
    QStringList texts;
    for (const QJsonValue& entry : server.requestLog()) {
        const QString text = entry.toObject().value(QStringLiteral("text")).toString();
        if (text.contains(QStringLiteral("session_request")))
            texts << text;
    }
    return texts;
}

} // namespace

TEST(HttpsConnection, PostsShareOneConnectionAndEachFaultEndsInItsCode)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    SessionPost session(server);
    HttpsConnection connection(server.caFile());
    const std::atomic<bool> cancelled = false;
    for (int i = 0; i < 3; ++i) {
        const platform::UrlResult result = connection.post(session.post, cancelled);
        ASSERT_TRUE(result.ok) << result.errorCode << qPrintable(result.errorText);
        EXPECT_TRUE(result.body.contains("<ocsid>"));
        // The first post has to open the connection, so only the second and third can report a
        // reused one.
        EXPECT_EQ(connection.reused(), i > 0);
    }
    const QStringList logged = loggedSessionRequests(server);
    ASSERT_EQ(logged.size(), 3);
    // The same buffer was posted three times with no rewind in the test, so a whole text in the
    // last entry shows that each post sends its body from the start.
    EXPECT_EQ(logged.last().toUtf8(), session.text);

    const struct {
        const char* name;
        QJsonObject fault;
        bool ok;
        int code;
        const char* body;
    } cases[] = {
        {"delayed past the time-out",
         {{"action", "delay"}, {"seconds", 4}},
         false,
         urlerror::kTimedOut,
         ""},
        {"dropped", {{"action", "drop"}}, false, urlerror::kNetworkConnectionLost, ""},
        {"cut short", {{"action", "short"}}, false, urlerror::kNetworkConnectionLost, ""},
        {"oversize", {{"action", "oversize"}}, false, urlerror::kDataLengthExceedsMaximum, ""},
        // The HTTP status is not examined: the page is the reply.
        {"HTML 503", {{"action", "http"}, {"status", 503}}, true, 0, "Service Unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject fault = c.fault;
        // The faults are set anew for each case and play on the first session request only, so the
        // post right after this meets the fault and the one after that does not.
        fault.insert(QStringLiteral("root"), QStringLiteral("session_request"));
        fault.insert(QStringLiteral("nth"), 1);
        ASSERT_TRUE(server.setFaults(QJsonArray{fault})) << qPrintable(server.error());
        HttpsPost post = session.post;
        // 1.5 seconds is below the server's delay of 4, so the client gives up first. The other
        // cases keep their 60 seconds, so that a slow run cannot turn their code into a time-out.
        if (c.code == urlerror::kTimedOut)
            post.timeoutMs = 1500;
        const platform::UrlResult failed = connection.post(post, cancelled);
        EXPECT_EQ(failed.ok, c.ok);
        EXPECT_EQ(failed.errorCode, c.code);
        EXPECT_TRUE(failed.body.contains(c.body));
        // The fault played once: the next post is answered, on a new connection after a failure.
        const platform::UrlResult next = connection.post(session.post, cancelled);
        EXPECT_TRUE(next.ok) << next.errorCode << qPrintable(next.errorText);
        EXPECT_TRUE(next.body.contains("<ocsid>"));
        // Nothing is asked of the connection after the 503 page, which counts as an answered post.
        if (!c.ok) {
            EXPECT_FALSE(connection.reused());
        }
    }

    // A page file shortened after its form was made: the post fails, the next connects anew.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Page001.jrv"));
    jorv::test::writeAll(path, QByteArray(3 << 20, 'p'));
    const std::shared_ptr<const ordering::PageForm> form = ordering::PageForm::open(
        path, QStringLiteral("u"));
    ASSERT_TRUE(form);
    // The file must shrink after the form was opened: the form was made for 3 MiB and only 1 MiB
    // is left to read. Shortened earlier, it would just give a smaller, complete form.
    ASSERT_TRUE(QFile::resize(path, 1 << 20));
    const std::unique_ptr<QIODevice> body = ordering::PageForm::device(form);
    HttpsPost page = session.post;
    // The post holds a plain pointer, so the device has to outlive the call.
    page.body = body.get();
    const platform::UrlResult cut = connection.post(page, cancelled);
    EXPECT_FALSE(cut.ok);
    // The body ran out on this side while the server kept the connection, hence not the code for a
    // lost connection.
    EXPECT_EQ(cut.errorCode, urlerror::kUnknown);
    EXPECT_TRUE(connection.post(session.post, cancelled).ok);
    // After a partly sent body the server would take the next request's bytes for the missing
    // rest, so the old connection cannot carry another post.
    EXPECT_FALSE(connection.reused());

    // Plain HTTP is never posted.
    HttpsPost plain = session.post;
    plain.url.setScheme(QStringLiteral("http"));
    EXPECT_EQ(connection.post(plain, cancelled).errorCode, urlerror::kUnsupportedUrl);
}

TEST(HttpsConnection, ACancelEndsAWaitingPostAtOnce)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    SessionPost session(server);
    session.post.timeoutMs = 60000;
    // The times are chosen so that only the cancel can end the post early: it comes after 0.5
    // seconds, the reply after 10 and the time-out after 60. The limit of 5 seconds checked below
    // lies between the first two.
    ASSERT_TRUE(server.setFaults(QJsonArray{QJsonObject{
        {"root", "session_request"}, {"action", "delay"}, {"seconds", 10}, {"nth", 1}}}));
    HttpsConnection connection(server.caFile());
    std::atomic<bool> cancelled = false;
    // The post blocks this thread, so the flag has to be raised from another one.
    std::thread canceller([&cancelled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cancelled = true;
    });
    QElapsedTimer clock;
    clock.start();
    const platform::UrlResult result = connection.post(session.post, cancelled);
    // Joined before the flag is lowered again; otherwise, had the post returned early, the thread
    // could still raise it during the next post.
    canceller.join();
    EXPECT_EQ(result.errorCode, urlerror::kCancelled);
    EXPECT_LT(clock.elapsed(), 5000);
    // A post takes the flag as const, so it stays raised until the caller lowers it, and would end
    // the next post too.
    cancelled = false;
    EXPECT_TRUE(connection.post(session.post, cancelled).ok);
    EXPECT_FALSE(connection.reused());
}

TEST(HttpsConnection, ARefusedCertificateSendsNothing)
{
    for (const char* fault : {"unknown-ca", "wrong-name", "expired"}) {
        SCOPED_TRACE(fault);
        // The certificate is chosen when the server starts, so each fault gets a server of its
        // own.
        LocalOrderServer server;
        LocalOrderServer::Options options;
        options.certificateFault = QString::fromLatin1(fault);
        ASSERT_TRUE(server.start(options)) << qPrintable(server.error());
        SessionPost session(server);
        HttpsConnection connection(server.caFile());
        const std::atomic<bool> cancelled = false;
        const platform::UrlResult result = connection.post(session.post, cancelled);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorCode, urlerror::kUserCancelledAuthentication);
        // The log is the server's, so an empty list shows that the request never arrived, not just
        // that the client reported a failure.
        EXPECT_TRUE(loggedSessionRequests(server).isEmpty());
    }
}
