// The page view's key table: hand mode, panel shortcuts, arrow moves, Tab cycling, delete,
// page up and down, Return in crop mode, escape and the photo zoom keys.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/paint/PageViewPainter.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CPaintObj.h"

#include "platform/ScrollView.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

using Keys = platform::Keys;

namespace {

// Both flags must be set: a visible ruler that does not mark the cursor answers false, and so does
// a missing designer or application info. The delete key asks this to decide whether the whole
// view needs a repaint.
bool rulersShowCursorPosition()
{
    const IDesignerController* designer = PageViewServices::designer();
    const IAppInfo* info = designer != nullptr ? designer->appInfo() : nullptr;
    if (info == nullptr)
        return false;
    const CLastRulerInfo ruler = info->lastRulerInfo();
    return ruler.blVisible && ruler.m_bCutCurrentPos;
}

// The cursor goes to the enclosing scroll view's viewport as well as to the view. The QWidget::
// qualification is needed because the view declares its own setCursor taking an image name, which
// hides Qt's.
void setDocumentCursor(QUBDrawView& view, Qt::CursorShape shape)
{
    if (auto* scroll = platform::ScrollView::enclosingScrollView(&view))
        scroll->viewport()->setCursor(shape);
    view.QWidget::setCursor(shape);
}

} // namespace

void QUBDrawView::keyDown(QKeyEvent& qtEvent)
{
    const pageview::ViewKeyEvent event = pageview::ViewKeyEvent::from(qtEvent);
    const bool control = event.hasModifier(Keys::kControlKeyMask);
    QUBDocument* document = qubDocument();
    switch (event.keyCode) {
    case Keys::kSpace:
        // The flag outlives this event: until keyUp clears it, mouseDown and mouseDragged scroll
        // the page, and mouseMoved passes nothing to the tool.
        bIsSpaceBarPressed = true;
        setDocumentCursor(*this, Qt::OpenHandCursor);
        break;
    case Keys::kS:
    case Keys::kE:
    case Keys::kT:
    case Keys::kC:
        if (IGalleryPanel* gallery = PageViewServices::gallery())
            gallery->performKeyEquivalent(qtEvent);
        break;
    case Keys::kF:
    case Keys::kQ:
        if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
            storyboard->performKeyEquivalent(qtEvent);
        break;
    case Keys::kLeftArrow:
    case Keys::kRightArrow:
    case Keys::kDownArrow:
    case Keys::kUpArrow: moveSelection(event); break;
    case Keys::kTab: {
        // The application's current document decides whether Tab may cycle; the view's own
        // document stands in when there is none. With neither, or in crop mode, Tab does nothing.
        const IPageDocument* current = PageServices::currentDocument();
        if (current == nullptr)
            current = document;
        if (current != nullptr && current->getEditMode() != CPaintObj::kEditModeCrop)
            cycleWithTab(event.hasModifier(Keys::kShiftKeyMask));
        break;
    }
    case Keys::kForwardDelete:
    case Keys::kDelete:
        // The crop photo and frame cannot be deleted: leaving crop mode needs both, and the
        // page's undo history is dropped then.
        if (document != nullptr && document->getEditMode() == QUBDocument::kCropMode)
            break;
        // Selected objects come before the guide: with both present, the first press clears the
        // objects and only a further press, with nothing selected, deletes the guide.
        if (!m_selection.empty()) {
            onEditClear();
            if (rulersShowCursorPosition())
                update();
        } else if (const CActiveAlbumPage* page = PageViewServices::activeAlbumPage();
                   page != nullptr && page->getCurrentActiveGridLine()) {
            onDeleteGrid();
        }
        break;
    case Keys::kPageUp:
        if (IDesignerController* designer = PageViewServices::designer())
            designer->viewPreviousPage();
        break;
    case Keys::kPageDown:
        if (IDesignerController* designer = PageViewServices::designer())
            designer->viewNextPage();
        break;
    case Keys::kReturn:
        // applyCropOnReturn uses the document without testing it for null, so this check is its
        // precondition.
        if (document != nullptr && document->getEditMode() == CPaintObj::kEditModeCrop)
            applyCropOnReturn();
        break;
    case Keys::kEscape: onCancelEdit(); break;
    case Keys::kKeypadPlus:
    case Keys::kEqual:
        if (control)
            onPhotoZoomIn();
        break;
    case Keys::kKeypadMinus:
    case Keys::kMinus:
        if (control)
            onPhotoZoomOut();
        break;
    default: break;
    }
}

void QUBDrawView::keyUp(QKeyEvent& qtEvent)
{
    // Only the space bar acts on release; it ends the hand mode that keyDown began.
    if (Keys::macKeyCode(qtEvent) != Keys::kSpace)
        return;
    setDocumentCursor(*this, Qt::ArrowCursor);
    bIsSpaceBarPressed = false;
}

void QUBDrawView::DisbleQualityIndicator()
{
    PageViewPainter::DisbleQualityIndicator();
}

