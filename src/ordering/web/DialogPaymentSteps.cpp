/*
 * Joins the payment methods step and the order's web views behind the interface the wizard uses.
 * One attach call builds both from the same context and creates the terms and order link views;
 * before it, the getters give null, empty or false and the loading calls do nothing. The payment
 * addresses are kept in the web views object, so they have to be set before the payment page is
 * loaded. Printing the terms reports its result through a callback.
 */
#include "ordering/web/DialogPaymentSteps.h"

#include "ordering/payment/PaymentStep.h"
#include "ordering/web/OrderWebViews.h"

#include "export/order/OrderOptionMatrix.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QWebEnginePage>

namespace ordering {

DialogPaymentSteps::DialogPaymentSteps() = default;

// Members are destroyed in reverse order of declaration, which would also end the web views first;
// the explicit resets keep that order even if the fields are rearranged.
DialogPaymentSteps::~DialogPaymentSteps()
{
    m_web.reset();
    m_step.reset();
}

void DialogPaymentSteps::attach(const PaymentContext& context)
{
    // A second call changes nothing: the parts and callbacks of the first context stay in use.
    if (m_step)
        return;
    m_step = std::make_unique<PaymentStep>(context.model, context.dialog, context.exportSide,
                                           context.order);
    m_step->choiceMade = context.choiceMade;
    m_web = std::make_unique<OrderWebViews>(context.client, context.dialog, context.exportSide,
                                            context.order);
    m_terms = m_web->createWebView(QStringLiteral("m_pTermsAndConditionWebView"));
    m_terms->setMinimumHeight(240);
    m_web->setONLineMailOrderConfirmmationView = context.paymentFinished;
    m_orderLink = m_web->createWebView(QStringLiteral("m_pOrderLinkMailWebView"));
    m_orderLink->setMinimumHeight(120);
}

QWidget* DialogPaymentSteps::paymentMethodsView()
{
    return m_step ? m_step->view() : nullptr;
}

QWidget* DialogPaymentSteps::paymentGatewayView()
{
    return m_web ? m_web->paymentView() : nullptr;
}

OrderWebView* DialogPaymentSteps::termsWebView() const
{
    return m_terms;
}

QWidget* DialogPaymentSteps::orderLinkPane()
{
    return m_orderLink;
}

void DialogPaymentSteps::loadOrderLinkPage(const QString& htmlFile)
{
    // The view is held by a QPointer, which turns null when the view is deleted elsewhere, so it
    // is tested apart from the object that created it.
    if (m_web && m_orderLink)
        m_web->loadWebviewWithHTMLFile(m_orderLink, htmlFile);
}

QWidget* DialogPaymentSteps::termsPane()
{
    return m_terms;
}

bool DialogPaymentSteps::createPaymentOptionButtons(bool permitted)
{
    if (!m_step)
        return false;
    m_step->createPaymentOptionButtons(permitted);
    // The answer is read from the step's flag after the buttons have been created, not taken from
    // the argument.
    return m_step->m_blPermitedPayment;
}

void DialogPaymentSteps::onVisaClicked()
{
    if (m_step)
        m_step->onVisaClicked();
}

QString DialogPaymentSteps::selectedPaymentTitle() const
{
    OrderOptionMatrix* matrix = m_step ? m_step->m_pRdoBtnPaymentMethods() : nullptr;
    QAbstractButton* selected = matrix ? matrix->selectedCell() : nullptr;
    // Empty when the step, its button matrix or a selection is missing, so an empty title does not
    // tell these cases apart.
    return selected ? selected->text() : QString();
}

void DialogPaymentSteps::loadTermsPage(const QString& htmlFile)
{
    if (m_web && m_terms)
        m_web->loadWebviewWithHTMLFile(m_terms, htmlFile);
}

void DialogPaymentSteps::loadPaymentPage()
{
    // Reads the address at the moment of the call; a later setPaymentAddresses does not reload the
    // page.
    if (m_web)
        m_web->loadRequestInWebView(m_web->m_pStrFormBasedPaymentURL, m_web->webView());
}

QString DialogPaymentSteps::paymentBrand() const
{
    return m_step ? m_step->m_strPaymentType : QString();
}

void DialogPaymentSteps::setPaymentAddresses(const QString& page, const QString& success,
                                             const QString& failure)
{
    if (!m_web)
        return;
    m_web->m_pStrFormBasedPaymentURL = page;
    m_web->m_pStrURLSuccess = success;
    m_web->m_pStrURLFailuer = failure;
}

QString DialogPaymentSteps::paymentPageAddress() const
{
    return m_web ? m_web->m_pStrFormBasedPaymentURL : QString();
}

std::optional<QString> DialogPaymentSteps::accountInfo() const
{
    return m_web ? m_web->m_strAccountInfo : std::nullopt;
}

void DialogPaymentSteps::printTermsPage(QPrinter& printer, std::function<void(bool)> done)
{
    if (!m_terms) {
        // With no terms view, the callback runs before this method returns, so callers must be
        // ready for an immediate answer.
        done(false);
        return;
    }
    // One print at a time: the answer of this one goes to its caller only.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // The handler has to exist before connect returns the connection it must cut, hence the shared
    // holder that is filled afterwards. Disconnecting before calling done lets the callback start
    // another print without this handler answering for it.
    const auto finished = [connection, done = std::move(done)](bool printed) {
        QObject::disconnect(*connection);
        done(printed);
    };
    // A PDF file keeps the page's text: the engine writes it itself. A printer gets the pages
    // the engine draws.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QWebEnginePage* page = m_terms->page();
        *connection = QObject::connect(
            page, &QWebEnginePage::pdfPrintingFinished, m_terms,
            [finished](const QString&, bool printed) { finished(printed); });
        page->printToPdf(printer.outputFileName(), printer.pageLayout());
        return;
    }
    *connection = QObject::connect(m_terms, &QWebEngineView::printFinished, m_terms, finished);
    // Printing goes on after this returns and uses the printer itself, so the caller must keep it
    // alive until done is called. The PDF branch hands over only the file name and page layout.
    m_terms->print(&printer);
}

} // namespace ordering
