// The transport against the local order server's faults: each fault ends in the error code and
// the one alert of the table, and a refused certificate leaves the server without the request.
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"

#include "platform/Alert.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using jorv::test::LocalOrderServer;
using ordering::OrderServerClient;
using Status = OrderServerClient::ServerReply::Status;

namespace {

// The text is built from the session of the client that will send it, so each test passes the same
// client here and to sendRequest.
QString sessionRequest(const OrderServerClient& client)
{
    return ordering::OrderRequests(client.requestSession()).getSessionRequest();
}

// Requests whose root the server's log holds (the log of the control address excluded).
int loggedRequests(LocalOrderServer& server, const QString& root)
{
    int count = 0;
    // An entry counts when both its path and its text match. The root is looked for anywhere in
    // the text, so a request that merely mentions the word would count as well.
    for (const QJsonValue& entry : server.requestLog()) {
        const QJsonObject request = entry.toObject();
        if (request.value(QStringLiteral("path")).toString().startsWith(u"/xtci2.1/")
            && request.value(QStringLiteral("text")).toString().contains(root))
            ++count;
    }
    return count;
}

} // namespace

// One server runs for all cases, while each case gets its own client and its own fault list, so
// nothing a client keeps can pass from one fault to the next.
TEST(TransportFaults, EachFaultEndsInItsCodesOneAlert)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    const struct {
        const char* name;
        QJsonObject fault;
        Status status;
        // Null means that the case must raise no alert at all.
        const char* alert;
    } cases[] = {
        {"none", {}, Status::Ok, nullptr},
        {"delayed past the time-out",
         {{"action", "delay"}, {"seconds", 4}},
         Status::ConnectionFailure,
         "OOS_TIMEOUT"},
        {"dropped", {{"action", "drop"}}, Status::ConnectionFailure, "LOST_NETWORK_CONNECTION"},
        {"cut short", {{"action", "short"}}, Status::ConnectionFailure, "LOST_NETWORK_CONNECTION"},
        {"oversize",
         {{"action", "oversize"}},
         Status::ConnectionFailure,
         "DATA_LENGTH_EXCEED_MAXIMUM"},
        {"not UTF-8", {{"action", "not_utf8"}}, Status::NoValue, "CONNECTION_PROBLEM"},
        // The HTTP status is not examined: the page is the reply, its code "StringNotAssigned".
        {"HTML 503", {{"action", "http"}, {"status", 503}}, Status::Ok, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray faults;
        // The case "none" has an empty object and so sends an empty list, which is the plain
        // exchange the faults are measured against.
        if (!c.fault.isEmpty()) {
            QJsonObject fault = c.fault;
            // The fault names the root of the request sent below, the same word that
            // loggedRequests is asked for.
            fault.insert(QStringLiteral("root"), QStringLiteral("session_request"));
            faults.append(fault);
        }
        ASSERT_TRUE(server.setFaults(faults)) << qPrintable(server.error());
        OrderServerClient client;
        // The time-out of 1500 ms must stay below the 4 seconds of the "delay" fault. With a
        // longer one that reply would arrive in time and the case would end without its alert.
        client.setRequestTimeout(1500);
        client.readLoadBalenceXML();
        // The hook is set up after the load balancer was read, so that the alerts compared below
        // are those of sendRequest.
        platform::AlertTestHook hook;
        const OrderServerClient::ServerReply reply = client.sendRequest(sessionRequest(client));
        EXPECT_EQ(reply.status, c.status);
        if (c.alert) {
            // Comparing the whole list checks the number of alerts along with the key: a second
            // alert would fail here too.
            EXPECT_EQ(jorv::test::alertKeys(hook), QStringList{QString::fromLatin1(c.alert)});
        } else {
            EXPECT_EQ(hook.count(), 0);
        }
        // A failed request must hand over no part of a reply, which matters for "cut short" and
        // "oversize", where some bytes may have come in.
        if (c.status != Status::Ok) {
            EXPECT_TRUE(reply.text.isEmpty());
        }
    }
    ASSERT_TRUE(server.setFaults({}));

    // Server stopped: nothing listens on its port.
    OrderServerClient client;
    // The addresses are read while the server still runs, and only then is it stopped. The failure
    // thus belongs to the connection of sendRequest.
    client.readLoadBalenceXML();
    server.stop();
    platform::AlertTestHook hook;
    EXPECT_EQ(client.sendRequest(sessionRequest(client)).status, Status::ConnectionFailure);
    EXPECT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("CANNOT_CONNECT_TO_HOST")});
}

TEST(TransportFaults, AnInvalidHostIsNotFoundAndPlainHttpIsNeverLoaded)
{
    ordering::OrderServerSettings settings;
    settings.controller = QStringLiteral("orders.jorv.invalid/xtci2.1/controller");
    settings.loadBalancer = QStringLiteral("lb.jorv.invalid/xtci2.1/controller");
    OrderServerClient client(settings);
    // The address is set directly, without readLoadBalenceXML. Names under "invalid" are reserved
    // and never resolve, so the lookup fails on any machine.
    client.m_strURL = QStringLiteral("https://orders.jorv.invalid/xtci2.1/controller");
    {
        // The block ends this hook before the next one is made, so each request is checked against
        // its own alerts.
        platform::AlertTestHook hook;
        EXPECT_EQ(client.sendRequest(QStringLiteral("<x/>")).status, Status::ConnectionFailure);
        EXPECT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("HOST_NOT_FOUND")});
    }
    // The key tells that the scheme was the reason: a connection that was tried and refused gives
    // CANNOT_CONNECT_TO_HOST, as with the stopped server above.
    client.m_strURL = QStringLiteral("http://127.0.0.1:9/xtci2.1/controller");
    platform::AlertTestHook hook;
    EXPECT_EQ(client.sendRequest(QStringLiteral("<x/>")).status, Status::ConnectionFailure);
    EXPECT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("UNSUPPORTED_URL")});
}

TEST(TransportFaults, ARefusedCertificateSendsNothing)
{
    for (const char* fault : {"unknown-ca", "wrong-name", "expired"}) {
        SCOPED_TRACE(fault);
        // The certificate is chosen when the server starts, so each fault needs a server of its
        // own.
        LocalOrderServer server;
        LocalOrderServer::Options options;
        options.certificateFault = QString::fromLatin1(fault);
        ASSERT_TRUE(server.start(options)) << qPrintable(server.error());
        OrderServerClient client;
        client.readLoadBalenceXML();
        platform::AlertTestHook hook;
        EXPECT_EQ(client.sendRequest(sessionRequest(client)).status, Status::ConnectionFailure);
        EXPECT_EQ(jorv::test::alertKeys(hook),
                  QStringList{QStringLiteral("UNTRUSTED_SERVER_CERTIFICATE")});
        // The status and the alert show only what the client reports. The server's log shows that
        // the request itself did not arrive.
        EXPECT_EQ(loggedRequests(server, QStringLiteral("session_request")), 0);
    }
}
