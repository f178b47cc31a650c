// One web view of the order dialog (payment page, terms, order links): a QWebEngineView over an
// OrderWebPage that reports to a delegate, and a timer that stops a load still running after the
// load time-out. A view goes to https only, or to the one local page of the programs' folder it
// was given; a page that asks for a new window gets none.
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

class QTimer;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;

namespace ordering {

class OrderWebLog;
class OrderWebView;

// What the web views report; OrderWebViews answers.
class IWebViewDelegate {
public:
    virtual ~IWebViewDelegate() = default;
    // The order's log, which the views write to (OrderWebLog.h: each line once, repeats counted).
    virtual OrderWebLog& webLog() = 0;
    virtual void didStartProvisionalLoadForFrame(OrderWebView& sender) = 0;
    // A page finished loading (not a failed or stopped load).
    virtual void didFinishLoadForFrame(OrderWebView& sender) = 0;
    // The page's script dialogs: alert(), confirm() (true for OK) and prompt() (the text, or
    // nothing for Cancel).
    virtual void runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message)
        = 0;
    virtual bool runJavaScriptConfirmPanelWithMessage(OrderWebView& sender, const QString& message)
        = 0;
    virtual std::optional<QString> runJavaScriptTextInputPanelWithPrompt(OrderWebView& sender,
                                                                         const QString& prompt,
                                                                         const QString& defaultText)
        = 0;
    // The page asked for a new window at the address (empty when it named none); userInitiated:
    // the user's click asked for it. The window gets no page: nothing of it is loaded.
    virtual void createWebViewWithRequest(OrderWebView& sender, const QUrl& address,
                                          bool userInitiated)
        = 0;
    // The view's page tried to go to an address that is neither https nor its local page; it
    // stays where it is.
    virtual void refusedInsecureAddress(OrderWebView& sender, const QUrl& address) = 0;
};

class OrderWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    OrderWebPage(QWebEngineProfile* profile, OrderWebView& view);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                          const QString& defaultValue, QString* result) override;
    // Never a page: a new window's address is learned from its request (onNewWindowRequested).
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // A page's console messages are the page's own text: the log counts them, never shows them.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);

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
    // The local page (a file of the programs' folder) the view may show besides https pages.
    void setLocalPage(const QUrl& page) { m_localPage = page; }
    // Whether the view's page may go to the address: https, the engine's own empty frames, or
    // its local page; every navigation, whatever made it (a link, a redirect, a form, a script),
    // is asked.
    bool mayShow(const QUrl& address) const;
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
    QUrl m_localPage;
    int m_timedOutLoads = 0;
};

} // namespace ordering
