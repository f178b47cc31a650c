#include "enhancement/updaters/ObjectUpdaters.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

namespace {

void enterShape(bool hasRegionPhoto)
{
    if (drawcontext::modeKind() != CAppModeManager::kColorCorrect)
        return;
    IEnhancementSidebar& side = IEnhancementSidebar::shared();
    side.setButtonEnabled(SideButton::otlConvSelE, true);
    side.setEnhConvertStatus(1);
    side.setEnter(0);
    IColourCorrectionPanel::shared().enableControls(hasRegionPhoto);
    side.setButtonState(SideButton::otlShowProp, hasRegionPhoto ? 1 : 0);
    side.setButtonState(SideButton::otlConvSelE, hasRegionPhoto ? 1 : 0);
}

} // namespace

void CRect_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    const auto* rect = dynamic_cast<const CDrawRect*>(object);
    enterShape(rect && rect->m_pPhoto);
}

void CBezier_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    const auto* path = dynamic_cast<const CDrawBezier*>(object);
    enterShape(path && path->m_pPhoto);
}

void CPhoto_UIupdater::Update_UIOnEnter(CDrawObj* object)
{
    IColourCorrectionPanel::shared().setValue(object);
}

} // namespace enhancement
