// The export subsystem's dialogs as the page view runs them (IPageDialogs): the export and e-mail
// dialogs over the hosts the program gives them. The slide-show dialog is not made here.
#pragma once

#include "pageview/PageViewServices.h"

#include "export/DiscRecorder.h"

#include <functional>
#include <memory>

class IEmailRunHost;
class IExportDialogHost;
class IOrderingWizard;

namespace exportlib {

// Makes the online ordering wizard of one export dialog; without it the dialog offers only the
// disc order without server.
using OrderingWizardFactory = std::function<std::shared_ptr<IOrderingWizard>()>;

// The hosts outlive the dialogs made here.
class ExportDialogs final : public IPageDialogs {
public:
    ExportDialogs(IExportDialogHost& host, IEmailRunHost& emailRun,
                  OrderingWizardFactory orderingWizard = {});
    std::unique_ptr<IPageDialog> createExportDialog() override;
    std::unique_ptr<IPageDialog> createEmailDialog() override;
    std::unique_ptr<IPageDialog> createSlideShowDialog() override { return nullptr; }

private:
    IExportDialogHost& m_host;
    IEmailRunHost& m_emailRun;
    OrderingWizardFactory m_orderingWizard;
};

} // namespace exportlib
