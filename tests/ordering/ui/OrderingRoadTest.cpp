// The ordering wizard with the designer's payment steps (the real payment step and web views)
// against the local order server: the steps exist once in the dialog, option 4 goes from the first
// step to the terms page with every request in its order, and printing reaches the printer.
// With JORV_ORDERING_SHOTS naming a folder, the road runs on the X display of DISPLAY and saves a
// picture of the window at every step there.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "OutsideTools.h"
#include "PdfText.h"
#include "TestFiles.h"
#include "WindowShots.h"
#include "fakes/ExportDialogFakes.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "ordering/payment/PaymentMethods.h"
#include "ordering/payment/PaymentStep.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/web/DialogPaymentSteps.h"
#include "ordering/web/OrderWebView.h"
#include "ordering/web/OrderWebViews.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include "export/order/OrderOptionMatrix.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using jorv::test::alertKeys;
using jorv::test::kAccountEmail;
using jorv::test::kAccountPassword;
using jorv::test::LocalOrderServer;
using jorv::test::pdfText;
using jorv::test::exportdialog::FakeExportHost;
using ordering::DialogPaymentSteps;
using ordering::OrderingWizard;
using Step = ordering::OrderingWizard::Step;
using platform::Strings;

namespace {

void prepareRoad()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    jorv::test::prepareOrderingShots();
}

} // namespace

class OrderingRoadTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        m_host.makeAlbum(20, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
        auto payment = std::make_unique<DialogPaymentSteps>();
        m_payment = payment.get();
        m_wizard = std::make_shared<OrderingWizard>(std::move(payment));
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup()
    {
        m_host.cancelExport();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    // The window keeps one size on every step of the order, whichever road leads there (a new
    // customer's registration, the payment methods, the payment page, a confirmation): a window
    // that grew would be moved by the window manager, and what the user aims at with the mouse
    // with it.
    void theWindowKeepsOneSizeOnEveryStep()
    {
        const QSize size = m_dialog->size();
        for (std::size_t at = 1; at < OrderingWizard::kStepCount; ++at) {
            QWidget* step = m_wizard->view(Step(at));
            QVERIFY(step);
            m_dialog->showStep(step);
            QTest::qWait(20);
            QVERIFY2(m_dialog->size() == size, qPrintable(step->objectName()));
        }
    }

    void thePaymentStepsExistOnceAndOfferTheOnlineOrder()
    {
        for (int option : {2, 3, 4})
            QVERIFY(m_wizard->offers(option));
        QVERIFY(!m_wizard->offers(1));
        for (const char* name : {"m_pPaymentMethodsView", "m_pPAymentGatwayView",
                                 "m_pTermsAndConditionWebView", "m_pPaymentGatwayWebView"})
            QCOMPARE(m_dialog->findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1);
        QCOMPARE(m_wizard->view(Step::PaymentMethods), m_payment->paymentStep()->view());
        QCOMPARE(m_wizard->view(Step::PaymentGateway), m_payment->webViews()->paymentView());
        // The terms pane is inside the terms step.
        QVERIFY(m_wizard->view(Step::Terms)->isAncestorOf(m_payment->termsWebView()));
    }

    void optionFourFromTheFirstStepToTheTerms()
    {
        platform::AlertTestHook hook;
        m_dialog->m_iOrderOptionType = 4;
        shoot("first-step");
        toTheTerms();
        QCOMPARE(alertKeys(hook), QStringList{});
        QCOMPARE(m_server.requestRoots(),
                 (QStringList{"xtci2_request", "session_request", "login_request",
                              "userinfo_request", "userchange_request", "orderingdetails_request",
                              "pricelist_request", "addressinfo_request"}));
        QCOMPARE(m_dialog->windowTitle(), Strings::localized("OOS_TERMS_N_CONDITION_WINDOW_TITLE"));
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
        m_wizard->m_terms.acceptance->click();
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
        QCOMPARE(m_wizard->endSessionFlag(), 2);
    }

    // The export's start and stop belong to the dialog's first step: on the wizard's steps they
    // are hidden, the navigation staying where it was, and Back to the first step brings Start
    // back.
    void theExportButtonsAreHiddenOnTheWizardsSteps()
    {
        platform::AlertTestHook hook;
        m_dialog->m_iOrderOptionType = 4;
        // The first step shows itself for the option set here (a disc order's first step offers
        // no Start).
        m_dialog->showStep(m_dialog->firstStep());
        m_host.makeExportUpToDate();
        m_host.profile.insert(QStringLiteral("Preferences/COS Email ID"), kAccountEmail);
        QVERIFY(m_dialog->m_pStartExportButton->isVisible());
        this->next();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        expectWizardStepButtons();
        m_wizard->m_login.password->setText(kAccountPassword);
        this->next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        expectWizardStepButtons();
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        expectWizardStepButtons();
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QVERIFY(m_dialog->m_pPageVerificationView->isVisible());
        QVERIFY(m_dialog->m_pStartExportButton->isVisible());
        QVERIFY(!m_dialog->m_pStopExportButton->isVisible());
        QCOMPARE(alertKeys(hook), QStringList{});
    }

    void aPaidDiscOrderIsFinishedBeforeItsDiscStep()
    {
        m_dialog->m_iOrderOptionType = 2;
        m_host.makeExportUpToDate();
        next();
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        // The payment page's success hands over to the disc step.
        m_dialog->startCDDVDWriting();
        QCOMPARE(m_server.requestRoots().last(), QStringLiteral("orderfinish_request"));
        QVERIFY(QFile::exists(ordering::OrderServerClient::storedReplyPath("OrderFinish.xml")));
        QVERIFY(m_dialog->discStep()->isVisible());
        QCOMPARE(m_dialog->m_pDeviceNamePopUpButton->itemText(0), Strings::localized("Build ISO"));
        QVERIFY(m_dialog->discImageSelected());
    }

    // Option 2 paid by bill: declared, finished by the disc step with the server's order text,
    // the disc image built, the confirmation with its order-link page.
    void aDiscOrderByMailToItsConfirmation()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made and read back with it"))
            return;
        jorv::test::TempDir images;
        m_dialog->setChoosers({[](const QString&) { return QString(); },
                               [&images](const QString&, const QString& name) {
                                   return images.filePath(name + QStringLiteral(".iso"));
                               }});
        platform::AlertTestHook hook;
        m_dialog->m_iOrderOptionType = 2;
        m_dialog->m_iInputSource = 1;
        m_dialog->m_iDeliveryType = 1;
        toTheTermsByBill();
        m_wizard->m_terms.acceptance->click();
        next();
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_dialog->discStep()->isVisible());
        shoot("disc-step-of-the-online-order");
        const QString folder = OrderFolders::defaultProjectExportFolder("Trip");
        const QString number = m_wizard->orderNumber();
        QVERIFY(!number.isEmpty());
        QVERIFY(jorv::test::readAll(folder + "/order.txt").contains("ORDERID=" + number.toUtf8()));
        QSignalSpy linkLoaded(m_payment->orderLinkPane(), SIGNAL(loadFinished(bool)));
        next();
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(linkLoaded.size(), 1, 30000);
        QVERIFY(linkLoaded.first().first().toBool());
        QCOMPARE(m_wizard->m_confirmation.number->text(), number);
        shoot("disc-order-confirmation", m_payment->orderLinkPane());
        QString listing;
        QVERIFY(jorv::test::runTool(
            "xorriso",
            {"-indev", "stdio:" + images.filePath("Trip.iso"), "-find", "/", "-type", "f"},
            &listing));
        for (const char* file : {"order.txt", "Page001.jrv", "Page021.jrv"})
            QVERIFY2(listing.contains("'/" + number + "/" + file + "'"), qPrintable(listing));
        QCOMPARE(serverOrderStatus(number), QStringLiteral("finished"));
        QTest::mouseClick(m_dialog->m_pOkButton, Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
    }

    // Option 4 paid by bill: declared, its pages on the server, the mailed order's confirmation
    // printed.
    void aMailedOrderToItsPrintedConfirmation()
    {
        if (!jorv::test::requireTool("pdftotext", "the printed PDF file is read with it"))
            return;
        platform::AlertTestHook hook;
        m_dialog->m_iOrderOptionType = 4;
        m_dialog->m_iInputSource = 0;
        m_dialog->m_iDeliveryType = 1;
        toTheTermsByBill();
        m_wizard->m_terms.acceptance->click();
        next();
        QCOMPARE(alertKeys(hook), QStringList{});
        // The upload sends the pages on its own thread and ends in the mailed order's confirmation.
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, 120000);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        shoot("mailed-order-confirmation");
        const QString number = m_wizard->m_confirmation.number->text();
        QCOMPARE(serverOrderStatus(number), QStringLiteral("finished"));
        jorv::test::TempDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("confirmation.pdf"));
        std::optional<bool> printed;
        m_wizard->printTo(printer, [&](bool ok) { printed = ok; });
        QTRY_VERIFY(printed.has_value());
        QVERIFY(*printed);
        const QString text = pdfText(folder.filePath("confirmation.pdf"));
        QVERIFY2(text.contains("Order Number:" + number) && text.contains("Billing Address:"),
                 qPrintable(text));
        if (!jorv::test::orderingShotsFolder().isEmpty())
            QFile::copy(folder.filePath("confirmation.pdf"),
                        jorv::test::orderingShotsFolder() + "/mailed-order-confirmation.pdf");
    }

    // A new customer's first order: registered, nothing updated, the lists the programs ship price
    // the album and offer the payments; PayPal, the shipping address, the price, the terms, the
    // pages up and the confirmation, the order finished on the server.
    void aNewCustomersFirstOrderToItsConfirmation()
    {
        platform::AlertTestHook hook;
        toTheLogin(4, 0, 1);
        m_wizard->m_login.newCustomer->click();
        next();
        QVERIFY(m_wizard->view(Step::Registration)->isVisible());
        jorv::test::fillRegistration(m_wizard->m_registration,
                                     QStringLiteral("first.order@example.org"));
        next();
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        // Every payment of the shipped details is offered; PayPal needs no provider's page.
        QAbstractButton* paypal = m_payment->paymentStep()->m_pRdoBtnPaymentMethods()->button(
            ordering::payment::kPaypal);
        QVERIFY(paypal && paypal->isEnabled());
        paypal->click();
        next();
        QVERIFY(m_wizard->view(Step::ShippingAddress)->isVisible());
        next();
        QVERIFY(m_wizard->view(Step::UpdatedPrice)->isVisible());
        QCOMPARE(m_wizard->m_updatedPrice.totalPrice->text(), QStringLiteral("59.90\u20AC"));
        next();
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        m_wizard->m_terms.acceptance->click();
        next();
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, 120000);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        QCOMPARE(serverOrderStatus(m_wizard->m_confirmation.number->text()),
                 QStringLiteral("finished"));
        // The registration updated neither stored list.
        QVERIFY(!QFile::exists(QDir(platform::Places::path(platform::Place::Backup))
                                   .filePath(QStringLiteral("PriceList.xml"))));
    }

    // A disc by mail, paid by Visa on the provider's page, with a coupon: the page asks for the
    // total "Your price" showed (processing and coupon included), the total the declaration
    // carries.
    void thePaymentPageAsksForThePriceShown()
    {
        platform::AlertTestHook hook;
        toTheLogin(2, 1, 1);
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        m_wizard->m_login.coupon->setText(QStringLiteral("PERCENT10"));
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        next();
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        QVERIFY(m_dialog->formBasedPayment());
        next();
        next();
        QVERIFY(m_wizard->view(Step::UpdatedPrice)->isVisible());
        QVERIFY(m_wizard->m_updatedPrice.discount->isVisible());
        // "52.11€": 53.95 and 3.95 processing, less 10 per cent.
        const QString shown = m_wizard->m_updatedPrice.totalPrice->text();
        QVERIFY2(shown.endsWith(QChar(0x20AC)), qPrintable(shown));
        const QString amount = shown.chopped(1);
        next();
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        m_wizard->m_terms.acceptance->click();
        ordering::OrderWebView* page = m_payment->webViews()->webView();
        QSignalSpy loaded(page, &QWebEngineView::loadFinished);
        next();
        QVERIFY(m_wizard->view(Step::PaymentGateway)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QString text;
        page->page()->toPlainText([&text](const QString& t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QStringLiteral("Amount: %1 EUR").arg(amount)), qPrintable(text));
        const QJsonObject order
            = m_server.serverState().value("orders").toArray().last().toObject();
        QCOMPARE(order.value("declaration").toObject().value("total").toInt(),
                 qRound(amount.toDouble() * 100));
        QCOMPARE(alertKeys(hook), QStringList{});
    }

    void theNewCustomersWaySteps()
    {
        // Pictures of the steps the road above does not pass.
        if (jorv::test::orderingShotsFolder().isEmpty())
            return;
        m_dialog->m_iOrderOptionType = 3;
        m_host.makeExportUpToDate();
        next();
        m_wizard->m_login.newCustomer->click();
        next();
        QVERIFY(m_wizard->view(Step::Registration)->isVisible());
        shoot("registration");
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        m_wizard->m_login.existingCustomer->click();
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        next();
        next();
        QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
        m_wizard->m_search.allLocations->setChecked(true);
        m_wizard->m_search.search->click();
        m_wizard->m_search.table->selectRow(1);
        shoot("collection-points");
        next();
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        shoot("permitted-payment-buttons");
        // The disc step of a paid disc order.
        m_dialog->m_iOrderOptionType = 2;
        m_dialog->startCDDVDWriting();
        shoot("disc-step");
    }

    void printingTheTermsAndTheOrderDetails()
    {
        if (!jorv::test::requireTool("pdftotext", "the printed PDF files are read with it"))
            return;
        m_dialog->m_iOrderOptionType = 4;
        toTheTerms();
        jorv::test::TempDir folder;
        const auto print = [&](const QString& name) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(name));
            std::optional<bool> printed;
            m_wizard->printTo(printer, [&](bool ok) { printed = ok; });
            QTRY_VERIFY_WITH_TIMEOUT(printed.has_value(), 30000);
            QVERIFY(*printed);
        };
        print(QStringLiteral("terms.pdf"));
        QVERIFY2(pdfText(folder.filePath("terms.pdf"))
                     .contains(QStringLiteral("Terms and conditions of the online order")),
                 qPrintable(pdfText(folder.filePath("terms.pdf"))));

        // Another step visible: the order details.
        m_dialog->showStep(m_wizard->view(Step::OrderConfirmation));
        m_wizard->m_strOrderDetails = QStringLiteral("Order Number: 4711\nAlbum: SQ30HC");
        print(QStringLiteral("details.pdf"));
        const QString details = pdfText(folder.filePath("details.pdf"));
        QVERIFY2(details.contains(QStringLiteral("Order Number: 4711")), qPrintable(details));
        // One page of 450 by 650 points.
        QString info;
        QVERIFY(jorv::test::runTool("pdfinfo", {folder.filePath("details.pdf")}, &info));
        QVERIFY2(info.contains(QStringLiteral("450 x 650 pts")), qPrintable(info));
    }

