// The checks of the customer-account forms: each answers the message key of the first failing
// field, or an empty text when the form may be sent. Texts count as empty only at length zero;
// comparisons are exact.
#pragma once

#include <QString>

#include <functional>

namespace ordering::account {

// validateZip:strCountry: of the ordering details.
using ZipCheck = std::function<bool(const QString& zip, const QString& country)>;

struct RegistrationEntries {
    QString email;
    QString password;
    QString confirmPassword;
    QString secQuestion;
    QString secAnswer;
    QString firstName;
    QString lastName;
    QString street;
    QString zip;
    QString city;
    QString country; // title of the selected country
};

struct UserInfoEntries {
    bool salutationSelected = false;
    QString firstName;
    QString lastName;
    QString street;
    QString zip;
    QString city;
    QString country;
};

struct ChangeLoginEntries {
    bool changeEmail = false;
    QString email;
    bool changePassword = false;
    QString password;
    QString confirmPassword;
    bool changeSecurityQuestion = false;
    QString secQuestion;
    QString secAnswer;
};

// ValidateRegistrationForm's table.
QString registrationFault(const RegistrationEntries& form, const ZipCheck& validZip);
// validateUserInfoView's table.
QString userInfoFault(const UserInfoEntries& form, const ZipCheck& validZip);
// validateChangeLoginDetails: no box on gives "OOP_CHANGE_LOGIN_DETAILS_CHK"; otherwise every
// group whose box is on is checked, e-mail, then password, then security question, so a change
// of e-mail never carries an empty or unconfirmed new password along.
QString changeLoginFault(const ChangeLoginEntries& form);

} // namespace ordering::account
