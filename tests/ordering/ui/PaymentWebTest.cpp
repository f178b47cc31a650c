// The payment page in the real browser engine against the local order server: the end addresses
// and the order finish, the page's script alerts and new windows, certificates, addresses of
// another scheme, the load time-out and the local pages.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "DesktopOpener.h"
#include "PaymentPageFixture.h"
#include "TestFiles.h"
#include "WindowShots.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/web/OrderWebViews.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEngineHistory>
#include <QtTest>

#include <memory>
#include <utility>

using jorv::test::alertKeys;
using jorv::test::LocalOrderServer;
using jorv::test::paymentpage::PageDialogAnswerer;
using jorv::test::paymentpage::PaymentPageFixture;
using jorv::test::paymentpage::PlainServer;
using ordering::OrderServerClient;
using ordering::OrderWebView;
using ordering::OrderWebViews;

namespace {

// Looks for the opening of the tag without its end, so a root with attributes is found too; so
// would be a longer name that starts the same. With no match the result is an empty string.
QString requestTexts(LocalOrderServer& server, const QString& root)
{
    QStringList texts;
    for (const QJsonValue& entry : server.requestLog()) {
        const QString text = entry.toObject().value(QStringLiteral("text")).toString();
        if (text.contains(u'<' + root))
            texts << text;
    }
    return texts.join(QStringLiteral("\n----\n"));
}

// The order finishes and session ends the server received, in order.
QStringList finishesAndEnds(LocalOrderServer& server)
{
    // Dropping the other roots lets a test compare the whole list, which proves the order, the
    // number and the absence of these two requests in one check.
    QStringList roots = server.requestRoots();
    roots.removeIf([](const QString& root) {
        return root != QLatin1String("orderfinish_request")
            && root != QLatin1String("endsession_request");
    });
    return roots;
}

// Gives the keys, not the shown texts; a page's own script alerts are checked through the record's
// text instead.
QStringList alertTexts(const platform::AlertTestHook& hook)
{
    QStringList texts;
    for (const platform::AlertRecord& record : hook.records())
        texts << record.request.textKey;
    return texts;
}

} // namespace

