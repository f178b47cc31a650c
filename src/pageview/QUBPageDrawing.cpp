/*
 * Paints a page into the current graphics context in two passes: first the document's objects,
 * then the trackers of the view's selection, which therefore lie on top. Each object first goes
 * through shouldDraw, which decides by edit mode and also strokes a pending drop-target frame, so
 * that frame lies beneath the object itself. The drop flags on photos and shapes are the state
 * this code changes directly. Without a view the objects are still drawn, at zoom 1 and with no
 * trackers.
 */
#include "pageview/QUBPageDrawing.h"

#include "pageview/CRotateTracker.h"
#include "pageview/QUBDocument.h"
#include "pageview/PageViewServices.h"
#include "pageview/QUBDrawView.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "platform/BezierPath.h"
#include "platform/BitmapContext.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPageDrawing, "jorv.pageview.drawing")

namespace {

// The drop-target frame: green, 2 points wide on screen.
void strokeDropFrame(const platform::Rect& rect, float zoom)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (context == nullptr)
        return;
    platform::BezierPath frame;
    frame.appendRect(rect);
    // Dividing by the zoom keeps the width constant on screen: zoom 2 gives a line of 1, zoom 0.5
    // a line of 4. A zero or negative zoom counts as 1, which avoids a division by zero.
    frame.setLineWidth(2.0 / (zoom > 0.0f ? zoom : 1.0f));
    context->strokePath(frame, platform::Color(0.0, 1.0, 0.0, 1.0));
}

// Whether the object is drawn in this edit mode; draws and clears a drop-target frame.
bool shouldDraw(CPaintObj& object, QUBDocument& document, int editMode, float zoom)
{
    if (object.isPhoto()) {
        auto& photo = static_cast<CPaintPhoto&>(object);
        // Identity decides, not equality: crop mode shows just the photo m_CropPhoto points to,
        // and no photo when it is null.
        if (editMode == QUBDocument::kCropMode && static_cast<CPaintObj*>(document.m_CropPhoto) != &object)
            return false;
        if (photo.m_bDragOnPhoto) {
            const platform::Rect p = photo.getPosition();
            // The frame lies 5 outside each edge: a 100 x 80 photo at (20, 30) gets a 110 x 90
            // frame at (15, 25). The photo drawn afterwards does not cover it.
            strokeDropFrame({p.x() - 5, p.y() - 5, p.width() + 10, p.height() + 10}, zoom);
            // The flag lasts for one drawing, so it must be set again for the frame to appear next
            // time.
            photo.m_bDragOnPhoto = false;
        }
        return true;
    }
    if (object.isShape()) {
        auto& shape = static_cast<CPaintShape&>(object);
        if (editMode == QUBDocument::kLassoMode) {
            // Without a designer the lasso counts as hidden. Leaving here also keeps
            // m_bDragOnShape set for a later drawing.
            const IDesignerController* designer = PageViewServices::designer();
            if (designer == nullptr || !designer->lassoVisible())
                return false;
        }
        if (shape.m_bDragOnShape) {
            const platform::Rect p = shape.getPosition();
            strokeDropFrame({p.x() + 10, p.y() + 10, p.width() - 20, p.height() - 20}, zoom);
            shape.m_bDragOnShape = false;
        }
        return editMode != QUBDocument::kCropMode || document.m_CropRect.get() == &object;
    }
    // Texts and lines.
    return editMode != QUBDocument::kCropMode;
}

void drawTrackers(QUBDocument& document, QUBDrawView& view)
{
    const IDesignerController* designer = PageViewServices::designer();
    const bool showTracker = designer != nullptr && designer->showTracker();
    // A list of its own, so a selection that changes during the drawing does not disturb the loop.
    const PaintObjList selection = view.selection();
    for (const PaintObjPtr& object : selection) {
        if (!object)
            continue;
        // Rotation takes precedence and does not ask whether the view is active; the ordinary
        // trackers appear only in an active view.
        if (view.rotateMode() != 0) {
            if (CRotateTracker* tracker = view.rotateTracker()) {
                tracker->SetAllvalue();
                tracker->Draw(&view);
            }
        } else if (view.isActive()) {
            object->drawTracker(&view, 1, view.zoomScale(), showTracker, document.getDPI(),
                                document.getEditMode());
        }
    }
}

} // namespace

namespace QUBPageDrawing {

void Draw(QUBDocument& document, QUBDrawView* view, int, const platform::Rect&)
{
    const PaintObjList objects = document.getObjects();
    const int editMode = document.getEditMode();
    const float zoom = view != nullptr ? view->zoomScale() : 1.0f;
    for (const PaintObjPtr& object : objects) {
        // The null test must come first, because shouldDraw takes the object by reference.
        if (!object || !shouldDraw(*object, document, editMode, zoom))
            continue;
        if (!object->Draw(view))
            qCDebug(lcPageDrawing) << "an object could not be drawn; it is skipped this time";
    }
    if (view != nullptr)
        drawTrackers(document, *view);
}

} // namespace QUBPageDrawing
