/*
 * Draws a page in layers through one view: the canvas backgrounds, then the objects in the order
 * given, then the canvas's inner outline as the page edge. Each step that draws or builds bitmaps
 * holds a PictureScope, which marks the thread as drawing off screen when the view is not an
 * on-screen one. An export calls makeExportPictures on an object before drawing it, so that the
 * drawing finds the full pictures.
 */
#include "pageobjects/PageDrawing.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/OffScreenDrawing.h"

#include "effects/PageServices.h"

#include "platform/BitmapContext.h"

#include <optional>

namespace pagedrawing {
namespace {

// A drawing through a view that is no page window goes into a picture of the page.
class PictureScope {
public:
    // A null view opens no scope and so counts as on-screen drawing.
    explicit PictureScope(const IPageView* view)
    {
        if (view && !view->drawsOnScreen())
            m_scope.emplace();
    }

private:
    // Empty for a page window; otherwise the scope ends with this object, on early returns too.
    std::optional<offscreen::Scope> m_scope;
};

} // namespace

// The translation puts the page's centre origin at the picture's centre. A 200 x 100 page on a 400
// x 300 picture gets scales 2 and 3 and offsets 200 and 150, so the page corner (-100, -50) lands
// on (0, 0).
platform::AffineTransform pageOntoPicture(const platform::Size& page, const platform::Size& picture)
{
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones, before the divisions.
    if (!(page.width > 0.0) || !(page.height > 0.0))
        return {};
    const double sx = picture.width / page.width;
    const double sy = picture.height / page.height;
    return {sx, 0.0, 0.0, sy, picture.width / 2.0, picture.height / 2.0};
}

bool drawCanvas(CCanvasData& canvas, IPageView* view)
{
    const PictureScope scope(view);
    return canvas.PaintCanvas(view, CPaintObj::kScreenMapMode);
}

bool drawObject(CPaintObj& object, IPageView* view, const platform::Rect& page)
{
    const PictureScope scope(view);
    return object.Draw(view, page);
}

void drawPageEdge(CCanvasData& canvas, IPageView* view)
{
    CPaintShape* shape = canvas.getShapeObj();
    if (!shape)
        return;
    const std::optional<platform::BezierPath> path = shape->getPath();
    COutLineData* outline = shape->innerOutlineData();
    // An edge of width 0 counts as no edge, even when its outline record exists.
    if (!path || !outline || shape->getIntPropertyValue(EffectProperty::InnerOutlineWidth) == 0)
        return;
    const PictureScope scope(view);
    shape->drawOutline(*path, view, *outline, CPaintObj::kOutlineInner, false);
}

void drawPage(CCanvasData& canvas, const std::vector<CPaintObj*>& objects, IPageView* view)
{
    const platform::Rect page = canvas.getCanvasRect();
    drawCanvas(canvas, view);
    // One that cannot be drawn is left out of the picture.
    for (CPaintObj* object : objects)
        if (object)
            drawObject(*object, view, page);
    drawPageEdge(canvas, view);
}

bool makeExportPictures(CPaintObj& object, IPageView* view)
{
    if (object.isLineObject() || object.isMultiLineTextObject())
        return true;
    // Outlines and glows follow the full picture, not the working copy they were traced on.
    if (object.centerOutlineData() || object.innerOutlineData() || object.outerOutlineData()
        || object.glowData())
        object.notifyOutline();
    const PictureScope scope(view);
    return object.rebuildBitmaps(view, true, CPaintObj::kScreenMapMode);
}

} // namespace pagedrawing
