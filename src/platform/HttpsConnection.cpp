// The kept-alive connection: the request written in bounded steps, the reply read by its length,
// its chunks or the connection's end, every wait on the thread's own event dispatcher with a short
// tick so a cancel or the time-out is seen at once.
#include "platform/HttpsConnection.h"

#include "platform/PlatformLog.h"

#include <QAbstractEventDispatcher>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// How much is handed to the socket at once, and how much may wait in it, encrypted or not: the
// memory of a post stays this small whatever the body's size.
constexpr qint64 kWriteStep = qint64(256) << 10;
constexpr qint64 kWriteAhead = qint64(1) << 20;
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr int kTickMs = 50;

// The codes UrlLoader gives for the same faults.
int codeOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return urlerror::kCannotConnectToHost;
    case QAbstractSocket::RemoteHostClosedError: return urlerror::kNetworkConnectionLost;
    case QAbstractSocket::HostNotFoundError: return urlerror::kCannotFindHost;
    case QAbstractSocket::SocketTimeoutError: return urlerror::kTimedOut;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return urlerror::kUserCancelledAuthentication;
    case QAbstractSocket::NetworkError: return urlerror::kNotConnectedToInternet;
    default: return urlerror::kUnknown;
    }
}

// A reply read so far: complete, still coming, or not one.
struct ReplyRead {
    enum class State { Incomplete, Complete, Malformed, TooLarge };
    State state = State::Incomplete;
    QByteArray body;
    bool keepAlive = false;
};

// Decodes a chunked body from `from`; Incomplete until the last chunk and the trailer's end.
ReplyRead::State readChunks(const QByteArray& data, qsizetype from, QByteArray& body)
{
    qsizetype at = from;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        if (lineEnd < 0)
            return data.size() - at > 1024 ? ReplyRead::State::Malformed
                                           : ReplyRead::State::Incomplete;
        bool valid = false;
        const qint64 size
            = data.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&valid, 16);
        if (!valid || size < 0)
            return ReplyRead::State::Malformed;
        at = lineEnd + 2;
        if (size == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                const qsizetype end = data.indexOf("\r\n", at);
                if (end < 0)
                    return ReplyRead::State::Incomplete;
                const bool empty = end == at;
                at = end + 2;
                if (empty)
                    return ReplyRead::State::Complete;
            }
        }
        if (body.size() + size > UrlLoader::kMaxReplyBytes)
            return ReplyRead::State::TooLarge;
        if (data.size() < at + size + 2)
            return ReplyRead::State::Incomplete;
        body += data.mid(at, qsizetype(size));
        at += qsizetype(size) + 2;
    }
}

// Reads the reply in `data` (everything received); `closed` when the peer has ended the
// connection, which completes a body that has no length.
ReplyRead readReply(QByteArray data, bool closed)
{
    ReplyRead read;
    for (;;) {
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (data.size() > kMaxHeadBytes)
                read.state = ReplyRead::State::Malformed;
            return read;
        }
        const QList<QByteArray> lines = data.left(headEnd).split('\n');
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        bool valid = false;
        const int code = status.size() >= 2 ? status[1].toInt(&valid) : 0;
        if (!valid || !status[0].startsWith("HTTP/1.")) {
            read.state = ReplyRead::State::Malformed;
            return read;
        }
        // An interim reply ("100 Continue"): the real one follows.
        if (code >= 100 && code < 200) {
            data.remove(0, headEnd + 4);
            continue;
        }
        qint64 length = -1;
        bool chunked = false;
        QByteArray connection;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed().toLower();
            if (name == "content-length") {
                length = value.toLongLong(&valid);
                if (!valid || length < 0) {
                    read.state = ReplyRead::State::Malformed;
                    return read;
                }
            } else if (name == "transfer-encoding") {
                chunked = value.contains("chunked");
            } else if (name == "connection") {
                connection = value;
            }
        }
        read.keepAlive = status[0] == "HTTP/1.1" ? !connection.contains("close")
                                                 : connection.contains("keep-alive");
        const qsizetype start = headEnd + 4;
        if (code == 204 || code == 304) {
            read.state = ReplyRead::State::Complete;
        } else if (chunked) {
            read.state = readChunks(data, start, read.body);
        } else if (length >= 0) {
            if (length > UrlLoader::kMaxReplyBytes)
                read.state = ReplyRead::State::TooLarge;
            else if (data.size() - start >= length) {
                read.body = data.mid(start, qsizetype(length));
                read.state = ReplyRead::State::Complete;
            }
        } else {
            // Ends with the connection.
            read.keepAlive = false;
            if (data.size() - start > UrlLoader::kMaxReplyBytes)
                read.state = ReplyRead::State::TooLarge;
            else if (closed) {
                read.body = data.mid(start);
                read.state = ReplyRead::State::Complete;
            }
        }
        return read;
    }
}

} // namespace

