/*
 * Wraps the export and e-mail dialogs so that the page view can run either through the same small
 * interface. Each create call builds a new wrapper that owns its dialog, so no dialog state passes
 * from one run to the next. The hosts are held and handed on by reference.
 */
#include "export/ExportDialogs.h"

#include "export/EmailRunHost.h"
#include "export/ExportDialogHost.h"
#include "export/QUBMacDlgEmailController.h"
#include "export/QUBMacDlgExportController.h"

namespace exportlib {

namespace {

// The export dialog, run modally (onExportImage).
class ExportPageDialog final : public IPageDialog {
public:
    // Each dialog gets its own disc recorder, while the wizard is shared with whoever else holds
    // it and may be null.
    ExportPageDialog(IExportDialogHost& host, std::shared_ptr<IOrderingWizard> wizard)
        : m_dialog(std::make_unique<QUBMacDlgExportController>(
            host, std::make_shared<disc::DiscRecorder>(), std::move(wizard)))
    {
    }
    bool checkForInstallationFiles() override { return m_dialog->checkForInstallationFiles(); }
    void runModal() override
    {
        // The dialog is set up before exec, which blocks until it closes.
        m_dialog->awakeFromNib();
        m_dialog->exec();
    }

private:
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

// The e-mail dialog, run modally (onEmailImage).
class EmailPageDialog final : public IPageDialog {
public:
    EmailPageDialog(IExportDialogHost& host, IEmailRunHost& run)
        : m_dialog(std::make_unique<QUBMacDlgEmailController>(host, run))
    {
    }
    // Only the export dialog checks installation files.
    bool checkForInstallationFiles() override { return true; }
    void runModal() override
    {
        m_dialog->awakeFromNib();
        m_dialog->exec();
    }

private:
    std::unique_ptr<QUBMacDlgEmailController> m_dialog;
};

} // namespace

ExportDialogs::ExportDialogs(IExportDialogHost& host, IEmailRunHost& emailRun,
                             OrderingWizardFactory orderingWizard)
    : m_host(host)
    , m_emailRun(emailRun)
    , m_orderingWizard(std::move(orderingWizard))
{
}

std::unique_ptr<IPageDialog> ExportDialogs::createExportDialog()
{
    // The factory is optional and calling an empty std::function throws, so it is tested first; a
    // null wizard then reaches the dialog.
    return std::make_unique<ExportPageDialog>(m_host,
                                              m_orderingWizard ? m_orderingWizard() : nullptr);
}

std::unique_ptr<IPageDialog> ExportDialogs::createEmailDialog()
{
    return std::make_unique<EmailPageDialog>(m_host, m_emailRun);
}

} // namespace exportlib
