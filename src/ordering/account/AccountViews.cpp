// The customer-account steps' views, laid out as forms.
#include "ordering/account/AccountViews.h"

#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordering::account {

namespace {

using platform::Strings;

QString text(const char* key)
{
    return Strings::localized(key);
}

// The view has no parent, so whoever receives it must place it in a window or delete it.
QWidget* newView(const char* name)
{
    auto* view = new QWidget;
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

// The field is created without a parent and gets one through the layout: at once when the form
// already belongs to a widget, otherwise when the form is added to the view's layout. addRow also
// makes the label and ties it to the field as its buddy.
QLineEdit* addField(QFormLayout* form, const char* labelKey, const char* name, bool secret = false)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    // Only the display is masked; text() still returns what was typed.
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    form->addRow(text(labelKey), field);
    return field;
}

// The pop-up is left without items, so its current index is -1 until it is filled.
QComboBox* addPopup(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* popup = new QComboBox;
    popup->setObjectName(QString::fromLatin1(name));
    form->addRow(text(labelKey), popup);
    return popup;
}

QCheckBox* newCheckBox(const char* key, const char* name)
{
    auto* box = new QCheckBox(text(key));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The address part of a form; names take the form's prefix ("m_pUserReg", "m_pUserInfo",
// "m_pShippingAddr").
AddressForm addAddress(QFormLayout* form, const QString& prefix)
{
    // The result is a temporary byte array. Its constData() lives until the end of the full
    // statement, long enough for addField and addPopup to copy it, but it must not be kept in a
    // pointer. The prefix "m_pUserReg" with "ZipTextField" gives "m_pUserRegZipTextField".
    auto name = [&](const char* field) { return (prefix + QString::fromLatin1(field)).toLatin1(); };
    AddressForm a;
    // The order of these calls is the order of the rows on screen.
    a.salutation = addPopup(form, "OOS_SALUTATION", name("SalutationPopUpButton").constData());
    a.firstName = addField(form, "OOS_FIRST_NAME", name("FirstNameTextField").constData());
    a.lastName = addField(form, "OOS_LAST_NAME", name("LastNameTextField").constData());
    a.company = addField(form, "OOS_COMPANY", name("CompanyTextField").constData());
    a.street = addField(form, "OOS_STREET", name("StreetTextField").constData());
    a.locality = addField(form, "OOS_LOCALITY", name("LocalityTextField").constData());
    a.city = addField(form, "OOS_CITY", name("CityTextField").constData());
    a.zip = addField(form, "OOS_ZIP", name("ZipTextField").constData());
    a.country = addPopup(form, "OOS_COUNTRY", name("CountryPopUpButton").constData());
    a.mobile = addField(form, "OOS_MOBILE", name("MobileTextField").constData());
    a.phone = addField(form, "OOS_PHONE", name("PhoneTextField").constData());
    return a;
}

} // namespace

std::vector<QWidget*> AddressForm::controls() const
{
    // The pointers are not owned by the caller, and they are null for a form that was not built.
    return {salutation, firstName, lastName, company, street, locality,
            city,       zip,       country,  mobile,  phone};
}

// const covers only the pointers; the widgets themselves change. Both forms must have been built,
// since no pointer is tested. setText emits textChanged but not textEdited, so the two kinds of
// listeners see a copy differently.
void AddressForm::copyFrom(const AddressForm& other) const
{
    const std::pair<QLineEdit*, QLineEdit*> texts[] = {{firstName, other.firstName},
                                                       {lastName, other.lastName},
                                                       {company, other.company},
                                                       {street, other.street},
                                                       {locality, other.locality},
                                                       {city, other.city},
                                                       {zip, other.zip},
                                                       {mobile, other.mobile},
                                                       {phone, other.phone}};
    for (const auto& [to, from] : texts)
        to->setText(from->text());
    for (const auto& [to, from] :
         {std::pair{salutation, other.salutation}, std::pair{country, other.country}}) {
        // Titles are matched instead of indexes, as the same title may sit elsewhere in the other
        // list: one at index 3 there and index 5 here selects 5. The match is exact and
        // case-sensitive. A title not found leaves the selection alone, unlike selectTitleOrFirst.
        const int at = to->findText(from->currentText());
        if (at >= 0)
            to->setCurrentIndex(at);
    }
}

std::vector<QLineEdit*> ChangeLoginView::fields() const
{
    return {email, password, confirmPassword, secQuestion, secAnswer};
}

void selectTitleOrFirst(QComboBox* popup, const QString& title)
{
    const int at = popup->findText(title);
    // With the items A, B and C, the title C selects 2 and an unknown title selects 0. An empty
    // pop-up gets -1, meaning no selection.
    popup->setCurrentIndex(at >= 0 ? at : (popup->count() > 0 ? 0 : -1));
}

// The struct holds plain pointers into a widget tree that the view owns. Deleting the view deletes
// the controls and leaves the other pointers dangling; this holds for all the builders below.
LoginView buildLoginView()
{
    LoginView v;
    v.view = newView("m_pLoginView");
    auto* layout = new QVBoxLayout(v.view);
    v.existingCustomer = new QRadioButton(text("OOS_LOGIN_RADIO_BTN_TITLE"));
    v.existingCustomer->setObjectName(QStringLiteral("m_pLoginExistingRadio"));
    v.newCustomer = new QRadioButton(text("OOS_NEW_USER_RADIO_BTN_TITLE"));
    v.newCustomer->setObjectName(QStringLiteral("m_pLoginNewUserRadio"));
    // The group is exclusive by default, so checking one button releases the other. It does not
    // own the buttons; it is itself a child of the view and goes with it.
    v.choice = new QButtonGroup(v.view);
    v.choice->setObjectName(QStringLiteral("m_pLoginRadioBtn"));
    v.choice->addButton(v.existingCustomer);
    v.choice->addButton(v.newCustomer);
    // One choice is on from the start, so a reader of the view always finds an answer.
    v.existingCustomer->setChecked(true);
    layout->addWidget(v.existingCustomer);
    auto* form = new QFormLayout;
    v.email = addField(form, "OOS_EMAIL", "m_pLoginEmailTextField");
    v.password = addField(form, "OOS_PASSWORD", "m_pLoginPasswordTextField", true);
    // From here the e-mail and password fields are children of the view, as the form was filled
    // before it had a widget.
    layout->addLayout(form);
    v.forgotPassword = newCheckBox("OOS_FORGOT_PASSWORD", "m_pLoginForgotPasswordChkBtn");
    layout->addWidget(v.forgotPassword);
    // Placed after the existing customer's fields, so those stand directly under the button they
    // belong to.
    layout->addWidget(v.newCustomer);
    // The coupon below both choices: it counts for an existing and for a new customer.
    auto* couponForm = new QFormLayout;
    v.coupon = addField(couponForm, "OOS_COUPON", "m_pLoginCouponCodeTextField");
    layout->addLayout(couponForm);
    // The stretch takes up the spare height and keeps the rows together at the top.
    layout->addStretch();
    return v;
}

ForgotPasswordView buildForgotPasswordView()
{
    ForgotPasswordView v;
    v.view = newView("m_pForgotPasswordView");
    auto* form = new QFormLayout(v.view);
    v.question = addField(form, "OOS_SECURITY_QUESTION", "m_pForgotPWSecQTextfield");
    // The user cannot edit the question, but setText from code still works.
    v.question->setReadOnly(true);
    v.answer = addField(form, "OOS_SECRET_ANSWER", "m_pForgotPWSecAnsTextfield");
    return v;
}

RegistrationView buildRegistrationView()
{
    RegistrationView v;
    v.view = newView("m_pUserRegistrationView");
    auto* form = new QFormLayout(v.view);
    v.email = addField(form, "OOS_EMAIL", "m_pUserRegEmailTextField");
    v.password = addField(form, "OOS_PASSWORD", "m_pUserRegPasswordTextField", true);
    v.confirmPassword = addField(form, "OOS_CONFIRM_PASSWORD", "m_pUserRegConfirmPasswordTextField",
                                 true);
    v.secQuestion = addField(form, "OOS_SECURITY_QUESTION", "m_pUserRegSecQTextField");
    v.secAnswer = addField(form, "OOS_SECRET_ANSWER", "m_pUserRegSecAnsTextField");
    // The address rows go into the same form, below the five login rows, which makes sixteen in
    // all.
    v.address = addAddress(form, QStringLiteral("m_pUserReg"));
    return v;
}

UserInformationView buildUserInformationView()
{
    UserInformationView v;
    v.view = newView("m_pUserInformationView");
    auto* layout = new QVBoxLayout(v.view);
    auto* form = new QFormLayout;
    v.address = addAddress(form, QStringLiteral("m_pUserInfo"));
    layout->addLayout(form);
    // The box starts unchecked and nothing is connected to it here; reacting to it is up to the
    // code that uses the view.
    v.changeLoginDetails = newCheckBox("OOS_CHANGE_LOGIN_DETAILS", "m_pChangeLoginDetailsCheckBtn");
    layout->addWidget(v.changeLoginDetails);
    layout->addStretch();
    return v;
}

ChangeLoginView buildChangeLoginView()
{
    ChangeLoginView v;
    v.view = newView("m_pChangeLoginDetailsView");
    auto* layout = new QVBoxLayout(v.view);
    // Appends a check box and, below it, an empty form, and returns both. The form joins the
    // view's layout before any row is added, so its fields get their parent immediately. No signal
    // ties the box to the fields: ticking it does not enable or show them by itself.
    auto group = [&](const char* key, const char* name) {
        QCheckBox* box = newCheckBox(key, name);
        layout->addWidget(box);
        auto* form = new QFormLayout;
        layout->addLayout(form);
        return std::pair{box, form};
    };
    // The groups appear in the order of these calls, which is also the order in which
    // changeLoginFault checks them and fields() lists their entries.
    auto [email, emailForm] = group("OOS_CHANGE_EMAIL", "m_pChangeEmailCheckButton");
    v.changeEmail = email;
    v.email = addField(emailForm, "OOS_NEW_EMAIL", "m_pChangeEmailTextField");
    auto [password, passwordForm] = group("OOS_CHANGE_PASSWORD", "m_pChangePasswordCheckButton");
    v.changePassword = password;
    v.password = addField(passwordForm, "OOS_NEW_PASSWORD", "m_pChangePasswordTextField", true);
    v.confirmPassword = addField(passwordForm, "OOS_CONFIRM_PASSWORD",
                                 "m_pChangeConfirmPasswordTextField", true);
    auto [security, securityForm] = group("OOS_CHANGE_SECURITY_QUESTION",
                                          "m_pChangeSecurityQCheckButton");
    v.changeSecurityQuestion = security;
    v.secQuestion = addField(securityForm, "OOS_SECURITY_QUESTION", "m_pChangeSecQTextField");
    v.secAnswer = addField(securityForm, "OOS_SECRET_ANSWER", "m_pChangeSecAnsTextField");
    layout->addStretch();
    return v;
}

ShippingAddressView buildShippingAddressView()
{
    ShippingAddressView v;
    v.view = newView("m_pShippingAddressView");
    auto* layout = new QVBoxLayout(v.view);
    // The box stands above the address and does not fill it; AddressForm::copyFrom can take over
    // the values of another form.
    v.sameAddress = newCheckBox("OOS_SHIPPING_SAME_ADDRESS", "m_pShippingAddrCheckBtn");
    layout->addWidget(v.sameAddress);
    auto* form = new QFormLayout;
    v.address = addAddress(form, QStringLiteral("m_pShippingAddr"));
    layout->addLayout(form);
    layout->addStretch();
    return v;
}

} // namespace ordering::account
