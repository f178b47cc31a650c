// The export subsystem's dialogs as the page view runs them (IPageDialogs): the export and e-mail
// dialogs over the hosts the program gives them. The slide-show dialog is not made here.
#pragma once

#include "pageview/PageViewServices.h"

#include "export/DiscRecorder.h"

#include <memory>

class IEmailRunHost;
class IExportDialogHost;

namespace exportlib {

// The hosts outlive the dialogs made here.
class ExportDialogs final : public IPageDialogs {
public:
    ExportDialogs(IExportDialogHost& host, IEmailRunHost& emailRun);
    std::unique_ptr<IPageDialog> createExportDialog() override;
    std::unique_ptr<IPageDialog> createEmailDialog() override;
    std::unique_ptr<IPageDialog> createSlideShowDialog() override { return nullptr; }

private:
    IExportDialogHost& m_host;
    IEmailRunHost& m_emailRun;
};

} // namespace exportlib
