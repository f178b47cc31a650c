#include "enhancement/modes/CNormalMode.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/tools/CToolBox.h"
#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

CNormalMode::~CNormalMode() = default;

bool CNormalMode::OnEnter()
{
    UpdateModeCtrls(1);
    ConfigTool();
    m_parts.panels.touchUp.drawBrushImage();
    return true;
}

bool CNormalMode::OnLeave()
{
    UpdateModeCtrls(0);
    return true;
}

void CNormalMode::UpdateModeCtrls(signed char show)
{
    m_parts.host.swapTouchUpPanel(show != 0);
    m_parts.host.updateModeButton(CAppModeManager::kTouchUp, show != 0);
}

void CNormalMode::SelectTool(drawAction action)
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (action == cloneStamp && !document)
        return;
    CCloneTool* clone = action == cloneStamp ? m_parts.tools.cloneTool() : nullptr;
    if (clone && document && document->mCMBitmap()) {
        // The clone stamp writes into the photo: no region picture may still be read from it.
        document->regionBuilds().waitForAll();
        m_parts.tools.SetActiveTool(cloneStamp);
        clone->initTool();
        clone->setImage(document->mCMBitmap());
    }
    m_parts.host.setCursor(QStringLiteral("ARROW"));
}

void CNormalMode::ConfigTool()
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!document || !document->mCMBitmap())
        return;
    SelectTool(cloneStamp);
    m_parts.host.showTouchUpDlg();
}

bool CNormalMode::OnExit(bool save)
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (save) {
        if (!OnSave(true))
            return false;
        OnLeave();
    } else if (document && document->view()) {
        // Every unsaved retouch goes: the photo as it was last saved or loaded.
        document->LoadBgImage(document->docName());
    }
    // The stroke records and the tool held the photo that may just have been replaced.
    if (CCloneTool* clone = m_parts.tools.cloneTool()) {
        clone->initTool();
        clone->setImage(nullptr);
    }
    m_parts.host.swapTouchUpPanel(false);
    OnLeave();
    return true;
}

bool CNormalMode::OnSave(bool)
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = m_parts.host.runSavePanel(proposedSavePath(*document));
    bool saved = false;
    if (chosen && !chosen->isEmpty()) {
        // What the document displays, strokes and all.
        const platform::Size size = document->getSize();
        const auto capture = QUBMacCMBitmap::initWithFocusedViewRect(document->imageToDisplay(),
                                                                     platform::Rect({0, 0}, size));
        if (capture)
            giveResolution(*capture, *document);
        saved = capture && saveDocumentPicture(*document, *capture, withRequiredType(*chosen));
        if (saved && document->view()) {
            // The display image is made again from the photo.
            document->discardDisplayImage();
            document->view()->invalidateAll();
        }
    }
    m_parts.host.bringDocumentWindowForward();
    return saved;
}

} // namespace enhancement
