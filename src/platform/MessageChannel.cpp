// Local-socket message server and client.
#include "platform/MessageChannel.h"

#include "platform/Fs.h"
#include "platform/LocalListener.h"
#include "platform/PlatformLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// Limits the wait for a connection and each single wait for bytes to go out in sendFrame.
constexpr int kConnectTimeoutMs = 500;

// Server and client both resolve an empty folder here, so they meet at the same socket path.
QString resolvedFolder(const QString& folder)
{
    return folder.isEmpty() ? Fs::scratchFolder() : folder;
}

// A complete frame at the front of buffer: the payload, or nothing while incomplete. Sets
// tooLong for a length above the cap.
std::optional<QByteArray> takeFrame(QByteArray& buffer, bool& tooLong)
{
    // Cleared on each call, so that a caller given no payload can tell an incomplete frame, worth
    // waiting for, from one that can never be accepted.
    tooLong = false;
    if (buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // The length is judged as soon as its four bytes are in, so an oversized message is refused
    // without collecting its payload. A length of exactly 65536 still passes.
    if (length > MessageFormat::kMaxPayload) {
        tooLong = true;
        return std::nullopt;
    }
    // Both sides are widened to 64 bits before the sum. A payload of 3 bytes needs 7 in the
    // buffer: with 6 nothing is taken, with 7 the payload is copied out and all 7 are removed.
    if (quint64(buffer.size()) < 4u + quint64(length))
        return std::nullopt;
    QByteArray payload = buffer.mid(4, qsizetype(length));
    buffer.remove(0, 4 + qsizetype(length));
    return payload;
}

// Bytes that arrived on the connection, read by Qt or still waiting in the kernel.
bool hasUnreadBytes(QLocalSocket& socket)
{
    // Qt moves bytes out of the kernel only when its event loop or a blocking wait runs, so a peer
    // may have written although bytesAvailable is still 0. Asking the kernel too keeps such a peer
    // from being taken for silent.
    int waiting = 0;
    return socket.bytesAvailable() > 0
        || (::ioctl(int(socket.socketDescriptor()), FIONREAD, &waiting) == 0 && waiting > 0);
}

bool sendFrame(QLocalSocket& socket, const QByteArray& payload)
{
    // The write only queues the frame; the loop below pushes it out. The time limit applies to
    // each wait, so a large frame may take longer in all as long as bytes keep leaving.
    socket.write(MessageFormat::frame(payload));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kConnectTimeoutMs))
            return false;
    }
    return true;
}

} // namespace

QString MessageFormat::socketPath(const QString& folder, const QString& identifier)
{
    return folder + QLatin1Char('/') + identifier + QStringLiteral(".sock");
}

QByteArray MessageFormat::frame(const QByteArray& payload)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

