// The online ordering wizard in the export dialog: its steps (login, forgotten password,
// registration, the customer's details, the change of login details, the collection-point search,
// the shipping address, the updated price and the terms), the step machine behind the dialog's
// Next and Back, the order-server session and the communication progress. The dialog reaches it
// as an IOrderingWizard and hands it, once, its frame, its local side and the order; one wizard
// serves one dialog, whose window owns the step views.
#pragma once

#include "export/order/IOrderExportSide.h"
#include "export/order/IOrderingDialog.h"
#include "export/order/IOrderingWizard.h"
#include "ordering/account/AccountReplies.h"
#include "ordering/account/AccountViews.h"
#include "ordering/confirmation/OrderDetailsText.h"
#include "ordering/locations/SearchLocationView.h"
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/ZipPatterns.h"
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/PagePreview.h"
#include "ordering/upload/UploadList.h"
#include "ordering/upload/UploadState.h"
#include "ordering/upload/UploadSteps.h"
#include "ordering/upload/UploadingView.h"
#include "ordering/wizard/PaymentSteps.h"
#include "ordering/wizard/WizardViews.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace ordering {

struct OrderDeclaration;
class PageUploadJob;

class OrderingWizard final : public QObject, public IOrderingWizard, private IUploadSteps {
    Q_OBJECT
public:
    // The steps of an online order: the dialog's own first and disc steps and the wizard's.
    enum class Step {
        None, // no step of the online order (the disc order without server's own steps)
        OrderTransfer,
        Login,
        ForgotPassword,
        Registration,
        UserInformation,
        ChangeLoginDetails,
        SearchLocation,
        PaymentMethods,
        ShippingAddress,
        UpdatedPrice,
        Terms,
        Uploading,
        OrderConfirmation,
        POSOrderConfirmation,
        PaymentGateway,
        Disc,
    };
    static constexpr std::size_t kStepCount = std::size_t(Step::Disc) + 1;

    // Without payment steps no online option is offered.
    explicit OrderingWizard(std::unique_ptr<IPaymentSteps> payment = nullptr);
    ~OrderingWizard() override;

    // ---- IOrderingWizard ----
    bool offers(int option) const override;
    void attach(IOrderingDialog& dialog, IOrderExportSide& exportSide,
                OrderContext& order) override;
    bool initializeOnlineOrdering() override;
    void stepShown(const QWidget* view) override;
    void orderingProcess() override;
    void showLoginView() override { showLoginViewAfterExportCompleted(); }
    void showOrderConfirmation() override { showCDONLineOrderConfirmmationView(); }
    bool uploading() const override;
    int endSessionFlag() const override { return m_blEndSessionFlag; }
    bool cancelUpload() override;
    void sendEndSession(const QString& reason) override;
    void updateCommunicationProgress(double percent, const QString& status) override;
    QString sendOrderFinish() override;
    bool isCountryPresentInOrderingDetails(const QString& isoCode) const override;
    bool validateOfflineZip(const QString& zip, const QString& isoCode) const override;
    // The order number of the disc order's order finish (m_pOrdrConfrmtnOrdeNoTextField).
    QString orderNumber() const override;
    bool abortRequest() override { return m_client.abortRequest(); }
    void calculateAlbumPriceWithDiscount() override;

