// The mouse tool of the line and shape numbers: a press makes the object (as one undo step) and
// hands the drag that follows to the selection tool, which sizes it by handle 3; a click without
// a drag takes the object back.
#pragma once

#include "pageview/tools/CDrawTool.h"

class CRectTool : public CDrawTool {
public:
    explicit CRectTool(int shape);

    void onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                       const platform::Point& point) override;
    void onMouseMove(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;
    void onMouseDrag(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;
    void onLButtonUp(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;

    // The size of a new shape: the preference "WorkingBitmapSize" (default 3).
    static int newShapeSize();

    bool m_blForColorCorrection = false;

private:
    // The press recorded its creation step (a page without an undo target records none).
    bool m_bStepRecorded = false;
};
