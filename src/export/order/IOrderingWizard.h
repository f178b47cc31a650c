// The online ordering wizard as the export dialog's local side reaches it: the order options it
// offers beyond the disc order without server, its step handler, and the state of an upload or a
// server session that Cancel must respect. Its null object (export/NullExportParts.h) offers
// nothing, so the dialog keeps those options disabled until a wizard is installed.
#pragma once

#include <QString>

class IOrderExportSide;
class IOrderingDialog;
class QWidget;
struct OrderContext;

class IOrderingWizard {
public:
    virtual ~IOrderingWizard() = default;
    // Whether the option (2 disc with online order, 3 and 4 upload orders) is offered.
    virtual bool offers(int option) const = 0;
    // The dialog hands over its frame, its local side and the order, once, as its window loads and
    // before anything else is asked of the wizard. All three outlive the wizard's use of them.
    virtual void attach(IOrderingDialog& dialog, IOrderExportSide& exportSide, OrderContext& order)
        = 0;
    // initializeOnlineOrdering: the wizard's steps taken into the dialog and set to their start,
    // the stored ordering details and price list read. False when either cannot be read (the
    // steps after that point of the start do not run). The dialog calls it once, as the last
    // step of its set-up, and ignores the result.
    virtual bool initializeOnlineOrdering() = 0;
    // A step view of the window was made the visible one (IOrderingDialog::showStep).
    virtual void stepShown(const QWidget* step) = 0;
    // orderingProcess: the step handler of options 2 to 4 (Next and Back).
    virtual void orderingProcess() = 0;
    // showLoginViewAfterExportCompleted: the login step, once the page export has ended.
    virtual void showLoginView() = 0;
    // showCDONLineOrderConfirmmationView: the order confirmation of a disc order with online
    // order, after its disc or image.
    virtual void showOrderConfirmation() = 0;
    // The upload may go on (m_blUploadFlag), and m_blEndSessionFlag.
    virtual bool uploading() const = 0;
    virtual int endSessionFlag() const = 0;
    // Cancel during an upload: asks whether to stop it; Yes gives the upload up (the page in
    // transit aborted, "bulk_stop" and the session's "abort" follow). True when the window is to
    // close now; false when it stays: No, or the order completed while the question was open (its
    // confirmation is shown), or the server's final answer is on its way (the wizard closes the
    // window or shows the confirmation when it comes).
    virtual bool cancelUpload() = 0;
    // The end-session request with the reason, sent to the order server.
    virtual void sendEndSession(const QString& reason) = 0;
    // updateCommunicationProgressBar:strStatusString:.
    virtual void updateCommunicationProgress(double percent, const QString& status) = 0;
    // The order-finish request's reply (empty without connection), stored as "OrderFinish.xml"
    // by the wizard; the order number of a reply whose error code is "0", or empty.
    virtual QString sendOrderFinish() = 0;
    // The stored ordering details know the country of the ISO code (isCountryPresentInOrderingDetails),
    // and the zip matches that country's zip pattern (validateOfflineZip:strCountry:).
    virtual bool isCountryPresentInOrderingDetails(const QString& isoCode) const = 0;
    virtual bool validateOfflineZip(const QString& zip, const QString& isoCode) const = 0;
    virtual QString orderNumber() const = 0;
    // Ends at once the wait of an order-server request in flight (Cancel, the window closed);
    // false when none waits.
    virtual bool abortRequest() = 0;
    // calculateAlbumPriceWithDiscount: the price of the order's option and quantity, shown in the
    // dialog's price fields (IOrderExportSide::setOrderTransferPrices). Every option choice and
    // quantity change ends with it.
    virtual void calculateAlbumPriceWithDiscount() = 0;
};
