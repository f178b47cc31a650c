// The page view's page-relative placement: the selection, as one rigid group, pushed to an edge or
// corner of the page (or of its margin-inset area while "SafeAreaBasedAlignment" is 1), centred
// on the canvas, or centred one way and pushed to an edge the other way. Each command is one undo
// step.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/geometry/LayoutGeometry.h"

#include "pageobjects/CCanvasData.h"

using pageview::layout::Placement;

namespace {

platform::Rect canvasRectOf(IPageDocument& document)
{
    const CCanvasData* canvas = document.canvasData();
    return canvas != nullptr ? canvas->getCanvasRect() : document.getCanvasRect();
}

// The rectangle the selection is placed against: the canvas, inset by the page margins when the
// profile asks for placement within the safe area.
platform::Rect placementArea(IPageDocument& document)
{
    const bool inset = AppServices::getProfileInt(QStringLiteral("Preferences"),
                                                  QStringLiteral("SafeAreaBasedAlignment"), 0)
        == 1;
    const CCanvasData* canvas = document.canvasData();
    const long left = canvas != nullptr ? canvas->getCanvasLeftMargin() : 0;
    const long top = canvas != nullptr ? canvas->getCanvasTopMargin() : 0;
    return pageview::layout::placementArea(canvasRectOf(document), inset, left, top);
}

// Centred one way, then pushed to the edge the other way as one undo step: the centring records
// the step with the positions before both moves, the placement records nothing.
void centreThenPlace(QUBDrawView& view, int centring, void (QUBDrawView::*place)())
{
    view.alignObjects(centring, false);
    view.Lock_UnlockUndoAction(0);
    (view.*place)();
    view.Lock_UnlockUndoAction(1);
}

} // namespace

void QUBDrawView::refreshInfoPanelValues()
{
    const IDesignerController* designer = PageViewServices::designer();
    IInfoPanelController* panel = PageViewServices::infoPanel();
    if (designer != nullptr && designer->flagOpen() && panel != nullptr)
        panel->setInitialValues();
}

void QUBDrawView::placeSelection(Placement placement, bool onCurrentDocument)
{
    recordMoveStepIfAllowed();
    IPageDocument* document = onCurrentDocument ? PageServices::currentDocument() : qubDocument();
    // Without a page there is nothing to place against.
    if (document != nullptr && document->getEditMode() == QUBDocument::kNormalMode
        && !m_selection.empty()) {
        const platform::Rect area = placementArea(*document);
        float box[4];
        getBoundRectForPg(box);
        const platform::Point shift = pageview::layout::placementShift(
            placement, area, {box[0], box[1], box[2], box[3]});
        for (const undo::PaintObjPtr& object : m_selection) {
            object->setPosition(pageview::layout::shifted(object->getPosition(), shift));
            object->updateBaseRect();
        }
        onUpdate(nullptr, 0, nullptr);
    }
    for (const undo::PaintObjPtr& object : m_selection)
        object->updateBaseRect();
    refreshInfoPanelValues();
}

// The view's own page for these; the current document of the application for right, top and
// bottom.
void QUBDrawView::pgLeft()
{
    placeSelection(Placement::Left, false);
}

void QUBDrawView::pgRight()
{
    placeSelection(Placement::Right, true);
}

void QUBDrawView::pgTop()
{
    placeSelection(Placement::Top, true);
}

void QUBDrawView::pgBottom()
{
    placeSelection(Placement::Bottom, true);
}

void QUBDrawView::pgTopLeft()
{
    placeSelection(Placement::TopLeft, false);
}

void QUBDrawView::pgTopRight()
{
    placeSelection(Placement::TopRight, false);
}

void QUBDrawView::pgBottomLeft()
{
    placeSelection(Placement::BottomLeft, false);
}

void QUBDrawView::pgBottomRight()
{
    placeSelection(Placement::BottomRight, false);
}

void QUBDrawView::pgCenterHV()
{
    recordMoveStepIfAllowed();
    Lock_UnlockUndoAction(0);
    alignObjects(pageview::layout::kCentreOnPageVertically, false);
    alignObjects(pageview::layout::kCentreOnPageHorizontally, false);
    Lock_UnlockUndoAction(1);
    onUpdate(nullptr, 0, nullptr);
    for (const undo::PaintObjPtr& object : m_selection)
        object->updateBaseRect();
    refreshInfoPanelValues();
}

void QUBDrawView::onPgLeftCenter()
{
    centreThenPlace(*this, pageview::layout::kCentreOnPageVertically, &QUBDrawView::pgLeft);
}

void QUBDrawView::onPgRightCenter()
{
    centreThenPlace(*this, pageview::layout::kCentreOnPageVertically, &QUBDrawView::pgRight);
}

void QUBDrawView::onPgTopCenter()
{
    centreThenPlace(*this, pageview::layout::kCentreOnPageHorizontally, &QUBDrawView::pgTop);
}

void QUBDrawView::onPgBottomCenter()
{
    centreThenPlace(*this, pageview::layout::kCentreOnPageHorizontally, &QUBDrawView::pgBottom);
}
