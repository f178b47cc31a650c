// The export dialog's local side as the online ordering wizard reaches it beyond its frame
// (IOrderingDialog): the first step's price fields and copies, the export folder's pages, the
// local copy and the disc of a paid disc order, and the designer's preferences.
// QUBMacDlgExportController implements it. Every call is made on the GUI thread, inside the
// dialog's modal run.
#pragma once

#include <QString>

#include <optional>

class QLineEdit;

class IOrderExportSide {
public:
    virtual ~IOrderExportSide() = default;

    // ---- The first step ----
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
    // m_pUPQtyTextField: the copies field of the updated-price step, which the quantity buttons
    // keep equal to the first step's; the wizard places it in that step.
    virtual QLineEdit* updatedPriceCopiesField() const = 0;

    // ---- The export folder ----
    // The project's export folder holds a file for every unit of the album.
    virtual bool doesExportFolderPresent() const = 0;
    // After the accepted terms: m_szFilePath becomes the folder of the local copy (the project's
    // "_export" folder beside the profile's "LocalCopyExportPath", or in the export root when
    // that is the folder of the programs); the disc step's viewer-path field shows it while
    // the local-backup box is ticked. Nothing is made for it.
    virtual void showLocalCopyFolder() = 0;

    // ---- The disc of a disc order with online order ----
    // The disc step after the order has been declared and paid (startCDDVDWriting).
    virtual void startCDDVDWriting() = 0;
    // The disc step's viewer-path field, its label, its button and the local-backup box, which
    // the payment choice of a disc order with online order shows or hides.
    virtual void setDiscPathControlsShown(bool shown) = 0;
    // Next on the disc step: Next and Back disabled, Cancel enabled, the project's export folder
    // as m_szFilePath; the disc image (its file asked in the profile's "ISODirPath") or the disc
    // is made. False, with nothing made, when the user cancelled the file question.
    virtual bool writeOrderDisc() = 0;

    // ---- The designer's preferences ----
    virtual QString getProfileString(const QString& section, const QString& entry,
                                     const QString& defaultString) const = 0;
    virtual void writeProfileString(const QString& section, const QString& entry,
                                    const QString& value)
        = 0;
};
