// The recipients of an e-mail export: the check of an address list (validateMultipleIDs:), the
// choice of the one list that is checked (eMailValidation) and the addresses as the mail program
// gets them.
#pragma once

#include <QString>
#include <QStringList>

namespace EmailRecipients {

struct Recipients {
    QString to;
    QString cc;
    QString bcc;
};

// validateMultipleIDs: the key of the first fault of a comma-separated list ("IDS_ERR_MULTI_ID"
// for two addresses split by blanks only, else the e-mail rule's key of the first failing part),
// or an empty text. An empty list passes.
QString multipleIdsError(const QString& list);

// eMailValidation: the key of the first fault of To, then Cc, then Bcc (each list goes to the
// mail program, so each is checked); all three empty gives "IDS_ERR_EMPTY_ID".
QString validationError(const Recipients& recipients);

// The addresses of a list, each with its white space removed (as the rule checked it); empty
// parts are left out.
QStringList addresses(const QString& list);

} // namespace EmailRecipients
