// The ordering model's exchanges with the order server.
#include "ordering/model/ModelServerSteps.h"

#include "export/order/IOrderingDialog.h"
#include "ordering/model/BackupFiles.h"
#include "ordering/model/ModelLog.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/PriceListReader.h"
#include "ordering/model/ServerTimeStamp.h"
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <tinyxml.h>

namespace ordering {

namespace {

// Fetches ordering details, price list and coupon replies, stores them as files and decides
// whether the order may go on. An update refreshes the ordering details first, then asks for the
// price list, checks it for the album's article, replaces the stored list if that one is older,
// and recomputes the price. The coupon check is a separate exchange. Replies are stored before
// they are read, because the readers load them by file name. A tag that cannot be read from a
// reply counts as empty text, so a missing "errorcode" is handled as a server error.
QString replyValue(const QString& reply, const char* tag)
{
    return OrderServerClient::readXML(reply, QString::fromLatin1(tag)).value_or(QString());
}

// Sends the request; the reply text, or nothing after a failure the transport reported.
std::optional<QString> exchange(OrderServerClient& client, const QString& request)
{
    const OrderServerClient::ServerReply reply = client.sendRequest(request);
    if (!reply.ok()) {
        qCInfo(lcOrderingModel) << "Can't Establish connection.";
        return std::nullopt;
    }
    return reply.text;
}

// Whether the stored file is to be replaced by a reply of the stamp newStamp: the stored one
// has none (or cannot be read), or an earlier one.
bool storedFileIsOlder(const QString& fileName, const QString& newStamp)
{
    const QString oldStamp = stamps::getServerTimeStampOfLocalFile(fileName);
    // The empty case is tested first, so compareDate is only asked about a stamp that was really
    // found.
    return oldStamp.isEmpty() || stamps::compareDate(oldStamp, newStamp);
}

// The article is not offered: the user is told the order ends; confirmed, the window closes.
void endForUnknownArticle(IOrderingDialog& dialog)
{
    if (platform::Alert::error(
            QStringLiteral("OOS_UNKNOWN_ARTICLE_EXIT"),
            {platform::Strings::localized(QStringLiteral("IDS_ERR_SER_UNKNOWN_ART_ID")),
             platform::Strings::localized(QStringLiteral("IDS_MSG_EXIT_ORDER_PROCESS"))})
            .withButtons(QStringLiteral("Ok"))
            .run()
        == platform::Alert::DefaultReturn)
        dialog.closeWindow();
}

bool updateOrderingDetails(const PriceListUpdate& update, const OrderRequests& requests)
{
    update.client.progress(40, QStringLiteral("Ordering Details Request"));
    const std::optional<QString> reply = exchange(update.client,
                                                  requests.getOrderingDetailsRequest());
    if (!reply)
        return false;
    if (replyValue(*reply, "errorcode") != u"0") {
        update.client.reportServerError(*reply);
        return false;
    }
    const QString fileName = QStringLiteral("OrderingDetails.xml");
    // Ordering details carry their stamp in "last_change", while the price list uses
    // "server_timestamp". A stored file that is not older is kept, and the step still succeeds.
    if (storedFileIsOlder(fileName, replyValue(*reply, "last_change"))) {
        if (!update.client.writeServerResponseInFile(fileName, *reply))
            return false;
        // The model reads the stored file, not the reply, so this must follow the write above. The
        // payment buttons come last, once the new details were read.
        update.model.readOrderingDetailXMLFile();
        // The callback may be left unset, and calling an empty std::function would throw.
        if (update.createPaymentOptionButtons)
            update.createPaymentOptionButtons();
    }
    return true;
}

} // namespace

bool isArtTransIDPresent(const QString& albumCode)
{
    TiXmlDocument document;
    QString reason;
    if (!backup::load(QStringLiteral("ServerPriceList.xml"), document, &reason)) {
        qCWarning(lcOrderingModel) << "ServerPriceList.xml not loaded:" << reason;
        platform::Alert::error(QStringLiteral("OOP_INSTALLATION_FILES_MISSING")).run();
        return false;
    }
    return pricelist::hasArticleAndTransfer(document, albumCode);
}

namespace {

// The article check; nothing when the reply could not be stored (its alert was shown).
std::optional<bool> checkedPriceList(OrderServerClient& client, const QString& reply,
                                     const QString& albumCode)
{
    // The reply has to be on disk first, because isArtTransIDPresent loads "ServerPriceList.xml"
    // by name.
    if (!client.writeServerResponseInFile(QStringLiteral("ServerPriceList.xml"), reply))
        return std::nullopt;
    const bool present = isArtTransIDPresent(albumCode);
    if (!present)
        stamps::changeServerTimeStampOfPriceList();
    return present;
}

} // namespace

bool checkForCorrectPriceList(OrderServerClient& client, const QString& reply,
                              const QString& albumCode)
{
    // Here a reply that could not be stored and a missing article are both false. updatePriceList
    // calls checkedPriceList itself because it must tell them apart: only the missing article ends
    // the order.
    return checkedPriceList(client, reply, albumCode).value_or(false);
}

bool updatePriceList(const PriceListUpdate& update)
{
    const OrderRequests requests(update.client.requestSession());
    // A failure here stops the update before the price list is requested.
    if (!updateOrderingDetails(update, requests))
        return false;

    update.client.progress(20, QStringLiteral("PriceList Request"));
    const QString fileName = QStringLiteral("PriceList.xml");
    // The request carries the stamp of the stored list, which lets the server answer "533" instead
    // of sending a list.
    const std::optional<QString> reply = exchange(
        update.client,
        requests.getPriceListRequest(stamps::getServerTimeStampOfLocalFile(fileName)));
    if (!reply)
        return false;
    const QString code = replyValue(*reply, "errorcode");
    // The stored list is current.
    if (code == u"533")
        return true;
    if (code != u"0") {
        update.client.reportServerError(*reply);
        return false;
    }
    // The check works on "ServerPriceList.xml", so a list without the article is turned down
    // before it can replace "PriceList.xml".
    const std::optional<bool> known = checkedPriceList(update.client, *reply, update.albumCode);
    if (!known)
        return false;
    if (!*known) {
        endForUnknownArticle(update.dialog);
        return false;
    }
    if (storedFileIsOlder(fileName, replyValue(*reply, "server_timestamp"))) {
        if (!update.client.writeServerResponseInFile(fileName, *reply))
            return false;
        update.model.readPriceListXMLFile(update.albumCode);
    }
    // This comes after the model has read a new list, since the calculation takes its prices from
    // the model. It also runs when the stored list was kept.
    const PriceResult price = update.pricing.calculateAlbumPriceWithDiscount(update.model,
                                                                             update.order);
    if (update.showPrice)
        update.showPrice(price);
    update.client.progress(0, QString());
    return true;
}

bool checkCoupon(OrderServerClient& client, const OrderingModel& model, OrderPricing& pricing,
                 const PriceOrder& order)
{
    const std::optional<QString> reply = exchange(
        client, OrderRequests(client.requestSession()).getCouponCheckRequest(order.couponCode));
    if (!reply)
        return false;
    // Stored before the error code is examined, so a refused reply also replaces the previous
    // "CouponTest.xml". readCouponInfo below loads that file.
    if (!client.writeServerResponseInFile(QStringLiteral("CouponTest.xml"), *reply))
        return false;
    if (replyValue(*reply, "errorcode") != u"0") {
        client.reportServerError(*reply);
        return false;
    }
    if (!pricing.readCouponInfo(model))
        return false;
    const CouponValue coupon = pricing.calculateCouponValue(order.m_iQty);
    // Only an exact zero without free copies is turned down. A negative value passes, because the
    // price calculation uses its absolute amount: -500 of type "value" lowers the price by up to
    // 5.00.
    if (coupon.freeQuantity == 0 && coupon.value == 0.0) {
        qCInfo(lcOrderingModel) << "Coupon is not valid for selected product.";
        platform::Alert::error(QStringLiteral("Invalid_Coupon")).run();
        return false;
    }
    return true;
}

} // namespace ordering
