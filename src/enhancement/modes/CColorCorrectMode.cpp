#include "enhancement/modes/CColorCorrectMode.h"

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

// The region photo a save burns for the shape: none for the background region, whose grey is
// only shown.
CDrawPhoto* burntPhotoOf(CDrawObj* object)
{
    return isBackgroundRegion(object) ? nullptr : regionPhotoOf(object);
}

// Every open region gets its region photo before the save burns them; false when a region's
// picture could not be made, so the save stops instead of leaving that region out.
bool prepareRegions(QUBMacEnhancementDocument& document)
{
    for (const auto& object : document.getObjects()) {
        if (isBackgroundRegion(object.get()))
            continue;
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
    m_parts.host.stopOutline();
    m_parts.panels.sidebar.change_convert(0);
    UpdateModeCtrls(1);
    ConfigTool();
    return true;
}

bool CColorCorrectMode::OnLeave()
{
    m_parts.panels.sidebar.change_convert(0);
    UpdateModeCtrls(0);
    return true;
}

void CColorCorrectMode::UpdateModeCtrls(signed char show)
{
    IEnhancementSidebar& side = m_parts.panels.sidebar;
    side.showToolBox(show ? CAppModeManager::kColorCorrect : CAppModeManager::kLasso);
    side.showEnhancementSidebar();
    side.updateColorCorrectCtrls(show != 0);
    // The settings panel can be shown whenever the mode is on, as from the menu.
    if (show)
        side.setButtonEnabled(SideButton::otlShowProp, true);
    m_parts.host.updateModeButton(CAppModeManager::kColorCorrect, show != 0);
    if (show)
        m_parts.host.reArrangeWindows();
}

void CColorCorrectMode::SelectTool(drawAction action)
{
    CToolBox& tools = m_parts.tools;
    tools.SetActiveTool(action);
    if (action == pen)
        tools.penTool().m_blIsClrCorrect = true;
    m_parts.host.setCursor(QStringLiteral("Pen_1"));
}

void CColorCorrectMode::ConfigTool()
{
    SelectTool(pen);
    m_parts.tools.penTool().m_bzObj = nullptr;
    // The mode's properties panel, as every mode shows its own: in its room below the photo
    // window, closed until a region is selected.
    m_parts.panels.colour.enableControls(false);
    m_parts.panels.sidebar.setButtonState(SideButton::otlShowProp, 1);
    m_parts.host.showColourDialog();
}

bool CColorCorrectMode::FlattenLayers(QUBMacCMBitmap& bitmap, QUBMacEnhancementDocument& document)
{
    bool all = true;
    for (const auto& object : document.getObjects()) {
        CDrawPhoto* photo = burntPhotoOf(object.get());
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
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!document || !document->mCMBitmap())
        return false;
    const auto chosen = m_parts.host.runSavePanel(proposedSavePath(*document));
    bool saved = false;
    if (chosen && !chosen->isEmpty() && !prepareRegions(*document)) {
        showSaveFailure(QStringLiteral("IDS_ENH_REGION_PICTURE_FAILED"), withRequiredType(*chosen));
    } else if (chosen && !chosen->isEmpty()) {
        const bool regions = std::any_of(
            document->getObjects().begin(), document->getObjects().end(),
            [](const auto& object) { return burntPhotoOf(object.get()); });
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
    m_parts.host.bringDocumentWindowForward();
    return saved;
}

bool CColorCorrectMode::OnExit(bool save)
{
    if (save && !OnSave(true))
        return false;
    OnLeave();
    if (m_parts.host.colourDialogShown())
        m_parts.host.hideColourDialog();
    IEnhancementSidebar& side = m_parts.panels.sidebar;
    for (const SideButton button :
         {SideButton::otlSaveSelE, SideButton::otlShowProp, SideButton::otlSelSH})
        side.setButtonEnabled(button, false);
    side.setEnhSaveSel(0);
    side.setSHSelStatus(0);
    if (QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current()) {
        document->removeAllObj();
        // What was saved stays; unsaved corrections go with their regions.
        if (m_lastSaved)
            document->setmBitamp(std::move(m_lastSaved));
    }
    return true;
}

} // namespace enhancement
