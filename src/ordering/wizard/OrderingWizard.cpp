// The wizard's start, its views, the communication progress and the exchange with the order
// server that every step shares.
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/wizard/PaymentSteps.h"
#include "ordering/wizard/RequestWait.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace ordering {

namespace {

QString localized(const char* key)
{
    return platform::Strings::localized(key);
}

} // namespace

// Without a payment part offers() refuses every option, and buildSteps puts placeholders where the
// two payment steps would be.
OrderingWizard::OrderingWizard(std::unique_ptr<IPaymentSteps> payment)
    : today([] { return QDate::currentDate(); })
    , m_payment(std::move(payment))
{
    // The client reports its progress through these callbacks. They capture this, which holds
    // because m_client is a member and so ends with the wizard.
    m_client.updateCommunicationProgressBar = [this](double percent, const QString& status) {
        updateCommunicationProgressBar(percent, status);
    };
    m_client.setEnableControl = [this](bool enabled) { setEnableControl(enabled); };
    startUpload = [this] { requestUploadList(); };
}

// m_payment is declared ahead of m_client and m_model, and members are destroyed in reverse order.
// Without the reset it would go last, after the client and the model it was given by reference.
OrderingWizard::~OrderingWizard()
{
    // The payment part's pages may still report to the client and the model: it goes first.
    m_payment.reset();
}

// Options 2 to 4 are the online ones: with a payment part offers(3) is true, offers(1) and
// offers(5) are false.
bool OrderingWizard::offers(int option) const
{
    return option >= 2 && option <= 4 && m_payment != nullptr;
}

// Keeps addresses only, so the dialog, its export side and the order must outlive their use here.
// The three are set together, which is why initializeOnlineOrdering tests m_dialog alone before it
// uses all of them.
void OrderingWizard::attach(IOrderingDialog& dialog, IOrderExportSide& exportSide,
                            OrderContext& order)
{
    m_dialog = &dialog;
    m_exportSide = &exportSide;
    m_order = &order;
}

// May run again for a further order: the views are built on the first call, the rest is put back
// to its start on each. False without a dialog, or when the ordering details or the price list
// cannot be read; whatever follows the failed read is then left undone.
bool OrderingWizard::initializeOnlineOrdering()
{
    if (!m_dialog)
        return false;
    // The login view's slot marks the steps as built. A second pass would add every view to the
    // dialog again and connect each action twice, so that one click ran its handler twice.
    if (!m_views[std::size_t(Step::Login)]) {
        buildSteps();
        connectActions();
        keepOneWindowHeight();
    }
    m_client.setUrlPrefix(m_order->urlPrefix);
    m_client.setSubKey(m_order->subKey);
    for (QWidget* step : ownViews())
        step->hide();
    initializeControls();
    // This read comes before the maximum quantity, the payment buttons and the country pop-ups, as
    // they are set from the model.
    if (!m_model.readOrderingDetailXMLFile())
        return false;
    m_order->maxQuantity = m_model.m_iMaxQty;
    createPaymentOptionButtons(false);
    const QVariantList countries = m_model.countries();
    fillCountryPopupButton(countries,
                           {m_registration.address.country, m_userInformation.address.country,
                            m_shipping.address.country});
    // Emptied before the price is calculated below, since showPrice writes the processing and the
    // discount only when the price has them; a text of an earlier order would otherwise stay.
    for (QLineEdit* field : {m_updatedPrice.price, m_updatedPrice.total, m_updatedPrice.processing,
                             m_updatedPrice.discount, m_updatedPrice.totalPrice})
        field->clear();
    m_pricing.m_blIsCouponConditionPresent = false;
    m_pricing.m_blIsCouponApplicable = false;
    if (!m_model.readPriceListXMLFile(albumCode()))
        return false;
    // Needs the price list read just above, and fills the fields cleared before it.
    calculateAlbumPriceWithDiscount();
    m_blForgotPassword = false;
    m_dialog->setCancelShown(false);
    m_updatedPrice.note->setText(localized("MSG_UPDATED_PRICE"));
    m_strPaymentType = localized("VISA");
    m_order->updatePriceList = false;
    m_upload->set(UploadState::NotDone);
    m_blEndSessionFlag = 0;
    hideProgress();
    m_pricing.reset();
    m_blPermitedPayment = false;
    setDeligateForTextField();
    return true;
}

