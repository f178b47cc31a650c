// The ordering's log categories and the blanking of secrets in logged bodies.
#include "ordering/transport/OrderingLog.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcOrdering, "jorv.ordering")
Q_LOGGING_CATEGORY(lcOrderingBodies, "jorv.ordering.bodies", QtWarningMsg)

namespace ordering::orderinglog {

QString blanked(const QString& body)
{
    // Elements whose text is a secret or personal; a self-closing one holds nothing to blank. One
    // that the cut leaves open is blanked to the end.
    static const QRegularExpression secret(
        QStringLiteral("<(ocsid|pwd|password|new_pwd|old_pwd|sec_answer|sec_question|login|email|"
                       "firstname|lastname|salutation|title|company_name|street|city|city_part|"
                       "zip|state_province|phone|fax|cellularphone|customer_card|imei|"
                       "address_data|form_based_payment_query_string)(\\s[^>]*)?>.*?"
                       "(?:</\\1\\s*>|$)"),
        QRegularExpression::DotMatchesEverythingOption);
    // The head of a long body only: the server decides how long a reply is (up to 16 MiB), and
    // the log is written where the reply arrives.
    QString out = body.left(kLoggedBodyChars);
    out.replace(secret, QStringLiteral("<\\1\\2>***</\\1>"));
    if (body.size() > kLoggedBodyChars)
        out += QStringLiteral("... (%1 characters more)").arg(body.size() - kLoggedBodyChars);
    return out;
}

QString rootName(const QString& document)
{
    static const QRegularExpression root(QStringLiteral("<([A-Za-z_][\\w.-]*)[\\s/>]"));
    QRegularExpressionMatchIterator it = root.globalMatch(document);
    return it.hasNext() ? it.next().captured(1) : QString();
}

} // namespace ordering::orderinglog
