#include "enhancement/CEnhancementApp.h"

#include "enhancement/document/ColourBalance.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CCloneTool.h"

#include "UndoManager/core/CUndoManager.h"
#include "platform/Fs.h"

namespace enhancement {

CEnhancementApp* theApp = nullptr;

CEnhancementApp::CEnhancementApp()
{
    m_theTools.addTool(std::make_unique<CCloneTool>());
}

CEnhancementApp::~CEnhancementApp()
{
    if (g_AppModeManager == m_modeManager.get())
        g_AppModeManager = nullptr;
    m_modeManager.reset();
    if (m_ownsUndoManager)
        CUndoManager::destroyGlobal();
    if (theApp == this)
        theApp = nullptr;
}

void CEnhancementApp::InitInstance()
{
    // The colour balance's transfer tables, before any region photo exists.
    InitSMH();
    m_modeManager = std::make_unique<CAppModeManager>();
    g_AppModeManager = m_modeManager.get();
    g_AppModeManager->ChangeMode(CAppModeManager::kColorCorrect);
    m_ownsUndoManager = gUndoManager == nullptr;
    CUndoManager::createGlobal();
}

QString CEnhancementApp::GetApplicationPath() const
{
    return platform::Fs::programsFolder();
}

} // namespace enhancement
