// The application object of the enhancement tool: the tool box, and at start the mode manager (in
// colour correction) and the undo manager.
#pragma once

#include "enhancement/tools/CToolBox.h"

#include <QString>

#include <memory>

namespace enhancement {

class CAppModeManager;

class CEnhancementApp {
public:
    // The tool box with the program's later tools added (the clone stamp).
    CEnhancementApp();
    // Deletes the mode manager, then the undo manager it made.
    virtual ~CEnhancementApp();
    CEnhancementApp(const CEnhancementApp&) = delete;
    CEnhancementApp& operator=(const CEnhancementApp&) = delete;

    // In order: the mode manager (g_AppModeManager), the switch to colour correction, the undo
    // manager (gUndoManager).
    void InitInstance();
    CToolBox& GetTheTools() { return m_theTools; }
    QString GetApplicationPath() const;

private:
    CToolBox m_theTools;
    std::unique_ptr<CAppModeManager> m_modeManager;
    bool m_ownsUndoManager = false;
};

// The one application object while it lives.
extern CEnhancementApp* theApp;

} // namespace enhancement
