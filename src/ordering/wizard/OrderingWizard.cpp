// The wizard's start, its views, the communication progress and the exchange with the order
// server that every step shares.
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/wizard/PaymentSteps.h"
#include "ordering/wizard/RequestWait.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ordering {

namespace {

using platform::Strings;

QString localized(const char* key)
{
    return Strings::localized(QString::fromLatin1(key));
}

QLineEdit* addPriceField(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(localized(labelKey), field);
    return field;
}

} // namespace

OrderingWizard::OrderingWizard(std::unique_ptr<IPaymentSteps> payment)
    : today([] { return QDate::currentDate(); })
    , m_payment(std::move(payment))
{
    m_client.updateCommunicationProgressBar = [this](double percent, const QString& status) {
        updateCommunicationProgressBar(percent, status);
    };
    m_client.setEnableControl = [this](bool enabled) { setEnableControl(enabled); };
    startUpload = [this] { requestUploadList(); };
}

OrderingWizard::~OrderingWizard()
{
    // The payment part's pages may still report to the client and the model: it goes first.
    m_payment.reset();
}

bool OrderingWizard::offers(int option) const
{
    return option >= 2 && option <= 4 && m_payment != nullptr;
}

bool OrderingWizard::initializeOnlineOrdering(IOrderingDialog& dialog)
{
    m_dialog = &dialog;
    if (m_ownSteps.empty()) {
        buildSteps();
        connectActions();
    }
    m_client.setUrlPrefix(dialog.urlPrefix());
    m_client.setSubKey(dialog.subKey());
    m_blTempFlag = false;
    for (QWidget* step : m_ownSteps)
        step->hide();
    dialog.setFinalExportViewShown(false);
    initializeControls();
    if (!m_model.readOrderingDetailXMLFile())
        return false;
    dialog.setMaxQuantity(m_model.m_iMaxQty);
    createPaymentOptionButtons(false);
    const QVariantList countries = m_model.countries();
    fillCountryPopupButton(countries,
                           {m_registration.address.country, m_userInformation.address.country,
                            m_shipping.address.country});
    for (QLineEdit* field : {m_pUPPriceTextField, m_pUPTotalTextField, m_pUPProcessingTextField,
                             m_pUPDiscountTextField, m_pUPTotalPriceTextField})
        field->clear();
    m_pricing.m_blIsCouponConditionPresent = false;
    m_pricing.m_blIsCouponApplicable = false;
    if (!m_model.readPriceListXMLFile(albumCode()))
        return false;
    calculateAlbumPriceWithDiscount(dialog);
    m_blForgotPassword = false;
    dialog.setCancelShown(false);
    m_pUpdatedPriceNote->setText(localized("MSG_UPDATED_PRICE"));
    m_iPaymentMethodID = localized("CREDIT_CARD").toInt();
    m_strPaymentType = localized("VISA");
    dialog.setUpdatePriceList(false);
    m_blUploadFlag = false;
    m_blEndSessionFlag = 0;
    hideProgress();
    m_pricing.reset();
    m_blPermitedPayment = false;
    m_blIsOrderDone = false;
    setDeligateForTextField();
    return true;
}

