// The page upload against the local order server: the accepted terms declare the order, the
// upload list is read and put in page order, every page goes out as the form the server records
// byte for byte, and each way an upload ends (all pages, a refused page, a dropped connection,
// Back, Cancel, a list naming a file or address it must not) is what the user and the server see.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "GuiLatency.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "StandInPaymentSteps.h"
#include "TestFiles.h"
#include "WindowShots.h"
#include "fakes/ExportDialogFakes.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "QUBArchiving/CAlbumManager.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/ExportUnits.h"
#include "export/order/OrderFolders.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>

using jorv::test::alertKeys;
using jorv::test::LocalOrderServer;
using jorv::test::StandInPaymentSteps;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderingWizard;
using Step = ordering::OrderingWizard::Step;
using ordering::UploadState;

namespace {

constexpr int kUploadWaitMs = 60000;

QString pageName(int n)
{
    return ExportUnits::unitFileName(platform::Strings::localized(QStringLiteral("Page")), n);
}

// Page n: its own bytes, with line ends and the boundary's figures inside.
QByteArray pageBytes(int n, int size)
{
    QByteArray seed = pageName(n).toUtf8() + "\r\n0455152039979408096967944958--\n\r\x00\xff";
    seed.append(char(n));
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += seed;
    return bytes.left(size);
}

// The form as the order server must receive it, written out here independently.
QByteArray expectedForm(const QString& uplid, const QString& name, const QByteArray& page)
{
    const QByteArray b = "0455152039979408096967944958";
    return "--" + b + "\r\nContent-Disposition: form-data; name=\"uplid\"\r\n\r\n" + uplid.toUtf8()
        + "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
        + name.toUtf8() + "\"\r\n\r\n" + page + "\r\n--" + b + "--\r\n";
}

// The request's root element as the server read it, with the upload action or end-session mode.
QString rootOf(const QJsonObject& entry)
{
    const QString text = entry.value(QStringLiteral("text")).toString();
    QString name = entry.value(QStringLiteral("root")).toString();
    if (name == u"uploadctrl_request")
        name += text.contains(QStringLiteral("bulk_stop")) ? u":stop" : u":start";
    if (name == u"endsession_request")
        name += text.contains(QStringLiteral("\"abort\"")) ? u":abort" : u":normal";
    return name;
}

// An exported page as the export writes it (JRV with the first password): red above, blue below
// and its number, drawn upright.
bool writeJrvPage(const QString& path, int n)
{
    const int w = 620;
    const int h = 877;
    QImage drawn(w, h, QImage::Format_RGB888);
    QPainter painter(&drawn);
    painter.fillRect(0, 0, w, h / 2, QColor(200, 30, 30));
    painter.fillRect(0, h / 2, w, h - h / 2, QColor(30, 60, 200));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(220);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, w, h / 2), Qt::AlignCenter, QString::number(n));
    painter.end();
    CPicture page(std::uint32_t(w), std::uint32_t(h), 24u, 0u);
    // The image library keeps its rows bottom up, blue first.
    for (int r = 0; r < h; ++r) {
        std::uint8_t* row = page.GetBits(std::uint32_t(r));
        const uchar* source = drawn.constScanLine(h - 1 - r);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = source[3 * x + 2];
            row[3 * x + 1] = source[3 * x + 1];
            row[3 * x + 2] = source[3 * x];
        }
    }
    page.info.nSaveOption = 1;
    page.info.encption = 1;
    return page.Save(QFile::encodeName(path).constData(),
                     OwnFormatKeys::firstFormatPassword().c_str(), 1, PICTURE_FORMAT_JRV);
}

} // namespace

class UploadStepTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QVERIFY(m_server
                    .post(QStringLiteral("/control/options"), R"({"page_bodies": true})",
                          "application/json")
                    .status
                == 200);
        m_host.m_programs = platform::Fs::programsFolder();
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
    }
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, kUploadWaitMs);
        m_host.cancelExport();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    // The list comes in reverse; the pages go out in page order, each the exact form, which
    // Python's e-mail package splits into the upload id and the file; the server's "53" leads to
    // the option's confirmation.
    void everyPageGoesOutInOrderAsItsExactForm_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("sent by mail") << 4;
        QTest::newRow("collected at a shop") << 3;
    }
    void everyPageGoesOutInOrderAsItsExactForm()
    {
        QFETCH(int, option);
        openOrder(20, 2000, option);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{{"root", "uploadctrl_request"},
                                                          {"action", "rewrite_list"},
                                                          {"nth", 1},
                                                          {"reverse", true}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        waitForTheUpload();
        QCOMPARE(alertKeys(hook), QStringList{});

        const QJsonArray pages = pageRequests();
        QCOMPARE(pages.size(), 21);
        QJsonArray forms;
        for (int i = 0; i < pages.size(); ++i) {
            const QJsonObject entry = pages[i].toObject();
            const QByteArray body = QByteArray::fromBase64(
                entry.value(QStringLiteral("body")).toString().toLatin1());
            const QString uplid = entry.value(QStringLiteral("path")).toString().section(u'/', -1);
            QCOMPARE(body, expectedForm(uplid, pageName(i + 1), pageBytes(i + 1, 2000 + i + 1)));
            QCOMPARE(header(entry, "Content-Type"),
                     QStringLiteral("multipart/form-data; boundary=0455152039979408096967944958"));
            forms.append(QJsonObject{{"uplid", uplid}, {"body", entry.value("body")}});
        }
        const QJsonArray split = splitByEmailPackage(forms);
        QCOMPARE(split.size(), 21);
        for (int i = 0; i < split.size(); ++i) {
            const QJsonObject parts = split[i].toObject();
            QCOMPARE(parts.value("uplid").toString(),
                     forms[i].toObject().value("uplid").toString());
            QCOMPARE(parts.value("filename").toString(), pageName(i + 1));
            QCOMPARE(QByteArray::fromBase64(parts.value("file").toString().toLatin1()),
                     pageBytes(i + 1, 2000 + i + 1));
            QCOMPARE(parts.value("names").toArray(), (QJsonArray{"uplid", "file"}));
        }
        QCOMPARE(exchanges(),
                 (QStringList{"orderdeclaration_request", "uploadctrl_request:start",
                              "uploadctrl_request:start", "orderfinish_request",
                              "endsession_request:normal"}));
        QCOMPARE(m_wizard->uploadState(), UploadState::Done);
        QVERIFY((option == 4 ? m_wizard->view(Step::OrderConfirmation)
                             : m_wizard->view(Step::POSOrderConfirmation))
                    ->isVisible());
        QCOMPARE(order().value(QStringLiteral("status")).toString(), QStringLiteral("finished"));
        QVERIFY(!m_wizard->uploading());
        everyPageHeldOnce(21);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->value(), 21);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgStatusTextField->text(), pageName(21));
        QVERIFY(ordering::OrderServerClient::storedReplyPath("UploadCompleted.xml").size() > 0);
    }

    // A page answered by an HTML error page: reported, "bulk_stop", the terms; Next there
    // declares nothing again and sends only the pages the server lacks.
    void aRefusedPageEndsAtTheTermsAndNextSendsTheRest()
    {
        openOrder(42, 3000);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{
            {"upload", pageName(20)}, {"action", "http"}, {"status", 503}, {"nth", 1}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        waitForTheUpload();
        QCOMPARE(alertKeys(hook), QStringList{"CONNECTION_PROBLEM"});
        QCOMPARE(exchanges(),
                 (QStringList{"orderdeclaration_request", "uploadctrl_request:start",
                              "uploadctrl_request:stop"}));
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        QVERIFY(!m_wizard->m_terms.acceptance->isChecked());
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
        QVERIFY(m_dialog->m_pBackButton->isEnabled());
        QVERIFY(m_dialog->m_pCancelButton->isEnabled());
        QCOMPARE(m_wizard->uploadState(), UploadState::Done);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->value(), 19);
        QCOMPARE(pageRequests().size(), 20);

        acceptTerms();
        waitForTheUpload();
        QCOMPARE(alertKeys(hook), QStringList{"CONNECTION_PROBLEM"});
        QCOMPARE(exchanges().mid(3),
                 (QStringList{"uploadctrl_request:start", "uploadctrl_request:start",
                              "orderfinish_request", "endsession_request:normal"}));
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        const QJsonArray pages = pageRequests();
        QCOMPARE(pages.size(), 20 + 24);
        QVERIFY(pages[20].toObject().value("path").toString().size() > 0);
        everyPageHeldOnce(43);
    }

    void aDroppedConnectionIsTriedOnce_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("completes");
        QTest::newRow("once") << QJsonObject{{"upload", pageName(2)},
                                             {"action", "short"},
                                             {"nth", 1}}
                              << true;
        QTest::newRow("twice") << QJsonObject{{"upload", pageName(2)}, {"action", "short"}}
                               << false;
    }
    void aDroppedConnectionIsTriedOnce()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, completes);
        openOrder(20, 2000);
        QVERIFY(m_server.setFaults(QJsonArray{fault}));
        platform::AlertTestHook hook;
        acceptTerms();
        std::shared_ptr<ordering::PageUploadJob> job = m_wizard->uploadJob();
        QVERIFY(job);
        waitForTheUpload();
        QCOMPARE(pageNames().mid(0, 3), (QStringList{pageName(1), pageName(2), pageName(2)}));
        if (completes) {
            QCOMPARE(alertKeys(hook), QStringList{});
            QCOMPARE(job->retriedPages(), 1);
            everyPageHeldOnce(21);
            QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        } else {
            QCOMPARE(alertKeys(hook), QStringList{"LOST_NETWORK_CONNECTION"});
            QCOMPARE(pageRequests().size(), 3);
            QCOMPARE(exchanges().last(), QStringLiteral("uploadctrl_request:stop"));
            QVERIFY(m_wizard->view(Step::Terms)->isVisible());
            QCOMPARE(m_wizard->uploadState(), UploadState::Done);
        }
    }

    // The last question's answer is not "53": reported, "bulk_stop", the terms, no confirmation.
    void aFinalAnswerOtherThanAllPagesIsReported()
    {
        openOrder(20, 500);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{{"root", "uploadctrl_request"},
                                                          {"action", "error"},
                                                          {"code", "0"},
                                                          {"text", "Still busy"},
                                                          {"nth", 2}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        waitForTheUpload();
        QCOMPARE(alertKeys(hook), QStringList{"OOS_SERVER_ERROR"});
        QCOMPARE(hook.records().front().text, QStringLiteral("0 : Still busy"));
        QCOMPARE(pageRequests().size(), 21);
        QCOMPARE(exchanges().last(), QStringLiteral("uploadctrl_request:stop"));
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        QVERIFY(!m_wizard->view(Step::OrderConfirmation)->isVisible());
        QCOMPARE(orderFinishes(), 0);
    }

    // Back answered Yes while a page is in transit: that page completes, then the upload stops.
    void backLetsThePageInTransitComplete()
    {
        openOrder(20, 2000);
        // The server holds page 2 until told, so Back surely comes while it is in transit.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(2)}, {"action", "hold"}}}));
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        acceptTerms();
        QTRY_VERIFY_WITH_TIMEOUT(
            m_wizard->m_uploading.m_pUpLodgStatusTextField->text().endsWith(pageName(2)),
            kUploadWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 2, kUploadWaitMs);
        QVERIFY(m_dialog->m_pBackButton->isEnabled());
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
        QTest::mouseClick(m_dialog->m_pBackButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLG_UPLOAD_ABORT_MSG"});
        QVERIFY(m_server.release());
        waitForTheUpload();
        QCOMPARE(pageRequests().size(), 2);
        QCOMPARE(receivedPages(), (QStringList{pageName(1), pageName(2)}));
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->value(), 2);
        QCOMPARE(exchanges().last(), QStringLiteral("uploadctrl_request:stop"));
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        QCOMPARE(m_wizard->uploadState(), UploadState::Done);
        QVERIFY(m_dialog->isVisible());
    }

    // Cancel answered Yes: the window closes at once, the page in transit is given up (the
    // server never counts it), "bulk_stop" and the session's "abort" follow.
    void cancelClosesAtOnceAndGivesTheOrderUp()
    {
        openOrder(20, 2000);
        // The server holds page 2 until told: Cancel surely comes while it is in transit.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(2)}, {"action", "hold"}}}));
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        acceptTerms();
        QTRY_VERIFY_WITH_TIMEOUT(
            m_wizard->m_uploading.m_pUpLodgStatusTextField->text().endsWith(pageName(2)),
            kUploadWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 2, kUploadWaitMs);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLG_UPLOAD_ABORT_AND_EXIT_MSG"});
        waitForTheUpload();
        QCOMPARE(exchanges().mid(2),
                 (QStringList{"uploadctrl_request:stop", "endsession_request:abort"}));
        // The held page's own answer comes after "bulk_stop": the server does not count it.
        QVERIFY(m_server.release());
        QTRY_VERIFY_WITH_TIMEOUT(pageRequests().last().toObject().contains("reply_code"), 10000);
        QCOMPARE(receivedPages(), QStringList{pageName(1)});
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLG_UPLOAD_ABORT_AND_EXIT_MSG"});
    }

    // Cancel while the last page is sent: the page arrives while the question is open, and the
    // upload asks the server nothing more until the answer; Yes stops the order ("bulk_stop" and
    // the session's "abort", no order finish) and the window closes.
    void cancelDuringTheLastPageStopsTheOrder()
    {
        openOrder(20, 2000);
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(21)}, {"action", "hold"}}}));
        platform::AlertTestHook quiet;
        acceptTerms();
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 21, kUploadWaitMs);
        QStringList asked;
        bool arrived = false;
        platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
            asked << record.request.textKey;
            // The last page arrives while the question is open; then the upload waits for the
            // answer (or, unheld, goes on to its end).
            m_server.release();
            arrived = QTest::qWaitFor(
                [&] {
                    return m_wizard->m_uploading.m_pUpLodgProgressBar->value() == 21
                        && (m_wizard->uploadStatus().jobWaits() || orderFinishes() > 0);
                },
                kUploadWaitMs);
            return int(platform::Alert::DefaultReturn);
        });
        QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        QCOMPARE(asked, QStringList{"IDS_DLG_UPLOAD_ABORT_AND_EXIT_MSG"});
        QVERIFY(arrived);
        waitForTheUpload();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(exchanges().mid(2),
                 (QStringList{"uploadctrl_request:stop", "endsession_request:abort"}));
        QCOMPARE(orderFinishes(), 0);
        QVERIFY(order().value(QStringLiteral("status")).toString() != u"finished");
    }

    // Cancel while the server is being asked whether every page arrived: its "53" means the order
    // is complete, so the window shows the confirmation instead of closing.
    void cancelWhileTheServerConfirmsShowsTheConfirmation()
    {
        openOrder(20, 500);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{
            {"root", "uploadctrl_request"}, {"action", "delay"}, {"seconds", 2}, {"nth", 2}}}));
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        acceptTerms();
        QTRY_COMPARE_WITH_TIMEOUT(exchanges().count(QStringLiteral("uploadctrl_request:start")), 2,
                                  kUploadWaitMs);
        QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        QCOMPARE(alertKeys(hook), QStringList{"IDS_DLG_UPLOAD_ABORT_AND_EXIT_MSG"});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_dialog->m_pCancelButton->isEnabled());
        waitForTheUpload();
        QTRY_VERIFY_WITH_TIMEOUT(m_wizard->view(Step::OrderConfirmation)->isVisible(),
                                 kUploadWaitMs);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(orderFinishes(), 1);
        QCOMPARE(order().value(QStringLiteral("status")).toString(), QStringLiteral("finished"));
        QCOMPARE(exchanges().count(QStringLiteral("uploadctrl_request:stop")), 0);
    }

    // A list of 50,000 entries (13 MB) for 21 declared pages is
    // refused as it comes, and the window answers all the while: nothing of it is read, ordered
    // or sent on the GUI thread.
    void aListFarLongerThanThePagesDeclaredIsRefusedAtOnce()
    {
        openOrder(20, 500);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{{"root", "uploadctrl_request"},
                                                          {"action", "rewrite_list"},
                                                          {"nth", 1},
                                                          {"entries", 50000}}}));
        platform::AlertTestHook hook;
        jorv::test::GuiLatency latency(std::chrono::seconds(10));
        acceptTerms();
        waitForTheUpload();
        QVERIFY2(latency.longestSilence() < std::chrono::seconds(2),
                 qPrintable(QString::number(latency.longestSilence().count())));
        QCOMPARE(alertKeys(hook), QStringList{"OOS_UPLOAD_LIST_TOO_LONG"});
        QCOMPARE(pageRequests().size(), 0);
        QCOMPARE(exchanges().last(), QStringLiteral("uploadctrl_request:stop"));
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
    }

    // Quitting stops a running upload as Cancel does and waits for it at most five seconds; a
    // request still waiting then is given up.
    void quittingWaitsForTheUploadAtMostFiveSeconds_data()
    {
        QTest::addColumn<QJsonArray>("faults");
        QTest::addColumn<QStringList>("after");
        const QJsonObject slowPage{{"upload", pageName(2)}, {"action", "delay"}, {"seconds", 30}};
        QTest::newRow("the page is given up")
            << QJsonArray{slowPage}
            << QStringList{"uploadctrl_request:stop", "endsession_request:abort"};
        QTest::newRow("bulk_stop does not come back")
            << QJsonArray{slowPage,
                          QJsonObject{{"root", "uploadctrl_request"},
                                      {"action", "delay"},
                                      {"seconds", 30},
                                      {"nth", 2}}}
            << QStringList{"uploadctrl_request:stop"};
    }
    void quittingWaitsForTheUploadAtMostFiveSeconds()
    {
        QFETCH(QJsonArray, faults);
        QFETCH(QStringList, after);
        openOrder(20, 2000);
        QVERIFY(m_server.setFaults(faults));
        platform::AlertTestHook hook;
        acceptTerms();
        QTRY_VERIFY_WITH_TIMEOUT(pageRequests().size() >= 2, kUploadWaitMs);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ordering::uploadjobs::stopAll(QDeadlineTimer(ordering::uploadjobs::kQuitWaitMs)));
        QVERIFY2(clock.elapsed() < ordering::uploadjobs::kQuitWaitMs + 1500,
                 qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(exchanges().mid(2) == after, 10000);
        QCOMPARE(alertKeys(hook), QStringList{});
        waitForTheUpload();
    }

    // The step while a page is in transit: the page's path, its preview the right way up, the
    // bars. With JORV_ORDERING_SHOTS the window is saved for a person to look at.
    void theUploadingStepShowsThePageBeingSent()
    {
        openOrder(20, 2000);
        const QDir folder(OrderFolders::defaultProjectExportFolder("Trip"));
        QVERIFY(writeJrvPage(folder.filePath(pageName(1)), 1));
        // The server holds page 2 until told: what the step shows is looked at while it is sent.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(2)}, {"action", "hold"}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        QTRY_VERIFY_WITH_TIMEOUT(
            m_wizard->m_uploading.m_pUpLodgStatusTextField->text().endsWith(pageName(2)),
            kUploadWaitMs);
        QVERIFY(m_wizard->view(Step::Uploading)->isVisible());
        // The page's name, without the user's data folder.
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgStatusTextField->text(), pageName(2));
        QCOMPARE(m_dialog->windowTitle(),
                 platform::Strings::localized(QStringLiteral("OOS_UPLOAD_WINDOW_TITLE")));
        // Page 2 is no picture: page 1's preview, made beside the sending, stays.
        QTRY_VERIFY(!m_wizard->m_uploading.m_pUploadingImageView->pixmap().isNull());
        const QPixmap preview = m_wizard->m_uploading.m_pUploadingImageView->pixmap();
        QVERIFY(preview.width() <= 220 && preview.height() == 220);
        const QImage shown = preview.toImage();
        QVERIFY(qRed(shown.pixel(shown.width() / 2, 5)) > 150);
        QVERIFY(qBlue(shown.pixel(shown.width() / 2, shown.height() - 5)) > 150);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->value(), 1);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->maximum(), 21);
        // The per-page bar moves on while the page is in transit.
        QTRY_VERIFY_WITH_TIMEOUT(m_wizard->m_uploading.m_pUploadPageProgressBar->value() > 1, 4000);
        QVERIFY(!m_dialog->m_pNextButton->isEnabled());
        QVERIFY(m_dialog->m_pBackButton->isEnabled());
        QVERIFY(jorv::test::saveOrderingShot(*m_dialog, 1, QStringLiteral("upload")));
        // The window's close button does nothing while the upload runs.
        m_dialog->close();
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_server.release());
        waitForTheUpload();
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        QCOMPARE(alertKeys(hook), QStringList{});
    }

    // Decoding a page for its preview takes far longer than sending it to a near server: the
    // pages go out while the first page's preview is still being made; the server is asked
    // whether all has arrived once it is shown.
    void thePagesGoOutWhileAPreviewIsMade()
    {
        openOrder(20, 2000);
        auto released = std::make_shared<std::promise<void>>();
        const std::shared_future<void> release = released->get_future().share();
        const auto made = std::make_shared<std::atomic<int>>(0);
        m_wizard->pagePreview = [release, made](const QString&, const QSize&) {
            ++*made;
            release.wait();
            QImage preview(100, 140, QImage::Format_RGB888);
            preview.fill(Qt::green);
            return preview;
        };
        bool letGo = false;
        const auto guard = qScopeGuard([&] {
            if (!letGo)
                released->set_value();
        });
        platform::AlertTestHook hook;
        acceptTerms();
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 21, 10000);
        QCOMPARE(made->load(), 1);
        QVERIFY(m_wizard->m_uploading.m_pUploadingImageView->pixmap().isNull());
        QCOMPARE(exchanges().count(QStringLiteral("uploadctrl_request:start")), 1);
        letGo = true;
        released->set_value();
        waitForTheUpload();
        const QImage shown = m_wizard->m_uploading.m_pUploadingImageView->pixmap().toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::green));
        QCOMPARE(exchanges().count(QStringLiteral("uploadctrl_request:start")), 2);
        QVERIFY(m_wizard->view(Step::OrderConfirmation)->isVisible());
        QCOMPARE(alertKeys(hook), QStringList{});
    }

    void aListNamingWhatItMustNotSendsNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("parent folder") << "filename"
                                       << "../x";
        QTest::newRow("absolute path") << "filename"
                                       << "/etc/passwd";
        QTest::newRow("undeclared name") << "filename"
                                         << "Page099.jrv";
        QTest::newRow("http") << "uplurl"
                              << "http://127.0.0.1:%1/upload/1/2";
        QTest::newRow("another host") << "uplurl"
                                      << "https://localhost:%1/upload/1/2";
    }
    void aListNamingWhatItMustNotSendsNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        openOrder(20, 500);
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{{"root", "uploadctrl_request"},
                                                          {"action", "rewrite_list"},
                                                          {"nth", 1},
                                                          {key, value.arg(m_server.port())}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        waitForTheUpload();
        QCOMPARE(alertKeys(hook), QStringList{"OOS_UPLOAD_LIST_REFUSED"});
        QCOMPARE(pageRequests().size(), 0);
        QCOMPARE(exchanges().last(), QStringLiteral("uploadctrl_request:stop"));
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
    }

    // A small first page is expected to take a moment: the bar stops at 99 until the reply, then
    // shows 100.
    void thePageBarStopsAt99UntilTheReply()
    {
        openOrder(20, 1000);
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(1)}, {"action", "delay"}, {"seconds", 2}}}));
        platform::AlertTestHook hook;
        acceptTerms();
        QLabel* percent = m_wizard->m_uploading.m_pPercentUploadedTextField;
        QTRY_COMPARE_WITH_TIMEOUT(percent->text(), QStringLiteral("99.0 %"), kUploadWaitMs);
        QCOMPARE(m_wizard->m_uploading.m_pUploadPageProgressBar->value(), 99);
        QCOMPARE(m_wizard->m_uploading.m_pUpLodgProgressBar->value(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(percent->text(), QStringLiteral("100 %"), kUploadWaitMs);
        waitForTheUpload();
        QCOMPARE(m_wizard->m_uploading.m_pUploadPageProgressBar->value(), 100);
    }

private:
    // An album of `pages` pages with a cover, exported with pages of about `size` bytes, the
    // wizard at its terms step for an upload sent by mail.
    void openOrder(int pages, int size, int option = 4)
    {
        m_host.makeAlbum(pages, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        m_wizard = std::make_shared<OrderingWizard>(std::make_unique<StandInPaymentSteps>());
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = option;
        m_dialog->m_iInputSource = 0;
        m_dialog->m_iDeliveryType = option == 3 ? 0 : 1;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_host.makeExportUpToDate();
        const QDir folder(OrderFolders::defaultProjectExportFolder("Trip"));
        for (int n = 1; n <= pages + 1; ++n)
            jorv::test::writeAll(folder.filePath(pageName(n)), pageBytes(n, size + n));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        m_wizard->m_login.email->setText(jorv::test::kAccountEmail);
        m_wizard->m_login.password->setText(jorv::test::kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        if (option == 3) {
            QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
            m_wizard->m_search.allLocations->setChecked(true);
            m_wizard->m_search.search->click();
            m_wizard->m_search.table->selectRow(0);
            QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        }
        m_dialog->setPaymentMethodID(1);
        m_wizard->model().readPriceListXMLFile(ordering::albumCode(*m_host.album()));
        m_wizard->calculateAlbumPriceWithDiscount();
        m_dialog->showStep(m_wizard->view(Step::UpdatedPrice));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        m_logStart = m_server.requestLog().size();
    }
    void acceptTerms()
    {
        m_wizard->m_terms.acceptance->click();
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
    }
    void waitForTheUpload()
    {
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, kUploadWaitMs);
        QVERIFY(!m_wizard->uploading());
    }
    // The requests since the terms step, with page bodies.
    QJsonArray log()
    {
        const LocalOrderServer::Answer answer = m_server.get(
            QStringLiteral("/control/log?pages=full"));
        return QJsonDocument::fromJson(answer.body)
            .object()
            .value(QStringLiteral("requests"))
            .toArray();
    }
    QJsonArray pageRequests()
    {
        QJsonArray pages;
        const QJsonArray all = log();
        for (int i = m_logStart; i < all.size(); ++i)
            if (all[i].toObject().value(QStringLiteral("page")).toBool())
                pages.append(all[i]);
        return pages;
    }
    // The file name each page request carried, in order.
    QStringList pageNames()
    {
        QStringList names;
        static const QRegularExpression filename(QStringLiteral("filename=\"([^\"]*)\""));
        for (const QJsonValue& page : pageRequests()) {
            const QByteArray body = QByteArray::fromBase64(
                page.toObject().value(QStringLiteral("body")).toString().toLatin1());
            names << filename.match(QString::fromLatin1(body.left(400))).captured(1);
        }
        return names;
    }
    QStringList exchanges()
    {
        QStringList roots;
        const QJsonArray all = log();
        for (int i = m_logStart; i < all.size(); ++i)
            if (!all[i].toObject().value(QStringLiteral("page")).toBool())
                roots << rootOf(all[i].toObject());
        return roots;
    }
    static QString header(const QJsonObject& entry, const char* name)
    {
        for (const QJsonValue& pair : entry.value(QStringLiteral("headers")).toArray())
            if (pair.toArray().at(0).toString().compare(QLatin1String(name), Qt::CaseInsensitive)
                == 0)
                return pair.toArray().at(1).toString();
        return {};
    }
    QJsonObject order()
    {
        const QJsonArray orders = m_server.serverState().value(QStringLiteral("orders")).toArray();
        return orders.isEmpty() ? QJsonObject() : orders.last().toObject();
    }
    QStringList receivedPages()
    {
        QStringList names;
        for (const QJsonValue& file : order().value(QStringLiteral("files")).toArray())
            if (file.toObject().value(QStringLiteral("received")).toBool())
                names << file.toObject().value(QStringLiteral("name")).toString();
        return names;
    }
    int orderFinishes() { return int(exchanges().count(QStringLiteral("orderfinish_request"))); }
    // Every declared page arrived, and the server keeps exactly the exported bytes.
    void everyPageHeldOnce(int files)
    {
        const QJsonObject o = order();
        const QJsonArray list = o.value(QStringLiteral("files")).toArray();
        QCOMPARE(list.size(), files);
        const QDir kept(m_server.stateFolder() + "/orders/" + o.value("ord_id").toString());
        const QDir exported(OrderFolders::defaultProjectExportFolder("Trip"));
        for (const QJsonValue& value : list) {
            const QString name = value.toObject().value(QStringLiteral("name")).toString();
            QVERIFY2(value.toObject().value(QStringLiteral("received")).toBool(), qPrintable(name));
            QCOMPARE(jorv::test::readAll(kept.filePath(name)),
                     jorv::test::readAll(exported.filePath(name)));
        }
    }
    // Each form split by Python's e-mail package: the part names in order, the upload id, the
    // file's name and bytes.
    QJsonArray splitByEmailPackage(const QJsonArray& forms)
    {
        static const char* script = R"(
import base64, json, sys
from email import policy
from email.parser import BytesParser
out = []
for form in json.load(sys.stdin):
    body = base64.b64decode(form['body'])
    head = b'MIME-Version: 1.0\r\nContent-Type: multipart/form-data; boundary=0455152039979408096967944958\r\n\r\n'
    message = BytesParser(policy=policy.HTTP).parsebytes(head + body)
    parts = list(message.iter_parts())
    names = [p.get_param('name', header='content-disposition') for p in parts]
    data = {'names': names}
    for p in parts:
        if p.get_param('name', header='content-disposition') == 'uplid':
            data['uplid'] = p.get_payload(decode=True).decode('utf-8')
        else:
            data['filename'] = p.get_filename()
            data['file'] = base64.b64encode(p.get_payload(decode=True)).decode('ascii')
    out.append(data)
json.dump(out, sys.stdout)
)";
        QProcess python;
        python.start(jorv::test::orderServerPython(),
                     {QStringLiteral("-c"), QString::fromLatin1(script)});
        if (!python.waitForStarted(30000))
            return {};
        python.write(QJsonDocument(forms).toJson(QJsonDocument::Compact));
        python.closeWriteChannel();
        python.waitForFinished(60000);
        const QByteArray out = python.readAllStandardOutput();
        if (python.exitCode() != 0)
            qWarning().noquote() << python.readAllStandardError();
        return QJsonDocument::fromJson(out).array();
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    qsizetype m_logStart = 0;
};

JORV_QTEST_MAIN_PREPARED(UploadStepTest, jorv::test::prepareOrderingShots)
#include "UploadStepTest.moc"
