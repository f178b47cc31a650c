// The export dialog's first step as the user sees it: the order options the country file offers
// in their two-by-two matrix, the option each choice sets, the price and quantity controls laid
// out for the option, and the quantity buttons; each choice and change ends with the wizard's
// price calculation, whose texts land in the price fields.
#include "TestEnvironment.h"

#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderOptionMatrix.h"

#include "platform/Fs.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace jorv::test::exportdialog;

namespace orderoptions {
namespace {

// The country file's head: one language, two countries, the marker and the two ids; the option
// lines follow.
const QStringList kHead{"0",          "1", "English EN", "1",      "2",   "Germany DE",
                        "Austria AT", "",  "2",          "MASTER", "SUB", "-2"};

void installCountryFile(const QByteArray& bytes)
{
    const QString path = platform::Fs::programsFolder() + "/LangCountryCodes.txt";
    if (QFileInfo(path).isSymLink())
        QVERIFY(QFile::remove(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void installOptions(const QStringList& options)
{
    installCountryFile((kHead + options).join("\r\n").toUtf8());
}

// A dialog set up as the designer opens it, with a wizard that offers every online option (or
// none: the dialog's own null wizard).
struct FirstStep {
    explicit FirstStep(bool withWizard = true)
    {
        host.m_programs = platform::Fs::programsFolder();
        host.makeAlbum(12, false, true, false);
        if (withWizard) {
            wizard = std::make_shared<FakeWizard>();
            wizard->offered = {2, 3, 4};
        }
        dialog = std::make_unique<QUBMacDlgExportController>(host, nullptr, wizard);
        dialog->awakeFromNib();
        dialog->show();
    }
    OrderOptionMatrix& matrix() const { return *dialog->m_pRdoBtnOrderOption; }
    int tagAt(int row, int column) const { return matrix().tag(matrix().cellAt(row, column)); }
    int calculations() const { return wizard ? wizard->priceCalculations : 0; }

    FakeExportHost host;
    std::shared_ptr<FakeWizard> wizard;
    std::unique_ptr<QUBMacDlgExportController> dialog;
};

QString title(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

} // namespace
} // namespace orderoptions

using namespace orderoptions;

class OrderOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // The matrix per option list: the collected option above the mailed one in each column, a
    // single option in the top cell, empty cells (tag 10) without title and disabled, a column
    // without options without its label, and the largest option chosen.
    void matrixFollowsTheOfferedOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("tags"); // (0,0), (1,0), (0,1), (1,1)
        QTest::addColumn<bool>("discLabel");
        QTest::addColumn<bool>("uploadLabel");
        QTest::addColumn<int>("chosen");
        QTest::newRow("all four") << QStringList{"FM", "CM", "CC", "FC"} << QList<int>{1, 2, 3, 4}
                                  << true << true << 4;
        QTest::newRow("FC alone") << QStringList{"FC"} << QList<int>{10, 10, 3, 10} << false << true
                                  << 3;
        QTest::newRow("CM alone") << QStringList{"cm"} << QList<int>{2, 10, 10, 10} << true << false
                                  << 2;
        QTest::newRow("CC and FM")
            << QStringList{"CC", " FM ,"} << QList<int>{1, 10, 4, 10} << true << true << 4;
        QTest::newRow("NONE only")
            << QStringList{"NONE"} << QList<int>{10, 10, 10, 10} << false << false << 0;
        QTest::newRow("no option line")
            << QStringList{} << QList<int>{10, 10, 10, 10} << false << false << 0;
    }
    void matrixFollowsTheOfferedOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, tags);
        QFETCH(bool, discLabel);
        QFETCH(bool, uploadLabel);
        QFETCH(int, chosen);
        installOptions(options);
        FirstStep s;
        QUBMacDlgExportController& d = *s.dialog;
        const char* const titles[] = {"", "OPTION_1_CC", "OPTION_2_CM", "OPTION_3_FC",
                                      "OPTION_4_FM"};
        const std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            QRadioButton* cell = s.matrix().cellAt(cells[i].first, cells[i].second);
            const int tag = tags[i];
            QCOMPARE(s.tagAt(cells[i].first, cells[i].second), tag);
            QCOMPARE(cell->text(), tag == 10 ? QString() : title(titles[tag]));
            QCOMPARE(cell->isEnabled(), tag != 10);
            QCOMPARE(cell->isVisible(), tag != 10);
        }
        QCOMPARE(d.m_pOrdrOption4CDLable->isVisible(), discLabel);
        QCOMPARE(d.m_pOrdrOption4InternateLable->isVisible(), uploadLabel);
        QCOMPARE(d.m_iOrderOptionType, chosen);
        QCOMPARE(s.matrix().tag(s.matrix().selectedCell()), chosen);
        // The default choice ends with the price, as every choice does.
        QCOMPARE(s.calculations(), 1);
    }

    // Without a wizard the online options are shown but cannot be chosen: the disc order without
    // server is the default. Without the file nothing is offered.
    void withoutAWizardOnlyTheDiscOrderIsChosen()
    {
        installOptions({"CC", "CM", "FC", "FM"});
        FirstStep s(false);
        QCOMPARE(s.dialog->m_iOrderOptionType, 1);
        QVERIFY(s.matrix().button(1)->isChecked());
        for (int tag = 2; tag <= 4; ++tag) {
            QVERIFY(s.matrix().button(tag)->isVisible());
            QVERIFY(!s.matrix().button(tag)->isEnabled());
        }

        installOptions({"FM"});
        FirstStep online(false);
        QCOMPARE(online.dialog->m_iOrderOptionType, 0);
        QVERIFY(!online.matrix().selectedCell());

        QVERIFY(QFile::remove(platform::Fs::programsFolder() + "/LangCountryCodes.txt"));
        FirstStep none;
        QCOMPARE(none.dialog->m_iOrderOptionType, 0);
        for (QAbstractButton* cell : none.matrix().buttons())
            QVERIFY(!cell->isEnabled());
        QCOMPARE(none.dialog->urlPrefix(), QStringLiteral("https://"));
        QVERIFY(none.dialog->subKey().isEmpty());
    }

    // What the file configures beyond the options reaches the wizard through the dialog.
    void theFileConfiguresSchemeKeysAndCountries()
    {
        QFile shipped(jorv::test::testDataPath(
            QStringLiteral("export/langcountry/two_languages_three_countries.txt")));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        installCountryFile(shipped.readAll());
        FirstStep s;
        const QUBMacDlgExportController& ordering = *s.dialog;
        QCOMPARE(ordering.urlPrefix(), QStringLiteral("https://"));
        QCOMPARE(ordering.masterKey(), QStringLiteral("KEYACC-MASTER-0001"));
        QCOMPARE(ordering.subKey(), QStringLiteral("KEYACC-0001"));
        QCOMPARE(ordering.lccCountries().size(), std::size_t(3));
        QCOMPARE(ordering.lccCountries()[1].isoCode, QStringLiteral("AT"));
        QCOMPARE(s.dialog->m_pLanguagePopUpButton->count(), 2);
        QCOMPARE(s.dialog->m_pLandPopUpButton->count(), 3);
        QCOMPARE(s.tagAt(0, 0), 1);
        QCOMPARE(s.tagAt(0, 1), 4);
        QCOMPARE(ordering.orderOptionType(), 4);

        installCountryFile((kHead + QStringList{"http://", "CC"}).join("\r\n").toUtf8());
        FirstStep plain;
        QCOMPARE(plain.dialog->urlPrefix(), QStringLiteral("https://"));
        QCOMPARE(plain.dialog->masterKey(), QStringLiteral("MASTER"));
    }

    // Each choice sets the option's input source and delivery type, clears the form-based payment
    // and the price-list update state, and ends with the price; the payment method survives a
    // choice of a mailed option only.
    void choosingAnOptionSetsItsState()
    {
        installOptions({"CC", "CM", "FC", "FM"});
        FirstStep s;
        QUBMacDlgExportController& d = *s.dialog;
        struct Step {
            int option;
            int inputSource;
            int deliveryType;
            int paymentAfter;
        };
        // Payment method 7 is set before each click.
        const Step steps[] = {{2, 1, 1, 7}, {4, 0, 1, 7}, {1, 1, 0, 0}, {3, 0, 0, 0}, {4, 0, 1, 7}};
        int calculations = s.calculations();
        for (const Step& step : steps) {
            d.setPaymentMethodID(7);
            d.setFormBasedPayment(true);
            d.setUpdatePriceList(true);
            QTest::mouseClick(s.matrix().button(step.option), Qt::LeftButton, {}, QPoint(8, 9));
            QCOMPARE(d.orderOptionType(), step.option);
            QCOMPARE(d.inputSource(), step.inputSource);
            QCOMPARE(d.deliveryType(), step.deliveryType);
            QCOMPARE(d.paymentMethodID(), step.paymentAfter);
            QVERIFY(!d.formBasedPayment());
            QVERIFY(!d.updatePriceList());
            QCOMPARE(s.calculations(), ++calculations);
        }
    }

    // The article row and the sum per option: the disc collected at the shop shows the store
    // price text and moves the quantity controls right; the other options show the prices.
    void layoutPerOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRectF>("frame"); // Mac frame; an empty one is not compared
        QTest::addColumn<bool>("visible");
        const QRectF none;
        auto rows = [&](const char* option, const QList<std::tuple<const char*, QRectF, bool>>& t) {
            for (const auto& [control, frame, visible] : t)
                QTest::addRow("%s %s", option, control)
                    << QString::fromLatin1(option) << QString::fromLatin1(control) << frame
                    << visible;
        };
        rows("CC",
             {{"m_pOrdrTransferProductLable", {10, 251, 413, 19}, true},
              {"m_pOrdrTransferChangeQtyLable", {425, 251, 335, 19}, true},
              {"m_pIncrQtyBtn", {430, 212, 30, 19}, true},
              {"m_pDecrQtyBtn", {465, 212, 30, 19}, false},
              {"m_pNoOfCopiesTextField", {500, 209.8, 50, 19}, true},
              {"m_pOrdrTransferPriceLable", none, false},
              {"m_pOrdrTransferTotalLable", none, false},
              {"m_pOrdrTransferPriceTextField", none, false},
              {"m_pOrdrTransferTotalTextField", none, false},
              {"m_pOrdrTransferProcessingTextField", none, false},
              {"m_pOrdrTransferTotalPriceTextField", none, false},
              {"m_pOrdrTransferLblProcessing", none, false},
              {"m_pOrdrTransferLblTotalPrice", none, false},
              {"m_pOrdrTransferDiscountTextField", none, false},
              {"m_pOrdrTransferLblDiscount", none, false},
              {"m_pOrdrTransferOption1TextField", none, true}});
        rows("FM",
             {{"m_pOrdrTransferProductLable", {10, 251, 303, 19}, true},
              {"m_pOrdrTransferChangeQtyLable", {315, 251, 143, 19}, true},
              {"m_pIncrQtyBtn", {320, 212, 30, 19}, true},
              {"m_pDecrQtyBtn", {355, 212, 30, 19}, false},
              {"m_pNoOfCopiesTextField", {390, 209.8, 50, 19}, true},
              {"m_pOrdrTransferPriceLable", none, true},
              {"m_pOrdrTransferTotalLable", none, true},
              {"m_pOrdrTransferPriceTextField", none, true},
              {"m_pOrdrTransferTotalTextField", none, true},
              {"m_pOrdrTransferProcessingTextField", none, true},
              {"m_pOrdrTransferTotalPriceTextField", none, true},
              {"m_pOrdrTransferLblProcessing", none, true},
              {"m_pOrdrTransferLblTotalPrice", none, true},
              {"m_pOrdrTransferDiscountTextField", none, false},
              {"m_pOrdrTransferLblDiscount", none, false},
              {"m_pOrdrTransferOption1TextField", none, false}});
    }
    void layoutPerOption()
    {
        QFETCH(QString, option);
        QFETCH(QString, control);
        QFETCH(QRectF, frame);
        QFETCH(bool, visible);
        installOptions({option});
        FirstStep s;
        auto* widget = s.dialog->m_pPageVerificationView->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->isVisible(), visible);
        if (frame.isNull())
            return;
        // Whole points on screen: 209.8 lies at 210.
        const platform::Rect placed = platform::macFrame(*widget);
        QCOMPARE(placed.x(), frame.x());
        QCOMPARE(placed.y(), std::round(frame.y()));
        QCOMPARE(placed.width(), frame.width());
        QCOMPARE(placed.height(), frame.height());
    }

    // The price calculation's texts land in the first step's fields; the discount and its label
    // show only for a discount above zero, and never beside the store price text.
    void pricesFillTheFields()
    {
        installOptions({"CC", "FM"});
        FirstStep s;
        QUBMacDlgExportController& d = *s.dialog;
        d.setOrderTransferPrices({"29.95€", "59.90€", "5.00€", "4.50€", "60.40€"});
        QCOMPARE(d.m_pOrdrTransferPriceTextField->text(), QStringLiteral("29.95€"));
        QCOMPARE(d.m_pOrdrTransferTotalTextField->text(), QStringLiteral("59.90€"));
        QCOMPARE(d.m_pOrdrTransferProcessingTextField->text(), QStringLiteral("5.00€"));
        QCOMPARE(d.m_pOrdrTransferTotalPriceTextField->text(), QStringLiteral("60.40€"));
        QCOMPARE(d.m_pOrdrTransferDiscountTextField->text(), QStringLiteral("4.50€"));
        QVERIFY(d.m_pOrdrTransferDiscountTextField->isVisible());
        QVERIFY(d.m_pOrdrTransferLblDiscount->isVisible());

        // No discount: hidden, the old text kept; absent texts leave their fields.
        d.setOrderTransferPrices(
            {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "64.90€"});
        QVERIFY(!d.m_pOrdrTransferDiscountTextField->isVisible());
        QVERIFY(!d.m_pOrdrTransferLblDiscount->isVisible());
        QCOMPARE(d.m_pOrdrTransferDiscountTextField->text(), QStringLiteral("4.50€"));
        QCOMPARE(d.m_pOrdrTransferPriceTextField->text(), QStringLiteral("29.95€"));
        QCOMPARE(d.m_pOrdrTransferTotalPriceTextField->text(), QStringLiteral("64.90€"));
        d.setOrderTransferPrices({{}, {}, {}, "0.00€", {}});
        QVERIFY(!d.m_pOrdrTransferDiscountTextField->isVisible());

        // A choice lays the step out again: the kept discount above zero shows for an option
        // with prices, and never for the store price.
        QTest::mouseClick(s.matrix().button(1), Qt::LeftButton, {}, QPoint(8, 9));
        d.setOrderTransferPrices({{}, {}, {}, "4.50€", {}});
        QVERIFY(!d.m_pOrdrTransferDiscountTextField->isVisible());
        QVERIFY(d.m_pOrdrTransferOption1TextField->isVisible());
        QTest::mouseClick(s.matrix().button(4), Qt::LeftButton, {}, QPoint(8, 9));
        QVERIFY(d.m_pOrdrTransferDiscountTextField->isVisible());
    }

    // The quantity buttons keep both copies fields and m_iQty equal, stop at the largest
    // quantity and at one copy, and end with the price of the new quantity.
    void quantityButtons()
    {
        installOptions({"FM"});
        FirstStep s;
        QUBMacDlgExportController& d = *s.dialog;
        // The wizard shows the price of the quantity it is told.
        s.wizard->onPrice = [](IOrderExportSide& dialog, const OrderContext& order) {
            dialog.setOrderTransferPrices(
                {{}, QString::number(order.quantity * 10) + QStringLiteral(".00"), {}, {}, {}});
        };
        d.setMaxQuantity(3);
        auto copies = [&] {
            const int shown = d.m_pNoOfCopiesTextField->text().toInt();
            if (d.m_pUPQtyTextField->text().toInt() != shown || d.quantity() != shown)
                return -1;
            return shown;
        };
        QCOMPARE(copies(), 1);
        QVERIFY(!d.m_pDecrQtyBtn->isVisible());
        QTest::mouseClick(d.m_pIncrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 2);
        QVERIFY(d.m_pDecrQtyBtn->isVisible());
        QCOMPARE(d.m_pOrdrTransferTotalTextField->text(), QStringLiteral("20.00"));
        QTest::mouseClick(d.m_pIncrQtyBtn, Qt::LeftButton);
        const int before = s.calculations();
        QTest::mouseClick(d.m_pIncrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 3);
        QVERIFY(d.m_pIncrQtyBtn->isEnabled());
        QCOMPARE(s.calculations(), before + 1);
        QTest::mouseClick(d.m_pDecrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 2);
        QTest::mouseClick(d.m_pDecrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 1);
        QVERIFY(!d.m_pDecrQtyBtn->isVisible());
        QCOMPARE(d.m_pOrdrTransferTotalTextField->text(), QStringLiteral("10.00"));
        d.onDecrementQtyBtnClicked();
        QCOMPARE(copies(), 1);

        // With one copy at most, the increment shows the decrement and keeps one.
        d.setMaxQuantity(1);
        QTest::mouseClick(d.m_pIncrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 1);
        QVERIFY(d.m_pDecrQtyBtn->isVisible());

        // An emptied field is never lowered below one copy.
        d.m_pNoOfCopiesTextField->clear();
        QTest::mouseClick(d.m_pDecrQtyBtn, Qt::LeftButton);
        QCOMPARE(copies(), 1);
        QVERIFY(!d.m_pDecrQtyBtn->isVisible());
    }
};

JORV_QTEST_MAIN(OrderOptionsTest)
#include "OrderOptionsTest.moc"
