// The order dialog's web views and their delegate: the payment page in its step view and any
// further view (terms, order links) made on the same off-the-record profile, whose requests go out
// over https only. Watches the addresses the payment page reaches and finishes the order after a
// successful payment; opens the https address a page asks a new window for, on a click, in the
// browser; shows the dialogs the pages cause until the user stops them. Its log (OrderWebLog.h)
// writes each line once and counts the repeats; nothing of a page's text reaches it.
#pragma once

#include "ordering/web/OrderWebLog.h"
#include "ordering/web/OrderWebView.h"
#include "ordering/webgate/WebTrafficGate.h"

#include "platform/Alert.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class IOrderExportSide;
class IOrderingDialog;
class QWebEngineProfile;
struct OrderContext;

namespace ordering {

class OrderServerClient;
class SecureRequestInterceptor;

class OrderWebViews final : public IWebViewDelegate {
public:
    // Makes the payment step view (hidden) and adds it to the dialog. The client, the dialog and
    // the order must outlive this object; the views go with the dialog or with this object,
    // whichever ends first.
    OrderWebViews(OrderServerClient& client, IOrderingDialog& dialog, IOrderExportSide& exportSide,
                  const OrderContext& order);
    ~OrderWebViews() override;
    OrderWebViews(const OrderWebViews&) = delete;
    OrderWebViews& operator=(const OrderWebViews&) = delete;

    // A further web view of the dialog on the same profile, with this delegate (the terms page,
    // the order links).
    OrderWebView* createWebView(const QString& objectName, QWidget* parent = nullptr);
    // webView: the payment web view, and the step view that holds it.
    OrderWebView* webView() const { return m_pPaymentGatwayWebView; }
    QWidget* paymentView() const { return m_pPAymentGatwayView; }
    // Of every view made so far and later.
    void setLoadTimeout(int milliseconds);

    // loadRequestInWebView:webview:. A web view loads only https addresses: any other shows
    // "Error" / "BAD_URL" and loads nothing. False when nothing was loaded.
    bool loadRequestInWebView(const QString& address, OrderWebView* webview);
    // loadWebviewWithHTMLFile:strHTMLFile:: the file of that name in the folder of the programs
    // (the view's local page from then on), or "Error" with its path and "IDS_FILENOT_FOUND"; the
    // view then keeps its page.
    bool loadWebviewWithHTMLFile(OrderWebView* webview, const QString& fileName);
    static QString removeAmpSignFromURL(const QString& text);

    // The payment page's state 2: title "OOS_PAYMENT_INFORMATION_WINDOW_TITLE", the payment view
    // shown, m_pStrFormBasedPaymentURL loaded.
    bool openPaymentPage();

    void onSuccessful();
    void onFailure();

    // IWebViewDelegate.
    OrderWebLog& webLog() override { return m_log; }
    void didStartProvisionalLoadForFrame(OrderWebView& sender) override;
    void didFinishLoadForFrame(OrderWebView& sender) override;
    void runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message) override;
    bool runJavaScriptConfirmPanelWithMessage(OrderWebView& sender,
                                              const QString& message) override;
    std::optional<QString> runJavaScriptTextInputPanelWithPrompt(
        OrderWebView& sender, const QString& prompt, const QString& defaultText) override;
    // The address goes to the browser when the user's click asked for it and it is https; any
    // other is dropped with a log line. Nothing of it is loaded here.
    void createWebViewWithRequest(OrderWebView& sender, const QUrl& address,
                                  bool userInitiated) override;
    void refusedInsecureAddress(OrderWebView& sender, const QUrl& address) override;

    // Set by the order declaration: the payment page and the two end addresses.
    QString m_pStrFormBasedPaymentURL;
    QString m_pStrURLSuccess;
    QString m_pStrURLFailuer;
    // The escaped query of the last address the payment page reached; sent by the order finish.
    std::optional<QString> m_strAccountInfo;

    // setONLineMailOrderConfirmmationView: the wizard's order confirmation after a paid order
    // (options 3 and 4).
    std::function<void()> setONLineMailOrderConfirmmationView;

private:
    // Whether the view's next dialog may be shown: nothing once the user stopped them (logged
    // with `what`); else whether it offers to stop them, as every dialog from the view's second
    // on does.
    std::optional<bool> nextPageDialog(const OrderWebView& view, const char* what);
    void stopPageDialogs(const OrderWebView& view);
    // Runs the alert as the view's next dialog: not at all once the user stopped them, offering
    // to stop them from the second on.
    void runPageAlert(const OrderWebView& view, platform::AlertRequest request, const char* what);
    // The title of a page's dialog: the scheme and host of the view's page.
    static QString pageDialogTitle(const OrderWebView& view);
    OrderWebView* makeView(const QString& objectName, QWidget* parent);
    // A connection the gate refused, for the log: why, never where (a page chose it).
    void gateRefused(WebTrafficGate::Refusal why);

    // Goes last: the views and the profile write to it until they are gone.
    OrderWebLog m_log;
    OrderServerClient& m_client;
    IOrderingDialog& m_dialog;
    IOrderExportSide& m_exportSide;
    const OrderContext& m_order;
    // Refuses every request of the profile that would leave in clear; goes after the profile.
    std::unique_ptr<SecureRequestInterceptor> m_requestGuard;
    // Off the record: cookies and cache live in memory only, as long as this object.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWidget> m_pPAymentGatwayView;
    QPointer<OrderWebView> m_pPaymentGatwayWebView;
    std::vector<QPointer<OrderWebView>> m_views;
    int m_loadTimeoutMs = OrderWebView::kLoadTimeoutMs;
    // The dialogs each view's pages caused while the order lasts (whatever page or load), and the
    // views whose dialogs the user stopped.
    std::map<const OrderWebView*, int> m_pageDialogs;
    std::set<const OrderWebView*> m_stoppedPageDialogs;
    QMetaObject::Connection m_gateRefusals;
};

} // namespace ordering
