/*
 * Turns mouse and key events into edits of one Bezier path that lives in the document. A press
 * picks the mode from the modifier keys and then starts a path, adds a node, closes the path or
 * prepares a point for moving; moves and drags go through moveCurrentPoint. closePath hands the
 * finished path to the selection and switches to the select tool. m_bzObj is a plain pointer to an
 * object the document owns, so the handlers that edit the path on a press or a key first check
 * that the document still holds it. In the point array, indices 0, 3, 6 and so on are nodes, and
 * their neighbours are the control points.
 */
#include "enhancement/tools/CBezierTool.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include <cmath>

namespace enhancement {

namespace {

void setCapture(QUBDrawView& view, int capture)
{
    if (QUBMacEnhancementDrawWindowController* window = view.enhancementWindowController())
        window->setCapture(capture);
}

// New paths get both flags alike in onLButtonDown, so this is false for a path as the pen creates
// it and becomes true once m_blcanColorCorrect alone is cleared.
bool closedCorrection(const CDrawBezier& path)
{
    return path.m_blColorCorrection && !path.m_blcanColorCorrect;
}

} // namespace

// The panels are kept as references and must outlive the tool.
CBezierTool::CBezierTool(const EnhancementPanels& panels)
    : CDrawTool(pen)
    , m_sidebar(panels.sidebar)
    , m_colourPanel(panels.colour)
{
}

void CBezierTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                                const platform::Point& point)
{
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    // A path the document no longer holds is forgotten.
    if (m_bzObj && (!document || document->indexOfObject(m_bzObj) < 0))
        m_bzObj = nullptr;
    // Modifiers count only when there is a path to edit; without one, the press starts a new path
    // whatever keys are held. Ctrl wins over Shift, and Shift over Meta.
    if (!m_bzObj) {
        mode = kBuild;
    } else if (event.modifiers & Qt::ControlModifier) {
        m_bzObj->m_nMode = mode = kControlPoint;
    } else if (event.modifiers & Qt::ShiftModifier) {
        m_bzObj->m_nMode = mode = kNode;
    } else if (event.modifiers & Qt::MetaModifier) {
        onRButtonDown(view, event, point);
        return;
    } else if (m_bzObj->IsFinished) {
        return;
    } else {
        mode = kBuild;
    }
    view.setCursorNamed(m_blIsClrCorrect ? QStringLiteral("Pen_1") : QStringLiteral("Pen_2"));
    if (!m_bzObj) {
        if (!document)
            return;
        // Paired with the release in closePath, or in onRButtonDown when the last points are taken
        // back.
        setCapture(view, 1);
        view.select(nullptr, false);
        auto path = std::make_unique<CDrawBezier>();
        path->m_blColorCorrection = m_blIsClrCorrect ? 1 : 0;
        path->m_blcanColorCorrect = m_blIsClrCorrect ? 1 : 0;
        // The document takes ownership; the pen keeps only the returned pointer.
        m_bzObj = static_cast<CDrawBezier*>(document->addDrawObject(std::move(path)));
        m_bzObj->AddPoint(point);
        m_bzObj->m_blIsInvert = 0;
        mode = kBuild;
        IsFinished = 0;
        m_bzObj->IsFinished = 0;
        view.setNeedsDisplay();
        return;
    }
    CDrawBezier& path = *m_bzObj;
    if (mode == kControlPoint) {
        const std::int32_t c = path.getCtrlPt(point);
        if (c < 0)
            return;
        if (closedCorrection(path))
            view.setCursorNamed(QStringLiteral("Lasso_Edit"));
        const std::int32_t held = path.heldPoints();
        auto& pts = path.m_nArrPts;
        // Node 0 of a closed path is stored twice, first and last, so its two control points are 1
        // and held - 2. With 7 points held, points 1 and 5 are put back on node 0.
        if (c == 1) {
            if (IsFinished && held >= 3) {
                pts[1] = pts[0];
                pts[std::size_t(held - 2)] = pts[0];
            }
        } else if (c < held) {
            // Both control points collapse onto their node: for c = 4, points 4 and 2 take the
            // place of node 3. moveCurrentPoint then shifts the two by opposite amounts, so they
            // come out mirrored.
            pts[std::size_t(c)] = pts[std::size_t(c - 1)];
            pts[std::size_t(c - 2)] = pts[std::size_t(c - 1)];
        }
    } else if (mode == kNode) {
        if (closedCorrection(path))
            view.setCursorNamed(QStringLiteral("Lasso_Edit"));
        path.getCurrentPt(point);
    } else {
        // A zoom of 0 counts as 1, since it is divided by below.
        const double zoom = view.mZoomScale() == 0 ? 1 : view.mZoomScale();
        // The cast drops the fraction: a tracker size of 6 at zoom 2 gives 1.5, stored as 1.
        path.m_nSize = std::int32_t(path.nTrackerSize / zoom * 0.5);
        const platform::Point first = path.m_nArrPts.front();
        // A square centred on the first node that keeps its size on screen: 6 wide at zoom 1, 3
        // wide at zoom 2. A press inside it closes the path instead of adding a node.
        const platform::Rect closing(first.x - 3 / zoom, first.y - 3 / zoom, 6 / zoom, 6 / zoom);
        if (!closing.containsPoint(point))
            path.AddPoint(point);
        else
            closePath(view, false);
    }
    view.setNeedsDisplay();
}

