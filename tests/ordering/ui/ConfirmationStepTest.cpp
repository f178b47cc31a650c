// The order confirmations against the local order server: a mailed order and a shop collection
// are finished after their pages arrived and confirmed with what the customer ordered; a payment
// page comes first where the order has one; a refused order finish aborts the order; the disc
// order sent by mail writes the server's "order.txt" beside the pages and onto its disc image,
// which xorriso reads back; the confirmation prints.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "FileFaults.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "OutsideTools.h"
#include "PageUploadStandIn.h"
#include "PdfText.h"
#include "StandInPaymentSteps.h"
#include "TestFiles.h"
#include "fakes/ExportDialogFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <thread>

using jorv::test::alertKeys;
using jorv::test::kAccountEmail;
using jorv::test::kAccountPassword;
using jorv::test::LocalOrderServer;
using jorv::test::pdfText;
using jorv::test::StandInPaymentSteps;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderingWizard;
using Step = ordering::OrderingWizard::Step;
using ordering::OrderServerClient;
using platform::Strings;

namespace {

// The tests drive one export dialog with the ordering wizard inside it: enterTerms() walks to the
// terms, acceptTerms() passes them, uploadPages() delivers the pages, and a confirmation call
// finishes the order. That order of calls matters, because the server refuses to finish an order
// without pages. Results are read from three sides: the wizard's widgets and its order details
// text, the reply files the client stored, and the server's request log and order states.
const QString kRule58 = "\n" + QString(58, '-') + "\n";
// The line breaks on both sides make the length exact: a line of 59 dashes does not pass for one
// of 58, so the mailed and the collected order's texts cannot be mixed up.
const QString kRule59 = "\n" + QString(59, '-') + "\n";

// The folder of the project "Trip". init() and cleanup() both remove it, so a test that needs it
// without an export has to create it first.
QString exportFolder()
{
    return OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
}

// Reads one tag from a reply the client has stored. A file that cannot be opened gives a text with
// its name, which then shows up in the failed comparison; a tag that is not found gives an empty
// string.
QString storedValue(const char* file, const char* tag)
{
    QFile stored(OrderServerClient::storedReplyPath(QString::fromLatin1(file)));
    if (!stored.open(QIODevice::ReadOnly))
        return QStringLiteral("<no %1>").arg(QLatin1String(file));
    return OrderServerClient::readXML(QString::fromUtf8(stored.readAll()), QString::fromLatin1(tag))
        .value_or(QString());
}

} // namespace

class ConfirmationStepTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        m_host.makeAlbum(20, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        // Removes what an interrupted run may have left behind, since the tests check the exact
        // content of this folder.
        OrderFolders::removeExportFolder(exportFolder());
        auto payment = std::make_unique<StandInPaymentSteps>();
        // The pointer is taken before the move. It stays usable only as long as the wizard, which
        // owns the object from the next line on.
        m_payment = payment.get();
        m_wizard = std::make_shared<OrderingWizard>(std::move(payment));
        // A fixed day makes the printed date predictable: 5 March 2011 appears as "05.03.2011".
        m_wizard->today = [] { return QDate(2011, 3, 5); };
        // Starting the upload only counts here. No page reaches the server until a test calls
        // uploadPages(), which lets a test leave the pages out on purpose.
        m_wizard->startUpload = [this] { ++m_uploadsStarted; };
        m_uploadsStarted = 0;
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        // The first chooser answers with an empty path. The second puts the image into the
        // temporary folder under the suggested name, so "Trip" becomes "Trip.iso".
        m_dialog->setChoosers({[](const QString&) { return QString(); },
                               [this](const QString&, const QString& name) {
                                   return m_images.filePath(name + QStringLiteral(".iso"));
                               }});
        m_dialog->awakeFromNib();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup()
    {
        // The export is cancelled while the dialog still exists. Then the dialog goes before the
        // wizard it was given, and the server stops once both have been released. From here until
        // the next init() m_payment points to nothing usable.
        m_host.cancelExport();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
        OrderFolders::removeExportFolder(exportFolder());
    }

    // The disc order without server ends on its local page: it says what happened (the order is
    // on the disc, which the customer hands in at a shop) and promises nothing the order did not
    // do: nothing was sent, and there is no order number.
    void theDiscHandedInAtAShopIsConfirmedAsItIs()
    {
        // The option is set directly and the page is opened without walking the steps, since this
        // order needs no login and no server.
        m_dialog->m_iOrderOptionType = 1;
        m_dialog->showCDOFFLineOrderWebView();
        const QString text = m_dialog->m_pOrderWebView->toPlainText();
        QVERIFY2(text.contains(u"disc") && text.contains(u"shop"), qPrintable(text));
        for (const char* promise : {"sent", "order number"})
            QVERIFY2(!text.contains(QLatin1String(promise), Qt::CaseInsensitive), qPrintable(text));
    }

    void aMailedOrderIsFinishedAndConfirmed_data()
    {
        QTest::addColumn<bool>("separateShipping");
        QTest::newRow("shipped to the billing address") << false;
        QTest::newRow("a separate shipping address") << true;
    }
    void aMailedOrderIsFinishedAndConfirmed()
    {
        QFETCH(bool, separateShipping);
        // Option 4 is the mailed order; the walk ends on the terms step with the order not yet
        // accepted.
        enterTerms(4);
        if (separateShipping) {
            m_wizard->m_shipping.sameAddress->setChecked(false);
            const ordering::account::AddressForm& to = m_wizard->m_shipping.address;
            to.salutation->setCurrentIndex(0);
            to.firstName->setText("Bert");
            to.lastName->setText("Berg");
            // Company and district are emptied on purpose: the address block checked below must
            // close up instead of showing blank lines for them.
            to.company->clear();
            to.locality->clear();
            to.street->setText("Side Road 2");
            to.zip->setText("20095");
            to.city->setText("Hamburg");
        }
        platform::AlertTestHook hook;
        acceptTerms();
        // Accepting the terms starts the upload exactly once. As the start is only a counter here,
        // the next line has to deliver the pages.
        QCOMPARE(m_uploadsStarted, 1);
        QVERIFY(uploadPages());
        m_wizard->showONLineMailOrderConfirmmationView();
        QCOMPARE(alertKeys(hook), QStringList{});
        // Only the last two requests are compared: the order is finished first and the session
        // ended after it. With nine requests in the log, mid(7) returns the eighth and ninth.
        QCOMPARE(m_server.requestRoots().mid(m_server.requestRoots().size() - 2),
                 (QStringList{"orderfinish_request", "endsession_request"}));
        QVERIFY(lastEndSession().contains("mode=\"normal\""));
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        QCOMPARE(m_dialog->windowTitle(),
                 Strings::localized("OOS_ORDER_CONFIRMATION_WINDOW_TITLE"));
        expectFinalButtons(false, true);

        const QString number = storedValue("OrderResponse.xml", "ord_id");
        QVERIFY(!number.isEmpty());
        QCOMPARE(m_wizard->m_confirmation.number->text(), number);
        QCOMPARE(m_wizard->m_confirmation.product->text(), QStringLiteral("1 x Photo_Book_A4"));
        // The confirmed price must be the one shown on the updated price step. The check for an
        // empty text below keeps two blank fields from passing as equal.
        QCOMPARE(m_wizard->m_confirmation.price->text(),
                 m_wizard->m_updatedPrice.totalPrice->text());
        QVERIFY(!m_wizard->m_confirmation.price->text().isEmpty());
        QCOMPARE(m_wizard->m_confirmation.date->text(), QStringLiteral("05.03.2011"));
        const QString billing = m_wizard->m_confirmation.billing->toPlainText();
        QVERIFY2(billing.contains("Anna Berg"), qPrintable(billing));
        QVERIFY(m_wizard->m_confirmation.billing->isReadOnly());
        // The details text is the plain-text form of the confirmation that gets printed, so it is
        // compared with what the widgets show.
        const QString& details = m_wizard->m_strOrderDetails;
        QVERIFY2(details.startsWith("\n\t\t\t\t\t\tOrder Detail\n\nOrder Number:" + number
                                    + "\nProduct:1 x Photo_Book_A4\nPrice:"),
                 qPrintable(details));
        QVERIFY(details.contains("\nOrder Date:05.03.2011" + kRule58 + "\nBilling Address:\n"
                                 + billing + "\n"));
        QCOMPARE(m_wizard->m_confirmation.shippingArea->isVisible(), separateShipping);
        if (separateShipping) {
            const QString shipping = m_wizard->m_confirmation.shipping->toPlainText();
            // No blank line where the company and the district were left empty.
            QVERIFY2(shipping.contains("Bert Berg\nSide Road 2\n20095 Hamburg"),
                     qPrintable(shipping));
            QVERIFY(
                details.endsWith(kRule58 + "\nShipping Address:\n" + shipping + "\n" + kRule58));
        } else {
            QVERIFY(!details.contains("Shipping Address:"));
            // Without a shipping address the two dashed lines follow each other directly; with
            // one, the address stands between them.
            QVERIFY(details.endsWith(billing + "\n" + kRule58 + kRule58));
        }
        // The server's own record is asked as well, because the confirmation page alone does not
        // prove that the order was finished there.
        QCOMPARE(orderStatus(number), QStringLiteral("finished"));
        // OK ends the order dialog.
        QTest::mouseClick(m_dialog->m_pOkButton, Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
    }

    void aShopCollectionShowsItsCollectionPoint()
    {
        enterTerms(3);
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(uploadPages());
        // Five pieces: the first four are shown, the third and fourth on one line.
        const int row = m_wizard->m_search.selectedRow();
        // The table row is also the index into the location array below, so a missing selection (a
        // negative row) must stop the test here.
        QVERIFY(row >= 0);
        // Replaces the address of the chosen location with one of five comma-separated pieces, so
        // that the expected text does not depend on the server's list.
        m_wizard->m_pMainLocationArray[std::size_t(row)].insert(
            "LOCATION_ADDRESS", "Foto Sonnenschein, Hauptstraße 4,10117,Berlin,Germany");
        m_wizard->showONLinePOSOrderConfirmmationView();
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::POSOrderConfirmation)->isVisible());
        expectFinalButtons(false, true);
        // A shop collection takes its number from the reply to the order finish, while the mailed
        // order above is compared with the earlier order reply.
        const QString number = storedValue("OrderFinish.xml", "ord_id");
        QCOMPARE(m_wizard->m_posConfirmation.number->text(), number);
        QCOMPARE(m_wizard->m_posConfirmation.date->text(), QStringLiteral("05.03.2011"));
        // Split at the commas, the address gives "Foto Sonnenschein", " Hauptstraße 4", "10117",
        // "Berlin" and "Germany". The blank after the first comma stays in front of the street,
        // zip and city share a line, and the country is dropped.
        const QString point = QStringLiteral("Foto Sonnenschein\n Hauptstraße 4\n10117 Berlin");
        QCOMPARE(m_wizard->m_posConfirmation.billing->toPlainText(), point);
        QVERIFY(
            m_wizard->m_strOrderDetails.endsWith("\nBilling Address:\n" + point + "\n" + kRule59));
        QVERIFY(m_wizard->m_strOrderDetails.contains("\nOrder Number:" + number + "\n"));
        QVERIFY(lastEndSession().contains("mode=\"normal\""));
        QCOMPARE(orderStatus(number), QStringLiteral("finished"));
    }

    // With a payment page the page opens in place of the upload's step; nothing is finished yet.
    void aPaymentPageComesBeforeTheOrderFinish_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("shop collection, a permitted payment") << 3;
        QTest::newRow("mailed order, paid on the provider's page") << 4;
    }
    void aPaymentPageComesBeforeTheOrderFinish()
    {
        QFETCH(int, option);
        enterTerms(option);
        // Each option reaches the payment page by its own condition: the mailed order by
        // form-based payment, the shop collection by the permitted payment flag set below.
        m_dialog->setFormBasedPayment(option == 4);
        acceptTerms();
        QVERIFY(uploadPages());
        m_payment->addresses = {m_server.url("/pay/1").toString(), "s", "f"};
        m_wizard->m_blPermitedPayment = option == 3;
        // The number of requests is noted before the call. If it is unchanged afterwards, neither
        // an order finish nor an end of session was sent while the page is open.
        const int requests = int(m_server.requestRoots().size());
        if (option == 3)
            m_wizard->showONLinePOSOrderConfirmmationView();
        else
            m_wizard->showONLineMailOrderConfirmmationView();
        QCOMPARE(m_payment->paymentPageLoads, 1);
        QVERIFY(m_payment->gateway->isVisible());
        QCOMPARE(m_wizard->m_blEndSessionFlag, 2);
        QCOMPARE(int(m_server.requestRoots().size()), requests);
        // The payment's end finishes the order and confirms it as a mailed order.
        m_wizard->setONLineMailOrderConfirmmationView();
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
    }

    // The server refuses to finish an order whose pages it lacks.
    void aRefusedOrderFinishAbortsTheOrder_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("shop collection") << 3;
        QTest::newRow("mailed order") << 4;
    }
    void aRefusedOrderFinishAbortsTheOrder()
    {
        QFETCH(int, option);
        enterTerms(option);
        // uploadPages() is left out after this, which is what makes the server refuse the order
        // finish.
        acceptTerms();
        platform::AlertTestHook hook;
        if (option == 3)
            m_wizard->showONLinePOSOrderConfirmmationView();
        else
            m_wizard->showONLineMailOrderConfirmmationView();
        QCOMPARE(alertKeys(hook), QStringList{"OOS_ORDER_FINISH_FAILED"});
        // The whole text is compared: the error number, " : ", the message, and then the sentence
        // that announces the end of the order.
        QCOMPARE(hook.records().front().text,
                 "54 : Pages of the order are missing \n This will terminate the order process.");
        QCOMPARE(hook.records().front().title, Strings::localized("Error"));
        QCOMPARE(m_server.requestRoots().last(), QStringLiteral("endsession_request"));
        QVERIFY(lastEndSession().contains("mode=\"abort\""));
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_wizard->m_strOrderDetails.isEmpty());
        // The order number comes from the earlier order reply, because the refused finish
        // confirmed no order.
        QCOMPARE(orderStatus(storedValue("OrderResponse.xml", "ord_id")),
                 QStringLiteral("aborted"));
    }

    void anOrderFinishWithoutReplyLeavesTheStepAsItWas()
    {
        enterTerms(4);
        acceptTerms();
        QVERIFY(uploadPages());
        // The fault is set only after login, terms and upload have gone through, and it names the
        // order finish alone, so the earlier requests are answered normally.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"root", "orderfinish_request"}, {"action", "drop"}}}));
        platform::AlertTestHook hook;
        m_wizard->showONLineMailOrderConfirmmationView();
        // The order finish is still the last request: unlike a refusal, a missing reply ends
        // neither the session nor the dialog, and no details text is composed.
        QCOMPARE(m_server.requestRoots().last(), QStringLiteral("orderfinish_request"));
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_wizard->view(Step::OrderConfirmation)->isVisible());
        QVERIFY(m_wizard->m_strOrderDetails.isEmpty());
    }

    void aDiscOrderByMailCarriesTheServersOrderText()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made and read back with it"))
            return;
        // Option 2 is the disc order sent by mail. Its pages travel on the disc, so no
        // uploadPages() follows the terms.
        enterTerms(2);
        platform::AlertTestHook hook;
        acceptTerms();
        QCOMPARE(alertKeys(hook), QStringList{});
        // The order finish brought the order text, now beside the pages.
        QVERIFY(m_dialog->m_pCdDvdView->isVisible());
        const QString number = storedValue("OrderFinish.xml", "ord_id");
        QVERIFY(!number.isEmpty());
        QCOMPARE(m_wizard->orderNumber(), number);
        // The reply carries the order text as Base64, which is plain ASCII, so the conversion to
        // Latin-1 loses nothing.
        const QByteArray orderText = QByteArray::fromBase64(
            storedValue("OrderFinish.xml", "ordertxt").toLatin1());
        QVERIFY(orderText.contains("ORDERID=" + number.toUtf8()));
        // Compared byte for byte, so a changed line ending or encoding in the written file would
        // show.
        QCOMPARE(jorv::test::readAll(exportFolder() + "/order.txt"), orderText);

        // This Next makes the disc image and, when that has worked, leads on to the confirmation.
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{});
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        // Its order number is the declaration's.
        QCOMPARE(m_wizard->m_confirmation.number->text(),
                 storedValue("OrderResponse.xml", "ord_id"));
        QCOMPARE(m_wizard->m_confirmation.number->text(), number);
        // The disc order offers the viewer and no printing, the reverse of the orders sent over
        // the network.
        expectFinalButtons(true, false);
        QVERIFY(!m_wizard->m_confirmation.shippingArea->isVisible());
        // The disc order's heading is indented by four tabs, where the mailed order's has six.
        QVERIFY2(m_wizard->m_strOrderDetails.startsWith(
                     "\n\t\t\t\tOrder Detail\n\nOrder Number:" + number + "\n"),
                 qPrintable(m_wizard->m_strOrderDetails));
        // One dashed line closes the text here; the mailed order without a shipping address ends
        // with two.
        QVERIFY(m_wizard->m_strOrderDetails.endsWith(m_wizard->m_confirmation.billing->toPlainText()
                                                     + "\n" + kRule58));

        // The image holds the pages and the order text in the order's own folder.
        const QString image = m_images.filePath("Trip.iso");
        QString listing;
        // The "stdio:" prefix makes xorriso treat the path as an image file and not as a drive.
        // Its listing puts each path in single quotes, which the expected names below include.
        QVERIFY(jorv::test::runTool(
            "xorriso", {"-indev", "stdio:" + image, "-find", "/", "-type", "f"}, &listing));
        for (const char* file : {"order.txt", "Page001.jrv", "Page021.jrv"})
            QVERIFY2(listing.contains("'/" + number + "/" + file + "'"), qPrintable(listing));
        jorv::test::TempDir out;
        QString extracted;
        // xorriso copies files out of an image only after "-osirrox on"; without it the extraction
        // is refused.
        QVERIFY(jorv::test::runTool("xorriso",
                                    {"-osirrox", "on", "-indev", "stdio:" + image, "-extract",
                                     "/" + number + "/order.txt", out.filePath("order.txt")},
                                    &extracted));
        QCOMPARE(jorv::test::readAll(out.filePath("order.txt")), orderText);
    }

    void decodeOrderTxtWritesTheExportFoldersOrderText_data()
    {
        QTest::addColumn<QString>("coded");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("fileWritten");
        // The twelve Base64 characters decode to the nine bytes of "ORDER=1" with its carriage
        // return and line feed.
        QTest::newRow("one line") << "T1JERVI9MQ0K" << QByteArray("ORDER=1\r\n") << true;
        QTest::newRow("empty") << "" << QByteArray() << false;
        // The length is given because the text holds a zero byte: 9 bytes of order, the zero and 4
        // of "tail" make 14. Only the 9 before the zero are to reach the file.
        QTest::newRow("bytes after a zero byte")
            << QString::fromLatin1(QByteArray("ORDER=1\r\n\0tail", 14).toBase64())
            << QByteArray("ORDER=1\r\n") << true;
        // A single byte F6 is "ö" in Latin-1 but no valid UTF-8, so the text is turned down and no
        // file appears.
        QTest::newRow("not UTF-8") << QString::fromLatin1(QByteArray("CITY=K\xf6ln\n").toBase64())
                                   << QByteArray() << false;
    }
    void decodeOrderTxtWritesTheExportFoldersOrderText()
    {
        QFETCH(QString, coded);
        QFETCH(QByteArray, written);
        QFETCH(bool, fileWritten);
        // init() has removed the export folder and no export runs in this test, so the folder is
        // made here.
        QVERIFY(QDir().mkpath(exportFolder()));
        platform::AlertTestHook hook;
        m_wizard->initializeOnlineOrdering();
        QCOMPARE(m_wizard->decodeOrderTxt(coded), fileWritten);
        // Text that cannot be used is only reported through the return value; the alert is kept
        // for a write that fails.
        QCOMPARE(alertKeys(hook), QStringList{});
        const QString path = exportFolder() + "/order.txt";
        QCOMPARE(QFile::exists(path), fileWritten);
        if (fileWritten)
            QCOMPARE(jorv::test::readAll(path), written);
        // Hidden files are counted too, so a temporary file left beside "order.txt" would fail the
        // test.
        QCOMPARE(QDir(exportFolder()).entryList(QDir::Files | QDir::Hidden).size(),
                 fileWritten ? 1 : 0);
    }

    void aFailedOrderTextWriteIsReportedAndKeepsTheOldFile()
    {
        QVERIFY(QDir().mkpath(exportFolder()));
        jorv::test::writeAll(exportFolder() + "/order.txt", "ORDER=old\n");
        // Only the folder loses its write permission, not the old file in it: no new file can be
        // created there or renamed over the old one.
        QVERIFY(QFile::setPermissions(exportFolder(), QFile::ReadOwner | QFile::ExeOwner));
        platform::AlertTestHook hook;
        bool obeying = false;
        // Empty until the call has returned, which tells "still running" apart from a result of
        // false.
        std::optional<bool> written;
        // A thread that obeys the folder's permissions, as a user would; its alert is shown by
        // the GUI thread.
        std::thread writer([&] {
            obeying = jorv::test::dropFilePermissionOverrides();
            written = m_wizard->decodeOrderTxt("T1JERVI9MQ0K");
        });
        // The wait keeps handling events, so the GUI thread can show the alert that the writing
        // thread needs. Calling join() at once would block the GUI thread and the alert could not
        // appear.
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 20000);
        writer.join();
        // The permissions come back before the checks, because a failed check leaves the test at
        // once and cleanup() must still be able to remove the folder.
        QFile::setPermissions(exportFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // If the thread had kept its right to ignore permissions, as root has, the write could
        // have succeeded and the test would say nothing about a failure.
        QVERIFY(obeying);
        QVERIFY(!*written);
        QCOMPARE(alertKeys(hook), QStringList{"OOS_ORDER_TXT_NOT_WRITTEN"});
        QVERIFY(hook.records().front().text.contains(exportFolder()));
        QCOMPARE(jorv::test::readAll(exportFolder() + "/order.txt"), QByteArray("ORDER=old\n"));
        // The old file is the only entry left, so the failed attempt also cleaned up after itself.
        QCOMPARE(QDir(exportFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"order.txt"});
    }

    void theConfirmationPrintsItsOrderDetails()
    {
        if (!jorv::test::requireTool("pdftotext", "the printed PDF file is read with it"))
            return;
        enterTerms(4);
        acceptTerms();
        QVERIFY(uploadPages());
        m_wizard->showONLineMailOrderConfirmmationView();
        QVERIFY(m_wizard->m_status.print->isVisible());
        jorv::test::TempDir folder;
        QPrinter printer(QPrinter::HighResolution);
        // PDF output goes straight to the named file and needs no printer on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("confirmation.pdf"));
        std::optional<bool> printed;
        // The outcome arrives through a callback that may come later, so the test waits for a
        // value first and checks whether it is true after that.
        m_wizard->printTo(printer, [&](bool ok) { printed = ok; });
        QTRY_VERIFY(printed.has_value());
        QVERIFY(*printed);
        const QString text = pdfText(folder.filePath("confirmation.pdf"));
        // The lines are looked up one by one, because the text taken from a PDF need not keep the
        // tabs and blank lines of the original.
        for (const QString& line :
             {QString("Order Detail"), "Order Number:" + storedValue("OrderResponse.xml", "ord_id"),
              QString("Order Date:05.03.2011"), QString("Billing Address:"), QString("Anna Berg"),
              QString(58, '-')})
            QVERIFY2(text.contains(line), qPrintable(line + " in:\n" + text));
    }

