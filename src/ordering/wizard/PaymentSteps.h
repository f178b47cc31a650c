// The payment step and the terms page's web pane as the wizard enters them. The payment part
// makes them; the wizard takes its views into the dialog, shows them and calls these operations
// where its step machine says.
#pragma once

#include <QString>

class QWidget;

namespace ordering {

class IPaymentSteps {
public:
    virtual ~IPaymentSteps() = default;
    // m_pPaymentMethodsView and m_pPAymentGatwayView: steps the wizard takes into the dialog.
    virtual QWidget* paymentMethodsView() = 0;
    virtual QWidget* paymentGatewayView() = 0;
    // The terms web view's pane, placed in the wizard's terms step above the acceptance box.
    virtual QWidget* termsPane() = 0;
    // createPaymentOptionButtons:: the payment methods offered; with true only those the chosen
    // collection point permits.
    virtual void createPaymentOptionButtons(bool permitted) = 0;
    // onVisaClicked: with no sender: the default payment method chosen.
    virtual void onVisaClicked() = 0;
    // The title of the selected payment radio.
    virtual QString selectedPaymentTitle() const = 0;
    // loadWebviewWithHTMLFile:strHTMLFile: with the terms web view.
    virtual void loadTermsPage(const QString& htmlFile) = 0;
    // loadRequestInWebView:webview: with m_pStrFormBasedPaymentURL and the payment web view.
    virtual void loadPaymentPage() = 0;
};

} // namespace ordering
