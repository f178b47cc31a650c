// The creation tools of the rectangle family: a press makes the shape, the drag pulls it open by
// its bottom-right handle through the select tool, a plain click takes it back. In colour
// correction the shape dragged open is a region with its correction open.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <cstdint>

namespace enhancement {

class CDrawRect;
class CSelectTool;
class IEnhancementSidebar;

class CRectTool : public CDrawTool {
public:
    // The select tool pulls the new shape open; the side panel shows the tool.
    CRectTool(IEnhancementSidebar& sidebar, CSelectTool& selectTool)
        : CRectTool(rectangleTool, 0, sidebar, selectTool)
    {
    }
    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onMouseMove(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onSelect() override;
    void onDeSelect() override;

protected:
    CRectTool(drawAction action, std::int32_t shape, IEnhancementSidebar& sidebar,
              CSelectTool& selectTool)
        : CDrawTool(action)
        , m_sidebar(sidebar)
        , m_selectTool(selectTool)
        , m_shape(shape)
    {
    }

    IEnhancementSidebar& m_sidebar;

private:
    // The correction of a colour-correction shape just made opened, its settings in the settings
    // panel.
    static void openRegion(QUBDrawView& view, CDrawRect* shape);

    CSelectTool& m_selectTool;
    std::int32_t m_shape;
    // The shape the press made, until its release.
    CDrawRect* m_made = nullptr;
};

class CEllipseTool : public CRectTool {
public:
    CEllipseTool(IEnhancementSidebar& sidebar, CSelectTool& selectTool)
        : CRectTool(ellipseTool, 2, sidebar, selectTool)
    {
    }
    void onSelect() override;
    void onDeSelect() override;
};

// Tools with a number but no place in the tool box.
class CLineTool : public CDrawTool {
public:
    CLineTool()
        : CDrawTool(line)
    {
    }
};

class CRoundRectTool : public CDrawTool {
public:
    CRoundRectTool()
        : CDrawTool(roundRectangle)
    {
    }
};

} // namespace enhancement