void OrderingWizard::initializeControls()
{
    m_dialog->updatedPriceCopiesField()->setText(QStringLiteral("1"));
    m_blLoginOption = true;
    m_login.existingCustomer->setChecked(true);
    const QStringList salutations = localized("Array_of_Salutation").split(QLatin1Char(','));
    for (QComboBox* popup : {m_registration.address.salutation,
                             m_userInformation.address.salutation, m_shipping.address.salutation}) {
        popup->clear();
        popup->addItems(salutations);
    }
    m_userInformation.changeLoginDetails->setChecked(false);
    m_shipping.sameAddress->setChecked(true);
    m_pAcceptanceCheckBtn->setChecked(false);
    m_pSoftwareUpdateCheckBtn->setChecked(false);
    for (QCheckBox* box :
         {m_changeLogin.changeEmail, m_changeLogin.changePassword,
          m_changeLogin.changeSecurityQuestion, m_login.forgotPassword, m_search.allLocations})
        box->setChecked(false);
    for (QLineEdit* field : m_changeLogin.fields()) {
        field->setEnabled(false);
        field->setFrame(false);
    }
    for (QWidget* control : m_shipping.address.controls())
        control->setEnabled(false);
}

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
        m_payment->attach({*m_dialog, m_client, m_model, [this] { m_blIsOrderDone = false; },
                           [this] { setONLineMailOrderConfirmmationView(); }});
    m_pLoginView = m_login.view;
    m_pForgotPasswordView = m_forgotPassword.view;
    m_pUserRegistrationView = m_registration.view;
    m_pUserInformationView = m_userInformation.view;
    m_pChangeLoginDetailsView = m_changeLogin.view;
    m_pShippingAddressView = m_shipping.view;
    m_pSearchLocationView = m_search.view;
    m_pUpdatedPriceView = buildUpdatedPriceView();
    m_pTermsAndConditionView = buildTermsView();
    m_pPaymentMethodsView = m_payment
        ? m_payment->paymentMethodsView()
        : buildPlaceholderStep("m_pPaymentMethodsView", "OOS_PAYMENT_OPTION_WINDOW_TITLE");
    m_pPAymentGatwayView = m_payment
        ? m_payment->paymentGatewayView()
        : buildPlaceholderStep("m_pPAymentGatwayView", "OOS_PAYMENT_INFORMATION_WINDOW_TITLE");
    m_uploading = buildUploadingView();
    m_pUploadingView = m_uploading.view;
    m_pOrderConfirmationView = buildOrderConfirmationView();
    m_pPOSOrderConfirmationView = buildPOSOrderConfirmationView();
    // The order in which the step machine looks for the visible step.
    m_ownSteps = {m_pLoginView,
                  m_pForgotPasswordView,
                  m_pUserRegistrationView,
                  m_pUserInformationView,
                  m_pSearchLocationView,
                  m_pChangeLoginDetailsView,
                  m_pPaymentMethodsView,
                  m_pShippingAddressView,
                  m_pUpdatedPriceView,
                  m_pTermsAndConditionView,
                  m_pUploadingView,
                  m_pOrderConfirmationView,
                  m_pPOSOrderConfirmationView,
                  m_pPAymentGatwayView};
    for (QWidget* step : m_ownSteps)
        if (!m_payment || (step != m_pPaymentMethodsView && step != m_pPAymentGatwayView))
            m_dialog->addStep(step);

    auto* status = new QWidget;
    status->setObjectName(QStringLiteral("m_pComunicationProgressArea"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    m_pComunicationProgressBar = new QProgressBar;
    m_pComunicationProgressBar->setObjectName(QStringLiteral("m_pComunicationProgressBar"));
    m_pComunicationProgressBar->setRange(0, 100);
    m_pComunicationProgressBar->setTextVisible(false);
    m_pComunicationProgressBar->setFixedWidth(160);
    m_pComunicationProgressBarTextField = new QLabel;
    m_pComunicationProgressBarTextField->setObjectName(
        QStringLiteral("m_pComunicationProgressBarTextField"));
    row->addWidget(m_pComunicationProgressBar);
    row->addWidget(m_pComunicationProgressBarTextField);
    // The confirmations' print button sits in the button row, shown by them.
    m_pFinalPrintButton = new QPushButton(localized("IDS_TITLE_PRINT"));
    m_pFinalPrintButton->setObjectName(QStringLiteral("m_pFinalPrintButton"));
    m_pFinalPrintButton->setAutoDefault(false);
    m_pFinalPrintButton->hide();
    row->addWidget(m_pFinalPrintButton);
    m_dialog->addStatusArea(status);
}

QWidget* OrderingWizard::buildUpdatedPriceView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pUpdatedPriceView"));
    auto* layout = new QVBoxLayout(view);
    m_pUpdatedPriceNote = new QLabel;
    m_pUpdatedPriceNote->setObjectName(QStringLiteral("m_pUpdatedPriceNote"));
    m_pUpdatedPriceNote->setWordWrap(true);
    layout->addWidget(m_pUpdatedPriceNote);
    auto* form = new QFormLayout;
    QLineEdit* copies = m_dialog->updatedPriceCopiesField();
    copies->show();
    form->addRow(localized("OOS_CHANGE_QUANTITY"), copies);
    m_pUPPriceTextField = addPriceField(form, "OOS_UNIT_PRICE", "m_pUPPriceTextField");
    m_pUPTotalTextField = addPriceField(form, "OOS_TOTAL", "m_pUPTotalTextField");
    m_pUPProcessingTextField = addPriceField(form, "OOS_PROCESSING", "m_pUPProcessingTextField");
    m_pUPDiscountTextField = addPriceField(form, "OOS_DISCOUNT", "m_pUPDiscountTextField");
    m_pUPTotalPriceTextField = addPriceField(form, "OOS_TOTAL_PRICE", "m_pUPTotalPriceTextField");
    layout->addLayout(form);
    layout->addStretch();
    return view;
}

