// The page view's clipboard commands (copy, cut, paste, paste at the clicked point), delete,
// select all and the four z-order moves. Pages exchange objects through the general clipboard
// under the private pasteboard type, so a copy can be pasted onto any page of any album.
#include "pageview/view/QUBDrawView.h"

#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"
#include "pageview/geometry/LayoutGeometry.h"
#include "pageview/view/PageObjectPasteboard.h"

#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CMoveOneStepAction.h"
#include "UndoManager/CMoveStepsAction.h"
#include "UndoManager/CPasteAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CPaintPhoto.h"

#include "platform/Alert.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

namespace {

const QString kPreferences = QStringLiteral("Preferences");
// Holds the window title of the page last copied from; pasteIntoPage compares it with the title of
// the page it pastes onto.
const QString kAlbmPageName = QStringLiteral("AlbmPageName");
// A paste onto the page the objects were copied from lands this far right of and below them.
constexpr double kPasteCascade = 50.0;

QString mimeType()
{
    return QString::fromLatin1(PageObjectPasteboard::kMimeType);
}

// A missing document counts as not normal, so the callers need no null test of their own.
bool inNormalMode(const QUBDocument* document)
{
    return document != nullptr && document->getEditMode() == QUBDocument::kNormalMode;
}

void setClipboardButtons(bool cutCopy)
{
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar()) {
        toolbar->setCutEnabled(cutCopy);
        toolbar->setCopyEnabled(cutCopy);
    }
}

// The cast gives null for objects that are not photos, which therefore never count as a
// background.
bool isBackgroundPhoto(const CPaintObj& object)
{
    const auto* photo = dynamic_cast<const CPaintPhoto*>(&object);
    return photo != nullptr && photo->m_bSetAsBG;
}

} // namespace

QString QUBDrawView::pageWindowTitle() const
{
    return window()->windowTitle();
}

// ---- Pasteboard ----

bool QUBDrawView::canPasteNative() const
{
    // Only the presence of the private type is asked for and the bytes are not decoded, so a true
    // answer can still lead to a paste that yields no objects.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(mimeType());
}

// Appends to the selection without clearing it and does not touch the document's object list;
// whoever calls this has to empty the selection first if only the pasted objects are wanted.
void QUBDrawView::pasteNative()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(mimeType()))
        return;
    const undo::PaintObjList objects = PageObjectPasteboard::unarchive(data->data(mimeType()));
    m_selection.insert(m_selection.end(), objects.begin(), objects.end());
}

// ---- Copy, cut, paste ----

void QUBDrawView::onEditCopy()
{
    if (!inNormalMode(qubDocument()))
        return;
    // The title is kept also without a selection: a later paste compares against it.
    if (const std::shared_ptr<IAppController> controller = AppServices::controller())
        controller->writeProfileString(kPreferences, kAlbmPageName, pageWindowTitle());
    // With nothing selected the clipboard keeps what it held before.
    if (m_selection.empty())
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeType(), PageObjectPasteboard::archive(m_selection));
    // QClipboard takes ownership of the mime data, hence release(): the local pointer must not
    // delete it as well.
    QApplication::clipboard()->setMimeData(data.release());
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->setPasteEnabled(true);
}

void QUBDrawView::onEditPaste()
{
    pasteIntoPage(false);
}

void QUBDrawView::onRightClickPaste()
{
    pasteIntoPage(true);
}

void QUBDrawView::pasteIntoPage(bool atClickedPoint)
{
    if (!inNormalMode(qubDocument()))
        return;
    // The paste action empties the selection and fills it with the pasted objects, appending
    // them to the page; a foreign or damaged clipboard gives none, and the step changes nothing.
    CMAction::beginStep(this, 1);
    if (CPasteAction* action = CMAction::record(
            std::make_unique<CPasteAction>(this, undo::actionids::kPaste)))
        action->Finish();
    setClipboardButtons(true);
    if (m_selection.empty())
        return;
    const undo::PaintObjList pasted = m_selection;
    if (atClickedPoint) {
        std::vector<platform::Rect> positions;
        std::vector<platform::Rect> bases;
        for (const undo::PaintObjPtr& object : pasted) {
            positions.push_back(object->getPosition());
            bases.push_back(object->getBaseRect());
        }
        // Positions and base rectangles are parallel lists in the order of the pasted objects, and
        // placed answers them index by index. The point was stored by onContextMenu at the last
        // right click that did not hit a guide line.
        const std::vector<platform::Rect> placed = pageview::layout::placeAtPoint(
            positions, bases, m_PtRightClkPastePoint);
        for (std::size_t i = pasted.size(); i-- > 0;) {
            pasted[i]->setPosition(placed[i]);
            pasted[i]->updateBaseRect();
            InvalObj(*pasted[i]);
        }
        // Leaves before the cascade and before onEditCopy, so the clipboard is unchanged and the
        // same objects can be placed at another clicked point.
        return;
    }
    const QString title = pageWindowTitle();
    // The title is also the default, so with no stored title the page counts as the same one.
    // Copying on page A and pasting there shifts by 50, and the next paste by 100 from the
    // original, because the copies are copied again. The first paste on page B is not shifted, but
    // it stores B's title, so the second one there is.
    const bool samePage = AppServices::getProfileString(kPreferences, kAlbmPageName, title)
        == title;
    for (const undo::PaintObjPtr& object : pasted) {
        if (samePage)
            object->setPosition(object->getPosition().offsetBy(kPasteCascade, kPasteCascade));
        object->updateBaseRect();
    }
    // The pasted copies become the clipboard's contents, so a further paste cascades on.
    onEditCopy();
    if (!m_selection.empty() && m_selection.front())
        m_selection.front()->Select();
    update();
}

