// The enhancement tool's composition root.
#include "enhancement/EnhancementAssembly.h"

#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"
#include "enhancement/panels/QUBMacTouchUpPropertiesController.h"

namespace enhancement {

// The controller is built last because it takes references to the palette, the three panels and
// the working folder, so all of them must exist by then. Empty folder names are passed on as they
// are.
EnhancementAssembly::EnhancementAssembly(const QString& handOverFolder, const QString& cacheFolder,
                                         const QString& messageFolder)
    : m_workingFolder(cacheFolder)
    , m_colourPanel(std::make_unique<QUBMacColourCorrectionSettingsController>())
    , m_touchUpPanel(std::make_unique<QUBMacTouchUpPropertiesController>())
    , m_sidebar(std::make_unique<QUBMacEnhancementSidebarController>())
    , m_palette(std::make_unique<QUBMacEnhancementToolbarController>())
    , m_controller(std::make_unique<QUBMacEnhancementController>(
          *m_palette, *m_sidebar, *m_colourPanel, *m_touchUpPanel, m_workingFolder, handOverFolder,
          messageFolder))
{
}

EnhancementAssembly::~EnhancementAssembly()
{
    // Destroying the controller closes the document, which must happen while the panels and the
    // working folder it refers to are alive. Declared last, it would go first anyway; the explicit
    // reset keeps that order even if the members are rearranged.
    m_controller.reset();
}

bool EnhancementAssembly::applicationWillFinishLaunching()
{
    return m_controller->applicationWillFinishLaunching();
}

void EnhancementAssembly::applicationDidFinishLaunching()
{
    m_controller->applicationDidFinishLaunching();
}

CEnhancementApp& EnhancementAssembly::app()
{
    return m_controller->app();
}

} // namespace enhancement
