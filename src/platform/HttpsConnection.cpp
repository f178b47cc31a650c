// The kept-alive connection: the request written in bounded steps, the reply read by its length,
// its chunks or the connection's end, every wait on the thread's own event dispatcher with a short
// tick so a cancel or the time-out is seen at once.
#include "platform/HttpsConnection.h"

#include "platform/HttpReplyReader.h"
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
// memory of a post stays this small whatever the body's size. Each step is encrypted as soon as it
// is written, so the socket's buffers stay small enough to be reused: buffers of a megabyte are
// new memory every time, and touching it page by page cost more than the encryption.
constexpr qint64 kWriteStep = qint64(64) << 10;
constexpr qint64 kWriteAhead = qint64(1) << 20;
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
        // The request goes out in several writes: without this the last of them would wait for
        // the server's delayed acknowledgement of the ones before, some 40 ms.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    QSslSocket& socket = *m_socket;

    QIODevice* body = request.body;
    if (body && !body->reset())
        return UrlResult::failure(urlerror::kUnknown,
                                  QStringLiteral("The request's body cannot be read."));
    const qint64 length = body ? body->bytesAvailable() : 0;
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
    Exchange::Wait wait = socket.write(head) == head.size() ? Exchange::Wait::Done
                                                            : Exchange::Wait::Closed;
    QByteArray step(qsizetype(std::min(kWriteStep, length)), Qt::Uninitialized);
    for (qint64 left = length; left > 0 && wait == Exchange::Wait::Done;) {
        wait = exchange.until(socket, [&] {
            received += socket.readAll();
            return pending() < kWriteAhead;
        });
        if (wait != Exchange::Wait::Done)
            break;
        const qint64 got = body->read(step.data(), std::min<qint64>(step.size(), left));
        if (got <= 0) {
            // The server waits for the rest of a body that will not come: the connection goes.
            qCInfo(lcPlatform) << "The body of a post to" << url.host()
                               << "could not be read:" << body->errorString();
            drop();
            return UrlResult::failure(urlerror::kUnknown,
                                      QStringLiteral("The request's body cannot be read."));
        }
        if (socket.write(step.constData(), got) != got) {
            wait = Exchange::Wait::Closed;
            break;
        }
        socket.flush();
        left -= got;
    }

    // The reply, also when the server answered and closed before the whole body was taken.
    HttpReply read;
    if (wait == Exchange::Wait::Done || wait == Exchange::Wait::Closed) {
        const Exchange::Wait replyWait = exchange.until(socket, [&] {
            received += socket.readAll();
            if (received.size() > UrlLoader::kMaxReplyBytes + httpreply::kMaxHeadBytes) {
                read.state = HttpReply::State::TooLarge;
                return true;
            }
            read = readHttpReply(received, false);
            return read.state != HttpReply::State::Incomplete;
        });
        if (replyWait == Exchange::Wait::Closed) {
            received += socket.readAll();
            read = readHttpReply(received, true);
        }
        if (wait == Exchange::Wait::Done)
            wait = replyWait;
    }
    UrlResult result;
    switch (read.state) {
    case HttpReply::State::Complete:
        result.ok = true;
        result.body = std::move(read.body);
        break;
    case HttpReply::State::TooLarge:
        result = UrlResult::failure(urlerror::kDataLengthExceedsMaximum,
                                    QStringLiteral("The reply is larger than allowed."));
        break;
    case HttpReply::State::Malformed:
        result = UrlResult::failure(urlerror::kUnknown,
                                    QStringLiteral("The server's reply is not HTTP."));
        break;
    case HttpReply::State::Incomplete:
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
