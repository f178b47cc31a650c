// The step machine: Next and Back on the online options' steps, and Back from the updated price.
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/upload/PageUploadJob.h"
#include "ordering/wizard/PaymentSteps.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/order/OrderFolders.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace ordering {

namespace {

const QString kStepPreferences = QStringLiteral("Preferences");

} // namespace

void OrderingWizard::orderingProcess(IOrderingDialog& dialog)
{
    if (!m_dialog || m_stepRunning)
        return;
    // One step at a time: while this one's requests wait, a further press does nothing.
    m_stepRunning = true;
    m_blEndSessionFlag = 0;
    m_pComunicationProgressBar->setMaximum(100);
    m_pComunicationProgressBar->setValue(10);
    hideProgress();
    if (dialog.nextButtonClicked())
        nextStep();
    else
        backStep();
    m_stepRunning = false;
}

void OrderingWizard::nextStep()
{
    using Button = IOrderingDialog::Button;
    if (visible(m_dialog->firstStep())) {
        m_login.email->setText(
            m_dialog->getProfileString(kStepPreferences, QStringLiteral("COS Email ID"), {}));
        m_login.password->clear();
        m_login.coupon->clear();
        show(m_pLoginView, "OOS_LOGIN_WINDOW_TITLE");
        m_dialog->setCancelShown(true);
        m_dialog->setButtonEnabled(Button::Cancel, true);
    } else if (visible(m_pLoginView)) {
        loginProcess();
    } else if (visible(m_pForgotPasswordView)) {
        generateNewPassword();
    } else if (visible(m_pUserRegistrationView)) {
        addNewUserProcess();
    } else if (visible(m_pUserInformationView)) {
        m_blIsOrderDone = false;
        if (m_userInformation.changeLoginDetails->isChecked())
            show(m_pChangeLoginDetailsView, "OOS_CHANGE_LOGIN_DETAILS_WINDOW_TITLE");
        else
            updateUserDetails();
    } else if (visible(m_pSearchLocationView)) {
        m_blIsOrderDone = false;
        if (m_search.selectedRow() < 0) {
            alert(QStringLiteral("COS_SEARCH_AND_SELECT_POSTCODE"));
            return;
        }
        if (m_model.m_pOrderingDetailsXMLDict.value(QStringLiteral("PERMITED_PAYMETHODS_ARRAY"))
                .toList()
                .isEmpty()) {
            setTitle("OOS_UPDATED_PRICE_WINDOW_TITLE");
            m_model.readPriceListXMLFile(albumCode());
            calculateAlbumPriceWithDiscount(*m_dialog);
            m_dialog->showStep(m_pUpdatedPriceView);
        } else {
            setTitle("OOS_PAYMENT_OPTION_WINDOW_TITLE");
            createPaymentOptionButtons(true);
            m_dialog->showStep(m_pPaymentMethodsView);
            if (m_payment)
                m_payment->onVisaClicked();
        }
    } else if (visible(m_pChangeLoginDetailsView)) {
        m_blIsOrderDone = false;
        if (!validateChangeLoginDetails())
            return;
        m_blEndSessionFlag = 2;
        startProgress();
        updateCommunicationProgressBar(90, QStringLiteral("User Change Request"));
        setTitle("OOS_PAYMENT_OPTION_WINDOW_TITLE");
        const std::optional<QString> reply = send(
            requests().getUserChangeRequest(userChangeDetails()));
        if (!reply)
            return;
        if (!succeeded(*reply))
            return;
        platform::Alert::run(platform::AlertStyle::Critical, QString(),
                             QStringLiteral("OOP_LOGIN_DETAILS_CHANGED"));
        m_pChangeLoginDetailsView->hide();
        enterPaymentOrCollectionPoint();
    } else if (visible(m_pPaymentMethodsView)) {
        m_blIsOrderDone = false;
        m_blEndSessionFlag = 2;
        const QString method = m_payment ? m_payment->selectedPaymentTitle() : QString();
        if (method == platform::Strings::localized(QStringLiteral("NAME_BILL"))
            || method == platform::Strings::localized(QStringLiteral("NAME_CASH_ON_DEL"))
            || m_dialog->orderOptionType() == 3) {
            setTitle("OOS_UPDATED_PRICE_WINDOW_TITLE");
            m_model.readPriceListXMLFile(albumCode());
            calculateAlbumPriceWithDiscount(*m_dialog);
            m_dialog->showStep(m_pUpdatedPriceView);
        } else {
            updateShippingAddress();
        }
    } else if (visible(m_pShippingAddressView)) {
        setTitle("OOS_UPDATED_PRICE_WINDOW_TITLE");
        m_blIsOrderDone = false;
        m_blEndSessionFlag = 2;
        m_model.readPriceListXMLFile(albumCode());
        calculateAlbumPriceWithDiscount(*m_dialog);
        m_dialog->showStep(m_pUpdatedPriceView);
    } else if (visible(m_pUpdatedPriceView)) {
        m_blEndSessionFlag = 2;
        if (m_payment)
            m_payment->loadTermsPage(QStringLiteral("termsandconditions.html"));
        show(m_pTermsAndConditionView, "OOS_TERMS_N_CONDITION_WINDOW_TITLE");
        m_dialog->setButtonEnabled(Button::Next, false);
        m_dialog->redraw();
    } else if (visible(m_pTermsAndConditionView) && m_pAcceptanceCheckBtn->isChecked()) {
        m_blEndSessionFlag = 2;
        termsAndConditionView();
        // The local copy goes beside the folder the user chose for it, else into the export
        // root; either way it is the project's own "_export" folder.
        const QString programs = m_dialog->applicationPath();
        const QString local = m_dialog->getProfileString(
            kStepPreferences, QStringLiteral("LocalCopyExportPath"), programs);
        const CAlbumManager* album = m_dialog->album();
        const QString project = album ? album->getProjectName() : QString();
        m_szFilePath = local == programs
            ? OrderFolders::defaultProjectExportFolder(project)
            : OrderFolders::projectExportFolder(QFileInfo(local).path(), project);
        m_dialog->setExportFolder(m_szFilePath);
    } else if (visible(m_dialog->discStep())) {
        if (!writeOrderDisc())
            return;
    } else if (visible(m_pOrderConfirmationView) || visible(m_pPOSOrderConfirmationView)
               || visible(m_pPAymentGatwayView)) {
        m_dialog->closeWindow();
        return;
    } else {
        return;
    }
    endStepProgress();
}

