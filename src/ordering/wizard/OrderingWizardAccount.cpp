// The customer-account steps: login, forgotten password, registration, the customer's details,
// the change of login details and the shipping address, with their form checks and the readers of
// the stored user and address information.
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "export/order/OrderFormChecks.h"
#include "ordering/account/AccountChecks.h"
#include "ordering/account/AccountReplies.h"
#include "ordering/model/BackupFiles.h"
#include "ordering/model/ModelServerSteps.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/wizard/PaymentSteps.h"
#include "ordering/wizard/RequestWait.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include <tinyxml.h>

namespace ordering {

namespace {

const QString kAccountPreferences = QStringLiteral("Preferences");
// Login and registration both write the customer's e-mail under this entry, so the two have to
// keep using the same name.
const QString kEmailEntry = QStringLiteral("COS Email ID");

// The address of a form under the keys of the registration data.
const std::pair<const char*, QLineEdit * account::AddressForm::*> kAddressTextKeys[] = {
    {"FIRST_NAME", &account::AddressForm::firstName},
    {"LAST_NAME", &account::AddressForm::lastName},
    {"COMPANY", &account::AddressForm::company},
    {"STREET", &account::AddressForm::street},
    {"LOCALITY", &account::AddressForm::locality},
    {"CITY", &account::AddressForm::city},
    {"ZIP", &account::AddressForm::zip},
    {"MOBILE_NO", &account::AddressForm::mobile},
    {"PHONE_NO", &account::AddressForm::phone}};

// A key that is not in the map gives an invalid QVariant, which converts to an empty string, so a
// missing entry reads as empty and not as an error.
QString valueOf(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toString();
}

} // namespace

// ---- Login ----

void OrderingWizard::loginProcess()
{
    // Three ways lead on from here, chosen by two flags. Without m_blLoginOption a new customer
    // goes to the registration step, with m_blForgotPassword the security question is fetched, and
    // otherwise the login request and the customer's details follow.
    startProgress();
    // Only an existing customer has typed an e-mail and password here. A new one enters them on
    // the registration form, where ValidateRegistrationForm checks them.
    if (m_blLoginOption) {
        if (!OrderFormChecks::validateEMailID(m_login.email->text())) {
            alert(QStringLiteral("OOP_ENTER__VALID_EMAIL_ID"));
            setEnableControl(true);
            return;
        }
        // A forgotten password may leave this field empty, because the security question is
        // requested with the e-mail alone.
        if (m_login.password->text().isEmpty() && !m_blForgotPassword) {
            alert(QStringLiteral("OOP_ENTER_PASSWORD"));
            setEnableControl(true);
            return;
        }
    }
    // Declared outside the block so that the wait object is destroyed as soon as the call returns,
    // while the result is still there to be tested.
    bool opened = false;
    {
        // The session start's two requests wait like every other.
        const RequestWait wait(*m_dialog, ownViews());
        opened = m_client.initiateServerCommunication();
    }
    if (!opened)
        return;
    // No account exists yet, so no login is sent. The session is open by now, and
    // addNewUserProcess later sends both the user-add and the login request.
    if (!m_blLoginOption) {
        updateCommunicationProgressBar(60, QString());
        setTitle(Step::Registration);
        ClearTextField();
        showView(Step::Registration);
        return;
    }
    const QString email = m_login.email->text();
    // The title names the step being entered while its requests wait; when the login step stays,
    // it shows the login's title again.
    const auto stayAtLogin = [this] { setTitle(Step::Login); };
    if (m_blForgotPassword) {
        setTitle(Step::ForgotPassword);
        updateCommunicationProgressBar(0, QStringLiteral("Security Question Request"));
        m_forgotPassword.answer->clear();
        // The flag is used up before the request goes out. Whatever the reply, the next pass takes
        // the ordinary login unless onForgotPasswordChkBtnClick has set the flag again.
        m_blForgotPassword = false;
        const std::optional<QString> reply = send(requests().getSecurityQuestionRequest(email));
        // The test for a missing reply has to come first, since succeeded dereferences the
        // optional. The same order is kept after the other requests.
        if (!reply || !succeeded(*reply))
            return stayAtLogin();
        // A reply without a question element leaves the label empty, so no earlier question stays
        // on show.
        m_forgotPassword.question->setText(
            OrderServerClient::readXML(*reply, QStringLiteral("question")).value_or(QString()));
        setEnableControl(true);
        showView(Step::ForgotPassword);
        return;
    }
    m_blEndSessionFlag = 2;
    setTitle(Step::UserInformation);
    // Written before the request, so a refused login keeps it too.
    m_exportSide->writeProfileString(kAccountPreferences, kEmailEntry, email);
    updateCommunicationProgressBar(0, QStringLiteral("Login Request"));
    std::optional<QString> reply = send(
        requests().getLoginRequest(email, m_login.password->text()));
    if (!reply || !succeeded(*reply))
        return stayAtLogin();
    updateCommunicationProgressBar(0, QStringLiteral("UserInfo Request"));
    // This also stores the reply and fills the details form. It returns refused replies too, which
    // is why the status is tested again on the next line.
    reply = requestUserInfo();
    if (!reply || !succeeded(*reply))
        return stayAtLogin();
    // Without a coupon the second operand is not evaluated, so checkCoupon runs only when one was
    // typed.
    if (OrderPricing::isCouponPresent(m_login.coupon->text())
        && !checkCoupon(m_client, m_model, m_pricing, priceOrder())) {
        // The login has already succeeded at this point, so the session is ended before the
        // customer is sent back. The view has not been switched yet, therefore only the title
        // needs to be restored.
        sendEndSession(QStringLiteral("normal"));
        setEnableControl(true);
        return stayAtLogin();
    }
    showView(Step::UserInformation);
    setEnableControl(true);
}

// Sends the answer to the security question with the e-mail still held in the login field, the
// same one the question was asked for. After a successful reply it names that address in a message
// and returns to the login step.
void OrderingWizard::generateNewPassword()
{
    startProgress();
    if (m_forgotPassword.answer->text().isEmpty()) {
        alert(QStringLiteral("OOP_ENTER_SECRET_ANS"));
        return;
    }
    setTitle(Step::Login);
    m_status.bar->setValue(90);
    updateCommunicationProgressBar(0, QStringLiteral("Security Answer Request"));
    const QString email = m_login.email->text();
    const std::optional<QString> reply = send(
        requests().getSecurityAnswerRequest(email, m_forgotPassword.answer->text()));
    if (!reply || !succeeded(*reply))
        return;
    // The e-mail follows the message directly; it is substituted, never read as a format.
    const QString notice = platform::Strings::localized(
                               QStringLiteral("OOP_NEW_PASSWORD_GENERATED"))
                               .replace(QLatin1Char('%'), QStringLiteral("%%"))
        + QStringLiteral("%@");
    platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Message"), notice,
                             {email})
        .run();
    // Brings the box back in line with m_blForgotPassword, which loginProcess cleared before
    // asking for the question. The next login then demands a password again.
    m_login.forgotPassword->setChecked(false);
    setEnableControl(true);
    showView(Step::Login);
    resetProgress();
}