private:
    void next() { QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton); }
    // The option (with its input source and delivery) chosen, the pages exported, Next: the login.
    void toTheLogin(int option, int inputSource, int deliveryType)
    {
        m_dialog->m_iOrderOptionType = option;
        m_dialog->m_iInputSource = inputSource;
        m_dialog->m_iDeliveryType = deliveryType;
        m_host.makeExportUpToDate();
        next();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
    }
    // Option 4's road from the first step to the loaded terms page, a picture at every step.
    void toTheTerms()
    {
        m_host.makeExportUpToDate();
        m_host.profile.insert(QStringLiteral("Preferences/COS Email ID"), kAccountEmail);
        next();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        m_wizard->m_login.password->setText(kAccountPassword);
        shoot("login");
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        shoot("user-information");
        next();
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        // The designer's payment step chose Visa, a payment on the provider's page.
        QCOMPARE(m_payment->selectedPaymentTitle(),
                 m_payment->paymentStep()
                     ->m_pRdoBtnPaymentMethods()
                     ->button(ordering::payment::kVisa)
                     ->text());
        QVERIFY(m_dialog->formBasedPayment());
        shoot("payment-buttons");
        next();
        QVERIFY(m_wizard->view(Step::ShippingAddress)->isVisible());
        QCOMPARE(m_wizard->m_shipping.address.firstName->text(), QStringLiteral("Anna"));
        shoot("shipping-address");
        next();
        QVERIFY(m_wizard->view(Step::UpdatedPrice)->isVisible());
        shoot("updated-price");
        QSignalSpy loaded(m_payment->termsWebView(), &QWebEngineView::loadFinished);
        next();
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 30000);
        QVERIFY(loaded.first().first().toBool());
        QCOMPARE(m_payment->termsWebView()->url().fileName(),
                 QStringLiteral("termsandconditions.html"));
        shoot("terms", m_payment->termsWebView());
    }
    // The option's road to the terms with the bill as the payment (no payment page, no shipping
    // step).
    void toTheTermsByBill()
    {
        m_host.makeExportUpToDate();
        m_host.profile.insert(QStringLiteral("Preferences/COS Email ID"), kAccountEmail);
        next();
        m_wizard->m_login.password->setText(kAccountPassword);
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        next();
        QVERIFY(m_wizard->view(Step::PaymentMethods)->isVisible());
        m_payment->paymentStep()
            ->m_pRdoBtnPaymentMethods()
            ->button(ordering::payment::kBill)
            ->click();
        QCOMPARE(m_dialog->paymentMethodID(), ordering::payment::kBillMethod);
        QVERIFY(!m_dialog->formBasedPayment());
        shoot(m_dialog->m_iOrderOptionType == 2 ? "disc-order-by-bill" : "mailed-order-by-bill");
        next();
        QVERIFY(m_wizard->view(Step::UpdatedPrice)->isVisible());
        next();
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
    }
    // Start and stop hidden, the start button's room kept: the wizard's status area beside it
    // does not move into it.
    void expectWizardStepButtons()
    {
        QVERIFY(!m_dialog->m_pStartExportButton->isVisible());
        QVERIFY(!m_dialog->m_pStopExportButton->isVisible());
        QVERIFY(m_dialog->m_pNextButton->isVisible());
        const QWidget* start = m_dialog->m_pStartExportButton;
        const int startEnd = start->mapTo(m_dialog.get(), QPoint()).x() + start->width();
        QVERIFY(startEnd > 0);
        const QWidget* status = m_wizard->m_status.bar->parentWidget();
        QVERIFY(status->isVisible());
        QVERIFY(status->mapTo(m_dialog.get(), QPoint()).x() >= startEnd);
    }
    QString serverOrderStatus(const QString& number)
    {
        for (const QJsonValue& order : m_server.serverState().value("orders").toArray())
            if (order.toObject().value("ord_id").toString() == number)
                return order.toObject().value("status").toString();
        return QStringLiteral("<no order %1>").arg(number);
    }
    // A picture of the window as the user sees it, when pictures are asked for.
    void shoot(const char* name, QWidget* page = nullptr)
    {
        QVERIFY(jorv::test::saveOrderingShot(*m_dialog, ++m_shot, QString::fromLatin1(name), page));
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    DialogPaymentSteps* m_payment = nullptr;
    std::shared_ptr<OrderingWizard> m_wizard;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    int m_shot = 0;
};

JORV_QTEST_MAIN_PREPARED(OrderingRoadTest, prepareRoad)
#include "OrderingRoadTest.moc"
