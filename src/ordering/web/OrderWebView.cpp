/*
 * Turns what the web engine does in one view into calls on the order's delegate. The page half
 * answers the engine's questions (certificates, script dialogs, new windows, navigations) through
 * its view, and the view half watches loads with a single-shot timer. Each navigation passes
 * acceptNavigationRequest, which asks the view's mayShow; a load then runs from onLoadStarted to
 * onLoadFinished, or to onLoadTimeout, which stops it. Delegate and view are held by reference, so
 * both must stay alive while the engine can still call.
 */
#include "ordering/web/OrderWebView.h"

#include "ordering/web/OrderWebLog.h"

#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

#include <algorithm>

namespace ordering {

OrderWebPage::OrderWebPage(QWebEngineProfile* profile, OrderWebView& view)
    : QWebEnginePage(profile, &view)
    , m_view(view)
{
    // A page asks for a new window only on the user's click (a script's window.open otherwise is
    // blocked), and each click asks for one at most.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Card data goes only to servers whose certificate the user's trust store accepts.
    connect(this, &QWebEnginePage::certificateError, this,
            [this](QWebEngineCertificateError error) {
                // The view's name is read when the error comes, not when the page is built: the
                // view makes its page in its constructor, before anyone has named it.
                m_view.delegate().webLog().warning(
                    QStringLiteral("Web page refused: certificate error %1 (%2) in %3")
                        .arg(int(error.type()))
                        .arg(OrderWebLog::schemeOf(error.url()), m_view.objectName()));
                error.rejectCertificate();
            });
    connect(this, &QWebEnginePage::newWindowRequested, this, &OrderWebPage::onNewWindowRequested);
}

void OrderWebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    m_view.delegate().runJavaScriptAlertPanelWithMessage(m_view, message);
}

bool OrderWebPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    return m_view.delegate().runJavaScriptConfirmPanelWithMessage(m_view, message);
}

bool OrderWebPage::javaScriptPrompt(const QUrl&, const QString& message,
                                    const QString& defaultValue, QString* result)
{
    const std::optional<QString> answer = m_view.delegate().runJavaScriptTextInputPanelWithPrompt(
        m_view, message, defaultValue);
    // The return value tells the page OK from Cancel, so an empty text that was confirmed still
    // returns true, while no answer returns false and leaves `result` untouched.
    if (answer && result)
        *result = *answer;
    return answer.has_value();
}

QWebEnginePage* OrderWebPage::createWindow(WebWindowType)
{
    // A window without a page loads nothing: its request (newWindowRequested) names its address.
    return nullptr;
}

void OrderWebPage::onNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    m_view.delegate().createWebViewWithRequest(m_view, request.requestedUrl(),
                                               request.isUserInitiated());
}

void OrderWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString&,
                                            int, const QString&)
{
    static const char* const levels[] = {"information", "warning", "error"};
    // Keeps the index inside the three names whatever level the engine passes: 1 gives "warning",
    // and a level of 5 would give "error".
    const int index = std::clamp(int(level), 0, 2);
    m_view.delegate().webLog().info(QStringLiteral("A page's console message (%1) not logged in %2")
                                        .arg(QLatin1String(levels[index]), m_view.objectName()));
}

bool OrderWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Frames inside a page are refused as well, but only a refusal of the main frame is reported
    // to the delegate, which may show an alert for it.
    if (!m_view.mayShow(url)) {
        if (isMainFrame)
            m_view.delegate().refusedInsecureAddress(m_view, url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

OrderWebView::OrderWebView(QWebEngineProfile* profile, IWebViewDelegate& delegate, QWidget* parent)
    : QWebEngineView(parent)
    , m_delegate(delegate)
    , m_loadTimer(new QTimer(this))
{
    // The page is a child of this view and keeps a reference to it, so it goes with the view.
    setPage(new OrderWebPage(profile, *this));
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &OrderWebView::onLoadTimeout);
    connect(this, &QWebEngineView::loadStarted, this, &OrderWebView::onLoadStarted);
    connect(this, &QWebEngineView::loadFinished, this, &OrderWebView::onLoadFinished);
}

bool OrderWebView::mayShow(const QUrl& address) const
{
    // The local page must match exactly, so the same file with a query or fragment is refused.
    // Without the isEmpty test an empty address would equal an unset local page and pass.
    return address.scheme().compare(u"https", Qt::CaseInsensitive) == 0
        || address == QUrl(QStringLiteral("about:blank"))
        || address == QUrl(QStringLiteral("about:srcdoc"))
        || (!m_localPage.isEmpty() && address == m_localPage);
}

QString OrderWebView::encodedAddress() const
{
    return QString::fromLatin1(url().toEncoded());
}

void OrderWebView::onLoadStarted()
{
    // Starting a running timer begins its time anew, so each load gets the full time-out. A value
    // set by setLoadTimeout during a load counts from the next start on.
    m_loadTimer->start(m_loadTimeoutMs);
    m_delegate.didStartProvisionalLoadForFrame(*this);
}

void OrderWebView::onLoadFinished(bool ok)
{
    // Stopped before the delegate is told: the delegate may run a dialog, and the timer must not
    // fire for a load that has already ended.
    m_loadTimer->stop();
    if (ok)
        m_delegate.didFinishLoadForFrame(*this);
    else
        m_delegate.webLog().info(QStringLiteral("Web page load failed or stopped: ")
                                 + objectName());
}

void OrderWebView::onLoadTimeout()
{
    // Counted before the signal, so that a slot of loadTimedOut already reads the new number.
    ++m_timedOutLoads;
    m_delegate.webLog().warning(QStringLiteral("Web page load stopped after %1 ms: %2")
                                    .arg(m_loadTimeoutMs)
                                    .arg(objectName()));
    stop();
    emit loadTimedOut();
}

} // namespace ordering
