// The step machine's Back: each step's way back, as the step table names them.
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/wizard/PaymentSteps.h"

#include "platform/Alert.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ordering {

// Takes the wizard back from the step being shown, with the target chosen by the order option, the
// login state and the payment flags. orderingProcess() looks the handler up in the step table and
// calls it after setting m_blEndSessionFlag to 0, so a handler that needs 2 sets it itself.
// Returning true lets orderingProcess() end the progress display. Handlers use enter(), or
// setTitle() and showView() apart when work such as ending the session belongs between them.
bool OrderingWizard::backFromLogin()
{
    enter(Step::OrderTransfer);
    return true;
}

bool OrderingWizard::backFromForgotPassword()
{
    m_login.forgotPassword->setChecked(false);
    enter(Step::Login);
    return true;
}

bool OrderingWizard::backFromRegistration()
{
    setTitle(Step::Login);
    endSession(QStringLiteral("abort"));
    showView(Step::Login);
    return true;
}

bool OrderingWizard::backFromUserInformation()
{
    setTitle(Step::Login);
    endSession(QStringLiteral("normal"));
    // The password and coupon are emptied while the e-mail address stays, so the same user can log
    // in again quickly.
    m_login.password->clear();
    m_login.coupon->clear();
    showView(Step::Login);
    return true;
}

bool OrderingWizard::backFromChangeLoginDetails()
{
    enter(Step::UserInformation);
    return true;
}

bool OrderingWizard::backFromPaymentMethods()
{
    // Unticked first, or the next press of Next on the user information would lead to the login
    // details again.
    m_userInformation.changeLoginDetails->setChecked(false);
    if (!m_blLoginOption) {
        setTitle(Step::Login);
        endSession(QStringLiteral("normal"));
        showView(Step::Login);
    } else if (m_blPermitedPayment) {
        enter(Step::SearchLocation);
    } else {
        enter(Step::UserInformation);
    }
    return true;
}

bool OrderingWizard::backFromShippingAddress()
{
    // Option 3 has a collection point instead of a payment choice before this step.
    enter(m_order->option == 3 ? Step::SearchLocation : Step::PaymentMethods);
    return true;
}

bool OrderingWizard::backFromUpdatedPrice()
{
    viewShow();
    return true;
}

bool OrderingWizard::backFromTerms()
{
    enter(Step::UpdatedPrice);
    m_terms.acceptance->setChecked(false);
    m_blEndSessionFlag = 2;
    return true;
}

bool OrderingWizard::backFromUploading()
{
    using Button = IOrderingDialog::Button;
    // A question: asked with the question style under the title of the step it stops.
    const int answer = platform::Alert::question(QStringLiteral("OOS_UPLOAD_WINDOW_TITLE"),
                                                 QStringLiteral("IDS_DLG_UPLOAD_ABORT_MSG"))
                           .run();
    if (answer == platform::Alert::DefaultReturn) {
        // Both buttons go off, so the stop cannot be asked for a second time while it is under
        // way.
        m_upload->move(UploadState::Sending, UploadState::Stopping);
        m_dialog->setButtonEnabled(Button::Back, false);
        m_dialog->setButtonEnabled(Button::Cancel, false);
    } else {
        // The upload goes on as it is: one that ended or stopped while the question was open
        // stays so.
        m_dialog->setButtonEnabled(Button::Back, true);
    }
    return true;
}

bool OrderingWizard::backFromDisc()
{
    // Option 2 alone has a way back from the disc; for others the press changes nothing.
    if (m_order->option != 2)
        return false;
    if (m_order->formBasedPayment) {
        m_blEndSessionFlag = 2;
        enter(Step::PaymentGateway);
        if (m_payment)
            m_payment->loadPaymentPage();
    } else {
        enter(Step::Terms);
        m_terms.acceptance->setChecked(false);
    }
    return true;
}

bool OrderingWizard::backFromPaymentGateway()
{
    setTitle(Step::Terms);
    m_terms.acceptance->setChecked(false);
    showView(Step::Terms);
    m_dialog->redraw();
    return true;
}

bool OrderingWizard::backFromSearchLocation()
{
    endSession(QStringLiteral("abort"));
    // The search turns Next off until a row is chosen, and the rows of the two target steps do not
    // turn it on again.
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, true);
    emptyCollectionPointSearch();
    enter(m_blLoginOption ? Step::UserInformation : Step::Login);
    return true;
}

void OrderingWizard::viewShow()
{
    const int option = m_order->option;
    if (option != 3 && m_order->formBasedPayment) {
        enter(Step::ShippingAddress);
    } else if (option == 3 && !m_blPermitedPayment) {
        setTitle(Step::SearchLocation);
        emptyCollectionPointSearch();
        showView(Step::SearchLocation);
        m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, false);
    } else {
        enter(Step::PaymentMethods);
    }
}

} // namespace ordering
