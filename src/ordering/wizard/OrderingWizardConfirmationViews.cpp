// The confirmation steps' views: the order number, product, price and date, and the addresses.
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/wizard/PaymentSteps.h"

#include "platform/Strings.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ordering {

namespace {

// Builds the two pages that confirm an order, one for orders sent by post or on disc and one for
// collection at a shop. Both get their four read-only fields from addFields(), which differ only
// in the object name prefix, and keep the pointers in members so that the texts can be filled in
// later. The first page also has a shipping address and, when the payment side offers one, a pane
// for the order link.
QString confirmationText(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

QLineEdit* addField(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    form->addRow(confirmationText(labelKey), field);
    return field;
}

QTextEdit* addressView(const char* name)
{
    auto* view = new QTextEdit;
    view->setObjectName(QString::fromLatin1(name));
    view->setAcceptRichText(false);
    view->setReadOnly(true);
    view->setMinimumHeight(96);
    return view;
}

// The order number, product, price and date fields, in this order.
struct ConfirmationFields {
    QLineEdit* number;
    QLineEdit* product;
    QLineEdit* price;
    QLineEdit* date;
};

// Joins the prefix, "OrdrConfrmtn" and the field's own part into the object name: "m_p" with
// "PriceTextField" gives "m_pOrdrConfrmtnPriceTextField", the name of the member that holds the
// field.
ConfirmationFields addFields(QFormLayout* form, const char* prefix)
{
    const auto name = [prefix](const char* field) {
        return QByteArray(prefix) + "OrdrConfrmtn" + field;
    };
    // A braced list is evaluated from left to right, so the rows appear in the order of the
    // struct's members.
    return {addField(form, "OOS_CONF_ORDER_NUMBER", name("OrdeNoTextField").constData()),
            addField(form, "OOS_CONF_PRODUCT", name("ProductTextField").constData()),
            addField(form, "OOS_CONF_PRICE", name("PriceTextField").constData()),
            addField(form, "OOS_CONF_ORDER_DATE", name("DateTextField").constData())};
}

} // namespace

QWidget* OrderingWizard::buildOrderConfirmationView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pOrderConfirmationView"));
    auto* layout = new QVBoxLayout(view);
    auto* note = new QLabel(confirmationText("OOS_ORDER_CONFIRMED"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    const ConfirmationFields fields = addFields(form, "m_p");
    m_pOrdrConfrmtnOrdeNoTextField = fields.number;
    m_pOrdrConfrmtnProductTextField = fields.product;
    m_pOrdrConfrmtnPriceTextField = fields.price;
    m_pOrdrConfrmtnDateTextField = fields.date;
    m_pOrdrConfrmtnBillingAddr = addressView("m_pOrdrConfrmtnBillingAddr");
    form->addRow(confirmationText("OOS_CONF_BILLING_ADDRESS"), m_pOrdrConfrmtnBillingAddr);
    // The form had no parent until now; joining the view's layout makes the view the parent of its
    // fields.
    layout->addLayout(form);
    // Label and address sit in a widget of their own, so hiding that one widget removes both.
    m_pOrdrConfrmtnShippingAddrScrollView = new QWidget;
    m_pOrdrConfrmtnShippingAddrScrollView->setObjectName(
        QStringLiteral("m_pOrdrConfrmtnShippingAddrScrollView"));
    auto* shipping = new QFormLayout(m_pOrdrConfrmtnShippingAddrScrollView);
    // Without margins the row lines up with the form above it.
    shipping->setContentsMargins(0, 0, 0, 0);
    m_pOrdrConfrmtnShippingAddr = addressView("m_pOrdrConfrmtnShippingAddr");
    shipping->addRow(confirmationText("OOS_CONF_SHIPPING_ADDRESS"), m_pOrdrConfrmtnShippingAddr);
    layout->addWidget(m_pOrdrConfrmtnShippingAddrScrollView);
    // Null when there is no payment side or it has no pane, so later users of the pane must test
    // it.
    m_pOrderLinkMailWebView = m_payment ? m_payment->orderLinkPane() : nullptr;
    if (m_pOrderLinkMailWebView) {
        layout->addWidget(m_pOrderLinkMailWebView, 1);
        // Stays hidden until the disc order's confirmation shows it.
        m_pOrderLinkMailWebView->hide();
    }
    layout->addStretch();
    return view;
}

QWidget* OrderingWizard::buildPOSOrderConfirmationView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPOSOrderConfirmationView"));
    auto* layout = new QVBoxLayout(view);
    auto* note = new QLabel(confirmationText("OOS_POS_ORDER_CONFIRMED"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    const ConfirmationFields fields = addFields(form, "m_pPOS");
    m_pPOSOrdrConfrmtnOrdeNoTextField = fields.number;
    m_pPOSOrdrConfrmtnProductTextField = fields.product;
    m_pPOSOrdrConfrmtnPriceTextField = fields.price;
    m_pPOSOrdrConfrmtnDateTextField = fields.date;
    m_pPOSOrdrConfrmtnBillingAddr = addressView("m_pPOSOrdrConfrmtnBillingAddr");
    // The address field named after billing carries the collection point on this page.
    form->addRow(confirmationText("OOS_CONF_COLLECTION_POINT"), m_pPOSOrdrConfrmtnBillingAddr);
    layout->addLayout(form);
    layout->addStretch();
    return view;
}

} // namespace ordering
