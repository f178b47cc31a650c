// The export dialog's first step: the order options matrix, the layout of the price and quantity
// controls per option, the quantity buttons and the price fields.
#include "export/QUBMacDlgExportController.h"

#include "export/ExportDialogHost.h"
#include "export/order/IOrderingWizard.h"
#include "export/order/OrderOptionMatrix.h"

#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

using platform::Rect;
using platform::Strings;

struct OrderOption {
    const char* code;
    const char* titleKey;
    int option;
    int inputSource;
    int deliveryType;
};

// The options in the order their titles are compared.
constexpr OrderOption kOrderOptions[] = {{"CC", "OPTION_1_CC", 1, 1, 0},
                                         {"CM", "OPTION_2_CM", 2, 1, 1},
                                         {"FC", "OPTION_3_FC", 3, 0, 0},
                                         {"FM", "OPTION_4_FM", 4, 0, 1}};

const OrderOption& orderOption(int option)
{
    return kOrderOptions[option - 1];
}

// The frames of the article row's controls: the disc collected at the shop shows no prices, so
// its quantity controls move right.
struct ArticleRowFrames {
    Rect product;
    Rect changeQuantity;
    Rect increment;
    Rect decrement;
    Rect copies;
};
constexpr ArticleRowFrames kStorePriceFrames{{10, 251, 413, 19},
                                             {425, 251, 335, 19},
                                             {430, 212, 30, 19},
                                             {465, 212, 30, 19},
                                             {500, 209.8, 50, 19}};
constexpr ArticleRowFrames kPriceFrames{{10, 251, 303, 19},
                                        {315, 251, 143, 19},
                                        {320, 212, 30, 19},
                                        {355, 212, 30, 19},
                                        {390, 209.8, 50, 19}};

// The matrix: two rows of two cells, 350 by 18, 30 apart down, in an 800 by 100 frame.
constexpr int kMatrixRows = 2;
constexpr int kMatrixColumns = 2;
constexpr QSize kCellSize{350, 18};
constexpr QSize kCellSpacing{0, 30};
constexpr Rect kMatrixFrame{22, 0, 800, 100};

// The text's leading number (floatValue): "4.50€" is 4.5; 0 when the text begins otherwise.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

} // namespace

bool QUBMacDlgExportController::isOffered(int tag) const
{
    if (tag == 1)
        return true;
    return tag >= 2 && tag <= 4 && m_wizard->offers(tag);
}

void QUBMacDlgExportController::installOptionMatrix()
{
    delete m_pRdoBtnOrderOption;
    m_pRdoBtnOrderOption = new OrderOptionMatrix(kMatrixRows, kMatrixColumns, kCellSize,
                                                 kCellSpacing, m_pOrdrTransferOptionView);
    m_pRdoBtnOrderOption->setObjectName(QStringLiteral("m_pRdoBtnOrderOption"));
    platform::setMacFrame(*m_pRdoBtnOrderOption, kMatrixFrame);
    for (QAbstractButton* cell : m_pRdoBtnOrderOption->buttons()) {
        // An empty cell shows nothing and cannot be chosen.
        cell->setEnabled(false);
        cell->hide();
    }
    m_pRdoBtnOrderOption->show();
    connect(m_pRdoBtnOrderOption, &OrderOptionMatrix::cellClicked, this,
            &QUBMacDlgExportController::onOrderOptionBtnClicked);
}

void QUBMacDlgExportController::createOrderOptionButtons(const QStringList& codes)
{
    m_pOrdrOption4CDLable->show();
    m_pOrdrOption4InternateLable->show();
    installOptionMatrix();
    OrderOptionMatrix& matrix = *m_pRdoBtnOrderOption;
    auto fill = [&](int row, int column, int option) {
        QAbstractButton* cell = matrix.cellAt(row, column);
        cell->setText(Strings::localized(orderOption(option).titleKey));
        matrix.setTag(cell, option);
        cell->setEnabled(isOffered(option));
        cell->show();
    };
    // Each column holds its two options, the collected one above the mailed one; a single option
    // takes the top cell, and a column without options hides its label.
    auto fillColumn = [&](int column, int collected, int mailed, QLabel* label) {
        const bool hasCollected = codes.contains(QLatin1String(orderOption(collected).code));
        const bool hasMailed = codes.contains(QLatin1String(orderOption(mailed).code));
        if (hasCollected)
            fill(0, column, collected);
        if (hasMailed)
            fill(hasCollected ? 1 : 0, column, mailed);
        if (!hasCollected && !hasMailed)
            label->hide();
    };
    fillColumn(0, 1, 2, m_pOrdrOption4CDLable);
    fillColumn(1, 3, 4, m_pOrdrOption4InternateLable);

    // The largest option on offer is the default; an option the dialog cannot run (an online
    // option without a wizard) is shown disabled and never chosen.
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* cell : matrix.buttons()) {
        const int tag = matrix.tag(cell);
        if (tag != OrderOptionMatrix::kEmptyTag && isOffered(tag)
            && (!chosen || tag > matrix.tag(chosen)))
            chosen = cell;
    }
    matrix.selectCell(chosen);
    m_iOrderOptionType = chosen ? matrix.tag(chosen) : 0;
    onOrderOptionBtnClicked();
}

