// The selection tool's arrow-key nudges of the selection and of the current guide, and snapping
// an object's edges to the guides.
#include "pageview/tools/CSelectTool.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/ToolSupport.h"
#include "pageview/view/QUBDrawView.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/GridLine.h"

#include <cmath>

using Keys = platform::Keys;
using platform::Point;
using platform::Rect;

// An arrow key can act twice in one call: in move mode it shifts the objects of the selection, and
// whatever the mode it then passes the key to moveGrid when a current guide exists. The info panel
// is refreshed at the end in both cases, even for a key that moved nothing. A null view ends the
// call before the guide is touched.
void CSelectTool::moveSelection(QUBDrawView* view, const pageview::ViewKeyEvent& event)
{
    if (view == nullptr)
        return;
    // Dividing by the zoom keeps the nudge constant on screen: at zoom 2.0 the step is 0.5 page
    // units, at 0.5 it is 2. A zoom of zero or less counts as 1, which also avoids a division by
    // zero.
    if (selectMode == kModeMove) {
        // One screen pixel at the view's zoom.
        const double step = 1.0 / double(view->zoomScale() > 0.0f ? view->zoomScale() : 1.0f);
        const undo::PaintObjList selected = view->selection();
        for (const undo::PaintObjPtr& object : selected) {
            if (!object)
                continue;
            Rect position = object->getPosition();
            switch (event.keyCode) {
            case Keys::kLeftArrow: position.origin.x -= step; break;
            case Keys::kRightArrow: position.origin.x += step; break;
            case Keys::kDownArrow: position.origin.y += step; break;
            case Keys::kUpArrow: position.origin.y -= step; break;
            // Any other key goes on to the next object, so neither the base rectangle nor the
            // position changes.
            default: continue;
            }
            object->updateBaseRect();
            object->moveTo(position);
            if (!view->selection().empty() && pageview::toolsupport::positionMarksShown())
                view->update();
        }
    }
    if (pageview::toolsupport::currentGuide())
        moveGrid(view, event.keyCode);
    pageview::toolsupport::updateInfoPanel();
}

// Direction 0 is a horizontal guide, whose band extends above and below the line; any other
// direction gets a band to its left and right. A horizontal guide from (0, 100) to (600, 100)
// gives origin (0, 95), width 600 and height 10.
Rect CSelectTool::guideHitBand(const GridLine& guide)
{
    const Point start = guide.getGirddLine_Start_Point();
    const Point end = guide.getGirddLine_End_Point();
    if (guide.getGirddLine_Direction() == 0)
        return {start.x, start.y - kGuideHalfBand, end.x - start.x, 2 * kGuideHalfBand};
    return {start.x - kGuideHalfBand, start.y, 2 * kGuideHalfBand, std::abs(end.y - start.y)};
}

// Only the arrows that cross the guide move it: left and right for a vertical one, up and down for
// a horizontal one. Both ends get the start point's new coordinate, so the line stays parallel to
// its axis. The view may be null; the guide still moves, without a redraw.
void CSelectTool::moveGrid(QUBDrawView* view, int keyCode)
{
    if (const std::shared_ptr<GridLine> guide = pageview::toolsupport::currentGuide()) {
        Point start = guide->getGirddLine_Start_Point();
        Point end = guide->getGirddLine_End_Point();
        const bool horizontal = guide->getGirddLine_Direction() == 0;
        switch (keyCode) {
        case Keys::kLeftArrow:
        case Keys::kRightArrow:
            if (!horizontal)
                start.x = end.x = start.x + (keyCode == Keys::kLeftArrow ? -1.0 : 1.0);
            break;
        case Keys::kDownArrow:
        case Keys::kUpArrow:
            if (horizontal)
                start.y = end.y = start.y + (keyCode == Keys::kDownArrow ? 1.0 : -1.0);
            break;
        default: break;
        }
        guide->setGirddLine_Start_Point(start);
        guide->setGirddLine_End_Point(end);
        // Must follow the two setters, because guideHitBand reads the end points back from the
        // guide.
        guide->setGirddLineRect(guideHitBand(*guide));
    }
    if (view != nullptr) {
        view->update();
        view->makeWindowKey();
    }
}

