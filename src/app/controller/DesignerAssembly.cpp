// The designer's composition root.
#include "app/controller/DesignerAssembly.h"

#include "app/controller/ControllerEmailRunHost.h"
#include "app/controller/ControllerExportDialogHost.h"
#include "app/controller/ControllerSlideShowHost.h"
#include "app/controller/RunningPrograms.h"

#include "SlideShow/SlideShowPageDialogs.h"
#include "export/ExportInstall.h"
#include "gallery/categories/DesignerCategories.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "pageview/PageViewServices.h"

namespace {

QUBController::Options withSlideShowLibrary(QUBController::Options options)
{
    options.slideShowLibrary = [](QWidget* parent) { slideshow::runSlideShowLibrary(parent); };
    return options;
}

} // namespace

DesignerAssembly::DesignerAssembly(QUBController::Options options)
    : m_programsFolder(options.runtimeFolder)
    , m_controller(std::make_unique<QUBController>(withSlideShowLibrary(std::move(options))))
    , m_exportHost(std::make_unique<ControllerExportDialogHost>(*m_controller))
    , m_emailRunHost(std::make_unique<ControllerEmailRunHost>(*m_controller))
    , m_slideShowHost(std::make_unique<ControllerSlideShowHost>(*m_controller))
{
    QUBUnarchiver::initXmlLibrary();
}

DesignerAssembly::~DesignerAssembly()
{
    // The dialogs hold the hosts over the controller and the category host asks it: both go
    // before it. The composer stays while the controller closes its pages.
    if (m_installed) {
        PageViewServices::installDialogs(nullptr);
        PageViewServices::installProgramRegistry(nullptr);
        gallerycategories::uninstallDesignerCategories();
    }
    m_controller.reset();
    if (m_installed)
        exportlib::uninstallExport();
}

bool DesignerAssembly::init()
{
    QUBController& controller = *m_controller;
    exportlib::installExport(controller.exportParts());
    // The category lists the panels make read the controller's settings object, which exists
    // once init has made it.
    gallerycategories::installDesignerCategories(
        [&controller]() -> CAppInfo* {
            return controller.appInfo() ? &controller.settings() : nullptr;
        },
        [] {
            const IGalleryPanel* gallery = PageViewServices::gallery();
            return gallery ? gallery->viewMode() : 0;
        });
    m_installed = true;
    if (!controller.init()) {
        gallerycategories::uninstallDesignerCategories();
        exportlib::uninstallExport();
        m_installed = false;
        return false;
    }
    // "Is program X running" and the sibling programs' starts.
    PageViewServices::installProgramRegistry(std::make_shared<RunningPrograms>(m_programsFolder));
    PageViewServices::installDialogs(std::make_shared<slideshow::SlideShowPageDialogs>(
        *m_slideShowHost, *m_exportHost, *m_emailRunHost, m_orderingWizard));
    return true;
}

void DesignerAssembly::launch()
{
    m_controller->applicationWillFinishLaunching();
    m_controller->applicationDidFinishLaunching();
}
