// The payment methods step of the ordering wizard: one radio button per payment method and card
// brand the order server offers (or permits at the collection point), and the choice they set:
// method id and form flag on the order, the brand here. The wizard shows the step and hears
// every choice through choiceMade.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include <functional>

class IOrderExportSide;
class IOrderingDialog;
class OrderOptionMatrix;
class QWidget;
struct OrderContext;

namespace ordering {

class OrderingModel;

class PaymentStep {
public:
    // The matrix's frame in the container (Mac geometry) and its cells.
    static constexpr int kRows = 8;
    static constexpr int kColumns = 2;

    // Makes the step view (hidden) and adds it to the dialog. The model, the dialog and the order
    // must outlive this object.
    PaymentStep(OrderingModel& model, IOrderingDialog& dialog, IOrderExportSide& exportSide,
                OrderContext& order);

    // m_pPaymentMethodsView, the step shown with "OOS_PAYMENT_OPTION_WINDOW_TITLE".
    QWidget* view() const { return m_pPaymentMethodsView; }

    // createPaymentOptionButtons:: YES when the step follows the collection-point search.
    void createPaymentOptionButtons(bool afterLocationSearch);

    // The eleven choice handlers (sender: the clicked button; none when called by the wizard).
    void onVisaClicked(QObject* sender = nullptr);
    void onMasterCardClicked(QObject* sender = nullptr);
    void onAmexClicked(QObject* sender = nullptr);
    void onCBNClicked(QObject* sender = nullptr);
    void onDankotClicked(QObject* sender = nullptr);
    void onMastroClicked(QObject* sender = nullptr);
    void onBillClicked(QObject* sender = nullptr);
    void onDebitClicked(QObject* sender = nullptr);
    void OnPaypallClicked(QObject* sender = nullptr);
    void onCashOnDelClicked(QObject* sender = nullptr);
    void onIdealClicked(QObject* sender = nullptr);
    // The choice by the title of the matrix's selected button.
    void onPaymentOptionBtnClicked(OrderOptionMatrix* sender);
    // The handler of a button's tag; false for a tag of no button.
    bool onPaymentButtonClicked(int tag);

    // The wizard's start: method "CREDIT_CARD" and brand "VISA" from the string table.
    void presetPaymentChoice();

    OrderOptionMatrix* m_pRdoBtnPaymentMethods() const { return m_matrix; }
    QWidget* m_pPaymentMethodsButtonView() const { return m_container; }
    QLabel* m_pLblOther() const { return m_label; }

    // The buttons came from the methods permitted at the collection point.
    bool m_blPermitedPayment = false;
    // The brand of the chosen card or online transfer.
    QString m_strPaymentType;

    // After every choice, whatever it changed: the wizard has a declared order declared again.
    std::function<void()> choiceMade;

private:
    // Method and form flag of the row, its brand when its list has the entry.
    void choose(int tag);
    void choiceDone();

    OrderingModel& m_model;
    IOrderingDialog& m_dialog;
    IOrderExportSide& m_exportSide;
    OrderContext& m_order;
    QPointer<QWidget> m_pPaymentMethodsView;
    QPointer<QWidget> m_container;
    QPointer<QLabel> m_label;
    QPointer<OrderOptionMatrix> m_matrix;
};

} // namespace ordering