void OrderingWizard::initializeControls()
{
    m_exportSide->updatedPriceCopiesField()->setText(QStringLiteral("1"));
    m_blLoginOption = true;
    m_login.existingCustomer->setChecked(true);
    // One translated text holds all salutations, parted by commas: "A,B" gives the two items "A"
    // and "B". A blank after a comma would become part of the item.
    const QStringList salutations = localized("Array_of_Salutation").split(QLatin1Char(','));
    for (QComboBox* popup : {m_registration.address.salutation,
                             m_userInformation.address.salutation, m_shipping.address.salutation}) {
        // The controls are set up again for each order; without the clear the salutations would be
        // listed twice.
        popup->clear();
        popup->addItems(salutations);
    }
    m_userInformation.changeLoginDetails->setChecked(false);
    m_shipping.sameAddress->setChecked(true);
    m_terms.acceptance->setChecked(false);
    m_terms.softwareUpdate->setChecked(false);
    for (QCheckBox* box :
         {m_changeLogin.changeEmail, m_changeLogin.changePassword,
          m_changeLogin.changeSecurityQuestion, m_login.forgotPassword, m_search.allLocations})
        box->setChecked(false);
    // Set here and not left to the boxes' handlers: toggled is emitted only when a box changes, so
    // boxes that were unchecked already would leave the fields as they are.
    for (QLineEdit* field : m_changeLogin.fields()) {
        field->setEnabled(false);
        field->setFrame(false);
    }
    // Goes with the "same address" box checked above: the address is locked while it is taken
    // over. A box that was checked before emits no toggled, so the lock is set directly.
    for (QWidget* control : m_shipping.address.controls())
        control->setEnabled(false);
}

// Runs once, and its order matters: the payment part is attached before it is asked for its terms
// pane, its order link pane and its two views, and the own views enter the dialog before the
// payment slots are filled.
void OrderingWizard::buildSteps()
{
    m_login = account::buildLoginView();
    m_forgotPassword = account::buildForgotPasswordView();
    m_registration = account::buildRegistrationView();
    m_userInformation = account::buildUserInformationView();
    m_changeLogin = account::buildChangeLoginView();
    m_shipping = account::buildShippingAddressView();
    m_search = locations::buildSearchLocationView();
    // The payment part takes its own views into the dialog: each exists once.
    if (m_payment)
        m_payment->attach({*m_dialog, *m_exportSide, *m_order, m_client, m_model,
                           [this] { orderChanged(); },
                           [this] { setONLineMailOrderConfirmmationView(); }});
    m_updatedPrice = wizardviews::buildUpdatedPriceView(m_exportSide->updatedPriceCopiesField());
    m_terms = wizardviews::buildTermsView(m_payment ? m_payment->termsPane() : nullptr);
    m_uploading = buildUploadingView();
    m_confirmation = wizardviews::buildOrderConfirmationView(m_payment ? m_payment->orderLinkPane()
                                                                       : nullptr);
    m_posConfirmation = wizardviews::buildPOSOrderConfirmationView();
    // The slots of None, OrderTransfer and Disc are never filled; view() asks the dialog for the
    // last two.
    const auto put = [this](Step step, QWidget* view) { m_views[std::size_t(step)] = view; };
    put(Step::Login, m_login.view);
    put(Step::ForgotPassword, m_forgotPassword.view);
    put(Step::Registration, m_registration.view);
    put(Step::UserInformation, m_userInformation.view);
    put(Step::ChangeLoginDetails, m_changeLogin.view);
    put(Step::SearchLocation, m_search.view);
    put(Step::ShippingAddress, m_shipping.view);
    put(Step::UpdatedPrice, m_updatedPrice.view);
    put(Step::Terms, m_terms.view);
    put(Step::Uploading, m_uploading.view);
    put(Step::OrderConfirmation, m_confirmation.view);
    put(Step::POSOrderConfirmation, m_posConfirmation.view);
    // The two payment slots are still empty here, so ownViews leaves them out. Filled earlier, the
    // payment part's views would be added to the dialog a second time.
    for (QWidget* step : ownViews())
        m_dialog->addStep(step);
    // The payment part's two steps are in the dialog already.
    put(Step::PaymentMethods,
        m_payment ? m_payment->paymentMethodsView()
                  : wizardviews::buildPlaceholderStep("m_pPaymentMethodsView",
                                                      "OOS_PAYMENT_OPTION_WINDOW_TITLE"));
    put(Step::PaymentGateway,
        m_payment ? m_payment->paymentGatewayView()
                  : wizardviews::buildPlaceholderStep("m_pPAymentGatwayView",
                                                      "OOS_PAYMENT_INFORMATION_WINDOW_TITLE"));
    // The placeholders were made here and nobody has added them yet, unlike the views of a payment
    // part.
    if (!m_payment) {
        m_dialog->addStep(view(Step::PaymentMethods));
        m_dialog->addStep(view(Step::PaymentGateway));
    }
    m_status = wizardviews::buildStatusArea();
    m_dialog->addStatusArea(m_status.area);
}