// Needs a non-null m_bzObj. throughSelect is true for Return and false for a press on the first
// node. It decides how the path reaches the selection and, for a path without colour correction,
// whether the view gets a message or the side panel's buttons are enabled.
void CBezierTool::closePath(QUBDrawView& view, bool throughSelect)
{
    CDrawBezier* path = m_bzObj;
    setCapture(view, 0);
    IsFinished = 1;
    path->IsFinished = 1;
    path->AddPoint(path->m_nArrPts.front());
    if (throughSelect) {
        path->m_blLock = true;
        if (!path->m_blColorCorrection)
            view.onBezierMessage(1, 0);
    }
    if (path->m_blColorCorrection && path->m_blcanColorCorrect) {
        // The click is answered at once; the region photo follows when it is made.
        path->createPhotoObjForCorrection(region::Making::Aside);
        // The settings panel has its room below the photo window: nothing moves, not the zoom.
        view.onBezierMessage(1, 0);
        m_colourPanel.showDialogArea();
    } else if (!throughSelect && !path->m_blColorCorrection) {
        IEnhancementSidebar& side = m_sidebar;
        side.setButtonEnabled(SideButton::otlViewMask, true);
        side.setButtonEnabled(SideButton::otlAlphaInv, true);
        side.setButtonEnabled(SideButton::otlSaveSelL, true);
        side.setLassoSaveSel(1);
    }
    if (throughSelect) {
        view.select(path, true);
    } else {
        view.appendSelection(path);
        path->m_blLock = true;
        // A region just drawn is the one the settings panel adjusts: its settings, controls open.
        if (path->m_blColorCorrection && path->m_blcanColorCorrect)
            path->onSelect();
    }
    // Forgotten before the tool changes, so that a dropPath run by the switch finds no path to
    // touch; the document keeps the path.
    m_bzObj = nullptr;
    view.modes().SelectTool(select);
    view.setNeedsDisplay();
}

// Moves the path's current point to the given place, together with the points that depend on it.
// Needs a non-null m_bzObj; an index outside the held points moves nothing.
void CBezierTool::moveCurrentPoint(QUBDrawView& view, const platform::Point& point, bool dragging)
{
    CDrawBezier& path = *m_bzObj;
    const std::int32_t held = path.heldPoints();
    if (!dragging && (path.m_nCurPt < 0 || path.m_nCurPt > path.m_nPts))
        path.m_nCurPt = -1;
    const std::int32_t c = path.m_nCurPt;
    if (c < 0 || c >= held)
        return;
    auto& pts = path.m_nArrPts;
    platform::Point target = point;
    // Plain moves snap to whole coordinates, 12.7 becoming 12, while drags keep the fraction.
    if (!dragging)
        target = {std::trunc(point.x), std::trunc(point.y)};
    const double dx = target.x - pts[std::size_t(c)].x;
    const double dy = target.y - pts[std::size_t(c)].y;
    if (dx == 0 && dy == 0)
        return;
    // Ignores indices outside the path, so callers can name a neighbour that an end node does not
    // have.
    const auto shift = [&](std::int32_t index, double sx, double sy) {
        if (index >= 0 && index < held) {
            pts[std::size_t(index)].x += sx;
            pts[std::size_t(index)].y += sy;
        }
    };
    // A node carries its control points along: moving node 3 shifts 2, 3 and 4. Node 0 of a closed
    // path takes its copy at the end with it, or the path would come open.
    if (mode == kNode) {
        shift(c, dx, dy);
        if (c == 0 && path.IsFinished) {
            shift(held - 1, dx, dy);
        } else if (c % 3 == 0 && c != 0) {
            shift(c - 1, dx, dy);
            shift(c + 1, dx, dy);
        }
    } else {
        shift(c, dx, dy);
        // The opposite control point mirrors the move: if point 4 moves by (5, -2), point 2 moves
        // by (-5, 2). Point 1 has a partner, held - 2, only once the path is closed.
        if (!(c == 1 && !path.IsFinished))
            shift(c == 1 ? held - 2 : c - 2, -dx, -dy);
    }
    view.setNeedsDisplay();
}

