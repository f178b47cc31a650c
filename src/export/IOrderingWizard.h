// The online ordering wizard as the export dialog's local side reaches it: the order options it
// offers beyond the disc order without server, its step handler, and the state of an upload or a
// server session that Cancel must respect. The null object offers nothing, so the dialog keeps
// those options disabled until a wizard is installed.
#pragma once

#include <QString>

class QUBMacDlgExportController;

class IOrderingWizard {
public:
    virtual ~IOrderingWizard() = default;
    // Whether the option (2 disc with online order, 3 and 4 upload orders) is offered.
    virtual bool offers(int option) const
    {
        (void)option;
        return false;
    }
    // orderingProcess: the step handler of options 2 to 4 (Next and Back).
    virtual void orderingProcess(QUBMacDlgExportController& dialog) { (void)dialog; }
    // showLoginViewAfterExportCompleted.
    virtual void showLoginView(QUBMacDlgExportController& dialog) { (void)dialog; }
    // showCDONLineOrderConfirmmationView: the order confirmation of a disc order with online
    // order, after its disc or image.
    virtual void showOrderConfirmation(QUBMacDlgExportController& dialog) { (void)dialog; }
    // m_blUploadFlag, m_blEndSessionFlag.
    virtual bool uploading() const { return false; }
    virtual int endSessionFlag() const { return 0; }
    // Cancel during an upload: the upload flag cleared and the upload's cancel flag set.
    virtual void cancelUpload() {}
    // The end-session request with the reason, sent to the order server.
    virtual void sendEndSession(const QString& reason) { (void)reason; }
    // updateCommunicationProgressBar:strStatusString:.
    virtual void updateCommunicationProgress(double percent, const QString& status)
    {
        (void)percent, (void)status;
    }
    // The order-finish request's reply (empty without connection), stored as "OrderFinish.xml"
    // by the wizard; the order number of a reply whose error code is "0", or empty.
    virtual QString sendOrderFinish() { return {}; }
    // The stored ordering details know the country of the ISO code (isCountryPresentInOrderingDetails),
    // and the zip matches that country's zip pattern (validateOfflineZip:strCountry:). Without
    // the wizard no country is known, so zips pass unchecked.
    virtual bool isCountryPresentInOrderingDetails(const QString& isoCode) const
    {
        (void)isoCode;
        return false;
    }
    virtual bool validateOfflineZip(const QString& zip, const QString& isoCode) const
    {
        (void)zip, (void)isoCode;
        return true;
    }
    virtual QString orderNumber() const { return {}; }
};
