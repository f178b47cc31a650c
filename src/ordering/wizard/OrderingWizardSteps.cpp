// The step machine: one table of the steps' titles, buttons, Next and Back, the entry of a step, and
// the Next of each step. The current step is the one whose view the window shows (stepShown).
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/wizard/PaymentSteps.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

namespace ordering {

namespace {

// Drives the wizard from step to step. A press of Next or Back reaches orderingProcess(), which
// finds the current step's row in the table and calls the handler named there. The handler checks
// input, talks to the server where needed and shows the next step through enter(), or through
// setTitle() and showView() when work belongs between the two. Handlers share m_blEndSessionFlag,
// which is set to 0 before each of them runs, and m_stepRunning, which keeps a second press out.
const QString kStepPreferences = QStringLiteral("Preferences");

} // namespace

struct OrderingWizard::StepRow {
    // Tells the reader which step the row is for; the lookup goes by the row's position and does
    // not read it.
    Step step;
    // The localized key of the window title the step is entered with; null: none of its own.
    const char* titleKey;
    StepButtons buttons;
    // Null: the press does nothing on this step.
    bool (OrderingWizard::*next)();
    bool (OrderingWizard::*back)();
};

// Finds a step's row by its number. The rows must stand in the order of the Step values: the
// assertion compares only their count, so two swapped rows would compile and give steps each
// other's title and handlers.
const OrderingWizard::StepRow& OrderingWizard::row(Step step)
{
    using W = OrderingWizard;
    constexpr Turn on = Turn::On;
    constexpr Turn off = Turn::Off;
    // In step order: the title key, the buttons the entry sets (the first step hides Cancel, the
    // login shows it, the updated price lets Next be pressed, the terms wait for the acceptance,
    // the upload lets only Back and Cancel be pressed), Next and Back.
    // clang-format off
    static const StepRow rows[] = {
        {Step::None, nullptr, {}, nullptr, nullptr},
        {Step::OrderTransfer, "OOS_ORDER_TRANSFER_WINDOW_TITLE", {.cancelShown = off},
            &W::nextFromFirstStep, &W::closeDialog},
        {Step::Login, "OOS_LOGIN_WINDOW_TITLE", {.cancelShown = on},
            &W::nextFromLogin, &W::backFromLogin},
        {Step::ForgotPassword, "OOS_FORGOT_PW_WINDOW_TITLE", {},
            &W::nextFromForgotPassword, &W::backFromForgotPassword},
        {Step::Registration, "OOS_USER_REG_WINDOW_TITLE", {},
            &W::nextFromRegistration, &W::backFromRegistration},
        {Step::UserInformation, "OOS_USER_INFO_WINDOW_TITLE", {},
            &W::nextFromUserInformation, &W::backFromUserInformation},
        {Step::ChangeLoginDetails, "OOS_CHANGE_LOGIN_DETAILS_WINDOW_TITLE", {},
            &W::nextFromChangeLoginDetails, &W::backFromChangeLoginDetails},
        {Step::SearchLocation, "OOS_SEARCH_LOCATION_WINDOW_TITLE", {},
            &W::nextFromSearchLocation, &W::backFromSearchLocation},
        {Step::PaymentMethods, "OOS_PAYMENT_OPTION_WINDOW_TITLE", {},
            &W::nextFromPaymentMethods, &W::backFromPaymentMethods},
        {Step::ShippingAddress, "OOS_SHIPPING_ADDR_WINDOW_TITLE", {},
            &W::nextFromShippingAddress, &W::backFromShippingAddress},
        {Step::UpdatedPrice, "OOS_UPDATED_PRICE_WINDOW_TITLE", {.next = on},
            &W::nextFromUpdatedPrice, &W::backFromUpdatedPrice},
        {Step::Terms, "OOS_TERMS_N_CONDITION_WINDOW_TITLE", {.next = off},
            &W::nextFromTerms, &W::backFromTerms},
        {Step::Uploading, "OOS_UPLOAD_WINDOW_TITLE", {.next = off, .back = on, .cancel = on},
            nullptr, &W::backFromUploading},
        {Step::OrderConfirmation, "OOS_ORDER_CONFIRMATION_WINDOW_TITLE", {},
            &W::closeDialog, nullptr},
        {Step::POSOrderConfirmation, "OOS_ORDER_CONFIRMATION_WINDOW_TITLE", {},
            &W::closeDialog, nullptr},
        {Step::PaymentGateway, "OOS_PAYMENT_INFORMATION_WINDOW_TITLE", {},
            &W::closeDialog, &W::backFromPaymentGateway},
        {Step::Disc, "OOS_CD_DVD_WINDOW_TITLE", {},
            &W::nextFromDisc, &W::backFromDisc},
    };
    // clang-format on
    static_assert(std::size(rows) == kStepCount);
    return rows[std::size_t(step)];
}

// Runs the one handler for the pressed button. A handler that returns true has its progress
// display ended here; one that returns false does not.
void OrderingWizard::orderingProcess()
{
    if (!m_dialog || m_stepRunning)
        return;
    // One step at a time: while this one's requests wait, a further press does nothing.
    m_stepRunning = true;
    // Reset before the handler runs, so a handler wanting another value has to set it on each
    // press.
    m_blEndSessionFlag = 0;
    m_status.bar->setMaximum(100);
    m_status.bar->setValue(10);
    hideProgress();
    const StepRow& current = row(m_step);
    // Taken from the table before the call, because the handler may change the current step.
    const auto handler = m_dialog->nextButtonClicked() ? current.next : current.back;
    if (handler && (this->*handler)())
        endStepProgress();
    m_stepRunning = false;
}

// ---- Entering a step ----

void OrderingWizard::setTitle(Step step)
{
    if (const char* key = row(step).titleKey)
        m_dialog->setWindowTitle(platform::Strings::localized(key));
}

// Touches only the buttons the row names; one marked Keep stays as the previous step left it, so
// handlers may have to set it themselves.
void OrderingWizard::applyButtons(const StepButtons& buttons)
{
    using Button = IOrderingDialog::Button;
    const auto apply = [this](Turn turn, Button button) {
        if (turn != Turn::Keep)
            m_dialog->setButtonEnabled(button, turn == Turn::On);
    };
    apply(buttons.next, Button::Next);
    apply(buttons.back, Button::Back);
    apply(buttons.cancel, Button::Cancel);
    if (buttons.cancelShown != Turn::Keep)
        m_dialog->setCancelShown(buttons.cancelShown == Turn::On);
}

void OrderingWizard::enter(Step step)
{
    setTitle(step);
    showView(step);
}

// Shows a step without changing the title, so callers that skip enter() must have set it already.
void OrderingWizard::showView(Step step)
{
    applyButtons(row(step).buttons);
    m_dialog->showStep(view(step));
}

// ---- Next ----

bool OrderingWizard::nextFromFirstStep()
{
    m_login.email->setText(
        m_exportSide->getProfileString(kStepPreferences, QStringLiteral("COS Email ID"), {}));
    m_login.password->clear();
    m_login.coupon->clear();
    enter(Step::Login);
    // The table row for the login makes Cancel visible but does not enable it.
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Cancel, true);
    return true;
}

