// The customer-account forms' checks: the first failing field's message, the zip checked against
// the country's pattern only after every other field passed, and the change of login details
// checking every group whose box is on.
#include "ordering/account/AccountChecks.h"
#include "ordering/model/ZipPatterns.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ordering::account;

namespace {

// Built once and returned by reference. The entries cover the cases the zip tests need: a
// digits-only pattern, one with letters and an optional space, and Ireland with no pattern at all.
const QVariantList& countries()
{
    static const QVariantList list{
        QVariantMap{{"ISO_COUNTRY", "DE"}, {"COUNTRY", "Germany"}, {"ZIP_PATTERN", "^[0-9]{5}$"}},
        QVariantMap{{"ISO_COUNTRY", "GB"},
                    {"COUNTRY", "United Kingdom"},
                    {"ZIP_PATTERN", "^[A-Z]{1,2}[0-9][A-Z0-9]? ?[0-9][A-Z]{2}$"}},
        QVariantMap{{"ISO_COUNTRY", "IE"}, {"COUNTRY", "Ireland"}, {"ZIP_PATTERN", ""}}};
    return list;
}

// The returned check holds the ZipPatterns object through a shared pointer captured by value. The
// object therefore lives as long as the check does, and copies of the check share one object. A
// captured reference would dangle once this function returns.
ZipCheck patterns()
{
    auto zip = std::make_shared<ordering::ZipPatterns>();
    return [zip](const QString& code, const QString& country) {
        return zip->validateZip(code, country, countries());
    };
}

// The values are matched to the fields by position alone, and nearly all are plain strings. A
// field added or moved in RegistrationEntries would therefore shift them without a compile error.
// The form has to pass every check, including 10117 as a German zip, because the tests break one
// thing at a time from here.
RegistrationEntries completeRegistration()
{
    return {"ben.kurz@example.org",
            "Secret-1",
            "Secret-1",
            "Pet?",
            "Cat",
            "Ben",
            "Kurz",
            "Weg 1",
            "10117",
            "Berlin",
            "Germany"};
}

// The leading `true` is salutationSelected, and the rest again goes by position. It has to be free
// of faults for the same reason as the registration form above.
UserInfoEntries completeUserInfo()
{
    return {true, "Anna", "Berg", "Lindenstraße 12", "10115", "Berlin", "Germany"};
}

} // namespace