QWidget* OrderingWizard::buildTermsView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pTermsAndConditionView"));
    auto* layout = new QVBoxLayout(view);
    if (m_payment)
        layout->addWidget(m_payment->termsPane(), 1);
    m_pAcceptanceCheckBtn = new QCheckBox(localized("OOS_ACCEPT_TERMS"));
    m_pAcceptanceCheckBtn->setObjectName(QStringLiteral("m_pAcceptanceCheckBtn"));
    layout->addWidget(m_pAcceptanceCheckBtn);
    m_pSoftwareUpdateCheckBtn = new QCheckBox(localized("OOS_SOFTWARE_UPDATE"));
    m_pSoftwareUpdateCheckBtn->setObjectName(QStringLiteral("m_pSoftwareUpdateCheckBtn"));
    layout->addWidget(m_pSoftwareUpdateCheckBtn);
    m_pTermsPrintButton = new QPushButton(localized("IDS_TITLE_PRINT"));
    m_pTermsPrintButton->setObjectName(QStringLiteral("m_pTermsPrintButton"));
    auto* printRow = new QHBoxLayout;
    printRow->addStretch();
    printRow->addWidget(m_pTermsPrintButton);
    layout->addLayout(printRow);
    return view;
}

QWidget* OrderingWizard::buildPlaceholderStep(const char* name, const char* textKey)
{
    auto* view = new QWidget;
    view->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(localized(textKey)));
    layout->addStretch();
    return view;
}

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
    connect(m_pAcceptanceCheckBtn, &QCheckBox::clicked, this,
            [this] { onAcceptanceButtonClicked(); });
    connect(m_pSoftwareUpdateCheckBtn, &QCheckBox::clicked, this,
            [this] { onSoftwareUpdateCheckBtnClicked(); });
    connect(m_pTermsPrintButton, &QPushButton::clicked, this, [this] { onPrintBtnClicked(); });
    connect(m_pFinalPrintButton, &QPushButton::clicked, this, [this] { onPrintBtnClicked(); });
    connect(m_search.search, &QPushButton::clicked, this, [this] { onSearchLocationBtnClicked(); });
    connect(m_search.table, &QTableWidget::itemSelectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
}

void OrderingWizard::onLoginRadioBtnClicked()
{
    m_blLoginOption = m_login.choice->checkedButton()
        && m_login.choice->checkedButton()->text() == localized("OOS_LOGIN_RADIO_BTN_TITLE");
}

void OrderingWizard::showLoginView(IOrderingDialog&)
{
    showLoginViewAfterExportCompleted();
}

