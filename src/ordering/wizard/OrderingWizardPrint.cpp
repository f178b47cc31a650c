// Printing from the wizard: the terms page while its step is shown, else the order details.
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/transport/OrderingLog.h"
#include "ordering/wizard/PaymentSteps.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace ordering {

namespace {

// The order details' page: the size of the text field they are shown in, in points.
const QSizeF kOrderDetailsPage{450, 650};

} // namespace

void OrderingWizard::onPrintBtnClicked()
{
    if (!m_dialog)
        return;
    // The printer lives until the engine has printed the page.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QWidget* window = m_terms.view ? m_terms.view->window() : nullptr;
    QPrintDialog question(printer.get(), window);
    if (question.exec() != QDialog::Accepted)
        return;
    printTo(*printer, [printer](bool printed) {
        if (!printed)
            qCWarning(lcOrdering) << "Printing failed";
    });
}

void OrderingWizard::printTo(QPrinter& printer, std::function<void(bool)> done)
{
    if (m_step == Step::Terms && m_payment) {
        m_payment->printTermsPage(printer, std::move(done));
        return;
    }
    printer.setPageSize(
        QPageSize(kOrderDetailsPage, QPageSize::Point, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);
    QTextDocument details;
    details.setPlainText(m_strOrderDetails);
    details.print(&printer);
    done(printer.printerState() != QPrinter::Error);
}

} // namespace ordering
