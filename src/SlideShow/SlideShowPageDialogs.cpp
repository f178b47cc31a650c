// The slide-show maker and library as the page view and the album dialogs run them.
#include "SlideShow/SlideShowPageDialogs.h"

#include "SlideShow/CDlgSlideShow.h"
#include "SlideShow/CDlgSlideShowPlay.h"
#include "SlideShow/SlideShowHost.h"

namespace slideshow {

namespace {

// The maker over its host, run modally (onPrepareSlides:).
class SlideShowPageDialog final : public IPageDialog {
public:
    explicit SlideShowPageDialog(ISlideShowHost& host)
        : m_dialog(std::make_unique<CDlgSlideShow>(host))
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
    std::unique_ptr<CDlgSlideShow> m_dialog;
};

} // namespace

SlideShowPageDialogs::SlideShowPageDialogs(ISlideShowHost& host, IExportDialogHost& exportHost,
                                           IEmailRunHost& emailRun,
                                           exportlib::OrderingWizardFactory orderingWizard)
    : m_host(host)
    , m_export(exportHost, emailRun, std::move(orderingWizard))
{
}

std::unique_ptr<IPageDialog> SlideShowPageDialogs::createExportDialog()
{
    return m_export.createExportDialog();
}

std::unique_ptr<IPageDialog> SlideShowPageDialogs::createEmailDialog()
{
    return m_export.createEmailDialog();
}

std::unique_ptr<IPageDialog> SlideShowPageDialogs::createSlideShowDialog()
{
    return std::make_unique<SlideShowPageDialog>(m_host);
}

void runSlideShowLibrary(QWidget* parent)
{
    CDlgSlideShowPlay library(parent);
    library.initializeDialog();
    library.exec();
}

} // namespace slideshow
