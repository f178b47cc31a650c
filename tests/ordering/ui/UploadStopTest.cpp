// An upload stopped before its end against the local order server: Back, Cancel (also during the
// last page and while the server confirms), quitting the program, and a list far longer than the
// order or naming a file or address it must not; what the user and the server see.
#include "UploadOrder.h"

using namespace jorv::test::upload;

class UploadStopTest : public QObject, private UploadOrder {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    // Back answered Yes while a page is in transit: that page completes, then the upload stops.
    void backLetsThePageInTransitComplete()
    {
        openOrder(20, 2000);
        // The server holds page 2 until told, so Back surely comes while it is in transit.
        holdPage(2);
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        acceptTerms();
        waitUntilSending(2);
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
        holdPage(2);
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        acceptTerms();
        waitUntilSending(2);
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
        holdPage(21);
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
};

JORV_QTEST_MAIN_PREPARED(UploadStopTest, jorv::test::prepareOrderingShots)
#include "UploadStopTest.moc"