bool OrderingWizard::nextFromLogin()
{
    loginProcess();
    return true;
}

bool OrderingWizard::nextFromForgotPassword()
{
    generateNewPassword();
    return true;
}

bool OrderingWizard::nextFromRegistration()
{
    addNewUserProcess();
    return true;
}

bool OrderingWizard::nextFromUserInformation()
{
    orderChanged();
    if (m_userInformation.changeLoginDetails->isChecked())
        enter(Step::ChangeLoginDetails);
    else
        updateUserDetails();
    return true;
}

bool OrderingWizard::nextFromSearchLocation()
{
    orderChanged();
    // A negative row means nothing is selected; the user is told and stays on this step.
    if (m_search.selectedRow() < 0) {
        alert(QStringLiteral("COS_SEARCH_AND_SELECT_POSTCODE"));
        return false;
    }
    // With no permitted payment methods there is nothing to choose, and the wizard goes straight
    // to the price.
    if (m_model.m_pOrderingDetailsXMLDict.value(QStringLiteral("PERMITED_PAYMETHODS_ARRAY"))
            .toList()
            .isEmpty()) {
        showUpdatedPrice();
        return true;
    }
    setTitle(Step::PaymentMethods);
    // Created before the view is shown, so the step appears with its buttons. This also updates
    // m_blPermitedPayment, which Back and the confirmation read.
    createPaymentOptionButtons(true);
    showView(Step::PaymentMethods);
    if (m_payment)
        m_payment->onVisaClicked();
    return true;
}

