// The client's name and version as the string tables give them.
#include "ordering/requests/RequestSession.h"

#include "platform/Strings.h"

namespace ordering {

RequestSession RequestSession::localized()
{
    RequestSession session;
    session.clientName = platform::Strings::localized(QStringLiteral("JORV_PRODUCT_NAME"));
    session.clientVersion = platform::Strings::localized(QStringLiteral("CLIENT_VERSION"));
    return session;
}

} // namespace ordering
