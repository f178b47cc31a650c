// What the touch-up mode keeps until its tools arrive: its controls on the palette, its default
// tool, and a save of the document's photo as it is.
#pragma once

#include "enhancement/modes/IAppMode.h"

namespace enhancement {

class SimpleMode : public IAppMode {
public:
    SimpleMode(int kind, drawAction defaultTool, const char* cursor);

    bool OnSave(bool save) override;
    bool OnEnter() override;
    bool OnLeave() override;
    bool OnExit(bool save) override;
    void SelectTool(drawAction action) override;
    void ConfigTool() override;
    void UpdateModeCtrls(signed char show);

private:
    int m_kind;
    drawAction m_defaultTool;
    const char* m_cursor;
};

// Touch-up (kind 0).
class CNormalMode : public SimpleMode {
public:
    CNormalMode();
    // The touch-up panel's brush size field steps and the panel hears of it.
    void StepBrushSize(int delta) override;
};

} // namespace enhancement