// ---- Registration ----

bool OrderingWizard::ValidateRegistrationForm()
{
    const account::RegistrationView& r = m_registration;
    // An empty result means the form is in order; anything else goes to alert as it stands. The
    // values are passed by position, so their order must match the structure the check takes: two
    // swapped strings would still compile.
    const QString fault = account::registrationFault(
        {r.email->text(), r.password->text(), r.confirmPassword->text(), r.secQuestion->text(),
         r.secAnswer->text(), r.address.firstName->text(), r.address.lastName->text(),
         r.address.street->text(), r.address.zip->text(), r.address.city->text(),
         r.address.country->currentText()},
        [this](const QString& zip, const QString& country) {
            // The patterns and the country list belong to the wizard, so the check receives this
            // test as a callback and needs to know neither of them.
            return m_zipPatterns.validateZip(zip, country, m_model.countries());
        });
    if (fault.isEmpty())
        return true;
    alert(fault);
    return false;
}

// Copies the registration form into m_pUserDetailsDict, both passwords included. A caller
// therefore has to run forgetRegistrationPasswords once it has read them, as addNewUserProcess
// does on its valid and its invalid path.
void OrderingWizard::getRegistretionData()
{
    const account::RegistrationView& r = m_registration;
    auto put = [this](const char* key, const QString& value) {
        // Inserting replaces the value under an existing key, so a second attempt with a corrected
        // form leaves nothing of the first behind for these keys.
        m_pUserDetailsDict.insert(QString::fromLatin1(key), value);
    };
    put("EMAIL_ID", r.email->text());
    put("PASSWORD", r.password->text());
    put("CONFIRM_PASSWORD", r.confirmPassword->text());
    put("SEC_Q", r.secQuestion->text());
    put("SEC_ANS", r.secAnswer->text());
    put("SALUTATION", r.address.salutation->currentText());
    // Each row pairs a key with a pointer to a form member, so a further text field needs only a
    // new row in the table. Salutation and country are put separately because they are combo
    // boxes, not line edits.
    for (const auto& [key, field] : kAddressTextKeys)
        put(key, (r.address.*field)->text());
    put("COUNTRY", r.address.country->currentText());
}