void OrderingWizard::showLoginViewAfterExportCompleted()
{
    if (!m_dialog)
        return;
    m_dialog->setOrderOptionsEnabled(true);
    m_dialog->setFinalExportViewShown(false);
    m_login.email->setText(m_dialog->getProfileString(QStringLiteral("Preferences"),
                                                      QStringLiteral("COS Email ID"), {}));
    m_login.password->clear();
    show(m_pLoginView, "OOS_LOGIN_WINDOW_TITLE");
    m_dialog->setCancelShown(true);
    m_dialog->setNavigationEnabled(true);
    hideProgress();
}

void OrderingWizard::setEnableControl(bool enabled)
{
    if (m_dialog)
        m_dialog->setNavigationEnabled(enabled);
    resetProgress();
}

void OrderingWizard::updateCommunicationProgressBar(double increment, const QString& status)
{
    // Past the end the bar stays full (a value out of its range would be ignored).
    m_pComunicationProgressBar->setValue(
        std::min(m_pComunicationProgressBar->value() + int(increment),
                 m_pComunicationProgressBar->maximum()));
    m_pComunicationProgressBarTextField->setText(status);
    // The request that follows blocks the step: bar and text are drawn now.
    m_pComunicationProgressBar->repaint();
    m_pComunicationProgressBarTextField->repaint();
}

void OrderingWizard::updateCommunicationProgress(double percent, const QString& status)
{
    m_pComunicationProgressBar->show();
    m_pComunicationProgressBarTextField->show();
    updateCommunicationProgressBar(percent, status);
}

void OrderingWizard::startProgress()
{
    m_pComunicationProgressBar->setMaximum(100);
    m_pComunicationProgressBar->setValue(10);
    m_pComunicationProgressBar->show();
    m_pComunicationProgressBarTextField->show();
}

void OrderingWizard::hideProgress()
{
    m_pComunicationProgressBar->hide();
    m_pComunicationProgressBarTextField->hide();
}

void OrderingWizard::endStepProgress()
{
    updateCommunicationProgressBar(0, QString());
    hideProgress();
}

void OrderingWizard::resetProgress()
{
    hideProgress();
    m_pComunicationProgressBar->setValue(0);
    m_pComunicationProgressBarTextField->clear();
}

void OrderingWizard::ClearTextField()
{
    if (!visible(m_pUserInformationView) && !visible(m_pLoginView))
        return;
    const account::RegistrationView& r = m_registration;
    for (QLineEdit* field :
         {r.email, r.password, r.confirmPassword, r.secQuestion, r.secAnswer, r.address.firstName,
          r.address.lastName, r.address.company, r.address.street, r.address.locality,
          r.address.city, r.address.zip, r.address.mobile, r.address.phone})
        field->clear();
    // The pop-ups are set to the empty title: no item is chosen.
    r.address.salutation->setCurrentIndex(-1);
    r.address.country->setCurrentIndex(-1);
    if (visible(m_pUserInformationView)) {
        m_login.email->clear();
        m_login.password->clear();
    }
}

void OrderingWizard::cancelUpload()
{
    m_blUploadFlag = false;
    m_blTempFlag = true;
    // The order is given up: the page in transit is not finished first.
    if (const std::shared_ptr<PageUploadJob> job = uploadJob())
        job->abortPage();
}

void OrderingWizard::sendEndSession(const QString& reason)
{
    if (m_client.m_strOCSID)
        send(requests().getEndSessionRequest(reason));
}

void OrderingWizard::endSession(const QString& mode)
{
    m_pComunicationProgressBar->show();
    m_pComunicationProgressBarTextField->show();
    updateCommunicationProgressBar(100, QStringLiteral("End Session Request"));
    sendEndSession(mode);
}

