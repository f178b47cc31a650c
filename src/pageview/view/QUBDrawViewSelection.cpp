// The page view's update hints, selection, undo entry, document access and activation.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/tools/CSelectTool.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/CGuideEditAction.h"
#include "UndoManager/CMoveAction.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMSteps.h"
#include "effects/services/CCommonInterface.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include <algorithm>
#include <cmath>

namespace {

// Objects are matched by address, so two objects with equal contents stay distinct.
undo::PaintObjList::iterator findObject(undo::PaintObjList& list, const CPaintObj* object)
{
    return std::find_if(list.begin(), list.end(),
                        [object](const undo::PaintObjPtr& entry) { return entry.get() == object; });
}

// Order counts as well as membership. The size test must come first, because std::equal reads as
// many entries of b as a has.
bool sameObjects(const undo::PaintObjList& a, const undo::PaintObjList& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

// Gives the active guide line of the designer's current page, or null when the designer, the album
// or the page is absent. A non-null result therefore proves that both services exist, which select
// relies on.
std::shared_ptr<GridLine> QUBDrawView::currentGuideLine()
{
    const IDesignerController* designer = PageViewServices::designer();
    const CAlbumManager* album = QUBDocument::album();
    if (designer == nullptr || album == nullptr)
        return nullptr;
    const CActiveAlbumPage* page = album->getActiveAlbumPage(designer->currentAlbIdx());
    return page != nullptr ? page->getCurrentActiveGridLine() : nullptr;
}

// ---- Redraw ----

void QUBDrawView::onUpdate(QObject*, int hint, const undo::PaintObjList* objects)
{
    // Hint 0 repaints the whole view, 1 the first listed object, and 2 each listed object, or the
    // selection when no list is given. Hint 3 takes the listed objects out of the selection. Other
    // values are ignored.
    switch (hint) {
    case 0: update(); break;
    case 1:
        if (objects != nullptr && !objects->empty() && objects->front())
            InvalObj(*objects->front());
        break;
    case 2: {
        const undo::PaintObjList list = objects != nullptr ? *objects : m_selection;
        for (const undo::PaintObjPtr& object : list)
            if (object)
                InvalObj(*object);
        break;
    }
    case 3: {
        // A list equal to the selection, in the same order, leaves the selection as it is.
        if (objects == nullptr || sameObjects(*objects, m_selection))
            break;
        // Remove edits m_selection, so the loop runs over its own copy, which also holds a
        // reference to each object meanwhile.
        const undo::PaintObjList list = *objects;
        for (const undo::PaintObjPtr& object : list) {
            if (!object)
                continue;
            InvalObj(*object);
            Remove(object.get());
        }
        break;
    }
    default: break;
    }
}

// For the current document's view the shared interface does the redraw. Another view has to mark
// its own area, or its picture would go stale.
void QUBDrawView::InvalObj(const CPaintObj& object)
{
    IPageDocument* current = PageServices::currentDocument();
    if (current != nullptr && current->drawView() == this) {
        g_CommonInterface.InvalObj(&object);
        return;
    }
    // A view that is not the current document's redraws the object's own area.
    platform::Rect area = object.getObjPaintRect();
    // Dividing by the zoom keeps the border equally wide on screen: 15 units at zoom 1, 7.5 at
    // zoom 2, 30 at zoom 0.5. A zoom of zero or less counts as 1.
    const double margin = 15.0 / double(zoomScale() > 0.0f ? zoomScale() : 1.0f);
    setNeedsDisplayInRect(area.insetBy(-margin, -margin));
}

// ---- Selection ----

bool QUBDrawView::isSelected(const CPaintObj* object) const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [object](const undo::PaintObjPtr& entry) { return entry.get() == object; });
}

// Drops the object from the list without calling its deSelect, unlike Remove.
void QUBDrawView::Deselect(const CPaintObj* object)
{
    const auto it = findObject(m_selection, object);
    if (it == m_selection.end())
        return;
    // The extra reference keeps the object alive through the redraw, and the second search avoids
    // using an iterator that the redraw might have made invalid.
    const undo::PaintObjPtr keep = *it;
    InvalObj(*keep);
    m_selection.erase(findObject(m_selection, object));
}

