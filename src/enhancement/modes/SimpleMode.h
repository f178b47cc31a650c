// What the lasso mode has until its tools arrive: their controls on the
// palette, their default tool, and a save of the document's photo as it is.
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

// Lasso (kind 1).
class CLassoMode : public SimpleMode {
public:
    CLassoMode();
};

} // namespace enhancement