// Each row takes the complete form, applies one change and names the message key expected, with ""
// for no fault. The zip check is passed in but can only speak when all the other fields are in
// order.
TEST(AccountChecksTest, RegistrationReportsItsFirstFault)
{
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing. One
        // that captured a variable would not convert.
        void (*change)(RegistrationEntries&);
        const char* fault;
    } cases[] = {
        {"complete", [](RegistrationEntries&) {}, ""},
        {"no e-mail", [](RegistrationEntries& f) { f.email.clear(); }, "OOP_ENTER_EMAIL_ID"},
        {"malformed e-mail", [](RegistrationEntries& f) { f.email = "ben@"; },
         "OOP_ENTER__VALID_EMAIL_ID"},
        {"no password", [](RegistrationEntries& f) { f.password.clear(); }, "OOP_ENTER_PASSWORD"},
        {"no confirmation", [](RegistrationEntries& f) { f.confirmPassword.clear(); },
         "OOP_ENTER_CONFIRMATION_PASSWORD"},
        // Before any later empty field.
        {"passwords differ, the rest empty",
         [](RegistrationEntries& f) {
             // Starts from an empty form, so question, answer, names and address are all missing.
             // Getting the mismatch key shows that the two passwords are compared before those
             // fields are looked at.
             f = RegistrationEntries{};
             f.email = "ben.kurz@example.org";
             f.password = "one";
             f.confirmPassword = "two";
         },
         "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"},
        {"passwords differ in case", [](RegistrationEntries& f) { f.confirmPassword = "secret-1"; },
         "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"},
        {"no question", [](RegistrationEntries& f) { f.secQuestion.clear(); },
         "OOP_ENTER_SECURITY_QUESTON"},
        {"no answer", [](RegistrationEntries& f) { f.secAnswer.clear(); }, "OOP_ENTER_SECRET_ANS"},
        {"no first name", [](RegistrationEntries& f) { f.firstName.clear(); },
         "OOP_ENTER_FIRST_NAME"},
        {"no last name", [](RegistrationEntries& f) { f.lastName.clear(); }, "OOP_ENTER_LAST_NAME"},
        {"no street", [](RegistrationEntries& f) { f.street.clear(); }, "OOP_ENTER_STREET"},
        {"no zip", [](RegistrationEntries& f) { f.zip.clear(); }, "OOP_ENTER_ZIP"},
        {"no city", [](RegistrationEntries& f) { f.city.clear(); }, "OOP_ENTER_CITY"},
        // Blanks are text: only an empty field counts as empty.
        {"a blank city", [](RegistrationEntries& f) { f.city = " "; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each row: if one were shared, the fields cleared by earlier rows would
        // hide the fault of the current one.
        RegistrationEntries form = completeRegistration();
        c.change(form);
        EXPECT_EQ(registrationFault(form, patterns()), QString::fromLatin1(c.fault));
    }
}

// The same rows run through both the registration and the user information form, since both must
// treat the zip alike. "1011" has four digits where Germany's pattern wants five, and "10117x"
// fails because the pattern is anchored at its end. "sw1a1aa" passes although the British pattern
// lists capitals only, so letter case is ignored, and the space in it is optional.
TEST(AccountChecksTest, TheZipIsCheckedAgainstTheChosenCountrysPattern)
{
    const struct {
        const char* zip;
        const char* country;
        const char* fault;
    } cases[] = {
        {"10117", "Germany", ""},
        {"1011", "Germany", "OOP_ENTER_VALID_ZIP"},
        {"10117x", "Germany", "OOP_ENTER_VALID_ZIP"},
        {"SW1A 1AA", "United Kingdom", ""},
        {"sw1a1aa", "United Kingdom", ""},
        {"10117", "United Kingdom", "OOP_ENTER_VALID_ZIP"},
        // No pattern, or a country the ordering details do not name: any zip.
        {"D02 X285", "Ireland", ""},
        {"anything", "Atlantis", ""},
        // No country chosen: nothing to check against.
        {"anything", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zip) + " in " + c.country);
        RegistrationEntries registration = completeRegistration();
        registration.zip = QString::fromUtf8(c.zip);
        registration.country = QString::fromUtf8(c.country);
        EXPECT_EQ(registrationFault(registration, patterns()), QString::fromLatin1(c.fault));
        // Takes the zip and country just used for the registration, so one expected value serves
        // both forms.
        UserInfoEntries details = completeUserInfo();
        details.zip = registration.zip;
        details.country = registration.country;
        EXPECT_EQ(userInfoFault(details, patterns()), QString::fromLatin1(c.fault));
    }
    // An earlier fault is reported before a wrong zip.
    RegistrationEntries both = completeRegistration();
    // The zip "1" breaks the German pattern, and the city is emptied too. Although the zip stands
    // before the city among the fields, the city is reported: the pattern is tried only once no
    // field is empty.
    both.zip = "1";
    both.city.clear();
    EXPECT_EQ(registrationFault(both, patterns()), "OOP_ENTER_CITY");
}