// Answers true when the guides have used up the Tab, so that cycleWithTab leaves the objects
// alone. That takes a current guide and at least one guide of the page's own; album guides by
// themselves do not start the cycle.
bool QUBDrawView::cycleGuideLines()
{
    CActiveAlbumPage* page = PageViewServices::activeAlbumPage();
    CAlbumManager* album = QUBDocument::album();
    if (page == nullptr || album == nullptr || page->getPageGridLinesCount() == 0)
        return false;
    const std::shared_ptr<GridLine> current = page->getCurrentActiveGridLine();
    if (!current)
        return false;
    // The page's guides in order, then the album's, then the page's first again.
    std::vector<std::shared_ptr<GridLine>> cycle;
    for (int i = 0; i < page->getPageGridLinesCount(); ++i)
        cycle.push_back(page->getGridLineObject(i));
    for (int i = 0; i < album->getAlbumGridLinesCount(); ++i)
        cycle.push_back(album->getGridLineObject(i));
    // With page guides A and B and album guide C, Tab goes from A to B, to C and back to A. A
    // current guide found in neither list also leads to A. Since the page has at least one guide,
    // front() has an element to give.
    const auto it = std::find(cycle.begin(), cycle.end(), current);
    const std::shared_ptr<GridLine> next = (it == cycle.end() || std::next(it) == cycle.end())
        ? cycle.front()
        : *std::next(it);
    page->setCurrentActiveGridLine(next);
    onUpdate(nullptr, 0, nullptr);
    if (next)
        next->select();
    return true;
}

// Guides take precedence over objects, and they step forwards whatever backwards says, since the
// direction is not handed to cycleGuideLines.
void QUBDrawView::cycleWithTab(bool backwards)
{
    if (cycleGuideLines())
        return;
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    const undo::PaintObjList objects = document->getObjects();
    if (objects.empty())
        return;
    // Cycling needs exactly one starting object, so an empty or multiple selection is first
    // reduced to the page's first object. The loop then steps on from it: with A, B and C on the
    // page and nothing selected, Tab ends on B and Shift-Tab on C.
    if (m_selection.size() != 1) {
        if (!m_selection.empty())
            select(nullptr, false);
        m_selection.clear();
        m_selection.push_back(objects.front());
    }
    // The loop adds to and removes from m_selection, so it walks a copy.
    const undo::PaintObjList selected = m_selection;
    const auto count = std::ptrdiff_t(objects.size());
    for (const undo::PaintObjPtr& object : selected) {
        const auto at = std::find(objects.begin(), objects.end(), object);
        if (at == objects.end())
            continue;
        const std::ptrdiff_t index = at - objects.begin();
        // Adding count before the remainder keeps the index from going negative: stepping back
        // from 0 among three objects gives (0 + 3 - 1) % 3 = 2, the last one.
        const std::ptrdiff_t nextIndex = backwards ? (index + count - 1) % count
                                                   : (index + 1) % count;
        const undo::PaintObjPtr& next = objects[std::size_t(nextIndex)];
        if (!isSelected(next.get()))
            m_selection.push_back(next);
        next->Select();
        // On a page with a single object the next object is the same one, and deselecting it would
        // leave nothing selected.
        if (next != object)
            Deselect(object.get());
        if (IGalleryPanel* gallery = PageViewServices::gallery()) {
            // The gallery is told true for text and false for shapes and lines; for other objects,
            // such as photos, its last setting stays.
            if (next->isText() || next->isMultiLineTextObject())
                gallery->setLastSelObj(true);
            else if (next->isShape() || next->isLineObject())
                gallery->setLastSelObj(false);
        }
        const IDesignerController* designer = PageViewServices::designer();
        if (IInfoPanelController* panel = PageViewServices::infoPanel();
            panel != nullptr && designer != nullptr && designer->flagOpen())
            panel->setInitialValues();
    }
    onUpdate(nullptr, 0, nullptr);
}

void QUBDrawView::applyCropOnReturn()
{
    QUBDocument* document = qubDocument();
    IDesignerController* designer = PageViewServices::designer();
    // The flag must be read before it is cleared below. The information panel comes back only if
    // it is closed now, the designer is not in full screen and the flag says it was shown before
    // the crop.
    if (designer != nullptr && !designer->flagOpen() && !designer->fullScreenMode()
        && document->m_blInfoPanelShownB4Crop)
        onShowInformation();
    document->m_blInfoPanelShownB4Crop = false;
    document->updateCroppedPhoto();
    // The first selected object is taken after the crop has been applied and held by a shared
    // pointer while the panels are restored, so it can be selected again at the end. With an empty
    // selection, select gets null.
    const undo::PaintObjPtr remembered = m_selection.empty() ? nullptr : m_selection.front();
    restorePanelsAfterCrop();
    putPageWindowsBackInWindowMenu();
    select(remembered, false);
    makeWindowKey();
}

// Each panel is looked up and restored on its own, so one that does not exist does not keep the
// others from coming back.
void QUBDrawView::restorePanelsAfterCrop()
{
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->restoreAfterCrop();
    if (IDesignerTemplatePanel* templates = PageViewServices::templatePanel())
        templates->restoreAfterCrop();
    if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
        storyboard->setPanelEnabled(true);
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->enableControls(true);
}
