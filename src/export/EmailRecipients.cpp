/*
 * Checks the To, Cc and Bcc lists of an e-mail export and cuts a list into bare addresses. The
 * check stops at the first fault, looking for addresses split by blanks before it hands each comma
 * part to the e-mail rule. The cutting checks nothing itself, so it relies on a list that has
 * already passed.
 */
#include "export/EmailRecipients.h"

#include "export/order/OrderFormChecks.h"

#include <QByteArray>
#include <QRegularExpression>

namespace EmailRecipients {

namespace {

// A blank between two address bytes (neither blank nor ",") of one part: two addresses.
bool blankSplitsAddresses(const QByteArray& bytes)
{
    // Starting at 1 keeps the look back in range. "a b" returns true at i = 1, while "a , b"
    // passes because its blanks touch the comma.
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        if (bytes.at(i) != ' ')
            continue;
        const char before = bytes.at(i - 1);
        if (before == ' ' || before == ',')
            continue;
        qsizetype next = i + 1;
        while (next < bytes.size() && bytes.at(next) == ' ')
            ++next;
        if (next < bytes.size() && bytes.at(next) != ',')
            return true;
    }
    return false;
}

} // namespace

QString multipleIdsError(const QString& list)
{
    if (blankSplitsAddresses(list.toUtf8()))
        return QStringLiteral("IDS_ERR_MULTI_ID");
    // Splitting an empty text still gives one empty part, which would reach the rule.
    if (list.isEmpty())
        return {};
    for (const QString& part : list.split(QLatin1Char(',')))
        if (QString key = OrderFormChecks::emailRuleError(part); !key.isEmpty())
            return key;
    return {};
}

QString validationError(const Recipients& r)
{
    if (r.to.isEmpty() && r.cc.isEmpty() && r.bcc.isEmpty())
        return QStringLiteral("IDS_ERR_EMPTY_ID");
    // Every list goes to the mail program: every list is checked.
    for (const QString* list : {&r.to, &r.cc, &r.bcc})
        if (QString key = multipleIdsError(*list); !key.isEmpty())
            return key;
    return {};
}

QStringList addresses(const QString& list)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    QStringList out;
    for (QString part : list.split(QLatin1Char(','))) {
        // A part of blanks only becomes empty here and is dropped.
        part.remove(space);
        if (!part.isEmpty())
            out << part;
    }
    return out;
}

} // namespace EmailRecipients