std::optional<QString> decodeUtf8Strict(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, where a stateful
    // decoder would keep it for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString. With auto it would be put off, and
    // hasError would be asked too early.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

MessageServer::MessageServer(const QString& identifier, const QString& folder, QObject* parent)
    : QObject(parent)
    , m_identifier(identifier)
    , m_folder(resolvedFolder(folder))
    , m_expectedUid(::getuid())
{
    // A slash in the identifier could lead the socket out of the folder. In the refused cases
    // m_path stays empty, which makes listen fail.
    if (!m_folder.isEmpty() && !identifier.isEmpty() && !identifier.contains(QLatin1Char('/')))
        m_path = MessageFormat::socketPath(m_folder, identifier);
}

MessageServer::~MessageServer()
{
    // The listener is a child object and outlives this body, while its callbacks use this server.
    // It is closed first so that it hands over no new connection during the teardown.
    if (m_listener)
        m_listener->close();
    // drop erases the entry before anything else, so the loop ends.
    while (!m_connections.empty())
        drop(m_connections.front().socket);
}

bool MessageServer::listen()
{
    if (m_path.isEmpty() || !Fs::makePrivateFolder(m_folder))
        return false;
    // Created once and kept: a repeated call reuses the listener and succeeds at once while it is
    // listening.
    if (!m_listener)
        m_listener = new LocalListener([this](int fd) { onAccepted(fd); },
                                       // Out of descriptors, any silent connection may go.
                                       [this] { return dropOldestIdle(true); }, this);
    // The caller holds the program's instance lock, so a socket left here is a previous run's.
    return m_listener->isListening() || m_listener->listen(m_path);
}

bool MessageServer::isListening() const
{
    return m_listener && m_listener->isListening();
}

int MessageServer::descriptorShortages() const
{
    return m_listener ? m_listener->descriptorShortages() : 0;
}

void MessageServer::setQuestionHandler(const QByteArray& eventClass, const QByteArray& eventId,
                                       QuestionHandler handler)
{
    // The joined key is what dispatch cuts out of a payload, for example "viewVIEW", so only keys
    // of eight bytes can match. Setting a handler again replaces the earlier one.
    m_handlers[eventClass + eventId] = std::move(handler);
}

bool MessageServer::peerIsAllowed(int fd) const
{
    // The kernel supplies these credentials, not the peer's message. The comparison is exact, so
    // even root is refused unless it is the expected user.
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == m_expectedUid;
}

// The pointer leads into m_connections and is good only until an entry is erased, so look it up
// again after anything that may drop a connection.
MessageServer::Connection* MessageServer::find(const QLocalSocket* socket)
{
    for (Connection& connection : m_connections)
        if (connection.socket == socket)
            return &connection;
    return nullptr;
}

void MessageServer::drop(QLocalSocket* socket)
{
    std::erase_if(m_connections, [socket](const Connection& c) { return c.socket == socket; });
    // abort can emit disconnected, whose handler would clean up a second time, so the signals are
    // cut first. The deletion is deferred because drop may run inside one of the socket's own
    // signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool MessageServer::dropOldestIdle(bool newcomerTalks)
{
    const auto silent = [](const Connection& c) { return !c.heard && !hasUnreadBytes(*c.socket); };
    // The oldest connection silent for longer than a real asker ever is.
    for (const Connection& connection : m_connections) {
        // Dropping changes the deque being walked, so the function returns straight after it. If
        // the oldest silent connection was taken 1200 ms ago it goes; if it was taken 300 ms ago,
        // it goes only for a newcomer that talks.
        if (silent(connection) && (newcomerTalks || connection.taken.hasExpired(kIdleGraceMs))) {
            drop(connection.socket);
            return true;
        }
    }
    // Else the newest silent one: one that connected a moment earlier may be writing its question
    // now.
    for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it) {
        if (silent(*it)) {
            drop(it->socket);
            return true;
        }
    }
    return false;
}

void MessageServer::onAccepted(int fd)
{
    // Until the socket object takes fd over, it belongs to this function, and each early return
    // closes it.
    if (!peerIsAllowed(fd)) {
        qCWarning(lcPlatform) << "Refused a peer of another user on" << m_path;
        ::close(fd);
        emit messageRefused();
        return;
    }
    int waiting = 0;
    // This only counts the waiting bytes; they stay in the kernel for the socket to read.
    const bool talks = ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
    if (int(m_connections.size()) >= kMaxConnections && !dropOldestIdle(talks)) {
        // Every held connection is busy with a message: this one waits for none.
        ::close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(qintptr(fd), QLocalSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        ::close(fd);
        delete socket;
        return;
    }
    // The entry must exist before any read is handled, since onReadyRead ignores a socket that
    // find does not know. Adding at the back keeps the deque in order of age, which dropOldestIdle
    // relies on.
    m_connections.push_back({socket, QByteArray(), false, false, QElapsedTimer()});
    m_connections.back().taken.start();
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        std::erase_if(m_connections, [socket](const Connection& c) { return c.socket == socket; });
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // A peer that never completes its message is dropped.
    QTimer::singleShot(kReadTimeoutMs, socket, [this, socket] {
        // The timer ends with the socket, but a dropped socket lives on until its deferred
        // deletion, hence the lookup.
        const Connection* connection = find(socket);
        // A question being answered (its handler may show an alert) is no slow peer.
        if (connection && !connection->answering)
            drop(socket);
    });
    // Bytes already buffered in the socket may bring no further readyRead.
    if (socket->bytesAvailable() > 0)
        onReadyRead(socket);
}

void MessageServer::onReadyRead(QLocalSocket* socket)
{
    Connection* connection = find(socket);
    if (!connection)
        return;
    // From here on dropOldestIdle passes this connection over, even if its message is still
    // incomplete.
    connection->heard = true;
    connection->buffer += socket->readAll();
    bool tooLong = false;
    const auto payload = takeFrame(connection->buffer, tooLong);
    if (tooLong) {
        drop(socket);
        emit messageRefused();
        return;
    }
    if (!payload)
        return;
    // A connection carries one message, so whatever followed the frame in the buffer is discarded.
    // The entry is not touched after dispatch, because it may be erased meanwhile.
    connection->buffer.clear();
    connection->answering = true;
    // The handler of a question may run an event loop in which the peer goes away.
    const QPointer<QLocalSocket> alive(socket);
    // False stands for a malformed payload, a question without a handler or an answer that could
    // not be sent.
    const bool dispatched = dispatch(*socket, *payload);
    if (!alive)
        return;
    if (!dispatched) {
        drop(socket);
        emit messageRefused();
        return;
    }
    // The connection closes once the answer is out; it is forgotten when it has.
    socket->disconnectFromServer();
}

bool MessageServer::dispatch(QLocalSocket& socket, const QByteArray& payload)
{
    if (payload.isEmpty())
        return false;
    const char kind = payload.at(0);
    if (kind == MessageFormat::kNotification) {
        const QByteArray body = payload.mid(1);
        // The first zero byte ends the name. The body "ab", zero, "x" gives the name "ab" and the
        // object "x"; the object may be empty, the name may not.
        const qsizetype zero = body.indexOf('\0');
        if (zero < 0)
            return false;
        const auto name = decodeUtf8Strict(body.left(zero));
        const auto object = decodeUtf8Strict(body.mid(zero + 1));
        if (!name || !object || name->isEmpty())
            return false;
        emit notificationReceived(*name, *object);
        return true;
    }
    if (kind == MessageFormat::kQuestion) {
        // One byte of kind and eight of event class and id; exactly 9 bytes is a question with
        // empty data.
        if (payload.size() < 9)
            return false;
        const auto handler = m_handlers.find(payload.mid(1, 8));
        if (handler == m_handlers.end() || !handler->second)
            return false;
        // The handler may run an event loop (an alert) in which the peer goes away and its
        // connection is freed: the answer then goes to nobody.
        const QPointer<QLocalSocket> alive(&socket);
        const QByteArray answer = handler->second(payload.mid(9));
        // A peer that has gone counts as handled, so the caller does not report a refusal.
        return !alive || sendFrame(socket, answer);
    }
    return false;
}

int MessageClient::postNotification(const QString& name, const QString& object,
                                    const QString& folder)
{
    const QString base = resolvedFolder(folder);
    if (base.isEmpty() || name.isEmpty())
        return 0;
    const QByteArray payload = QByteArray(1, MessageFormat::kNotification) + name.toUtf8() + '\0'
        + object.toUtf8();
    int delivered = 0;
    // Sockets are not regular files, and QDir lists them only with the System flag.
    const QStringList sockets = QDir(base).entryList({QStringLiteral("*.sock")},
                                                     QDir::System | QDir::Files);
    for (const QString& entry : sockets) {
        QLocalSocket socket;
        socket.connectToServer(base + QLatin1Char('/') + entry);
        // A socket file left by a program that has ended fails here and is skipped.
        if (!socket.waitForConnected(kConnectTimeoutMs))
            continue;
        // Counts messages written out; whether the receiver accepted them is not known.
        if (sendFrame(socket, payload))
            ++delivered;
        socket.disconnectFromServer();
    }
    return delivered;
}

std::optional<QByteArray> MessageClient::ask(const QString& identifier,
                                             const QByteArray& eventClass,
                                             const QByteArray& eventId, const QByteArray& data,
                                             int timeoutMs, const QString& folder)
{
    const QString base = resolvedFolder(folder);
    // The server cuts class and id at fixed places, so other lengths would shift the data.
    if (base.isEmpty() || eventClass.size() != 4 || eventId.size() != 4)
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(MessageFormat::socketPath(base, identifier));
    if (!socket.waitForConnected(std::min(timeoutMs, kConnectTimeoutMs)))
        return std::nullopt;
    if (!sendFrame(socket, QByteArray(1, MessageFormat::kQuestion) + eventClass + eventId + data))
        return std::nullopt;
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Part of the answer may already be buffered, and waiting then would be for further bytes
        // only. Each wait gets just the time left: of 1000 ms, 700 remain after a first piece at
        // 300. A server that closes without answering ends the wait too.
        if (socket.bytesAvailable() == 0
            && !socket.waitForReadyRead(int(timeoutMs - clock.elapsed())))
            break;
        buffer += socket.readAll();
        bool tooLong = false;
        if (auto payload = takeFrame(buffer, tooLong))
            return payload;
        if (tooLong)
            break;
    }
    return std::nullopt;
}

} // namespace platform
