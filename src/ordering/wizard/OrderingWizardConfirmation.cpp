// The order confirmations of the online options, their order finish, and the disc order's
// "order.txt".
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/confirmation/OrderTextFile.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/wizard/PaymentSteps.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/order/OrderFolders.h"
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

QString finishReplyValue(const QString& reply, const char* tag)
{
    return OrderServerClient::readXML(reply, QString::fromLatin1(tag)).value_or(QString());
}

// The stored declaration reply's order number (empty when it has none).
QString declaredOrderNumber()
{
    QFile stored(OrderServerClient::storedReplyPath(QStringLiteral("OrderResponse.xml")));
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    return finishReplyValue(QString::fromUtf8(stored.readAll()), "ord_id");
}

void insertBlock(QTextEdit* view, const QString& block)
{
    view->setPlainText(block);
    view->setReadOnly(true);
}

} // namespace

QString OrderingWizard::addressBlock(const account::AddressForm& form)
{
    return confirmation::customerAddressBlock(
        {form.salutation->currentText(), form.firstName->text(), form.lastName->text(),
         form.company->text(), form.locality->text(), form.street->text(), form.zip->text(),
         form.city->text(), form.country->currentText()});
}

confirmation::OrderDetails OrderingWizard::fillConfirmationFields(QLineEdit* product,
                                                                  QLineEdit* price,
                                                                  QLineEdit* date) const
{
    confirmation::OrderDetails details;
    const QLineEdit* copies = m_dialog->updatedPriceCopiesField();
    const CAlbumManager* album = m_dialog->album();
    details.product = confirmation::productText(copies ? copies->text() : QString(),
                                                album ? album->albumType() : QString());
    details.price = m_pUPTotalPriceTextField->text();
    details.date = confirmation::orderDate(today());
    product->setText(details.product);
    price->setText(details.price);
    date->setText(details.date);
    return details;
}

void OrderingWizard::showConfirmationStep(QWidget* step, bool viewer, bool print)
{
    setTitle("OOS_ORDER_CONFIRMATION_WINDOW_TITLE");
    m_dialog->showFinalButtons(viewer);
    m_pFinalPrintButton->setVisible(print);
    hideProgress();
    m_dialog->showStep(step);
    m_dialog->redraw();
}

confirmation::OrderDetails OrderingWizard::fillMailConfirmation(ConfirmationKind kind)
{
    m_pOrdrConfrmtnOrdeNoTextField->setText(declaredOrderNumber());
    confirmation::OrderDetails details = fillConfirmationFields(m_pOrdrConfrmtnProductTextField,
                                                                m_pOrdrConfrmtnPriceTextField,
                                                                m_pOrdrConfrmtnDateTextField);
    details.kind = kind;
    details.orderNumber = m_pOrdrConfrmtnOrdeNoTextField->text();
    details.billing = addressBlock(m_userInformation.address);
    insertBlock(m_pOrdrConfrmtnBillingAddr, details.billing);
    return details;
}

void OrderingWizard::showCDONLineOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    confirmation::OrderDetails details = fillMailConfirmation(ConfirmationKind::DiscByMail);
    m_strOrderDetails = confirmation::orderDetailsText(details);
    m_pOrdrConfrmtnShippingAddrScrollView->hide();
    if (m_payment)
        m_payment->loadOrderLinkPage(QStringLiteral("ORDERLINK_MAIL.htm"));
    if (m_pOrderLinkMailWebView)
        m_pOrderLinkMailWebView->show();
    showConfirmationStep(m_pOrderConfirmationView, true, false);
}

void OrderingWizard::showPaymentPageAfterUpload()
{
    m_blEndSessionFlag = 2;
    show(m_pPAymentGatwayView, "OOS_PAYMENT_INFORMATION_WINDOW_TITLE");
    m_payment->loadPaymentPage();
}

