// The customer account the local order server knows from its start (its accounts.json), and a
// new customer's registration as a test types it.
#pragma once

#include "ordering/account/AccountViews.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace jorv::test {

inline const QString kAccountEmail = QStringLiteral("anna.berg@example.org");
inline const QString kAccountPassword = QStringLiteral("Album-Trial-7");

// A new customer in Berlin, with the e-mail given (none the server knows yet).
inline void fillRegistration(const ordering::account::RegistrationView& r,
                             const QString& email = QStringLiteral("new.customer@example.org"))
{
    r.email->setText(email);
    r.password->setText(QStringLiteral("Secret-1"));
    r.confirmPassword->setText(QStringLiteral("Secret-1"));
    r.secQuestion->setText(QStringLiteral("Pet?"));
    r.secAnswer->setText(QStringLiteral("Cat"));
    r.address.firstName->setText(QStringLiteral("Ben"));
    r.address.lastName->setText(QStringLiteral("Kurz"));
    r.address.street->setText(QStringLiteral("Weg 1"));
    r.address.zip->setText(QStringLiteral("10117"));
    r.address.city->setText(QStringLiteral("Berlin"));
    r.address.country->setCurrentIndex(r.address.country->findText(QStringLiteral("Germany")));
}

} // namespace jorv::test
