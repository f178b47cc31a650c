// What the editor document asks of its window controller (QUBMac_Edtr_DrawWindowCtrller): the
// picture to draw, the zoom commands and the status bar. Every operation has a default that does
// nothing, so a document without a window (tests, a failed load) needs none.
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
    virtual void setImageToDraw(std::shared_ptr<const QUBMacCMBitmap> /*image*/) {}
    // The document window; null before it is made.
    virtual QWidget* window() const { return nullptr; }
    // The edited state changed (the window's modified marker).
    virtual void setDocumentEdited(bool /*edited*/) {}

    virtual void DoZoomIn(double /*factor*/) {}
    virtual void DoZoomOut(double /*factor*/) {}
    virtual void DoZoomActualSize(double /*factor*/) {}
    virtual void DoZoomFitToScreen(double /*factor*/) {}
    virtual void DoZoomFitToScreenForSize(double /*width*/, double /*height*/) {}
    virtual void updateZoomScale() {}
    virtual void toggleStatusBar() {}
    // The differences between the window's frame size and the content size of the scroll view
    // around the picture view (adjustContentsForNewSize).
    virtual double frameWidthOutsidePicture() const { return 0; }
    virtual double frameHeightOutsidePicture() const { return 0; }
};

} // namespace editor
