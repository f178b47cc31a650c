// The wizard's own step views: the updated price, the terms, the confirmations, the status area.
#include "ordering/wizard/WizardViews.h"

#include "platform/Strings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ordering::wizardviews {

namespace {

// Builds the widget trees of the wizard's steps and hands them back as structs of plain pointers,
// through which the caller later fills and reads the fields. Each builder makes a root widget
// without a parent and hangs a layout on it; whatever joins that layout becomes the root's child
// and is deleted with it. Both confirmation builders start from the same helper, which passes its
// form back so that they can append their own rows. No state is kept between calls, and texts are
// looked up once, as a view is built.
QString viewText(const char* key)
{
    return platform::Strings::localized(key);
}

// Returns the pointer with its own type, so a widget is made, named and stored in one expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Without focus the field is passed over by Tab and by clicks, so it reads as a plain figure.
QLineEdit* addPriceField(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* field = named(new QLineEdit, name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(viewText(labelKey), field);
    return field;
}

// Unlike a price field this one keeps its focus policy, so the user can select and copy the text.
QLineEdit* addConfirmationField(QFormLayout* form, const char* labelKey, const QByteArray& name)
{
    auto* field = named(new QLineEdit, name.constData());
    field->setReadOnly(true);
    form->addRow(viewText(labelKey), field);
    return field;
}

QTextEdit* addressView(const char* name)
{
    auto* view = named(new QTextEdit, name);
    view->setAcceptRichText(false);
    view->setReadOnly(true);
    view->setMinimumHeight(96);
    return view;
}

// The note, then the order number, product, price and date under the names with the prefix.
ConfirmationView confirmationFields(const char* viewName, const char* noteKey, const char* prefix,
                                    QFormLayout*& form)
{
    ConfirmationView c;
    c.view = named(new QWidget, viewName);
    auto* layout = new QVBoxLayout(c.view);
    auto* note = new QLabel(viewText(noteKey));
    note->setWordWrap(true);
    layout->addWidget(note);
    form = new QFormLayout;
    // The prefix keeps the two confirmations' names apart: "m_p" gives
    // "m_pOrdrConfrmtnDateTextField", "m_pPOS" gives "m_pPOSOrdrConfrmtnDateTextField".
    const auto name = [prefix](const char* field) {
        return QByteArray(prefix) + "OrdrConfrmtn" + field;
    };
    c.number = addConfirmationField(form, "OOS_CONF_ORDER_NUMBER", name("OrdeNoTextField"));
    c.product = addConfirmationField(form, "OOS_CONF_PRODUCT", name("ProductTextField"));
    c.price = addConfirmationField(form, "OOS_CONF_PRICE", name("PriceTextField"));
    c.date = addConfirmationField(form, "OOS_CONF_ORDER_DATE", name("DateTextField"));
    // Joining the view's layout makes the fields children of the view; rows the callers add to the
    // form afterwards are adopted at once.
    layout->addLayout(form);
    return c;
}

} // namespace

// Takes over the caller's copies field, which moves into this view; with null the quantity row is
// left out.
UpdatedPriceView buildUpdatedPriceView(QLineEdit* copies)
{
    UpdatedPriceView u;
    u.view = named(new QWidget, "m_pUpdatedPriceView");
    auto* layout = new QVBoxLayout(u.view);
    u.note = named(new QLabel, "m_pUpdatedPriceNote");
    u.note->setWordWrap(true);
    layout->addWidget(u.note);
    auto* form = new QFormLayout;
    if (copies) {
        // A widget hidden explicitly would stay hidden when its new parent is shown.
        copies->show();
        form->addRow(viewText("OOS_CHANGE_QUANTITY"), copies);
    }
    u.price = addPriceField(form, "OOS_UNIT_PRICE", "m_pUPPriceTextField");
    u.total = addPriceField(form, "OOS_TOTAL", "m_pUPTotalTextField");
    u.processing = addPriceField(form, "OOS_PROCESSING", "m_pUPProcessingTextField");
    u.discount = addPriceField(form, "OOS_DISCOUNT", "m_pUPDiscountTextField");
    u.totalPrice = addPriceField(form, "OOS_TOTAL_PRICE", "m_pUPTotalPriceTextField");
    layout->addLayout(form);
    layout->addStretch();
    return u;
}

TermsView buildTermsView(QWidget* termsPane)
{
    TermsView t;
    t.view = named(new QWidget, "m_pTermsAndConditionView");
    auto* layout = new QVBoxLayout(t.view);
    // With no pane the step holds just the boxes and the print button; otherwise the pane gets the
    // spare height.
    if (termsPane)
        layout->addWidget(termsPane, 1);
    t.acceptance = named(new QCheckBox(viewText("OOS_ACCEPT_TERMS")), "m_pAcceptanceCheckBtn");
    layout->addWidget(t.acceptance);
    t.softwareUpdate = named(new QCheckBox(viewText("OOS_SOFTWARE_UPDATE")),
                             "m_pSoftwareUpdateCheckBtn");
    layout->addWidget(t.softwareUpdate);
    t.print = named(new QPushButton(viewText("IDS_TITLE_PRINT")), "m_pTermsPrintButton");
    auto* printRow = new QHBoxLayout;
    printRow->addStretch();
    printRow->addWidget(t.print);
    layout->addLayout(printRow);
    return t;
}

ConfirmationView buildOrderConfirmationView(QWidget* orderLinkPane)
{
    QFormLayout* form = nullptr;
    ConfirmationView c = confirmationFields("m_pOrderConfirmationView", "OOS_ORDER_CONFIRMED",
                                            "m_p", form);
    c.billing = addressView("m_pOrdrConfrmtnBillingAddr");
    form->addRow(viewText("OOS_CONF_BILLING_ADDRESS"), c.billing);
    // The cast holds because confirmationFields gives the view a QVBoxLayout; change both
    // together.
    auto* layout = static_cast<QVBoxLayout*>(c.view->layout());
    // A widget of its own, so that the address and its label can be hidden as one.
    c.shippingArea = named(new QWidget, "m_pOrdrConfrmtnShippingAddrScrollView");
    auto* shipping = new QFormLayout(c.shippingArea);
    shipping->setContentsMargins(0, 0, 0, 0);
    c.shipping = addressView("m_pOrdrConfrmtnShippingAddr");
    shipping->addRow(viewText("OOS_CONF_SHIPPING_ADDRESS"), c.shipping);
    layout->addWidget(c.shippingArea);
    c.orderLink = orderLinkPane;
    if (c.orderLink) {
        layout->addWidget(c.orderLink, 1);
        // Hidden explicitly, so showing the view does not bring it up; until it is shown, the
        // stretch below takes the spare height.
        c.orderLink->hide();
    }
    layout->addStretch();
    return c;
}

// Here the billing member holds the collection point's address; the shipping and order link
// members are not set.
ConfirmationView buildPOSOrderConfirmationView()
{
    QFormLayout* form = nullptr;
    ConfirmationView c = confirmationFields("m_pPOSOrderConfirmationView",
                                            "OOS_POS_ORDER_CONFIRMED", "m_pPOS", form);
    c.billing = addressView("m_pPOSOrdrConfrmtnBillingAddr");
    form->addRow(viewText("OOS_CONF_COLLECTION_POINT"), c.billing);
    static_cast<QVBoxLayout*>(c.view->layout())->addStretch();
    return c;
}

StatusArea buildStatusArea()
{
    StatusArea s;
    s.area = named(new QWidget, "m_pComunicationProgressArea");
    auto* row = new QHBoxLayout(s.area);
    row->setContentsMargins(0, 0, 0, 0);
    s.bar = named(new QProgressBar, "m_pComunicationProgressBar");
    s.bar->setRange(0, 100);
    s.bar->setTextVisible(false);
    s.bar->setFixedWidth(160);
    s.text = named(new QLabel, "m_pComunicationProgressBarTextField");
    row->addWidget(s.bar);
    row->addWidget(s.text);
    // The confirmations' print button sits in the button row, shown by them.
    s.print = named(new QPushButton(viewText("IDS_TITLE_PRINT")), "m_pFinalPrintButton");
    // In a dialog a push button is otherwise auto-default, and Enter could start a print.
    s.print->setAutoDefault(false);
    s.print->hide();
    row->addWidget(s.print);
    return s;
}

// The stretch keeps the text at the top of the step.
QWidget* buildPlaceholderStep(const char* name, const char* textKey)
{
    auto* view = named(new QWidget, name);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(viewText(textKey)));
    layout->addStretch();
    return view;
}

} // namespace ordering::wizardviews
