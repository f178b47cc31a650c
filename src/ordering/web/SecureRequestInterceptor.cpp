/*
 * Decides for each request of the web engine whether it is blocked, and tells the gate where the
 * ones bound for the network go. Workers are turned away by type before the address is looked at.
 */
#include "ordering/web/SecureRequestInterceptor.h"

#include "ordering/web/OrderWebLog.h"
#include "ordering/webgate/WebTrafficGate.h"

#include <QWebEngineUrlRequestInfo>

namespace ordering {

SecureRequestInterceptor::SecureRequestInterceptor(OrderWebLog& log, WebTrafficGate& gate)
    : m_log(log)
    , m_gate(gate)
{
}

bool SecureRequestInterceptor::mayLeave(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    // The whole scheme must match: "http" is not on the list and falls through to the refusal.
    for (const char* allowed : {"https", "wss", "file", "data", "blob", "about"})
        if (scheme == QLatin1String(allowed))
            return true;
    return false;
}

void SecureRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QWebEngineUrlRequestInfo::ResourceType type = info.resourceType();
    if (type == QWebEngineUrlRequestInfo::ResourceTypeServiceWorker
        || type == QWebEngineUrlRequestInfo::ResourceTypeSharedWorker) {
        m_log.warning(QStringLiteral("Web worker refused: a service or shared worker"));
        info.block(true);
        return;
    }
    const QUrl& address = info.requestUrl();
    if (!mayLeave(address)) {
        // Of where it would have gone only the kind, never what it carried.
        m_log.warning(QStringLiteral("Web request refused, not https (%1)")
                          .arg(OrderWebLog::schemeOf(address)));
        info.block(true);
        return;
    }
    // Local schemes need no tunnel. The port falls back to 443 when the address names none, and
    // the encoded host is the ASCII form a proxy request can carry.
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https" || scheme == u"wss")
        m_gate.allow(address.host(QUrl::FullyEncoded), address.port(443));
}

} // namespace ordering
