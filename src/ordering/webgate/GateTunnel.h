// One connection through the web views' gate (WebTrafficGate.h): the engine's proxy request read,
// its destination checked against the ones the request filter let go and connected, then the
// bytes pumped both ways, the engine's checked to be TLS (TlsRecordCheck.h).
#pragma once

#include "ordering/webgate/TlsRecordCheck.h"
#include "ordering/webgate/WebTrafficGate.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QTcpSocket;
class QTimer;

namespace ordering {

// The hosts and ports tunnels may go to, shared by the gate and its tunnels across threads.
class GateDestinations {
public:
    // More destinations than any payment needs: a page that names new hosts without end stops
    // adding them there.
    static constexpr qsizetype kMaxDestinations = 4096;

    // True when the destination is new and a tunnel waits for one.
    bool allow(const QString& host, int port);
    bool allows(const QString& host, int port) const;
    // The tunnels that wait for their destination to be let go.
    void startWaiting();
    void stopWaiting();
    int waiting() const;
    void countTunnel();
    int tunnels() const;

private:
    static QString key(const QString& host, int port);

    mutable QMutex m_mutex;
    QSet<QString> m_allowed;
    int m_waiting = 0;
    int m_tunnels = 0;
};

// The destination of a proxy request "CONNECT host:port HTTP/1.x" and its header lines; nothing
// for any other request.
struct TunnelRequest {
    QString host;
    int port = 0;
};
std::optional<TunnelRequest> parseTunnelRequest(const QByteArray& head);

class GateTunnel final : public QObject {
    Q_OBJECT
public:
    // The longest proxy request head, and how long a request or a connection may take.
    static constexpr qsizetype kMaxRequestBytes = 8 * 1024;
    static constexpr int kTimeoutMs = 30000;
    // How long a tunnel waits for the request filter to let its destination go: the engine may
    // follow a redirect before the filter (on the GUI thread, which a busy page may hold) has
    // been asked about its new address.
    static constexpr int kFilterWaitMs = 5000;
    // How much one side may have waiting to be written before the other is read no more.
    static constexpr qint64 kMaxPendingBytes = 1024 * 1024;

    // Takes the client's socket (the engine's connection to the gate) as its child.
    GateTunnel(QTcpSocket* client, std::shared_ptr<GateDestinations> destinations, QObject* parent);
    ~GateTunnel() override;

    // A destination was let go: a tunnel that waits for its own goes on.
    void recheck();

signals:
    void refused(ordering::WebTrafficGate::Refusal why);

private:
    enum class State { Request, Waiting, Connecting, Open, Closed };

    void readRequest();
    void connectUpstream();
    void leaveWaiting();
    void opened();
    void pump(QTcpSocket& from, QTcpSocket& to);
    void refuse(WebTrafficGate::Refusal why, const QByteArray& answer);
    void close();
    void sideClosed();

    std::shared_ptr<GateDestinations> m_destinations;
    QTcpSocket* m_client;
    QTcpSocket* m_upstream = nullptr;
    QTimer* m_timer;
    State m_state = State::Request;
    QByteArray m_head;
    TunnelRequest m_request;
    TlsRecordCheck m_check;
};

} // namespace ordering
