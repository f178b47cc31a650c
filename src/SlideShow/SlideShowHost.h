// What the slide-show maker asks of the application controller beyond the export dialog's needs:
// the watermark flag of the run, the slide-show category group, the page thumbnail of the
// bundle and the canvas of the open page. The designer answers through ControllerSlideShowHost
// (app/controller); tests give the dialog a host of their own.
#pragma once

#include "export/ExportDialogHost.h"

#include "platform/Geometry.h"

#include <memory>

class CCategoryInfoGrp;
class QUBMacCMBitmap;

namespace slideshow {

class ISlideShowHost : public IExportDialogHost {
public:
    // The controller's m_blWaterMarkOn, which numbers the photos on each frame.
    virtual void setWaterMark(bool on) = 0;
    // The category group of the slide shows (content kind 12).
    virtual CCategoryInfoGrp* slideShowCategories() = 0;
    // The album page rendered at 100 x 100 (slide-show flag on, no watermark) as 24-bit RGB,
    // top row first: the open page itself when it is the controller's current page, else the page
    // loaded into a temporary document. GUI thread. Null when the page cannot be rendered.
    virtual std::unique_ptr<QUBMacCMBitmap> pageThumbnail(int page) = 0;
    // The canvas size of the active page document; empty without one.
    virtual platform::Size activeCanvasSize() = 0;
};

} // namespace slideshow
