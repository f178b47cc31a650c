// The tool protocol: every mouse and key event on the drawing view goes to the active tool, in
// view coordinates (photo pixels, y downwards).
#pragma once

#include "platform/Geometry.h"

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

    virtual void onLButtonDown(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onRButtonDown(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onMouseMove(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onMouseDrag(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onLButtonUp(QUBDrawView&, const ToolEvent&, const platform::Point&) {}
    virtual void onKeyDown(QUBDrawView&, const ToolEvent&) {}
    virtual void onKeyUp(QUBDrawView&, const ToolEvent&) {}

private:
    drawAction m_DrawAction;
    bool m_IsEnabled = true;
};

} // namespace enhancement
