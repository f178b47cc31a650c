// What the editor document asks of its window controller (QUBMac_Edtr_DrawWindowCtrller): the
// picture to draw, the zoom commands and the status bar. A document without a window (a failed
// load, a host that makes none) asks nothing.
#pragma once

#include "platform/Document.h"

#include <memory>

class QUBMacCMBitmap;
class QWidget;

namespace editor {

class DocumentWindow : public platform::WindowController {
public:
    // The picture the right-hand view shows from now on. The document never changes a picture
    // it has handed over (a change in place works on a copy, handed over in turn), so the window
    // may keep it, and draw from it, as long as it likes.
    virtual void setImageToDraw(std::shared_ptr<const QUBMacCMBitmap> image) = 0;
    // The document window; null before it is made.
    virtual QWidget* window() const = 0;
    // The edited state changed (the window's modified marker).
    virtual void setDocumentEdited(bool edited) = 0;

    virtual void DoZoomIn(double factor) = 0;
    virtual void DoZoomOut(double factor) = 0;
    virtual void DoZoomActualSize(double factor) = 0;
    virtual void DoZoomFitToScreen(double factor) = 0;
    virtual void DoZoomFitToScreenForSize(double width, double height) = 0;
    virtual void updateZoomScale() = 0;
    virtual void toggleStatusBar() = 0;
    // The differences between the window's frame size and the content size of the scroll view
    // around the picture view (adjustContentsForNewSize).
    virtual double frameWidthOutsidePicture() const = 0;
    virtual double frameHeightOutsidePicture() const = 0;
};

} // namespace editor
