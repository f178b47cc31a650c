// The page view's dialogs with the slide-show maker (onPrepareSlides:) beside the export and
// e-mail dialogs, and the slide-show library window.
#pragma once

#include "export/ExportDialogs.h"

#include "pageview/PageViewServices.h"

class QWidget;

namespace slideshow {

class ISlideShowHost;

// The hosts outlive the dialogs made here.
class SlideShowPageDialogs final : public IPageDialogs {
public:
    SlideShowPageDialogs(ISlideShowHost& host, IExportDialogHost& exportHost,
                         IEmailRunHost& emailRun,
                         exportlib::OrderingWizardFactory orderingWizard = {});
    std::unique_ptr<IPageDialog> createExportDialog() override;
    std::unique_ptr<IPageDialog> createEmailDialog() override;
    std::unique_ptr<IPageDialog> createSlideShowDialog() override;

private:
    ISlideShowHost& m_host;
    exportlib::ExportDialogs m_export;
};

// Runs the slide-show library window (CDlgSlideShowPlay) modally over the parent.
void runSlideShowLibrary(QWidget* parent);

} // namespace slideshow
