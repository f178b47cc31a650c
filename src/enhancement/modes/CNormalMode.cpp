#include "enhancement/modes/CNormalMode.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

CNormalMode::~CNormalMode() = default;

CCloneTool* CNormalMode::cloneTool()
{
    return theApp ? dynamic_cast<CCloneTool*>(theApp->GetTheTools().FindTool(cloneStamp)) : nullptr;
}

bool CNormalMode::OnEnter()
{
    UpdateModeCtrls(1);
    ConfigTool();
    ITouchUpPanel::shared().drawBrushImage();
    return true;
}

bool CNormalMode::OnLeave()
{
    UpdateModeCtrls(0);
    return true;
}

void CNormalMode::UpdateModeCtrls(signed char show)
{
    ModeHost::installed().swapTouchUpPanel(show != 0);
    ModeHost::installed().updateModeButton(CAppModeManager::kTouchUp, show != 0);
}

void CNormalMode::StepBrushSize(int delta)
{
    ModeHost::installed().stepTouchUpBrushSize(delta);
}

void CNormalMode::SelectTool(drawAction action)
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (action == cloneStamp && !document)
        return;
    CCloneTool* clone = theApp ? dynamic_cast<CCloneTool*>(theApp->GetTheTools().FindTool(action))
                               : nullptr;
    if (clone && document && document->mCMBitmap()) {
        theApp->GetTheTools().SetActiveTool(cloneStamp);
        clone->initTool();
        clone->setImage(document->mCMBitmap());
    }
    ModeHost::installed().setCursor(QStringLiteral("ARROW"));
}

void CNormalMode::ConfigTool()
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (!document || !document->mCMBitmap())
        return;
    SelectTool(cloneStamp);
    ModeHost::installed().showTouchUpDlg();
}

bool CNormalMode::OnExit(bool save)
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (save) {
        if (!OnSave(true))
            return false;
        OnLeave();
    } else if (document && document->view()) {
        // Every unsaved retouch goes: the photo as it was last saved or loaded.
        document->LoadBgImage(document->docName());
    }
    // The stroke records and the tool held the photo that may just have been replaced.
    if (CCloneTool* clone = cloneTool()) {
        clone->initTool();
        clone->setImage(nullptr);
    }
    ModeHost::installed().swapTouchUpPanel(false);
    OnLeave();
    return true;
}

bool CNormalMode::OnSave(bool)
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = ModeHost::installed().runSavePanel(saveFolderOf(*document));
    bool saved = false;
    if (chosen && !chosen->isEmpty()) {
        // What the document displays, strokes and all.
        const platform::Size size = document->getSize();
        const auto capture = QUBMacCMBitmap::initWithFocusedViewRect(document->imageToDisplay(),
                                                                     platform::Rect({0, 0}, size));
        saved = capture && saveDocumentPicture(*document, *capture, withRequiredType(*chosen));
        if (saved && document->view()) {
            // The display image is made again from the photo.
            document->discardDisplayImage();
            document->view()->invalidateAll();
        }
    }
    ModeHost::installed().bringDocumentWindowForward();
    return saved;
}

} // namespace enhancement
