// The online ordering wizard in the export dialog: its steps (login, forgotten password,
// registration, the customer's details, the change of login details, the collection-point search,
// the shipping address, the updated price and the terms), the step machine behind the dialog's
// Next and Back, the order-server session and the communication progress. The dialog reaches it
// as an IOrderingWizard; one wizard serves one dialog, whose window owns the step views.
#pragma once

#include "export/IOrderingDialog.h"
#include "export/IOrderingWizard.h"
#include "ordering/account/AccountReplies.h"
#include "ordering/account/AccountViews.h"
#include "ordering/confirmation/OrderDetailsText.h"
#include "ordering/locations/SearchLocationView.h"
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/ZipPatterns.h"
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/UploadList.h"
#include "ordering/upload/UploadSteps.h"
#include "ordering/upload/UploadingView.h"
#include "ordering/wizard/PaymentSteps.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPrinter;
class QPushButton;
class QTextEdit;
class QTimer;

namespace ordering {

struct OrderDeclaration;
class PageUploadJob;

class OrderingWizard final : public QObject, public IOrderingWizard, private IUploadSteps {
    Q_OBJECT
public:
    // Without payment steps no online option is offered.
    explicit OrderingWizard(std::unique_ptr<IPaymentSteps> payment = nullptr);
    ~OrderingWizard() override;

    // ---- IOrderingWizard ----
    bool offers(int option) const override;
    bool initializeOnlineOrdering(IOrderingDialog& dialog) override;
    void orderingProcess(IOrderingDialog& dialog) override;
    void showLoginView(IOrderingDialog& dialog) override;
    void showOrderConfirmation(IOrderingDialog&) override { showCDONLineOrderConfirmmationView(); }
    bool uploading() const override { return m_blUploadFlag; }
    int endSessionFlag() const override { return m_blEndSessionFlag; }
    void cancelUpload() override;
    void sendEndSession(const QString& reason) override;
    void updateCommunicationProgress(double percent, const QString& status) override;
    QString sendOrderFinish() override;
    bool isCountryPresentInOrderingDetails(const QString& isoCode) const override;
    bool validateOfflineZip(const QString& zip, const QString& isoCode) const override;
    // The order number of the disc order's order finish (m_pOrdrConfrmtnOrdeNoTextField).
    QString orderNumber() const override;
    bool abortRequest() override { return m_client.abortRequest(); }
    void calculateAlbumPriceWithDiscount(IOrderingDialog& dialog) override;

    // ---- The step machine ----
    void viewShow();
    void onLoginRadioBtnClicked();
    void showLoginViewAfterExportCompleted();
    void setEnableControl(bool enabled);
    void updateCommunicationProgressBar(double increment, const QString& status);
    void ClearTextField();
    // The software-update box has no effect.
    void onSoftwareUpdateCheckBtnClicked() {}
    // onPrintBtnClicked:: the print dialog over the window, then printTo.
    void onPrintBtnClicked();
    // The terms page while its step is visible (through the browser engine, done when it has
    // printed), else m_strOrderDetails on a page of 450 by 650 points.
    void printTo(QPrinter& printer, std::function<void(bool)> done);

    // ---- The customer's account ----
    void loginProcess();
    void generateNewPassword();
    void addNewUserProcess();
    void updateUserDetails();
    bool validateChangeLoginDetails();
    void updateShippingAddress();
    bool ValidateRegistrationForm();
    bool validateUserInfoView();
    void getRegistretionData();
    // The registration's password and confirmation out of m_pUserDetailsDict.
    void forgetRegistrationPasswords();
    void readUserInfoXml(const std::optional<QString>& reply);
    void readAddressDataXml();
    void onChangeLoginChkBtnClick();
    void onChangePasswordChkBtnClick();
    void onChangeSecurityChkBtnClick();
    void onForgotPasswordChkBtnClick();
    void onShippingAddressChkBtnClick();
    void onAcceptanceButtonClicked();
    void setDeligateForTextField();
    bool textShouldBeginEditing(QLineEdit* field);
    bool textShouldEndEditing(QLineEdit* field);
    // createPaymentOptionButtons:, m_blPermitedPayment set as the buttons were made.
    void createPaymentOptionButtons(bool permitted);
    // permitedPaymentMethodView: the collection-point step entered from the customer's details.
    void permitedPaymentMethodView();