void QUBDrawView::Remove(const CPaintObj* object)
{
    if (object == nullptr)
        return;
    // This runs even for an object outside the selection. The search follows it, so the iterator
    // is fresh if deSelect touches the list.
    const_cast<CPaintObj*>(object)->deSelect();
    if (const auto it = findObject(m_selection, object); it != m_selection.end())
        m_selection.erase(it);
}

// Makes the object the last entry of the selection, which is the one the size and copy commands
// use as their reference. Without add the list is emptied first, so a null object with add false
// clears the selection outside crop mode.
void QUBDrawView::select(const undo::PaintObjPtr& object, bool add)
{
    if (object)
        object->ptOld = {};
    // Only the newest entry is shown as selected by Select, so the previous one gives that up even
    // when the new object is added to the list.
    if (!m_selection.empty() && m_selection.back())
        m_selection.back()->deSelect();
    const QUBDocument* document = qubDocument();
    const bool cropMode = document != nullptr
        && document->getEditMode() == CPaintObj::kEditModeCrop;
    // While cropping, only the document's crop photo and its unlocked crop rectangle can be
    // selected, and a null object leaves the list as it is.
    if (cropMode) {
        if (!object)
            return;
        if (object->isPhoto()) {
            if (object.get() != static_cast<CPaintObj*>(document->m_CropPhoto))
                return;
            // A locked crop photo goes straight into the list and skips the clearing, the guide
            // line and the panels below.
            if (object->m_bLock) {
                m_selection.push_back(object);
                return;
            }
        } else if (object->isShape()) {
            if (object != document->m_CropRect || object->m_bLock)
                return;
        } else {
            return;
        }
    }
    if (!add) {
        // The redraw has to precede the clearing: hint 2 with no list reads m_selection, which
        // would otherwise already be empty.
        onUpdate(nullptr, 2, nullptr);
        m_selection.clear();
    }
    IDesignerToolbar* toolbar = PageViewServices::toolbar();
    if (!object) {
        // With nothing left selected there is nothing to lock, so the toolbar's lock control is
        // reset and disabled.
        if (m_selection.empty() && toolbar != nullptr) {
            toolbar->setLockUnlockState(0);
            toolbar->setLockUnlockEnabled(false);
        }
        return;
    }
    // Adding an object that is already listed would put it in twice, and commands that loop over
    // the selection would handle it twice.
    if (isSelected(object.get()))
        return;
    const PaintObjectKind kind = object->objectKind();
    const bool text = kind == PaintObjectKind::Text || object->isMultiLineTextObject();
    if (text || object->isShape() || object->isLineObject()) {
        if (IGalleryPanel* gallery = PageViewServices::gallery())
            gallery->setLastSelObj(text);
        m_nUndoRedoForZoom = -1;
    }
    m_selection.push_back(object);
    platform::Rect guideRect;
    // An object and a guide line are not active together, because moveSelection would give the
    // guide line precedence. Its rectangle is kept before it is released, so that the last line
    // can repaint the place where it was.
    if (const std::shared_ptr<GridLine> guide = currentGuideLine()) {
        guideRect = guide->getGirddLineRect();
        const IDesignerController* designer = PageViewServices::designer();
        if (CActiveAlbumPage* page = QUBDocument::album()->getActiveAlbumPage(
                designer->currentAlbIdx()))
            page->setCurrentActiveGridLine(nullptr);
    }
    InvalObj(*object);
    if (!cropMode)
        object->Select();
    if (IInfoPanelController* panel = PageViewServices::infoPanel();
        panel != nullptr && PageViewServices::designer()->flagOpen())
        panel->setInitialValues();
    setNeedsDisplayInRect(guideRect);
}

// Collects the objects accepted by inRect in the document's own order. The last one found becomes
// the reference for the size and copy commands and is the only one that gets Select.
void QUBDrawView::selectWithInRect(const platform::Rect& rect, bool add)
{
    if (!add) {
        select(nullptr, false);
        // In crop mode selecting nothing leaves the list alone; the rubber band still empties it.
        m_selection.clear();
    }
    QUBDocument* document = qubDocument();
    if (document == nullptr || document->getEditMode() == CPaintObj::kEditModeCrop)
        return;
    for (const undo::PaintObjPtr& object : document->getObjects())
        if (object && object->inRect(rect))
            m_selection.push_back(object);
    if (!m_selection.empty() && m_selection.back())
        m_selection.back()->Select();
}

// The canvas data's rectangle wins when there is one, and the document's own is the fallback.
platform::Rect QUBDrawView::getBgRect(QUBDocument& document)
{
    const std::shared_ptr<CCanvasData> canvas = document.getCanvasData();
    return canvas != nullptr ? canvas->getCanvasRect() : document.getCanvasRect();
}

// Shrinks dest to the proportions of source and reports the space given up. Source 400 x 200 in a
// 300 x 300 dest gives 300 x 150 with remainder 0 x 150, and source 200 x 400 gives 150 x 300 with
// remainder 150 x 0. With equal ratios or a side of zero or less, neither dest nor remainder is
// written, so the caller must initialise the remainder.
void QUBDrawView::persistRatio(const platform::Size& source, platform::Size& dest,
                               platform::Size* remainder)
{
    const double w = source.width;
    const double h = source.height;
    const double W = dest.width;
    const double H = dest.height;
    if (w <= 0.0 || h <= 0.0 || W <= 0.0 || H <= 0.0)
        return;
    const double sourceRatio = w / h;
    const double destRatio = W / H;
    if (sourceRatio > destRatio) {
        const double height = std::trunc(W / sourceRatio);
        if (remainder != nullptr)
            *remainder = {0.0, H - height};
        dest.height = height;
    } else if (destRatio > sourceRatio) {
        const double width = std::trunc(sourceRatio * H);
        if (remainder != nullptr)
            *remainder = {W - width, 0.0};
        dest.width = width;
    }
}

// ---- Undo entry ----

void QUBDrawView::moveSelection(const pageview::ViewKeyEvent& event)
{
    // An active guide line takes the key event and the selected objects stay put. Otherwise the
    // tool moves the selection.
    CDrawTool* tool = currentTool();
    if (const std::shared_ptr<GridLine> guide = currentGuideLine()) {
        CMAction::beginStep(this, 1);
        // The action is created before the tool moves the guide line and recorded afterwards, so
        // it spans the move. Finish is called only if the action was kept.
        auto action = std::make_unique<CGuideEditAction>(this, undo::actionids::kEdit, guide);
        setLastAction(action.get());
        if (tool != nullptr)
            tool->moveSelection(this, event);
        if (CGuideEditAction* recorded = undo::core::DoRecorded(std::move(action)))
            recorded->Finish();
        return;
    }
    if (m_selection.empty())
        return;
    // While the last action is still unfinished, further key events move the objects without
    // opening another step.
    if (canAddNewAction()) {
        CMAction::beginStep(this, 1);
        if (CMAction* move = CMAction::record(
                std::make_unique<CMoveAction>(this, undo::actionids::kMove, m_selection)))
            move->Finish();
    }
    if (tool != nullptr) {
        // The tool must be in move mode before it is handed the event.
        tool->changeMode(CSelectTool::kModeMove);
        tool->moveSelection(this, event);
    }
}

// Without a target there is nothing to undo, and the view is merely repainted.
void QUBDrawView::onEditUndo()
{
    if (m_actionTarget != nullptr)
        UMUndoStep(m_actionTarget);
    update();
}

void QUBDrawView::onEditRedo()
{
    if (m_actionTarget != nullptr)
        UMRedoStep(m_actionTarget);
    update();
}

void QUBDrawView::setActionTarget(IUndoPageDocument* target)
{
    // Null is ignored, so a target once set can be replaced but not cleared through this method.
    if (target != nullptr)
        m_actionTarget = target;
}

