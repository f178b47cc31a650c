// The checks of the customer-account forms.
#include "ordering/account/AccountChecks.h"

#include "export/order/OrderFormChecks.h"

#include <initializer_list>
#include <utility>

namespace ordering::account {

namespace {

using Rule = std::pair<bool, const char*>;

// The key of the first rule that fails.
QString firstFault(std::initializer_list<Rule> rules)
{
    // The flags are all computed before this call, so the list order decides which message wins,
    // not which conditions are evaluated. True means the rule is broken.
    for (const auto& [fails, key] : rules)
        if (fails)
            return QString::fromLatin1(key);
    return {};
}

// The zip rule runs only when every rule before it passed.
QString withZip(const QString& fault, const ZipCheck& validZip, const QString& zip,
                const QString& country)
{
    if (!fault.isEmpty())
        return fault;
    // An empty ZipCheck counts as a pass; calling it without this test would throw
    // std::bad_function_call.
    return validZip && !validZip(zip, country) ? QStringLiteral("OOP_ENTER_VALID_ZIP") : QString();
}

} // namespace

QString registrationFault(const RegistrationEntries& f, const ZipCheck& validZip)
{
    // The e-mail check runs only for a filled field (an empty one has its own message).
    const bool emailRejected = !f.email.isEmpty() && !OrderFormChecks::validateEMailID(f.email);
    // The order of the rules is the order in which messages appear. A filled password with an
    // empty confirmation gives the confirmation message, and the mismatch shows only once both are
    // filled. The zip is tested for being empty before the city but for validity after it, so a
    // malformed zip together with an empty city reports the city first.
    return withZip(
        firstFault({{f.email.isEmpty(), "OOP_ENTER_EMAIL_ID"},
                    {emailRejected, "OOP_ENTER__VALID_EMAIL_ID"},
                    {f.password.isEmpty(), "OOP_ENTER_PASSWORD"},
                    {f.confirmPassword.isEmpty(), "OOP_ENTER_CONFIRMATION_PASSWORD"},
                    {f.password != f.confirmPassword, "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"},
                    {f.secQuestion.isEmpty(), "OOP_ENTER_SECURITY_QUESTON"},
                    {f.secAnswer.isEmpty(), "OOP_ENTER_SECRET_ANS"},
                    {f.firstName.isEmpty(), "OOP_ENTER_FIRST_NAME"},
                    {f.lastName.isEmpty(), "OOP_ENTER_LAST_NAME"},
                    {f.street.isEmpty(), "OOP_ENTER_STREET"},
                    {f.zip.isEmpty(), "OOP_ENTER_ZIP"},
                    {f.city.isEmpty(), "OOP_ENTER_CITY"}}),
        validZip, f.zip, f.country);
}

QString userInfoFault(const UserInfoEntries& f, const ZipCheck& validZip)
{
    // Works as in registrationFault, with the salutation first and no login rules. The country has
    // no rule of its own and only goes to the zip check.
    return withZip(firstFault({{!f.salutationSelected, "OOP_ENTER_SALUTATION"},
                               {f.firstName.isEmpty(), "OOP_ENTER_FIRST_NAME"},
                               {f.lastName.isEmpty(), "OOP_ENTER_LAST_NAME"},
                               {f.street.isEmpty(), "OOP_ENTER_STREET"},
                               {f.zip.isEmpty(), "OOP_ENTER_ZIP"},
                               {f.city.isEmpty(), "OOP_ENTER_CITY"}}),
                   validZip, f.zip, f.country);
}

QString changeLoginFault(const ChangeLoginEntries& f)
{
    if (!f.changeEmail && !f.changePassword && !f.changeSecurityQuestion)
        return QStringLiteral("OOP_CHANGE_LOGIN_DETAILS_CHK");
    if (f.changeEmail) {
        // validateEMailID is called here even for an empty address, but the rule before it then
        // supplies the message.
        const QString fault = firstFault(
            {{f.email.isEmpty(), "OOP_ENTER_EMAIL_ID"},
             {!OrderFormChecks::validateEMailID(f.email), "OOP_ENTER__VALID_EMAIL_ID"}});
        if (!fault.isEmpty())
            return fault;
    }
    // Reached only when the e-mail group is off or has passed. With both boxes on, a valid address
    // and an empty confirmation, the answer is OOP_ENTER_CONFIRMATION_PASSWORD. Entries of a group
    // whose box is off are ignored.
    if (f.changePassword) {
        const QString fault = firstFault(
            {{f.password.isEmpty(), "OOP_ENTER_PASSWORD"},
             {f.confirmPassword.isEmpty(), "OOP_ENTER_CONFIRMATION_PASSWORD"},
             {f.password != f.confirmPassword, "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"}});
        if (!fault.isEmpty())
            return fault;
    }
    // As the last group, its result is the answer, empty when both entries are filled.
    if (f.changeSecurityQuestion)
        return firstFault({{f.secQuestion.isEmpty(), "OOP_ENTER_SECURITY_QUESTON"},
                           {f.secAnswer.isEmpty(), "OOP_ENTER_SECRET_ANS"}});
    return {};
}

} // namespace ordering::account
