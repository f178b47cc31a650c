/*
 * Tells the panels what to show when a shape is selected. Rectangles and paths share enterShape
 * and differ in how they decide that there is a region photo to correct, while a region photo goes
 * straight to the settings panel.
 */
#include "enhancement/updaters/ObjectUpdaters.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

namespace {

void enterShape(const EnhancementPanels& panels, int modeKind, bool hasRegionPhoto)
{
    // In the other modes the panels stay as they are.
    if (modeKind != CAppModeManager::kColorCorrect)
        return;
    IEnhancementSidebar& side = panels.sidebar;
    side.setButtonEnabled(SideButton::otlConvSelE, true);
    side.setEnhConvertStatus(1);
    side.setEnter(0);
    panels.colour.enableControls(hasRegionPhoto);
    side.setButtonState(SideButton::otlShowProp, hasRegionPhoto ? 1 : 0);
    side.setButtonState(SideButton::otlConvSelE, hasRegionPhoto ? 1 : 0);
}

} // namespace

void CRect_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    // The background region is a cue with nothing to correct: its settings stay closed.
    const auto* rect = dynamic_cast<const CDrawRect*>(object);
    enterShape(m_panels, m_modeKind, rect && rect->m_pPhoto && !rect->m_bIsBg);
}

void CBezier_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    // A null object or one of another type gives null here and counts as having no region photo.
    const auto* path = dynamic_cast<const CDrawBezier*>(object);
    enterShape(m_panels, m_modeKind, path && path->m_pPhoto);
}

void CPhoto_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    m_panel.setValue(object);
}

} // namespace enhancement
