#include "ordering/web/OrderWebView.h"

#include "ordering/transport/OrderingLog.h"

#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

namespace ordering {

OrderWebPage::OrderWebPage(QWebEngineProfile* profile, OrderWebView& view)
    : QWebEnginePage(profile, &view)
    , m_view(view)
{
    // A page opens a new window only on the user's click (a script's window.open otherwise is
    // blocked), and each click opens one at most.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Card data goes only to servers whose certificate the user's trust store accepts.
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        qCWarning(lcOrdering).noquote()
            << "Web page refused: certificate error" << error.type() << "for"
            << error.url().toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        error.rejectCertificate();
    });
}

void OrderWebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    m_view.delegate().runJavaScriptAlertPanelWithMessage(m_view, message);
}

QWebEnginePage* OrderWebPage::createWindow(WebWindowType)
{
    return m_view.delegate().createWebViewWithRequest(m_view);
}

bool OrderWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The engine's own empty frames aside, a secure view goes to https only.
    if (m_view.isSecureOnly() && url.scheme().compare(u"https", Qt::CaseInsensitive) != 0
        && url != QUrl(QStringLiteral("about:blank"))
        && url != QUrl(QStringLiteral("about:srcdoc"))) {
        if (isMainFrame)
            m_view.delegate().refusedInsecureAddress(m_view, url);
        return false;
    }
    if (isMainFrame && m_view.isNewWindowView()
        && !m_view.delegate().acceptNewWindowAddress(m_view, url))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

OrderWebView::OrderWebView(QWebEngineProfile* profile, IWebViewDelegate& delegate, QWidget* parent)
    : QWebEngineView(parent)
    , m_delegate(delegate)
    , m_loadTimer(new QTimer(this))
{
    setPage(new OrderWebPage(profile, *this));
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &OrderWebView::onLoadTimeout);
    connect(this, &QWebEngineView::loadStarted, this, &OrderWebView::onLoadStarted);
    connect(this, &QWebEngineView::loadFinished, this, &OrderWebView::onLoadFinished);
}

QString OrderWebView::encodedAddress() const
{
    return QString::fromLatin1(url().toEncoded());
}

void OrderWebView::onLoadStarted()
{
    m_loadTimer->start(m_loadTimeoutMs);
    m_delegate.didStartProvisionalLoadForFrame(*this);
}

void OrderWebView::onLoadFinished(bool ok)
{
    m_loadTimer->stop();
    if (ok)
        m_delegate.didFinishLoadForFrame(*this);
    else
        qCInfo(lcOrdering) << "Web page load failed or stopped:" << objectName();
}

void OrderWebView::onLoadTimeout()
{
    ++m_timedOutLoads;
    qCWarning(lcOrdering) << "Web page load stopped after" << m_loadTimeoutMs
                          << "ms:" << objectName();
    stop();
    emit loadTimedOut();
}

} // namespace ordering