QString OrderingWizard::sendOrderFinish()
{
    if (!m_dialog)
        return {};
    m_pOrdrConfrmtnOrdeNoTextField->clear();
    const std::optional<QString> reply = sendAndStore(
        requests().getOrderFinishRequest(m_payment ? m_payment->accountInfo() : std::nullopt),
        QStringLiteral("OrderFinish.xml"));
    if (!reply)
        return {};
    // The disc order's number names its folder on the disc; its order text goes beside the pages.
    if (OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString())
        == u"0") {
        m_pOrdrConfrmtnOrdeNoTextField->setText(
            OrderServerClient::readXML(*reply, QStringLiteral("ord_id")).value_or(QString()));
        decodeOrderTxt(
            OrderServerClient::readXML(*reply, QStringLiteral("ordertxt")).value_or(QString()));
    }
    return *reply;
}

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

QString OrderingWizard::albumCode() const
{
    const CAlbumManager* album = m_dialog ? m_dialog->album() : nullptr;
    return album ? ordering::albumCode(*album) : QString();
}

PriceOrder OrderingWizard::priceOrder() const
{
    PriceOrder order;
    order.m_iQty = m_dialog->quantity();
    order.m_iInputSource = m_dialog->inputSource();
    order.m_iDeliveryType = m_dialog->deliveryType();
    order.couponCode = m_login.coupon ? m_login.coupon->text() : QString();
    return order;
}

void OrderingWizard::calculateAlbumPriceWithDiscount(IOrderingDialog& dialog)
{
    if (!m_dialog)
        m_dialog = &dialog;
    showPrice(m_pricing.calculateAlbumPriceWithDiscount(m_model, priceOrder()));
}

void OrderingWizard::showPrice(const PriceResult& price)
{
    IOrderingDialog::OrderTransferPrices shown;
    shown.unitPrice = price.unitPrice;
    shown.total = price.articleTotal;
    shown.processing = price.processingPrice;
    if (price.discountShown)
        shown.discount = price.discount;
    shown.totalPrice = price.totalPrice;
    m_dialog->setOrderTransferPrices(shown);
    if (!m_pUPPriceTextField)
        return;
    m_pUPPriceTextField->setText(price.unitPrice);
    m_pUPTotalTextField->setText(price.articleTotal);
    if (price.processingPrice)
        m_pUPProcessingTextField->setText(*price.processingPrice);
    // The discount's row, label and field, only while there is a discount.
    if (auto* form = m_pUpdatedPriceView->findChild<QFormLayout*>())
        form->setRowVisible(m_pUPDiscountTextField, price.discountShown);
    m_pUPDiscountTextField->setVisible(price.discountShown);
    if (price.discountShown)
        m_pUPDiscountTextField->setText(price.discount);
    m_pUPTotalPriceTextField->setText(price.totalPrice);
}

OrderRequests OrderingWizard::requests() const
{
    return OrderRequests(m_client.requestSession());
}

std::optional<QString> OrderingWizard::send(const QString& request)
{
    const RequestWait wait(*m_dialog, m_ownSteps);
    const OrderServerClient::ServerReply reply = m_client.sendRequest(request);
    if (!reply.ok()) {
        qCInfo(lcOrdering) << "Can't Establish connection.";
        return std::nullopt;
    }
    return reply.text;
}

bool OrderingWizard::succeeded(const QString& reply)
{
    if (OrderServerClient::readXML(reply, QStringLiteral("errorcode")).value_or(QString()) == u"0")
        return true;
    m_client.reportServerError(reply);
    return false;
}

void OrderingWizard::alert(const QString& key)
{
    platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("Error"), key);
}

void OrderingWizard::show(QWidget* step, const char* titleKey)
{
    if (titleKey)
        setTitle(titleKey);
    m_dialog->showStep(step);
}

void OrderingWizard::setTitle(const char* titleKey)
{
    m_dialog->setWindowTitle(localized(titleKey));
}

bool OrderingWizard::visible(const QWidget* step) const
{
    return step && !step->isHidden();
}

} // namespace ordering
