/*
 * Owns the gate's thread and the listener on it, and gives other threads a way in. Calls either
 * use the shared, locked destinations or are queued to the listener.
 */
#include "ordering/webgate/WebTrafficGate.h"

#include "ordering/webgate/GateListener.h"
#include "ordering/webgate/GateTunnel.h"

namespace ordering {

WebTrafficGate::WebTrafficGate()
    : m_destinations(std::make_shared<GateDestinations>())
{
    m_thread.setObjectName(QStringLiteral("WebTrafficGate"));
    m_listener = new GateListener(m_destinations);
    m_listener->moveToThread(&m_thread);
    connect(m_listener, &GateListener::refused, this, &WebTrafficGate::refused);
    connect(&m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
    m_thread.start();
    // Blocks until the listener has its port, so port() is final once the constructor returns. The
    // thread must already run, or this would wait forever.
    QMetaObject::invokeMethod(
        m_listener, [this] { return m_listener->listen(); }, Qt::BlockingQueuedConnection, &m_port);
}

WebTrafficGate::~WebTrafficGate()
{
    // The end of the thread deletes the listener, and with it the server and the tunnels.
    m_thread.quit();
    m_thread.wait();
}

void WebTrafficGate::allow(const QString& host, int port)
{
    if (m_destinations->allow(host, port))
        QMetaObject::invokeMethod(m_listener, &GateListener::recheckWaiting, Qt::QueuedConnection);
}

int WebTrafficGate::tunnelsOpened() const
{
    return m_destinations->tunnels();
}

int WebTrafficGate::tunnelsWaiting() const
{
    return m_destinations->waiting();
}

} // namespace ordering
