// The installed toolbar and template panel.
#include "effects/PanelServices.h"

#include <mutex>

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<IToolbarController> toolbar;
    std::shared_ptr<ITemplateController> templates;
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

void PanelServices::installToolbarController(std::shared_ptr<IToolbarController> toolbar)
{
    const std::lock_guard lock(installed().mutex);
    installed().toolbar = std::move(toolbar);
}

std::shared_ptr<IToolbarController> PanelServices::toolbarController()
{
    const std::lock_guard lock(installed().mutex);
    return installed().toolbar;
}

void PanelServices::installTemplateController(std::shared_ptr<ITemplateController> templates)
{
    const std::lock_guard lock(installed().mutex);
    installed().templates = std::move(templates);
}

std::shared_ptr<ITemplateController> PanelServices::templateController()
{
    const std::lock_guard lock(installed().mutex);
    return installed().templates;
}

int PanelServices::getPagePosition()
{
    const auto templates = templateController();
    return templates ? templates->getPagePosition() : 0;
}

void PanelServices::showQualityIndicator(int level)
{
    if (const auto templates = templateController())
        templates->showQualityIndicator(level);
}
