// The page view's equal-spacing commands: the selection laid out with equal whole gaps along one
// axis, inside its own span (the outermost object stays), across the canvas, or across the canvas
// inset by the page margins. Each is one undo step and leaves nothing selected.
#include "pageview/view/QUBDrawView.h"

#include "pageview/geometry/LayoutGeometry.h"

#include "pageobjects/CCanvasData.h"

using pageview::layout::SpacingSpan;

void QUBDrawView::spaceEqually(bool vertical, SpacingSpan span)
{
    recordMoveStepIfAllowed();
    if (m_selection.empty())
        return;
    platform::Rect spanRect;
    if (span == SpacingSpan::Selection) {
        float box[4];
        getBoundRectForPg(box);
        spanRect = pageview::layout::BoundRect{box[0], box[1], box[2], box[3]}.rect();
    } else if (QUBDocument* document = qubDocument()) {
        spanRect = getBgRect(*document);
        // The inset variants use the margins whatever the safe-area preference says.
        if (span == SpacingSpan::InsetCanvas) {
            const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
            if (canvas != nullptr)
                spanRect = pageview::layout::placementArea(
                    spanRect, true, canvas->getCanvasLeftMargin(), canvas->getCanvasTopMargin());
        }
    } else {
        return;
    }
    std::vector<pageview::layout::SpanItem> items;
    items.reserve(m_selection.size());
    for (const undo::PaintObjPtr& object : m_selection) {
        const platform::Rect r = object->getPosition();
        items.push_back(vertical ? pageview::layout::SpanItem{float(r.y()), float(r.height())}
                                 : pageview::layout::SpanItem{float(r.x()), float(r.width())});
    }
    const float start = float(vertical ? spanRect.y() : spanRect.x());
    const float length = float(vertical ? spanRect.height() : spanRect.width());
    const std::vector<float> placed = pageview::layout::equalSpacing(
        items, start, length, span == SpacingSpan::Selection);
    for (std::size_t i = 0; i < m_selection.size(); ++i) {
        if (placed[i] == items[i].position)
            continue;
        const undo::PaintObjPtr& object = m_selection[i];
        platform::Rect r = object->getPosition();
        (vertical ? r.origin.y : r.origin.x) = placed[i];
        object->setPosition(r);
        object->updateBaseRect();
    }
    onUpdate(nullptr, 0, nullptr);
    m_selection.clear();
}

void QUBDrawView::onEqualHorizontalSpace()
{
    spaceEqually(false, SpacingSpan::Selection);
}

void QUBDrawView::onEqualVerticalSpace()
{
    spaceEqually(true, SpacingSpan::Selection);
}

void QUBDrawView::onEqualSpacingHorizontalWhSafeArea()
{
    spaceEqually(false, SpacingSpan::Canvas);
}

void QUBDrawView::onEqualSpacingVerticalWhSafeArea()
{
    spaceEqually(true, SpacingSpan::Canvas);
}

void QUBDrawView::onEqualSpacingHorizontalWSafeArea()
{
    spaceEqually(false, SpacingSpan::InsetCanvas);
}

void QUBDrawView::onEqualSpacingVerticalWSafeArea()
{
    spaceEqually(true, SpacingSpan::InsetCanvas);
}
