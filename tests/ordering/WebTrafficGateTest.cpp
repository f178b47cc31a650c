// The web views' gate between the browser engine and the network: it opens a tunnel only to a
// destination a filtered request named (a tunnel asked for first waits for it a moment), passes
// TLS both ways and cuts a tunnel at the first byte in clear; a proxy request in clear or to any
// other destination gets a refusal and reaches nobody.
#include "ordering/webgate/GateTunnel.h"
#include "ordering/webgate/WebTrafficGate.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using ordering::WebTrafficGate;

namespace {

constexpr int kGateWaitMs = 10000;

// A TLS record of the type with a body of `bytes` bytes.
QByteArray gateRecord(unsigned char type, int bytes)
{
    return QByteArray(1, char(type)) + QByteArray::fromHex("0303") + char(bytes >> 8)
        + char(bytes & 0xff) + QByteArray(bytes, '\x33');
}

class WebTrafficGateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(destination.listen(QHostAddress::LocalHost)); }

    // A connection to the gate that asked for `request`; the gate's answer head.
    QByteArray ask(QTcpSocket& client, const QByteArray& request)
    {
        client.connectToHost(QHostAddress::LocalHost, gate.port());
        if (!client.waitForConnected(kGateWaitMs))
            return {};
        client.write(request);
        client.waitForBytesWritten(kGateWaitMs);
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && client.waitForReadyRead(kGateWaitMs))
            answer += client.readAll();
        return answer;
    }
    QByteArray tunnelRequest() const
    {
        return QByteArrayLiteral("CONNECT 127.0.0.1:")
            + QByteArray::number(destination.serverPort()) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }
    // The destination's end of the tunnel the gate opened.
    std::unique_ptr<QTcpSocket> acceptAtDestination()
    {
        if (!destination.waitForNewConnection(kGateWaitMs))
            return nullptr;
        return std::unique_ptr<QTcpSocket>(destination.nextPendingConnection());
    }
    // Everything that reaches the socket until it is closed.
    static QByteArray readToEnd(QTcpSocket& socket)
    {
        QByteArray bytes = socket.readAll();
        while (socket.state() == QAbstractSocket::ConnectedState
               && socket.waitForReadyRead(kGateWaitMs))
            bytes += socket.readAll();
        return bytes + socket.readAll();
    }

    WebTrafficGate gate;
    QTcpServer destination;
};

TEST_F(WebTrafficGateTest, refusesRequestsInClearAndDestinationsNoRequestNamed)
{
    ASSERT_NE(gate.port(), 0);
    QSignalSpy refused(&gate, &WebTrafficGate::refused);
    const QByteArray port = QByteArray::number(destination.serverPort());
    const QByteArray requests[] = {
        "GET http://127.0.0.1:" + port + "/?card=4111111111111111 HTTP/1.1\r\nHost: x\r\n\r\n",
        "CONNECT 127.0.0.1:" + port + " HTTP/1.1\r\n\r\n",
        "CONNECT 127.0.0.1 HTTP/1.1\r\n\r\n",
    };
    for (const QByteArray& request : requests) {
        QTcpSocket client;
        EXPECT_TRUE(ask(client, request).startsWith("HTTP/1.1 403")) << request.constData();
        client.waitForDisconnected(kGateWaitMs);
    }
    while (refused.size() < 3 && refused.wait(kGateWaitMs)) {}
    EXPECT_EQ(refused.size(), 3);
    // The gate never went to the destination.
    EXPECT_FALSE(destination.waitForNewConnection(0));
    EXPECT_EQ(gate.tunnelsOpened(), 0);
}

TEST_F(WebTrafficGateTest, carriesTlsBothWaysToADestinationARequestNamed)
{
    gate.allow(QStringLiteral("127.0.0.1"), destination.serverPort());
    QTcpSocket client;
    ASSERT_TRUE(ask(client, tunnelRequest()).startsWith("HTTP/1.1 200"));
    const std::unique_ptr<QTcpSocket> far = acceptAtDestination();
    ASSERT_TRUE(far);
    const QByteArray sent = gateRecord(22, 300) + gateRecord(23, 16000) + gateRecord(23, 4000);
    client.write(sent);
    client.waitForBytesWritten(kGateWaitMs);
    QByteArray arrived;
    while (arrived.size() < sent.size() && far->waitForReadyRead(kGateWaitMs))
        arrived += far->readAll();
    EXPECT_EQ(arrived, sent);
    far->write("whatever the server answers");
    far->waitForBytesWritten(kGateWaitMs);
    QByteArray answer;
    while (answer.size() < 27 && client.waitForReadyRead(kGateWaitMs))
        answer += client.readAll();
    EXPECT_EQ(answer, QByteArray("whatever the server answers"));
    EXPECT_EQ(gate.tunnelsOpened(), 1);
}

// The engine may follow a redirect before the filter has been asked about its new address.
TEST_F(WebTrafficGateTest, aTunnelWaitsForItsDestinationToBeLetGo)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, gate.port());
    ASSERT_TRUE(client.waitForConnected(kGateWaitMs));
    client.write(tunnelRequest());
    client.waitForBytesWritten(kGateWaitMs);
    QDeadlineTimer deadline(kGateWaitMs);
    while (gate.tunnelsWaiting() == 0 && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(gate.tunnelsWaiting(), 1);
    gate.allow(QStringLiteral("127.0.0.1"), destination.serverPort());
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && client.waitForReadyRead(kGateWaitMs))
        answer += client.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
    EXPECT_TRUE(acceptAtDestination());
    EXPECT_EQ(gate.tunnelsWaiting(), 0);
}

TEST_F(WebTrafficGateTest, cutsATunnelAtItsFirstByteInClear)
{
    gate.allow(QStringLiteral("127.0.0.1"), destination.serverPort());
    const QByteArray hello = gateRecord(22, 64);
    const std::pair<QByteArray, QByteArray> streams[] = {
        {{}, "POST /?card=4111111111111111 HTTP/1.1\r\n\r\n"},
        {{}, QByteArray::fromHex("8046010301002d0000") + "card=4111111111111111"},
        {hello, "card=4111111111111111"},
    };
    for (const auto& [tls, clear] : streams) {
        QTcpSocket client;
        ASSERT_TRUE(ask(client, tunnelRequest()).startsWith("HTTP/1.1 200"));
        const std::unique_ptr<QTcpSocket> far = acceptAtDestination();
        ASSERT_TRUE(far);
        QByteArray arrived;
        if (!tls.isEmpty()) {
            client.write(tls);
            client.waitForBytesWritten(kGateWaitMs);
            while (arrived.size() < tls.size() && far->waitForReadyRead(kGateWaitMs))
                arrived += far->readAll();
        }
        client.write(clear);
        client.waitForBytesWritten(kGateWaitMs);
        client.waitForDisconnected(kGateWaitMs);
        EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);
        // The destination's end closes with nothing of the clear text.
        arrived += readToEnd(*far);
        EXPECT_EQ(arrived, tls);
    }
}

TEST(GateTunnelRequestTest, readsTheDestinationOfATunnelRequestOnly)
{
    const std::pair<const char*, const char*> rows[] = {
        {"CONNECT pay.example:443 HTTP/1.1\r\nHost: pay.example\r\n\r\n", "pay.example|443"},
        {"CONNECT [::1]:8443 HTTP/1.1\r\n\r\n", "::1|8443"},
        {"CONNECT 127.0.0.1:4433 HTTP/1.0\r\n\r\n", "127.0.0.1|4433"},
        {"GET http://pay.example/ HTTP/1.1\r\n\r\n", ""},
        {"CONNECT pay.example HTTP/1.1\r\n\r\n", ""},
        {"CONNECT pay.example:0 HTTP/1.1\r\n\r\n", ""},
        {"CONNECT pay.example:70000 HTTP/1.1\r\n\r\n", ""},
        {"CONNECT [::1:443 HTTP/1.1\r\n\r\n", ""},
        {"CONNECT :443 HTTP/1.1\r\n\r\n", ""},
        {"CONNECT pay.example:443 SPDY/3\r\n\r\n", ""},
    };
    for (const auto& [head, expected] : rows) {
        const auto request = ordering::parseTunnelRequest(head);
        const QString found = request ? request->host + u'|' + QString::number(request->port)
                                      : QString();
        EXPECT_EQ(found, QString::fromLatin1(expected)) << head;
    }
}

} // namespace
