// The order and export dialog as the online ordering wizard reaches it: the window its steps are
// shown in, the navigation buttons, the order option of the first step, and the local side's
// export folder and disc step. QUBMacDlgExportController implements it; the wizard's members take
// it instead of the dialog class. Every call is made on the GUI thread, inside the dialog's modal
// run.
#pragma once

#include "export/order/LangCountryCodes.h"

#include <QString>

#include <optional>
#include <vector>

class CAlbumManager;
class QLineEdit;
class QWidget;

class IOrderingDialog {
public:
    enum class Button { Next, Back, Cancel };

    virtual ~IOrderingDialog() = default;

    // ---- Steps: exactly one step view of the window is visible at a time ----
    // Takes a step view of the wizard into the window, hidden; the window then owns it.
    virtual void addStep(QWidget* step) = 0;
    // Makes the step, one of the wizard's or of the dialog's own, the one visible step.
    virtual void showStep(QWidget* step) = 0;
    // The dialog's own steps the wizard leaves from and returns to: the order transfer (the first
    // step, m_pPageVerificationView) and the disc step (m_pCdDvdView).
    virtual QWidget* firstStep() const = 0;
    virtual QWidget* discStep() const = 0;
    // The window title: the localized text of the title key of the step entered.
    virtual void setWindowTitle(const QString& title) = 0;
    // Takes a widget of the wizard that is no step (the communication progress bar with its
    // text) into the window's button row, left of the buttons; the window then owns it.
    virtual void addStatusArea(QWidget* area) = 0;
    // The window's own steps are drawn at once (the requests that follow block the event loop).
    virtual void redraw() = 0;

    // ---- Navigation ----
    // m_blNextBtnClicked: the last press was Next (true) or Back (false).
    virtual bool nextButtonClicked() const = 0;
    // Next, Back and Cancel together (setEnableControl:), or one of them.
    virtual void setNavigationEnabled(bool enabled) = 0;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    virtual bool buttonEnabled(Button button) const = 0;
    // The Cancel button shown or hidden.
    virtual void setCancelShown(bool shown) = 0;
    // The buttons of a final step: Next, Back, Cancel and the export's start and stop hidden, OK
    // (which closes the window) shown, the viewer button shown and enabled, or hidden and
    // disabled.
    virtual void showFinalButtons(bool viewer) = 0;
    // Closes the window, which ends the dialog's modal run.
    virtual void closeWindow() = 0;

    // ---- The first step ----
    // m_iOrderOptionType: 0 none, 1 disc collected at a shop, 2 disc sent by mail, 3 upload
    // collected at a shop, 4 upload sent by mail.
    virtual int orderOptionType() const = 0;
    // The offered order options and both quantity buttons, disabled while the page export runs.
    virtual void setOrderOptionsEnabled(bool enabled) = 0;
    // m_pFinalExportView1: the page export's progress inside the first step.
    virtual void setFinalExportViewShown(bool shown) = 0;
    // m_iInputSource (1 disc, 0 upload) and m_iDeliveryType (0 collected, 1 mailed) of the option.
    virtual int inputSource() const = 0;
    virtual int deliveryType() const = 0;
    // m_iPaymentMethodID: the chosen payment method; options 1 and 3 set it to 0.
    virtual int paymentMethodID() const = 0;
    virtual void setPaymentMethodID(int id) = 0;
    // m_blformBasedPayment: payment on the provider's page; every option choice clears it.
    virtual bool formBasedPayment() const = 0;
    virtual void setFormBasedPayment(bool formBased) = 0;
    // m_blUpdatePriceList: the price list's update state; every option choice clears it.
    virtual bool updatePriceList() const = 0;
    virtual void setUpdatePriceList(bool update) = 0;
    // m_iQty, the copies ordered (1 to m_iMaxQty), and m_iMaxQty, from the ordering details.
    virtual int quantity() const = 0;
    virtual int maxQuantity() const = 0;
    virtual void setMaxQuantity(int maximum) = 0;
    // m_pUPQtyTextField: the copies field of the updated-price step, which the quantity buttons
    // keep equal to the first step's; the wizard places it in that step.
    virtual QLineEdit* updatedPriceCopiesField() const = 0;

    // The first step's price fields, as the price calculation fills them. An absent text leaves
    // its field as it is.
    struct OrderTransferPrices {
        std::optional<QString> unitPrice;
        std::optional<QString> total;
        std::optional<QString> processing;
        // Shown with its label only when its value is above 0; absent, the field and label are
        // hidden and the field keeps its text.
        std::optional<QString> discount;
        std::optional<QString> totalPrice;
    };
    virtual void setOrderTransferPrices(const OrderTransferPrices& prices) = 0;

    // ---- What "LangCountryCodes.txt" configures ----
    // m_strUrlPrefix, the order server's scheme ("https://").
    virtual QString urlPrefix() const = 0;
    // m_pMasterKey and m_pSubKey, the key-account ids (empty when the file names none).
    virtual QString masterKey() const = 0;
    virtual QString subKey() const = 0;
    // m_pLCCISOCountryDictArray: the file's countries (name and ISO code) in file order.
    virtual const std::vector<LangCountryCodes::Country>& lccCountries() const = 0;

    // ---- The designer's side ----
    // The open album (null when none is open).
    virtual CAlbumManager* album() const = 0;
    // The folder of the programs (getApplicationPath) and the profile store's "Preferences".
    virtual QString applicationPath() const = 0;
    virtual QString getProfileString(const QString& section, const QString& entry,
                                     const QString& defaultString) const = 0;
    virtual void writeProfileString(const QString& section, const QString& entry,
                                    const QString& value)
        = 0;

    // ---- The local side ----
    // The project's export folder holds a file for every unit of the album.
    virtual bool doesExportFolderPresent() const = 0;
    // m_szFilePath: the folder of the exported pages, shown in the viewer-path field.
    virtual QString exportFolder() const = 0;
    virtual void setExportFolder(const QString& folder) = 0;
    // The disc step of a disc order with online order, after it has been paid
    // (startCDDVDWriting).
    virtual void startCDDVDWriting() = 0;
    // The disc step's viewer-path field, its label, its button and the local-backup box, which
    // the payment choice of a disc order with online order shows or hides.
    virtual void setDiscPathControlsShown(bool shown) = 0;
    // The device pop-up's first entry (the disc image) is chosen; m_szISOPath, the image's path.
    virtual bool discImageSelected() const = 0;
    virtual void setISOPath(const QString& path) = 0;
    // The save panel of the disc image (type "iso"), opened in the folder with the file name;
    // the chosen path, or empty when the user cancels.
    virtual QString chooseISOFile(const QString& folder, const QString& name) = 0;
    // Builds the disc image, or burns the disc, of the exported order; the confirmation follows.
    virtual void createISOFile() = 0;
    virtual void writeFilesToDisk() = 0;
};