    // ---- The step machine ----
    // The step whose view the window shows.
    Step step() const { return m_step; }
    // The step's view: the dialog's own for the first and the disc step; null for None and
    // before the steps are built.
    QWidget* view(Step step) const;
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
    // The terms page while its step is shown (through the browser engine, done when it has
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
    // readUploadInfoXML: the job started on the upload-control reply, which it keeps, reads,
    // checks and puts in page order on its own thread.
    void readUploadInfoXML(const QString& reply);
    // StartUploadTimer:: the per-page bar's timer (interval and step as texts).
    void StartUploadTimer(const QStringList& values) override;
    // updatePageProgressBarforUpload:: one tick of the per-page bar.
    void updatePageProgressBarforUpload();
    // The file names the last declaration sent named: the only files an upload posts.
    const QStringList& declaredFiles() const { return m_declaredFiles; }
    // Where the upload of the declared order stands (the job shares it while it runs).
    UploadState uploadState() const { return m_upload->state(); }
    const UploadStatus& uploadStatus() const { return *m_upload; }
    void setUploadState(UploadState state) { m_upload->set(state); }
    UploadingView m_uploading;
    // The upload job that runs (none when it has ended).
    std::shared_ptr<PageUploadJob> uploadJob() const { return m_uploadJob.lock(); }
    // How the uploading step's preview of a page is made (tests hold it).
    std::function<QImage(const QString& path, const QSize& fit)> pagePreview
        = ordering::pagePreview;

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

    // ---- State (read by the steps, the export dialog and tests) ----
    bool m_blLoginOption = true;
    bool m_blForgotPassword = false;
    int m_blEndSessionFlag = 0;
    bool m_blPermitedPayment = false;
    // The payment brand declared when no payment part is installed.
    QString m_strPaymentType;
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
    wizardviews::UpdatedPriceView m_updatedPrice;
    wizardviews::TermsView m_terms;
    wizardviews::ConfirmationView m_confirmation;
    wizardviews::ConfirmationView m_posConfirmation;
    wizardviews::StatusArea m_status;

protected:
    // While an upload runs the window's close button and Escape do nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the step table: the step's title key, what its entry does to the buttons, and
    // its Next and Back. A handler answers whether the press ran to its end (the progress bar is
    // then emptied and hidden) or returned at once.
    struct StepRow;
    enum class Turn : unsigned char { Keep, On, Off };
    struct StepButtons {
        Turn next = Turn::Keep;
        Turn back = Turn::Keep;
        Turn cancel = Turn::Keep;
        Turn cancelShown = Turn::Keep;
    };
    static const StepRow& row(Step step);

    // ---- IUploadSteps: the job's changes of the uploading step, on the GUI thread ----
    void uploadListNotGiven() override;
    void uploadStarted(int pages) override;
    void pageStarted(const QString& path) override;
    void showPreview(const QImage& preview) override;
    void stopUploadTimer() override;
    void pageFinished() override;
    void pagesUploaded(int count) override;
    void showUploadConfirmation(int orderOption) override;
    void returnToTerms() override;
    void uploadEnded() override;
    // startUpload: the upload-control request; the job keeps its reply as "UploadInfo.xml".
    void requestUploadList();
    // A question whether to stop the upload (Back, Cancel): while it is open the job starts no
    // further exchange and a confirmation it reports waits for the answer. The answer: true for
    // the question's default button.
    bool askWhetherToStop(const QString& titleKey, const QString& textKey,
                          const std::function<void()>& onYes);
    // A confirmation reported while a question was open, shown now; false when none waits.
    bool showHeldConfirmation();
    void lockWindowClose(bool locked);
    // The declaration of the order as the steps left it.
    OrderDeclaration orderDeclaration() const;

    // The views built and taken into the dialog, their actions connected.
    void buildSteps();
    void connectActions();
    void initializeControls();
    // The wizard's own step views, in step order.
    std::vector<QWidget*> ownViews() const;
    // The window as tall as its tallest step needs, from its first step on: it keeps one size
    // through every step of every order (a window that grows is moved by the window manager, and
    // the control a user aims at moves away under the mouse).
    void keepOneWindowHeight();

    // ---- Entering a step ----
    // The step's title, its buttons and its view shown.
    void enter(Step step);
    // Its buttons and its view, under the title a step set before its requests.
    void showView(Step step);
    void setTitle(Step step);
    void applyButtons(const StepButtons& buttons);

