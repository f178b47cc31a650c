// Applying a template to a page: which objects a replacement takes off the page or off one page of
// a spread, which photos move into the template's photo frames, and whether a template file can be
// read at all before anything on the page is touched. Plain functions over page objects; GUI
// thread (the template reader consults the application's template mode).
#pragma once

#include "UndoManager/IUndoPageView.h"

#include "platform/Geometry.h"

#include <QString>

#include <vector>

class CCanvasData;
class CPaintPhoto;

namespace gallery::templates {

// The page of a spread an object lies on, by the horizontal centre of its position rectangle:
// -1 the left page (centre left of 0), 1 the right page (right of 0), 0 neither (exactly 0).
int halfOf(const platform::Rect& position);

// The objects of the left and of the right page, in list order; position 0 (the whole spread)
// fills neither.
struct Halves {
    undo::PaintObjList left;
    undo::PaintObjList right;
};
Halves splitHalves(const undo::PaintObjList& objects, int position);

// The objects the template takes the place of, in list order: those of the half being replaced
// (position -1 or 1), or all of them for position 0 or when the page's last template covered the
// whole spread (oldTemplatePosition 0).
undo::PaintObjList objectsToReplace(const undo::PaintObjList& objects, const Halves& halves,
                                    int position, int oldTemplatePosition);

// The objects whose photos move into the template: the half being replaced, or every object.
undo::PaintObjList photoDonors(const undo::PaintObjList& objects, const Halves& halves,
                               int position);

// The photos of kind 0 (user photos, not clip-arts or title pictures) among the objects, in order.
std::vector<CPaintPhoto*> userPhotos(const undo::PaintObjList& objects);

// Pairs donors with placeholders in order: the n-th user photo of donors goes into the n-th user
// photo of the template's objects; surplus donors are dropped, surplus placeholders stay empty.
struct PhotoTransfer {
    CPaintPhoto* placeholder = nullptr;
    QString picture;
};
std::vector<PhotoTransfer> pairPhotos(const undo::PaintObjList& donors,
                                      const undo::PaintObjList& templateObjects);

// The photo objects a template marks for removal: those whose picture file is "XXX" (any case).
bool isRemovedTemplatePhoto(const CPaintObj& object);

// After a template was put onto the left page of a spread: the right page's background (made anew
// by the template) gets the fill the right page had before, from the canvas as it was: its right
// background's fill when it had one (a texture tiled to the new right background's size), else the
// fill of its one background (stretched). Nothing without a right background now.
void restoreRightBackground(CCanvasData& canvas, const CCanvasData& oldCanvas);

// Whether the file is a page file that the page reader accepts (a regular file holding a
// well-formed page), read into a scratch page that is then dropped; the page the template is meant
// for is not touched.
bool templateIsReadable(const QString& path);

} // namespace gallery::templates
