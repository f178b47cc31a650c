// The payment step and the terms page's web pane as the wizard enters them. The payment part
// makes them; the wizard takes its views into the dialog, shows them and calls these operations
// where its step machine says.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class IOrderExportSide;
class IOrderingDialog;
class QPrinter;
class QWidget;
struct OrderContext;

namespace ordering {

class OrderServerClient;
class OrderingModel;

// What the payment part works with: the dialog's frame and local side, the order whose payment it
// chooses, the wizard's client and model; all outlive it.
struct PaymentContext {
    IOrderingDialog& dialog;
    IOrderExportSide& exportSide;
    OrderContext& order;
    OrderServerClient& client;
    OrderingModel& model;
    // After every choice of a payment method (a declared and uploaded order is declared again).
    std::function<void()> choiceMade;
    // After the order finish that a successful payment page sent (options 3 and 4): the mailed
    // order's confirmation.
    std::function<void()> paymentFinished;
};

class IPaymentSteps {
public:
    virtual ~IPaymentSteps() = default;
    // Once, before any view is asked for: the views are made and taken into the dialog.
    virtual void attach(const PaymentContext& context) = 0;
    // m_pPaymentMethodsView and m_pPAymentGatwayView: steps already in the dialog, which the
    // wizard shows.
    virtual QWidget* paymentMethodsView() = 0;
    virtual QWidget* paymentGatewayView() = 0;
    // The terms web view's pane, placed in the wizard's terms step above the acceptance box.
    virtual QWidget* termsPane() = 0;
    // createPaymentOptionButtons:: the payment methods offered; with true only those the chosen
    // collection point permits. Answers m_blPermitedPayment: the buttons are those permitted.
    virtual bool createPaymentOptionButtons(bool permitted) = 0;
    // onVisaClicked: with no sender: the default payment method chosen.
    virtual void onVisaClicked() = 0;
    // The title of the selected payment radio.
    virtual QString selectedPaymentTitle() const = 0;
    // loadWebviewWithHTMLFile:strHTMLFile: with the terms web view.
    virtual void loadTermsPage(const QString& htmlFile) = 0;
    // loadRequestInWebView:webview: with m_pStrFormBasedPaymentURL and the payment web view.
    virtual void loadPaymentPage() = 0;
    // m_strPaymentType: the brand of the chosen card or online transfer.
    virtual QString paymentBrand() const = 0;
    // The addresses a declaration with a payment page brought: the page
    // (m_pStrFormBasedPaymentURL) and the ends of a successful and a failed payment.
    virtual void setPaymentAddresses(const QString& page, const QString& success,
                                     const QString& failure)
        = 0;
    virtual QString paymentPageAddress() const = 0;
    // m_strAccountInfo: the escaped query of the address the payment page last reached.
    virtual std::optional<QString> accountInfo() const = 0;
    // The terms page printed through the browser engine on the printer, which must live until
    // done reports whether it was printed.
    virtual void printTermsPage(QPrinter& printer, std::function<void(bool)> done) = 0;
    // m_pOrderLinkMailWebView: the order-link page's view, which the confirmation of a disc order
    // sent by mail shows; null where there is none. loadOrderLinkPage: a local page of the
    // programs' folder in it.
    virtual QWidget* orderLinkPane() { return nullptr; }
    virtual void loadOrderLinkPage(const QString& htmlFile) { (void)htmlFile; }
};

} // namespace ordering
