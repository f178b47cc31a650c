/*
 * Builds the payment step's widgets and turns a choice of payment method into the method id and
 * form flag on the shared order and the brand in m_strPaymentType. The constructor makes the view
 * once; createPaymentOptionButtons replaces the button matrix from a plan computed out of the
 * ordering details. A click carries its tag through onPaymentButtonClicked to one handler, which
 * calls choose and then choiceDone, so the listener runs after the new values are in place.
 * onPaymentOptionBtnClicked reaches the same values from the selected button's title instead of
 * its tag.
 */
#include "ordering/payment/PaymentStep.h"

#include "ordering/model/OrderingModel.h"
#include "ordering/model/OrderingNumbers.h"
#include "ordering/payment/PaymentMethods.h"
#include "ordering/transport/OrderingLog.h"

#include "export/order/IOrderExportSide.h"
#include "export/order/IOrderingDialog.h"
#include "export/order/OrderContext.h"
#include "export/order/OrderOptionMatrix.h"
#include "platform/Geometry.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordering {
namespace {

using platform::Strings;
using namespace payment;

// The matrix in its container, in the container's Mac coordinates (origin bottom left).
constexpr platform::Rect kMatrixFrame{65, 100, 550, 300};
constexpr QSize kCellSize{150, 18};
// The gaps between cells. Two columns need 150 + 175 + 150 = 475 of the frame's 550, and eight
// rows need 8 * 18 + 7 * 15 = 249 of its 300; a larger cell, gap or row count has to be checked
// against the frame.
constexpr QSize kCellSpacing{175, 15};
// The container: tall enough for the matrix's frame.
constexpr QSize kContainerSize{680, 440};

QString stepText(const char* key)
{
    return Strings::localized(key);
}

} // namespace

PaymentStep::PaymentStep(OrderingModel& model, IOrderingDialog& dialog,
                         IOrderExportSide& exportSide, OrderContext& order)
    : m_model(model)
    , m_dialog(dialog)
    , m_exportSide(exportSide)
    , m_order(order)
{
    // The view takes the container through its layout, and the container is the parent of the
    // label and later of the matrix. The members are QPointers, so they become null if the widgets
    // are destroyed elsewhere.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPaymentMethodsView"));
    auto* layout = new QVBoxLayout(view);
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("m_pPaymentMethodsButtonView"));
    container->setFixedSize(kContainerSize);
    // Placed in Qt coordinates, whose origin is top left: x is 65 + 150 + 175 = 390, and y is 440
    // - (100 + 300) - 22 = 18, which is 22 above the matrix's top edge at 40.
    auto* label = new QLabel(stepText("OOS_OTHER_PAYMENT_METHODS"), container);
    label->setObjectName(QStringLiteral("m_pLblOther"));
    // Above the second column of the matrix.
    label->move(int(kMatrixFrame.origin.x) + kCellSize.width() + kCellSpacing.width(),
                kContainerSize.height() - int(kMatrixFrame.origin.y + kMatrixFrame.size.height)
                    - 22);
    // Stays hidden until a plan puts at least one button in the second column.
    label->hide();
    layout->addWidget(container);
    layout->addStretch();
    m_pPaymentMethodsView = view;
    m_container = container;
    m_label = label;
    view->hide();
    m_dialog.addStep(view);
}

// Can be called again whenever the details or the order option change. It rebuilds the buttons but
// does not itself write the method, form flag or brand; those come from the handlers or
// presetPaymentChoice.
void PaymentStep::createPaymentOptionButtons(bool afterLocationSearch)
{
    const MatrixPlan plan = planButtons(m_model.m_pOrderingDetailsXMLDict, afterLocationSearch,
                                        m_order.option);
    m_blPermitedPayment = plan.permitted;

    // The previous matrix goes; the new one takes its place in the container.
    delete m_matrix.data();
    auto* matrix = new OrderOptionMatrix(kRows, kColumns, kCellSize, kCellSpacing, m_container);
    matrix->setObjectName(QStringLiteral("m_pRdoBtnPaymentMethods"));
    platform::setMacFrame(*matrix, kMatrixFrame);
    // The QPointer cleared itself when the old matrix was deleted, so the handlers see either null
    // or the current matrix.
    m_matrix = matrix;
    m_label->hide();

    // Fills a column from the top and turns the remaining cells into fillers. With three buttons,
    // rows 0 to 2 get them and rows 3 to 7 become fillers; a button beyond the eighth would get no
    // cell.
    const auto fillColumn = [&](int column, const std::vector<PlannedButton>& buttons,
                                int fillerTag) {
        for (int row = 0; row < kRows; ++row) {
            QAbstractButton* cell = matrix->cellAt(row, column);
            if (row < int(buttons.size())) {
                const PlannedButton& button = buttons[std::size_t(row)];
                cell->setText(button.title);
                matrix->setTag(cell, button.tag);
                cell->setEnabled(true);
                // Copied because the lambda outlives the plan that button refers to. The cell is
                // also the connection's context, so the connection ends with the cell.
                const int tag = button.tag;
                QObject::connect(cell, &QAbstractButton::clicked, cell,
                                 [this, tag] { onPaymentButtonClicked(tag); });
            } else {
                // An empty cell shows nothing and cannot be chosen.
                cell->setText(QString());
                cell->setIcon(QIcon());
                // The fillers of a column share one tag, which lies outside 1 to 11, so
                // onPaymentButtonClicked answers false for it.
                matrix->setTag(cell, fillerTag);
                cell->setEnabled(false);
                cell->hide();
            }
        }
    };
    fillColumn(0, plan.cards, kCardFillerTag);
    fillColumn(1, plan.others, kOtherFillerTag);
    if (!plan.others.empty())
        m_label->show();
    matrix->selectCell(matrix->button(kVisa));
    matrix->show();
}

