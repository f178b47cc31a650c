#include "ordering/web/OrderWebViews.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/transport/WebAddresses.h"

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

bool isWebScheme(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// For the log: where an address leads, without its query or user part.
QString logged(const QUrl& address)
{
    return address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

} // namespace

OrderWebViews::OrderWebViews(OrderServerClient& client, IOrderingDialog& dialog,
                             IOrderExportSide& exportSide, const OrderContext& order)
    : m_client(client)
    , m_dialog(dialog)
    , m_exportSide(exportSide)
    , m_order(order)
    , m_profile(std::make_unique<QWebEngineProfile>())
{
    QWebEngineSettings* settings = m_profile->settings();
    // A page never hands an address of another scheme to the desktop by itself.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);

    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPAymentGatwayView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPAymentGatwayView = view;
    m_pPaymentGatwayWebView = makeView(QStringLiteral("m_pPaymentGatwayWebView"), view);
    // Card data goes only to https, whatever the page does.
    m_pPaymentGatwayWebView->setSecureOnly(true);
    // The provider's pages need room; the dialog gives a step what it asks for.
    m_pPaymentGatwayWebView->setMinimumSize(640, 420);
    layout->addWidget(m_pPaymentGatwayWebView);
    // Never shown: it only takes the pages that ask for a new window.
    m_pNewWebView = makeView(QStringLiteral("m_pNewWebView"), view);
    m_pNewWebView->setNewWindowView(true);
    m_pNewWebView->hide();
    view->hide();
    m_dialog.addStep(view);
}

OrderWebViews::~OrderWebViews()
{
    // The pages go before their profile.
    for (const QPointer<OrderWebView>& each : m_views)
        delete each.data();
    delete m_pPAymentGatwayView.data();
}

OrderWebView* OrderWebViews::makeView(const QString& objectName, QWidget* parent)
{
    auto* view = new OrderWebView(m_profile.get(), *this, parent);
    view->setObjectName(objectName);
    view->setLoadTimeout(m_loadTimeoutMs);
    return view;
}

OrderWebView* OrderWebViews::createWebView(const QString& objectName, QWidget* parent)
{
    OrderWebView* view = makeView(objectName, parent);
    m_views.emplace_back(view);
    return view;
}

void OrderWebViews::setLoadTimeout(int milliseconds)
{
    m_loadTimeoutMs = milliseconds;
    for (OrderWebView* view : {m_pPaymentGatwayWebView.data(), m_pNewWebView.data()})
        if (view)
            view->setLoadTimeout(milliseconds);
    for (const QPointer<OrderWebView>& each : m_views)
        if (each)
            each->setLoadTimeout(milliseconds);
}

bool OrderWebViews::loadRequestInWebView(const QString& address, OrderWebView* webview)
{
    if (!webview)
        return false;
    const QUrl url(address);
    // Card data goes only to https.
    if (webview == m_pPaymentGatwayWebView && url.scheme().toLower() != u"https") {
        qCWarning(lcOrdering).noquote() << "Payment page refused, not https:" << logged(url);
        Alert::error(QStringLiteral("BAD_URL")).run();
        return false;
    }
    if (!url.isValid()) {
        qCWarning(lcOrdering).noquote() << "Web page address not valid:" << webview->objectName();
        return false;
    }
    qCInfo(lcOrdering).noquote() << "Loading" << logged(url) << "in" << webview->objectName();
    webview->load(url);
    return true;
}

bool OrderWebViews::loadWebviewWithHTMLFile(OrderWebView* webview, const QString& fileName)
{
    const QString path = LocalPages::pagePath(fileName);
    if (path.isEmpty())
        return false;
    return loadRequestInWebView(QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()), webview);
}

QString OrderWebViews::removeAmpSignFromURL(const QString& text)
{
    return web::removeAmpSignFromURL(text);
}

bool OrderWebViews::openPaymentPage()
{
    m_dialog.setWindowTitle(
        Strings::localized(QStringLiteral("OOS_PAYMENT_INFORMATION_WINDOW_TITLE")));
    m_dialog.showStep(m_pPAymentGatwayView);
    return loadRequestInWebView(m_pStrFormBasedPaymentURL, m_pPaymentGatwayWebView);
}

void OrderWebViews::onSuccessful()
{
    qCInfo(lcOrdering) << "Payment successful";
    if (m_order.option == 2) {
        m_exportSide.setDiscPathControlsShown(false);
        if (m_pPAymentGatwayView)
            m_pPAymentGatwayView->hide();
        // The disc order sends the order finish itself.
        m_exportSide.startCDDVDWriting();
        return;
    }
    const OrderRequests requests(m_client.requestSession());
    const OrderServerClient::ServerReply reply = m_client.sendRequest(
        requests.getOrderFinishRequest(m_strAccountInfo));
    if (!reply.ok()) {
        qCWarning(lcOrdering) << "Can't Establish connection.";
        return;
    }
    if (!m_client.writeServerResponseInFile(QStringLiteral("OrderFinish.xml"), reply.text))
        return;
    if (OrderServerClient::readXML(reply.text, QStringLiteral("errorcode")).value_or(QString())
        != u"0") {
        qCWarning(lcOrdering).noquote()
            << Strings::format(QStringLiteral("\nERROR In Order Finish : %@ \n"),
                               {OrderServerClient::readXML(reply.text, QStringLiteral("errortext"))
                                    .value_or(QString())});
        onFailure();
        return;
    }
    // Its reply is not looked at.
    m_client.sendRequest(requests.getEndSessionRequest(QStringLiteral("normal")));
    if (m_pPAymentGatwayView)
        m_pPAymentGatwayView->hide();
    if (setONLineMailOrderConfirmmationView)
        setONLineMailOrderConfirmmationView();
}

