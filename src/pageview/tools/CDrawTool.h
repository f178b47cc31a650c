// The mouse tools of the page views: the base class with the program-wide registry of tool
// objects by shape number and the current shape number.
#pragma once

#include "pageview/view/ViewEvents.h"

#include "platform/Geometry.h"

#include <memory>

class CRectTool;
class CSelectTool;
class QUBDrawView;

// The page view hands every press, release, move, drag, double-click and arrow key to the tool
// of the current shape number (c_drawShape). The registry is one list for the whole program; it
// owns its tools. GUI thread.
class CDrawTool {
public:
    // Shape numbers.
    static constexpr int kSelect = 0;
    static constexpr int kLine = 1;
    static constexpr int kRect = 2;
    static constexpr int kRoundRect = 3;
    static constexpr int kEllipse = 4;
    static constexpr int kArrow = 6;
    static constexpr int kTextPlacement = 7;

    // initWithShape:
    explicit CDrawTool(int shape);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    // ---- Registry ----
    // Builds the registry once (while it is empty), in this order: the line tool (1), the
    // select tool (0), the rectangle (2), rounded rectangle (3), ellipse (4) and plain shape (6)
    // tools. Shape 7 (a text being placed) has no tool.
    static void initialize();
    // The named tools of the registry (not owned; null before initialize and after
    // removeAllTools).
    static CSelectTool* selectTool();
    static CRectTool* lineTool();
    static CRectTool* rectTool();
    static CRectTool* roundRectTool();
    static CRectTool* ellipseTool();
    static CRectTool* arrowTool();
    // Appends a tool to the registry (a later tool of the same shape number wins in findTool).
    static void registerTool(std::unique_ptr<CDrawTool> tool);
    // Empties the registry (tests, program end).
    static void removeAllTools();
    // The tool whose shape number equals shape, searched from the last registered to the first;
    // null when none serves it.
    static CDrawTool* findTool(int shape);
    static int c_drawShape();
    static void setDrawShape(int shape);
    static platform::Point c_down();
    static platform::Point c_last();

    // ---- Handlers (view, event, point in page coordinates) ----
    // Records c_down and c_last.
    virtual void onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                               const platform::Point& point);
    // A click without movement returns to the select tool.
    virtual void onLButtonUp(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                             const platform::Point& point);
    // Record c_last.
    virtual void onMouseMove(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                             const platform::Point& point);
    virtual void onMouseDrag(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                             const platform::Point& point);
    // Nothing here.
    virtual void onLButtonDblClk(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                                 const platform::Point& point);
    // Moves the selection, or the current guide line, one step in the arrow's direction.
    virtual void moveSelection(QUBDrawView* view, const pageview::ViewKeyEvent& event);
    virtual void onEditProperties(QUBDrawView* view);
    virtual void onCancel();
    // Puts the tool into its moving mode before an arrow-key nudge.
    virtual void changeMode(int mode);

    int m_drawShape;

protected:
    static platform::Point s_down;
    static platform::Point s_last;
};
