// Moving every object of a page at once: rescaling to a new page size (with the half-page
// placement of a one-page arrangement on a spread and the refit of photos) and the mirrored
// arrangement, one undo step.
#include "pageview/document/QUBDocument.h"

#include "pageview/PageViewServices.h"
#include "pageview/geometry/CropGeometry.h"

#include "UndoManager/CChangeBGAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/PanelServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

namespace P = EffectProperty;

namespace {

// The one-page arrangement's placement on the chosen half of a spread (page position -1 left,
// 1 right, 0 both pages) for the object's new x.
double placeOnHalf(int pagePosition, double x, double width, double baseX,
                   const platform::Rect& canvas, double scaleX)
{
    // The half-page limits put the fold of the spread at x = 0: the left page lies at negative x,
    // the right page runs from 0 to half the canvas width.
    switch (pagePosition) {
    case -1:
        // A quarter of the canvas width carries an object from the middle of the spread to the
        // middle of the left page. With a canvas from -500 to 500, x = 100 becomes -150.
        x -= 0.25 * canvas.width();
        if (canvas.x() > x)
            x = canvas.x();
        // The right edge may not cross the fold: at x = -150 and width 200 it would end at 50, so
        // x becomes -200. This limit comes last and wins, so an object wider than the page sticks
        // out on the outer side.
        if (x + width > 0.0)
            x -= x + width;
        return x;
    case 1:
        x += 0.25 * canvas.width();
        // Pulls the right edge back to the canvas edge: x = 400 and width 200 on a canvas 1000
        // wide go to 650, then to 300. An object wider than the page then starts at the fold.
        if (x + width - 0.5 * canvas.width() > 0.0)
            x -= x + width - 0.5 * canvas.width();
        return x < 0.0 ? 0.0 : x;
    // Both pages: the place comes from the scaled base rectangle, and the x passed in is ignored.
    case 0: return scaleX * baseX;
    default: return x;
    }
}

// The photo shows the largest centred part of its picture with its frame's proportions.
void refitPhoto(CPaintPhoto& photo, bool rotated)
{
    // Only a rotated photo keeps a base rectangle apart from its position; its proportions are
    // taken from there.
    const platform::Size frame = rotated ? photo.getBaseRect().size : photo.getPosition().size;
    const platform::Size picture = pageview::crop::pictureSizeFromHeader(photo.getPhotoFileName());
    // A picture that cannot be read keeps its crop: nothing is known to fit it to.
    if (picture.width <= 0.0 || picture.height <= 0.0)
        return;
    photo.setShapeRect(pageview::crop::centredCrop(frame, picture));
    // The refit replaces any earlier crop, so the angle and backup frame kept from that crop are
    // cleared with it.
    photo.m_iShape = 1;
    photo.m_iRotateAngelB4Crop = 0;
    photo.m_rcBackupBaseRect = {};
    photo.m_blResize = true;
    photo.m_bValueChanged = true;
    photo.setBmpImage(nullptr);
}

} // namespace

// Scales every object by the ratio of the new to the old size, each axis on its own. It returns
// true on all paths and marks the document changed even when nothing was moved.
bool QUBDocument::rearrangeAllObjsForNewPageSize(const platform::Size& oldSize,
                                                 const platform::Size& newSize)
{
    const double w0 = oldSize.width;
    const double h0 = oldSize.height;
    const double w1 = newSize.width;
    const double h1 = newSize.height;
    // An empty old size gives no ratio to scale by, and dividing by it would spoil every
    // coordinate.
    if (w0 <= 0.0 || h0 <= 0.0) {
        updateChangeCount(platform::ChangeDone);
        return true;
    }
    const double sx = w1 / w0;
    const double sy = h1 / h0;
    // Compared as float so that rounding in the double division does not make equal proportions
    // look different: 1000 x 500 and 3000 x 1500 both give 2.
    const bool sameProportions = float(w0 / h0) == float(w1 / h1);
    const auto controller = AppServices::controller();
    const auto host = DocumentServices::host();
    const bool importing = host && (host->importPages() || host->pagesImported());
    const bool placeOnSpread = !((controller && controller->exportOn()) || importing);
    // While exporting or importing, the chosen page is not asked for; 2 matches none of the
    // placement cases, so x is just scaled.
    const int pagePosition = placeOnSpread ? PanelServices::getPagePosition() : 2;
    const platform::Rect canvas = m_pCanvasData ? m_pCanvasData->getCanvasRect() : getCanvasRect();
    IGalleryPanel* gallery = PageViewServices::gallery();

    const std::size_t count = m_objects.size();
    // Objects added during the loop are not visited, and the second test guards the index if the
    // list gets shorter.
    for (std::size_t i = 0; i < count && i < m_objects.size(); ++i) {
        const undo::PaintObjPtr object = m_objects[i];
        if (!object)
            continue;
        const bool text = object->isText();
        const platform::Rect position = object->getPosition();
        const platform::Rect base = object->getBaseRect();
        // Text moves but keeps its size: with a factor of 2, text at 100 and 50 wide goes to 200
        // and stays 50 wide, while a photo there becomes 100 wide.
        const double width = text ? position.width() : sx * position.width();
        const double height = text ? position.height() : sy * position.height();
        const double x = placeOnHalf(pagePosition, sx * position.x(), width, base.x(), canvas, sx);
        object->setPosition({x, sy * position.y(), width, height});

        const bool rotated = object->getIntPropertyValue(P::RotationAngle) != 0;
        if (rotated) {
            double baseX = sx * base.x();
            if (pagePosition == -1)
                baseX -= 0.25 * canvas.width();
            else if (pagePosition == 1)
                baseX += 0.25 * canvas.width();
            object->setBaseRect({baseX, sy * base.y(), text ? base.width() : sx * base.width(),
                                 text ? base.height() : sy * base.height()});
        } else {
            // Without rotation the two rectangles must agree, so the base takes the position with
            // the half-page limits already applied.
            object->setBaseRect(object->getPosition());
        }

        if (object->isPhoto()) {
            auto& photo = static_cast<CPaintPhoto&>(*object);
            // A uniform scale leaves the frame's proportions alone, so the present crop still fits
            // and the refit is skipped.
            if (sameProportions)
                continue;
            // Clip art is stretched with its frame and keeps its crop.
            if (photo.m_nPaintImg == CPaintPhoto::kClipArt) {
                photo.m_bValueChanged = true;
                photo.updateBaseRect();
                photo.notifyOutline();
                continue;
            }
            refitPhoto(photo, rotated);
        }

        if (text) {
            if (gallery != nullptr)
                gallery->setTextDialogValue(*object);
            object->m_bValueChanged = true;
            continue;
        }
        if (object->isShape()) {
            object->m_bValueChanged = true;
            object->notifyOutline();
            object->updateBaseRect();
        }
        object->m_bValueChanged = true;
        object->notifyOutline();
    }
    updateChangeCount(platform::ChangeDone);
    return true;
}

