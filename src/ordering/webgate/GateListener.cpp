/*
 * Accepts the engine's connections on a port the system picks and hands each to a tunnel of its
 * own, whose refusals it passes on.
 */
#include "ordering/webgate/GateListener.h"

#include "ordering/webgate/GateTunnel.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace ordering {

GateListener::GateListener(std::shared_ptr<GateDestinations> destinations)
    : m_destinations(std::move(destinations))
{
}

quint16 GateListener::listen()
{
    // Made here and not in the constructor, so that the server belongs to the gate's thread, where
    // this runs.
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = m_server->nextPendingConnection()) {
            auto* tunnel = new GateTunnel(client, m_destinations, this);
            connect(tunnel, &GateTunnel::refused, this, &GateListener::refused);
        }
    });
    return m_server->listen(QHostAddress::LocalHost) ? m_server->serverPort() : 0;
}

void GateListener::recheckWaiting()
{
    // Tunnels are direct children and delete themselves when done, so the child list serves as the
    // register.
    for (GateTunnel* tunnel : findChildren<GateTunnel*>(Qt::FindDirectChildrenOnly))
        tunnel->recheck();
}

} // namespace ordering
