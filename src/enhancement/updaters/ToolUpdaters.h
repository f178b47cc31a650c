// The updaters of the tools: what the panels show when a tool becomes active or inactive. Each is
// made on the stack for one call and keeps no state.
#pragma once

namespace enhancement {

class I_UI_Toolupdater {
public:
    virtual void Update_UI_Tool_OnEnter() = 0;
    virtual void Update_UI_Tool_OnLeave() = 0;

protected:
    ~I_UI_Toolupdater() = default;
};

class CSelTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CRectTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CEllipseTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CBezierTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

// The free hand leaves the other selection-tool buttons as they are.
class CFreeHandTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

// The palette's tolerance controls show the magic wand's tolerance while it is active.
class CMagicTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override;
    void Update_UI_Tool_OnLeave() override;
};

class CCloneTool_UIupdater final : public I_UI_Toolupdater {
public:
    void Update_UI_Tool_OnEnter() override {}
    void Update_UI_Tool_OnLeave() override {}
};

} // namespace enhancement
