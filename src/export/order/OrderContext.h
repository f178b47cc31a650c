// The order an export dialog and its online ordering wizard work on: what the open album and the
// installation fix (project, export folder, album kind, language, the order server's scheme and
// key account) and the first step's choice (option, quantity, payment), which the dialog keeps
// current and the wizard's payment step completes. The dialog owns it and hands it to the wizard
// once (IOrderingWizard::attach); both read and write it on the GUI thread only.
#pragma once

#include <QString>

class CAlbumManager;

struct OrderContext {
    // ---- Fixed while the dialog is open ----
    // The open album (its page geometry for the declaration, its re-export mark); null when none
    // is open.
    CAlbumManager* album = nullptr;
    // The album's project, and the folder its pages are exported into and uploaded from
    // ("<export root>/<project>_export").
    QString project;
    QString exportFolder;
    // The album kind as the product's name ("albumType").
    QString albumType;
    // The programs' active language ("JorvActiveLanguage"), which the page files' names follow.
    int language = 9;
    // What "LangCountryCodes.txt" configures for the order server: its scheme (m_strUrlPrefix)
    // and the key account's sub-id (m_pSubKey; empty when the file names none).
    QString urlPrefix = QStringLiteral("https://");
    QString subKey;

    // ---- The first step's choice ----
    // m_iOrderOptionType: 0 none, 1 disc collected at a shop, 2 disc sent by mail, 3 upload
    // collected at a shop, 4 upload sent by mail; m_iInputSource (1 disc, 0 upload) and
    // m_iDeliveryType (0 collected, 1 mailed) of the option.
    int option = 0;
    int inputSource = 0;
    int deliveryType = 0;
    // m_iQty, the copies ordered (1 to m_iMaxQty); m_iMaxQty, the copies field's own largest value
    // until the ordering details give theirs.
    int quantity = 1;
    int maxQuantity = 999;
    // m_iPaymentMethodID and m_blformBasedPayment (payment on the provider's page): the payment
    // step sets them, every option choice clears the form flag, options 1 and 3 the method.
    int paymentMethodID = 0;
    bool formBasedPayment = false;
    // m_blUpdatePriceList: the price list's update state; every option choice clears it.
    bool updatePriceList = false;
};
