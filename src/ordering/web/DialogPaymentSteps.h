// The wizard's payment steps as the designer installs them: the payment methods step and the
// dialog's web views (the payment page, the terms page) on their one off-the-record profile.
#pragma once

#include "ordering/wizard/PaymentSteps.h"

#include <QPointer>

#include <memory>

namespace ordering {

class OrderWebView;
class OrderWebViews;
class PaymentStep;

class DialogPaymentSteps final : public IPaymentSteps {
public:
    DialogPaymentSteps();
    ~DialogPaymentSteps() override;

    void attach(const PaymentContext& context) override;
    QWidget* paymentMethodsView() override;
    QWidget* paymentGatewayView() override;
    QWidget* termsPane() override;
    bool createPaymentOptionButtons(bool permitted) override;
    void onVisaClicked() override;
    QString selectedPaymentTitle() const override;
    void loadTermsPage(const QString& htmlFile) override;
    void loadPaymentPage() override;
    QString paymentBrand() const override;
    void setPaymentAddresses(const QString& page, const QString& success,
                             const QString& failure) override;
    QString paymentPageAddress() const override;
    std::optional<QString> accountInfo() const override;
    void printTermsPage(QPrinter& printer, std::function<void(bool)> done) override;
    QWidget* orderLinkPane() override;
    void loadOrderLinkPage(const QString& htmlFile) override;

    // The parts themselves, for the order declaration and the tests.
    PaymentStep* paymentStep() const { return m_step.get(); }
    OrderWebViews* webViews() const { return m_web.get(); }
    OrderWebView* termsWebView() const;

private:
    // The web views go before the payment step: their pages may still report to the dialog.
    std::unique_ptr<PaymentStep> m_step;
    std::unique_ptr<OrderWebViews> m_web;
    QPointer<OrderWebView> m_terms;
    QPointer<OrderWebView> m_orderLink;
};

} // namespace ordering