// Works like the registration table. The salutation is a flag and not a text, and the row with a
// default-constructed form shows that it is unset by default and checked before the names and the
// address.
TEST(AccountChecksTest, UserInformationReportsItsFirstFault)
{
    const struct {
        const char* name;
        void (*change)(UserInfoEntries&);
        const char* fault;
    } cases[] = {
        {"complete", [](UserInfoEntries&) {}, ""},
        {"no salutation", [](UserInfoEntries& f) { f.salutationSelected = false; },
         "OOP_ENTER_SALUTATION"},
        {"nothing at all", [](UserInfoEntries& f) { f = UserInfoEntries{}; },
         "OOP_ENTER_SALUTATION"},
        {"no first name", [](UserInfoEntries& f) { f.firstName.clear(); }, "OOP_ENTER_FIRST_NAME"},
        {"no last name", [](UserInfoEntries& f) { f.lastName.clear(); }, "OOP_ENTER_LAST_NAME"},
        {"no street", [](UserInfoEntries& f) { f.street.clear(); }, "OOP_ENTER_STREET"},
        {"no zip", [](UserInfoEntries& f) { f.zip.clear(); }, "OOP_ENTER_ZIP"},
        {"no city", [](UserInfoEntries& f) { f.city.clear(); }, "OOP_ENTER_CITY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also rebuilt for each row, so that a change never reaches the next one.
        UserInfoEntries form = completeUserInfo();
        c.change(form);
        EXPECT_EQ(userInfoFault(form, patterns()), QString::fromLatin1(c.fault));
    }
}

TEST(AccountChecksTest, ChangeOfLoginChecksEveryGroupWhoseBoxIsOn)
{
    // The positions are: e-mail box and address, password box with password and confirmation,
    // question box with question and answer. These three forms have one box on each and are
    // otherwise empty, so they pass only if the groups that are off are ignored.
    const ChangeLoginEntries email{true, "new@example.org", false, {}, {}, false, {}, {}};
    const ChangeLoginEntries password{false, {}, true, "New-2", "New-2", false, {}, {}};
    const ChangeLoginEntries question{false, {}, false, {}, {}, true, "Pet?", "Dog"};
    const struct {
        const char* name;
        ChangeLoginEntries form;
        const char* fault;
    } cases[] = {
        {"no box", {}, "OOP_CHANGE_LOGIN_DETAILS_CHK"},
        {"no box, fields filled",
         {false, "new@example.org", false, "a", "a", false, "q", "a"},
         "OOP_CHANGE_LOGIN_DETAILS_CHK"},
        {"e-mail", email, ""},
        {"e-mail empty", {true, {}, false, {}, {}, false, {}, {}}, "OOP_ENTER_EMAIL_ID"},
        {"e-mail malformed",
         {true, "new", false, {}, {}, false, {}, {}},
         "OOP_ENTER__VALID_EMAIL_ID"},
        {"password", password, ""},
        {"password empty", {false, {}, true, {}, "x", false, {}, {}}, "OOP_ENTER_PASSWORD"},
        {"confirmation empty",
         {false, {}, true, "x", {}, false, {}, {}},
         "OOP_ENTER_CONFIRMATION_PASSWORD"},
        {"passwords differ",
         {false, {}, true, "x", "y", false, {}, {}},
         "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"},
        {"question", question, ""},
        {"question empty",
         {false, {}, false, {}, {}, true, {}, "Dog"},
         "OOP_ENTER_SECURITY_QUESTON"},
        {"answer empty", {false, {}, false, {}, {}, true, "Pet?", {}}, "OOP_ENTER_SECRET_ANS"},
        // A valid e-mail never carries an empty or unconfirmed password along.
        {"e-mail and an empty password",
         {true, "new@example.org", true, {}, {}, false, {}, {}},
         "OOP_ENTER_PASSWORD"},
        {"e-mail and differing passwords",
         {true, "new@example.org", true, "x", "y", false, {}, {}},
         "OOP_ENTER_MISMATCH_PW_N_CONFIRMATION_PW"},
        {"password and an empty answer",
         {false, {}, true, "x", "x", true, "Pet?", {}},
         "OOP_ENTER_SECRET_ANS"},
        // Groups are checked in order: the e-mail's fault comes first.
        {"all three faulty", {true, {}, true, {}, {}, true, {}, {}}, "OOP_ENTER_EMAIL_ID"},
        {"all three", {true, "new@example.org", true, "x", "x", true, "Pet?", "Dog"}, ""},
        // A group whose box is off is never looked at.
        {"password off with differing fields",
         {true, "new@example.org", false, "x", "y", false, {}, {}},
         ""},
    };
    // The forms are complete in the table and need no change step. This check takes no zip
    // function, since the change of login details has no address.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeLoginFault(c.form), QString::fromLatin1(c.fault));
    }
}