// Empty slots are skipped, so the list is empty before buildSteps. Once that has run it holds the
// two payment views as well, which are therefore hidden with the others at the start of an order.
std::vector<QWidget*> OrderingWizard::ownViews() const
{
    std::vector<QWidget*> views;
    for (std::size_t at = 0; at < kStepCount; ++at)
        if (m_views[at])
            views.push_back(m_views[at]);
    return views;
}

// Works out what the window needs besides its step and adds the tallest step to it. Does nothing
// when the first step has no window around it or no step is shown to measure by.
void OrderingWizard::keepOneWindowHeight()
{
    QWidget* first = view(Step::OrderTransfer);
    QWidget* window = first ? first->window() : nullptr;
    if (!window || window == first)
        return;
    // The minimum size hint comes from the layout and does not count a minimum height set on the
    // step itself, so the larger of the two is taken. Without a layout the hint is -1 and the
    // minimum height decides.
    const auto needs = [](const QWidget* step) {
        return std::max(step->minimumHeight(), step->minimumSizeHint().height());
    };
    int tallest = 0;
    const QWidget* shown = nullptr;
    // Starts at 1 to pass over None. The dialog's own first and disc steps are measured too, as
    // view() covers them.
    for (std::size_t at = 1; at < kStepCount; ++at) {
        if (const QWidget* step = view(Step(at))) {
            tallest = std::max(tallest, needs(step));
            if (!step->isHidden())
                shown = step;
        }
    }
    if (!shown)
        return;
    // The window holds the step it shows and the rest of it (buttons, margins) around the step.
    const int around = window->minimumSizeHint().height() - needs(shown);
    // With a window that needs 520 and a shown step that needs 400, 120 lie around the step; a
    // tallest step of 600 then makes the minimum 720.
    window->setMinimumHeight(around + tallest);
}

// The dialog's two steps are asked for on each call and are null before attach. Every other step
// comes from its slot, null until buildSteps has filled it.
QWidget* OrderingWizard::view(Step step) const
{
    if (step == Step::OrderTransfer)
        return m_dialog ? m_dialog->firstStep() : nullptr;
    if (step == Step::Disc)
        return m_dialog ? m_dialog->discStep() : nullptr;
    return m_views[std::size_t(step)];
}

// Finds the step from its view, so m_step follows what the window shows. A null or unknown view
// gives None; the test of shown is needed because view() is null for steps not built yet and a
// null would match the first of them.
void OrderingWizard::stepShown(const QWidget* shown)
{
    m_step = Step::None;
    for (std::size_t at = 1; at < kStepCount; ++at)
        if (shown && view(Step(at)) == shown)
            m_step = Step(at);
}

