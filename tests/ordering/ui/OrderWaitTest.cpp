// The wait for the order server in the real export dialog: while a reply is held back the window
// repaints, a second Next sends nothing, Cancel ends the wait at once without an alert, and
// closing the window meanwhile is clean. A small wizard sends through the real client.
#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"
#include "fakes/ExportDialogFakes.h"

#include "export/NullExportParts.h"
#include "export/QUBMacDlgExportController.h"
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using jorv::test::LocalOrderServer;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderServerClient;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The wizard's part that matters here: a step with the communication progress bar that disables
// every control but Cancel and sends one request through the client.
class SendingWizard final : public NullOrderingWizard {
public:
    bool offers(int option) const override { return option >= 2; }
    void attach(IOrderingDialog& frame, IOrderExportSide&, OrderContext&) override
    {
        dialog = &frame;
    }
    void orderingProcess() override
    {
        IOrderingDialog& dialog = *this->dialog;
        if (!progress) {
            progress = new QProgressBar;
            dialog.addStep(progress);
        }
        dialog.showStep(progress);
        dialog.setNavigationEnabled(false);
        dialog.setButtonEnabled(IOrderingDialog::Button::Cancel, true);
        progress->setValue(20);
        ++steps;
        const OrderServerClient::ServerReply reply = client.sendRequest(
            ordering::OrderRequests(client.requestSession()).getSessionRequest());
        statuses.push_back(reply.status);
    }
    bool abortRequest() override { return client.abortRequest(); }

    OrderServerClient client;
    IOrderingDialog* dialog = nullptr;
    QProgressBar* progress = nullptr;
    int steps = 0;
    std::vector<OrderServerClient::ServerReply::Status> statuses;
};

int sessionRequests(LocalOrderServer& server)
{
    int count = 0;
    for (const QJsonValue& entry : server.requestLog()) {
        if (entry.toObject()
                .value(QStringLiteral("text"))
                .toString()
                .contains(QStringLiteral("<session_request>")))
            ++count;
    }
    return count;
}

// Runs the action once, inside the wait, as soon as the server holds the session request (the
// request is then in flight, its reply held back); a loaded machine may take seconds to get there.
void onceTheServerHoldsTheRequest(LocalOrderServer& server, QObject* context,
                                  std::function<void()> action)
{
    auto* poll = new QTimer(context);
    auto busy = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, context, [&server, poll, busy, action] {
        if (*busy)
            return;
        *busy = true;
        const bool held = sessionRequests(server) > 0;
        *busy = false;
        if (!held || !poll->isActive())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(50);
}

} // namespace

class OrderWaitTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        // Every session request's reply is held back 30 s.
        QVERIFY(m_server.setFaults(QJsonArray{
            QJsonObject{{"root", "session_request"}, {"action", "delay"}, {"seconds", 30}}}));
        m_host.m_programs = platform::Fs::programsFolder();
        m_host.makeAlbum(12, false, true, false);
        m_host.makeExportUpToDate();
        m_wizard = std::make_shared<SendingWizard>();
        m_wizard->client.readLoadBalenceXML();
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = 3;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup()
    {
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    void cancelEndsTheWaitAtOnceWhileTheWindowRepaints()
    {
        platform::AlertTestHook hook;
        PaintCounter counter(m_dialog.get());
        QTimer ticker;
        int ticks = 0;
        connect(&ticker, &QTimer::timeout,
                [&] { m_wizard->progress->setValue(20 + ++ticks % 50); });
        ticker.start(50);
        int paintsWhileWaiting = 0;
        bool nextEnabled = true;
        QElapsedTimer sinceCancel;
        // Runs inside the wait: a second Next, then Cancel.
        onceTheServerHoldsTheRequest(m_server, this, [&] {
            paintsWhileWaiting = counter.paints;
            nextEnabled = m_dialog->m_pNextButton->isEnabled();
            QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
            m_dialog->onNextButtonClick();
            sinceCancel.start();
            QTest::mouseClick(m_dialog->m_pCancelButton, Qt::LeftButton);
        });
        QElapsedTimer wait;
        wait.start();
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        const qint64 cancelToEnd = sinceCancel.elapsed();
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(cancelToEnd < 1000, qPrintable(QString::number(cancelToEnd)));
        // Well before the server's held reply would have ended it.
        QVERIFY(wait.elapsed() < 25000);
        QVERIFY(paintsWhileWaiting > 0);
        QVERIFY(!nextEnabled);
        // The second Next stepped but sent nothing; Cancel showed no alert and closed the window.
        QCOMPARE(m_wizard->steps, 2);
        QCOMPARE(int(m_wizard->statuses.size()), 2);
        QCOMPARE(m_wizard->statuses.back(),
                 OrderServerClient::ServerReply::Status::ConnectionFailure);
        QCOMPARE(m_wizard->statuses.front(),
                 OrderServerClient::ServerReply::Status::ConnectionFailure);
        QCOMPARE(hook.count(), 0);
        QCOMPARE(sessionRequests(m_server), 1);
        QVERIFY(!m_dialog->isVisible());
    }

    void closingTheWindowDuringTheWaitIsClean()
    {
        platform::AlertTestHook hook;
        QElapsedTimer sinceClose;
        onceTheServerHoldsTheRequest(m_server, this, [&] {
            sinceClose.start();
            // What the window's close button delivers.
            QCloseEvent event;
            QCoreApplication::sendEvent(m_dialog.get(), &event);
        });
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(sinceClose.isValid());
        QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
        QCOMPARE(hook.count(), 0);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(!m_wizard->client.requestWaiting());
        // The window goes while the server still holds the reply.
        m_dialog.reset();
        QVERIFY(!m_wizard->client.abortRequest());
    }

private:
    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<SendingWizard> m_wizard;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

JORV_QTEST_MAIN(OrderWaitTest)
#include "OrderWaitTest.moc"
