// The application object of the enhancement tool: the tool box and the mode manager, and at start
// the colour-correction mode and the undo manager. It keeps what its tools, modes, document and
// view talk to (the panels, the program's windows, the working folder); the composition root
// hands those in and owns them.
#pragma once

#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CToolBox.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include <QString>

namespace enhancement {

class ModeHost;

namespace handover {
class WorkingFolder;
}

class CEnhancementApp {
public:
    // The tool box (with the program's later tools added: the clone stamp) and a mode manager
    // without a mode.
    CEnhancementApp(const EnhancementPanels& panels, ModeHost& host,
                    handover::WorkingFolder& workingFolder);
    // Deletes the undo manager it made, then the mode manager and the tools.
    virtual ~CEnhancementApp();
    CEnhancementApp(const CEnhancementApp&) = delete;
    CEnhancementApp& operator=(const CEnhancementApp&) = delete;

    // In order: the colour balance's tables, the switch to colour correction, the undo manager
    // (gUndoManager).
    void InitInstance();
    CToolBox& GetTheTools() { return m_theTools; }
    const CToolBox& GetTheTools() const { return m_theTools; }
    CAppModeManager& GetModeManager() { return m_modeManager; }
    const CAppModeManager& GetModeManager() const { return m_modeManager; }
    QString GetApplicationPath() const;

    const EnhancementPanels& panels() const { return m_panels; }
    ModeHost& host() const { return m_host; }
    // Where the shapes' region pictures are written.
    handover::WorkingFolder& workingFolder() const { return m_workingFolder; }

private:
    EnhancementPanels m_panels;
    ModeHost& m_host;
    handover::WorkingFolder& m_workingFolder;
    CToolBox m_theTools;
    CAppModeManager m_modeManager;
    bool m_ownsUndoManager = false;
};

} // namespace enhancement
