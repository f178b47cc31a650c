/*
 * Builds the tool box and the mode manager, and at start fills the colour balance's tables, enters
 * colour correction and then makes sure there is a global undo manager.
 */
#include "enhancement/CEnhancementApp.h"

#include "enhancement/document/ColourBalance.h"

#include "UndoManager/core/CUndoManager.h"
#include "platform/Fs.h"

namespace enhancement {

CEnhancementApp::CEnhancementApp(const EnhancementPanels& panels, ModeHost& host,
                                 handover::WorkingFolder& workingFolder)
    : m_panels(panels)
    , m_host(host)
    , m_workingFolder(workingFolder)
    , m_theTools(panels)
    , m_modeManager(ModeParts{host, panels, m_theTools})
{
    m_theTools.addCloneTool(panels);
}

CEnhancementApp::~CEnhancementApp()
{
    if (m_ownsUndoManager)
        CUndoManager::destroyGlobal();
}

void CEnhancementApp::InitInstance()
{
    // The colour balance's transfer tables, before any region photo exists.
    InitSMH();
    m_modeManager.ChangeMode(CAppModeManager::kColorCorrect);
    // Tested before createGlobal: an undo manager that already exists belongs to someone else, and
    // the destructor must leave it alone.
    m_ownsUndoManager = gUndoManager == nullptr;
    CUndoManager::createGlobal();
}

QString CEnhancementApp::GetApplicationPath() const
{
    return platform::Fs::programsFolder();
}

} // namespace enhancement
