// The pen: builds a path node by node and closes it on its first node (or with Return); on a
// closed path Ctrl pulls out a node's control points, Shift moves nodes, and the right button
// (or a Meta-click) offers "Add Node" and "Delete Node".
#pragma once

#include "enhancement/tools/CDrawTool.h"

namespace enhancement {

class CDrawBezier;
class IColourCorrectionPanel;
class IEnhancementSidebar;
struct EnhancementPanels;

class CBezierTool : public CDrawTool {
public:
    // The pen's modes: adding nodes, pulling control points (Ctrl), moving nodes (Shift).
    enum Mode : std::int32_t { kBuild = 1, kControlPoint = 2, kNode = 3 };

    // The side panel shows the tool and the paths closed; the settings panel shows a region.
    explicit CBezierTool(const EnhancementPanels& panels);

    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    void onMouseMove(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onRButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    // Return closes the path being built.
    void onKeyDown(QUBDrawView& view, const ToolEvent& event) override;
    void onSelect() override;
    void onDeSelect() override;
    // A path still being built leaves the current document; a closed one only loses its current
    // point.
    void onCancel(QUBDrawView& view) override;
    bool isFinished() const { return IsFinished != 0; }

    // The path the pen builds or edits (held by the document).
    CDrawBezier* m_bzObj = nullptr;
    std::int32_t mode = kBuild;
    std::int8_t IsFinished = 0;
    bool m_blIsClrCorrect = false;

private:
    // What onCancel does; also when the pen is put down.
    void dropPath();
    // The path closes on node 0: it is locked and handed to the selection.
    void closePath(QUBDrawView& view, bool throughSelect);
    void moveCurrentPoint(QUBDrawView& view, const platform::Point& point, bool dragging);

    IEnhancementSidebar& m_sidebar;
    IColourCorrectionPanel& m_colourPanel;
};

} // namespace enhancement
