#include "enhancement/updaters/ToolUpdaters.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/tools/CMagicWandTool.h"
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

void CMagicTool_UIupdater::Update_UI_Tool_OnEnter()
{
    const auto* wand = theApp
        ? dynamic_cast<const CMagicWandTool*>(theApp->GetTheTools().FindTool(magicWand))
        : nullptr;
    IToleranceControls::shared().showTolerance(
        true, wand ? QString::number(wand->tolerance()) : QString());
    clearAndSet({SideButton::otlMagicwand}, 1);
}

void CMagicTool_UIupdater::Update_UI_Tool_OnLeave()
{
    IToleranceControls::shared().showTolerance(false, QString());
    IEnhancementSidebar::shared().setButtonState(SideButton::otlMagicwand, 0);
}

} // namespace enhancement