private:
    void next() { QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton); }
    // The option's road to its terms: login, the customer's details, the collection point of a
    // shop collection, the updated price.
    void enterTerms(int option)
    {
        // The option decides the other two settings: option 2 gives input source 1 and delivery 1,
        // option 3 gives 0 and 0, option 4 gives 0 and 1.
        m_dialog->m_iOrderOptionType = option;
        m_dialog->m_iInputSource = option <= 2 ? 1 : 0;
        m_dialog->m_iDeliveryType = option == 3 ? 0 : 1;
        // Has to come before the first Next, which is expected to lead to the login and not to a
        // new export.
        m_host.makeExportUpToDate();
        next();
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        m_wizard->m_login.email->setText(kAccountEmail);
        m_wizard->m_login.password->setText(kAccountPassword);
        next();
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        // The customer's details are taken as the login filled them in.
        next();
        if (option == 3) {
            QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
            m_wizard->m_search.allLocations->setChecked(true);
            m_wizard->m_search.search->click();
            m_wizard->m_search.table->selectRow(0);
            next();
        }
        QVERIFY(m_payment->methods->isVisible());
        m_dialog->setPaymentMethodID(1);
        m_wizard->model().readPriceListXMLFile(ordering::albumCode(*m_host.album()));
        m_wizard->calculateAlbumPriceWithDiscount();
        m_dialog->showStep(m_wizard->view(Step::UpdatedPrice));
        next();
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
    }
    // Where this leads depends on the option: orders sent over the network start the upload, while
    // the disc order by mail is finished at once.
    void acceptTerms()
    {
        m_wizard->m_terms.acceptance->click();
        next();
    }
    bool uploadPages()
    {
        // Uses the wizard's own client, so the pages belong to the session and order that the
        // wizard has opened. It therefore works only after the terms were accepted.
        return jorv::test::uploadPagesAsTheUploadWould(m_wizard->client(), m_server,
                                                       exportFolder());
    }
    QString lastEndSession()
    {
        QString last;
        for (const QJsonValue& entry : m_server.requestLog()) {
            const QString text = entry.toObject().value(QStringLiteral("text")).toString();
            // Each match replaces the one before, so the newest end of session remains; the result
            // is empty when none was sent.
            if (text.contains(QStringLiteral("<endsession_request")))
                last = text;
        }
        return last;
    }
    QString orderStatus(const QString& number)
    {
        for (const QJsonValue& order : m_server.serverState().value("orders").toArray())
            if (order.toObject().value("ord_id").toString() == number)
                return order.toObject().value("status").toString();
        // An unknown number gives a text that names it, so a failed comparison shows which order
        // was looked for.
        return QStringLiteral("<no order %1>").arg(number);
    }
    // The checks shared by the final pages: OK is the only way on, and the two flags say whether
    // the viewer and the print button are offered.
    void expectFinalButtons(bool viewer, bool print)
    {
        QVERIFY(m_dialog->m_pOkButton->isVisible());
        QVERIFY(m_dialog->m_pOkButton->isEnabled());
        for (QPushButton* hidden : {m_dialog->m_pNextButton, m_dialog->m_pBackButton,
                                    m_dialog->m_pCancelButton, m_dialog->m_pStartExportButton})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(m_dialog->m_pViewerButton->isVisible(), viewer);
        QCOMPARE(m_wizard->m_status.print->isVisible(), print);
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    // Not owned: the object belongs to the wizard, and init() sets the pointer anew for every
    // test.
    StandInPaymentSteps* m_payment = nullptr;
    int m_uploadsStarted = 0;
    // Declared after the wizard and the host, so it is destroyed before them even if cleanup() has
    // not run.
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    jorv::test::TempDir m_images;
};

JORV_QTEST_MAIN(ConfirmationStepTest)
#include "ConfirmationStepTest.moc"
