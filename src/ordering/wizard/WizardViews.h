// The views of the wizard's own steps beside the account steps: the updated price, the terms, the
// two order confirmations, the status area of the button row, and the stand-in of a payment step
// when no payment part is installed. Plain widgets with the controls' names; the wizard fills,
// reads and shows them.
#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QWidget;

namespace ordering::wizardviews {

// m_pUpdatedPriceView: the note, the dialog's copies field and the five price fields.
struct UpdatedPriceView {
    QWidget* view = nullptr;
    QLabel* note = nullptr;          // m_pUpdatedPriceNote
    QLineEdit* price = nullptr;      // m_pUPPriceTextField
    QLineEdit* total = nullptr;      // m_pUPTotalTextField
    QLineEdit* processing = nullptr; // m_pUPProcessingTextField
    QLineEdit* discount = nullptr;   // m_pUPDiscountTextField
    QLineEdit* totalPrice = nullptr; // m_pUPTotalPriceTextField
};

// m_pTermsAndConditionView: the terms page's pane, the acceptance, the software-update box and
// the print button.
struct TermsView {
    QWidget* view = nullptr;
    QCheckBox* acceptance = nullptr;     // m_pAcceptanceCheckBtn
    QCheckBox* softwareUpdate = nullptr; // m_pSoftwareUpdateCheckBtn
    QPushButton* print = nullptr;        // m_pTermsPrintButton
};

// m_pOrderConfirmationView (a mailed order, also a disc order sent by mail) and
// m_pPOSOrderConfirmationView (collection at a shop): the order number, product, price and date
// (m_pOrdrConfrmtnOrdeNoTextField ... and m_pPOSOrdrConfrmtn...), the billing address or the
// collection point's (m_pOrdrConfrmtnBillingAddr, m_pPOSOrdrConfrmtnBillingAddr). The mailed
// one also has the shipping address in its area and the order-link page's pane, if any.
struct ConfirmationView {
    QWidget* view = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* product = nullptr;
    QLineEdit* price = nullptr;
    QLineEdit* date = nullptr;
    QTextEdit* billing = nullptr;
    QWidget* shippingArea = nullptr; // m_pOrdrConfrmtnShippingAddrScrollView
    QTextEdit* shipping = nullptr;   // m_pOrdrConfrmtnShippingAddr
    QWidget* orderLink = nullptr;    // m_pOrderLinkMailWebView
};

// The wizard's part of the button row: the communication progress bar with its text and the
// confirmations' print button, hidden until a confirmation shows it.
struct StatusArea {
    QWidget* area = nullptr;
    QProgressBar* bar = nullptr;  // m_pComunicationProgressBar
    QLabel* text = nullptr;       // m_pComunicationProgressBarTextField
    QPushButton* print = nullptr; // m_pFinalPrintButton
};

// The per-page bar's timer of the upload, its value and its step, in per cent.
struct PageTimer {
    QTimer* timer = nullptr;
    double progress = 0.0;
    double step = 0.0;
};

// The views and their controls, not yet in any window. The updated price takes the dialog's
// copies field, the terms the terms page's pane and the mailed confirmation the order-link
// page's pane (each may be null).
UpdatedPriceView buildUpdatedPriceView(QLineEdit* copies);
TermsView buildTermsView(QWidget* termsPane);
ConfirmationView buildOrderConfirmationView(QWidget* orderLinkPane);
ConfirmationView buildPOSOrderConfirmationView();
StatusArea buildStatusArea();
// A step that only names itself, standing in for a payment step.
QWidget* buildPlaceholderStep(const char* name, const char* textKey);

} // namespace ordering::wizardviews
