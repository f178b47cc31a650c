/*
 * Creates a rectangle or ellipse with one press and drag. The press records an empty CDrawRect
 * through a CAddAction and presets the drag state that CSelectTool reads, so later drag events can
 * be handed to that tool to pull the shape open. The release tells a drag from a click: a click
 * takes the shape back, while a dragged colour-correction shape gets its correction opened. m_made
 * links the press to its release and is cleared there.
 */
#include "enhancement/tools/CRectTool.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/actions/CAddAction.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CSelectTool.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"

#include <utility>

namespace enhancement {

void CRectTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                              const platform::Point& point)
{
    CDrawTool::onLButtonDown(view, event, point);
    auto shape = std::make_unique<CDrawRect>();
    shape->m_position = platform::Rect(point.x, point.y, 0, 0);
    if (view.modes().currentKind() == CAppModeManager::kColorCorrect)
        shape->setmblColorCorrection(1);
    shape->setmShape(m_shape);
    // The raw pointer is taken before std::move empties the unique_ptr; m_made owns nothing.
    m_made = shape.get();
    if (CMAction* last = view.lastAction(); last && !last->IsFinished())
        last->Finish();
    view.recordAction(std::make_unique<CAddAction>(&view, actionid::kAdd, std::move(shape)));
    // These values replace what CSelectTool::onLButtonDown would have worked out: its drag branch
    // resizes only with kSelectSize and a non-zero handle.
    selectMode = kSelectSize;
    nDragHandle = 3;
    lastPoint = point;
}

void CRectTool::onLButtonUp(QUBDrawView& view, const ToolEvent& event, const platform::Point& point)
{
    CDrawRect* made = std::exchange(m_made, nullptr);
    // Only the end points count, so a drag that returns to c_down is treated as a click.
    const bool dragged = point != c_down;
    if (!dragged) {
        QUBMacEnhancementDocument* document = view.enhancementDocument();
        if (document && !view.selection().empty())
            document->removeObject(view.selection().back());
        view.removeLastAction();
        view.forgetLastAction();
        if (mDrawAction() == rectangleTool)
            view.setNeedsDisplay();
    }
    if (CMAction* last = view.lastAction())
        last->Finish();
    m_selectTool.onLButtonUp(view, event, point);
    if (dragged && made)
        openRegion(view, made);
}

void CRectTool::openRegion(QUBDrawView& view, CDrawRect* shape)
{
    // Only a shape the document still holds, and only a colour-correction one.
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    // Membership is tested before m_blColorCorrection is read, so a pointer the document does not
    // hold is not dereferenced.
    if (!document || document->indexOfObject(shape) < 0 || !shape->m_blColorCorrection)
        return;
    document->openCorrection(*shape);
    view.app().panels().colour.showDialogArea();
    // The settings panel takes the region's own settings, its controls open.
    shape->onSelect();
    view.setNeedsDisplay();
}

void CRectTool::onMouseMove(QUBDrawView& view, const ToolEvent& event, const platform::Point& point)
{
    view.setCursorNamed(creationCursor());
    m_selectTool.onMouseMove(view, event, point);
}

void CRectTool::onMouseDrag(QUBDrawView& view, const ToolEvent& event, const platform::Point& point)
{
    m_selectTool.onMouseDrag(view, event, point);
}

void CRectTool::onSelect()
{
    CRectTool_UIupdater(m_sidebar).Update_UI_Tool_OnEnter();
}

void CRectTool::onDeSelect()
{
    CRectTool_UIupdater(m_sidebar).Update_UI_Tool_OnLeave();
}

// The ellipse inherits the mouse handling; its constructor passes another action and shape number,
// and only the panel updater is overridden.
void CEllipseTool::onSelect()
{
    CEllipseTool_UIupdater(m_sidebar).Update_UI_Tool_OnEnter();
}

void CEllipseTool::onDeSelect()
{
    CEllipseTool_UIupdater(m_sidebar).Update_UI_Tool_OnLeave();
}

} // namespace enhancement
