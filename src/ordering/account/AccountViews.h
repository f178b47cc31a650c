// The customer-account steps' views: login, forgotten password, registration, the customer's
// details, the change of login details and the shipping address. Plain widgets with the
// controls' names; the wizard fills, reads and shows them.
#pragma once

#include <QString>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ordering::account {

// The eleven address controls of the registration, the customer's details and the shipping
// address, in the order of the forms.
struct AddressForm {
    QComboBox* salutation = nullptr;
    QLineEdit* firstName = nullptr;
    QLineEdit* lastName = nullptr;
    QLineEdit* company = nullptr;
    QLineEdit* street = nullptr;
    QLineEdit* locality = nullptr;
    QLineEdit* city = nullptr;
    QLineEdit* zip = nullptr;
    QComboBox* country = nullptr;
    QLineEdit* mobile = nullptr;
    QLineEdit* phone = nullptr;

    std::vector<QWidget*> controls() const;
    // Each text field takes the other form's text, each pop-up selects the item with the same
    // title.
    void copyFrom(const AddressForm& other) const;
};

struct LoginView {
    QWidget* view = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* coupon = nullptr;
    QCheckBox* forgotPassword = nullptr; // m_pLoginForgotPasswordChkBtn
    QButtonGroup* choice = nullptr;      // m_pLoginRadioBtn
    QRadioButton* existingCustomer = nullptr;
    QRadioButton* newCustomer = nullptr;
};

struct ForgotPasswordView {
    QWidget* view = nullptr;
    QLineEdit* question = nullptr; // m_pForgotPWSecQTextfield
    QLineEdit* answer = nullptr;   // m_pForgotPWSecAnsTextfield
};

struct RegistrationView {
    QWidget* view = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* confirmPassword = nullptr;
    QLineEdit* secQuestion = nullptr;
    QLineEdit* secAnswer = nullptr;
    AddressForm address;
};

struct UserInformationView {
    QWidget* view = nullptr;
    AddressForm address;
    QCheckBox* changeLoginDetails = nullptr; // m_pChangeLoginDetailsCheckBtn
};

struct ChangeLoginView {
    QWidget* view = nullptr;
    QCheckBox* changeEmail = nullptr; // m_pChangeEmailCheckButton
    QLineEdit* email = nullptr;
    QCheckBox* changePassword = nullptr; // m_pChangePasswordCheckButton
    QLineEdit* password = nullptr;
    QLineEdit* confirmPassword = nullptr;
    QCheckBox* changeSecurityQuestion = nullptr; // m_pChangeSecurityQCheckButton
    QLineEdit* secQuestion = nullptr;
    QLineEdit* secAnswer = nullptr;

    // The five fields, in the order above.
    std::vector<QLineEdit*> fields() const;
};

struct ShippingAddressView {
    QWidget* view = nullptr;
    AddressForm address;
    QCheckBox* sameAddress = nullptr; // m_pShippingAddrCheckBtn
};

LoginView buildLoginView();
ForgotPasswordView buildForgotPasswordView();
RegistrationView buildRegistrationView();
UserInformationView buildUserInformationView();
ChangeLoginView buildChangeLoginView();
ShippingAddressView buildShippingAddressView();

// Selects the pop-up's item with the title; without one, its first item.
void selectTitleOrFirst(QComboBox* popup, const QString& title);

} // namespace ordering::account
