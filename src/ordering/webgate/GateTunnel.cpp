/*
 * Carries one engine connection from its proxy request to the end of its tunnel, and keeps the
 * locked set of destinations that tunnels are checked against. A tunnel reads the request head,
 * waits if its destination is not in the set yet, connects, then copies bytes both ways until a
 * side closes or a check fails. Its state decides what a socket signal or the timer means, so the
 * state is set before any call that can signal back. One timer serves the stages in turn: request,
 * waiting, connecting and the final flush.
 */
#include "ordering/webgate/GateTunnel.h"

#include <QMutexLocker>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

namespace ordering {
namespace {

const QByteArray kEndOfHead = QByteArrayLiteral("\r\n\r\n");
const QByteArray kEstablished = QByteArrayLiteral("HTTP/1.1 200 Connection established\r\n\r\n");
const QByteArray kForbidden = QByteArrayLiteral(
    "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
const QByteArray kBadGateway = QByteArrayLiteral(
    "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

} // namespace

QString GateDestinations::key(const QString& host, int port)
{
    // Lower case makes the two spellings of a host meet: "Shop.Example" and 443 give
    // "shop.example|443".
    return host.toLower() + u'|' + QString::number(port);
}

bool GateDestinations::allow(const QString& host, int port)
{
    if (host.isEmpty() || port <= 0 || port > 65535)
        return false;
    const QMutexLocker lock(&m_mutex);
    const QString destination = key(host, port);
    // A full set takes no new destinations but keeps those it has.
    if (m_allowed.size() >= kMaxDestinations || m_allowed.contains(destination))
        return false;
    m_allowed.insert(destination);
    // Tells the caller whether a recheck of the tunnels is worth posting.
    return m_waiting > 0;
}

void GateDestinations::startWaiting()
{
    const QMutexLocker lock(&m_mutex);
    ++m_waiting;
}

void GateDestinations::stopWaiting()
{
    const QMutexLocker lock(&m_mutex);
    --m_waiting;
}

int GateDestinations::waiting() const
{
    const QMutexLocker lock(&m_mutex);
    return m_waiting;
}

bool GateDestinations::allows(const QString& host, int port) const
{
    const QMutexLocker lock(&m_mutex);
    return m_allowed.contains(key(host, port));
}

void GateDestinations::countTunnel()
{
    const QMutexLocker lock(&m_mutex);
    ++m_tunnels;
}

int GateDestinations::tunnels() const
{
    const QMutexLocker lock(&m_mutex);
    return m_tunnels;
}

std::optional<TunnelRequest> parseTunnelRequest(const QByteArray& head)
{
    // Exactly three words: a doubled space gives an empty fourth one and the request is refused.
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || words[0] != "CONNECT" || !words[2].startsWith("HTTP/1."))
        return std::nullopt;
    const QByteArray& authority = words[1];
    // The last colon, since an IPv6 address has its own: "[::1]:443" splits into "[::1]" and
    // "443".
    const qsizetype colon = authority.lastIndexOf(':');
    if (colon <= 0)
        return std::nullopt;
    QByteArray host = authority.left(colon);
    // An IPv6 address stands in brackets.
    if (host.startsWith('[') != host.endsWith(']'))
        return std::nullopt;
    // The destinations are kept without brackets, so they come off before the comparison.
    if (host.startsWith('['))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int port = authority.mid(colon + 1).toInt(&ok);
    if (!ok || port <= 0 || port > 65535 || host.isEmpty())
        return std::nullopt;
    return TunnelRequest{QString::fromLatin1(host), port};
}

GateTunnel::GateTunnel(QTcpSocket* client, std::shared_ptr<GateDestinations> destinations,
                       QObject* parent)
    : QObject(parent)
    , m_destinations(std::move(destinations))
    , m_client(client)
    , m_timer(new QTimer(this))
{
    m_client->setParent(this);
    // With a full buffer the socket stops reading, which holds the sender back instead of filling
    // memory.
    m_client->setReadBufferSize(kMaxPendingBytes);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting)
            refuse(WebTrafficGate::Refusal::Unreachable, kBadGateway);
        else if (m_state == State::Request)
            refuse(WebTrafficGate::Refusal::NotATunnel, kForbidden);
        else if (m_state == State::Waiting)
            refuse(WebTrafficGate::Refusal::NotAllowed, kForbidden);
        else if (m_state == State::Closed)
            // A side that never let its last bytes go is dropped.
            deleteLater();
    });
    m_timer->start(kTimeoutMs);
    connect(m_client, &QTcpSocket::readyRead, this, [this] {
        if (m_state == State::Request)
            readRequest();
        else if (m_state == State::Open)
            pump(*m_client, *m_upstream);
    });
    connect(m_client, &QTcpSocket::disconnected, this, &GateTunnel::sideClosed);
    // Bytes that came before readyRead was connected may bring no signal of their own.
    if (m_client->bytesAvailable() > 0)
        readRequest();
}

