// The one way out of the process for the order's web views: a proxy on the loopback address
// that the browser engine is told to use for every connection it makes, whatever opened it (a
// page, a worker, a socket, a peer connection). It opens a tunnel only to a host and port that
// the web views' request filter let a page request go to (allow; a tunnel asked for first waits
// a moment for it, as the engine follows a redirect while the filter is asked about it), and
// passes only TLS through it (TlsRecordCheck): nothing leaves in clear, and nothing goes where no
// https request went.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

namespace ordering {

class GateDestinations;
class GateListener;

class WebTrafficGate final : public QObject {
    Q_OBJECT
public:
    // Why a connection was refused.
    enum class Refusal {
        // It asked for no tunnel (a request in clear through the proxy) or asked badly.
        NotATunnel,
        // No request the filter let go named its host and port.
        NotAllowed,
        // It sent something else than TLS records.
        NotTls,
        // Its host could not be reached.
        Unreachable,
    };
    Q_ENUM(Refusal)

    // Listens on the loopback address on a thread of its own; port() is 0 when it cannot.
    WebTrafficGate();
    ~WebTrafficGate() override;
    WebTrafficGate(const WebTrafficGate&) = delete;
    WebTrafficGate& operator=(const WebTrafficGate&) = delete;

    quint16 port() const { return m_port; }
    // Lets tunnels go to the host (as a URL names it: a name, an IPv4 address or an IPv6 address
    // without brackets) and port. Any thread.
    void allow(const QString& host, int port);
    // The tunnels the gate opened so far, and the ones that wait for their destination to be let
    // go, for the tests. Any thread.
    int tunnelsOpened() const;
    int tunnelsWaiting() const;

signals:
    // A connection was refused, and why (never where: a page chose that). Sent on the thread
    // the gate was made on.
    void refused(ordering::WebTrafficGate::Refusal why);

private:
    std::shared_ptr<GateDestinations> m_destinations;
    QThread m_thread;
    GateListener* m_listener = nullptr;
    quint16 m_port = 0;
};

} // namespace ordering
