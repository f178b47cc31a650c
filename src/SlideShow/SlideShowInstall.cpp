// The slide-show maker and library in the designer.
#include "SlideShow/SlideShowInstall.h"

#include "SlideShow/CDlgSlideShow.h"
#include "SlideShow/CDlgSlideShowPlay.h"
#include "SlideShow/SlideShowHost.h"

#include "app/controller/QUBController.h"
#include "app/windows/DesignerAlbumDialogs.h"
#include "export/ExportDialogs.h"
#include "pageview/PageViewServices.h"

namespace slideshow {

namespace {

// The maker with its host, run modally (onPrepareSlides:).
class SlideShowPageDialog final : public IPageDialog {
public:
    // Passes the member m_host, not the controller, to the dialog, so the host must be fully built
    // when the dialog's constructor runs.
    explicit SlideShowPageDialog(QUBController& controller)
        : m_host(controller)
        , m_dialog(std::make_unique<CDlgSlideShow>(m_host))
    {
    }
    void runModal() override
    {
        // The dialog is set up before its modal loop starts; exec returns only when the dialog has
        // closed.
        m_dialog->awakeFromNib();
        m_dialog->exec();
    }

private:
    // Must stay declared before m_dialog: members are built in this order and destroyed in
    // reverse, so the dialog never outlives the host it was given.
    ControllerSlideShowHost m_host;
    std::unique_ptr<CDlgSlideShow> m_dialog;
};

// The export subsystem's dialogs with the slide-show maker.
class DesignerPageDialogs final : public IPageDialogs {
public:
    explicit DesignerPageDialogs(QUBController& controller)
        : m_controller(controller)
        , m_export(controller)
    {
    }
    std::unique_ptr<IPageDialog> createExportDialog() override
    {
        return m_export.createExportDialog();
    }
    std::unique_ptr<IPageDialog> createEmailDialog() override
    {
        return m_export.createEmailDialog();
    }
    std::unique_ptr<IPageDialog> createSlideShowDialog() override
    {
        // A fresh dialog with its own host for each call, so nothing carries over in them from one
        // run to the next.
        return std::make_unique<SlideShowPageDialog>(m_controller);
    }

private:
    QUBController& m_controller;
    exportlib::ExportDialogs m_export;
};

} // namespace

void installSlideShow(QUBController& controller)
{
    // The installed object keeps a reference to the controller, so the controller must outlive it.
    PageViewServices::installDialogs(std::make_shared<DesignerPageDialogs>(controller));
    // When the controller's dialogs are null or of another type, the cast gives null and only the
    // library hook is left out; the page dialogs above are installed either way. The lambda also
    // holds the controller by reference.
    if (auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller.parts().dialogs.get()))
        dialogs->setSlideShowLibrary([&controller] {
            CDlgSlideShowPlay library(controller.backdropWindow());
            library.initializeDialog();
            library.exec();
        });
}

} // namespace slideshow
