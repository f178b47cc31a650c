// The payment page in the real browser engine against the local order server, as the payment
// page tests share it: the order dialog with its web views over a wizard that finishes the order
// through the client, the order declared for a payment page, the stranger's plain server of the
// hostile pages, the answers to every dialog a page causes and the log the ordering writes.
#pragma once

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
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

namespace jorv::test::paymentpage {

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
    ordering::OrderServerClient client;
    int orderFinishes = 0;
};

// Every message of the process while it lives (of any category, from any thread), as the log
// would show it.
class LogCapture {
public:
    LogCapture()
    {
        const QMutexLocker lock(&s_mutex);
        s_lines.clear();
        s_categories.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of the ordering's category.
    static QStringList lines()
    {
        const QMutexLocker lock(&s_mutex);
        QStringList ordering;
        for (qsizetype i = 0; i < s_lines.size(); ++i)
            if (s_categories.at(i) == "jorv.ordering")
                ordering << s_lines.at(i);
        return ordering;
    }
    // Every message, as "<category>: <message>" lines.
    static QByteArray all()
    {
        const QMutexLocker lock(&s_mutex);
        QByteArray text;
        for (qsizetype i = 0; i < s_lines.size(); ++i)
            text += s_categories.at(i) + ": " + s_lines.at(i).toUtf8() + '\n';
        return text;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        const QMutexLocker lock(&s_mutex);
        s_categories << QByteArray(context.category ? context.category : "default");
        s_lines << message;
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QList<QByteArray> s_categories;
    QtMessageHandler m_previous = nullptr;
};

// The stranger's plain (http) server of the hostile pages. It listens on this machine, and the
// pages reach it by a name that the browser engine maps here (prepareEngine): the engine treats
// an address of its own machine as secure, a name as a thief's server. It keeps whatever reaches
// it, and answers every request with a page that asks for the card number again and sends what
// was typed back to it.
class PlainServer {
public:
    static constexpr char kName[] = "plain.example";

    explicit PlainServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        m_server.listen(address);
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
    quint16 port() const { return m_server.serverPort(); }
    // The query of a hostile payment page that leaves for this server, by its name or, given
    // one, by that host.
    QString query(const QString& host = QString::fromLatin1(kName)) const
    {
        return QStringLiteral("&plain=%1&plainhost=%2").arg(m_server.serverPort()).arg(host);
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

// Before the application: the stranger's name mapped to this machine in the engine.
inline void prepareEngine()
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
            m_keys << record.request.textKey;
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
    // The text keys of the alerts shown.
    const QStringList& alertKeys() const { return m_keys; }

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
    QStringList m_keys;
};

// The order dialog (option 4) with its web views over the local order server.
class PaymentPageFixture {
public:
    // In a test's init(): the test fails when the server does not start or the dialog is not
    // shown.
    void start()
    {
        QVERIFY2(server.start(), qPrintable(server.error()));
        host.m_programs = platform::Fs::programsFolder();
        host.makeAlbum(12, false, true, false);
        wizard = std::make_shared<FinishingWizard>();
        wizard->client.readLoadBalenceXML();
        dialog = std::make_unique<QUBMacDlgExportController>(
            host, std::make_shared<jorv::test::exportdialog::FakeDiscRecorder>(), wizard);
        dialog->awakeFromNib();
        dialog->m_iOrderOptionType = 4;
        views = std::make_unique<ordering::OrderWebViews>(wizard->client, *dialog, *dialog,
                                                          dialog->orderContext());
        views->setONLineMailOrderConfirmmationView = [this] { ++confirmations; };
        confirmations = 0;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // In a test's cleanup(): the order ends (its log's last lines written), then the server.
    void stop()
    {
        views.reset();
        dialog.reset();
        wizard.reset();
        server.stop();
    }

    // Session, login and an order declared for a payment page; its addresses in the web views.
    bool declare(const QString& inputSource = QStringLiteral("1"))
    {
        ordering::OrderServerClient& client = wizard->client;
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
        views->m_pStrFormBasedPaymentURL = ordering::OrderWebViews::removeAmpSignFromURL(
            client.readXML(reply.text, "form_based_payment_url").value_or(QString()));
        views->m_pStrURLSuccess = client.readXML(reply.text, "url_success").value_or(QString());
        views->m_pStrURLFailuer = client.readXML(reply.text, "url_failure").value_or(QString());
        return !views->m_pStrFormBasedPaymentURL.isEmpty();
    }
    bool declareAndOpen(const QString& inputSource = QStringLiteral("1"))
    {
        if (!declare(inputSource))
            return false;
        QSignalSpy loads(views->webView(), &QWebEngineView::loadFinished);
        if (!views->openPaymentPage() || !loads.wait(20000))
            return false;
        return loads.at(0).at(0).toBool() && views->paymentView()->isVisible();
    }
    // The payment page of a new order with the test mode's options (a hostile page), opened.
    bool openHostilePage(const QString& options)
    {
        if (!declare())
            return false;
        views->m_pStrFormBasedPaymentURL += options;
        return views->openPaymentPage();
    }
    // The title the payment page gave itself.
    QString pageTitle() const { return views->webView()->title(); }
    // The requests the server received whose path ends so.
    int requestsEndingWith(const QString& path)
    {
        int count = 0;
        for (const QJsonValue& entry : server.requestLog())
            count += entry.toObject()
                         .value(QStringLiteral("path"))
                         .toString()
                         .section(u'?', 0, 0)
                         .endsWith(path);
        return count;
    }

    LocalOrderServer server;
    jorv::test::exportdialog::FakeExportHost host;
    std::shared_ptr<FinishingWizard> wizard;
    std::unique_ptr<QUBMacDlgExportController> dialog;
    std::unique_ptr<ordering::OrderWebViews> views;
    int confirmations = 0;
};

} // namespace jorv::test::paymentpage