// Drops only the two passwords and keeps the other entries. Removing an absent key does nothing,
// so calling this twice is harmless.
void OrderingWizard::forgetRegistrationPasswords()
{
    m_pUserDetailsDict.remove(QStringLiteral("PASSWORD"));
    m_pUserDetailsDict.remove(QStringLiteral("CONFIRM_PASSWORD"));
}

// Creates the account, logs in with it, fetches the stored details and checks the coupon, in that
// order. Each step needs the one before it, and a missing reply ends the chain.
void OrderingWizard::addNewUserProcess()
{
    m_blEndSessionFlag = 2;
    const QString email = m_registration.email->text();
    // A local copy is needed because the dictionary loses its password before the login request
    // further down is built.
    const QString password = m_registration.password->text();
    const bool valid = ValidateRegistrationForm();
    getRegistretionData();
    if (!valid) {
        // Nothing is sent: the passwords stay in their fields only.
        forgetRegistrationPasswords();
        return;
    }
    startProgress();
    updateCommunicationProgressBar(20, QStringLiteral("User Add  Request"));
    UserAddDetails details;
    // These reads must come before forgetRegistrationPasswords; after it, valueOf would return an
    // empty password.
    details.email = valueOf(m_pUserDetailsDict, "EMAIL_ID");
    details.password = valueOf(m_pUserDetailsDict, "PASSWORD");
    details.secQuestion = valueOf(m_pUserDetailsDict, "SEC_Q");
    details.secAnswer = valueOf(m_pUserDetailsDict, "SEC_ANS");
    // The address is taken from the form and not from the dictionary, since postalAddress needs
    // the position chosen in the country list to find the ISO code.
    details.address = postalAddress(m_registration.address);
    const QString userAdd = requests().getUserAddRequest(details);
    // The passwords are needed no longer than for the requests built here.
    forgetRegistrationPasswords();
    std::optional<QString> reply = send(userAdd);
    if (!reply || !succeeded(*reply))
        return;
    // Here the e-mail is remembered only once the server has accepted the new account, whereas
    // loginProcess writes it before its request.
    m_exportSide->writeProfileString(kAccountPreferences, kEmailEntry, email);
    updateCommunicationProgressBar(20, QStringLiteral("User Login  Request"));
    reply = send(requests().getLoginRequest(email, password));
    if (!reply || !succeeded(*reply))
        return;
    if (!requestUserInfo())
        return;
    // A new customer's coupon is checked as an existing customer's is, once the account has
    // logged in. One the server refuses ends the session and brings back the login step, where
    // it was typed, with the new account chosen: it logs in with the coupon put right, or none.
    if (OrderPricing::isCouponPresent(m_login.coupon->text())
        && !checkCoupon(m_client, m_model, m_pricing, priceOrder())) {
        sendEndSession(QStringLiteral("normal"));
        m_login.existingCustomer->setChecked(true);
        // Called explicitly, as checking a button in code does not emit its clicked signal. The
        // e-mail and password fields are set afterwards, so nothing the handler does to them can
        // override these values.
        onLoginRadioBtnClicked();
        m_login.email->setText(email);
        m_login.password->clear();
        setEnableControl(true);
        enter(Step::Login);
        return;
    }
    setTitle(Step::PaymentMethods);
    if (m_order->option == 3) {
        showView(Step::SearchLocation);
    } else {
        showView(Step::PaymentMethods);
        // m_payment may be null; the payment step is then shown without a preselected method.
        if (m_payment)
            m_payment->onVisaClicked();
    }
    setEnableControl(true);
}

