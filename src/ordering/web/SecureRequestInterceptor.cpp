#include "ordering/web/SecureRequestInterceptor.h"

#include "ordering/transport/OrderingLog.h"

#include <QWebEngineUrlRequestInfo>

namespace ordering {

bool SecureRequestInterceptor::mayLeave(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    for (const char* allowed : {"https", "wss", "file", "data", "blob", "about"})
        if (scheme == QLatin1String(allowed))
            return true;
    return false;
}

void SecureRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (mayLeave(info.requestUrl()))
        return;
    // Where it would have gone, never what it carried.
    qCWarning(lcOrdering).noquote()
        << "Web request refused, not https:"
        << info.requestUrl().toDisplayString(QUrl::RemovePath | QUrl::RemoveQuery
                                             | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    info.block(true);
}

} // namespace ordering