// For an unknown tag, such as the fillers' 100 and 200, nothing is changed and choiceMade is not
// called.
bool PaymentStep::onPaymentButtonClicked(int tag)
{
    switch (tag) {
    case kVisa: onVisaClicked(); return true;
    case kMasterCard: onMasterCardClicked(); return true;
    case kAmex: onAmexClicked(); return true;
    case kCBN: onCBNClicked(); return true;
    case kDankort: onDankotClicked(); return true;
    case kMaestro: onMastroClicked(); return true;
    case kBill: onBillClicked(); return true;
    case kDebit: onDebitClicked(); return true;
    case kPaypal: OnPaypallClicked(); return true;
    case kCashOnDelivery: onCashOnDelClicked(); return true;
    case kIdeal: onIdealClicked(); return true;
    default: return false;
    }
}

void PaymentStep::choose(int tag)
{
    // The row is dereferenced unchecked, so the tag must be in the table; the handlers pass Tag
    // constants.
    const MethodRow& row = *rowOf(tag);
    qCInfo(lcOrdering) << row.handler;
    m_order.paymentMethodID = row.methodId;
    m_order.formBasedPayment = row.formBased;
    // A row without a brand list leaves m_strPaymentType as it was, so it may still hold the brand
    // of an earlier card after such a choice.
    if (row.brandList) {
        const std::optional<QString> brand = brandOf(
            m_model.m_pOrderingDetailsXMLDict, QString::fromLatin1(row.brandList), row.brandId);
        // Without the entry the earlier brand stays.
        if (brand)
            m_strPaymentType = *brand;
    }
}

void PaymentStep::choiceDone()
{
    // Calling an empty std::function throws, so a step without a listener is skipped here.
    // Handlers call this last, because the listener may read the order and the brand.
    if (choiceMade)
        choiceMade();
}

void PaymentStep::onVisaClicked(QObject*)
{
    choose(kVisa);
    // Checks the button as well, so that a call without a click also shows the choice. There is no
    // matrix before the first createPaymentOptionButtons. setChecked does not emit clicked, so the
    // handler is not entered again.
    if (m_matrix)
        if (QAbstractButton* visa = m_matrix->button(kVisa))
            visa->setChecked(true);
    choiceDone();
}

void PaymentStep::onMasterCardClicked(QObject*)
{
    choose(kMasterCard);
    choiceDone();
}

void PaymentStep::onAmexClicked(QObject*)
{
    choose(kAmex);
    choiceDone();
}

void PaymentStep::onCBNClicked(QObject*)
{
    choose(kCBN);
    choiceDone();
}

void PaymentStep::onDankotClicked(QObject*)
{
    choose(kDankort);
    choiceDone();
}

void PaymentStep::onMastroClicked(QObject*)
{
    choose(kMaestro);
    choiceDone();
}

void PaymentStep::onBillClicked(QObject*)
{
    choose(kBill);
    // Order option 2 also hides the disc path controls here, before the listener is told.
    if (m_order.option == 2)
        m_exportSide.setDiscPathControlsShown(false);
    choiceDone();
}

void PaymentStep::onDebitClicked(QObject*)
{
    choose(kDebit);
    choiceDone();
}

void PaymentStep::OnPaypallClicked(QObject*)
{
    choose(kPaypal);
    choiceDone();
}

void PaymentStep::onCashOnDelClicked(QObject*)
{
    choose(kCashOnDelivery);
    choiceDone();
}

void PaymentStep::onIdealClicked(QObject*)
{
    choose(kIdeal);
    choiceDone();
}

void PaymentStep::onPaymentOptionBtnClicked(OrderOptionMatrix* sender)
{
    QAbstractButton* selected = sender ? sender->selectedCell() : nullptr;
    // Without a sender or a selected cell the title is empty.
    const QString title = selected ? selected->text() : QString();
    qCInfo(lcOrdering) << "onPaymentOptionBtnClicked";
    if (const std::optional<TitleChoice> choice = choiceOfTitle(title)) {
        m_order.paymentMethodID = choice->methodId;
        m_order.formBasedPayment = choice->formBased;
    }
    // Reads the flag from the order, not from the choice: a title of no known key leaves the
    // earlier flag, and that flag decides the branch.
    if (m_order.formBasedPayment) {
        // Unlike choose, this overwrites the brand even when no entry has the title; the brand is
        // then empty.
        m_strPaymentType = brandOfName(m_model.m_pOrderingDetailsXMLDict, title);
        if (m_order.option == 2)
            m_exportSide.setDiscPathControlsShown(true);
    } else if (m_order.option == 2) {
        m_exportSide.setDiscPathControlsShown(false);
    }
    choiceDone();
}

void PaymentStep::presetPaymentChoice()
{
    // The method id is the number written in the string table's text. The form flag is left alone
    // and choiceMade is not called.
    m_order.paymentMethodID = numbers::intValue(stepText("CREDIT_CARD"));
    m_strPaymentType = stepText("VISA");
}

} // namespace ordering
