// The order dialog's web views and their delegate: the payment page in its step view, the hidden
// view that takes pages asking for a new window, and any further view (terms, order links) made
// on the same off-the-record profile. Watches the addresses the payment page reaches and finishes
// the order after a successful payment.
#pragma once

#include "ordering/web/OrderWebView.h"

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
    OrderWebView* newWindowView() const { return m_pNewWebView; }
    // Of every view made so far and later.
    void setLoadTimeout(int milliseconds);

    // loadRequestInWebView:webview:. The payment web view loads only https addresses: any other
    // shows "Error" / "BAD_URL" and loads nothing. False when nothing was loaded.
    bool loadRequestInWebView(const QString& address, OrderWebView* webview);
    // loadWebviewWithHTMLFile:strHTMLFile:: the file of that name in the folder of the programs,
    // or "Error" with its path and "IDS_FILENOT_FOUND"; the view then keeps its page.
    bool loadWebviewWithHTMLFile(OrderWebView* webview, const QString& fileName);
    static QString removeAmpSignFromURL(const QString& text);

    // The payment page's state 2: title "OOS_PAYMENT_INFORMATION_WINDOW_TITLE", the payment view
    // shown, m_pStrFormBasedPaymentURL loaded.
    bool openPaymentPage();

    void onSuccessful();
    void onFailure();

    // IWebViewDelegate.
    void didStartProvisionalLoadForFrame(OrderWebView& sender) override;
    void didFinishLoadForFrame(OrderWebView& sender) override;
    void runJavaScriptAlertPanelWithMessage(OrderWebView& sender, const QString& message) override;
    QWebEnginePage* createWebViewWithRequest(OrderWebView& sender) override;
    bool acceptNewWindowAddress(OrderWebView& sender, const QUrl& address) override;
    void refusedInsecureAddress(OrderWebView& sender, const QUrl& address) override;
    void webViewShow(OrderWebView& sender);

    // Set by the order declaration: the payment page and the two end addresses.
    QString m_pStrFormBasedPaymentURL;
    QString m_pStrURLSuccess;
    QString m_pStrURLFailuer;
    // The escaped query of the last address the payment page reached; sent by the order finish.
    std::optional<QString> m_strAccountInfo;
    // A page asked for a new window whose address is still to be opened in the browser.
    bool m_blCreateWebViewInNewWindow = false;

    // setONLineMailOrderConfirmmationView: the wizard's order confirmation after a paid order
    // (options 3 and 4).
    std::function<void()> setONLineMailOrderConfirmmationView;

private:
    OrderWebView* makeView(const QString& objectName, QWidget* parent);
    void openInBrowser(const QUrl& address);

    OrderServerClient& m_client;
    IOrderingDialog& m_dialog;
    IOrderExportSide& m_exportSide;
    const OrderContext& m_order;
    // Off the record: cookies and cache live in memory only, as long as this object.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWidget> m_pPAymentGatwayView;
    QPointer<OrderWebView> m_pPaymentGatwayWebView;
    QPointer<OrderWebView> m_pNewWebView;
    std::vector<QPointer<OrderWebView>> m_views;
    int m_loadTimeoutMs = OrderWebView::kLoadTimeoutMs;
    // The script alerts of the page each view shows (counted from its load), and the views whose
    // page the user asked to show no more.
    std::map<const OrderWebView*, int> m_pageAlerts;
    std::set<const OrderWebView*> m_silencedPages;
};

} // namespace ordering
