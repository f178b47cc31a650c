// The payment page in the real browser engine against the local order server: the end addresses
// and the order finish, the page's script alerts and new windows, certificates, addresses of
// another scheme, the load time-out and the local pages.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "DesktopOpener.h"
#include "LocalOrderServer.h"
#include "TestFiles.h"
#include "WindowShots.h"
#include "fakes/ExportDialogFakes.h"

#include "export/NullExportParts.h"
#include "export/QUBMacDlgExportController.h"
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/web/OrderWebViews.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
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
using jorv::test::exportdialog::FakeDiscRecorder;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderServerClient;
using ordering::OrderWebView;
using ordering::OrderWebViews;

namespace {

// The wizard's part the disc order reaches: the order finish through the client.
class FinishingWizard final : public NullOrderingWizard {
public:
    bool offers(int option) const override { return option >= 2; }
    QString sendOrderFinish() override
    {
        ++orderFinishes;
        const auto reply = client.sendRequest(
            ordering::OrderRequests(client.requestSession()).getOrderFinishRequest(std::nullopt));
        return reply.ok() ? reply.text : QString();
    }
    OrderServerClient client;
    int orderFinishes = 0;
};

// Every message of the ordering's category while it lives.
class OrderingLogCapture {
public:
    OrderingLogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&OrderingLogCapture::handle);
    }
    ~OrderingLogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArray(context.category ? context.category : "") == "jorv.ordering")
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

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
    QStringList roots = server.requestRoots();
    roots.removeIf([](const QString& root) {
        return root != QLatin1String("orderfinish_request")
            && root != QLatin1String("endsession_request");
    });
    return roots;
}

QStringList alertTexts(const platform::AlertTestHook& hook)
{
    QStringList texts;
    for (const platform::AlertRecord& record : hook.records())
        texts << record.request.textKey;
    return texts;
}

// The stranger's plain (http) server of the hostile pages. It listens on this machine, and the
// pages reach it by a name that the browser engine maps here (prepareEngine): the engine treats
// an address of its own machine as secure, a name as a thief's server. It keeps whatever reaches
// it, and answers every request with a page that asks for the card number again and sends what
// was typed back to it.
class PlainServer {
public:
    static constexpr char kName[] = "plain.example";

    PlainServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++m_connections;
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    const QByteArray bytes = socket->readAll();
                    m_received += bytes;
                    if (bytes.contains("\r\n\r\n") && !socket->property("answered").toBool()) {
                        socket->setProperty("answered", true);
                        socket->write(kAskAgain);
                    }
                });
            }
        });
    }
    bool isListening() const { return m_server.isListening(); }
    // The query of a hostile payment page that leaves for this server.
    QString query() const
    {
        return QStringLiteral("&plain=%1&plainhost=%2").arg(m_server.serverPort()).arg(kName);
    }
    // Connections made and bytes sent to it.
    int connections() const { return m_connections; }
    QByteArray received() const { return m_received; }

private:
    static constexpr char kAskAgain[]
        = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
          "<html><body><script>var c = prompt('Please enter your card number again', '');"
          "if (c) location.href = '/typed?card=' + encodeURIComponent(c);</script></body></html>";

    QTcpServer m_server;
    int m_connections = 0;
    QByteArray m_received;
};

void prepareEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    jorv::test::prepareOrderingShots();
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += QByteArray(" --host-resolver-rules=\"MAP ") + PlainServer::kName + " 127.0.0.1\"";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

// Answers every dialog a page causes: the alerts (through the alerts' test hook) and the modal
// dialogs that are none (a page's questions), each closed with the button that stops the page's
// dialogs where it has one. Keeps, in order, whether each offered it.
class PageDialogAnswerer {
public:
    PageDialogAnswerer()
        : m_alerts([this](const platform::AlertRecord& record) {
            const bool alternate = record.alternateButton == stopText();
            const bool other = record.otherButton == stopText();
            m_offers << (alternate || other);
            return int(alternate   ? platform::Alert::AlternateReturn
                           : other ? platform::Alert::OtherReturn
                                   : platform::Alert::DefaultReturn);
        })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerModalDialog(); });
        m_timer.start(20);
    }
    // For each dialog shown, whether it offered to stop the page's dialogs.
    const QList<bool>& offers() const { return m_offers; }

