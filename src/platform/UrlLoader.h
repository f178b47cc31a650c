// Synchronous HTTPS POST requests with a time-out, over Qt Network on a network thread of its
// own: the caller waits for the whole reply, and a GUI-thread caller keeps its windows live.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform {

// The error codes of a failed load, those of the platform the ordering was first written for.
namespace urlerror {
inline constexpr int kUnknown = -1;
inline constexpr int kCancelled = -999;
inline constexpr int kBadUrl = -1000;
inline constexpr int kTimedOut = -1001;
inline constexpr int kUnsupportedUrl = -1002;
inline constexpr int kCannotFindHost = -1003;
inline constexpr int kCannotConnectToHost = -1004;
inline constexpr int kNetworkConnectionLost = -1005;
inline constexpr int kNotConnectedToInternet = -1009;
inline constexpr int kUserCancelledAuthentication = -1012;
inline constexpr int kDataLengthExceedsMaximum = -1103;
} // namespace urlerror

struct UrlRequest {
    // Only "https" is loaded: nothing travels in clear.
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When set, the body is read from the device this makes instead, on the loader's network
    // thread, once per attempt the network layer makes (a device it can reset() is sent again).
    // A sequential device is streamed, never gathered whole: give its length as Content-Length.
    // A null device fails the request with kUnknown.
    std::function<std::unique_ptr<QIODevice>()> bodyDevice;
    // The whole exchange, from sending to the last byte of the reply.
    int timeoutMs = 90000;
};

struct UrlResult {
    // True when a whole reply came; its HTTP status is not examined.
    bool ok = false;
    QByteArray body;
    // One of urlerror's codes when !ok.
    int errorCode = 0;
    QString errorText;

    static UrlResult failure(int code, QString text);
};

class UrlLoader {
public:
    // Bodies above this size are refused with kDataLengthExceedsMaximum.
    static constexpr qint64 kMaxReplyBytes = qint64(16) << 20;

    // Starts the loader's network thread.
    UrlLoader();
    // Aborts a request in flight and ends the thread.
    ~UrlLoader();
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    // The server certificate is always verified, against the system's CAs plus the certificates
    // of this PEM file when it is set (an unreadable file is logged and adds nothing).
    void setExtraCertificates(const QString& pemFile);

    // Posts the request and waits for the reply or an error. On the GUI thread the wait runs a
    // local event loop (windows repaint, buttons work); elsewhere the caller simply blocks. One
    // request at a time per loader: a post while another waits answers kUnknown at once, sending
    // nothing.
    UrlResult post(const UrlRequest& request);

    // Ends the wait of the request in flight at once with kCancelled and drops its connection.
    // Callable from any thread, and from an event handled during the GUI thread's wait. False when
    // no request waits.
    bool abort();
    bool waiting() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform
