// The mouse tool of shape 0 and the engine behind every gesture on existing page content:
// selecting by click or rubber band, moving the selection, resizing by a handle, rotating with
// the rotation handle, panning a photo in its frame, dragging guides, arrow-key nudges, Shift
// constraints and snapping to the guides.
#pragma once

#include "pageview/tools/CDrawTool.h"

#include "UndoManager/IUndoPageView.h"

#include <memory>
#include <vector>

class CMoveAction;
class GridLine;

class CSelectTool : public CDrawTool {
public:
    // Gesture modes (selectMode).
    static constexpr int kModeNone = 0;
    static constexpr int kModeNetSelection = 1;
    static constexpr int kModeMove = 2;
    static constexpr int kModeResize = 3;
    static constexpr int kModeRotate = 4;
    static constexpr int kModePhotoPan = 5;

    // Hit bands and margins of guides (page units).
    static constexpr double kGuideHalfBand = 5.0;
    // A guide drag stops following the pointer this close to the view's edge.
    static constexpr double kGuideDragEdge = 10.0;

    CSelectTool();
    ~CSelectTool() override;

    // ---- Program-wide gesture state (one copy for every page view; GUI thread) ----
    static int selectMode;
    // The handle under the press, then the handle the last handle move answered.
    static int nDragHandle;
    static platform::Point atMouseDown;
    static platform::Point lastPoint;
    // 1 after a press on a handle, 2 once that resize has been recorded.
    static int nMoveon;
    // A move drag has made its pending move action.
    static bool makeMoveAction;
    // A handle-9 drag of a shape switched its centre outline on for the drag.
    static bool m_bNoOutlineSize;

    // ---- Handlers ----
    // Sets selectMode to 2 (the mode argument is not used).
    void changeMode(int mode) override;
    void onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                       const platform::Point& point) override;
    void onMouseMove(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;
    void onMouseDrag(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;
    void onLButtonUp(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                     const platform::Point& point) override;
    void onLButtonDblClk(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                         const platform::Point& point) override;

    // ---- Nudges and snapping (CSelectToolGuides.cpp) ----
    // Arrow keys: the selection by one screen pixel (in move mode), then the page's current
    // guide by one unit.
    void moveSelection(QUBDrawView* view, const pageview::ViewKeyEvent& event) override;
    // Moves the page's current guide one unit for the arrow key; its hit band stays centred.
    void moveGrid(QUBDrawView* view, int keyCode);
    // Moves the object so that an edge within the tolerance lies on a page (else album) guide.
    void snapToGrid(const undo::PaintObjPtr& object, QUBDrawView* view);

    // The offsets of snapToGrid for an object rectangle: each axis takes the last guide within
    // the tolerance (page guides before album guides); 0 where none is near.
    struct GuideRef {
        platform::Point start;
        int direction = 0;
    };
    static platform::Point snapOffsets(const platform::Rect& position,
                                       const std::vector<GuideRef>& pageGuides,
                                       const std::vector<GuideRef>& albumGuides, int tolerance);
    // The end point a Shift-drag of a line's end goes to: the pointer's direction from the
    // anchor rounded down to a multiple of 45 degrees, at the pointer's distance.
    static platform::Point snapLineTo45(const platform::Point& anchor,
                                        const platform::Point& point);
    // The new hit band of a guide from its end points (10 units wide, centred on the line).
    static platform::Rect guideHitBand(const GridLine& guide);

    // The pending move of the running drag, or null.
    CMoveAction* pendingMove() const { return m_pendingMove.get(); }

    bool m_bSecondClick = false;
    // 0 after a press; 1 when the first event after it kept the press's y, else 2.
    int m_nMovingDirection = 0;
    platform::Point m_ptLBPoint;

private:
    void pressHitTest(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                      const platform::Point& point, undo::PaintObjPtr& candidate);
    bool pressOnCandidate(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                          const platform::Point& point, undo::PaintObjPtr& candidate);
    bool dragGuide(QUBDrawView& view, const platform::Point& point);
    void dragSelection(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                       const platform::Point& point, double dx, double dy);
    bool snapDraggedLine(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                         const platform::Point& point);
    void dragNetSelection(QUBDrawView& view, const platform::Point& point);
    void dragShapeOutline(QUBDrawView& view);
    void dragPositionMarks(QUBDrawView& view);
    void hoverSelected(QUBDrawView& view, const pageview::ViewMouseEvent& event,
                       const platform::Point& point, bool guideCursorShown);
    void finishMove(QUBDrawView& view);
    void fixMovingDirection(const platform::Point& point);

    // The move of the running drag: made at its first drag event, recorded at the release.
    std::unique_ptr<CMoveAction> m_pendingMove;
};