    // ---- The collection points ----
    void onSearchLocationBtnClicked();
    void readLocationListXML();
    int numberOfRowsInTableView() const { return int(m_pLocationArray.size()); }
    void tableViewSelectionDidChange();

    // The order server's client (its settings, its session) and the model the steps read.
    OrderServerClient& client() { return m_client; }
    OrderingModel& model() { return m_model; }
    // ---- The order declaration ----
    // The declaration step after the accepted terms: the request sent (unless the order was
    // already declared and uploaded), the reply's payment addresses kept, then the upload, the
    // payment page or the disc by the order option.
    void termsAndConditionView();
    // The request text for the order as the steps left it.
    QString getOrderDeclarationRequest() const;
    // The page upload of an order declared for options 3 and 4: startUpload (the upload list
    // asked for, then the job started); the constructor installs it, a test may replace it.
    std::function<void()> startUpload;

    // ---- The page upload ----
    // readUploadInfoXML: the stored upload list read and put in page order, the job started.
    void readUploadInfoXML();
    // StartUploadTimer:: the per-page bar's timer (interval and step as texts).
    void StartUploadTimer(const QStringList& values) override;
    // updatePageProgressBarforUpload:: one tick of the per-page bar.
    void updatePageProgressBarforUpload();
    // The file names the last declaration sent named: the only files an upload posts.
    const QStringList& declaredFiles() const { return m_declaredFiles; }
    // The pages of the last upload list, in sending order.
    std::vector<UploadEntry> m_pUploadFilesArray;
    UploadingView m_uploading;
    // The upload job that runs (none when it has ended).
    std::shared_ptr<PageUploadJob> uploadJob() const { return m_uploadJob.lock(); }

    // ---- The order confirmations ----
    // Option 2: the disc order sent by mail, finished by the disc step; its order number from the
    // stored declaration reply.
    void showCDONLineOrderConfirmmationView();
    // Option 3 after the server's last page: the payment page first when the collection point
    // takes one, else the order finished, the session ended and the shop confirmation shown.
    void showONLinePOSOrderConfirmmationView();
    // Option 4 after the server's last page: the payment page first when paid on the provider's
    // page, else the order finished, the session ended and setONLineMailOrderConfirmmationView.
    void showONLineMailOrderConfirmmationView();
    // The mailed order's confirmation (also after a finished payment page).
    void setONLineMailOrderConfirmmationView();
    // The Base64 "ordertxt" of a disc order's order finish, written as the per-user export
    // folder's "order.txt" through a temporary file. Nothing for an empty text; no file for one
    // that is no UTF-8 text; a failed write is reported and leaves an earlier file as it was.
    // False when no file was written.
    bool decodeOrderTxt(const QString& base64);
    // The order date's day (the current date; tests set their own).
    std::function<QDate()> today;

    // ---- State (the fields the wizard's Parts name) ----
    // The three flags the upload job shares; they outlive the wizard while a job runs.
    const std::shared_ptr<UploadFlags> m_uploadFlags = std::make_shared<UploadFlags>();
    std::atomic<bool>& m_blTempFlag = m_uploadFlags->m_blTempFlag;
    std::atomic<bool>& m_blUploadFlag = m_uploadFlags->m_blUploadFlag;
    std::atomic<bool>& m_blIsOrderDone = m_uploadFlags->m_blIsOrderDone;
    bool m_blLoginOption = true;
    bool m_blForgotPassword = false;
    int m_blEndSessionFlag = 0;
    bool m_blPermitedPayment = false;
    int m_iPaymentMethodID = 0;
    QString m_strPaymentType;
    QString m_szFilePath;
    QString m_strOrderDetails;
    // The registration data: "EMAIL_ID", "SEC_Q", "SEC_ANS", the address keys; the password and
    // its confirmation only until the user-add and login requests are sent.
    QVariantMap m_pUserDetailsDict;
    QStringList m_pLocationArray;
    std::vector<QVariantMap> m_pMainLocationArray;