// ---- The customer's details ----

bool OrderingWizard::validateUserInfoView()
{
    const account::AddressForm& a = m_userInformation.address;
    // The first value tells whether a salutation is chosen, as a combo box without a selection has
    // the index -1. An empty result means no fault was found.
    const QString fault = account::userInfoFault(
        {a.salutation->currentIndex() >= 0, a.firstName->text(), a.lastName->text(),
         a.street->text(), a.zip->text(), a.city->text(), a.country->currentText()},
        [this](const QString& zip, const QString& country) {
            return m_zipPatterns.validateZip(zip, country, m_model.countries());
        });
    if (fault.isEmpty())
        return true;
    alert(fault);
    return false;
}

// Builds the address for the requests from either form, the registration's or the customer's
// details. It checks nothing, so the form has to be validated beforehand.
PostalAddress OrderingWizard::postalAddress(const account::AddressForm& form) const
{
    PostalAddress a;
    a.salutation = form.salutation->currentText();
    a.firstName = form.firstName->text();
    a.lastName = form.lastName->text();
    a.street = form.street->text();
    a.zip = form.zip->text();
    a.city = form.city->text();
    a.cityPart = form.locality->text();
    a.country = form.country->currentText();
    const QVariantList countries = m_model.countries();
    const int at = form.country->currentIndex();
    // The ISO code is looked up by position, so the country box must list its entries in the order
    // of m_model.countries(). With index 2 the code comes from the third entry. With nothing
    // chosen (-1) or an index past the list, isoCountry keeps its initial value.
    if (at >= 0 && at < countries.size())
        a.isoCountry = countries[at].toMap().value(QStringLiteral("ISO_COUNTRY")).toString();
    a.phone = form.phone->text();
    a.cellularPhone = form.mobile->text();
    a.companyName = form.company->text();
    return a;
}

