/*
 * Gives a mode its plain life cycle: entering lights its palette button, arranges the windows and
 * selects the default tool, and leaving puts the button out. The current document and the host are
 * looked up anew on each call, so a mode object holds no document.
 */
#include "enhancement/modes/SimpleMode.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/modes/ModeSave.h"

namespace enhancement {

// The cursor name is kept as a pointer, not copied, so it must outlive the mode; a string literal
// does.
SimpleMode::SimpleMode(int kind, drawAction defaultTool, const char* cursor)
    : m_kind(kind)
    , m_defaultTool(defaultTool)
    , m_cursor(cursor)
{
}

bool SimpleMode::OnEnter()
{
    UpdateModeCtrls(1);
    ConfigTool();
    return true;
}

bool SimpleMode::OnLeave()
{
    UpdateModeCtrls(0);
    return true;
}

bool SimpleMode::OnExit(bool save)
{
    // The save comes first: when it is cancelled or fails, the mode is still fully entered and the
    // document keeps its objects.
    if (save && !OnSave(true))
        return false;
    OnLeave();
    if (QUBMacEnhancementDocument* document = CAppModeManager::currentDocument())
        document->removeAllObj();
    return true;
}

void SimpleMode::UpdateModeCtrls(signed char show)
{
    ModeHost::installed().updateModeButton(m_kind, show != 0);
    if (show)
        ModeHost::installed().reArrangeWindows();
}

void SimpleMode::SelectTool(drawAction action)
{
    // Without an application object only the cursor changes.
    if (theApp)
        theApp->GetTheTools().SetActiveTool(action);
    ModeHost::installed().setCursor(QString::fromLatin1(m_cursor));
}

void SimpleMode::ConfigTool()
{
    SelectTool(m_defaultTool);
}

bool SimpleMode::OnSave(bool)
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = ModeHost::installed().runSavePanel(saveFolderOf(*document));
    // A cancelled panel and an empty path both count as not saved, which makes OnExit(true) stay
    // in the mode.
    const bool saved = chosen && !chosen->isEmpty()
        && saveDocumentPicture(*document, *document->mCMBitmap(), withRequiredType(*chosen));
    // Done after a cancelled or failed save as well.
    ModeHost::installed().bringDocumentWindowForward();
    return saved;
}

CNormalMode::CNormalMode()
    : SimpleMode(CAppModeManager::kTouchUp, cloneStamp, "Clone")
{
}

void CNormalMode::StepBrushSize(int delta)
{
    ModeHost::installed().stepTouchUpBrushSize(delta);
}

} // namespace enhancement