    // ---- Views ----
    account::LoginView m_login;
    account::ForgotPasswordView m_forgotPassword;
    account::RegistrationView m_registration;
    account::UserInformationView m_userInformation;
    account::ChangeLoginView m_changeLogin;
    account::ShippingAddressView m_shipping;
    locations::SearchLocationView m_search;
    QWidget* m_pLoginView = nullptr;
    QWidget* m_pForgotPasswordView = nullptr;
    QWidget* m_pUserRegistrationView = nullptr;
    QWidget* m_pUserInformationView = nullptr;
    QWidget* m_pChangeLoginDetailsView = nullptr;
    QWidget* m_pSearchLocationView = nullptr;
    QWidget* m_pPaymentMethodsView = nullptr;
    QWidget* m_pShippingAddressView = nullptr;
    QWidget* m_pUpdatedPriceView = nullptr;
    QWidget* m_pTermsAndConditionView = nullptr;
    QWidget* m_pPAymentGatwayView = nullptr;
    QWidget* m_pUploadingView = nullptr;
    QWidget* m_pOrderConfirmationView = nullptr;
    QWidget* m_pPOSOrderConfirmationView = nullptr;
    QCheckBox* m_pAcceptanceCheckBtn = nullptr;
    QCheckBox* m_pSoftwareUpdateCheckBtn = nullptr;
    QPushButton* m_pTermsPrintButton = nullptr;
    QLabel* m_pUpdatedPriceNote = nullptr;
    QLineEdit* m_pUPPriceTextField = nullptr;
    QLineEdit* m_pUPTotalTextField = nullptr;
    QLineEdit* m_pUPProcessingTextField = nullptr;
    QLineEdit* m_pUPDiscountTextField = nullptr;
    QLineEdit* m_pUPTotalPriceTextField = nullptr;
    // The confirmations' fields: order number, product, price, date and the address views.
    QLineEdit* m_pOrdrConfrmtnOrdeNoTextField = nullptr;
    QLineEdit* m_pOrdrConfrmtnProductTextField = nullptr;
    QLineEdit* m_pOrdrConfrmtnPriceTextField = nullptr;
    QLineEdit* m_pOrdrConfrmtnDateTextField = nullptr;
    QTextEdit* m_pOrdrConfrmtnBillingAddr = nullptr;
    QWidget* m_pOrdrConfrmtnShippingAddrScrollView = nullptr;
    QTextEdit* m_pOrdrConfrmtnShippingAddr = nullptr;
    QLineEdit* m_pPOSOrdrConfrmtnOrdeNoTextField = nullptr;
    QLineEdit* m_pPOSOrdrConfrmtnProductTextField = nullptr;
    QLineEdit* m_pPOSOrdrConfrmtnPriceTextField = nullptr;
    QLineEdit* m_pPOSOrdrConfrmtnDateTextField = nullptr;
    QTextEdit* m_pPOSOrdrConfrmtnBillingAddr = nullptr;
    QWidget* m_pOrderLinkMailWebView = nullptr;
    QPushButton* m_pFinalPrintButton = nullptr;
    QProgressBar* m_pComunicationProgressBar = nullptr;
    QLabel* m_pComunicationProgressBarTextField = nullptr;

protected:
    // While an upload runs the window's close button and Escape do nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- IUploadSteps: the job's changes of the uploading step, on the GUI thread ----
    void uploadStarted() override;
    void pageStarted(const QString& path) override;
    void showPreview(const QImage& preview) override;
    void stopUploadTimer() override;
    void pageFinished() override;
    void pagesUploaded(int count) override;
    void showUploadConfirmation(int orderOption) override;
    void returnToTerms() override;
    void uploadEnded() override;
    // startUpload: the upload-control request, its reply kept as "UploadInfo.xml".
    void requestUploadList();
    void lockWindowClose(bool locked);
    // The declaration of the order as the steps left it.
    OrderDeclaration orderDeclaration() const;

