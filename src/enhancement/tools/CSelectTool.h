// The select tool: selecting shapes, moving the selection and resizing one shape by a handle.
#pragma once

#include "enhancement/tools/CDrawTool.h"

namespace enhancement {

class IEnhancementSidebar;

class CSelectTool : public CDrawTool {
public:
    // The side panel shows when the tool is chosen.
    explicit CSelectTool(IEnhancementSidebar& sidebar)
        : CDrawTool(select)
        , m_sidebar(sidebar)
    {
    }
    // A handle of the one selected shape resizes, a shape moves (joining the selection, or
    // extending it with Shift), empty space empties the selection unless Shift is held.
    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    // Moves the selection or drags the handle; one pending action records the whole press.
    void onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    // The handle's cursor under the point while one shape is selected.
    void onMouseMove(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    // The pending move or size action is done.
    void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onSelect() override;
    void onDeSelect() override;

    bool m_bSecondClick = false;

private:
    IEnhancementSidebar& m_sidebar;
};

} // namespace enhancement
