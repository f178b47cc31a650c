// Guide lines: copying, drawing across the page view and telling the panels about a selection.
#include "pageobjects/GridLine.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"
#include "platform/BezierPath.h"
#include "platform/BitmapContext.h"

#include <cmath>

// Refits a guide to the page view's bounds when it is drawn, then strokes it. The direction
// decides which coordinate comes from the bounds and which stays where the guide was placed.
// Selecting leaves the guide unchanged and passes its lock state to the toolbar and panel.
void GridLine::initWithGridline(const GridLine& other)
{
    *this = other;
}

platform::Color GridLine::colorFor(bool selected, bool isUniversal)
{
    if (selected)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    if (isUniversal)
        return {0.0f, 1.0f, 0.0f, 1.0f};
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

void GridLine::stretchAcross(const platform::Rect& bounds)
{
    // Page geometry is single precision.
    const float bx = float(bounds.x());
    const float by = float(bounds.y());
    const float half = kHitBand / 2.0f;
    // With y = 50 and bounds (0, 0, 800, 600), the ends get x = 0 and x = 800 and the band covers
    // y 45 to 55. The end point keeps its own y; the band follows the start point's.
    if (m_enumGridDirection == 0) {
        const float startX = bx;
        const float endX = bx + float(bounds.width());
        const float y = float(m_ptStartPoint.y);
        m_ptStartPoint = {startX, y};
        m_ptEndPoint = {endX, float(m_ptEndPoint.y)};
        m_rcGridRect = {startX, y - half, endX - startX, kHitBand};
    } else {
        const float x = float(m_ptStartPoint.x);
        const float startY = by;
        const float endY = by + float(bounds.height());
        m_ptStartPoint = {x, startY};
        m_ptEndPoint = {float(m_ptEndPoint.x), endY};
        m_rcGridRect = {x - half, startY, kHitBand, std::fabs(startY - endY)};
    }
}

void GridLine::Draw(bool selected, bool isUniversal)
{
    const platform::Color color = colorFor(selected, isUniversal);
    const auto app = AppServices::controller();
    const IAppInfo* info = app ? app->appInfo() : nullptr;
    if (!info || !info->gridShown())
        return;
    IPageDocument* document = PageServices::currentDocument();
    IPageView* view = document ? document->drawView() : nullptr;
    if (!view)
        return;

    platform::BezierPath path;
    view->drawDashLine(path);
    // Must come before moveTo and lineTo, which read the points it stores. The geometry is updated
    // even when there is no current context to stroke into.
    stretchAcross(view->bounds());
    path.moveTo(m_ptStartPoint);
    path.lineTo(m_ptEndPoint);
    if (platform::BitmapContext* context = platform::BitmapContext::current())
        context->strokePath(path, color);
}

void GridLine::select() const
{
    const auto app = AppServices::controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    IInfoPanelController* panel = album ? album->oDlgSizePhoto() : nullptr;
    // The values are refreshed only while flagOpen holds, but the panel's controls are enabled or
    // disabled below either way.
    if (app && app->flagOpen() && panel)
        panel->setInitialValues();

    const bool locked = m_blGridLineLock != 0;
    if (const auto toolbar = PanelServices::toolbarController())
        toolbar->setLockUnlockState(locked ? 1 : 0);
    if (panel)
        panel->enableControls(!locked);
}

void GridLine::encodeWithCoder(platform::ArchiveWriter&) const
{
}

std::unique_ptr<GridLine> GridLine::initWithCoder(platform::ArchiveReader&)
{
    // Reads nothing, matching the empty encoder, so the new guide has every field zero.
    return std::make_unique<GridLine>();
}
