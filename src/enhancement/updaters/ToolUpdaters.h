// The updaters of the tools: what the panels show when a tool becomes active or inactive. Each is
// made on the stack for one call with the panels it tells, and keeps no state of its own.
#pragma once

namespace enhancement {

class IEnhancementSidebar;
class IToleranceControls;

class I_UI_Toolupdater {
public:
    virtual void Update_UI_Tool_OnEnter() = 0;
    virtual void Update_UI_Tool_OnLeave() = 0;

protected:
    ~I_UI_Toolupdater() = default;
};

// An updater that sets buttons of the side panel.
class SidebarToolUpdater : public I_UI_Toolupdater {
public:
    explicit SidebarToolUpdater(IEnhancementSidebar& sidebar)
        : m_sidebar(sidebar)
    {
    }

protected:
    ~SidebarToolUpdater() = default;
    IEnhancementSidebar& m_sidebar;
};

class CSelTool_UIupdater final : public SidebarToolUpdater {
public:
    using SidebarToolUpdater::SidebarToolUpdater;
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CRectTool_UIupdater final : public SidebarToolUpdater {
public:
    using SidebarToolUpdater::SidebarToolUpdater;
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CEllipseTool_UIupdater final : public SidebarToolUpdater {
public:
    using SidebarToolUpdater::SidebarToolUpdater;
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CBezierTool_UIupdater final : public SidebarToolUpdater {
public:
    using SidebarToolUpdater::SidebarToolUpdater;
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

// The free hand leaves the other selection-tool buttons as they are.
class CFreeHandTool_UIupdater final : public SidebarToolUpdater {
public:
    using SidebarToolUpdater::SidebarToolUpdater;
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

// The palette's tolerance controls show the magic wand's tolerance while it is active.
class CMagicTool_UIupdater final : public SidebarToolUpdater {
public:
    CMagicTool_UIupdater(IEnhancementSidebar& sidebar, IToleranceControls& tolerance,
                         int wandTolerance)
        : SidebarToolUpdater(sidebar)
        , m_tolerance(tolerance)
        , m_wandTolerance(wandTolerance)
    {
    }
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;

private:
    IToleranceControls& m_tolerance;
    int m_wandTolerance;
};

class CCloneTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override {}
    void Update_UI_Tool_OnLeave() override {}
};

} // namespace enhancement
