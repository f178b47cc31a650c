// The order declaration step: the accepted terms declare the order to the server, whose reply
// brings the payment page's addresses; then the upload, the payment page or the disc.
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/requests/OrderDeclaration.h"
#include "ordering/transport/OrderReplyReader.h"
#include "ordering/transport/OrderServerErrors.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/transport/WebAddresses.h"
#include "ordering/wizard/PaymentSteps.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

#include <cmath>

namespace ordering {

namespace {

// Declares the order to the server once the terms are accepted and then sends it on its way.
// termsAndConditionView() checks the export folder and the article and transfer IDs, gathers an
// OrderDeclaration from the wizard's state, stores and sends the request, and lets
// acceptDeclarationReply() judge the answer. Only an accepted reply leads to
// continueAfterDeclaration(), which starts the upload, opens the payment page or begins the disc,
// depending on the order option.
QString text(const char* key)
{
    return platform::Strings::localized(key);
}

// A reply without the tag gives an empty code, which is not "0" and therefore never passes as
// accepted.
QString errorCodeOf(const QString& reply)
{
    return OrderServerClient::readXML(reply, QStringLiteral("errorcode")).value_or(QString());
}

} // namespace

QString OrderingWizard::getOrderDeclarationRequest() const
{
    // The namespace is needed: the bare name would find this member function and not the free one
    // that takes the session and the declaration.
    return ordering::getOrderDeclarationRequest(m_client.requestSession(), orderDeclaration());
}

// Collects the declaration afresh from the order, the price data and the fields on each call.
// Parts that do not apply, such as shipping, coupon or album, are left at their defaults.
OrderDeclaration OrderingWizard::orderDeclaration() const
{
    OrderDeclaration d;
    d.formBasedPayment = m_order->formBasedPayment;
    d.inputSource = m_order->inputSource;
    d.deliveryType = m_order->deliveryType;
    d.paymentMethodID = m_order->paymentMethodID;
    d.locationId = declaredLocationId(m_order->option, m_pMainLocationArray,
                                      m_search.selectedRow());
    d.transferId = textOf(m_model.m_pTransferPriceAttributeDict, QStringLiteral("ID"));
    d.transferPrice = m_pricing.m_iTransferPrice;
    d.transferDiscountType = m_pricing.m_pStrTransferDiscountType;
    d.transferDiscountLevel = m_pricing.m_iTransferDiscountLevel;
    // A shipping address is declared only when it differs from the user's own.
    if (!m_shipping.sameAddress->isChecked())
        d.shipping = postalAddress(m_shipping.address);
    if (m_pricing.m_blIsCouponApplicable) {
        d.coupon = CouponDeclaration{
            textOf(m_pricing.m_pCouponInfoXMLDict, QStringLiteral("CAMPAIGN_NO")),
            m_login.coupon ? m_login.coupon->text() : QString()};
    }
    const QLineEdit* copies = m_exportSide->updatedPriceCopiesField();
    // The copies typed on the updated price step win over the order's quantity. Text that is no
    // number becomes 0.
    d.quantity = copies ? copies->text().toInt() : m_order->quantity;
    // A discounted price other than 0 is declared as it is. Otherwise the article price loses its
    // fraction without rounding: 1999.9 becomes 1999.
    d.articlePrice = m_pricing.m_iArticleDiscount != 0 ? m_pricing.m_iArticleDiscount
                                                       : int(std::trunc(m_pricing.m_fArticlePrice));
    d.articleId = textOf(m_model.m_pDictPriceListXML.value(QStringLiteral("ARTICLE")).toMap(),
                         QStringLiteral("ID"));
    d.articleDiscountLevel = m_pricing.m_iArticleDiscountLevel;
    d.articleDiscountType = m_pricing.m_pStrArticleDiscountType;
    // The payment side's current brand comes first; m_strPaymentType serves only when there is no
    // payment side.
    d.paymentType = m_payment ? m_payment->paymentBrand() : m_strPaymentType;
    if (const CAlbumManager* album = m_order->album) {
        d.album = DeclarationAlbum::of(*album);
        d.exportFolder = m_order->exportFolder;
    }
    d.pagePrefix = text("Page");
    return d;
}

// The order of the checks matters: folder and IDs are tested before anything is sent, so an order
// that fails them never reaches the server.
void OrderingWizard::termsAndConditionView()
{
    using Button = IOrderingDialog::Button;
    startProgress();
    m_status.bar->repaint();
    if (!m_exportSide->doesExportFolderPresent()) {
        alert(QStringLiteral("OOS_ERROR_MSG_EXPORT_PATH_DOESNOT_EXISTS"));
        // Marks the album for another export, as the exported files are gone.
        if (CAlbumManager* album = m_order->album)
            album->setReExportFlag(true);
        return;
    }
    const QString articleId = textOf(
        m_model.m_pDictPriceListXML.value(QStringLiteral("ARTICLE")).toMap(), QStringLiteral("ID"));
    const QString transferId = textOf(m_model.m_pTransferPriceAttributeDict, QStringLiteral("ID"));
    if (articleId.isEmpty()) {
        unknownArticle("Article ID Not Found");
        return;
    }
    if (transferId.isEmpty()) {
        unknownArticle("Transfer ID Not Found");
        return;
    }
    m_dialog->setButtonEnabled(Button::Next, false);
    // When the upload is already done, the order is not declared a second time and the method goes
    // straight to what follows the declaration.
    if (m_upload->state() != UploadState::Done) {
        updateCommunicationProgressBar(80, QStringLiteral("Order Declaration Request"));
        // One declaration serves both the request and the file names kept below, so the two cannot
        // differ.
        const OrderDeclaration declaration = orderDeclaration();
        const QString request = ordering::getOrderDeclarationRequest(m_client.requestSession(),
                                                                     declaration);
        // Nothing is sent unless the request could be stored first; the buttons are given back so
        // that the user can try again.
        if (!m_client.writeServerResponseInFile(QStringLiteral("OrderDelRequest.xml"), request)) {
            setEnableControl(true);
            return;
        }
        const std::optional<QString> reply = sendAndStore(request,
                                                          QStringLiteral("OrderResponse.xml"));
        if (!reply)
            return;
        updateCommunicationProgressBar(100, QStringLiteral("Order Declaretion Request"));
        if (!acceptDeclarationReply(*reply))
            return;
        // Kept only after acceptance, so a refused declaration does not replace the earlier names.
        m_declaredFiles = declaredFileNames(declaration);
    }
    updateCommunicationProgressBar(0, QString());
    continueAfterDeclaration();
}

// Ends the order when the price list has no article or transfer ID. The stored price list date is
// emptied before the message, and the window closes after it.
void OrderingWizard::unknownArticle(const char* logLine)
{
    qCInfo(lcOrdering) << logLine;
    m_exportSide->writeProfileString(QStringLiteral("Preferences"), QStringLiteral("PriceListDate"),
                                     QString());
    // One message: the unknown article, a line feed, the end of the order.
    platform::Alert::error(QStringLiteral("OOS_UNKNOWN_ARTICLE_EXIT_LINES"),
                           {text("IDS_ERR_SER_UNKNOWN_ART_ID"), text("IDS_MSG_EXIT_ORDER_PROCESS")})
        .run();
    m_dialog->closeWindow();
}

// Returns true only for code "0". Codes 518 and 644 close the window, while other refusals show a
// message and leave the wizard open.
bool OrderingWizard::acceptDeclarationReply(const QString& reply)
{
    const QString code = errorCodeOf(reply);
    if (code == QLatin1String("0")) {
        // The addresses are read only for a form-based payment; a tag missing from the reply gives
        // an empty address.
        if (m_order->formBasedPayment && m_payment) {
            const auto value = [&reply](const char* tag) {
                return OrderServerClient::readXML(reply, QString::fromLatin1(tag))
                    .value_or(QString());
            };
            m_payment->setPaymentAddresses(
                web::removeAmpSignFromURL(value("form_based_payment_url")), value("url_success"),
                value("url_failure"));
        }
        return true;
    }
    if (code == QLatin1String("518") || code == QLatin1String("644")) {
        qCInfo(lcOrdering).noquote() << code << "::" << text("OOS_INVALID_PAY_ID");
        alert(QStringLiteral("OOS_INVALID_PAY_ID"));
        m_dialog->closeWindow();
        return false;
    }
    // A refused declaration is no order: it is reported and the terms stay for another try.
    if (code == QLatin1String(orderreply::kStringNotAssigned)) {
        // No answer of the order server at all (a page of some other server, say).
        platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Message"),
                                 QStringLiteral("CONNECTION_PROBLEM"))
            .run();
        setEnableControl(true);
    } else if (orderserver::errorAlert(code)) {
        m_client.reportServerError(reply);
    } else {
        platform::Alert::message(
            platform::AlertStyle::Critical, QStringLiteral("Message"),
            QStringLiteral("OOS_SERVER_ERROR"),
            {code,
             OrderServerClient::readXML(reply, QStringLiteral("errortext")).value_or(QString())})
            .run();
        setEnableControl(true);
    }
    return false;
}

// Options 3 and 4 upload, option 2 pays on the page or writes the disc, and other options do
// nothing here.
void OrderingWizard::continueAfterDeclaration()
{
    const int option = m_order->option;
    if (option == 3 || option == 4) {
        if (startUpload)
            startUpload();
        return;
    }
    if (option != 2)
        return;
    // An empty address, also the result of having no payment side, sends even a form-based order
    // straight to the disc.
    const QString page = m_payment ? m_payment->paymentPageAddress() : QString();
    if (m_order->formBasedPayment && !page.isEmpty()) {
        m_blEndSessionFlag = 2;
        enter(Step::PaymentGateway);
        m_payment->loadPaymentPage();
        return;
    }
    m_exportSide->startCDDVDWriting();
}

} // namespace ordering
