// The tool protocol: every mouse and key event on the drawing view goes to the active tool, in
// view coordinates (photo pixels, y downwards). The state one press shares between the tools
// (the press point, the select tool's press mode and handle) is kept once for all of them.
#pragma once

#include "platform/Geometry.h"

#include <QString>

class QPainter;
#include <Qt>

#include <cstdint>

namespace enhancement {

class QUBDrawView;

// The tools by number, as the modes and the tool box know them.
enum drawAction : std::int32_t {
    cloneStamp = 0,
    select = 1,
    pen = 2,
    magicWand = 3,
    freeHand = 4,
    line = 5,
    roundRectangle = 6,
    ellipseTool = 7,
    rectangleTool = 8,
};

// What a tool learns of an event besides the point.
struct ToolEvent {
    int clickCount = 1;
    Qt::KeyboardModifiers modifiers;
    int key = 0;
};

// What the select tool's press does.
enum SelectMode : std::int32_t {
    kSelectNone = 0,
    kSelectEmpty = 1,
    kSelectMove = 2,
    kSelectSize = 3,
};

class CDrawTool {
public:
    explicit CDrawTool(drawAction action)
        : m_DrawAction(action)
    {
    }
    virtual ~CDrawTool() = default;
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    drawAction mDrawAction() const { return m_DrawAction; }
    void setEnabled(bool enabled) { m_IsEnabled = enabled; }
    bool isEnabled() const { return m_IsEnabled; }

    // Records the press point.
    virtual void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                               const platform::Point& point);
    virtual void onLButtonDblClk(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    // A click without movement gives the select tool and the arrow.
    virtual void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                             const platform::Point& point);
    virtual void onRButtonDown(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onMouseMove(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onMouseDrag(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onKeyDown(QUBDrawView&, const ToolEvent&) {}
    // Clears the capture; Escape gives the select tool and the arrow.
    virtual void onKeyUp(QUBDrawView& view, const ToolEvent& event);
    // The select tool becomes active.
    virtual void onCancel(QUBDrawView& view);
    virtual void initTool() {}
    virtual void onSelect() {}
    virtual void onDeSelect() {}
    // What the tool draws over the view while it works (in widget pixels at the zoom).
    virtual void drawOverlay(QPainter& /*painter*/, double /*zoom*/) const {}

    // The cursor picture of the creation tools.
    static QString creationCursor() { return QStringLiteral("Cross"); }

    // The press state shared by the tools.
    static platform::Point c_down;
    static std::int32_t selectMode;
    static std::int32_t nDragHandle;
    static platform::Point lastPoint;
    static platform::Point lastPoint1;

private:
    drawAction m_DrawAction;
    bool m_IsEnabled = true;
};

} // namespace enhancement