void OrderWebViews::onFailure()
{
    qCInfo(lcOrdering) << "Payment failed";
    Alert::error(QStringLiteral("COS_MSG_PAYMENTINFO_INVALID")).run();
    if (m_pPaymentGatwayWebView)
        m_pPaymentGatwayWebView->history()->back();
}

void OrderWebViews::didStartProvisionalLoadForFrame(OrderWebView& sender)
{
    qCDebug(lcOrdering) << "Web page load started:" << sender.objectName();
    // A new page may show its alerts again.
    m_pageAlerts.erase(&sender);
    m_silencedPages.erase(&sender);
}

void OrderWebViews::refusedInsecureAddress(OrderWebView& sender, const QUrl& address)
{
    qCWarning(lcOrdering).noquote()
        << "Payment page left https, refused:" << logged(address) << "in" << sender.objectName();
    Alert::error(QStringLiteral("OOS_PAYMENT_PAGE_NOT_SECURE")).run();
}

void OrderWebViews::didFinishLoadForFrame(OrderWebView& sender)
{
    qCDebug(lcOrdering) << "Web page loaded:" << sender.objectName();
    if (&sender == m_pPaymentGatwayWebView) {
        const web::ReachedAddress reached = web::splitReachedAddress(sender.encodedAddress());
        if (reached.query)
            m_strAccountInfo = OrderRequests::encodeCharecter(*reached.query);
        if (web::isEndAddress(reached.address, m_pStrURLFailuer))
            onFailure();
        else if (web::isEndAddress(reached.address, m_pStrURLSuccess))
            onSuccessful();
        return;
    }
    // A new window's first blank page is not its address yet.
    if (m_blCreateWebViewInNewWindow && sender.url() != QUrl(QStringLiteral("about:blank"))) {
        m_blCreateWebViewInNewWindow = false;
        openInBrowser(sender.url());
    }
}

void OrderWebViews::runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message)
{
    if (m_silencedPages.count(&sender)) {
        qCInfo(lcOrdering) << "A page's alert not shown: the user stopped its messages";
        return;
    }
    const QUrl page = sender.url();
    // The page's text as it is: never a format, never a key, never markup.
    const QString title = Strings::format(QStringLiteral("%@://%@"), {page.scheme(), page.host()});
    platform::AlertRequest request = Alert::message(AlertStyle::Critical, title,
                                                    QStringLiteral("OOS_PAGE_MESSAGE"), {message});
    // From its second alert on, a page's alert offers to show none of its messages any more, so
    // that a page that alerts without end never holds the window.
    const bool offerToStop = ++m_pageAlerts[&sender] >= 2;
    if (offerToStop)
        request.withButtons(QStringLiteral("OK"), QStringLiteral("OOS_STOP_PAGE_MESSAGES"));
    if (request.run() == Alert::AlternateReturn && offerToStop)
        m_silencedPages.insert(&sender);
}

QWebEnginePage* OrderWebViews::createWebViewWithRequest(OrderWebView& sender)
{
    qCInfo(lcOrdering) << "New window asked by" << sender.objectName();
    if (!m_pNewWebView)
        return nullptr;
    m_blCreateWebViewInNewWindow = true;
    webViewShow(*m_pNewWebView);
    return m_pNewWebView->page();
}

bool OrderWebViews::acceptNewWindowAddress(OrderWebView&, const QUrl& address)
{
    if (isWebScheme(address) || address == QUrl(QStringLiteral("about:blank")))
        return true;
    qCWarning(lcOrdering).noquote()
        << "New window dropped: no web page:" << address.scheme() << "address";
    m_blCreateWebViewInNewWindow = false;
    return false;
}

void OrderWebViews::webViewShow(OrderWebView& sender)
{
    qCDebug(lcOrdering) << "New window shown in" << sender.objectName();
}

void OrderWebViews::openInBrowser(const QUrl& address)
{
    if (!isWebScheme(address)) {
        qCWarning(lcOrdering).noquote()
            << "New window dropped: no web page:" << address.scheme() << "address";
        return;
    }
    qCInfo(lcOrdering).noquote() << "Opening in the browser:" << logged(address);
    if (!platform::ProgramLauncher::openWebAddress(address))
        qCWarning(lcOrdering) << "The browser could not be started";
}

} // namespace ordering