// clicked comes from a press, toggled also from setChecked in code. So the resets in
// initializeControls reach the handlers of the toggled boxes when a box changes, but not those of
// the forgotten password, the acceptance or the software update.
void OrderingWizard::connectActions()
{
    connect(m_login.choice, &QButtonGroup::buttonClicked, this,
            [this] { onLoginRadioBtnClicked(); });
    connect(m_login.forgotPassword, &QCheckBox::clicked, this,
            [this] { onForgotPasswordChkBtnClick(); });
    connect(m_changeLogin.changeEmail, &QCheckBox::toggled, this,
            [this] { onChangeLoginChkBtnClick(); });
    connect(m_changeLogin.changePassword, &QCheckBox::toggled, this,
            [this] { onChangePasswordChkBtnClick(); });
    connect(m_changeLogin.changeSecurityQuestion, &QCheckBox::toggled, this,
            [this] { onChangeSecurityChkBtnClick(); });
    connect(m_shipping.sameAddress, &QCheckBox::toggled, this,
            [this] { onShippingAddressChkBtnClick(); });
    connect(m_terms.acceptance, &QCheckBox::clicked, this, [this] { onAcceptanceButtonClicked(); });
    connect(m_terms.softwareUpdate, &QCheckBox::clicked, this,
            [this] { onSoftwareUpdateCheckBtnClicked(); });
    connect(m_terms.print, &QPushButton::clicked, this, [this] { onPrintBtnClicked(); });
    connect(m_status.print, &QPushButton::clicked, this, [this] { onPrintBtnClicked(); });
    connect(m_search.search, &QPushButton::clicked, this, [this] { onSearchLocationBtnClicked(); });
    connect(m_search.table, &QTableWidget::itemSelectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
}

// The choice is told by the button's visible text, so the login view has to label that button with
// this same key. With no button checked the option is false.
void OrderingWizard::onLoginRadioBtnClicked()
{
    m_blLoginOption = m_login.choice->checkedButton()
        && m_login.choice->checkedButton()->text() == localized("OOS_LOGIN_RADIO_BTN_TITLE");
}

// Offers the e-mail address kept in the preferences but never a password, which has to be typed
// again each time.
void OrderingWizard::showLoginViewAfterExportCompleted()
{
    if (!m_dialog)
        return;
    m_login.email->setText(m_exportSide->getProfileString(QStringLiteral("Preferences"),
                                                          QStringLiteral("COS Email ID"), {}));
    m_login.password->clear();
    enter(Step::Login);
    m_dialog->setNavigationEnabled(true);
    hideProgress();
}

// Also the client's setEnableControl callback. Either value hides and empties the progress, so
// disabling the controls clears the bar too.
void OrderingWizard::setEnableControl(bool enabled)
{
    if (m_dialog)
        m_dialog->setNavigationEnabled(enabled);
    resetProgress();
}

void OrderingWizard::updateCommunicationProgressBar(double increment, const QString& status)
{
    // Past the end the bar stays full (a value out of its range would be ignored).
    m_status.bar->setValue(
        std::min(m_status.bar->value() + int(increment), m_status.bar->maximum()));
    m_status.text->setText(status);
    // The request that follows blocks the step: bar and text are drawn now.
    m_status.bar->repaint();
    m_status.text->repaint();
}

// Despite its name percent is an increment here as well: a bar at 10 that is given 30 stands at
// 40.
void OrderingWizard::updateCommunicationProgress(double percent, const QString& status)
{
    m_status.bar->show();
    m_status.text->show();
    updateCommunicationProgressBar(percent, status);
}

// Sets the bar outright, so the increments of the step that follows count from 10 whatever an
// earlier step left.
void OrderingWizard::startProgress()
{
    m_status.bar->setMaximum(100);
    m_status.bar->setValue(10);
    m_status.bar->show();
    m_status.text->show();
}

void OrderingWizard::hideProgress()
{
    m_status.bar->hide();
    m_status.text->hide();
}

// The increment of 0 leaves the bar's value where it is; resetProgress is the one that puts it
// back to 0.
void OrderingWizard::endStepProgress()
{
    updateCommunicationProgressBar(0, QString());
    hideProgress();
}

void OrderingWizard::resetProgress()
{
    hideProgress();
    m_status.bar->setValue(0);
    m_status.text->clear();
}

// Empties the registration form, and only while the login or the customer's details are shown; at
// any other step the call changes nothing.
void OrderingWizard::ClearTextField()
{
    if (m_step != Step::UserInformation && m_step != Step::Login)
        return;
    const account::RegistrationView& r = m_registration;
    for (QLineEdit* field :
         {r.email, r.password, r.confirmPassword, r.secQuestion, r.secAnswer, r.address.firstName,
          r.address.lastName, r.address.company, r.address.street, r.address.locality,
          r.address.city, r.address.zip, r.address.mobile, r.address.phone})
        field->clear();
    // The pop-ups start at their first item: a pop-up shows a choice, never an empty title (the
    // form checks neither, and an empty one was sent as the customer's salutation and country).
    r.address.salutation->setCurrentIndex(r.address.salutation->count() > 0 ? 0 : -1);
    r.address.country->setCurrentIndex(r.address.country->count() > 0 ? 0 : -1);
    // At the login step itself the address and password just typed are kept.
    if (m_step == Step::UserInformation) {
        m_login.email->clear();
        m_login.password->clear();
    }
}

// An upload that is being given up no longer counts, nor does one that is done.
bool OrderingWizard::uploading() const
{
    const UploadState state = m_upload->state();
    return state == UploadState::Sending || state == UploadState::Completing;
}

// True when the window may close now, false when it has to stay: the user chose to go on, a
// confirmation arrived meanwhile, or the server's final answer is still awaited. A held
// confirmation is shown whichever way the question was answered.
bool OrderingWizard::cancelUpload()
{
    bool completing = false;
    const bool stop = askWhetherToStop(
        QStringLiteral("IDS_TITLE_EXPORT"), QStringLiteral("IDS_DLG_UPLOAD_ABORT_AND_EXIT_MSG"),
        [this, &completing] {
            // Read before the upload is told to give up, as that may change the state the rest of
            // the method decides by.
            completing = m_upload->state() == UploadState::Completing;
            // The order is given up: the page in transit is not finished first.
            if (const std::shared_ptr<PageUploadJob> job = uploadJob())
                job->giveUp();
            else
                m_upload->move(UploadState::Sending, UploadState::GivingUp);
        });
    // Every page arrived while the question was open: the order is complete, and the window shows
    // its confirmation instead of closing.
    if (showHeldConfirmation() || !stop)
        return false;
    updateCommunicationProgress(100, QStringLiteral("EndSession Request"));
    if (completing) {
        // The server's answer whether every page arrived is on its way and decides: the
        // confirmation, or the window closes (returnToTerms).
        m_closeWhenUploadEnds = true;
        using Button = IOrderingDialog::Button;
        for (const Button button : {Button::Next, Button::Back, Button::Cancel})
            m_dialog->setButtonEnabled(button, false);
        return false;
    }
    // An upload that ended at the terms while the question was open left the session open.
    if (m_upload->state() == UploadState::Done)
        sendEndSession(QStringLiteral("abort"));
    return true;
}

// Without a session ID there is nothing to end and no request goes out. The reply is dropped, so a
// failure does not stop the caller.
void OrderingWizard::sendEndSession(const QString& reason)
{
    if (m_client.m_strOCSID)
        send(requests().getEndSessionRequest(reason));
}

// The bar is filled before the request because sending blocks the step; it is shown even when
// there is no session to end.
void OrderingWizard::endSession(const QString& mode)
{
    m_status.bar->show();
    m_status.text->show();
    updateCommunicationProgressBar(100, QStringLiteral("End Session Request"));
    sendEndSession(mode);
}

// Returns the server's reply whatever its error code, so a caller must still read the code. The
// text is empty when there is no dialog, no reply or the reply could not be stored; the order
// number is cleared first and stays empty unless the code is "0".
QString OrderingWizard::sendOrderFinish()
{
    if (!m_dialog)
        return {};
    m_confirmation.number->clear();
    const std::optional<QString> reply = sendAndStore(
        requests().getOrderFinishRequest(m_payment ? m_payment->accountInfo() : std::nullopt),
        QStringLiteral("OrderFinish.xml"));
    if (!reply)
        return {};
    // The disc order's number names its folder on the disc; its order text goes beside the pages.
    if (OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString())
        == u"0") {
        m_confirmation.number->setText(
            OrderServerClient::readXML(*reply, QStringLiteral("ord_id")).value_or(QString()));
        decodeOrderTxt(
            OrderServerClient::readXML(*reply, QStringLiteral("ordertxt")).value_or(QString()));
    }
    return *reply;
}

