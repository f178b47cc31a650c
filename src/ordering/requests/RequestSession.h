// The session values every order-server request carries: the session id, the two DTD
// locations, the key account and the client's name and version.
#pragma once

#include <QString>

namespace ordering {

struct RequestSession {
    QString strOCSID;      // id of the open order-server session (m_strOCSID)
    QString strDtdURL;     // base address of the order server's DTDs (m_strDtdURL)
    QString strXTCIDtdURL; // base address of the load balancer's DTD (m_strXTCIDtdURL)
    QString strSubKey;     // key account (m_pSubKey)
    QString clientName;    // the localized "JORV_PRODUCT_NAME"
    QString clientVersion; // the localized "CLIENT_VERSION"

    // Empty session values with the client's name and version from the string tables (the key
    // itself when a table lacks it).
    static RequestSession localized();
};

} // namespace ordering
