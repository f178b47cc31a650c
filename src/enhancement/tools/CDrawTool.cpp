/*
 * Holds the behaviour a tool gets when it does not override an event. The press keeps its point in
 * a static member and the release compares against it, so a release has meaning only after a
 * press. Release, Escape and cancel lead back to the select tool through the view's modes.
 */
#include "enhancement/tools/CDrawTool.h"

#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

namespace enhancement {

platform::Point CDrawTool::c_down;
std::int32_t CDrawTool::selectMode = kSelectNone;
std::int32_t CDrawTool::nDragHandle = 0;
platform::Point CDrawTool::lastPoint;
platform::Point CDrawTool::lastPoint1;

void CDrawTool::onLButtonDown(QUBDrawView&, const ToolEvent&, const platform::Point& point)
{
    c_down = point;
}

void CDrawTool::onLButtonUp(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    // The comparison is exact, so a release at any other point keeps the current tool.
    if (point != c_down)
        return;
    view.modes().SelectTool(select);
    view.setCursorNamed(QStringLiteral("ARROW"));
}

void CDrawTool::onKeyUp(QUBDrawView& view, const ToolEvent& event)
{
    if (QUBMacEnhancementDrawWindowController* window = view.enhancementWindowController())
        window->setCapture(0);
    if (event.key == Qt::Key_Escape) {
        view.modes().SelectTool(select);
        view.setCursorNamed(QStringLiteral("ARROW"));
    }
}

void CDrawTool::onCancel(QUBDrawView& view)
{
    view.modes().SelectTool(select);
}

} // namespace enhancement