    // ---- Next and Back of each step (the step table's handlers) ----
    bool nextFromFirstStep();
    bool nextFromLogin();
    bool nextFromForgotPassword();
    bool nextFromRegistration();
    bool nextFromUserInformation();
    bool nextFromSearchLocation();
    bool nextFromChangeLoginDetails();
    bool nextFromPaymentMethods();
    bool nextFromShippingAddress();
    bool nextFromUpdatedPrice();
    bool nextFromTerms();
    bool nextFromDisc();
    bool closeDialog();
    bool backFromLogin();
    bool backFromForgotPassword();
    bool backFromRegistration();
    bool backFromUserInformation();
    bool backFromChangeLoginDetails();
    bool backFromPaymentMethods();
    bool backFromShippingAddress();
    bool backFromUpdatedPrice();
    bool backFromTerms();
    bool backFromUploading();
    bool backFromDisc();
    bool backFromPaymentGateway();
    bool backFromSearchLocation();
    // The updated-price step after a choice that leads to it: the price list read, the price
    // calculated and shown.
    void showUpdatedPrice();

    // ---- The order ----
    // A step changed the order: a declared and uploaded order is declared again.
    void orderChanged();
    PriceOrder priceOrder() const;
    QString albumCode() const;
    // The price computed for the dialog's order and shown in both steps.
    void showPrice(const PriceResult& price);

    // The order finish of an uploaded order: its order number, or nothing when there was no
    // reply (logged) or the server refused it (the session aborted, reported, the window closed).
    std::optional<QString> finishUploadedOrder();
    // The payment page of a declared order, in place of the upload's step.
    void showPaymentPageAfterUpload();
    // The confirmation's common end: its title, OK and the print button, its step shown.
    void showConfirmationStep(Step step, bool viewer, bool print);
    // The product, price and date of the order, put into a confirmation's fields; the details
    // text's parts with them.
    confirmation::OrderDetails fillConfirmationFields(
        const wizardviews::ConfirmationView& view) const;
    // The mailed confirmations' fields (number, product, price, date, billing address) filled;
    // their details text's parts.
    confirmation::OrderDetails fillMailConfirmation(confirmation::ConfirmationKind kind);
    // The customer's address block of an address form.
    static QString addressBlock(const account::AddressForm& form);

    // ---- The communication progress ----
    // The progress bar shown (value 10) for a step that talks to the order server.
    void startProgress();
    void hideProgress();
    // A step's end: the text emptied, the bar hidden.
    void endStepProgress();
    // Hidden, at 0, without text: the state a finished exchange leaves.
    void resetProgress();

    // ---- The exchange with the order server ----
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
    // The payment step entered (its default method chosen), or the collection points for
    // option 3, as after the customer's details.
    void enterPaymentOrCollectionPoint();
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
    // What the dialog handed over (attach).
    IOrderingDialog* m_dialog = nullptr;
    IOrderExportSide* m_exportSide = nullptr;
    OrderContext* m_order = nullptr;
    OrderServerClient m_client;
    OrderingModel m_model;
    OrderPricing m_pricing;
    ZipPatterns m_zipPatterns;
    // The views of the steps, by step; the dialog's own two are asked of the dialog.
    std::array<QWidget*, kStepCount> m_views{};
    // The step whose view the window shows.
    Step m_step = Step::None;
    // A step is running (its requests wait): a further Next or Back does nothing.
    bool m_stepRunning = false;
    QStringList m_declaredFiles;
    // Shared with the upload job while it runs.
    const std::shared_ptr<UploadStatus> m_upload = std::make_shared<UploadStatus>();
    std::weak_ptr<PageUploadJob> m_uploadJob;
    wizardviews::PageTimer m_pageTimer;
    QPointer<QWidget> m_closeLockedWindow;
    // Questions whether to stop the upload that are open, the confirmation the job reported
    // meanwhile (the order option), and Cancel answered while the final answer was on its way.
    int m_openQuestions = 0;
    std::optional<int> m_heldConfirmation;
    bool m_closeWhenUploadEnds = false;
};

} // namespace ordering
