// The wizard's payment steps as a small stand-in for the widget tests of the wizard: empty views,
// the calls counted, the payment addresses kept.
#pragma once

#include "export/order/IOrderingDialog.h"
#include "ordering/wizard/PaymentSteps.h"

#include <QLabel>
#include <QPrinter>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace jorv::test {

// The payment step until the payment part is installed: empty views, the calls counted.
class StandInPaymentSteps final : public ordering::IPaymentSteps {
public:
    void attach(const ordering::PaymentContext& context) override
    {
        methods = new QWidget;
        gateway = new QWidget;
        context.dialog.addStep(methods);
        context.dialog.addStep(gateway);
    }
    QWidget* paymentMethodsView() override { return methods; }
    QWidget* paymentGatewayView() override { return gateway; }
    QWidget* termsPane() override { return new QLabel(QStringLiteral("Terms")); }
    bool createPaymentOptionButtons(bool) override { return false; }
    void onVisaClicked() override { ++*visaClicks; }
    QString selectedPaymentTitle() const override { return {}; }
    void loadTermsPage(const QString&) override {}
    void loadPaymentPage() override { ++paymentPageLoads; }
    QString paymentBrand() const override { return brand; }
    void setPaymentAddresses(const QString& page, const QString& success,
                             const QString& failure) override
    {
        addresses = {page, success, failure};
    }
    QString paymentPageAddress() const override
    {
        return addresses.isEmpty() ? QString() : addresses.first();
    }
    std::optional<QString> accountInfo() const override { return std::nullopt; }
    void printTermsPage(QPrinter&, std::function<void(bool)> done) override { done(false); }

    QWidget* methods = nullptr;
    QWidget* gateway = nullptr;
    std::shared_ptr<int> visaClicks = std::make_shared<int>(0);
    QString brand = QStringLiteral("VISA");
    // The payment page and the ends of a payment, as the last declaration gave them.
    QStringList addresses;
    int paymentPageLoads = 0;
};

} // namespace jorv::test
