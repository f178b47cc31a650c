// The order confirmations of the online options, their order finish, and the disc order's
// "order.txt".
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/confirmation/OrderTextFile.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/wizard/PaymentSteps.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ordering {

namespace {

using confirmation::ConfirmationKind;
using platform::Strings;

// Brings an order to its confirmation once the files are uploaded or the disc is written. The two
// online entry points first look for a payment page and hand over to it if there is one; otherwise
// they send the order finish, end the session and fill the view. The filling methods write the
// visible fields and collect the same texts in an OrderDetails, from which m_strOrderDetails is
// made; printTo() prints that string later. The disc order skips the finish request, and
// decodeOrderTxt() puts its text file into the export folder.
QString finishReplyValue(const QString& reply, const char* tag)
{
    return OrderServerClient::readXML(reply, QString::fromLatin1(tag)).value_or(QString());
}

// The stored declaration reply's order number (empty when it has none).
QString declaredOrderNumber()
{
    // The declaration step stored this reply under the same name, so the two names must stay
    // equal. A file that cannot be opened gives an empty number, not an error.
    QFile stored(OrderServerClient::storedReplyPath(QStringLiteral("OrderResponse.xml")));
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    return finishReplyValue(QString::fromUtf8(stored.readAll()), "ord_id");
}

// Set as plain text, so characters such as "<" in an address appear as typed instead of being read
// as markup.
void insertBlock(QTextEdit* view, const QString& block)
{
    view->setPlainText(block);
    view->setReadOnly(true);
}

} // namespace

QString OrderingWizard::addressBlock(const account::AddressForm& form)
{
    // The braces fill the parts by position, so this order must follow the one
    // customerAddressBlock() expects.
    return confirmation::customerAddressBlock(
        {form.salutation->currentText(), form.firstName->text(), form.lastName->text(),
         form.company->text(), form.locality->text(), form.street->text(), form.zip->text(),
         form.city->text(), form.country->currentText()});
}

// Fills the fields common to both confirmation views and returns the same texts. The caller still
// has to add the kind, the order number and the addresses.
confirmation::OrderDetails OrderingWizard::fillConfirmationFields(
    const wizardviews::ConfirmationView& view) const
{
    confirmation::OrderDetails details;
    const QLineEdit* copies = m_exportSide->updatedPriceCopiesField();
    // Without a copies field the product text is made from an empty number of copies.
    details.product = confirmation::productText(copies ? copies->text() : QString(),
                                                m_order->albumType);
    details.price = m_updatedPrice.totalPrice->text();
    details.date = confirmation::orderDate(today());
    view.product->setText(details.product);
    view.price->setText(details.price);
    view.date->setText(details.date);
    return details;
}

// Shared last act of the confirmations. The table rows of both confirmation steps leave the
// buttons as they are, so the final buttons and the print button are set here.
void OrderingWizard::showConfirmationStep(Step step, bool viewer, bool print)
{
    setTitle(step);
    m_dialog->showFinalButtons(viewer);
    m_status.print->setVisible(print);
    hideProgress();
    showView(step);
    m_dialog->redraw();
}

// Fills what the disc and the mailed order have in common. The shipping address is left to the
// caller, which must add it before building m_strOrderDetails.
confirmation::OrderDetails OrderingWizard::fillMailConfirmation(ConfirmationKind kind)
{
    m_confirmation.number->setText(declaredOrderNumber());
    confirmation::OrderDetails details = fillConfirmationFields(m_confirmation);
    details.kind = kind;
    details.orderNumber = m_confirmation.number->text();
    details.billing = addressBlock(m_userInformation.address);
    insertBlock(m_confirmation.billing, details.billing);
    return details;
}

void OrderingWizard::showCDONLineOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    confirmation::OrderDetails details = fillMailConfirmation(ConfirmationKind::DiscByMail);
    m_strOrderDetails = confirmation::orderDetailsText(details);
    m_confirmation.shippingArea->hide();
    if (m_payment)
        m_payment->loadOrderLinkPage(QStringLiteral("ORDERLINK_MAIL.htm"));
    if (m_confirmation.orderLink)
        m_confirmation.orderLink->show();
    showConfirmationStep(Step::OrderConfirmation, true, false);
}

// Needs m_payment to be set; both callers make sure of it by first getting a non-empty page
// address from it.
void OrderingWizard::showPaymentPageAfterUpload()
{
    m_blEndSessionFlag = 2;
    enter(Step::PaymentGateway);
    m_payment->loadPaymentPage();
}