// Sends the changed details and, once they are accepted, runs the price list update. The payment
// step is entered only when both have succeeded.
void OrderingWizard::updateUserDetails()
{
    m_blEndSessionFlag = 0;
    startProgress();
    if (!validateUserInfoView())
        return;
    m_status.bar->setValue(20);
    updateCommunicationProgressBar(0, QStringLiteral("User Change Request"));
    // One request carries both the address and the changes to the login details; userChangeDetails
    // gathers them from two views.
    const std::optional<QString> reply = send(requests().getUserChangeRequest(userChangeDetails()));
    if (!reply || !succeeded(*reply))
        return;
    // The members are given by position. The two callbacks let the update reach the wizard's
    // payment buttons and price display without knowing the wizard.
    const PriceListUpdate update{m_client,
                                 *m_dialog,
                                 m_model,
                                 m_pricing,
                                 albumCode(),
                                 priceOrder(),
                                 [this] { createPaymentOptionButtons(false); },
                                 [this](const PriceResult& price) { showPrice(price); }};
    bool updated = false;
    {
        const RequestWait wait(*m_dialog, ownViews());
        updated = updatePriceList(update);
    }
    if (!updated)
        return;
    // Copied only after a successful update, so the order gets the limit the model holds then and
    // keeps its former one if the update fails.
    m_order->maxQuantity = m_model.m_iMaxQty;
    if (m_order->option != 3) {
        m_blEndSessionFlag = 2;
        setTitle(Step::PaymentMethods);
        showView(Step::PaymentMethods);
        if (m_payment)
            m_payment->onVisaClicked();
    } else {
        permitedPaymentMethodView();
    }
    resetProgress();
}

// The texts are copied whether or not their box is ticked, with the three flags alongside. The
// password confirmation is left out, because it serves only the form check.
UserChangeDetails OrderingWizard::userChangeDetails() const
{
    const account::ChangeLoginView& c = m_changeLogin;
    UserChangeDetails details;
    details.changeEmail = c.changeEmail->isChecked();
    details.email = c.email->text();
    details.changePassword = c.changePassword->isChecked();
    details.password = c.password->text();
    details.changeSecurityQuestion = c.changeSecurityQuestion->isChecked();
    details.secQuestion = c.secQuestion->text();
    details.secAnswer = c.secAnswer->text();
    details.address = postalAddress(m_userInformation.address);
    return details;
}

// updateUserDetails does not call this check itself, so it has to pass before changed login
// details are sent.
bool OrderingWizard::validateChangeLoginDetails()
{
    const account::ChangeLoginView& c = m_changeLogin;
    const QString fault = account::changeLoginFault(
        {c.changeEmail->isChecked(), c.email->text(), c.changePassword->isChecked(),
         c.password->text(), c.confirmPassword->text(), c.changeSecurityQuestion->isChecked(),
         c.secQuestion->text(), c.secAnswer->text()});
    if (fault.isEmpty())
        return true;
    alert(fault);
    return false;
}

// ---- Shipping address ----

void OrderingWizard::updateShippingAddress()
{
    m_blEndSessionFlag = 2;
    startProgress();
    setTitle(Step::ShippingAddress);
    // An existing customer may have a shipping address on the server. A new one has just filled in
    // the registration form, so that address is offered without a request.
    if (m_blLoginOption) {
        updateCommunicationProgressBar(90, QStringLiteral("Address Info Request"));
        const std::optional<QString> reply = sendAndStore(requests().getAddressInfoRequest(),
                                                          QStringLiteral("AddInfo.xml"));
        if (!reply)
            return;
        // The comparison holds only when readXML gives back the element's own name. An empty
        // optional compares unequal, so a reply without address data falls through to the copy of
        // the customer's own address.
        if (OrderServerClient::readXML(*reply, QStringLiteral("address_data"))
            == QStringLiteral("address_data")) {
            // Reads AddInfo.xml, which sendAndStore has just written, and not the reply in memory.
            readAddressDataXml();
            showView(Step::ShippingAddress);
            return;
        }
        m_shipping.address.copyFrom(m_userInformation.address);
    } else {
        m_shipping.address.copyFrom(m_registration.address);
    }
    showView(Step::ShippingAddress);
}

// ---- The stored replies ----

std::optional<QString> OrderingWizard::sendAndStore(const QString& request, const QString& file)
{
    // The reply's own status is not looked at here. A refused reply is stored and returned like
    // any other, and the caller has to judge it.
    std::optional<QString> reply = send(request);
    if (!reply)
        return std::nullopt;
    // A reply that could not be stored is never read back in place of this one.
    if (!m_client.writeServerResponseInFile(file, *reply)) {
        setEnableControl(true);
        return std::nullopt;
    }
    return reply;
}