namespace {

// The offset of one edge pair against a guide coordinate: the far edge first, then the near one;
// none when neither lies within the tolerance.
std::optional<int> edgeOffset(double nearEdge, double farEdge, double guide, int tolerance)
{
    // The cast drops the fraction before the comparison, so with tolerance 3 an edge 3.9 units
    // away still counts as near. The result is positive when the edge lies beyond the guide, and
    // callers subtract it.
    const int far = int(farEdge - guide);
    if (std::abs(far) <= tolerance)
        return far;
    const int near = int(nearEdge - guide);
    if (std::abs(near) <= tolerance)
        return near;
    return std::nullopt;
}

} // namespace

Point CSelectTool::snapOffsets(const Rect& position, const std::vector<GuideRef>& pageGuides,
                               const std::vector<GuideRef>& albumGuides, int tolerance)
{
    const double left = position.minX();
    const double top = position.minY();
    const double right = left + position.width();
    const double bottom = top + position.height();
    // The last guide within the tolerance decides; page guides attract on both axes by their
    // start point, album guides only across their own direction.
    int pageX = 0;
    int pageY = 0;
    for (const GuideRef& guide : pageGuides) {
        // value_or keeps the earlier result when this guide is out of reach. A later guide within
        // reach replaces it even if it is farther away.
        pageY = edgeOffset(top, bottom, guide.start.y, tolerance).value_or(pageY);
        pageX = edgeOffset(left, right, guide.start.x, tolerance).value_or(pageX);
    }
    int albumX = 0;
    int albumY = 0;
    for (const GuideRef& guide : albumGuides) {
        if (guide.direction == 1)
            albumX = edgeOffset(left, right, guide.start.x, tolerance).value_or(albumX);
        else if (guide.direction == 0)
            albumY = edgeOffset(top, bottom, guide.start.y, tolerance).value_or(albumY);
    }
    // A page offset of 0 means either no near page guide or an edge already on one; in both cases
    // the album offset applies. With left 48, right 148, a page guide at x 150 and tolerance 5, x
    // is -2, and subtracting it moves the right edge to 150.
    return {double(pageX != 0 ? pageX : albumX), double(pageY != 0 ? pageY : albumY)};
}

// Locked objects stay put, and nothing snaps while the view's selection is empty. Without
// application info the tolerance is 0, which can only yield zero offsets, so the object is left as
// it is.
void CSelectTool::snapToGrid(const undo::PaintObjPtr& object, QUBDrawView* view)
{
    if (!object || view == nullptr || object->m_bLock || view->selection().empty())
        return;
    const IAppInfo* info = pageview::toolsupport::appInfo();
    const int tolerance = info != nullptr ? info->toleranceLevel() : 0;
    std::vector<GuideRef> pageGuides;
    if (const CActiveAlbumPage* page = pageview::toolsupport::activePage()) {
        for (int i = 0; i < page->getPageGridLinesCount(); ++i)
            if (const auto guide = page->getGridLineObject(i))
                pageGuides.push_back(
                    {guide->getGirddLine_Start_Point(), guide->getGirddLine_Direction()});
    }
    std::vector<GuideRef> albumGuides;
    if (const CAlbumManager* album = QUBDocument::album()) {
        for (int i = 0; i < album->getAlbumGridLinesCount(); ++i)
            if (const auto guide = album->getGridLineObject(i))
                albumGuides.push_back(
                    {guide->getGirddLine_Start_Point(), guide->getGirddLine_Direction()});
    }
    const Rect position = object->getPosition();
    const Point offset = snapOffsets(position, pageGuides, albumGuides, tolerance);
    // Leaving here also keeps the object's size untouched, since the rectangle built below cuts
    // width and height to whole units, for example 120.7 to 120.
    if (offset.x == 0.0 && offset.y == 0.0)
        return;
    const Rect snapped(position.minX() - offset.x, position.minY() - offset.y,
                       std::abs(std::trunc(position.width())),
                       std::abs(std::trunc(position.height())));
    object->setPosition(snapped.standardized());
    object->updateBaseRect();
    view->update();
}