void GateTunnel::readRequest()
{
    // The head may come in pieces. At most 8192 + 4 bytes are gathered, so a head of the full
    // length still fits with its closing blank line.
    m_head += m_client->read(kMaxRequestBytes + kEndOfHead.size() - m_head.size());
    const qsizetype end = m_head.indexOf(kEndOfHead);
    if (end < 0) {
        if (m_head.size() > kMaxRequestBytes)
            refuse(WebTrafficGate::Refusal::NotATunnel, kForbidden);
        return;
    }
    // The engine sends nothing behind its request before the tunnel is open.
    if (end + kEndOfHead.size() != m_head.size() || m_client->bytesAvailable() > 0) {
        refuse(WebTrafficGate::Refusal::NotATunnel, kForbidden);
        return;
    }
    const std::optional<TunnelRequest> request = parseTunnelRequest(m_head);
    if (!request) {
        refuse(WebTrafficGate::Refusal::NotATunnel, kForbidden);
        return;
    }
    m_request = *request;
    if (m_destinations->allows(m_request.host, m_request.port)) {
        connectUpstream();
        return;
    }
    // From here the tunnel counts as waiting; whichever way it leaves this state, leaveWaiting()
    // must run before the state changes.
    m_state = State::Waiting;
    m_destinations->startWaiting();
    m_timer->start(kFilterWaitMs);
}

GateTunnel::~GateTunnel()
{
    leaveWaiting();
}

void GateTunnel::leaveWaiting()
{
    // Going back to Request makes a second call do nothing, so the shared count drops once for
    // each wait.
    if (m_state == State::Waiting) {
        m_destinations->stopWaiting();
        m_state = State::Request;
    }
}

void GateTunnel::recheck()
{
    // Tunnels in other states ignore the call, so it can be made on all of them.
    if (m_state == State::Waiting && m_destinations->allows(m_request.host, m_request.port)) {
        leaveWaiting();
        connectUpstream();
    }
}

void GateTunnel::connectUpstream()
{
    m_state = State::Connecting;
    m_timer->start(kTimeoutMs);
    m_upstream = new QTcpSocket(this);
    // Straight to the destination, whatever proxy the process has set for its own requests.
    m_upstream->setProxy(QNetworkProxy::NoProxy);
    m_upstream->setReadBufferSize(kMaxPendingBytes);
    connect(m_upstream, &QTcpSocket::connected, this, &GateTunnel::opened);
    connect(m_upstream, &QTcpSocket::readyRead, this, [this] {
        if (m_state == State::Open)
            pump(*m_upstream, *m_client);
    });
    connect(m_upstream, &QTcpSocket::errorOccurred, this, [this] {
        // Once the tunnel is open, the disconnected signal deals with its end.
        if (m_state == State::Connecting)
            refuse(WebTrafficGate::Refusal::Unreachable, kBadGateway);
    });
    connect(m_upstream, &QTcpSocket::disconnected, this, &GateTunnel::sideClosed);
    // A side that has written what waited is read again.
    connect(m_upstream, &QTcpSocket::bytesWritten, this, [this] {
        // pump() stops while too much waits to be written, and a full read buffer brings no new
        // readyRead; this signal gets the flow going again.
        if (m_state == State::Open)
            pump(*m_client, *m_upstream);
    });
    connect(m_client, &QTcpSocket::bytesWritten, this, [this] {
        if (m_state == State::Open)
            pump(*m_upstream, *m_client);
    });
    m_upstream->connectToHost(m_request.host, quint16(m_request.port));
}

