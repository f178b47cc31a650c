#include "export/ExportDialogs.h"

#include "export/EmailRunHost.h"
#include "export/ExportDialogHost.h"
#include "export/QUBMacDlgEmailController.h"
#include "export/QUBMacDlgExportController.h"

namespace exportlib {

namespace {

// The export dialog with its host, run modally (onExportImage).
class ExportPageDialog final : public IPageDialog {
public:
    explicit ExportPageDialog(QUBController& controller)
        : m_host(controller)
        , m_dialog(std::make_unique<QUBMacDlgExportController>(
              m_host, std::make_shared<disc::DiscRecorder>()))
    {
    }
    bool checkForInstallationFiles() override { return m_dialog->checkForInstallationFiles(); }
    void runModal() override
    {
        m_dialog->awakeFromNib();
        m_dialog->exec();
    }

private:
    ControllerExportDialogHost m_host;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
};

// The e-mail dialog with its hosts, run modally (onEmailImage).
class EmailPageDialog final : public IPageDialog {
public:
    explicit EmailPageDialog(QUBController& controller)
        : m_host(controller)
        , m_run(controller)
        , m_dialog(std::make_unique<QUBMacDlgEmailController>(m_host, m_run))
    {
    }
    void runModal() override
    {
        m_dialog->awakeFromNib();
        m_dialog->exec();
    }

private:
    ControllerExportDialogHost m_host;
    ControllerEmailRunHost m_run;
    std::unique_ptr<QUBMacDlgEmailController> m_dialog;
};

} // namespace

ExportDialogs::ExportDialogs(QUBController& controller)
    : m_controller(controller)
{
}

std::unique_ptr<IPageDialog> ExportDialogs::createExportDialog()
{
    return std::make_unique<ExportPageDialog>(m_controller);
}

std::unique_ptr<IPageDialog> ExportDialogs::createEmailDialog()
{
    return std::make_unique<EmailPageDialog>(m_controller);
}

void installDialogs(QUBController& controller)
{
    PageViewServices::installDialogs(std::make_shared<ExportDialogs>(controller));
}

} // namespace exportlib
