// The one drawing of a page that the page window and every picture of the page share (page files,
// prints, mailed pictures, storyboard thumbnails, slide-show frames): the backgrounds, the objects
// in z-order with their effects, and the page edge, into the current graphics context, whose user
// space is the page's own (y down, origin at the page centre, one unit a page pixel). The outputs
// differ only in the scale of that context and in the pictures the objects hold: the working
// copies the screen draws, or the full pictures an export makes (makeExportPictures).
#pragma once

#include "platform/Geometry.h"

#include <vector>

class CCanvasData;
class CPaintObj;
class IPageView;

namespace pagedrawing {

// The page of the size laid onto a picture of the size whose user space starts at its top-left
// corner with y down: the page's user space stretched over the whole picture.
platform::AffineTransform pageOntoPicture(const platform::Size& page,
                                          const platform::Size& picture);

// The backgrounds (the canvas's left and, on a spread, right fill). False when nothing could be
// drawn.
bool drawCanvas(CCanvasData& canvas, IPageView* view);
// One object with its effects (shadow, glows, outlines), clipped to the page rectangle (page
// coordinates). Its bitmaps are built when it changed since its last drawing and reused
// otherwise. False when its bitmap could not be built: it is left out of this drawing.
bool drawObject(CPaintObj& object, IPageView* view, const platform::Rect& page);
// The page edge: the canvas's inner outline, over the objects.
void drawPageEdge(CCanvasData& canvas, IPageView* view);
// The whole page: backgrounds, every object in z-order, the page edge.
void drawPage(CCanvasData& canvas, const std::vector<CPaintObj*>& objects, IPageView* view);

// Builds the object's bitmaps as an export builds them (from the full pictures rather than the
// screen's working copies), so that the drawing that follows uses them. False when the object has
// none to draw (a photo whose picture is missing or unreadable). Objects drawn without a bitmap
// (lines, text blocks) need none.
bool makeExportPictures(CPaintObj& object, IPageView* view);

} // namespace pagedrawing
