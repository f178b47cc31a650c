#include "enhancement/updaters/ToolUpdaters.h"

#include "enhancement/updaters/PanelInterfaces.h"

#include <initializer_list>

namespace enhancement {

namespace {

// The side panel cleared (on entering and leaving alike), then the tool's buttons set.
void clearAndSet(std::initializer_list<SideButton> buttons, int state)
{
    IEnhancementSidebar& side = IEnhancementSidebar::shared();
    side.setEnter(0);
    for (const SideButton button : buttons)
        side.setButtonState(button, state);
}

} // namespace

void CSelTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet({SideButton::otlSelectE, SideButton::otlSelectL}, 1);
}

void CSelTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet({SideButton::otlSelectE, SideButton::otlSelectL}, 0);
}

void CRectTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet({SideButton::otlRectangle}, 1);
}

void CRectTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet({SideButton::otlRectangle}, 0);
}

void CEllipseTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet({SideButton::otlEllipse}, 1);
}

void CEllipseTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet({SideButton::otlEllipse}, 0);
}

void CBezierTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet({SideButton::otlPen, SideButton::otlLasso}, 1);
}

void CBezierTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet({SideButton::otlPen, SideButton::otlLasso}, 0);
}

void CFreeHandTool_UIupdater::Update_UI_Tool_OnEnter()
{
    IEnhancementSidebar::shared().setButtonState(SideButton::otlFreehand, 1);
}

void CFreeHandTool_UIupdater::Update_UI_Tool_OnLeave()
{
    IEnhancementSidebar::shared().setButtonState(SideButton::otlFreehand, 0);
}

} // namespace enhancement