void GateTunnel::opened()
{
    // An open tunnel has no time limit.
    m_timer->stop();
    m_state = State::Open;
    m_destinations->countTunnel();
    // Must be the first bytes the engine gets, so it is written before anything from the
    // destination. The pumps then fetch what arrived while the state was not yet Open, when
    // readyRead was ignored.
    m_client->write(kEstablished);
    pump(*m_client, *m_upstream);
    pump(*m_upstream, *m_client);
}

void GateTunnel::pump(QTcpSocket& from, QTcpSocket& to)
{
    // The limit is checked before each read, so up to 1,048,575 waiting bytes can grow by another
    // 1,048,576, to just under 2 MiB.
    while (m_state == State::Open && from.bytesAvailable() > 0
           && to.bytesToWrite() < kMaxPendingBytes) {
        const QByteArray bytes = from.read(kMaxPendingBytes);
        // What the engine sends must be TLS; what comes back is the engine's to check.
        if (&from == m_client && !m_check.feed(bytes)) {
            // The whole piece is dropped, even if it began with good records. No answer goes with
            // it: the engine already takes what it receives for the tunnel's bytes.
            refuse(WebTrafficGate::Refusal::NotTls, {});
            return;
        }
        to.write(bytes);
    }
}

void GateTunnel::refuse(WebTrafficGate::Refusal why, const QByteArray& answer)
{
    // Has to come before the state is overwritten, or the waiting count would stay too high.
    leaveWaiting();
    if (m_state == State::Closed)
        return;
    const bool open = m_state == State::Open;
    // Aborting a socket can emit disconnected at once and lead into sideClosed(), which then finds
    // Closed and only calls close().
    m_state = State::Closed;
    emit refused(why);
    // Stopped so that close() gives the last bytes a full new period.
    m_timer->stop();
    if (m_upstream)
        m_upstream->abort();
    // Before the tunnel opens the engine still expects an HTTP answer, and disconnectFromHost()
    // sends it before closing.
    if (!open && !answer.isEmpty()) {
        m_client->write(answer);
        m_client->disconnectFromHost();
    } else {
        m_client->abort();
    }
    close();
}

void GateTunnel::sideClosed()
{
    leaveWaiting();
    if (m_state == State::Open) {
        // What one side sent before it closed still reaches the other.
        pump(*m_client, *m_upstream);
        pump(*m_upstream, *m_client);
        // The pump may have met bytes that are not TLS; refuse() has then closed both sides
        // already.
        if (m_state != State::Open)
            return;
        m_state = State::Closed;
        m_client->disconnectFromHost();
        m_upstream->disconnectFromHost();
    } else if (m_state != State::Closed) {
        m_state = State::Closed;
        if (m_upstream)
            m_upstream->abort();
        m_client->abort();
    }
    close();
}

void GateTunnel::close()
{
    const auto closed = [](const QTcpSocket* socket) {
        // A tunnel that never began to connect has no upstream socket, which counts as closed.
        return !socket || socket->state() == QAbstractSocket::UnconnectedState;
    };
    if (closed(m_client) && closed(m_upstream)) {
        m_timer->stop();
        // Deferred, because this often runs inside a signal of a socket the tunnel owns.
        deleteLater();
    } else if (!m_timer->isActive()) {
        // The last bytes are written before the sockets go (each side's end comes back here).
        m_timer->start(kTimeoutMs);
    }
}

} // namespace ordering