// The fixture's server, dialog and web views are started anew for each test. A test that needs a
// special page calls declare(), appends to the payment address and only then opens it, as the
// address is read on opening. Page loads, script calls and requests run asynchronously, so
// outcomes are awaited with a time limit, and things that must not happen get a short wait before
// they are checked.
class PaymentWebTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_page.start(); }
    void cleanup() { m_page.stop(); }

    void payReachesTheSuccessAddressAndFinishesTheOrder()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        // The stored address in other letters: compared without regard to case.
        m_page.views->m_pStrURLSuccess = m_page.views->m_pStrURLSuccess.toUpper();
        QVERIFY(jorv::test::saveOrderingShot(*m_page.dialog, 20, QStringLiteral("payment-page"),
                                             m_page.views->webView()));
        submit(QStringLiteral("pay"), QStringLiteral("a=1&b=2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_page.confirmations, 1, 20000);
        // The two fields arrive as "a=1&b=2" and are stored with the ampersand already escaped.
        // The request holds the same text, so it must not be escaped again on the way into the
        // XML, which would give "&amp;amp;".
        QCOMPARE(m_page.views->m_strAccountInfo, std::optional<QString>("a=1&amp;b=2"));
        QVERIFY2(requestTexts(m_page.server, "orderfinish_request")
                     .contains("<form_based_payment_query_string>a=1&amp;b=2"
                               "</form_based_payment_query_string>"),
                 qPrintable(requestTexts(m_page.server, "orderfinish_request")));
        // Exactly one order finish, then one session end; a second finish for the same payment
        // would fail here.
        QCOMPARE(finishesAndEnds(m_page.server),
                 (QStringList{"orderfinish_request", "endsession_request"}));
        QVERIFY(requestTexts(m_page.server, "endsession_request").contains("mode=\"normal\""));
        QVERIFY(!m_page.views->paymentView()->isVisible());
        QCOMPARE(hook.count(), 0);
        QVERIFY(QFile::exists(OrderServerClient::storedReplyPath("OrderFinish.xml")));
    }

    void refuseShowsTheAlertAndGoesBackEachTime()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        const QUrl paymentPage = m_page.views->webView()->url();
        // The second round shows that the page still works after the step back and that the alert
        // is not a one-time message. The hook counts across both rounds, hence the comparison with
        // the attempt, while the spy is new in each round.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The spy starts after the payment page has loaded, so the two loads it waits for are
            // the failure page and the return to the payment page.
            QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
            submit(QStringLiteral("refuse"), {});
            QTRY_COMPARE_WITH_TIMEOUT(hook.count(), attempt, 20000);
            // One page back: the payment page again.
            QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
            QCOMPARE(m_page.views->webView()->url(), paymentPage);
        }
        QCOMPARE(alertTexts(hook),
                 (QStringList{"COS_MSG_PAYMENTINFO_INVALID", "COS_MSG_PAYMENTINFO_INVALID"}));
        QCOMPARE(m_page.confirmations, 0);
        // A refused payment sends neither a finish nor a session end, so the order stays open for
        // another try.
        QCOMPARE(finishesAndEnds(m_page.server), QStringList());
    }

    void orderFinishRefusedOrUnanswered()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        const QUrl paymentPage = m_page.views->webView()->url();
        QVERIFY(m_page.server.setFaults(QJsonArray{QJsonObject{{"root", "orderfinish_request"},
                                                               {"action", "error"},
                                                               {"code", 77},
                                                               {"text", "not now"}}}));
        // "77": the payment failure's alert and one page back.
        QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
        // The server takes the payment but refuses the finish, so this failure comes after the
        // success address has been reached.
        submit(QStringLiteral("pay"), QStringLiteral("a=1"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 1, 20000);
        QCOMPARE(alertTexts(hook), QStringList{"COS_MSG_PAYMENTINFO_INVALID"});
        // The success page, then the payment page again.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
        QCOMPARE(m_page.views->webView()->url(), paymentPage);
        // No reply: the transport's alert, and the page stays where it is.
        QVERIFY(m_page.server.setFaults(
            QJsonArray{QJsonObject{{"root", "orderfinish_request"}, {"action", "drop"}}}));
        submit(QStringLiteral("pay"), QStringLiteral("a=2"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 2, 30000);
        QVERIFY(alertTexts(hook).at(1) != u"COS_MSG_PAYMENTINFO_INVALID");
        // Half a second gives an unwanted step back the time to happen; without it the address
        // check could pass too early.
        QTest::qWait(500);
        QVERIFY(m_page.views->webView()->url().path().endsWith(u"/success"));
        QCOMPARE(m_page.confirmations, 0);
        // Neither end gave the order up nor ended the session.
        QVERIFY(finishesAndEnds(m_page.server).count("orderfinish_request") >= 2);
        QVERIFY(!finishesAndEnds(m_page.server).contains("endsession_request"));
    }

    void discOrderGoesOnToTheDisc()
    {
        platform::AlertTestHook hook;
        // With option 2 a paid order shows up as the wizard's finish and the disc view, while the
        // confirmation count stays at 0; the success test above counts a confirmation instead.
        m_page.dialog->m_iOrderOptionType = 2;
        QVERIFY(declareAndOpen(QStringLiteral("1")));
        submit(QStringLiteral("pay"), QStringLiteral("a=1"));
        QTRY_COMPARE_WITH_TIMEOUT(m_page.wizard->orderFinishes, 1, 20000);
        QTRY_VERIFY(m_page.dialog->m_pCdDvdView->isVisible());
        QVERIFY(!m_page.views->paymentView()->isVisible());
        QVERIFY(m_page.dialog->m_pViewerPathTextField->isHidden());
        QVERIFY(m_page.dialog->m_pViewerPathTextFieldLable->isHidden());
        QVERIFY(m_page.dialog->m_pViewerPathButton->isHidden());
        QVERIFY(m_page.dialog->m_pLocalBackupCheckButton->isHidden());
        QCOMPARE(m_page.confirmations, 0);
        QCOMPARE(hook.count(), 0);
    }

    void scriptAlertsShowTheirTextAsItIs()
    {
        platform::AlertTestHook hook;
        QVERIFY(declare());
        // The address exists only after declare() and is used by openPaymentPage(), so this is the
        // one place where the page's behaviour can be chosen.
        m_page.views->m_pStrFormBasedPaymentURL += QStringLiteral("&alert=1");
        QVERIFY(m_page.views->openPaymentPage());
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 1, 20000);
        // The percent sign and the tags are the point: text run through a format string or shown
        // as rich text would come out changed.
        m_page.views->webView()->page()->runJavaScript(QStringLiteral("alert('50% <b>x</b>')"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 2, 20000);
        const auto records = hook.records();
        QCOMPARE(records[0].text,
                 QStringLiteral("Card fees: 2% of the amount, <b>not</b> included & paid once."));
        QCOMPARE(records[1].text, QStringLiteral("50% <b>x</b>"));
        // The title names the scheme and host of the page but not the port, although the local
        // server's address has one.
        for (const auto& record : records)
            QCOMPARE(record.title, QStringLiteral("https://127.0.0.1"));
    }

    // Every way a payment page may leave https (a script, a link, a form, a redirect) is refused
    // with a message, and nothing, the card number least, reaches the plain address.
    void thePaymentViewStaysOnHttps_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"script", "link", "form", "redirect"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    // Counts connections to the plain server, not requests, so even a connection opened and
    // dropped again would fail the test.
    void thePaymentViewStaysOnHttps()
    {
        QFETCH(QString, how);
        const PlainServer plain;
        QVERIFY(plain.isListening());
        platform::AlertTestHook hook;
        QVERIFY(declare());
        // A reference, so the edits below change the view's own address, the one openPaymentPage()
        // loads.
        QString& page = m_page.views->m_pStrFormBasedPaymentURL;
        // The redirect has to come from the server in answer to the first load, so the path itself
        // changes: "/pay/7?x=1" becomes "/pay/7/away?x=1". The other ways are chosen by a query
        // field and start from a loaded page.
        if (how == u"redirect")
            page.replace(QRegularExpression(QStringLiteral("(/pay/[0-9]+)\\?")), "\\1/away?");
        else
            page += QStringLiteral("&hostile=") + how;
        page += plain.query();
        QVERIFY(m_page.views->openPaymentPage());
        // Only the link needs a user's click; the script, the form and the redirect leave by
        // themselves.
        if (how == u"link")
            QVERIFY(clickElement(QStringLiteral("away")));
        // The whole list is compared, so a second message for the same attempt would fail as well.
        QTRY_COMPARE_WITH_TIMEOUT(alertKeys(hook), QStringList{"OOS_PAYMENT_PAGE_NOT_SECURE"},
                                  20000);
        // The view shows an https page or, the redirect having been its first load, none.
        const QUrl shown = m_page.views->webView()->url();
        QVERIFY2(shown.isEmpty() || shown.scheme() == u"https", qPrintable(shown.toString()));
        // Leaves time for a connection that comes after the message, since the refusal must stop
        // the request itself and not only report it.
        QTest::qWait(500);
        QCOMPARE(plain.connections(), 0);
        QVERIFY(m_page.views->paymentView()->isVisible());
    }

    // New windows in a loop: none opens without a click, one a click.
    void aPageOpensTheBrowserAtMostOncePerClick()
    {
        const jorv::test::FakeDesktopOpener opener;
        platform::AlertTestHook hook;
        QVERIFY(declare());
        m_page.views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=popups");
        // Created before the page is opened, so that a quick load cannot finish unnoticed.
        QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(m_page.views->openPaymentPage());
        QVERIFY(loads.wait(20000));
        // The page's script has this time to try its windows without a click; none may have
        // reached the browser by then.
        QTest::qWait(500);
        QVERIFY(opener.opened().isEmpty());
        QVERIFY(clickElement(QStringLiteral("popups")));
        QTRY_VERIFY_WITH_TIMEOUT(!opener.opened().isEmpty(), 20000);
        QTest::qWait(500);
        // The opener records one address per line, so the line breaks count the starts of the
        // browser.
        QCOMPARE(opener.opened().count('\n'), 1);
        QCOMPARE(hook.count(), 0);
    }

    // A new window is never loaded: its address goes to the browser on a click, and only an https
    // one; a window on a plain address (a script's window.open, a form posted into a new window)
    // sends nothing to it, the card number least, and the plain server's page that asks for the
    // card number again is never shown. Two clicks each.
    void newWindowsLoadNothingAndOnlyHttpsGoesToTheBrowser_data()
    {
        // The columns give the page's special behaviour, the id of the element to click and
        // whether the address may go to the browser. An empty behaviour means the ordinary page
        // with its help link.
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("toBrowser");
        QTest::newRow("window.open to http") << QStringLiteral("open-plain") << "away" << false;
        QTest::newRow("form to http in a new window")
            << QStringLiteral("blank-form") << "away" << false;
        QTest::newRow("link to https in a new window") << QString() << "help" << true;
    }
    void newWindowsLoadNothingAndOnlyHttpsGoesToTheBrowser()
    {
        QFETCH(QString, hostile);
        QFETCH(QString, element);
        QFETCH(bool, toBrowser);
        const jorv::test::FakeDesktopOpener opener;
        const PlainServer plain;
        QVERIFY(plain.isListening());
        // A page of the plain server would ask for the card number again: no dialog may come.
        const PageDialogAnswerer dialogs;
        // Has to be in place before the clicks, as a dropped window shows only as a log line.
        jorv::test::paymentpage::LogCapture log;
        QVERIFY(declare());
        if (!hostile.isEmpty())
            m_page.views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=") + hostile
                + plain.query();
        QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(m_page.views->openPaymentPage());
        QVERIFY(loads.wait(20000));
        const QUrl paymentPage = m_page.views->webView()->url();
        for (int click = 1; click <= 2; ++click) {
            QVERIFY(clickElement(element));
            // The click's outcome: the browser started, or the window dropped (or, where it is
            // loaded, the plain server reached).
            const auto done = [&] {
                // Both counts run on over the two clicks, so the first click waits for 1 and the
                // second for 2. A connection to the plain server ends the wait at once, so a
                // failure shows in the checks below instead of as a time-out.
                return plain.connections() > 0
                    || (toBrowser ? opener.opened().count('\n')
                                  : log.lines().filter("New window dropped").size())
                    == click;
            };
            QTRY_VERIFY_WITH_TIMEOUT(done(), 20000);
        }
        // A window that loads late would reach the plain server or bring up its dialog within this
        // second.
        QTest::qWait(1000);
        QVERIFY2(!plain.received().contains("card="), plain.received().constData());
        QCOMPARE(dialogs.offers(), QList<bool>());
        QCOMPARE(plain.connections(), 0);
        QCOMPARE(opener.opened().count('\n'), toBrowser ? 2 : 0);
        // The text ends in a line break, so the split leaves an empty last part, which is let
        // through.
        for (const QByteArray& line : opener.opened().split('\n'))
            QVERIFY2(line.isEmpty() || line.startsWith("https://127.0.0.1:"), line.constData());
        // Not even the https page was asked for.
        for (const QJsonValue& entry : m_page.server.requestLog())
            QVERIFY(!entry.toObject().value("path").toString().endsWith("/help"));
        QCOMPARE(m_page.views->webView()->url(), paymentPage);
    }

    // Where a page's new window leads: to the browser only for an https address a click asked for;
    // any other is dropped with a log line.
    void aNewWindowGoesToTheBrowserOnlyForAClickedHttpsAddress()
    {
        const jorv::test::FakeDesktopOpener opener;
        jorv::test::paymentpage::LogCapture log;
        // The first four come with a click but have no https address, the empty one included; the
        // last has a good address but no click. Either lack alone is enough to drop the window.
        const std::pair<const char*, bool> dropped[] = {
            {"http://plain.example/click-open?card=4111111111111111", true},
            {"file:///etc/passwd", true},
            {"smb://x", true},
            {"", true},
            {"https://127.0.0.1/help", false}};
        for (const auto& [address, click] : dropped)
            m_page.views->createWebViewWithRequest(*m_page.views->webView(),
                                                   QUrl(QString::fromLatin1(address)), click);
        QCOMPARE(log.lines().filter("New window dropped").size(), 5);
        // The first address carries a card number in its query, so the log line for a dropped
        // window must not repeat it.
        QVERIFY(log.lines().filter("4111").isEmpty());
        // The same address as the last one dropped, now with a click: the click alone makes the
        // difference.
        m_page.views->createWebViewWithRequest(
            *m_page.views->webView(), QUrl(QStringLiteral("https://127.0.0.1/help")), true);
        QTRY_VERIFY_WITH_TIMEOUT(!opener.opened().isEmpty(), 10000);
        // Waits for a possible second start, then compares the whole record, so that neither a
        // repeat nor one of the dropped addresses can slip in.
        QTest::qWait(300);
        QCOMPARE(opener.opened(), QByteArray("https://127.0.0.1/help\n"));
    }

    // Every modal dialog a payment page causes (its alerts, confirmations and questions, and the
    // message that it may not leave https) counts for its view as long as the order lasts, not
    // from its last load: the second offers to show no more, and after that none is shown.
    void aPagesSecondDialogOffersToStopThemAll_data()
    {
        // The reload row shows that the count outlives a load; a count kept per page would start
        // again each time and never reach the offer.
        QTest::addColumn<QString>("hostile");
        QTest::newRow("alerts") << QStringLiteral("alerts");
        QTest::newRow("an alert and a reload, again and again") << QStringLiteral("alert-reload");
        QTest::newRow("confirmations") << QStringLiteral("confirms");
        QTest::newRow("questions") << QStringLiteral("prompts");
        QTest::newRow("leaving https five times a second") << QStringLiteral("refusals");
    }
    void aPagesSecondDialogOffersToStopThemAll()
    {
        QFETCH(QString, hostile);
        const PlainServer plain;
        QVERIFY(plain.isListening());
        const PageDialogAnswerer dialogs;
        jorv::test::paymentpage::LogCapture log;
        QVERIFY(declare());
        m_page.views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=") + hostile
            + plain.query();
        QVERIFY(m_page.views->openPaymentPage());
        // First the second dialog, then the log line that tells the user's choice was taken; the
        // pages go on trying after that, so the second's wait below would catch a third dialog.
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.offers().size() >= 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter("the user stopped its messages").isEmpty(),
                                 20000);
        QTest::qWait(1000);
        // False for the first dialog and true for the second: the offer to stop comes only from
        // the second on, and the list ends there.
        QCOMPARE(dialogs.offers(), (QList<bool>{false, true}));
        QCOMPARE(plain.connections(), 0);
        QVERIFY(m_page.views->paymentView()->isVisible());
    }

    void untrustedOrPlainPaymentPagesAreNotShown()
    {
        platform::AlertTestHook hook;
        LocalOrderServer stranger;
        LocalOrderServer::Options options;
        options.certificateFault = QStringLiteral("unknown-ca");
        options.pointHome = false;
        QVERIFY2(stranger.start(options), qPrintable(stranger.error()));
        QSignalSpy loads(m_page.views->webView(), &QWebEngineView::loadFinished);
        // The call returns true because the address is https; the bad certificate is found only
        // while connecting and shows as a load that finished with false. An address in clear is
        // refused by the call itself, which returns false.
        QVERIFY(m_page.views->loadRequestInWebView(stranger.url("/pay/1").toString(),
                                                   m_page.views->webView()));
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 20000);
        QCOMPARE(loads.at(0).at(0).toBool(), false);
        // The connection ends at the certificate, before a request is sent, so the stranger's log
        // holds nothing for the payment path.
        for (const QJsonValue& entry : stranger.requestLog())
            QVERIFY(!entry.toObject().value("path").toString().startsWith("/pay"));
        QCOMPARE(hook.count(), 0);

        // An address in clear, in the payment view or any other: "BAD_URL", nothing loaded.
        QVERIFY(!m_page.views->loadRequestInWebView(
            QStringLiteral("http://127.0.0.1:%1/pay/1").arg(m_page.server.port()),
            m_page.views->webView()));
        OrderWebView* other = m_page.views->createWebView(QStringLiteral("m_pOrderWebView"));
        // Watches the start of a load rather than its end, which proves that the refused address
        // was not even tried.
        QSignalSpy otherLoads(other, &QWebEngineView::loadStarted);
        QVERIFY(!m_page.views->loadRequestInWebView(
            QStringLiteral("http://127.0.0.1:%1/pay/1").arg(m_page.server.port()), other));
        QCOMPARE(alertTexts(hook), (QStringList{"BAD_URL", "BAD_URL"}));
        QTest::qWait(300);
        // Still the one load from the stranger's page; the refused address has added none.
        QCOMPARE(loads.size(), 1);
        QCOMPARE(otherLoads.size(), 0);
    }

    void aLoadHeldPastTheTimeOutIsStopped()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Accepts and never answers.
        QList<QTcpSocket*> held;
        connect(&silent, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                held << socket;
        });
        OrderWebView* view = m_page.views->createWebView(QStringLiteral("m_pOrderWebView"));
        // Set before the load starts. A second and a half keeps the test short, while the wait for
        // the signal allows far more for a slow machine.
        m_page.views->setLoadTimeout(1500);
        QSignalSpy timedOut(view, &OrderWebView::loadTimedOut);
        QSignalSpy loads(view, &QWebEngineView::loadFinished);
        QVERIFY(m_page.views->loadRequestInWebView(
            QStringLiteral("https://127.0.0.1:%1/slow").arg(silent.serverPort()), view));
        QVERIFY(timedOut.wait(20000));
        // The time-out has to stop the load as well: the engine then reports one finished load,
        // with false.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 10000);
        QCOMPARE(loads.at(0).at(0).toBool(), false);
        QCOMPARE(view->timedOutLoads(), 1);
        QVERIFY(!held.isEmpty());
    }

    void localPagesLoadFromTheProgramsFolder()
    {
        platform::AlertTestHook hook;
        // The variable holds for the whole process, so its value is kept here and put back at the
        // end for the tests that follow.
        const QByteArray programs = qgetenv("JORV_PROGRAMS_DIR");
        OrderWebView* view = m_page.views->createWebView(
            QStringLiteral("m_pTermsAndConditionWebView"));
        {
            // A folder of the programs without the page.
            jorv::test::TempDir empty;
            // The folder is looked up at each call, so changing the variable between two calls is
            // enough to move to another one.
            qputenv("JORV_PROGRAMS_DIR", empty.path().toUtf8());
            QVERIFY(!m_page.views->loadWebviewWithHTMLFile(view, "termsandconditions.html"));
            QCOMPARE(hook.count(), 1);
            QCOMPARE(hook.records()[0].title, platform::Strings::localized("Error"));
            QCOMPARE(hook.records()[0].text,
                     empty.path() + "/termsandconditions.html "
                         + platform::Strings::localized("IDS_FILENOT_FOUND"));
        }
        // The shipped pages from a folder nobody may write to.
        jorv::test::TempDir shipped;
        for (const char* name :
             {"termsandconditions.html", "ORDERLINK_POS.htm", "ORDERLINK_MAIL.htm"})
            QVERIFY(QFile::copy(jorv::test::resourcesPath(name), shipped.filePath(name)));
        // Set after the copies are made, as nothing can be added to the folder afterwards. The
        // execute right stays, because without it the files inside could not be opened.
        QFile::setPermissions(shipped.path(),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther);
        qputenv("JORV_PROGRAMS_DIR", shipped.path().toUtf8());
        for (const char* name :
             {"termsandconditions.html", "ORDERLINK_POS.htm", "ORDERLINK_MAIL.htm"}) {
            QSignalSpy loads(view, &QWebEngineView::loadFinished);
            QVERIFY(m_page.views->loadWebviewWithHTMLFile(view, name));
            QVERIFY(loads.wait(20000));
            QCOMPARE(loads.at(0).at(0).toBool(), true);
            QCOMPARE(view->url(), QUrl::fromLocalFile(shipped.filePath(name)));
        }
        // The three copied pages and nothing else: loading them leaves no extra file in the
        // folder.
        QCOMPARE(QDir(shipped.path()).entryList(QDir::Files).size(), 3);
        // Deleting files needs the right to write to their folder, so it is given back before the
        // temporary folder is cleaned up.
        QFile::setPermissions(shipped.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("JORV_PROGRAMS_DIR", programs);
        // The one alert is from the missing page; the three pages that loaded added none.
        QCOMPARE(hook.count(), 1);
    }

private:
    // Stops short of opening the page, so that a test can still add to the payment address.
    bool declare(const QString& inputSource = QStringLiteral("1"))
    {
        return m_page.declare(inputSource);
    }
    bool declareAndOpen(const QString& inputSource = QStringLiteral("1"))
    {
        return m_page.declareAndOpen(inputSource);
    }
    // A user's click on the page's element of that id (its middle), once the page shows it.
    bool clickElement(const QString& id)
    {
        // Shared with the script's callback, which may come after this function has given up and
        // returned; a plain local would be gone by then.
        const auto box = std::make_shared<QRect>();
        // Called again and again by the wait: each call starts a new measurement and returns
        // whether an earlier one has answered, so the first call normally returns false.
        const auto measure = [&] {
            m_page.views->webView()->page()->runJavaScript(
                QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return [];"
                               "var r=e.getBoundingClientRect();"
                               "return [r.left,r.top,r.width,r.height];})()")
                    .arg(id),
                [box](const QVariant& result) {
                    // An element not on the page yet gives an empty list, which leaves the box
                    // empty and the wait going on.
                    const QVariantList r = result.toList();
                    if (r.size() == 4)
                        *box = QRect(int(r[0].toDouble()), int(r[1].toDouble()),
                                     int(r[2].toDouble()), int(r[3].toDouble()));
                });
            return !box->isEmpty();
        };
        if (!QTest::qWaitFor(measure, 20000))
            return false;
        // The engine's view takes mouse input through an inner widget, its focus proxy; a click
        // sent to the view itself would not reach the page.
        QWidget* target = m_page.views->webView()->focusProxy();
        if (!target)
            return false;
        // The box is in the page's visible area, which matches the widget's coordinates at normal
        // zoom. An element at 10, 20 of 100 by 30 is clicked at 59, 34.
        QTest::mouseClick(target, Qt::LeftButton, {}, box->center());
        return true;
    }
    // Sends the page's form with the query's fields in place of its own.
    void submit(const QString& form, const QString& query)
    {
        // "a=1&b=2" becomes two hidden inputs, a with value 1 and b with value 2. Names and values
        // go in without quotes, so they must hold no spaces, quotes or angle brackets; a field
        // without an equals sign gets an empty value.
        QString fields;
        for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(u'=');
            fields += QStringLiteral("<input type=hidden name=%1 value=%2>")
                          .arg(parts.value(0), parts.value(1));
        }
        QString script
            = QStringLiteral("(function(){var f=document.getElementById('%1');").arg(form);
        // An empty query leaves the form's own fields as the page made them, which the refusal
        // test relies on.
        if (!query.isEmpty())
            script += QStringLiteral("f.innerHTML='%1';").arg(fields);
        script += QStringLiteral("f.submit();})()");
        // Returns before the script has run, so the caller has to wait for what the form brings
        // about.
        m_page.views->webView()->page()->runJavaScript(script);
    }

    // One fixture for the whole class: init() and cleanup() start and stop it around each test, so
    // a test must not count on anything the one before did to it.
    PaymentPageFixture m_page;
};

JORV_QTEST_MAIN_PREPARED(PaymentWebTest, jorv::test::paymentpage::prepareEngine)
#include "PaymentWebTest.moc"
