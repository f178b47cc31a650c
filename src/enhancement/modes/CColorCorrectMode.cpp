#include "enhancement/modes/CColorCorrectMode.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include <algorithm>

namespace enhancement {

namespace {

// Every open region gets its region photo before the save burns them; false when a region's
// picture could not be made, so the save stops instead of leaving that region out.
bool prepareRegions(QUBMacEnhancementDocument& document)
{
    for (const auto& object : document.getObjects()) {
        bool made = true;
        if (auto* path = dynamic_cast<CDrawBezier*>(object.get())) {
            if (path->m_blColorCorrection && path->m_blcanColorCorrect && !path->m_pPhoto)
                made = path->createPhotoObjForCorrection();
        } else if (auto* rect = dynamic_cast<CDrawRect*>(object.get())) {
            if (rect->m_blColorCorrection && rect->m_blcanColorCorrect && !rect->m_pPhoto)
                made = rect->createPhotoObjForCorrection();
        }
        if (!made)
            return false;
    }
    return true;
}

} // namespace

bool CColorCorrectMode::OnEnter()
{
    ModeHost::installed().stopOutline();
    IEnhancementSidebar::shared().change_convert(0);
    UpdateModeCtrls(1);
    ConfigTool();
    return true;
}

bool CColorCorrectMode::OnLeave()
{
    IEnhancementSidebar::shared().change_convert(0);
    UpdateModeCtrls(0);
    return true;
}

void CColorCorrectMode::UpdateModeCtrls(signed char show)
{
    IEnhancementSidebar& side = IEnhancementSidebar::shared();
    side.showToolBox(show ? CAppModeManager::kColorCorrect : CAppModeManager::kLasso);
    side.showEnhancementSidebar();
    side.updateColorCorrectCtrls(show != 0);
    ModeHost::installed().updateModeButton(CAppModeManager::kColorCorrect, show != 0);
    if (show)
        ModeHost::installed().reArrangeWindows();
}

void CColorCorrectMode::SelectTool(drawAction action)
{
    if (theApp) {
        CToolBox& tools = theApp->GetTheTools();
        tools.SetActiveTool(action);
        if (auto* penTool = dynamic_cast<CBezierTool*>(tools.GetTool(action)))
            penTool->m_blIsClrCorrect = true;
    }
    ModeHost::installed().setCursor(QStringLiteral("Pen_1"));
}

void CColorCorrectMode::ConfigTool()
{
    SelectTool(pen);
    if (theApp) {
        if (auto* penTool = dynamic_cast<CBezierTool*>(theApp->GetTheTools().GetTool(pen)))
            penTool->m_bzObj = nullptr;
    }
}

bool CColorCorrectMode::FlattenLayers(QUBMacCMBitmap& bitmap, QUBMacEnhancementDocument& document)
{
    bool all = true;
    for (const auto& object : document.getObjects()) {
        CDrawPhoto* photo = regionPhotoOf(object.get());
        if (!photo)
            continue;
        photo->m_blIsExport = true;
        all = photo->burn(bitmap) && all;
        photo->m_blIsExport = false;
    }
    return all;
}

bool CColorCorrectMode::OnSave(bool)
{
    QUBMacEnhancementDocument* document = CAppModeManager::currentDocument();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = ModeHost::installed().runSavePanel(saveFolderOf(*document));
    bool saved = false;
    if (chosen && !chosen->isEmpty() && !prepareRegions(*document)) {
        showSaveFailure(QStringLiteral("IDS_ENH_REGION_PICTURE_FAILED"), withRequiredType(*chosen));
    } else if (chosen && !chosen->isEmpty()) {
        const bool regions = std::any_of(
            document->getObjects().begin(), document->getObjects().end(),
            [](const auto& object) { return regionPhotoOf(object.get()); });
        if (!regions) {
            // Nothing to burn: the photo itself is the picture saved.
            saved = saveDocumentPicture(*document, *document->mCMBitmap(),
                                        withRequiredType(*chosen));
        } else {
            auto flattened = std::make_unique<QUBMacCMBitmap>(*document->mCMBitmap());
            if (!FlattenLayers(*flattened, *document)) {
                // A region whose picture went missing is reported, never silently left out.
                showSaveFailure(QStringLiteral("IDS_ENH_REGION_PICTURE_FAILED"),
                                withRequiredType(*chosen));
            } else {
                saved = saveDocumentPicture(*document, *flattened, withRequiredType(*chosen));
                if (saved)
                    m_lastSaved = std::move(flattened);
            }
        }
    }
    ModeHost::installed().bringDocumentWindowForward();
    return saved;
}

bool CColorCorrectMode::OnExit(bool save)
{
    if (save && !OnSave(true))
        return false;
    OnLeave();
    if (ModeHost::installed().colourDialogShown())
        ModeHost::installed().hideColourDialog();
    IEnhancementSidebar& side = IEnhancementSidebar::shared();
    for (const SideButton button :
         {SideButton::otlSaveSelE, SideButton::otlShowProp, SideButton::otlSelSH})
        side.setButtonEnabled(button, false);
    side.setEnhSaveSel(0);
    side.setSHSelStatus(0);
    if (QUBMacEnhancementDocument* document = CAppModeManager::currentDocument()) {
        document->removeAllObj();
        // What was saved stays; unsaved corrections go with their regions.
        if (m_lastSaved)
            document->setmBitamp(std::move(m_lastSaved));
    }
    return true;
}

} // namespace enhancement
