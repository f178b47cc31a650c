// The payment methods step in the real export dialog: the matrix the ordering details give, the
// choice each button and each matrix title sets, and the disc step's controls in option 2.
#include "TestEnvironment.h"

#include "fakes/ExportDialogFakes.h"

#include "export/NullExportParts.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderOptionMatrix.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/payment/PaymentMethods.h"
#include "ordering/payment/PaymentStep.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using jorv::test::exportdialog::FakeDiscRecorder;
using jorv::test::exportdialog::FakeExportHost;
using ordering::PaymentStep;
using namespace ordering::payment;

namespace {

// The brand joins kind and id without a space, so id "8" of kind "CARD" carries the brand "CARD8",
// the value the click tests expect in m_strPaymentType.
QVariantList idList(const QStringList& ids, const QString& kind)
{
    QVariantList list;
    for (const QString& id : ids)
        list.append(QVariantMap{{"ID", id}, {"NAME", kind + ' ' + id}, {"BRAND", kind + id}});
    return list;
}

// The first three arrays hold maps with an id, a name and a brand; the permitted methods are a
// plain list of ids and stay empty unless a test gives them.
QVariantMap details(const QStringList& methods, const QStringList& cards,
                    const QStringList& transfers, const QStringList& permitted = {})
{
    return {{"PAYMENT_METHODS_ARRAY", idList(methods, "method")},
            {"CREDIT_CARDS_ARRAY", idList(cards, "CARD")},
            {"ONLINE_TRANSFER_ARRAY", idList(transfers, "TRANSFER")},
            {"PERMITED_PAYMETHODS_ARRAY", permitted}};
}

// Expected labels come from the string table, so the comparisons do not depend on the language the
// test runs in.
QString text(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

} // namespace

// The matrix is built from the model's details when createPaymentOptionButtons() is called, so a
// test first fills the dictionary, then builds, then clicks or calls a handler. The chosen method
// and the form flag are read back from the dialog, the brand from the step. The model is not
// renewed between tests, so a test must set its own details.
class PaymentStepTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_host.m_programs = QString::fromLocal8Bit(qgetenv("JORV_PROGRAMS_DIR"));
        m_host.makeAlbum(12, false, true, false);
        m_dialog = std::make_unique<QUBMacDlgExportController>(
            m_host, std::make_shared<FakeDiscRecorder>(), std::make_shared<NullOrderingWizard>());
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = 4;
        // The dialog fills two of the step's parameters and also lends its order context, so it
        // has to exist before the step.
        m_step = std::make_unique<PaymentStep>(m_model, *m_dialog, *m_dialog,
                                               m_dialog->orderContext());
        // One test object serves all the test functions, so the count would otherwise carry over
        // from the test before.
        m_choices = 0;
        m_step->choiceMade = [this] { ++m_choices; };
    }
    void cleanup()
    {
        // The step was built on the dialog and goes first, so that it never outlives it.
        m_step.reset();
        m_dialog.reset();
    }

    void theMatrixHoldsTheOfferedMethods()
    {
        m_model.m_pOrderingDetailsXMLDict = details({"1", "3", "9"}, {"0", "1", "8"}, {"0"});
        m_step->createPaymentOptionButtons(false);
        OrderOptionMatrix* matrix = m_step->m_pRdoBtnPaymentMethods();
        QVERIFY(matrix);
        // The size is fixed whatever is offered: three cards leave five fillers in the first
        // column, and two other methods leave six in the second.
        QCOMPARE(matrix->numberOfRows(), 8);
        QCOMPARE(matrix->numberOfColumns(), 2);
        QCOMPARE(matrix->parentWidget(), m_step->m_pPaymentMethodsButtonView());
        const struct {
            int column;
            std::vector<std::pair<int, QString>> cells;
            int filler;
        } columns[] = {
            {0,
             {{kVisa, text("NAME_VISA")},
              {kMasterCard, text("NAME_MASTERCARD")},
              {kMaestro, text("NAME_MAESTRO")}},
             kCardFillerTag},
            {1, {{kBill, text("NAME_BILL")}, {kIdeal, text("NAME_IDEAL")}}, kOtherFillerTag},
        };
        for (const auto& column : columns)
            for (int row = 0; row < 8; ++row) {
                QAbstractButton* cell = matrix->cellAt(row, column.column);
                // Offered methods fill a column from the top; the rows below hold disabled cells
                // without text, with a filler tag that tells the column.
                if (row < int(column.cells.size())) {
                    QCOMPARE(matrix->tag(cell), column.cells[std::size_t(row)].first);
                    QCOMPARE(cell->text(), column.cells[std::size_t(row)].second);
                    QVERIFY(cell->isEnabled());
                } else {
                    QCOMPARE(matrix->tag(cell), column.filler);
                    QVERIFY(cell->text().isEmpty());
                    QVERIFY(!cell->isEnabled());
                }
            }
        QVERIFY(!m_step->m_pLblOther()->isHidden());
        QCOMPARE(matrix->selectedCell(), matrix->button(kVisa));

        // Rebuilt: the new matrix replaces the old one in its container.
        m_model.m_pOrderingDetailsXMLDict = details({"3", "8"}, {"0"}, {});
        m_step->createPaymentOptionButtons(false);
        // The old matrix has to be gone from the container when the call returns; one still
        // waiting for deletion would make this two. The pointer taken earlier is stale from here
        // on and is fetched again.
        QCOMPARE(m_step->m_pPaymentMethodsButtonView()->findChildren<OrderOptionMatrix*>().size(),
                 1);
        matrix = m_step->m_pRdoBtnPaymentMethods();
        // Card "0" is in the details but method "1" is not, so the first column holds only
        // fillers: the card list counts only together with the credit card method. With no card to
        // select, nothing is selected, although methods 3 and 8 are offered.
        for (int row = 0; row < 8; ++row)
            QCOMPARE(matrix->tag(matrix->cellAt(row, 0)), kCardFillerTag);
        QCOMPARE(matrix->selectedCell(), nullptr);

        // Nothing for the second column: its caption stays hidden.
        m_model.m_pOrderingDetailsXMLDict = details({"1", "5"}, {"0"}, {});
        m_step->createPaymentOptionButtons(false);
        QVERIFY(m_step->m_pLblOther()->isHidden());
        for (int row = 0; row < 8; ++row)
            QCOMPARE(m_step->m_pRdoBtnPaymentMethods()->tag(
                         m_step->m_pRdoBtnPaymentMethods()->cellAt(row, 1)),
                     kOtherFillerTag);

        // Option 3 after the search: the permitted methods only.
        m_dialog->m_iOrderOptionType = 3;
        // Method 8 is permitted but not among the offered ones, and it still gets its button,
        // while Visa from the offered list gets none: the permitted list takes the place of the
        // offered list and does not merely narrow it.
        m_model.m_pOrderingDetailsXMLDict = details({"1", "3"}, {"0"}, {}, {"8"});
        m_step->createPaymentOptionButtons(true);
        QVERIFY(m_step->m_blPermitedPayment);
        QCOMPARE(m_step->m_pRdoBtnPaymentMethods()->button(kVisa), nullptr);
        QVERIFY(m_step->m_pRdoBtnPaymentMethods()->button(kCashOnDelivery));
    }

    void clicksSetMethodFormAndBrand()
    {
        m_model.m_pOrderingDetailsXMLDict = details({"1", "3", "8", "9", "14"}, {"0", "1", "8"},
                                                    {"0", "14"});
        m_step->createPaymentOptionButtons(false);
        OrderOptionMatrix* matrix = m_step->m_pRdoBtnPaymentMethods();
        // The order of the cases matters, because bill and cash on delivery bring no brand and
        // leave the one before: bill after Maestro still shows "CARD8", cash after PayPal still
        // "TRANSFER14". Visa comes last, so the checks after the loop start from method 1 and
        // "CARD0".
        const struct {
            int tag;
            int method;
            bool formBased;
            const char* brand;
        } cases[] = {
            {kMasterCard, 1, true, "CARD1"},
            {kMaestro, 1, true, "CARD8"},
            {kBill, 3, false, "CARD8"},
            {kPaypal, 14, false, "TRANSFER14"},
            {kCashOnDelivery, 8, false, "TRANSFER14"},
            {kIdeal, 9, true, "TRANSFER0"},
            {kVisa, 1, true, "CARD0"},
        };
        int choices = 0;
        for (const auto& c : cases) {
            QAbstractButton* button = matrix->button(c.tag);
            QVERIFY2(button, qPrintable(QString::number(c.tag)));
            // The click lands near the left edge, so it does not depend on how much wider the cell
            // is than its label.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
            QCOMPARE(m_dialog->m_iPaymentMethodID, c.method);
            QCOMPARE(m_dialog->m_blformBasedPayment, c.formBased);
            QCOMPARE(m_step->m_strPaymentType, QString::fromLatin1(c.brand));
            QCOMPARE(m_choices, ++choices);
        }
        // Amex without a card of id 2: the earlier brand stays.
        m_step->onAmexClicked();
        QCOMPARE(m_dialog->m_iPaymentMethodID, 1);
        QCOMPARE(m_step->m_strPaymentType, QStringLiteral("CARD0"));
        // Visa without a Visa card: credit card, the brand as it was, the Visa button on.
        m_model.m_pOrderingDetailsXMLDict = details({"1", "3"}, {"1"}, {});
        m_step->createPaymentOptionButtons(false);
        // Bill first moves the method off 1 and clears the form flag; otherwise the checks below
        // would pass even if the Visa handler did nothing.
        m_step->onBillClicked();
        m_step->onVisaClicked();
        QCOMPARE(m_dialog->m_iPaymentMethodID, 1);
        QVERIFY(m_dialog->m_blformBasedPayment);
        QCOMPARE(m_step->m_strPaymentType, QStringLiteral("CARD0"));
        // Amex, bill and Visa add three reports to the loop's seven, ten in all, so rebuilding the
        // matrix reports no choice.
        QCOMPARE(m_choices, choices + 3);
    }

    void discControlsFollowTheChoiceInOption2()
    {
        m_dialog->m_iOrderOptionType = 2;
        m_model.m_pOrderingDetailsXMLDict = details({"1", "3", "8"}, {"0"}, {});
        m_step->createPaymentOptionButtons(false);
        const QList<QWidget*> controls{
            m_dialog->m_pViewerPathTextField, m_dialog->m_pViewerPathTextFieldLable,
            m_dialog->m_pViewerPathButton, m_dialog->m_pLocalBackupCheckButton};
        // isHidden() tells whether a control itself was hidden, so the check works although the
        // dialog is never shown here.
        const auto allHidden = [&](bool hidden) {
            for (QWidget* control : controls)
                if (control->isHidden() != hidden)
                    return false;
            return true;
        };
        QVERIFY(allHidden(false));
        // Called directly, the cash handler leaves the controls shown; the same method chosen by
        // its matrix title hides them further down.
        m_step->onCashOnDelClicked();
        QVERIFY(allHidden(false));
        m_step->onBillClicked();
        QVERIFY(allHidden(true));

        // By the matrix title: a page-paid method shows them, any other hides them.
        OrderOptionMatrix* matrix = m_step->m_pRdoBtnPaymentMethods();
        matrix->selectCell(matrix->button(kVisa));
        m_step->onPaymentOptionBtnClicked(matrix);
        QVERIFY(allHidden(false));
        // The title path sets the method but no brand; the Visa button's own handler would have
        // set "CARD0" here.
        QCOMPARE(m_step->m_strPaymentType, QString());
        QCOMPARE(m_dialog->m_iPaymentMethodID, 1);
        matrix->selectCell(matrix->button(kCashOnDelivery));
        m_step->onPaymentOptionBtnClicked(matrix);
        QVERIFY(allHidden(true));
        QCOMPARE(m_dialog->m_iPaymentMethodID, 8);

        // An unknown title keeps method and flag; the choice is still reported.
        const int before = m_choices;
        // Only the text changes and the cell keeps its tag, which shows that the handler goes by
        // the title and not by the tag.
        matrix->button(kCashOnDelivery)->setText(QStringLiteral("Barter"));
        m_step->onPaymentOptionBtnClicked(matrix);
        QCOMPARE(m_dialog->m_iPaymentMethodID, 8);
        QVERIFY(!m_dialog->m_blformBasedPayment);
        QCOMPARE(m_choices, before + 1);
    }

private:
    // Members are destroyed in reverse order, so the host and the model declared here outlast the
    // dialog and the step that use them.
    FakeExportHost m_host;
    ordering::OrderingModel m_model;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    std::unique_ptr<PaymentStep> m_step;
    int m_choices = 0;
};

JORV_QTEST_MAIN(PaymentStepTest)
#include "PaymentStepTest.moc"