// Returns the order number, or nothing when the caller must stop. Nothing means either no reply or
// a refusal, and a refusal has by then aborted the session, told the user and closed the window. A
// good reply without "ord_id" still returns a value, an empty string, so the confirmation goes on.
std::optional<QString> OrderingWizard::finishUploadedOrder()
{
    const std::optional<QString> reply = sendAndStore(
        requests().getOrderFinishRequest(m_payment ? m_payment->accountInfo() : std::nullopt),
        QStringLiteral("OrderFinish.xml"));
    if (!reply)
        return std::nullopt;
    const QString code = finishReplyValue(*reply, "errorcode");
    // A reply with no "errorcode" gives an empty string here, which differs from "0" and so counts
    // as a refusal.
    if (code != u"0") {
        sendEndSession(QStringLiteral("abort"));
        platform::Alert::error(QStringLiteral("OOS_ORDER_FINISH_FAILED"),
                               {code, finishReplyValue(*reply, "errortext")})
            .run();
        m_dialog->closeWindow();
        return std::nullopt;
    }
    return finishReplyValue(*reply, "ord_id");
}

void OrderingWizard::showONLinePOSOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    const QString page = m_payment ? m_payment->paymentPageAddress() : QString();
    if (m_blPermitedPayment && !page.isEmpty()) {
        showPaymentPageAfterUpload();
        return;
    }
    // The order is finished before the session ends, since the finish request still belongs to
    // that session.
    const std::optional<QString> number = finishUploadedOrder();
    if (!number)
        return;
    m_posConfirmation.number->setText(*number);
    if (m_client.m_strOCSID) {
        // The outcome is only logged: the order is already finished, so a failed end of session
        // does not hold back the confirmation.
        const std::optional<QString> ended = send(
            requests().getEndSessionRequest(QStringLiteral("normal")));
        qCInfo(lcOrdering).noquote()
            << Strings::format(QStringLiteral("\nEnd session :: %@"), {ended.value_or(QString())});
    }
    confirmation::OrderDetails details = fillConfirmationFields(m_posConfirmation);
    details.kind = ConfirmationKind::ShopCollection;
    details.orderNumber = *number;
    // No selection gives a negative row. That and a row past the end of the records leave the
    // address block empty.
    const int row = m_search.selectedRow();
    if (row >= 0 && std::size_t(row) < m_pMainLocationArray.size())
        details.billing = confirmation::collectionPointBlock(
            m_pMainLocationArray[std::size_t(row)]
                .value(QStringLiteral("LOCATION_ADDRESS"))
                .toString());
    insertBlock(m_posConfirmation.billing, details.billing);
    m_strOrderDetails = confirmation::orderDetailsText(details);
    showConfirmationStep(Step::POSOrderConfirmation, false, true);
}

void OrderingWizard::showONLineMailOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    const QString page = m_payment ? m_payment->paymentPageAddress() : QString();
    if (m_order->formBasedPayment && !page.isEmpty()) {
        showPaymentPageAfterUpload();
        return;
    }
    // Only success matters here; the number shown comes from the stored declaration reply through
    // fillMailConfirmation().
    if (!finishUploadedOrder())
        return;
    sendEndSession(QStringLiteral("normal"));
    setONLineMailOrderConfirmmationView();
}

void OrderingWizard::setONLineMailOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    confirmation::OrderDetails details = fillMailConfirmation(ConfirmationKind::MailedOrder);
    // The area is shown and the details get a shipping part only when the user gave a separate
    // address; otherwise details.shipping stays unset.
    const bool separateShipping = !m_shipping.sameAddress->isChecked();
    m_confirmation.shippingArea->setVisible(separateShipping);
    if (separateShipping) {
        details.shipping = addressBlock(m_shipping.address);
        insertBlock(m_confirmation.shipping, *details.shipping);
    }
    m_strOrderDetails = confirmation::orderDetailsText(details);
    if (m_confirmation.orderLink)
        m_confirmation.orderLink->hide();
    showConfirmationStep(Step::OrderConfirmation, false, true);
}

QString OrderingWizard::orderNumber() const
{
    return m_confirmation.number ? m_confirmation.number->text() : QString();
}

// Returns true only when the file was written. Empty input fails silently, undecodable text is
// only logged, and a failed write is also shown to the user.
bool OrderingWizard::decodeOrderTxt(const QString& base64)
{
    if (base64.isEmpty())
        return false;
    const std::optional<QByteArray> text = confirmation::decodeOrderText(base64);
    if (!text) {
        qCWarning(lcOrdering) << "The order text is no UTF-8 text: no order.txt written";
        return false;
    }
    const QString folder = m_order ? m_order->exportFolder : QString();
    // A value here is the reason for the failure; an empty optional means the text was written.
    if (const std::optional<QString> failure = confirmation::writeOrderText(folder, *text)) {
        qCWarning(lcOrdering).noquote() << "order.txt not written:" << *failure;
        platform::Alert::error(QStringLiteral("OOS_ORDER_TXT_NOT_WRITTEN"), {folder, *failure})
            .run();
        return false;
    }
    qCInfo(lcOrdering).noquote() << "\n decoded Orderwritten into file named order.txt \n";
    return true;
}

} // namespace ordering