// Compares exactly, so "de" does not match an entry "DE". The countries come from the ordering
// details, which must have been read before.
bool OrderingWizard::isCountryPresentInOrderingDetails(const QString& isoCode) const
{
    for (const QVariant& entry : m_model.countries())
        if (entry.toMap().value(QStringLiteral("ISO_COUNTRY")).toString() == isoCode)
            return true;
    return false;
}

bool OrderingWizard::validateOfflineZip(const QString& zip, const QString& isoCode) const
{
    return m_zipPatterns.validateZipOfIsoCode(zip, isoCode, m_model.countries());
}

// Empty without an order or an album. The qualified call reaches the free function, which the
// member of the same name hides.
QString OrderingWizard::albumCode() const
{
    const CAlbumManager* album = m_order ? m_order->album : nullptr;
    return album ? ordering::albumCode(*album) : QString();
}

// Needs an attached order. The coupon field exists only once the login view is built; until then
// the code is empty.
PriceOrder OrderingWizard::priceOrder() const
{
    PriceOrder order;
    order.m_iQty = m_order->quantity;
    order.m_iInputSource = m_order->inputSource;
    order.m_iDeliveryType = m_order->deliveryType;
    order.couponCode = m_login.coupon ? m_login.coupon->text() : QString();
    return order;
}

