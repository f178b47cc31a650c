// The touch-up mode (kind 0): the photo is retouched with the clone stamp, whose brush sits in the
// touch-up properties panel, shown in place of the side panel. Its save writes what the document
// displays; leaving it unsaved reloads the photo from its file.
#pragma once

#include "enhancement/modes/IAppMode.h"
#include "enhancement/modes/ModeParts.h"

namespace enhancement {

class CNormalMode : public IAppMode {
public:
    explicit CNormalMode(const ModeParts& parts)
        : m_parts(parts)
    {
    }
    ~CNormalMode() override;
    bool OnSave(bool save) override;
    bool OnEnter() override;
    bool OnLeave() override;
    bool OnExit(bool save) override;
    // Only the clone stamp ever becomes active; every choice sets the arrow.
    void SelectTool(drawAction action) override;
    void ConfigTool() override;
    // The touch-up panel in (1) or out (0) in place of the side panel.
    void UpdateModeCtrls(signed char show);

private:
    ModeParts m_parts;
};

} // namespace enhancement