void QUBDrawView::onEditCut()
{
    if (!inNormalMode(qubDocument()))
        return;
    setClipboardButtons(false);
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->setPasteEnabled(true);
    // Copying has to come before clearing, because it archives the selection that the delete is
    // about to take away. onEditClear then sets the cut and copy buttons once more, by what is
    // still selected.
    onEditCopy();
    onEditClear();
}

// ---- Delete ----

void QUBDrawView::onEditDelete()
{
    onEditClear();
    update();
}

void QUBDrawView::onEditClear()
{
    const QUBDocument* document = qubDocument();
    if (document != nullptr && document->getEditMode() == QUBDocument::kCropMode)
        return;
    // Sent before the delete is recorded, while the selection still lists the objects concerned.
    onUpdate(nullptr, 2, &m_selection);
    // The action gets its own list, because m_selection can be empty once the delete has been
    // recorded; the tests below ask for exactly that.
    const undo::PaintObjList objects = m_selection;
    CMAction::beginStep(this, 1);
    CMAction::record(std::make_unique<CDeleteAction>(this, undo::actionids::kDelete, objects));
    setClipboardButtons(!m_selection.empty());
    PageViewServices::photoHost().refreshRedIndicatorsCtrl();
    if (m_selection.empty()) {
        if (IDesignerToolbar* toolbar = PageViewServices::toolbar()) {
            toolbar->setLockUnlockState(0);
            toolbar->setLockUnlockEnabled(false);
        }
        IInfoPanelController* panel = PageViewServices::infoPanel();
        const IDesignerController* designer = PageViewServices::designer();
        // The panel's fields are reset only while the panel is flagged open.
        if (panel != nullptr && designer != nullptr && designer->flagOpen()) {
            panel->setEditToZero();
            panel->enableControls(false);
        }
        DisbleQualityIndicator();
    }
    if (const std::shared_ptr<IDocumentPanels> panels = DocumentServices::panels())
        panels->setFlipButtonEnabled(false);
}

// ---- Select all ----

bool QUBDrawView::onUpdateEditSelectAll() const
{
    const QUBDocument* document = qubDocument();
    return document != nullptr && document->getEditMode() != QUBDocument::kCropMode
        && !document->getObjects().empty();
}

void QUBDrawView::onEditSelectAll()
{
    // Cleared even when there is no document or the page is empty, so the update at the end then
    // reports an empty selection.
    m_selection.clear();
    QUBDocument* document = qubDocument();
    if (document != nullptr && !document->getObjects().empty()) {
        const undo::PaintObjList& objects = document->getObjects();
        for (const undo::PaintObjPtr& object : objects)
            if (object && !isBackgroundPhoto(*object))
                m_selection.push_back(object);
        // The front object is selected last, so it is the reference and the panels show it; a
        // page background in front stays unselected.
        const undo::PaintObjPtr front = objects.back();
        // The loop above has already added the front object, so it is taken out first and then
        // selected again through select(), rather than being listed twice.
        if (front && !isBackgroundPhoto(*front)) {
            Deselect(front.get());
            select(front, true);
        }
    }
    onUpdate(nullptr, 0, nullptr);
}

// ---- Z-order ----

void QUBDrawView::onObjectMoveToFront()
{
    moveInZOrder(true, true);
}

void QUBDrawView::onObjectMoveToBack()
{
    moveInZOrder(true, false);
}

void QUBDrawView::onObjectMoveForward()
{
    moveInZOrder(false, true);
}

void QUBDrawView::onObjectMoveBack()
{
    moveInZOrder(false, false);
}

// Works on the first selected object only, whereas the alignment commands take the last one as
// their reference. toEnd chooses between going all the way and going one place, front gives the
// direction.
void QUBDrawView::moveInZOrder(bool toEnd, bool front)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr || m_selection.empty() || !m_selection.front())
        return;
    const undo::PaintObjPtr object = m_selection.front();
    const undo::PaintObjList& objects = document->getObjects();
    const auto it = std::find(objects.begin(), objects.end(), object);
    // Only an object of this page can change its place in the page's list.
    if (it == objects.end())
        return;
    // The page's list runs from back to front: the last entry is the frontmost object, the first
    // the rearmost.
    const bool atEnd = front ? std::next(it) == objects.end() : it == objects.begin();
    if (atEnd) {
        static const char* const kMessages[2][2] = {{"IDS_BACKWARD_MSG", "IDS_FORWARD_MSG"},
                                                    {"IDS_BACK_MSG", "IDS_FRONT_MSG"}};
        // The two flags index the table as 0 or 1: move to back gives [1][0], IDS_BACK_MSG, and
        // move forward gives [0][1], IDS_FORWARD_MSG. The return comes before beginStep, so a move
        // that cannot happen leaves no undo step.
        platform::Alert::error(QString::fromLatin1(kMessages[toEnd][front])).run();
        return;
    }
    CMAction::beginStep(this, 1);
    if (toEnd) {
        // Looked up before the step is recorded, while the object still has its old place in the
        // list.
        const undo::PaintObjPtr successor = document->findObjectAfter(object.get(),
                                                                      int(objects.size()));
        if (CMAction* action = CMAction::record(std::make_unique<CMoveStepsAction>(
                this, undo::actionids::kZOrder, front, successor, object)))
            action->Finish();
    } else if (CMAction* action = CMAction::record(std::make_unique<CMoveOneStepAction>(
                   this, undo::actionids::kZOrder, front, object))) {
        action->Finish();
    }
    update();
}
