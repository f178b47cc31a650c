#include "enhancement/document/DrawContext.h"

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"

namespace enhancement::drawcontext {

double zoomOf(const IDocumentView* view)
{
    const double zoom = view ? view->mZoomScale() : 1.0;
    return zoom == 0.0 ? 1.0 : zoom;
}

IDocumentView* viewOf(const CDrawObj& object)
{
    if (object.m_pDocument && object.m_pDocument->view())
        return object.m_pDocument->view();
    QUBMacEnhancementDocument* current = CAppModeManager::currentDocument();
    return current ? current->view() : nullptr;
}

int modeKind()
{
    return g_AppModeManager ? g_AppModeManager->currentKind() : -1;
}

std::uint32_t modeFlags()
{
    return g_AppModeManager && g_AppModeManager->currentMode()
        ? g_AppModeManager->currentMode()->m_nModeFlags
        : 0;
}

bool outlinesHidden()
{
    return (modeFlags() & IAppMode::kNoOutlines) != 0;
}

bool trackerHidden(bool colorCorrection)
{
    if (outlinesHidden())
        return true;
    const int kind = modeKind();
    return (colorCorrection && kind == CAppModeManager::kLasso)
        || (!colorCorrection && kind == CAppModeManager::kColorCorrect);
}

} // namespace enhancement::drawcontext