// A returned value means only that a reply arrived and was stored, not that the server accepted
// the request. The details form is filled only for error code "0"; a reply without an errorcode
// element counts as not accepted.
std::optional<QString> OrderingWizard::requestUserInfo()
{
    std::optional<QString> reply = sendAndStore(requests().getUserInfoRequest(),
                                                QStringLiteral("UserInfo.xml"));
    if (reply
        && OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString())
            == u"0")
        readUserInfoXml(*reply);
    return reply;
}

// Writes the fields of a stored reply into a form. The form is const, but it holds pointers, so
// the widgets behind them can still be changed.
void OrderingWizard::fillAddress(const account::AddressForm& form,
                                 const account::ReplyFields& fields, bool popupFallsBack)
{
    // The replies use other names than the registration data: city_part fills the locality and
    // cellularphone the mobile number.
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"firstname", form.firstName}, {"lastname", form.lastName},
        {"street", form.street},       {"zip", form.zip},
        {"city", form.city},           {"city_part", form.locality},
        {"phone", form.phone},         {"cellularphone", form.mobile},
        {"company_name", form.company}};
    // A name missing from the reply leaves its field untouched, while one present with an empty
    // value clears it.
    for (const auto& [name, field] : texts)
        if (const auto it = fields.find(QString::fromLatin1(name)); it != fields.end())
            field->setText(*it);
    for (const auto& [name, popup] :
         {std::pair{"salutation", form.salutation}, std::pair{"country", form.country}}) {
        const auto it = fields.find(QString::fromLatin1(name));
        // If the reply has no country, for example, popupFallsBack decides: with true
        // selectTitleOrFirst is called with an empty title, with false the popup keeps its present
        // choice.
        if (it != fields.end() || popupFallsBack)
            account::selectTitleOrFirst(popup, it != fields.end() ? *it : QString());
    }
}

// The argument only decides whether to read at all. The content comes from UserInfo.xml, so
// sendAndStore must have written that file first.
void OrderingWizard::readUserInfoXml(const std::optional<QString>& reply)
{
    if (!reply)
        return;
    TiXmlDocument document;
    if (!backup::load(QStringLiteral("UserInfo.xml"), document)) {
        alert(QStringLiteral("UserInfo.xml File can't Loaded.."));
        return;
    }
    // Without usable fields the form stays as it is. Passing false also keeps the chosen
    // salutation and country when the reply does not name them.
    if (const std::optional<account::ReplyFields> fields = account::userInfoFields(document))
        fillAddress(m_userInformation.address, *fields, false);
}

void OrderingWizard::readAddressDataXml()
{
    TiXmlDocument document;
    if (!backup::load(QStringLiteral("AddInfo.xml"), document)) {
        alert(QStringLiteral("AddrInfo.xml File can't Loaded.."));
        return;
    }
    // Passing true differs from the customer's details: a salutation or country missing from the
    // reply does not leave an earlier choice standing.
    if (const std::optional<account::ReplyFields> fields = account::addressDataFields(document))
        fillAddress(m_shipping.address, *fields, true);
}

// ---- Check boxes and mandatory fields ----

namespace {

// Switches fields between editable and locked. Clearing the style sheet when locking removes the
// white background set here, so the field takes on its inherited look again.
void enableChangeFields(bool on, std::initializer_list<QLineEdit*> fields)
{
    for (QLineEdit* field : fields) {
        field->setEnabled(on);
        field->setFrame(on);
        if (on)
            field->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        else
            field->setStyleSheet(QString());
    }
}

} // namespace

void OrderingWizard::onChangeLoginChkBtnClick()
{
    enableChangeFields(m_changeLogin.changeEmail->isChecked(), {m_changeLogin.email});
}

