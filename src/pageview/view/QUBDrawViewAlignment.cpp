// The page view's alignment commands: edges, centre points and centre lines against the last
// selected object, the selection centred on the canvas as a group, the bounding box, the move
// step the layout commands share and the safe-area toggle.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/geometry/LayoutGeometry.h"

#include "UndoManager/CMoveAction.h"
#include "UndoManager/UndoActionIds.h"

namespace {

// Entry i of the result belongs to objects[i]; the page centring relies on that order when it
// writes rectangles back. Each pointer is dereferenced unchecked, so the list must hold no null
// entry.
std::vector<platform::Rect> positionsOf(const undo::PaintObjList& objects)
{
    std::vector<platform::Rect> positions;
    positions.reserve(objects.size());
    for (const undo::PaintObjPtr& object : objects)
        positions.push_back(object->getPosition());
    return positions;
}

} // namespace

// ---- Move step ----

void QUBDrawView::recordMoveStep()
{
    // The 1 matches the single action recorded here, as the swap of two photos opens its step with
    // 2. Both alignment paths call this before their first setPosition, so the action is built
    // while the objects still stand at their old places. A null from record() leaves nothing to
    // finish.
    CMAction::beginStep(this, 1);
    if (CMAction* move = CMAction::record(
            std::make_unique<CMoveAction>(this, undo::actionids::kMove, m_selection)))
        move->Finish();
}

void QUBDrawView::recordMoveStepIfAllowed()
{
    if (canAddNewAction() && m_nAddAction != 0)
        recordMoveStep();
}

// ---- Edges, centre points, page centring ----

void QUBDrawView::alignObjects(int mode, bool isUpdate)
{
    // The menu offers these only with a selection; without one there is nothing to align to.
    if (m_selection.empty())
        return;
    recordMoveStepIfAllowed();
    // A copy, so the loops and the choice of the reference object do not depend on what happens to
    // m_selection while objects are moved.
    const undo::PaintObjList objects = m_selection;
    switch (mode) {
    case pageview::layout::kAlignLeft:
    case pageview::layout::kAlignTop:
    case pageview::layout::kAlignRight:
    case pageview::layout::kAlignBottom: {
        // Taken by value before the loop, because the reference object is in the list too and gets
        // its own setPosition call. The centre case below skips it instead.
        const platform::Rect reference = objects.back()->getPosition();
        for (const undo::PaintObjPtr& object : objects) {
            object->setPosition(
                pageview::layout::alignEdge(mode, reference, object->getPosition()));
            object->updateBaseRect();
        }
        break;
    }
    case pageview::layout::kAlignCentres: {
        const undo::PaintObjPtr& referenceObject = objects.back();
        const platform::Rect reference = referenceObject->getPosition();
        for (const undo::PaintObjPtr& object : objects) {
            if (object == referenceObject)
                continue;
            object->setPosition(
                pageview::layout::alignCentrePoint(reference, object->getPosition()));
            object->updateBaseRect();
        }
        break;
    }
    case pageview::layout::kCentreOnPageVertically:
    case pageview::layout::kCentreOnPageHorizontally: {
        QUBDocument* document = qubDocument();
        if (document == nullptr)
            break;
        // The rectangles go in together, since the selection is centred as one group and not
        // object by object. placed[i] is the new place of objects[i].
        const std::vector<platform::Rect> placed = pageview::layout::centreGroup(
            mode, positionsOf(objects), getBgRect(*document));
        for (std::size_t i = 0; i < objects.size(); ++i) {
            objects[i]->updateBaseRect();
            objects[i]->setPosition(placed[i]);
            objects[i]->updateBaseRect();
        }
        break;
    }
    default: break;
    }
    if (isUpdate)
        onUpdate(nullptr, 0, nullptr);
}

// ---- Centre lines ----

void QUBDrawView::onAlignHorizontalCenter()
{
    alignCentreLines(true);
}

void QUBDrawView::onObjectLeftAlign()
{
    alignObjects(pageview::layout::kAlignLeft, true);
}

void QUBDrawView::onObjectTopAlign()
{
    alignObjects(pageview::layout::kAlignTop, true);
}

void QUBDrawView::onObjectRightAlign()
{
    alignObjects(pageview::layout::kAlignRight, true);
}

void QUBDrawView::onObjectBottomAlign()
{
    alignObjects(pageview::layout::kAlignBottom, true);
}

void QUBDrawView::onAlignObCenter()
{
    alignObjects(pageview::layout::kAlignCentres, true);
}

void QUBDrawView::onAlignVerticalCenter()
{
    alignCentreLines(false);
}

void QUBDrawView::alignCentreLines(bool horizontal)
{
    // One object is the reference and the others move onto its centre line, so fewer than two
    // leave nothing to do, and no step is recorded.
    if (m_selection.size() < 2)
        return;
    // Recorded whatever m_nAddAction says: these commands never take part in a combined step.
    recordMoveStep();
    const undo::PaintObjList objects = m_selection;
    const platform::Rect reference = objects.back()->getPosition();
    // Starts below the reference, which is the last entry. With three objects i begins at 2, the
    // test lowers it to 1, the body handles 1 and then 0, and the loop ends; index 2 is never
    // moved.
    for (std::size_t i = objects.size() - 1; i-- > 0;) {
        objects[i]->setPosition(
            pageview::layout::alignCentreLine(horizontal, reference, objects[i]->getPosition()));
        objects[i]->updateBaseRect();
    }
    update();
}

// ---- Bounding box, safe-area toggle ----

void QUBDrawView::getBoundRectForPg(float* rect) const
{
    // The caller supplies room for four floats, filled in the order left, top, right, bottom. A
    // null pointer is ignored.
    if (rect == nullptr)
        return;
    const pageview::layout::BoundRect box = pageview::layout::boundingBox(positionsOf(m_selection));
    rect[0] = box.left;
    rect[1] = box.top;
    rect[2] = box.right;
    rect[3] = box.bottom;
}

void QUBDrawView::onAlignMenuWithinSafeArea()
{
    const QString section = QStringLiteral("Preferences");
    const QString entry = QStringLiteral("SafeAreaBasedAlignment");
    const int value = AppServices::getProfileInt(section, entry, 0);
    // An entry that is not there reads as 0, so the first use writes 1 and the next writes 0
    // again. Any other non-zero value also goes back to 0.
    AppServices::writeProfileInt(section, entry, value == 0 ? 1 : 0);
}