void QUBDrawView::removeLastAction()
{
    if (QUBDocument* document = qubDocument(); document != nullptr && gUndoManager != nullptr)
        gUndoManager->RemoveLastAction(document);
}

bool QUBDrawView::canAddNewAction() const
{
    return m_lastAction == nullptr || m_lastAction->IsFinished();
}

void QUBDrawView::pushLastActionNumbers(int count)
{
    CMAction::beginStep(this, count);
}

// Prepares an edit that doLastAction later records. The view owns the action until then, and a
// second call replaces one still waiting. An object that is not on the page leaves things
// unchanged.
void QUBDrawView::setLastEditAction(int actionId, CPaintObj& object)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    // The action holds the page's own reference to the object.
    for (const undo::PaintObjPtr& entry : document->getObjects()) {
        if (entry.get() == &object) {
            m_pendingEdit = std::make_unique<CEditAction>(this, std::uint32_t(actionId), entry);
            setLastAction(m_pendingEdit.get());
            return;
        }
    }
}

void QUBDrawView::doLastAction()
{
    // The prepared edit is recorded only if it is still the last action. If another has taken its
    // place, the reset below discards it.
    if (m_pendingEdit && m_lastAction == m_pendingEdit.get())
        CMAction::record(std::move(m_pendingEdit));
    m_pendingEdit.reset();
}

// ---- Document and window ----

QUBDocument* QUBDrawView::qubDocument() const
{
    // A view works on the page it shows, whichever page is current: the album's page at the
    // current index may lie in another window (activated late by the window system, or being
    // made by a command).
    if (m_WindowController != nullptr && m_WindowController->document() != nullptr)
        return m_WindowController->document();
    // Fallback for a view without a window document: the album's page at the current index, and
    // only while the toolbar is not in view mode.
    const IDesignerToolbar* toolbar = PageViewServices::toolbar();
    const IDesignerController* designer = PageViewServices::designer();
    const CAlbumManager* album = QUBDocument::album();
    if (toolbar != nullptr && !toolbar->viewModeSelected() && designer != nullptr
        && album != nullptr) {
        if (QUBDocument* document = QUBDocument::fromPage(
                album->getDocPtr(designer->currentAlbIdx())))
            return document;
    }
    return nullptr;
}

// Only the pointer is kept, and qubDocument follows it whenever it is not null. It must therefore
// be set to null before the controller goes away.
void QUBDrawView::setQUBWindowController(QUBDrawWindowController* controller)
{
    m_WindowController = controller;
}

void QUBDrawView::onInitialUpdate()
{
    if (m_WindowController != nullptr && m_WindowController->document() != nullptr)
        m_WindowController->document()->computePageSize();
    paintState.m_bFirstInstance = true;
    paintState.m_bSelPhotoA = true;
}

// Activation makes this view's page the album's current one, then brings the gallery, rulers,
// buttons and storyboard into line with it. Deactivation only stores the flag and refreshes the
// buttons. The flag is set even without a document.
void QUBDrawView::onActivateView(bool activate)
{
    m_bActive = activate;
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    IDesignerController* designer = PageViewServices::designer();
    const CAlbumManager* album = QUBDocument::album();
    int index = 0;
    if (activate && album != nullptr && designer != nullptr) {
        index = album->getIndex(document);
        designer->setCurrentAlbIdx(index);
        // A negative index means that the album gave no position for the document. The gallery and
        // rulers are then skipped.
        if (index >= 0) {
            // Page numbers start at 1, so index 0 is displayed as page 1.
            if (IGalleryPanel* gallery = PageViewServices::gallery())
                gallery->displayPageNo(index + 1, document);
            designer->setRulersForShownPage(index);
            updateRulers();
            update();
        }
    }
    setButtonStates();
    if (activate) {
        if (designer != nullptr)
            designer->refreshStoryBoard();
        // The thumbnail index is held at zero or above, so a negative index marks the first one.
        if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
            storyboard->markPageThumbnail(std::max(0, index));
    }
}
