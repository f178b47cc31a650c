/*
 * Switches the side panel's buttons as tools become active and inactive. The selection, rectangle,
 * ellipse and pen updaters clear the whole panel on leaving as well as on entering, so on a change
 * of tool the old one has to leave before the new one enters, or the new button would go off
 * again.
 */
#include "enhancement/updaters/ToolUpdaters.h"

#include "enhancement/updaters/PanelInterfaces.h"

#include <initializer_list>

namespace enhancement {

namespace {

// The side panel cleared (on entering and leaving alike), then the tool's buttons set.
void clearAndSet(IEnhancementSidebar& side, std::initializer_list<SideButton> buttons, int state)
{
    // The clearing comes first, since after the loop it would switch off the buttons just set.
    side.setEnter(0);
    for (const SideButton button : buttons)
        side.setButtonState(button, state);
}

} // namespace

void CSelTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet(m_sidebar, {SideButton::otlSelectE, SideButton::otlSelectL}, 1);
}

void CSelTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet(m_sidebar, {SideButton::otlSelectE, SideButton::otlSelectL}, 0);
}

void CRectTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet(m_sidebar, {SideButton::otlRectangle}, 1);
}

void CRectTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet(m_sidebar, {SideButton::otlRectangle}, 0);
}

void CEllipseTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet(m_sidebar, {SideButton::otlEllipse}, 1);
}

void CEllipseTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet(m_sidebar, {SideButton::otlEllipse}, 0);
}

void CBezierTool_UIupdater::Update_UI_Tool_OnEnter()
{
    clearAndSet(m_sidebar, {SideButton::otlPen, SideButton::otlLasso}, 1);
}

void CBezierTool_UIupdater::Update_UI_Tool_OnLeave()
{
    clearAndSet(m_sidebar, {SideButton::otlPen, SideButton::otlLasso}, 0);
}

void CFreeHandTool_UIupdater::Update_UI_Tool_OnEnter()
{
    m_sidebar.setButtonState(SideButton::otlFreehand, 1);
}

void CFreeHandTool_UIupdater::Update_UI_Tool_OnLeave()
{
    m_sidebar.setButtonState(SideButton::otlFreehand, 0);
}

void CMagicTool_UIupdater::Update_UI_Tool_OnEnter()
{
    // The number shown is the one given when the updater was made.
    m_tolerance.showTolerance(true, QString::number(m_wandTolerance));
    clearAndSet(m_sidebar, {SideButton::otlMagicwand}, 1);
}

void CMagicTool_UIupdater::Update_UI_Tool_OnLeave()
{
    m_tolerance.showTolerance(false, QString());
    // Just the wand's own button goes off here; the others keep their state, unlike on entering.
    m_sidebar.setButtonState(SideButton::otlMagicwand, 0);
}

} // namespace enhancement
