// The export subsystem's dialogs as the page view runs them (IPageDialogs): the export and e-mail
// dialogs on the designer's controller. The slide-show dialog is not made here yet.
#pragma once

#include "pageview/PageViewServices.h"

#include "export/DiscRecorder.h"

#include <memory>

class QUBController;

namespace exportlib {

class ExportDialogs final : public IPageDialogs {
public:
    explicit ExportDialogs(QUBController& controller);
    std::unique_ptr<IPageDialog> createExportDialog() override;
    std::unique_ptr<IPageDialog> createEmailDialog() override;
    std::unique_ptr<IPageDialog> createSlideShowDialog() override { return nullptr; }

private:
    QUBController& m_controller;
};

// Installs the dialogs as the page view's (PageViewServices::installDialogs).
void installDialogs(QUBController& controller);

} // namespace exportlib
