// The page document's drawing entry: its objects and the selection trackers into the page
// view.
#pragma once

#include "platform/Geometry.h"

class QUBDocument;
class QUBDrawView;

namespace QUBPageDrawing {

// Draw:nPage:Cliprect: draws every object of the document bottom-up into the current graphics
// context (crop and lasso modes show only their objects; a drop-target frame is drawn once),
// then the trackers of the view's selection. The page number and clip are not used. The walk
// holds its own list of the objects, so objects removed while it runs are finished safely; an
// object whose bitmap cannot be built is skipped for this drawing and stays on the page.
void Draw(QUBDocument& document, QUBDrawView* view, int nPage, const platform::Rect& clipRect);

} // namespace QUBPageDrawing