private:
    static QString stopText()
    {
        return platform::Strings::localized(QStringLiteral("OOS_STOP_PAGE_MESSAGES"));
    }
    void answerModalDialog()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == m_last)
            return;
        m_last = dialog;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == stopText()) {
                m_offers << true;
                button->click();
                return;
            }
        }
        m_offers << false;
        dialog->close();
    }

    platform::AlertTestHook m_alerts;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QList<bool> m_offers;
};

} // namespace

class PaymentWebTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        m_host.m_programs = platform::Fs::programsFolder();
        m_host.makeAlbum(12, false, true, false);
        m_wizard = std::make_shared<FinishingWizard>();
        m_wizard->client.readLoadBalenceXML();
        m_dialog = std::make_unique<QUBMacDlgExportController>(
            m_host, std::make_shared<FakeDiscRecorder>(), m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = 4;
        m_views = std::make_unique<OrderWebViews>(m_wizard->client, *m_dialog, *m_dialog,
                                                  m_dialog->orderContext());
        m_views->setONLineMailOrderConfirmmationView = [this] { ++m_confirmations; };
        m_confirmations = 0;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup()
    {
        m_views.reset();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    void payReachesTheSuccessAddressAndFinishesTheOrder()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        // The stored address in other letters: compared without regard to case.
        m_views->m_pStrURLSuccess = m_views->m_pStrURLSuccess.toUpper();
        QVERIFY(jorv::test::saveOrderingShot(*m_dialog, 20, QStringLiteral("payment-page"),
                                             m_views->webView()));
        submit(QStringLiteral("pay"), QStringLiteral("a=1&b=2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_confirmations, 1, 20000);
        QCOMPARE(m_views->m_strAccountInfo, std::optional<QString>("a=1&amp;b=2"));
        QVERIFY2(requestTexts(m_server, "orderfinish_request")
                     .contains("<form_based_payment_query_string>a=1&amp;b=2"
                               "</form_based_payment_query_string>"),
                 qPrintable(requestTexts(m_server, "orderfinish_request")));
        QCOMPARE(finishesAndEnds(m_server),
                 (QStringList{"orderfinish_request", "endsession_request"}));
        QVERIFY(requestTexts(m_server, "endsession_request").contains("mode=\"normal\""));
        QVERIFY(!m_views->paymentView()->isVisible());
        QCOMPARE(hook.count(), 0);
        QVERIFY(QFile::exists(OrderServerClient::storedReplyPath("OrderFinish.xml")));
    }

    void refuseShowsTheAlertAndGoesBackEachTime()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        const QUrl paymentPage = m_views->webView()->url();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
            submit(QStringLiteral("refuse"), {});
            QTRY_COMPARE_WITH_TIMEOUT(hook.count(), attempt, 20000);
            // One page back: the payment page again.
            QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
            QCOMPARE(m_views->webView()->url(), paymentPage);
        }
        QCOMPARE(alertTexts(hook),
                 (QStringList{"COS_MSG_PAYMENTINFO_INVALID", "COS_MSG_PAYMENTINFO_INVALID"}));
        QCOMPARE(m_confirmations, 0);
        QCOMPARE(finishesAndEnds(m_server), QStringList());
    }

    void orderFinishRefusedOrUnanswered()
    {
        platform::AlertTestHook hook;
        QVERIFY(declareAndOpen());
        const QUrl paymentPage = m_views->webView()->url();
        QVERIFY(m_server.setFaults(QJsonArray{QJsonObject{{"root", "orderfinish_request"},
                                                          {"action", "error"},
                                                          {"code", 77},
                                                          {"text", "not now"}}}));
        // "77": the payment failure's alert and one page back.
        QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
        submit(QStringLiteral("pay"), QStringLiteral("a=1"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 1, 20000);
        QCOMPARE(alertTexts(hook), QStringList{"COS_MSG_PAYMENTINFO_INVALID"});
        // The success page, then the payment page again.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
        QCOMPARE(m_views->webView()->url(), paymentPage);
        // No reply: the transport's alert, and the page stays where it is.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"root", "orderfinish_request"}, {"action", "drop"}}}));
        submit(QStringLiteral("pay"), QStringLiteral("a=2"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 2, 30000);
        QVERIFY(alertTexts(hook).at(1) != u"COS_MSG_PAYMENTINFO_INVALID");
        QTest::qWait(500);
        QVERIFY(m_views->webView()->url().path().endsWith(u"/success"));
        QCOMPARE(m_confirmations, 0);
        // Neither end gave the order up nor ended the session.
        QVERIFY(finishesAndEnds(m_server).count("orderfinish_request") >= 2);
        QVERIFY(!finishesAndEnds(m_server).contains("endsession_request"));
    }

    void discOrderGoesOnToTheDisc()
    {
        platform::AlertTestHook hook;
        m_dialog->m_iOrderOptionType = 2;
        QVERIFY(declareAndOpen(QStringLiteral("1")));
        submit(QStringLiteral("pay"), QStringLiteral("a=1"));
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->orderFinishes, 1, 20000);
        QTRY_VERIFY(m_dialog->m_pCdDvdView->isVisible());
        QVERIFY(!m_views->paymentView()->isVisible());
        QVERIFY(m_dialog->m_pViewerPathTextField->isHidden());
        QVERIFY(m_dialog->m_pViewerPathTextFieldLable->isHidden());
        QVERIFY(m_dialog->m_pViewerPathButton->isHidden());
        QVERIFY(m_dialog->m_pLocalBackupCheckButton->isHidden());
        QCOMPARE(m_confirmations, 0);
        QCOMPARE(hook.count(), 0);
    }

    void scriptAlertsShowTheirTextAsItIs()
    {
        platform::AlertTestHook hook;
        QVERIFY(declare());
        m_views->m_pStrFormBasedPaymentURL += QStringLiteral("&alert=1");
        QVERIFY(m_views->openPaymentPage());
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 1, 20000);
        m_views->webView()->page()->runJavaScript(QStringLiteral("alert('50% <b>x</b>')"));
        QTRY_COMPARE_WITH_TIMEOUT(hook.count(), 2, 20000);
        const auto records = hook.records();
        QCOMPARE(records[0].text,
                 QStringLiteral("Card fees: 2% of the amount, <b>not</b> included & paid once."));
        QCOMPARE(records[1].text, QStringLiteral("50% <b>x</b>"));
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
    void thePaymentViewStaysOnHttps()
    {
        QFETCH(QString, how);
        const PlainServer plain;
        QVERIFY(plain.isListening());
        platform::AlertTestHook hook;
        QVERIFY(declare());
        QString& page = m_views->m_pStrFormBasedPaymentURL;
        if (how == u"redirect")
            page.replace(QRegularExpression(QStringLiteral("(/pay/[0-9]+)\\?")), "\\1/away?");
        else
            page += QStringLiteral("&hostile=") + how;
        page += plain.query();
        QVERIFY(m_views->openPaymentPage());
        if (how == u"link")
            QVERIFY(clickElement(QStringLiteral("away")));
        QTRY_COMPARE_WITH_TIMEOUT(alertKeys(hook), QStringList{"OOS_PAYMENT_PAGE_NOT_SECURE"},
                                  20000);
        // The view shows an https page or, the redirect having been its first load, none.
        const QUrl shown = m_views->webView()->url();
        QVERIFY2(shown.isEmpty() || shown.scheme() == u"https", qPrintable(shown.toString()));
        QTest::qWait(500);
        QCOMPARE(plain.connections(), 0);
        QVERIFY(m_views->paymentView()->isVisible());
    }

    // New windows in a loop: none opens without a click, one a click.
    void aPageOpensTheBrowserAtMostOncePerClick()
    {
        const jorv::test::FakeDesktopOpener opener;
        platform::AlertTestHook hook;
        QVERIFY(declare());
        m_views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=popups");
        QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(m_views->openPaymentPage());
        QVERIFY(loads.wait(20000));
        QTest::qWait(500);
        QVERIFY(opener.opened().isEmpty());
        QVERIFY(clickElement(QStringLiteral("popups")));
        QTRY_VERIFY_WITH_TIMEOUT(!opener.opened().isEmpty(), 20000);
        QTest::qWait(500);
        QCOMPARE(opener.opened().count('\n'), 1);
        QCOMPARE(hook.count(), 0);
    }

    // A new window is never loaded: its address goes to the browser on a click, and only an https
    // one; a window on a plain address (a script's window.open, a form posted into a new window)
    // sends nothing to it, the card number least, and the plain server's page that asks for the
    // card number again is never shown. Two clicks each.
    void newWindowsLoadNothingAndOnlyHttpsGoesToTheBrowser_data()
    {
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
        OrderingLogCapture log;
        QVERIFY(declare());
        if (!hostile.isEmpty())
            m_views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=") + hostile
                + plain.query();
        QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(m_views->openPaymentPage());
        QVERIFY(loads.wait(20000));
        const QUrl paymentPage = m_views->webView()->url();
        for (int click = 1; click <= 2; ++click) {
            QVERIFY(clickElement(element));
            // The click's outcome: the browser started, or the window dropped (or, where it is
            // loaded, the plain server reached).
            const auto done = [&] {
                return plain.connections() > 0
                    || (toBrowser ? opener.opened().count('\n')
                                  : log.lines().filter("New window dropped").size())
                    == click;
            };
            QTRY_VERIFY_WITH_TIMEOUT(done(), 20000);
        }
        QTest::qWait(1000);
        QVERIFY2(!plain.received().contains("card="), plain.received().constData());
        QCOMPARE(dialogs.offers(), QList<bool>());
        QCOMPARE(plain.connections(), 0);
        QCOMPARE(opener.opened().count('\n'), toBrowser ? 2 : 0);
        for (const QByteArray& line : opener.opened().split('\n'))
            QVERIFY2(line.isEmpty() || line.startsWith("https://127.0.0.1:"), line.constData());
        // Not even the https page was asked for.
        for (const QJsonValue& entry : m_server.requestLog())
            QVERIFY(!entry.toObject().value("path").toString().endsWith("/help"));
        QCOMPARE(m_views->webView()->url(), paymentPage);
    }

    // Where a page's new window leads: to the browser only for an https address a click asked for;
    // any other is dropped with a log line.
    void aNewWindowGoesToTheBrowserOnlyForAClickedHttpsAddress()
    {
        const jorv::test::FakeDesktopOpener opener;
        OrderingLogCapture log;
        const std::pair<const char*, bool> dropped[] = {
            {"http://plain.example/click-open?card=4111111111111111", true},
            {"file:///etc/passwd", true},
            {"smb://x", true},
            {"", true},
            {"https://127.0.0.1/help", false}};
        for (const auto& [address, click] : dropped)
            m_views->createWebViewWithRequest(*m_views->webView(),
                                              QUrl(QString::fromLatin1(address)), click);
        QCOMPARE(log.lines().filter("New window dropped").size(), 5);
        QVERIFY(log.lines().filter("4111").isEmpty());
        m_views->createWebViewWithRequest(*m_views->webView(),
                                          QUrl(QStringLiteral("https://127.0.0.1/help")), true);
        QTRY_VERIFY_WITH_TIMEOUT(!opener.opened().isEmpty(), 10000);
        QTest::qWait(300);
        QCOMPARE(opener.opened(), QByteArray("https://127.0.0.1/help\n"));
    }

    // Every modal dialog a payment page causes (its alerts, confirmations and questions, and the
    // message that it may not leave https) counts for its view as long as the order lasts, not
    // from its last load: the second offers to show no more, and after that none is shown.
    void aPagesSecondDialogOffersToStopThemAll_data()
    {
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
        OrderingLogCapture log;
        QVERIFY(declare());
        m_views->m_pStrFormBasedPaymentURL += QStringLiteral("&hostile=") + hostile + plain.query();
        QVERIFY(m_views->openPaymentPage());
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.offers().size() >= 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter("the user stopped its messages").isEmpty(),
                                 20000);
        QTest::qWait(1000);
        QCOMPARE(dialogs.offers(), (QList<bool>{false, true}));
        QCOMPARE(plain.connections(), 0);
        QVERIFY(m_views->paymentView()->isVisible());
    }

    void untrustedOrPlainPaymentPagesAreNotShown()
    {
        platform::AlertTestHook hook;
        LocalOrderServer stranger;
        LocalOrderServer::Options options;
        options.certificateFault = QStringLiteral("unknown-ca");
        options.pointHome = false;
        QVERIFY2(stranger.start(options), qPrintable(stranger.error()));
        QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
        QVERIFY(
            m_views->loadRequestInWebView(stranger.url("/pay/1").toString(), m_views->webView()));
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 20000);
        QCOMPARE(loads.at(0).at(0).toBool(), false);
        for (const QJsonValue& entry : stranger.requestLog())
            QVERIFY(!entry.toObject().value("path").toString().startsWith("/pay"));
        QCOMPARE(hook.count(), 0);

        // An address in clear, in the payment view or any other: "BAD_URL", nothing loaded.
        QVERIFY(!m_views->loadRequestInWebView(
            QStringLiteral("http://127.0.0.1:%1/pay/1").arg(m_server.port()), m_views->webView()));
        OrderWebView* other = m_views->createWebView(QStringLiteral("m_pOrderWebView"));
        QSignalSpy otherLoads(other, &QWebEngineView::loadStarted);
        QVERIFY(!m_views->loadRequestInWebView(
            QStringLiteral("http://127.0.0.1:%1/pay/1").arg(m_server.port()), other));
        QCOMPARE(alertTexts(hook), (QStringList{"BAD_URL", "BAD_URL"}));
        QTest::qWait(300);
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
        OrderWebView* view = m_views->createWebView(QStringLiteral("m_pOrderWebView"));
        m_views->setLoadTimeout(1500);
        QSignalSpy timedOut(view, &OrderWebView::loadTimedOut);
        QSignalSpy loads(view, &QWebEngineView::loadFinished);
        QVERIFY(m_views->loadRequestInWebView(
            QStringLiteral("https://127.0.0.1:%1/slow").arg(silent.serverPort()), view));
        QVERIFY(timedOut.wait(20000));
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 10000);
        QCOMPARE(loads.at(0).at(0).toBool(), false);
        QCOMPARE(view->timedOutLoads(), 1);
        QVERIFY(!held.isEmpty());
    }

    void localPagesLoadFromTheProgramsFolder()
    {
        platform::AlertTestHook hook;
        const QByteArray programs = qgetenv("JORV_PROGRAMS_DIR");
        OrderWebView* view = m_views->createWebView(QStringLiteral("m_pTermsAndConditionWebView"));
        {
            // A folder of the programs without the page.
            jorv::test::TempDir empty;
            qputenv("JORV_PROGRAMS_DIR", empty.path().toUtf8());
            QVERIFY(!m_views->loadWebviewWithHTMLFile(view, "termsandconditions.html"));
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
        QFile::setPermissions(shipped.path(),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther);
        qputenv("JORV_PROGRAMS_DIR", shipped.path().toUtf8());
        for (const char* name :
             {"termsandconditions.html", "ORDERLINK_POS.htm", "ORDERLINK_MAIL.htm"}) {
            QSignalSpy loads(view, &QWebEngineView::loadFinished);
            QVERIFY(m_views->loadWebviewWithHTMLFile(view, name));
            QVERIFY(loads.wait(20000));
            QCOMPARE(loads.at(0).at(0).toBool(), true);
            QCOMPARE(view->url(), QUrl::fromLocalFile(shipped.filePath(name)));
        }
        QCOMPARE(QDir(shipped.path()).entryList(QDir::Files).size(), 3);
        QFile::setPermissions(shipped.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("JORV_PROGRAMS_DIR", programs);
        QCOMPARE(hook.count(), 1);
    }

private:
    // Session, login and an order declared for a payment page; its addresses in the web views.
    bool declare(const QString& inputSource = QStringLiteral("1"))
    {
        OrderServerClient& client = m_wizard->client;
        if (!client.initiateServerCommunication())
            return false;
        const ordering::OrderRequests requests(client.requestSession());
        const auto login = client.sendRequest(requests.getLoginRequest(
            QStringLiteral("anna.berg@example.org"), QStringLiteral("Album-Trial-7")));
        if (client.readXML(login.text, "errorcode").value_or(QString()) != u"0")
            return false;
        QString text = QString::fromUtf8(jorv::test::readAll(jorv::test::testDataPath(
            "../support/orderserver/tests/requests/orderdeclaration_request.xml")));
        text.replace("@DTD@", client.m_strDtdURL).replace("@OCSID@", *client.m_strOCSID);
        text.replace("<input_source id=\"0\"/>", "<input_source id=\"" + inputSource + "\"/>");
        const auto reply = client.sendRequest(text);
        if (client.readXML(reply.text, "errorcode").value_or(QString()) != u"0") {
            qWarning() << reply.text;
            return false;
        }
        m_views->m_pStrFormBasedPaymentURL = OrderWebViews::removeAmpSignFromURL(
            client.readXML(reply.text, "form_based_payment_url").value_or(QString()));
        m_views->m_pStrURLSuccess = client.readXML(reply.text, "url_success").value_or(QString());
        m_views->m_pStrURLFailuer = client.readXML(reply.text, "url_failure").value_or(QString());
        return !m_views->m_pStrFormBasedPaymentURL.isEmpty();
    }
    bool declareAndOpen(const QString& inputSource = QStringLiteral("1"))
    {
        if (!declare(inputSource))
            return false;
        QSignalSpy loads(m_views->webView(), &QWebEngineView::loadFinished);
        if (!m_views->openPaymentPage() || !loads.wait(20000))
            return false;
        return loads.at(0).at(0).toBool() && m_views->paymentView()->isVisible();
    }
    // A user's click on the page's element of that id (its middle), once the page shows it.
    bool clickElement(const QString& id)
    {
        const auto box = std::make_shared<QRect>();
        const auto measure = [&] {
            m_views->webView()->page()->runJavaScript(
                QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return [];"
                               "var r=e.getBoundingClientRect();"
                               "return [r.left,r.top,r.width,r.height];})()")
                    .arg(id),
                [box](const QVariant& result) {
                    const QVariantList r = result.toList();
                    if (r.size() == 4)
                        *box = QRect(int(r[0].toDouble()), int(r[1].toDouble()),
                                     int(r[2].toDouble()), int(r[3].toDouble()));
                });
            return !box->isEmpty();
        };
        if (!QTest::qWaitFor(measure, 20000))
            return false;
        QWidget* target = m_views->webView()->focusProxy();
        if (!target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, box->center());
        return true;
    }
    // Sends the page's form with the query's fields in place of its own.
    void submit(const QString& form, const QString& query)
    {
        QString fields;
        for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(u'=');
            fields += QStringLiteral("<input type=hidden name=%1 value=%2>")
                          .arg(parts.value(0), parts.value(1));
        }
        QString script
            = QStringLiteral("(function(){var f=document.getElementById('%1');").arg(form);
        if (!query.isEmpty())
            script += QStringLiteral("f.innerHTML='%1';").arg(fields);
        script += QStringLiteral("f.submit();})()");
        m_views->webView()->page()->runJavaScript(script);
    }

    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<FinishingWizard> m_wizard;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    std::unique_ptr<OrderWebViews> m_views;
    int m_confirmations = 0;
};

JORV_QTEST_MAIN_PREPARED(PaymentWebTest, prepareEngine)
#include "PaymentWebTest.moc"
