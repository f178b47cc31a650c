// One web view of the order dialog (payment page, terms, order links, the hidden page of a new
// window): a QWebEngineView over an OrderWebPage that reports to a delegate, and a timer that
// stops a load still running after the load time-out.
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class QTimer;
class QWebEngineProfile;

namespace ordering {

class OrderWebView;

// What the web views report; OrderWebViews answers.
class IWebViewDelegate {
public:
    virtual ~IWebViewDelegate() = default;
    virtual void didStartProvisionalLoadForFrame(OrderWebView& sender) = 0;
    // A page finished loading (not a failed or stopped load).
    virtual void didFinishLoadForFrame(OrderWebView& sender) = 0;
    virtual void runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message)
        = 0;
    // The page asks for a new window: the page that takes it, or null to refuse.
    virtual QWebEnginePage* createWebViewWithRequest(OrderWebView& sender) = 0;
    // A new window's page asks to go to the address; false refuses the navigation.
    virtual bool acceptNewWindowAddress(OrderWebView& sender, const QUrl& address) = 0;
    // The secure view's page tried to go to an address that is not https; it stays where it is.
    virtual void refusedInsecureAddress(OrderWebView& sender, const QUrl& address) = 0;
};

class OrderWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    OrderWebPage(QWebEngineProfile* profile, OrderWebView& view);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    OrderWebView& m_view;
};

class OrderWebView : public QWebEngineView {
    Q_OBJECT
public:
    // The time a load may take before it is stopped.
    static constexpr int kLoadTimeoutMs = 120000;

    OrderWebView(QWebEngineProfile* profile, IWebViewDelegate& delegate, QWidget* parent = nullptr);

    IWebViewDelegate& delegate() const { return m_delegate; }
    void setLoadTimeout(int milliseconds) { m_loadTimeoutMs = milliseconds; }
    int loadTimeout() const { return m_loadTimeoutMs; }
    // The hidden view of new windows: its navigations are checked before they load.
    void setNewWindowView(bool newWindow) { m_newWindowView = newWindow; }
    bool isNewWindowView() const { return m_newWindowView; }
    // A view that goes only to https (the payment view): every navigation of it, whether a link,
    // a redirect, a form or a script made it, to any other address is refused.
    void setSecureOnly(bool secureOnly) { m_secureOnly = secureOnly; }
    bool isSecureOnly() const { return m_secureOnly; }
    // Loads ended by the time-out, for the log and the tests.
    int timedOutLoads() const { return m_timedOutLoads; }

    // The page's address as the engine holds it, encoded (the query as the page wrote it).
    QString encodedAddress() const;

signals:
    // A load was stopped after the time-out.
    void loadTimedOut();

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onLoadTimeout();

    IWebViewDelegate& m_delegate;
    QTimer* m_loadTimer;
    int m_loadTimeoutMs = kLoadTimeoutMs;
    bool m_newWindowView = false;
    bool m_secureOnly = false;
    int m_timedOutLoads = 0;
};

} // namespace ordering