void CBezierTool::onMouseMove(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    if (!m_bzObj)
        return;
    if (!m_bzObj->IsFinished && !m_bzObj->m_nArrPts.empty()) {
        // Zoomed out, the area grows, to 10 wide at zoom 0.5; zoomed in, it stays 5 wide.
        const double zoom = view.mZoomScale() < 1 ? view.mZoomScale() : 1.0;
        const platform::Point first = m_bzObj->m_nArrPts.front();
        const platform::Rect circle(first.x - 2 / zoom, first.y - 2 / zoom, 5 / zoom, 5 / zoom);
        if (circle.containsPoint(point))
            view.setCursorNamed(m_blIsClrCorrect ? QStringLiteral("Pen_3")
                                                 : QStringLiteral("Pen_4"));
        else
            view.setCursorNamed(m_blIsClrCorrect ? QStringLiteral("Pen_1")
                                                 : QStringLiteral("Pen_2"));
    }
    // Node mode is left out because releasing with Shift held keeps the current point, and a mere
    // hover would then drag the node along.
    if (mode == kBuild || mode == kControlPoint)
        moveCurrentPoint(view, point, false);
}

void CBezierTool::onMouseDrag(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    if (!m_bzObj)
        return;
    const platform::Point first = m_bzObj->m_nArrPts.empty() ? platform::Point()
                                                             : m_bzObj->m_nArrPts.front();
    if (platform::Rect(first.x - 2, first.y - 2, 4, 4).containsPoint(point))
        view.setCursorNamed(QStringLiteral("ARROW"));
    else if (closedCorrection(*m_bzObj) && mode != kBuild)
        view.setCursorNamed(QStringLiteral("Lasso_Edit"));
    moveCurrentPoint(view, point, true);
    view.repaint();
}

void CBezierTool::onLButtonUp(QUBDrawView& view, const ToolEvent& event, const platform::Point&)
{
    // Clearing the current point stops later moves without a button from shifting it.
    if (m_bzObj && !(event.modifiers & Qt::ShiftModifier)) {
        m_bzObj->m_nCurPt = -1;
        m_bzObj->nCurHandle = -1;
    }
    view.setNeedsDisplay();
}

void CBezierTool::onRButtonDown(QUBDrawView& view, const ToolEvent& event,
                                const platform::Point& point)
{
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!m_bzObj || !document || document->indexOfObject(m_bzObj) < 0) {
        m_bzObj = nullptr;
        return;
    }
    CDrawBezier* path = m_bzObj;
    if (IsFinished) {
        view.m_lassoNode = point;
        // Looked up before the switch to the select tool, which may make the pen drop its path.
        // The menu opens for nodes only, that is for indices divisible by 3.
        const std::int32_t hit = path->getCurrentPt(point);
        path->m_nCurPt = -1;
        path->nCurHandle = -1;
        view.modes().SelectTool(select);
        if (hit >= 0 && hit % 3 == 0)
            view.popUpNodeMenu(point, !(event.modifiers & Qt::MetaModifier));
        return;
    }
    path->RemoveLastPoint();
    if (path->m_nPts == 2) {
        // Cleared before the removal, so the pen never points at an object that is gone.
        m_bzObj = nullptr;
        document->removeObject(path);
        mode = kBuild;
        setCapture(view, 0);
    } else {
        path->m_nCurPt = -1;
        path->nCurHandle = -1;
    }
    view.setNeedsDisplay();
}

void CBezierTool::onKeyDown(QUBDrawView& view, const ToolEvent& event)
{
    if ((event.key != Qt::Key_Return && event.key != Qt::Key_Enter) || !m_bzObj
        || m_bzObj->IsFinished)
        return;
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document || document->indexOfObject(m_bzObj) < 0) {
        m_bzObj = nullptr;
        return;
    }
    closePath(view, true);
}

void CBezierTool::onSelect()
{
    m_bzObj = nullptr;
    CBezierTool_UIupdater(m_sidebar).Update_UI_Tool_OnEnter();
}

void CBezierTool::onDeSelect()
{
    CBezierTool_UIupdater(m_sidebar).Update_UI_Tool_OnLeave();
    dropPath();
}

void CBezierTool::onCancel(QUBDrawView&)
{
    dropPath();
}

// Works on the current document because onDeSelect gets no view. The path is looked up there
// before it is touched, as it may have been removed meanwhile.
void CBezierTool::dropPath()
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (!document)
        return;
    if (m_bzObj && document->indexOfObject(m_bzObj) >= 0) {
        if (m_bzObj->IsFinished) {
            m_bzObj->m_nCurPt = -1;
        } else {
            document->removeObject(m_bzObj);
        }
    }
    m_bzObj = nullptr;
    if (document->view())
        document->view()->setNeedsDisplay();
}

} // namespace enhancement
