/*
 * Creates lines and shapes with the mouse. The press adds a tiny object as an undo step and sets
 * the selection tool's shared state as if its handle 3 had been pressed; drags are then forwarded
 * to that tool, which does the sizing. The release either finishes the step or, after a mere
 * click, takes object and step back, and then goes to the selection tool as well. What is created
 * follows the current shape number, not the number this tool was constructed with.
 */
#include "pageview/tools/CRectTool.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CSelectTool.h"
#include "pageview/tools/ToolSupport.h"
#include "pageview/view/QUBDrawView.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "effects/AppServices.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintShape.h"

#include <QCursor>

#include <utility>

namespace {

// The shape kind of a shape number; none for the plain shape, which keeps its own.
std::optional<int> shapeKindOf(int drawShape)
{
    switch (drawShape) {
    case CDrawTool::kRect: return CPaintShape::kRectangle;
    case CDrawTool::kRoundRect: return CPaintShape::kRoundRect;
    case CDrawTool::kEllipse: return CPaintShape::kEllipse;
    // Covers the line too, which never gets this far as the press creates it separately.
    default: return std::nullopt;
    }
}

} // namespace

CRectTool::CRectTool(int shape)
    : CDrawTool(shape)
{
}

int CRectTool::newShapeSize()
{
    return AppServices::getProfileInt(QStringLiteral("Preferences"),
                                      QStringLiteral("WorkingBitmapSize"), 3);
}

void CRectTool::onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                              const platform::Point& point)
{
    // Runs before the check below, so the press point is recorded even without a document; the
    // release compares with it.
    CDrawTool::onLButtonDown(view, event, point);
    if (view == nullptr || view->qubDocument() == nullptr)
        return;
    undo::PaintObjPtr object;
    if (c_drawShape() == kLine) {
        object = std::make_shared<CPaintLine>(platform::Rect(point.x, point.y, 1.0, 1.0));
    } else {
        // Width and height both start at the preference's value: with the default of 3, a press at
        // (40, 50) makes a 3 by 3 shape there.
        const double size = newShapeSize();
        auto shape = std::make_shared<CPaintShape>(platform::Rect(point.x, point.y, size, size),
                                                   false);
        if (const std::optional<int> kind = shapeKindOf(c_drawShape()))
            shape->setEnumShape(*kind);
        object = shape;
    }
    object->m_bTrackerStart = true;
    // An action still open is closed first, so that it does not run into the step begun next.
    if (CMAction* pending = view->lastAction(); pending != nullptr && !pending->IsFinished())
        pending->Finish();
    CMAction::beginStep(view, 1);
    CAddAction* add = CMAction::record(
        std::make_unique<CAddAction>(view, undo::actionids::kAdd, object));
    // The release reads this to know whether there is a step to take back; record gives null when
    // none was made.
    m_bStepRecorded = add != nullptr;
    if (add != nullptr)
        add->Finish();
    // The drag that follows sizes the new object by its lower right handle.
    CSelectTool::selectMode = CSelectTool::kModeResize;
    CSelectTool::nDragHandle = 3;
    // The selection tool measures its first drag from here; an older point would make the object's
    // first change jump.
    CSelectTool::lastPoint = point;
}

void CRectTool::onMouseMove(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                            const platform::Point& point)
{
    const IDesignerController* designer = pageview::toolsupport::designer();
    if (designer != nullptr && designer->effectsBoxContains(QCursor::pos())) {
        if (view != nullptr)
            view->showDocumentCursor(pageview::toolsupport::kCursorArrow);
    } else if (view != nullptr) {
        switch (c_drawShape()) {
        case kLine: view->setCursor(QStringLiteral("Linecursor.tif")); break;
        case kRect: view->setCursor(QStringLiteral("Squre1.tif")); break;
        case kRoundRect: view->setCursor(QStringLiteral("round-racy.tif")); break;
        case kEllipse: view->setCursor(QStringLiteral("Circlecursor.tif")); break;
        default: break;
        }
    }
    // While a drawing shape is current, the selection tool handles just the guide cursor and the
    // moving direction and then returns. Coming last, its guide cursor replaces the one set above.
    if (CDrawTool* select = selectTool())
        select->onMouseMove(view, event, point);
}

void CRectTool::onMouseDrag(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                            const platform::Point& point)
{
    if (CDrawTool* select = selectTool())
        select->onMouseDrag(view, event, point);
}

void CRectTool::onLButtonUp(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                            const platform::Point& point)
{
    if (view != nullptr && point == c_down()) {
        // A click without a drag made nothing worth keeping: the object and its step go.
        QUBDocument* document = view->qubDocument();
        if (document != nullptr && !view->selection().empty()) {
            // The new object is taken to be the last one selected. The shared pointer keeps it
            // alive past its removal, as its area still has to be repainted.
            const undo::PaintObjPtr made = view->selection().back();
            document->Remove(made.get());
            view->InvalObj(*made);
        }
        // The action number and the action itself go together, so the undo stack and the view's
        // list stay in step. The exchange clears the flag, so a second release cannot remove
        // another step.
        if (std::exchange(m_bStepRecorded, false)) {
            CArrayOfActionNums::getUndoStackObject(view->getActionTarget())->removeLastActionNum();
            view->removeLastAction();
        }
        // With no last action left, the Finish below is passed over for a click and runs only
        // after a drag.
        view->setLastAction(nullptr);
    }
    if (view != nullptr && view->lastAction() != nullptr)
        view->lastAction()->Finish();
    // Last, because the selection tool's release ends in the base handler, which after a click
    // sets the shape number back to selecting.
    if (CDrawTool* select = selectTool())
        select->onLButtonUp(view, event, point);
}