bool OrderingWizard::nextFromChangeLoginDetails()
{
    orderChanged();
    // Checked before the request, so bad input is never sent.
    if (!validateChangeLoginDetails())
        return false;
    m_blEndSessionFlag = 2;
    startProgress();
    updateCommunicationProgressBar(90, QStringLiteral("User Change Request"));
    setTitle(Step::PaymentMethods);
    const std::optional<QString> reply = send(requests().getUserChangeRequest(userChangeDetails()));
    // Both a missing reply and one that reports an error keep the user from going on.
    if (!reply || !succeeded(*reply))
        return false;
    platform::Alert::message(platform::AlertStyle::Critical, QString(),
                             QStringLiteral("OOP_LOGIN_DETAILS_CHANGED"))
        .run();
    enterPaymentOrCollectionPoint();
    return true;
}

bool OrderingWizard::nextFromPaymentMethods()
{
    orderChanged();
    m_blEndSessionFlag = 2;
    const QString method = m_payment ? m_payment->selectedPaymentTitle() : QString();
    // Titles are compared in the user's language, so the payment side must take its titles from
    // the same localized keys. Bill, cash on delivery and option 3 skip the shipping address;
    // without a payment side the title is empty and the option decides.
    if (method == platform::Strings::localized(QStringLiteral("NAME_BILL"))
        || method == platform::Strings::localized(QStringLiteral("NAME_CASH_ON_DEL"))
        || m_order->option == 3)
        showUpdatedPrice();
    else
        updateShippingAddress();
    return true;
}

bool OrderingWizard::nextFromShippingAddress()
{
    orderChanged();
    m_blEndSessionFlag = 2;
    showUpdatedPrice();
    return true;
}

// The price list must be read before the price is worked out, and both happen before the view
// appears, so it opens with the new total.
void OrderingWizard::showUpdatedPrice()
{
    setTitle(Step::UpdatedPrice);
    m_model.readPriceListXMLFile(albumCode());
    calculateAlbumPriceWithDiscount();
    showView(Step::UpdatedPrice);
}

bool OrderingWizard::nextFromUpdatedPrice()
{
    m_blEndSessionFlag = 2;
    if (m_payment)
        m_payment->loadTermsPage(QStringLiteral("termsandconditions.html"));
    enter(Step::Terms);
    m_dialog->redraw();
    return true;
}

bool OrderingWizard::nextFromTerms()
{
    // Nothing is declared without the acceptance.
    if (!m_terms.acceptance->isChecked())
        return false;
    m_blEndSessionFlag = 2;
    termsAndConditionView();
    m_exportSide->showLocalCopyFolder();
    return true;
}

bool OrderingWizard::nextFromDisc()
{
    if (m_exportSide->writeOrderDisc())
        return true;
    // A failed disc gives the controls back, so the user can try again from the same step.
    setEnableControl(true);
    return false;
}

// Serves as Next or Back for steps that end the wizard. It returns false so that orderingProcess()
// leaves the progress display of the closed window alone.
bool OrderingWizard::closeDialog()
{
    m_dialog->closeWindow();
    return false;
}

// Option 3 goes to the collection point search and others to the payment methods. That second way
// sets no title, so the caller must have done so.
void OrderingWizard::enterPaymentOrCollectionPoint()
{
    if (m_order->option == 3) {
        permitedPaymentMethodView();
        return;
    }
    showView(Step::PaymentMethods);
    if (m_payment)
        m_payment->onVisaClicked();
}

void OrderingWizard::createPaymentOptionButtons(bool permitted)
{
    // Stays false without a payment side; otherwise it takes that side's answer on whether buttons
    // were created.
    m_blPermitedPayment = m_payment && m_payment->createPaymentOptionButtons(permitted);
}

void OrderingWizard::permitedPaymentMethodView()
{
    enter(Step::SearchLocation);
    // Off until tableViewSelectionDidChange() reports a chosen row.
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, false);
}

void OrderingWizard::emptyCollectionPointSearch()
{
    m_search.zip->clear();
    m_search.city->clear();
    m_search.allLocations->setChecked(false);
    m_pLocationArray.clear();
    // Reloading from the emptied list clears the rows still shown in the table.
    m_search.reloadData(m_pLocationArray);
}

} // namespace ordering
