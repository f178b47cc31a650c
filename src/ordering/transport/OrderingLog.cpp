// The ordering's log categories and the blanking of secrets in logged bodies.
#include "ordering/transport/OrderingLog.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcOrdering, "jorv.ordering")
Q_LOGGING_CATEGORY(lcOrderingBodies, "jorv.ordering.bodies", QtWarningMsg)

namespace ordering::orderinglog {

QString blanked(const QString& body)
{
    // Elements whose text is a secret or personal; a self-closing one holds nothing to blank.
    static const QRegularExpression secret(
        QStringLiteral("<(ocsid|pwd|password|new_pwd|old_pwd|sec_answer|sec_question|login|email|"
                       "firstname|lastname|salutation|title|company_name|street|city|city_part|"
                       "zip|state_province|phone|fax|cellularphone|customer_card|imei|"
                       "address_data|form_based_payment_query_string)(\\s[^>]*)?>.*?</\\1\\s*>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out = body;
    out.replace(secret, QStringLiteral("<\\1\\2>***</\\1>"));
    return out;
}

QString rootName(const QString& document)
{
    static const QRegularExpression root(QStringLiteral("<([A-Za-z_][\\w.-]*)[\\s/>]"));
    QRegularExpressionMatchIterator it = root.globalMatch(document);
    return it.hasNext() ? it.next().captured(1) : QString();
}

} // namespace ordering::orderinglog
