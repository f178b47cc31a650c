// What a payment page's flood of events leaves in the log, and the order's own alert at a page's
// failure address in a loop, in the real browser engine: the log of the order holds nothing of
// the card or of the page's text, counts the lines that repeat and stays small; the failure's
// alert counts with the page's dialogs and offers to show no more of them.
#include "TestEnvironment.h"

#include "PaymentPageFixture.h"

#include "ordering/web/OrderWebLog.h"
#include "ordering/web/OrderWebViews.h"

#include <QtTest>

using jorv::test::paymentpage::LogCapture;
using jorv::test::paymentpage::PageDialogAnswerer;
using jorv::test::paymentpage::PaymentPageFixture;
using jorv::test::paymentpage::PlainServer;

class PaymentPageLogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_page.start(); }
    void cleanup() { m_page.stop(); }

    // As fast as it can: requests in clear with the card number (pictures, fetches), console
    // messages with the card number and a security code, tries to leave https, then hundreds of
    // alerts after the user stopped them at the second.
    void aPagesFloodLeavesASmallLogWithNothingOfTheCard()
    {
        const LogCapture log;
        const PlainServer plain;
        QVERIFY(plain.isListening());
        const PageDialogAnswerer dialogs;
        QVERIFY(m_page.openHostilePage(QStringLiteral("&hostile=flood") + plain.query()));
        QTRY_COMPARE_WITH_TIMEOUT(m_page.pageTitle(), QStringLiteral("flood done"), 120000);
        QCOMPARE(dialogs.offers().mid(0, 2), (QList<bool>{false, true}));
        // The order ends: the counts of the repeated lines are written.
        m_page.stop();
        const QByteArray written = log.all();
        for (const char* secret : {"4111111111111111", "cvv", "card=", "Card ", "steal"})
            QVERIFY2(!written.contains(secret), written.constData());
        QVERIFY2(written.contains("times more)"), written.constData());
        // The web views' own share, and the order's requests and replies.
        QVERIFY2(written.size() < ordering::OrderWebLog::kMaxBytes + 16 * 1024,
                 qPrintable(QString::number(written.size())));
        QCOMPARE(plain.connections(), 0);
    }

    // The page reaches the order's failure address at every load: the designer's alert that the
    // payment was not accepted counts with the page's dialogs, offers to show no more from the
    // second, and none comes after the user chose that, while the page goes on.
    void theFailureAddressInALoopOffersToStopItsAlerts()
    {
        const PageDialogAnswerer dialogs;
        QVERIFY(m_page.openHostilePage(QStringLiteral("&hostile=failure-loop")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.offers().size() >= 2, 30000);
        const int failures = m_page.requestsEndingWith(QStringLiteral("/failure"));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_page.requestsEndingWith(QStringLiteral("/failure")) >= failures + 3, 30000);
        QCOMPARE(dialogs.offers(), (QList<bool>{false, true}));
        QCOMPARE(dialogs.alertKeys(),
                 (QStringList{QStringLiteral("COS_MSG_PAYMENTINFO_INVALID"),
                              QStringLiteral("COS_MSG_PAYMENTINFO_INVALID")}));
        QCOMPARE(m_page.confirmations, 0);
    }

private:
    PaymentPageFixture m_page;
};

JORV_QTEST_MAIN_PREPARED(PaymentPageLogTest, jorv::test::paymentpage::prepareEngine)
#include "PaymentPageLogTest.moc"
