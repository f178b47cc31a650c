// One kept-alive HTTP/1.1 connection over TLS for a series of POSTs made on one thread: the body is
// read from its device in steps as the socket takes it (a file is never held whole), with the same
// trust, time-out and cancel as UrlLoader. Made, used and destroyed on the same thread, which must
// have an event dispatcher (any QThread).
#pragma once

#include "platform/TlsTrust.h"
#include "platform/UrlLoader.h"

#include <QDeadlineTimer>

#include <atomic>
#include <memory>

class QIODevice;
class QSslSocket;

namespace platform {

struct HttpsPost {
    // Only "https" is posted.
    QUrl url;
    // Sent as given; Host, Content-Length and Connection are the connection's own.
    QList<QPair<QByteArray, QByteArray>> headers;
    // The body, read from its start (post() resets it) to its end, its length what
    // bytesAvailable() tells then; open for reading during post(). None: an empty body.
    QIODevice* body = nullptr;
    // The whole exchange, from connecting to the last byte of the reply.
    int timeoutMs = 90000;
};

class HttpsConnection {
public:
    // The server's certificate and host name are always verified, against the system's
    // authorities plus those of this PEM file when it is set.
    explicit HttpsConnection(QString extraPemFile);
    ~HttpsConnection();
    HttpsConnection(const HttpsConnection&) = delete;
    HttpsConnection& operator=(const HttpsConnection&) = delete;

    // Posts and waits for the whole reply (its HTTP status not examined), on the connection kept
    // from the last post to the same host and port or on a new one. `cancelled`, set from any
    // thread, ends the exchange within a moment with kCancelled and drops the connection.
    UrlResult post(const HttpsPost& request, const std::atomic<bool>& cancelled);

    // Whether the last post went over the connection kept from the one before.
    bool reused() const { return m_reused; }

private:
    class Exchange;

    bool connected(const QUrl& url) const;
    void drop();

    QString m_extraPemFile;
    KeptTlsTrust m_trust;
    std::unique_ptr<QSslSocket> m_socket;
    QString m_host;
    int m_port = 0;
    bool m_reused = false;
};

} // namespace platform
