// The installed toolbar and template panel.
#include "effects/PanelServices.h"

#include "platform/ServiceSlot.h"

namespace {

// Holds the two panels and forwards template panel requests to whichever one is installed, falling
// back to a neutral result when there is none.
platform::ServiceSlot<IToolbarController> toolbarSlot;
platform::ServiceSlot<ITemplateController> templateSlot;

} // namespace

void PanelServices::installToolbarController(std::shared_ptr<IToolbarController> toolbar)
{
    toolbarSlot.install(std::move(toolbar));
}

std::shared_ptr<IToolbarController> PanelServices::toolbarController()
{
    return toolbarSlot.get();
}

void PanelServices::installTemplateController(std::shared_ptr<ITemplateController> templates)
{
    templateSlot.install(std::move(templates));
}

std::shared_ptr<ITemplateController> PanelServices::templateController()
{
    return templateSlot.get();
}

int PanelServices::getPagePosition()
{
    // One fetched copy serves both the test and the call, so a panel replaced in between cannot
    // turn the pointer null.
    const auto templates = templateController();
    return templates ? templates->getPagePosition() : 0;
}

void PanelServices::showQualityIndicator(int level)
{
    // The level is passed on unchecked, so callers must keep it within 0 to 5.
    if (const auto templates = templateController())
        templates->showQualityIndicator(level);
}
