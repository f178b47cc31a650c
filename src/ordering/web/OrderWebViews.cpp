/*
 * Runs the payment part of an order in web views that share one guarded profile. openPaymentPage
 * shows the step and loads the payment address; each page that finishes there comes back through
 * didFinishLoadForFrame, which keeps its query and compares its address with the two end
 * addresses, leading to onSuccessful or onFailure. The addresses and the confirmation callback are
 * public members to be set before the page is opened. Dialogs caused by pages pass through
 * nextPageDialog, which counts them per view and holds them back once the user has stopped them.
 */
#include "ordering/web/OrderWebViews.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/transport/WebAddresses.h"
#include "ordering/web/GuardedWebEngine.h"
#include "ordering/web/PagePromptDialog.h"
#include "ordering/web/SecureRequestInterceptor.h"
#include "ordering/webgate/WebTrafficGate.h"

#include "export/order/IOrderExportSide.h"
#include "export/order/IOrderingDialog.h"
#include "export/order/LocalPages.h"
#include "export/order/OrderContext.h"
#include "platform/Alert.h"
#include "platform/ProgramLauncher.h"
#include "platform/Strings.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace ordering {
namespace {

using platform::Alert;
using platform::AlertStyle;
using platform::Strings;

// An empty or relative address has no scheme, so it counts as not https.
bool isHttps(const QUrl& address)
{
    return address.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

// For the log: where an address leads, without its query or user part.
QString logged(const QUrl& address)
{
    return address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

} // namespace

// The initialisers follow the order of the members: the guard is handed m_log, so the log must
// exist before it, and on the way out the profile goes before the guard it points to. The guard is
// installed before makeView is first called, so no view exists that could send a request past it.
OrderWebViews::OrderWebViews(OrderServerClient& client, IOrderingDialog& dialog,
                             IOrderExportSide& exportSide, const OrderContext& order)
    : m_client(client)
    , m_dialog(dialog)
    , m_exportSide(exportSide)
    , m_order(order)
    , m_requestGuard(std::make_unique<SecureRequestInterceptor>(m_log, webTrafficGate()))
    , m_profile(makeGuardedProfile())
{
    // Nothing any page of the order asks for leaves in clear, whichever view shows it.
    m_profile->setUrlRequestInterceptor(m_requestGuard.get());
    // This object is no QObject and the connection has no context object, so Qt can't cut it by
    // itself. The handle is kept for the destructor, as the lambda would otherwise be called with
    // a dangling `this`.
    m_gateRefusals = QObject::connect(&webTrafficGate(), &WebTrafficGate::refused,
                                      [this](WebTrafficGate::Refusal why) { gateRefused(why); });
    QWebEngineSettings* settings = m_profile->settings();
    // A page never hands an address of another scheme to the desktop by itself.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // These two concern pages loaded from disk, such as those of loadWebviewWithHTMLFile: their
    // content reaches neither remote addresses nor other local files.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);

    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPAymentGatwayView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Kept as a QPointer, because the dialog may delete the step view first; the pointer is then
    // null, and the code that uses it later tests for that.
    m_pPAymentGatwayView = view;
    m_pPaymentGatwayWebView = makeView(QStringLiteral("m_pPaymentGatwayWebView"), view);
    // The provider's pages need room; the dialog gives a step what it asks for.
    m_pPaymentGatwayWebView->setMinimumSize(640, 420);
    layout->addWidget(m_pPaymentGatwayWebView);
    view->hide();
    m_dialog.addStep(view);
}

OrderWebViews::~OrderWebViews()
{
    // Cut first, so that no refusal is reported to an object that is being taken down.
    QObject::disconnect(m_gateRefusals);
    // The pages go before their profile.
    for (const QPointer<OrderWebView>& each : m_views)
        delete each.data();
    // Takes the payment web view with it as its child. That view is not in m_views, and a view the
    // dialog has already deleted is null here, where delete does nothing.
    delete m_pPAymentGatwayView.data();
}

OrderWebView* OrderWebViews::makeView(const QString& objectName, QWidget* parent)
{
    // Needs the profile and m_loadTimeoutMs, so it may run in the constructor only once the
    // profile is set up.
    auto* view = new OrderWebView(m_profile.get(), *this, parent);
    view->setObjectName(objectName);
    view->setLoadTimeout(m_loadTimeoutMs);
    return view;
}

OrderWebView* OrderWebViews::createWebView(const QString& objectName, QWidget* parent)
{
    OrderWebView* view = makeView(objectName, parent);
    // Remembered for setLoadTimeout and the destructor. An entry whose view was deleted elsewhere
    // stays in the list as null.
    m_views.emplace_back(view);
    return view;
}

void OrderWebViews::setLoadTimeout(int milliseconds)
{
    // Kept for the views that makeView builds later. The payment view is set on its own because
    // m_views holds only the views of createWebView.
    m_loadTimeoutMs = milliseconds;
    if (m_pPaymentGatwayWebView)
        m_pPaymentGatwayWebView->setLoadTimeout(milliseconds);
    for (const QPointer<OrderWebView>& each : m_views)
        if (each)
            each->setLoadTimeout(milliseconds);
}

bool OrderWebViews::loadRequestInWebView(const QString& address, OrderWebView* webview)
{
    if (!webview)
        return false;
    const QUrl url(address);
    // Card data, and whatever else a page of the order carries, goes only to https.
    if (!isHttps(url)) {
        qCWarning(lcOrdering).noquote()
            << "Web page refused, not https:" << logged(url) << "in" << webview->objectName();
        Alert::error(QStringLiteral("BAD_URL")).run();
        return false;
    }
    if (!url.isValid()) {
        qCWarning(lcOrdering).noquote() << "Web page address not valid:" << webview->objectName();
        return false;
    }
    qCInfo(lcOrdering).noquote() << "Loading" << logged(url) << "in" << webview->objectName();
    // The load runs on after this returns, so true means only that it was started. Its end arrives
    // at didFinishLoadForFrame, or as a log line of the view when it fails.
    webview->load(url);
    return true;
}

bool OrderWebViews::loadWebviewWithHTMLFile(OrderWebView* webview, const QString& fileName)
{
    if (!webview)
        return false;
    const QString path = LocalPages::pagePath(fileName);
    if (path.isEmpty())
        return false;
    const QUrl page = QUrl::fromLocalFile(path);
    qCInfo(lcOrdering).noquote() << "Loading" << logged(page) << "in" << webview->objectName();
    // Must come before the load: the page asks mayShow for this very address and would refuse a
    // file that is not yet the view's local page. It also replaces the earlier local page, which
    // the view may then no longer show.
    webview->setLocalPage(page);
    webview->load(page);
    return true;
}

QString OrderWebViews::removeAmpSignFromURL(const QString& text)
{
    return web::removeAmpSignFromURL(text);
}

bool OrderWebViews::openPaymentPage()
{
    m_dialog.setWindowTitle(
        Strings::localized(QStringLiteral("OOS_PAYMENT_INFORMATION_WINDOW_TITLE")));
    // The step is shown before the load is tried, so it stays in front even when the address is
    // refused and false is returned.
    m_dialog.showStep(m_pPAymentGatwayView);
    return loadRequestInWebView(m_pStrFormBasedPaymentURL, m_pPaymentGatwayWebView);
}

void OrderWebViews::onSuccessful()
{
    m_log.info(QStringLiteral("Payment successful"));
    // With option 2 no finish request is sent from here: the writing is started and the method
    // ends, without the end of the session or the confirmation callback below.
    if (m_order.option == 2) {
        m_exportSide.setDiscPathControlsShown(false);
        if (m_pPAymentGatwayView)
            m_pPAymentGatwayView->hide();
        // The disc order sends the order finish itself.
        m_exportSide.startCDDVDWriting();
        return;
    }
    // The steps build on each other: the finish request carries m_strAccountInfo, its reply is
    // saved as OrderFinish.xml, and only a reply with error code "0" lets the session be ended and
    // the confirmation be shown.
    const OrderRequests requests(m_client.requestSession());
    const OrderServerClient::ServerReply reply = m_client.sendRequest(
        requests.getOrderFinishRequest(m_strAccountInfo));
    if (!reply.ok()) {
        m_log.warning(QStringLiteral("Can't Establish connection."));
        return;
    }
    if (!m_client.writeServerResponseInFile(QStringLiteral("OrderFinish.xml"), reply.text))
        return;
    // A reply without an errorcode element reads as an empty string, which is not "0", so it is
    // handled as a failure just like a code the server did send.
    if (OrderServerClient::readXML(reply.text, QStringLiteral("errorcode")).value_or(QString())
        != u"0") {
        m_log.warning(
            Strings::format(QStringLiteral("\nERROR In Order Finish : %@ \n"),
                            {OrderServerClient::readXML(reply.text, QStringLiteral("errortext"))
                                 .value_or(QString())}));
        onFailure();
        return;
    }
    // Its reply is not looked at.
    m_client.sendRequest(requests.getEndSessionRequest(QStringLiteral("normal")));
    if (m_pPAymentGatwayView)
        m_pPAymentGatwayView->hide();
    // An unset callback is skipped, since calling an empty std::function throws.
    if (setONLineMailOrderConfirmmationView)
        setONLineMailOrderConfirmmationView();
}

void OrderWebViews::onFailure()
{
    m_log.info(QStringLiteral("Payment failed"));
    // Without the payment view there is no page to count the alert against and none to go back
    // from, so the alert is shown directly.
    if (!m_pPaymentGatwayWebView) {
        Alert::error(QStringLiteral("COS_MSG_PAYMENTINFO_INVALID")).run();
        return;
    }
    // A page may reach its failure address again and again: its alert is one of the page's
    // dialogs.
    runPageAlert(*m_pPaymentGatwayWebView,
                 Alert::error(QStringLiteral("COS_MSG_PAYMENTINFO_INVALID")), "failure");
    // Tested again because the view may have gone while the alert was open. Going back happens
    // even when the alert was held back, so the user leaves the failure page either way.
    if (m_pPaymentGatwayWebView)
        m_pPaymentGatwayWebView->history()->back();
}

void OrderWebViews::gateRefused(WebTrafficGate::Refusal why)
{
    // Each reason has one fixed text without any detail of the connection, so repeated refusals
    // are counted as one line in the log.
    switch (why) {
    case WebTrafficGate::Refusal::NotATunnel:
        m_log.warning(QStringLiteral("Web connection refused: a request in clear"));
        break;
    case WebTrafficGate::Refusal::NotAllowed:
        m_log.warning(QStringLiteral("Web connection refused: no filtered request went there"));
        break;
    case WebTrafficGate::Refusal::NotTls:
        m_log.warning(QStringLiteral("Web connection cut: it sent something else than TLS"));
        break;
    case WebTrafficGate::Refusal::Unreachable:
        m_log.warning(QStringLiteral("Web connection failed: its host could not be reached"));
        break;
    }
}

void OrderWebViews::didStartProvisionalLoadForFrame(OrderWebView& sender)
{
    m_log.info(QStringLiteral("Web page load started: ") + sender.objectName());
}

void OrderWebViews::refusedInsecureAddress(OrderWebView& sender, const QUrl& address)
{
    m_log.warning(QStringLiteral("Web page left https, refused (%1) in %2")
                      .arg(OrderWebLog::schemeOf(address), sender.objectName()));
    // The designer's own pages are told nothing: only the payment page's tries are the user's
    // concern.
    if (&sender != m_pPaymentGatwayWebView)
        return;
    // Counted together with the page's script dialogs, so a page that tries again and again soon
    // offers the button that stops its messages.
    runPageAlert(sender, Alert::error(QStringLiteral("OOS_PAYMENT_PAGE_NOT_SECURE")), "refusal");
}

void OrderWebViews::didFinishLoadForFrame(OrderWebView& sender)
{
    m_log.info(QStringLiteral("Web page loaded: ") + sender.objectName());
    // Only the payment view can end the order: a terms page or an order link that reaches one of
    // the end addresses changes nothing.
    if (&sender != m_pPaymentGatwayWebView)
        return;
    const web::ReachedAddress reached = web::splitReachedAddress(sender.encodedAddress());
    // Stored before the end addresses are compared, because onSuccessful sends it with the order
    // finish. A page without a query leaves the value of an earlier page in place.
    if (reached.query)
        m_strAccountInfo = OrderRequests::encodeCharecter(*reached.query);
    // Failure is tested first, so an address that matches both ends counts as failed and no order
    // finish is sent.
    if (web::isEndAddress(reached.address, m_pStrURLFailuer))
        onFailure();
    else if (web::isEndAddress(reached.address, m_pStrURLSuccess))
        onSuccessful();
}

// Has three results. For a view's first dialog the count becomes 1 and the result is false: show
// it without the stop button. For the second it becomes 2 and the result is true: show it with the
// button. After a stop it is nullopt: show nothing. Callers must test for a value before they read
// it, and each call that isn't held back counts as one dialog, so call it once per dialog.
std::optional<bool> OrderWebViews::nextPageDialog(const OrderWebView& view, const char* what)
{
    if (m_stoppedPageDialogs.count(&view)) {
        m_log.info(QStringLiteral("A page's %1 not shown: the user stopped its messages in %2")
                       .arg(QLatin1String(what), view.objectName()));
        return std::nullopt;
    }
    // From the second on, so that a page that causes dialogs without end never holds the window.
    return ++m_pageDialogs[&view] >= 2;
}

void OrderWebViews::stopPageDialogs(const OrderWebView& view)
{
    m_log.info(QStringLiteral("The user stopped the messages of the pages in ")
               + view.objectName());
    // Nothing takes a view out of this set again, so the stop also holds for the pages it loads
    // later.
    m_stoppedPageDialogs.insert(&view);
}

void OrderWebViews::runPageAlert(const OrderWebView& view, platform::AlertRequest request,
                                 const char* what)
{
    const std::optional<bool> offerToStop = nextPageDialog(view, what);
    if (!offerToStop)
        return;
    if (*offerToStop)
        request.withButtons(QStringLiteral("OK"), QStringLiteral("OOS_STOP_PAGE_MESSAGES"));
    // The stop button is the second one, hence AlternateReturn. The answer counts as a stop only
    // when that button was offered.
    if (request.run() == Alert::AlternateReturn && *offerToStop)
        stopPageDialogs(view);
}

QString OrderWebViews::pageDialogTitle(const OrderWebView& view)
{
    const QUrl page = view.url();
    // The page's text as it is: never a format, never a key, never markup.
    return Strings::format(QStringLiteral("%@://%@"), {page.scheme(), page.host()});
}

void OrderWebViews::runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message)
{
    runPageAlert(sender,
                 Alert::message(AlertStyle::Critical, pageDialogTitle(sender),
                                QStringLiteral("OOS_PAGE_MESSAGE"), {message}),
                 "alert");
}

bool OrderWebViews::runJavaScriptConfirmPanelWithMessage(OrderWebView& sender,
                                                         const QString& message)
{
    const std::optional<bool> offerToStop = nextPageDialog(sender, "confirmation");
    // A held-back confirmation answers the page as Cancel would, so silence never agrees to
    // anything.
    if (!offerToStop)
        return false;
    platform::AlertRequest request = Alert::message(AlertStyle::Question, pageDialogTitle(sender),
                                                    QStringLiteral("OOS_PAGE_MESSAGE"), {message});
    // The order of the buttons fixes the answers: OK is DefaultReturn, Cancel the second, stop
    // OtherReturn. Unless stopping is offered the third text is empty.
    request.withButtons(QStringLiteral("OK"), QStringLiteral("Cancel"),
                        *offerToStop ? QStringLiteral("OOS_STOP_PAGE_MESSAGES") : QString());
    const int answer = request.run();
    if (answer == Alert::OtherReturn && *offerToStop)
        stopPageDialogs(sender);
    // Only OK gives true; choosing to stop the messages also tells the page no.
    return answer == Alert::DefaultReturn;
}

std::optional<QString> OrderWebViews::runJavaScriptTextInputPanelWithPrompt(
    OrderWebView& sender, const QString& prompt, const QString& defaultText)
{
    const std::optional<bool> offerToStop = nextPageDialog(sender, "question");
    if (!offerToStop)
        return std::nullopt;
    const PagePromptAnswer answer = askPagePrompt(pageDialogTitle(sender), prompt, defaultText,
                                                  *offerToStop, &sender);
    // A stop is recorded and then falls through to the next test, so the page gets nothing, the
    // same as for Cancel.
    if (answer.kind == PagePromptAnswer::Kind::Stopped)
        stopPageDialogs(sender);
    if (answer.kind != PagePromptAnswer::Kind::Answered)
        return std::nullopt;
    return answer.text;
}

void OrderWebViews::createWebViewWithRequest(OrderWebView& sender, const QUrl& address,
                                             bool userInitiated)
{
    m_log.info(QStringLiteral("New window asked by ") + sender.objectName());
    if (!userInitiated) {
        m_log.warning(QStringLiteral("New window dropped: no click asked for it"));
        return;
    }
    // A request that named no address has an empty scheme and is dropped here too.
    if (!isHttps(address) || !address.isValid()) {
        qCWarning(lcOrdering).noquote()
            << "New window dropped: no https page:"
            << address.toDisplayString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo
                                       | QUrl::RemoveFragment);
        return;
    }
    qCInfo(lcOrdering).noquote() << "Opening in the browser:" << logged(address);
    if (!platform::ProgramLauncher::openWebAddress(address))
        qCWarning(lcOrdering) << "The browser could not be started";
}

} // namespace ordering