    // The views built and taken into the dialog, their actions connected.
    void buildSteps();
    QWidget* buildUpdatedPriceView();
    QWidget* buildTermsView();
    QWidget* buildPlaceholderStep(const char* name, const char* textKey);
    // The confirmation of a mailed order (also of a disc order sent by mail) and of a shop
    // collection.
    QWidget* buildOrderConfirmationView();
    QWidget* buildPOSOrderConfirmationView();
    // The order finish of an uploaded order: its order number, or nothing when there was no
    // reply (logged) or the server refused it (the session aborted, reported, the window closed).
    std::optional<QString> finishUploadedOrder();
    // The payment page of a declared order, in place of the upload's step.
    void showPaymentPageAfterUpload();
    // The confirmation's common end: its title, OK and the print button, its step shown.
    void showConfirmationStep(QWidget* step, bool viewer, bool print);
    // The product, price and date of the order, put into a confirmation's fields; the details
    // text's parts with them.
    confirmation::OrderDetails fillConfirmationFields(QLineEdit* product, QLineEdit* price,
                                                      QLineEdit* date) const;
    // The mailed confirmations' fields (number, product, price, date, billing address) filled;
    // their details text's parts.
    confirmation::OrderDetails fillMailConfirmation(confirmation::ConfirmationKind kind);
    // The customer's address block of an address form.
    static QString addressBlock(const account::AddressForm& form);
    void connectActions();
    void initializeControls();
    // The Next and Back cases of the step machine.
    void nextStep();
    void backStep();
    // The step view shown, and the window title's key.
    void show(QWidget* step, const char* titleKey = nullptr);
    void setTitle(const char* titleKey);
    bool visible(const QWidget* step) const;
    // The progress bar shown (value 10) for a step that talks to the order server.
    void startProgress();
    void hideProgress();
    // A step's end: the text emptied, the bar hidden.
    void endStepProgress();
    // Hidden, at 0, without text: the state a finished exchange leaves.
    void resetProgress();
    // Sends a request with the controls but Cancel disabled meanwhile; their states come back
    // after. Nothing on an empty reply (already reported; "Can't Establish connection." logged).
    std::optional<QString> send(const QString& request);
    // A reply's error code is "0"; else it is reported and setEnableControl: true follows.
    bool succeeded(const QString& reply);
    // send, then the reply stored under the file name whatever its error code; nothing when there
    // is no reply or it could not be stored (then setEnableControl: true).
    std::optional<QString> sendAndStore(const QString& request, const QString& file);
    // The user information request, its reply stored as "UserInfo.xml" and, on "0", read into
    // the customer's details.
    std::optional<QString> requestUserInfo();
    void endSession(const QString& mode);
    OrderRequests requests() const;
    // The price computed for the dialog's order and shown in both steps.
    void showPrice(const PriceResult& price);
    PriceOrder priceOrder() const;
    QString albumCode() const;
    // The payment step entered (its default method chosen), or the collection points for
    // option 3, as after the customer's details.
    void enterPaymentOrCollectionPoint();
    // The disc step's Next: the disc image (its file asked) or the disc of the paid order; false
    // when the user cancelled the question (the step stays).
    bool writeOrderDisc();
    void fillAddress(const account::AddressForm& form, const account::ReplyFields& fields,
                     bool popupFallsBack);
    PostalAddress postalAddress(const account::AddressForm& form) const;
    // The change-login view and the user-information address, as the user-change request takes them.
    UserChangeDetails userChangeDetails() const;
    void emptyCollectionPointSearch();
    void alert(const QString& key);
    // The declaration's reply: true when the step goes on (code "0" with its payment addresses
    // kept); "518" and "644" close the window, any other answer is reported and the terms stay.
    bool acceptDeclarationReply(const QString& reply);
    // The step's exits after the declaration, by the order option.
    void continueAfterDeclaration();
    // The price list names no article or no transfer: its date is forgotten, the window closes.
    void unknownArticle(const char* logLine);

    std::unique_ptr<IPaymentSteps> m_payment;
    IOrderingDialog* m_dialog = nullptr;
    OrderServerClient m_client;
    OrderingModel m_model;
    OrderPricing m_pricing;
    ZipPatterns m_zipPatterns;
    // The wizard's own steps, in the order the step machine tests them.
    std::vector<QWidget*> m_ownSteps;
    // A step is running (its requests wait): a further Next or Back does nothing.
    bool m_stepRunning = false;
    QStringList m_declaredFiles;
    std::weak_ptr<PageUploadJob> m_uploadJob;
    QTimer* m_pUploadTimer = nullptr;
    // The per-page bar's value and the timer's step, in per cent.
    double m_uploadPageProgress = 0.0;
    double m_uploadTimerStep = 0.0;
    QPointer<QWidget> m_closeLockedWindow;
};

} // namespace ordering