void QUBMacDlgExportController::onOrderOptionBtnClicked()
{
    m_blUpdatePriceList = false;
    const QAbstractButton* cell = m_pRdoBtnOrderOption->selectedCell();
    const QString title = cell ? cell->text() : QString();
    m_iOrderOptionType = 0;
    for (const OrderOption& option : kOrderOptions) {
        if (title != Strings::localized(option.titleKey))
            continue;
        m_iOrderOptionType = option.option;
        m_iInputSource = option.inputSource;
        m_iDeliveryType = option.deliveryType;
        m_blformBasedPayment = false;
        if (option.option == 1 || option.option == 3)
            m_iPaymentMethodID = 0;
        break;
    }
    reArrangeOrderTransferView();
    // The choice decides whether the first step offers Start.
    if (!m_pPageVerificationView->isHidden() && m_pOkButton->isHidden() && !m_host.exportOn()) {
        m_pStartExportButton->show();
        withholdStart(m_pPageVerificationView);
    }
    m_wizard->calculateAlbumPriceWithDiscount();
}

void QUBMacDlgExportController::reArrangeOrderTransferView()
{
    const bool storePrice = m_iOrderOptionType == 1;
    const ArticleRowFrames& frames = storePrice ? kStorePriceFrames : kPriceFrames;
    platform::setMacFrame(*m_pOrdrTransferProductLable, frames.product);
    platform::setMacFrame(*m_pOrdrTransferChangeQtyLable, frames.changeQuantity);
    platform::setMacFrame(*m_pIncrQtyBtn, frames.increment);
    platform::setMacFrame(*m_pDecrQtyBtn, frames.decrement);
    platform::setMacFrame(*m_pNoOfCopiesTextField, frames.copies);
    if (!storePrice) {
        m_pOrdrTransferProductLable->show();
        m_pOrdrTransferChangeQtyLable->show();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pOrdrTransferPriceLable, m_pOrdrTransferTotalLable,
             m_pOrdrTransferProcessingTextField, m_pOrdrTransferTotalTextField,
             m_pOrdrTransferPriceTextField, m_pOrdrTransferTotalPriceTextField,
             m_pOrdrTransferLblProcessing, m_pOrdrTransferLblTotalPrice})
        w->setVisible(!storePrice);
    m_pOrdrTransferOption1TextField->setVisible(storePrice);
    const bool discount = !storePrice
        && leadingNumber(m_pOrdrTransferDiscountTextField->text()) > 0;
    m_pOrdrTransferDiscountTextField->setVisible(discount);
    m_pOrdrTransferLblDiscount->setVisible(discount);
}

void QUBMacDlgExportController::setOrderTransferPrices(const OrderTransferPrices& prices)
{
    auto put = [](QLineEdit* field, const std::optional<QString>& text) {
        if (text)
            field->setText(*text);
    };
    put(m_pOrdrTransferPriceTextField, prices.unitPrice);
    put(m_pOrdrTransferTotalTextField, prices.total);
    put(m_pOrdrTransferProcessingTextField, prices.processing);
    put(m_pOrdrTransferTotalPriceTextField, prices.totalPrice);
    // The store-price text stands where the sum would be: no discount is shown beside it.
    const bool discount = m_iOrderOptionType != 1 && prices.discount
        && leadingNumber(*prices.discount) > 0;
    if (discount)
        m_pOrdrTransferDiscountTextField->setText(*prices.discount);
    m_pOrdrTransferDiscountTextField->setVisible(discount);
    m_pOrdrTransferLblDiscount->setVisible(discount);
}

void QUBMacDlgExportController::onIncrementQtyBtnClicked()
{
    const int number = m_pNoOfCopiesTextField->text().toInt();
    if (number == 1)
        m_pDecrQtyBtn->show();
    setQuantity(number < m_iMaxQty ? number + 1 : number);
}

void QUBMacDlgExportController::onDecrementQtyBtnClicked()
{
    const int number = m_pNoOfCopiesTextField->text().toInt();
    // An emptied field reads as 0; the order never drops below one copy.
    const int lowered = std::max(number >= 2 ? number - 1 : number, 1);
    if (lowered == 1)
        m_pDecrQtyBtn->hide();
    setQuantity(lowered);
}

void QUBMacDlgExportController::setQuantity(int quantity)
{
    const QString text = QString::number(quantity);
    m_pNoOfCopiesTextField->setText(text);
    m_pUPQtyTextField->setText(text);
    m_iQty = quantity;
    m_wizard->calculateAlbumPriceWithDiscount();
}
