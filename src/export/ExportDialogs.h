// The export subsystem's dialogs as the page view runs them (IPageDialogs): the export dialog on
// the designer's controller. The e-mail and slide-show dialogs are not made here yet.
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
    std::unique_ptr<IPageDialog> createEmailDialog() override { return nullptr; }
    std::unique_ptr<IPageDialog> createSlideShowDialog() override { return nullptr; }

private:
    QUBController& m_controller;
};

// Installs the dialogs as the page view's (PageViewServices::installDialogs).
void installDialogs(QUBController& controller);

} // namespace exportlib