bool OrderingWizard::writeOrderDisc()
{
    using Button = IOrderingDialog::Button;
    m_dialog->setButtonEnabled(Button::Next, false);
    m_dialog->setButtonEnabled(Button::Back, false);
    m_dialog->setButtonEnabled(Button::Cancel, true);
    const CAlbumManager* album = m_dialog->album();
    const QString project = album ? album->getProjectName() : QString();
    m_szFilePath = OrderFolders::defaultProjectExportFolder(project);
    m_dialog->setExportFolder(m_szFilePath);
    if (m_dialog->discImageSelected()) {
        const QString folder = m_dialog->getProfileString(
            kStepPreferences, QStringLiteral("ISODirPath"), OrderFolders::exportRoot());
        const QString chosen = m_dialog->chooseISOFile(folder, project);
        if (chosen.isEmpty()) {
            setEnableControl(true);
            return false;
        }
        m_dialog->setISOPath(chosen);
        m_dialog->writeProfileString(kStepPreferences, QStringLiteral("ISODirPath"),
                                     QFileInfo(chosen).path());
        m_dialog->createISOFile();
    } else {
        m_dialog->writeFilesToDisk();
    }
    return true;
}

void OrderingWizard::enterPaymentOrCollectionPoint()
{
    if (m_dialog->orderOptionType() == 3) {
        permitedPaymentMethodView();
        return;
    }
    m_dialog->showStep(m_pPaymentMethodsView);
    if (m_payment)
        m_payment->onVisaClicked();
}

void OrderingWizard::createPaymentOptionButtons(bool permitted)
{
    m_blPermitedPayment = m_payment && m_payment->createPaymentOptionButtons(permitted);
}

void OrderingWizard::permitedPaymentMethodView()
{
    show(m_pSearchLocationView, "OOS_SEARCH_LOCATION_WINDOW_TITLE");
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, false);
}

void OrderingWizard::emptyCollectionPointSearch()
{
    m_search.zip->clear();
    m_search.city->clear();
    m_search.allLocations->setChecked(false);
    m_pLocationArray.clear();
    m_search.reloadData(m_pLocationArray);
}