// One post's waits: each runs the thread's events until its condition holds, the socket closes,
// the time-out passes or a cancel is asked.
class HttpsConnection::Exchange {
public:
    enum class Wait { Done, Closed, TimedOut, Cancelled };

    Exchange(int timeoutMs, const std::atomic<bool>& cancelled)
        : m_deadline(timeoutMs)
        , m_cancelled(cancelled)
    {
        // Wakes the waits so that a cancel and the time-out are seen without any socket event.
        m_tick.start(kTickMs);
    }

    Wait until(QSslSocket& socket, const std::function<bool()>& done)
    {
        QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
        for (;;) {
            if (done())
                return Wait::Done;
            if (m_cancelled)
                return Wait::Cancelled;
            if (m_deadline.hasExpired())
                return Wait::TimedOut;
            if (socket.state() == QAbstractSocket::UnconnectedState)
                return Wait::Closed;
            dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    static UrlResult failed(Wait wait, const QSslSocket& socket)
    {
        switch (wait) {
        case Wait::Cancelled:
            return UrlResult::failure(urlerror::kCancelled,
                                      QStringLiteral("The request was cancelled."));
        case Wait::TimedOut:
            return UrlResult::failure(urlerror::kTimedOut,
                                      QStringLiteral("The request timed out."));
        default: return UrlResult::failure(codeOf(socket.error()), socket.errorString());
        }
    }

private:
    QDeadlineTimer m_deadline;
    const std::atomic<bool>& m_cancelled;
    QTimer m_tick;
};

HttpsConnection::HttpsConnection(QString extraPemFile)
    : m_extraPemFile(std::move(extraPemFile))
{
}

HttpsConnection::~HttpsConnection() = default;

void HttpsConnection::drop()
{
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
}

bool HttpsConnection::connected(const QUrl& url) const
{
    if (!m_socket || m_host != url.host() || m_port != url.port(443))
        return false;
    // A close by the server while the connection was idle is seen here.
    QThread::currentThread()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
    return m_socket->state() == QAbstractSocket::ConnectedState && m_socket->isEncrypted()
        && m_socket->bytesAvailable() == 0;
}

UrlResult HttpsConnection::post(const HttpsPost& request, const std::atomic<bool>& cancelled)
{
    const QUrl& url = request.url;
    if (!url.isValid() || url.host().isEmpty())
        return UrlResult::failure(urlerror::kBadUrl, QStringLiteral("The address is not valid."));
    if (url.scheme() != QLatin1String("https"))
        return UrlResult::failure(urlerror::kUnsupportedUrl,
                                  QStringLiteral("Only secure (https) addresses are loaded."));
    if (!QThread::currentThread()->eventDispatcher())
        return UrlResult::failure(urlerror::kUnknown,
                                  QStringLiteral("The thread has no event dispatcher."));

    // Built before the exchange's clock starts: reading the system's authorities is no part of it.
    const QSslConfiguration& trust = m_trust.configuration(m_extraPemFile);
    Exchange exchange(request.timeoutMs, cancelled);
    m_reused = connected(url);
    if (!m_reused) {
        drop();
        m_socket = std::make_unique<QSslSocket>();
        m_socket->setSslConfiguration(trust);
        m_host = url.host();
        m_port = url.port(443);
        // The host name is verified against the certificate as well as its chain.
        m_socket->connectToHostEncrypted(m_host, quint16(m_port));
        const Exchange::Wait wait = exchange.until(*m_socket,
                                                   [this] { return m_socket->isEncrypted(); });
        if (wait != Exchange::Wait::Done) {
            UrlResult result = Exchange::failed(wait, *m_socket);
            drop();
            return result;
        }
    }
    QSslSocket& socket = *m_socket;

    qint64 length = 0;
    for (const QByteArrayView piece : request.body)
        length += piece.size();
    QByteArray head = "POST "
        + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (url.path().isEmpty())
        head += '/';
    head += " HTTP/1.1\r\nHost: "
        + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemovePath
                        | QUrl::RemoveQuery | QUrl::RemoveFragment)
              .mid(2);
    head += "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: keep-alive\r\n";
    for (const auto& [name, value] : request.headers) {
        const QByteArray lower = name.toLower();
        if (lower == "host" || lower == "content-length" || lower == "connection")
            continue;
        head += name + ": " + value + "\r\n";
    }
    head += "\r\n";

    QByteArray received;
    const auto pending = [&socket] {
        return socket.bytesToWrite() + socket.encryptedBytesToWrite();
    };
    Exchange::Wait wait = Exchange::Wait::Done;
    QList<QByteArrayView> pieces{QByteArrayView(head)};
    pieces += request.body;
    for (const QByteArrayView piece : pieces) {
        for (qsizetype at = 0; at < piece.size() && wait == Exchange::Wait::Done;) {
            wait = exchange.until(socket, [&] {
                received += socket.readAll();
                return pending() < kWriteAhead;
            });
            if (wait != Exchange::Wait::Done)
                break;
            const qint64 step = std::min<qint64>(kWriteStep, piece.size() - at);
            const qint64 written = socket.write(piece.data() + at, step);
            if (written <= 0) {
                wait = Exchange::Wait::Closed;
                break;
            }
            at += qsizetype(written);
        }
    }

    // The reply, also when the server answered and closed before the whole body was taken.
    ReplyRead read;
    if (wait == Exchange::Wait::Done || wait == Exchange::Wait::Closed) {
        const Exchange::Wait replyWait = exchange.until(socket, [&] {
            received += socket.readAll();
            if (received.size() > UrlLoader::kMaxReplyBytes + kMaxHeadBytes) {
                read.state = ReplyRead::State::TooLarge;
                return true;
            }
            read = readReply(received, false);
            return read.state != ReplyRead::State::Incomplete;
        });
        if (replyWait == Exchange::Wait::Closed) {
            received += socket.readAll();
            read = readReply(received, true);
        }
        if (wait == Exchange::Wait::Done)
            wait = replyWait;
    }
    UrlResult result;
    switch (read.state) {
    case ReplyRead::State::Complete:
        result.ok = true;
        result.body = std::move(read.body);
        break;
    case ReplyRead::State::TooLarge:
        result = UrlResult::failure(urlerror::kDataLengthExceedsMaximum,
                                    QStringLiteral("The reply is larger than allowed."));
        break;
    case ReplyRead::State::Malformed:
        result = UrlResult::failure(urlerror::kUnknown,
                                    QStringLiteral("The server's reply is not HTTP."));
        break;
    case ReplyRead::State::Incomplete:
        result = wait == Exchange::Wait::Closed ? UrlResult::failure(
                     urlerror::kNetworkConnectionLost,
                     QStringLiteral("The connection was closed before the whole reply."))
                                                : Exchange::failed(wait, socket);
        break;
    }
    // The connection serves the next post only after a whole exchange both ways.
    if (!result.ok || !read.keepAlive || pending() > 0 || wait != Exchange::Wait::Done)
        drop();
    if (!result.ok)
        qCInfo(lcPlatform) << "Posting to" << url.host() << "failed with" << result.errorCode
                           << result.errorText;
    return result;
}

} // namespace platform
