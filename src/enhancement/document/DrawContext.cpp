/*
 * Answers a shape's questions about its surroundings, each by way of documentOf, so a shape
 * without a document of its own is judged by the current one. With no document at all the lookups
 * give null, -1 or 0 instead of failing, and outlines then count as shown.
 */
#include "enhancement/document/DrawContext.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"

namespace enhancement::drawcontext {

QUBMacEnhancementDocument* documentOf(const CDrawObj& object)
{
    return object.m_pDocument ? object.m_pDocument : QUBMacEnhancementDocument::current();
}

const EnhancementPanels* panelsOf(const CDrawObj& object)
{
    const QUBMacEnhancementDocument* document = documentOf(object);
    return document ? &document->app().panels() : nullptr;
}

double zoomOf(const IDocumentView* view)
{
    const double zoom = view ? view->mZoomScale() : 1.0;
    // Sizes and tolerances are divided by the zoom, so a 0 must not get through.
    return zoom == 0.0 ? 1.0 : zoom;
}

IDocumentView* viewOf(const CDrawObj& object)
{
    const QUBMacEnhancementDocument* document = documentOf(object);
    return document ? document->view() : nullptr;
}

int modeKind(const CDrawObj& object)
{
    const QUBMacEnhancementDocument* document = documentOf(object);
    return document ? document->modeKind() : -1;
}

std::uint32_t modeFlags(const CDrawObj& object)
{
    const QUBMacEnhancementDocument* document = documentOf(object);
    return document ? document->modeFlags() : 0;
}

bool outlinesHidden(const CDrawObj& object)
{
    return (modeFlags(object) & IAppMode::kNoOutlines) != 0;
}

bool trackerHidden(const CDrawObj& object, bool colorCorrection)
{
    if (outlinesHidden(object))
        return true;
    const int kind = modeKind(object);
    // Each of the two modes hides the other one's shapes; in touch-up mode, or with no mode,
    // neither test holds and both sorts keep their trackers.
    return (colorCorrection && kind == CAppModeManager::kLasso)
        || (!colorCorrection && kind == CAppModeManager::kColorCorrect);
}

} // namespace enhancement::drawcontext
