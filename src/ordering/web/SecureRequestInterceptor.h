// What keeps every request of the order dialog's web views off the network in clear: installed on
// their profile, it refuses each request (a page, a frame, a picture, a script, a form, a
// redirect) whose address is not https, secure web sockets or the programs' own local pages,
// whichever view or page made it.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace ordering {

class SecureRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Whether a request to the address may leave: https, wss, and the schemes that never reach
    // the network (local files, data, blob, about).
    static bool mayLeave(const QUrl& address);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

} // namespace ordering
