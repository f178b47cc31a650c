// The updaters of the shapes: what the panels show when a shape joins the selection. Each is made
// on the stack for one call with the panels it tells, and keeps no state of its own; leaving
// changes nothing.
#pragma once

namespace enhancement {

class CDrawObj;
class IColourCorrectionPanel;
struct EnhancementPanels;

class I_UIupdater {
public:
    virtual void Update_UIOnEnter(CDrawObj* object) = 0;
    virtual void Update_UIOnLeave(CDrawObj* object) = 0;

protected:
    ~I_UIupdater() = default;
};

// In colour correction (the mode kind given): the side panel's convert button enabled, its
// convert status 1, the panel cleared; the settings panel's controls enabled, and the
// show-properties and convert buttons on, only for a region with its region photo.
class CRect_UIupdater final : public I_UIupdater {
public:
    CRect_UIupdater(const EnhancementPanels& panels, int modeKind)
        : m_panels(panels)
        , m_modeKind(modeKind)
    {
    }
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}

private:
    const EnhancementPanels& m_panels;
    int m_modeKind;
};

class CBezier_UIupdater final : public I_UIupdater {
public:
    CBezier_UIupdater(const EnhancementPanels& panels, int modeKind)
        : m_panels(panels)
        , m_modeKind(modeKind)
    {
    }
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}

private:
    const EnhancementPanels& m_panels;
    int m_modeKind;
};

// The settings panel shows the region photo's settings.
class CPhoto_UIupdater final : public I_UIupdater {
public:
    explicit CPhoto_UIupdater(IColourCorrectionPanel& panel)
        : m_panel(panel)
    {
    }
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}

private:
    IColourCorrectionPanel& m_panel;
};

} // namespace enhancement
