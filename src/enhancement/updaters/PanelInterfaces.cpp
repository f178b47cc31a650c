#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

namespace {

IEnhancementSidebar* g_sidebar = nullptr;
IToleranceControls* g_tolerance = nullptr;
IColourCorrectionPanel* g_colour = nullptr;

// The installed panel, or the one that does nothing.
template <class Panel>
Panel& installedOr(Panel* installed)
{
    static Panel none;
    return installed ? *installed : none;
}

} // namespace

IEnhancementSidebar& IEnhancementSidebar::shared()
{
    return installedOr(g_sidebar);
}

void IEnhancementSidebar::install(IEnhancementSidebar* panel)
{
    g_sidebar = panel;
}

IToleranceControls& IToleranceControls::shared()
{
    return installedOr(g_tolerance);
}

void IToleranceControls::install(IToleranceControls* controls)
{
    g_tolerance = controls;
}

IColourCorrectionPanel& IColourCorrectionPanel::shared()
{
    return installedOr(g_colour);
}

void IColourCorrectionPanel::install(IColourCorrectionPanel* panel)
{
    g_colour = panel;
}

namespace {

// Kept apart from the panels above, so the touch-up panel's lines stay together.
ITouchUpPanel* g_touchUp = nullptr;

} // namespace

ITouchUpPanel& ITouchUpPanel::shared()
{
    return installedOr(g_touchUp);
}

void ITouchUpPanel::install(ITouchUpPanel* panel)
{
    g_touchUp = panel;
}

} // namespace enhancement