// Names Done as the state to leave, where initializeOnlineOrdering sets NotDone outright. The
// payment part gets this as a callback, to report changes made on its own pages.
void OrderingWizard::orderChanged()
{
    m_upload->move(UploadState::Done, UploadState::NotDone);
}

void OrderingWizard::calculateAlbumPriceWithDiscount()
{
    if (m_order)
        showPrice(m_pricing.calculateAlbumPriceWithDiscount(m_model, priceOrder()));
}

// The first step's prices go through the export side, the updated-price step's straight into its
// fields, which are skipped while that view is not built.
void OrderingWizard::showPrice(const PriceResult& price)
{
    IOrderExportSide::OrderTransferPrices shown;
    shown.unitPrice = price.unitPrice;
    shown.total = price.articleTotal;
    shown.processing = price.processingPrice;
    // Left unset otherwise, which tells the first step that there is no discount to show.
    if (price.discountShown)
        shown.discount = price.discount;
    shown.totalPrice = price.totalPrice;
    m_exportSide->setOrderTransferPrices(shown);
    if (!m_updatedPrice.view)
        return;
    m_updatedPrice.price->setText(price.unitPrice);
    m_updatedPrice.total->setText(price.articleTotal);
    if (price.processingPrice)
        m_updatedPrice.processing->setText(*price.processingPrice);
    // The discount's row, label and field, only while there is a discount.
    if (auto* form = m_updatedPrice.view->findChild<QFormLayout*>())
        form->setRowVisible(m_updatedPrice.discount, price.discountShown);
    // Covers the field also when the view has no form layout whose row could be hidden.
    m_updatedPrice.discount->setVisible(price.discountShown);
    if (price.discountShown)
        m_updatedPrice.discount->setText(price.discount);
    m_updatedPrice.totalPrice->setText(price.totalPrice);
}

// Made anew for each request, so it takes the session as the client has it at that moment.
OrderRequests OrderingWizard::requests() const
{
    return OrderRequests(m_client.requestSession());
}

// Needs an attached dialog, which it uses unchecked. Every failure gives nothing, so callers
// cannot tell one kind from another.
std::optional<QString> OrderingWizard::send(const QString& request)
{
    // Has to be a named object: it lives until the method returns, whichever way, while a
    // temporary would end before the request is sent.
    const RequestWait wait(*m_dialog, ownViews());
    const OrderServerClient::ServerReply reply = m_client.sendRequest(request);
    if (!reply.ok()) {
        qCInfo(lcOrdering) << "Can't Establish connection.";
        return std::nullopt;
    }
    return reply.text;
}

// A reply without an error code reads as an empty text and so counts as refused.
bool OrderingWizard::succeeded(const QString& reply)
{
    if (OrderServerClient::readXML(reply, QStringLiteral("errorcode")).value_or(QString()) == u"0")
        return true;
    m_client.reportServerError(reply);
    return false;
}

void OrderingWizard::alert(const QString& key)
{
    platform::Alert::error(key).run();
}

} // namespace ordering
