// The page upload against the local order server: the accepted terms declare the order, the
// upload list is read and put in page order, every page goes out as the form the server records
// byte for byte while the step shows the page, its preview and its bars, and an upload that
// ends with every page, a refused page, a dropped connection or another final answer is what the
// user and the server see.
#include "UploadOrder.h"

using namespace jorv::test::upload;

class UploadStepTest : public QObject, private UploadOrder {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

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

    // The step while a page is in transit: the page's path, its preview the right way up, the
    // bars. With JORV_ORDERING_SHOTS the window is saved for a person to look at.
    void theUploadingStepShowsThePageBeingSent()
    {
        openOrder(20, 2000);
        const QDir folder(OrderFolders::defaultProjectExportFolder("Trip"));
        QVERIFY(writeJrvPage(folder.filePath(pageName(1)), 1));
        // The server holds page 2 until told: what the step shows is looked at while it is sent.
        holdPage(2);
        platform::AlertTestHook hook;
        acceptTerms();
        waitUntilSending(2);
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
};

JORV_QTEST_MAIN_PREPARED(UploadStepTest, jorv::test::prepareOrderingShots)
#include "UploadStepTest.moc"
