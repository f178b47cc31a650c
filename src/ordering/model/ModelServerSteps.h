// The ordering model's exchanges with the order server: the update of the stored ordering details
// and price list after the customer's details were confirmed, the article check of a new price
// list, and the check of a coupon code.
#pragma once

#include "ordering/model/OrderPricing.h"

#include <QString>

#include <functional>

class IOrderingDialog;

namespace ordering {

class OrderServerClient;
class OrderingModel;

// isArtTransIDPresent: the stored "ServerPriceList.xml" has the album's article and a transfer.
// A file that cannot be loaded shows "Error" / "OOP_INSTALLATION_FILES_MISSING" / "OK" (false).
bool isArtTransIDPresent(const QString& albumCode);

// checkForCorrectPriceList:: stores the reply as "ServerPriceList.xml" and checks it; when it
// lacks the article or a transfer, the stored price list's stamp is set back
// (changeServerTimeStampOfPriceList). False too when the reply cannot be stored (its alert).
bool checkForCorrectPriceList(OrderServerClient& client, const QString& reply,
                              const QString& albumCode);

// What updatePriceList works on and reports to: the wizard's model, prices and order, its
// dialog (setEnableControl: goes through the client, the window is closed through the dialog),
// the payment options rebuilt after new ordering details, and the recomputed price.
struct PriceListUpdate {
    OrderServerClient& client;
    IOrderingDialog& dialog;
    OrderingModel& model;
    OrderPricing& pricing;
    QString albumCode;
    PriceOrder order;
    // createPaymentOptionButtons: with 0.
    std::function<void()> createPaymentOptionButtons;
    // The texts of the recomputed price for the dialog's price fields.
    std::function<void(const PriceResult&)> showPrice;
};

// updatePriceList: fetches the ordering details and the price list and replaces each stored
// file whose stamp is older (the user's copy; the shipped one stays). True when the wizard may go
// on, "533" (the stored list is current) included. A new list without the album's article
// resets the stored list's stamp, tells the user the order process ends and closes the window.
bool updatePriceList(const PriceListUpdate& update);

// checkCoupon: asks the server about the coupon code of the order; stores the reply as
// "CouponTest.xml" and reads it. True when the server accepts the coupon and it is worth
// something for this order; a coupon worth nothing shows "Invalid_Coupon".
bool checkCoupon(OrderServerClient& client, const OrderingModel& model, OrderPricing& pricing,
                 const PriceOrder& order);

} // namespace ordering