void OrderingWizard::backStep()
{
    using Button = IOrderingDialog::Button;
    if (visible(m_dialog->firstStep())) {
        m_dialog->closeWindow();
        return;
    }
    if (visible(m_pLoginView)) {
        m_dialog->showStep(m_dialog->firstStep());
        setTitle("OOS_ORDER_TRANSFER_WINDOW_TITLE");
        m_dialog->setCancelShown(false);
    } else if (visible(m_pForgotPasswordView)) {
        m_login.forgotPassword->setChecked(false);
        show(m_pLoginView, "OOS_LOGIN_WINDOW_TITLE");
    } else if (visible(m_pUserRegistrationView)) {
        setTitle("OOS_LOGIN_WINDOW_TITLE");
        endSession(QStringLiteral("abort"));
        m_dialog->showStep(m_pLoginView);
    } else if (visible(m_pUserInformationView)) {
        setTitle("OOS_LOGIN_WINDOW_TITLE");
        endSession(QStringLiteral("normal"));
        m_login.password->clear();
        m_login.coupon->clear();
        m_dialog->showStep(m_pLoginView);
    } else if (visible(m_pChangeLoginDetailsView)) {
        show(m_pUserInformationView, "OOS_USER_INFO_WINDOW_TITLE");
    } else if (visible(m_pPaymentMethodsView)) {
        m_userInformation.changeLoginDetails->setChecked(false);
        if (!m_blLoginOption) {
            setTitle("OOS_LOGIN_WINDOW_TITLE");
            endSession(QStringLiteral("normal"));
            m_dialog->showStep(m_pLoginView);
        } else if (m_blPermitedPayment) {
            show(m_pSearchLocationView, "OOS_SEARCH_LOCATION_WINDOW_TITLE");
        } else {
            show(m_pUserInformationView, "OOS_USER_INFO_WINDOW_TITLE");
        }
    } else if (visible(m_pShippingAddressView)) {
        if (m_dialog->orderOptionType() == 3)
            show(m_pSearchLocationView, "OOS_SEARCH_LOCATION_WINDOW_TITLE");
        else
            show(m_pPaymentMethodsView, "OOS_PAYMENT_OPTION_WINDOW_TITLE");
    } else if (visible(m_pUpdatedPriceView)) {
        viewShow();
    } else if (visible(m_pTermsAndConditionView)) {
        show(m_pUpdatedPriceView, "OOS_UPDATED_PRICE_WINDOW_TITLE");
        m_dialog->setButtonEnabled(Button::Next, true);
        m_pAcceptanceCheckBtn->setChecked(false);
        m_blEndSessionFlag = 2;
    } else if (visible(m_pUploadingView)) {
        // A question: asked with the question style under the title of the step it stops.
        const int answer = platform::Alert::run(platform::AlertStyle::Question,
                                                QStringLiteral("OOS_UPLOAD_WINDOW_TITLE"),
                                                QStringLiteral("IDS_DLG_UPLOAD_ABORT_MSG"),
                                                QStringLiteral("Yes"), QStringLiteral("No"));
        if (answer == platform::Alert::DefaultReturn) {
            m_blUploadFlag = false;
            m_dialog->setButtonEnabled(Button::Back, false);
            m_dialog->setButtonEnabled(Button::Cancel, false);
        } else {
            m_dialog->setButtonEnabled(Button::Back, true);
            // Only a job that still runs goes on (it may have ended while the question was open).
            if (const std::shared_ptr<PageUploadJob> job = uploadJob(); job && job->running())
                m_blUploadFlag = true;
        }
    } else if (visible(m_dialog->discStep())) {
        if (m_dialog->orderOptionType() != 2)
            return;
        if (m_dialog->formBasedPayment()) {
            m_blEndSessionFlag = 2;
            show(m_pPAymentGatwayView, "OOS_PAYMENT_INFORMATION_WINDOW_TITLE");
            if (m_payment)
                m_payment->loadPaymentPage();
        } else {
            show(m_pTermsAndConditionView, "OOS_TERMS_N_CONDITION_WINDOW_TITLE");
            m_dialog->setButtonEnabled(Button::Next, false);
            m_pAcceptanceCheckBtn->setChecked(false);
        }
    } else if (visible(m_pPAymentGatwayView)) {
        setTitle("OOS_TERMS_N_CONDITION_WINDOW_TITLE");
        m_pAcceptanceCheckBtn->setChecked(false);
        m_dialog->setButtonEnabled(Button::Next, false);
        m_dialog->showStep(m_pTermsAndConditionView);
        m_dialog->redraw();
    } else if (visible(m_pSearchLocationView)) {
        endSession(QStringLiteral("abort"));
        m_dialog->setButtonEnabled(Button::Next, true);
        emptyCollectionPointSearch();
        if (m_blLoginOption)
            show(m_pUserInformationView, "OOS_USER_INFO_WINDOW_TITLE");
        else
            show(m_pLoginView, "OOS_LOGIN_WINDOW_TITLE");
    } else {
        return;
    }
    endStepProgress();
}

void OrderingWizard::viewShow()
{
    const int option = m_dialog->orderOptionType();
    if (option != 3 && m_dialog->formBasedPayment()) {
        show(m_pShippingAddressView, "OOS_SHIPPING_ADDR_WINDOW_TITLE");
    } else if (option == 3 && !m_blPermitedPayment) {
        setTitle("OOS_SEARCH_LOCATION_WINDOW_TITLE");
        emptyCollectionPointSearch();
        m_dialog->showStep(m_pSearchLocationView);
        m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, false);
    } else {
        show(m_pPaymentMethodsView, "OOS_PAYMENT_OPTION_WINDOW_TITLE");
    }
}

} // namespace ordering
