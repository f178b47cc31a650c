// The mode manager: owns the current mode, forwards tool choices and saves to it, and switches
// modes with the question whether unsaved changes are to be saved.
#pragma once

#include "enhancement/modes/IAppMode.h"
#include "enhancement/modes/ModeParts.h"

#include <memory>

namespace enhancement {

class CAppModeManager {
public:
    enum Kind : int { kTouchUp = 0, kLasso = 1, kColorCorrect = 2 };

    // No current mode yet; the modes it makes talk to the parts.
    explicit CAppModeManager(const ModeParts& parts)
        : m_parts(parts)
    {
    }
    CAppModeManager(const CAppModeManager&) = delete;
    CAppModeManager& operator=(const CAppModeManager&) = delete;
    // Deletes the current mode without leaving it.
    virtual ~CAppModeManager();

    bool OnEnter();
    bool OnLeave();
    bool OnExit();
    // Saves through the current mode; false without one.
    bool OnSave();
    void SelectTool(drawAction action);
    // Switches to the mode of the kind (asking about unsaved changes); a kind outside 0-2
    // changes nothing. True when the switch happened.
    bool ChangeMode(int kind);

    IAppMode* currentMode() const { return m_pCurMode.get(); }
    int currentKind() const { return m_pCurMode ? m_pCurMode->m_nModeType : -1; }
    // The next number of the working folder's pictures.
    int nextTempFileNumber() { return ++m_nTempFileCount; }
    int tempFileCount() const { return m_nTempFileCount; }

private:
    // Puts the palette's look of the mode that stays back.
    void restoreModeButtons() const;
    std::unique_ptr<IAppMode> makeMode(int kind) const;

    ModeParts m_parts;
    std::unique_ptr<IAppMode> m_pCurMode;
    int m_nTempFileCount = 0;
};

} // namespace enhancement
