// The web views' gate on its own thread: the listening socket on the loopback address and a
// GateTunnel for each connection the engine makes to it.
#pragma once

#include "ordering/webgate/WebTrafficGate.h"

#include <QObject>

#include <memory>

class QTcpServer;

namespace ordering {

class GateDestinations;

class GateListener final : public QObject {
    Q_OBJECT
public:
    explicit GateListener(std::shared_ptr<GateDestinations> destinations);

    // On the gate's thread: starts listening on the loopback address; the port, or 0.
    quint16 listen();
    // On the gate's thread: a destination was let go; the tunnels that wait for theirs look.
    void recheckWaiting();

signals:
    void refused(ordering::WebTrafficGate::Refusal why);

private:
    std::shared_ptr<GateDestinations> m_destinations;
    QTcpServer* m_server = nullptr;
};

} // namespace ordering
