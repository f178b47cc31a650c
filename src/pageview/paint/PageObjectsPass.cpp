// The document's object drawing pass of the page paint.
#include "pageview/paint/PageObjectsPass.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/PageDrawing.h"
#include "platform/BitmapContext.h"

using platform::Rect;

namespace {

constexpr int kCropMode = 1;
constexpr int kLassoMode = 2;

// The green frame of a drop target: outside a photo by 5, inside a shape by 10 units.
void drawDropFrame(platform::BitmapContext& context, const Rect& position, double inset, float zoom)
{
    // A negative inset enlarges the rectangle: -5 turns (100, 100, 200, 150) into (95, 95, 210,
    // 160). Dividing the line width by the zoom keeps it 2 units wide on screen at every scale.
    const Rect frame = position.standardized().insetBy(inset, inset);
    context.strokeRect(frame, platform::Color(0.0f, 1.0f, 0.0f, 1.0f), 2.0 / zoom);
}

} // namespace

bool PageObjectsPass::isDrawn(const CPaintObj& object, int editMode) const
{
    // Only shapes depend on the lasso; photos and other objects are drawn in every mode.
    if (editMode == kLassoMode && object.isShape())
        return lassoVisible;
    return true;
}

// Works in slices: the caller passes the returned index back as `from` until it reaches the object
// count.
std::size_t PageObjectsPass::prepareCopies(IUndoPageDocument& document, IUndoPageView& view,
                                           const Rect& clipRect, std::size_t from,
                                           std::chrono::steady_clock::time_point deadline) const
{
    const undo::PaintObjList& objects = document.getObjects();
    // Returning the object count reports the work as finished, so a caller that loops until then
    // does not wait for copies that will not be made here.
    if (document.getEditMode() != 0 || !platform::BitmapContext::current())
        return objects.size();
    const Rect page = document.getCanvasRect();
    std::size_t at = from;
    while (at < objects.size()) {
        // The index advances before the checks, so skipped objects are not visited again by the
        // next slice.
        const undo::PaintObjPtr& object = objects[at++];
        if (!object)
            continue;
        const Rect area = object->getObjPaintRect().standardized();
        if (area.isEmpty() || !area.intersects(clipRect))
            continue;
        pagedrawing::drawObject(*object, &view, page);
        // The clock is read only after an object has been drawn, so a deadline already passed
        // still lets each call make progress.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
    }
    return at;
}

void PageObjectsPass::draw(IUndoPageDocument& document, IUndoPageView& view,
                           const Rect& clipRect) const
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    // The zoom is a divisor for the frame's line width, so a zero or negative scale is replaced by
    // 1.
    const float zoom = view.zoomScale() > 0.0f ? view.zoomScale() : 1.0f;
    const Rect clip = clipRect.intersection(context->clipBoundingBox());
    const int editMode = document.getEditMode();
    const Rect page = document.getCanvasRect();

    // The list is held by value, so a change to the document's own list while drawing does not
    // disturb the loop.
    undo::PaintObjList objects;
    if (editMode == kCropMode) {
        // The photo comes first so that the crop frame is painted over it; either may be null.
        for (const undo::PaintObjPtr& object : {cropPhoto, cropRect})
            if (object)
                objects.push_back(object);
    } else {
        objects = document.getObjects();
    }
    for (const undo::PaintObjPtr& object : objects) {
        if (!object || !isDrawn(*object, editMode))
            continue;
        const Rect area = object->getObjPaintRect().standardized();
        // An object marked as changed or with an empty paint area is drawn without the clip test,
        // since that area cannot be used to rule it out.
        if (object->m_bValueChanged || area.isEmpty() || area.intersects(clip)) {
            // An object whose bitmap cannot be built is skipped for this drawing; it stays on the
            // page (its picture may come back, and its place and settings are the user's).
            pagedrawing::drawObject(*object, &view, page);
        }
        if (object->isPhoto()) {
            auto& photo = static_cast<CPaintPhoto&>(*object);
            if (photo.m_bDragOnPhoto) {
                drawDropFrame(*context, photo.getPosition(), -5.0, zoom);
                // The mark is cleared once its frame is drawn, so the frame appears in one paint
                // only unless the flag is set again. This runs even for a photo outside the clip.
                photo.m_bDragOnPhoto = false;
            }
        } else if (object->isShape()) {
            auto& shape = static_cast<CPaintShape&>(*object);
            if (shape.m_bDragOnShape) {
                drawDropFrame(*context, shape.getPosition(), 10.0, zoom);
                shape.m_bDragOnShape = false;
            }
        }
    }

    // The rotation tracker takes the place of the selection trackers and is drawn whether or not
    // the view is active.
    if (drawRotationTracker) {
        drawRotationTracker();
        return;
    }
    if (!view.isActive())
        return;
    // Trackers come after all objects, so no object covers them.
    const undo::PaintObjList selection = view.selection();
    for (const undo::PaintObjPtr& object : selection)
        if (object)
            object->drawTracker(&view, 1, zoom, showTracker, document.getDPI(), editMode);
}
