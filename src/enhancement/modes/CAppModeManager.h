// The mode manager: owns the current mode, forwards tool choices and saves to it, and switches
// modes with the question whether unsaved changes are to be saved.
#pragma once

#include "enhancement/modes/IAppMode.h"

#include <memory>

namespace enhancement {

class QUBMacEnhancementDocument;

class CAppModeManager {
public:
    enum Kind : int { kTouchUp = 0, kLasso = 1, kColorCorrect = 2 };

    CAppModeManager() = default;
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

    // The current document (the shared document controller's), or null.
    static QUBMacEnhancementDocument* currentDocument();

private:
    // Puts the palette's look of the mode that stays back.
    void restoreModeButtons() const;

    std::unique_ptr<IAppMode> m_pCurMode;
    int m_nTempFileCount = 0;
};

// The one mode manager, set by the application object.
extern CAppModeManager* g_AppModeManager;

} // namespace enhancement
