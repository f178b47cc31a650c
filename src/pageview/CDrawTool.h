// The mouse tools of the page views: the base class with the program-wide registry of tool
// objects by shape number and the current shape number.
#pragma once

#include "pageview/ViewEvents.h"

#include "platform/Geometry.h"

#include <memory>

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
    // Builds the registry once, with whatever tools have been registered by then; when no tool
    // serves shape 0, the plain selection tool is added so that a page view can always select
    // and move.
    static void initialize();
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
    virtual void onLButtonDown(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point);
    // A click without movement returns to the select tool.
    virtual void onLButtonUp(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point);
    // Record c_last.
    virtual void onMouseMove(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point);
    virtual void onMouseDrag(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point);
    // Nothing here.
    virtual void onLButtonDblClk(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point);
    // Moves the selection, or the current guide line, one step in the arrow's direction.
    virtual void moveSelection(QUBDrawView* view, const ViewKeyEvent& event);
    virtual void onEditProperties(QUBDrawView* view);
    virtual void onCancel();
    // The moving mode (0 plain move).
    virtual void changeMode(int mode);

    int m_drawShape;

protected:
    static platform::Point s_down;
    static platform::Point s_last;
};