void OrderingWizard::onChangePasswordChkBtnClick()
{
    // The password and its confirmation are switched together, since the form check takes both.
    enableChangeFields(m_changeLogin.changePassword->isChecked(),
                       {m_changeLogin.password, m_changeLogin.confirmPassword});
}

void OrderingWizard::onChangeSecurityChkBtnClick()
{
    enableChangeFields(m_changeLogin.changeSecurityQuestion->isChecked(),
                       {m_changeLogin.secQuestion, m_changeLogin.secAnswer});
}

void OrderingWizard::onForgotPasswordChkBtnClick()
{
    // loginProcess reads this flag and not the box itself, and clears it when it asks for the
    // security question.
    m_blForgotPassword = m_login.forgotPassword->isChecked();
}

void OrderingWizard::onShippingAddressChkBtnClick()
{
    const bool own = m_shipping.sameAddress->isChecked();
    // The fields are only locked and their contents kept, so unticking the box brings back the
    // same address for editing.
    for (QWidget* control : m_shipping.address.controls())
        control->setEnabled(!own);
}

void OrderingWizard::onAcceptanceButtonClicked()
{
    // Next follows the box in both directions, so withdrawing the acceptance locks it again.
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, m_terms.acceptance->isChecked());
}

// Makes the mandatory fields show their state by colour: yellow while empty, white once filled.
// The colour is set when the text changes, not when this method connects the signal. Optional
// fields such as company or phone are not in the list.
void OrderingWizard::setDeligateForTextField()
{
    const account::RegistrationView& r = m_registration;
    const account::AddressForm& u = m_userInformation.address;
    const std::vector<QLineEdit*> mandatory = {r.email,
                                               r.password,
                                               r.confirmPassword,
                                               r.secQuestion,
                                               r.secAnswer,
                                               r.address.firstName,
                                               r.address.lastName,
                                               r.address.street,
                                               r.address.city,
                                               r.address.zip,
                                               u.firstName,
                                               u.lastName,
                                               u.street,
                                               u.city,
                                               u.zip};
    for (QLineEdit* field : mandatory) {
        // The property marks fields that are already connected. Without it, each further call
        // would add another connection and the handler would run several times per change.
        if (field->property("jorvMandatory").toBool())
            continue;
        field->setProperty("jorvMandatory", true);
        // The field pointer is captured by value because the loop variable is gone when the signal
        // arrives. Giving this as the context ends the connection with the wizard, so the lambda
        // cannot run on a destroyed one.
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            const bool passwords = field == m_registration.password
                || field == m_registration.confirmPassword;
            if (!passwords) {
                field->setStyleSheet(
                    field->text().isEmpty()
                        ? QStringLiteral("QLineEdit { background: rgb(251, 249, 97); }")
                        : QStringLiteral("QLineEdit { background: white; }"));
                return;
            }
            // The two passwords are judged as a pair. With "abc" and "ab" both are yellow, and
            // typing the missing "c" turns both white. Two empty fields are equal but still count
            // as unfilled.
            const bool same = !m_registration.password->text().isEmpty()
                && m_registration.password->text() == m_registration.confirmPassword->text();
            // Both fields are recoloured whichever one changed, as an edit in one can make or
            // break the match for the other.
            for (QLineEdit* pw : {m_registration.password, m_registration.confirmPassword})
                pw->setStyleSheet(
                    same ? QStringLiteral("QLineEdit { background: white; }")
                         : QStringLiteral("QLineEdit { background: rgb(251, 249, 97); }"));
        });
    }
}

// Turns the field white until its next text change colours it anew. A null field is accepted, and
// the answer is true either way.
bool OrderingWizard::textShouldBeginEditing(QLineEdit* field)
{
    if (field)
        field->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    return true;
}

bool OrderingWizard::textShouldEndEditing(QLineEdit* field)
{
    // Leaving a field is treated just like entering it: the text is not examined and editing may
    // always end.
    return textShouldBeginEditing(field);
}

} // namespace ordering