std::optional<QString> OrderingWizard::finishUploadedOrder()
{
    const std::optional<QString> reply = sendAndStore(
        requests().getOrderFinishRequest(m_payment ? m_payment->accountInfo() : std::nullopt),
        QStringLiteral("OrderFinish.xml"));
    if (!reply)
        return std::nullopt;
    const QString code = finishReplyValue(*reply, "errorcode");
    if (code != u"0") {
        sendEndSession(QStringLiteral("abort"));
        platform::AlertRequest request;
        request.style = platform::AlertStyle::Critical;
        request.titleKey = QStringLiteral("Error");
        request.textKey = QStringLiteral("OOS_ORDER_FINISH_FAILED");
        request.textArguments = {code, finishReplyValue(*reply, "errortext")};
        platform::Alert::run(request);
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
    const std::optional<QString> number = finishUploadedOrder();
    if (!number)
        return;
    m_pPOSOrdrConfrmtnOrdeNoTextField->setText(*number);
    if (m_client.m_strOCSID) {
        const std::optional<QString> ended = send(
            requests().getEndSessionRequest(QStringLiteral("normal")));
        qCInfo(lcOrdering).noquote()
            << Strings::format(QStringLiteral("\nEnd session :: %@"), {ended.value_or(QString())});
    }
    confirmation::OrderDetails details = fillConfirmationFields(m_pPOSOrdrConfrmtnProductTextField,
                                                                m_pPOSOrdrConfrmtnPriceTextField,
                                                                m_pPOSOrdrConfrmtnDateTextField);
    details.kind = ConfirmationKind::ShopCollection;
    details.orderNumber = *number;
    const int row = m_search.selectedRow();
    if (row >= 0 && std::size_t(row) < m_pMainLocationArray.size())
        details.billing = confirmation::collectionPointBlock(
            m_pMainLocationArray[std::size_t(row)]
                .value(QStringLiteral("LOCATION_ADDRESS"))
                .toString());
    insertBlock(m_pPOSOrdrConfrmtnBillingAddr, details.billing);
    m_strOrderDetails = confirmation::orderDetailsText(details);
    showConfirmationStep(m_pPOSOrderConfirmationView, false, true);
}

void OrderingWizard::showONLineMailOrderConfirmmationView()
{
    if (!m_dialog)
        return;
    const QString page = m_payment ? m_payment->paymentPageAddress() : QString();
    if (m_dialog->formBasedPayment() && !page.isEmpty()) {
        showPaymentPageAfterUpload();
        return;
    }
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
    const bool separateShipping = !m_shipping.sameAddress->isChecked();
    m_pOrdrConfrmtnShippingAddrScrollView->setVisible(separateShipping);
    if (separateShipping) {
        details.shipping = addressBlock(m_shipping.address);
        insertBlock(m_pOrdrConfrmtnShippingAddr, *details.shipping);
    }
    m_strOrderDetails = confirmation::orderDetailsText(details);
    if (m_pOrderLinkMailWebView)
        m_pOrderLinkMailWebView->hide();
    showConfirmationStep(m_pOrderConfirmationView, false, true);
}

QString OrderingWizard::orderNumber() const
{
    return m_pOrdrConfrmtnOrdeNoTextField ? m_pOrdrConfrmtnOrdeNoTextField->text() : QString();
}

bool OrderingWizard::decodeOrderTxt(const QString& base64)
{
    if (base64.isEmpty())
        return false;
    const std::optional<QByteArray> text = confirmation::decodeOrderText(base64);
    if (!text) {
        qCWarning(lcOrdering) << "The order text is no UTF-8 text: no order.txt written";
        return false;
    }
    const CAlbumManager* album = m_dialog ? m_dialog->album() : nullptr;
    const QString folder = OrderFolders::defaultProjectExportFolder(album ? album->getProjectName()
                                                                          : QString());
    if (const std::optional<QString> failure = confirmation::writeOrderText(folder, *text)) {
        qCWarning(lcOrdering).noquote() << "order.txt not written:" << *failure;
        platform::AlertRequest request;
        request.style = platform::AlertStyle::Critical;
        request.titleKey = QStringLiteral("Error");
        request.textKey = QStringLiteral("OOS_ORDER_TXT_NOT_WRITTEN");
        request.textArguments = {folder, *failure};
        platform::Alert::run(request);
        return false;
    }
    qCInfo(lcOrdering).noquote() << "\n decoded Orderwritten into file named order.txt \n";
    return true;
}

} // namespace ordering