// Mirrors the page top to bottom when vertical is true, otherwise left to right. Each object
// records its own action, and the count pushed at the end joins them into one undo step. Without a
// view nothing can be recorded, so nothing moves.
void QUBDocument::flipTheObjectArrangements(bool vertical)
{
    IDocumentPageView* view = drawView();
    if (view == nullptr)
        return;
    const platform::Size size = getCanvasSize();
    const platform::Point origin = getImageOrigin();
    const auto mirrored = [&](const platform::Rect& r) -> platform::Rect {
        // Swaps the distances to the two opposite edges. Across, with origin -500 and width 1000,
        // an object from -400 to -300 goes to 300 to 400; mirroring again brings it back.
        if (vertical)
            return {r.x(), (size.height + origin.y) - (r.y() + r.height()) + origin.y, r.width(),
                    r.height()};
        return {(size.width + origin.x) - (r.x() + r.width()) + origin.x, r.y(), r.width(),
                r.height()};
    };

    int actions = 0;
    // The loop runs over a copy, so changes to the page's list while actions are carried out
    // cannot disturb it.
    const undo::PaintObjList objects = m_objects;
    for (const undo::PaintObjPtr& object : objects) {
        if (!object)
            continue;
        // The action is set up before the object changes and completed by doLastAction after the
        // last change; edits outside this pair would not belong to the undo step.
        view->setLastEditAction(int(undo::actionids::kEdit), *object);
        object->setBaseRect(mirrored(object->getBaseRect()));
        object->setPosition(mirrored(object->getPosition()));
        if (object->isText())
            static_cast<CPaintText&>(*object).updateFlipTextFlag();
        // A mirror image leans and turns the other way, so 30 becomes -30. Zero needs no change
        // and is not written.
        for (const unsigned property : {P::SkewDeltaX, P::RotationAngle})
            if (const int value = object->getIntPropertyValue(property); value != 0)
                object->setProperty(property, -value);
        object->updateBaseRect();
        object->notifyOutline();
        object->m_bValueChanged = true;
        view->doLastAction();
        ++actions;
        if (!view->selection().empty() && view->selection().front())
            view->selection().front()->Select();
    }

    // Only a background with a separate right half has halves to swap.
    if (m_pCanvasData && m_pCanvasData->getShapeObjRight() != nullptr) {
        auto action = std::make_unique<CChangeBGAction>(view, undo::actionids::kEdit,
                                                        m_pCanvasData);
        view->setLastAction(action.get());
        // Recorded and counted only when the halves were swapped, so that the step's count
        // always matches the actions it recorded.
        if (m_pCanvasData->flipCanvas() && undo::core::DoRecorded(std::move(action)) != nullptr)
            ++actions;
    }
    // Three mirrored objects and swapped background halves push 4, so one undo takes back all four
    // actions.
    view->pushLastActionNumbers(actions);
    if (m_pCanvasData && m_pCanvasData->getShapeObj() != nullptr)
        m_pCanvasData->setShapeModifiedFlag(true);
    view->redraw();
}
