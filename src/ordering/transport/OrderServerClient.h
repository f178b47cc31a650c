// The order server's client: posting requests, storing replies in the per-user "Backup" place,
// reading values out of replies, the server addresses with the load balancing, the session
// start and the error alerts. A plain class (no widgets) owned by the wizard and the upload.
#pragma once

#include "ordering/requests/RequestSession.h"
#include "ordering/transport/OrderServerSettings.h"
#include "platform/UrlLoader.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace ordering {

class OrderServerClient {
public:
    // What sendRequest: answers.
    struct ServerReply {
        enum class Status {
            Ok,
            // The connection failed (or the user cancelled); already reported.
            ConnectionFailure,
            // The reply had no value (not UTF-8, empty, or an exception); reported once as
            // "CONNECTION_PROBLEM".
            NoValue,
        };
        Status status = Status::ConnectionFailure;
        QString text;
        bool ok() const { return status == Status::Ok; }
    };

    static constexpr int kRequestTimeoutMs = 90000;

    explicit OrderServerClient(OrderServerSettings settings = OrderServerSettings::read());

    // The whole exchange's time-out of every request (90 s unless set).
    void setRequestTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // The scheme before the controller address: only "https://" is taken, anything else is
    // logged and ignored, so nothing travels in clear.
    void setUrlPrefix(const QString& prefix);

    // The wizard's communication progress bar and setEnableControl:, for the session start.
    std::function<void(double percent, const QString& status)> updateCommunicationProgressBar;
    std::function<void(bool enabled)> setEnableControl;

    // Posts the request to m_strURL (m_strXTCIURL), waiting for the reply: on the GUI thread in a
    // local event loop (the window repaints, Cancel works). A connection failure shows its alert
    // of the error table, except a cancel the user asked for. While another request waits,
    // nothing is sent and the answer is a connection failure.
    ServerReply sendRequest(const QString& request);
    ServerReply sendLoadBalenceRequest(const QString& request);
    // Ends the wait of the request in flight at once (Cancel, the window closed). False when none
    // waits. Callable from any thread.
    bool abortRequest();
    bool requestWaiting() const { return m_loader.waiting(); }
    // Posts a request of the caller's own making (a page form) on the same loader, so
    // abortRequest ends it too: the loader's result as it is, nothing reported.
    platform::UrlResult postRaw(const platform::UrlRequest& request);
    // While set, a failed request is logged but shows no alert (the program is quitting).
    void setQuiet(bool quiet) { m_quiet = quiet; }

    // Replaces the file of that name in the per-user "Backup" (0700) with the reply (0600). A
    // reply that cannot be stored shows "OOS_REPLY_NOT_STORED" naming the file and answers false:
    // the caller stops its step. No reply: nothing written, true.
    bool writeServerResponseInFile(const QString& fileName, const QString& serverResponse);
    // The stored reply's path to read: the user's copy, else the shipped one; empty if neither.
    static QString storedReplyPath(const QString& fileName);

    static std::optional<QString> readXML(const QString& reply, const QString& tag);
    // The four addresses from the stored "LoadBalance.xml", or the defaults of the settings.
    void readLoadBalenceXML();
    // The load balancing and the session request: true when m_strOCSID is set.
    bool initiateServerCommunication();
    static void errorHandling(const QString& code, const QString& text);

    QString m_strURL;
    QString m_strDtdURL;
    QString m_strXTCIURL;
    QString m_strXTCIDtdURL;
    QString m_strUrlPrefix = QStringLiteral("https://");
    std::optional<QString> m_strOCSID;

    const OrderServerSettings& settings() const { return m_settings; }
    // The key account (m_pSubKey) the load-balancing and session requests carry.
    void setSubKey(const QString& subKey) { m_subKey = subKey; }
    // The session values for the request builders: these fields, the key account and the
    // client's name and version.
    RequestSession requestSession() const;

    // updateCommunicationProgressBar:strStatusString: when the wizard gave one.
    void progress(double percent, const QString& status);
    // A reply's error code other than "0" goes to the error table; setEnableControl: true.
    void reportServerError(const QString& reply);

private:
    ServerReply post(const QString& url, const QString& request, const char* logLine);

    OrderServerSettings m_settings;
    platform::UrlLoader m_loader;
    int m_timeoutMs = kRequestTimeoutMs;
    std::atomic<bool> m_abortRequested = false;
    std::atomic<bool> m_quiet = false;
    QString m_subKey;
};

} // namespace ordering
