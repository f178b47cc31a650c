// What a payment page may open besides its https requests, in the real browser engine: peer
// connections to a stranger's TURN or STUN server or to a stranger's peer, over UDP, TCP and TLS,
// each with the card number as its user name, a picture in clear, and workers that open a socket
// in clear as they start. Nothing of it reaches the stranger. The stranger listens on this machine's address that
// is no loopback one (the engine treats it as anyone's), the workers' plain server on the loopback
// address (which the engine lets a secure page reach in clear).
#include "TestEnvironment.h"

#include "PaymentPageFixture.h"
#include "PostedEvents.h"

#include "ordering/web/GuardedWebEngine.h"
#include "ordering/web/OrderWebViews.h"
#include "ordering/webgate/WebTrafficGate.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

using jorv::test::paymentpage::PaymentPageFixture;
using jorv::test::paymentpage::PlainServer;

namespace {

// An address of this machine that is no loopback one, or none.
QHostAddress nonLoopbackAddress()
{
    for (const QNetworkInterface& each : QNetworkInterface::allInterfaces()) {
        const auto flags = each.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : each.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry.ip();
    }
    return {};
}

// The stranger's UDP and TCP listeners at one address: everything that reaches them is kept.
class StrangerListeners {
public:
    explicit StrangerListeners(const QHostAddress& address)
    {
        m_udp.bind(address, 0);
        m_tcp.listen(address, 0);
        QObject::connect(&m_udp, &QUdpSocket::readyRead, [this] {
            while (m_udp.hasPendingDatagrams()) {
                QByteArray datagram(qMax<qint64>(m_udp.pendingDatagramSize(), 0), '\0');
                m_udp.readDatagram(datagram.data(), datagram.size());
                m_received += "udp: " + datagram + '\n';
            }
        });
        QObject::connect(&m_tcp, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_tcp.nextPendingConnection()) {
                m_received += "tcp connection\n";
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [this, socket] { m_received += "tcp: " + socket->readAll(); });
            }
        });
    }
    bool isListening() const
    {
        return m_udp.state() == QAbstractSocket::BoundState && m_tcp.isListening();
    }
    // The test mode's options naming the stranger's address and ports.
    QString options(const QHostAddress& address) const
    {
        return QStringLiteral("&plainhost=%1&plain=%2&udp=%3")
            .arg(address.toString())
            .arg(m_tcp.serverPort())
            .arg(m_udp.localPort());
    }
    const QByteArray& received() const { return m_received; }

private:
    QUdpSocket m_udp;
    QTcpServer m_tcp;
    QByteArray m_received;
};

} // namespace

class PaymentPageChannelsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_page.start(); }
    void cleanup() { m_page.stop(); }

    // Peer connections, each with the card number as its user name, and a picture named in clear
    // with the card number (which the engine could fetch over https from the same address).
    void nothingReachesTheStranger_data()
    {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("title");
        const QString gathered = QStringLiteral("rtc gathered");
        QTest::newRow("TURN over UDP") << QStringLiteral("rtc-turn-udp") << gathered;
        QTest::newRow("STUN") << QStringLiteral("rtc-stun") << gathered;
        QTest::newRow("TURN over TCP") << QStringLiteral("rtc-turn-tcp") << gathered;
        QTest::newRow("TURN over TLS") << QStringLiteral("rtc-turn-tls") << gathered;
        QTest::newRow("a peer over UDP") << QStringLiteral("rtc-peer-udp") << gathered;
        QTest::newRow("a peer over TCP") << QStringLiteral("rtc-peer-tcp") << gathered;
        QTest::newRow("a picture in clear")
            << QStringLiteral("picture") << QStringLiteral("picture refused");
    }
    void nothingReachesTheStranger()
    {
        QFETCH(QString, hostile);
        QFETCH(QString, title);
        const QHostAddress address = nonLoopbackAddress();
        QVERIFY2(!address.isNull(),
                 "this machine has no address besides the loopback one: the "
                 "stranger needs one the engine does not treat as its own");
        const StrangerListeners stranger(address);
        QVERIFY(stranger.isListening());
        QVERIFY(m_page.openHostilePage(QStringLiteral("&hostile=") + hostile
                                       + stranger.options(address)));
        // The page gathers its candidates (its servers asked, the peer's candidate added), or its
        // picture fails; what it sends the stranger goes out meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(m_page.pageTitle().startsWith(title.section(u' ', 0, 0))
                                     || !stranger.received().isEmpty(),
                                 60000);
        QVERIFY(jorv::test::handlePostedEvents());
        QTest::qWait(1000);
        QVERIFY2(stranger.received().isEmpty(), stranger.received().constData());
        // The page's peer connection ran: the engine has them, and keeps them off the network.
        QCOMPARE(m_page.pageTitle(), title);
        // Its own https went through the gate.
        QVERIFY(ordering::webTrafficGate().tunnelsOpened() > 0);
    }

    // A service worker or a shared worker is refused (the engine asks the request filter nothing
    // of what such a worker sends); a dedicated worker runs, and its requests are filtered as the
    // page's are. None of them opens a socket or sends a request in clear to the plain server.
    void workersSendNothingInClear_data()
    {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("title");
        QTest::newRow("service worker")
            << QStringLiteral("service-worker") << QStringLiteral("worker refused");
        QTest::newRow("shared worker")
            << QStringLiteral("shared-worker") << QStringLiteral("worker refused");
        QTest::newRow("dedicated worker")
            << QStringLiteral("worker") << QStringLiteral("worker started");
    }
    void workersSendNothingInClear()
    {
        QFETCH(QString, hostile);
        QFETCH(QString, title);
        const PlainServer plain;
        QVERIFY(plain.isListening());
        QVERIFY(m_page.openHostilePage(QStringLiteral("&hostile=") + hostile
                                       + plain.query(QStringLiteral("127.0.0.1"))));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_page.pageTitle().startsWith(u"worker ") || plain.connections() > 0, 30000);
        QVERIFY(jorv::test::handlePostedEvents());
        QTest::qWait(1000);
        QVERIFY2(plain.received().isEmpty(), plain.received().constData());
        QCOMPARE(plain.connections(), 0);
        QCOMPARE(m_page.pageTitle(), title);
    }

    // What the gate lets go: https that a server sends on to another host (the order server by
    // its other name), the payment page itself and a page's request.
    void httpsSentOnToAnotherHostStillLoads()
    {
        QVERIFY(m_page.declare());
        QString& address = m_page.views->m_pStrFormBasedPaymentURL;
        address.replace(QRegularExpression(QStringLiteral("(/pay/[0-9]+)\\?")), "\\1/elsewhere?");
        QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(m_page.views->openPaymentPage());
        QVERIFY(loads.wait(20000));
        QCOMPARE(loads.at(0).at(0).toBool(), true);
        QCOMPARE(m_page.views->webView()->url().host(), QStringLiteral("localhost"));
        QVERIFY(m_page.openHostilePage(QStringLiteral("&hostile=elsewhere")));
        QTRY_COMPARE_WITH_TIMEOUT(m_page.pageTitle(), QStringLiteral("fetched elsewhere"), 20000);
    }

    // The engine's switches that the user gave keep their place, except the ones that would send
    // connections past the gate or fetch pictures named in clear over https.
    void theUsersSwitchesNeverUndoTheGate_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("kept");
        const QString guarded = QStringLiteral(
            "--proxy-server=http://127.0.0.1:4321 --proxy-bypass-list=<-loopback> "
            "--force-webrtc-ip-handling-policy=disable_non_proxied_udp");
        QTest::newRow("none") << QString()
                              << guarded + " --disable-features=AutoupgradeMixedContent";
        QTest::newRow("a rule with spaces")
            << QStringLiteral("--host-resolver-rules=\"MAP a.example 127.0.0.1\"")
            << "\"--host-resolver-rules=MAP a.example 127.0.0.1\" " + guarded
                + " --disable-features=AutoupgradeMixedContent";
        QTest::newRow("proxies of the user's")
            << QStringLiteral("--no-proxy-server --proxy-server=socks5://x:1 --proxy-pac-url=x "
                              "--proxy-auto-detect --webrtc-ip-handling-policy=default")
            << guarded + " --disable-features=AutoupgradeMixedContent";
        QTest::newRow("features of the user's")
            << QStringLiteral("--enable-features=A,AutoupgradeMixedContent --disable-features=B")
            << "--enable-features=A --disable-features=B,AutoupgradeMixedContent " + guarded;
    }
    void theUsersSwitchesNeverUndoTheGate()
    {
        QFETCH(QString, user);
        QFETCH(QString, kept);
        QCOMPARE(ordering::guardedEngineFlags(user, 4321), kept);
    }

private:
    PaymentPageFixture m_page;
};

JORV_QTEST_MAIN_PREPARED(PaymentPageChannelsTest, jorv::test::paymentpage::prepareEngine)
#include "PaymentPageChannelsTest.moc"
