// The updaters of the shapes: what the panels show when a shape joins the selection. Each is made
// on the stack for one call and keeps no state; leaving changes nothing.
#pragma once

namespace enhancement {

class CDrawObj;

class I_UIupdater {
public:
    virtual void Update_UIOnEnter(CDrawObj* object) = 0;
    virtual void Update_UIOnLeave(CDrawObj* object) = 0;

protected:
    ~I_UIupdater() = default;
};

// In colour correction: the side panel's convert button enabled, its convert status 1, the panel
// cleared; the settings panel's controls enabled, and the show-properties and convert buttons
// on, only for a region with its region photo.
class CRect_UIupdater final : public I_UIupdater {
public:
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}
};

class CBezier_UIupdater final : public I_UIupdater {
public:
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}
};

// The settings panel shows the region photo's settings.
class CPhoto_UIupdater final : public I_UIupdater {
public:
    void Update_UIOnEnter(CDrawObj* object) override;
    void Update_UIOnLeave(CDrawObj*) override {}
};

} // namespace enhancement
