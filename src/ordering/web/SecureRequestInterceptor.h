// What keeps every request of the order dialog's web views off the network in clear: installed on
// their profile, it refuses each request (a page, a frame, a picture, a script, a form, a
// redirect) whose address is not https, secure web sockets or the programs' own local pages,
// whichever view or page made it, and every worker that would outlive its page or serve several
// (a service worker, a shared worker), whose own requests the engine asks no filter about. The
// host and port of each request it lets go are the ones the gate (WebTrafficGate.h) opens
// tunnels to.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace ordering {

class OrderWebLog;
class WebTrafficGate;

class SecureRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    // The log and the gate must outlive the interceptor.
    SecureRequestInterceptor(OrderWebLog& log, WebTrafficGate& gate);

    // Whether a request to the address may leave: https, wss, and the schemes that never reach
    // the network (local files, data, blob, about).
    static bool mayLeave(const QUrl& address);

    // Called on the GUI thread.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    OrderWebLog& m_log;
    WebTrafficGate& m_gate;
};

} // namespace ordering
