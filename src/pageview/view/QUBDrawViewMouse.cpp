// The page view's mouse: presses, releases, moves and drags handed to the current tool, the
// double click, hand scrolling with the space bar, and cursors.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CDrawTool.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CMAction.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "platform/Fs.h"
#include "platform/ScrollView.h"

#include <QDir>
#include <QPixmap>
#include <QScrollBar>

namespace {

// Given to the crop frame when a double click fits it back onto the crop photo.
constexpr int kCropFrameOpacity = 75;

// The scroll bars' values serve as the visible origin, the same values mouseDragged later writes
// back.
QPoint scrollPosition(const platform::ScrollView& scroll)
{
    return {scroll.horizontalScrollBar()->value(), scroll.verticalScrollBar()->value()};
}

} // namespace

// Looked up afresh for each event instead of being kept, so a change of the current shape takes
// effect at once. The callers here that use the result test it for null first.
CDrawTool* QUBDrawView::currentTool()
{
    return CDrawTool::findTool(CDrawTool::c_drawShape());
}

platform::Point QUBDrawView::convertPoint(const pageview::ViewMouseEvent& event) const
{
    return toPage(platform::fromQt(event.locationInView));
}

void QUBDrawView::mouseDown(const pageview::ViewMouseEvent& event)
{
    if (bIsSpaceBarPressed) {
        // Window coordinates are used because the view itself moves while it scrolls; a point
        // measured in the view would shift with each step. Together with startOrigin this is the
        // anchor for mouseDragged.
        startPt = platform::fromQt(event.locationInWindow);
        if (const auto* scroll = platform::ScrollView::enclosingScrollView(this))
            startOrigin = platform::fromQt(QPointF(scrollPosition(*scroll)));
        return;
    }
    paintState.mc_NetSelection = {};
    const platform::Point point = convertPoint(event);
    if (event.type == pageview::ViewMouseEvent::LeftMouseDown) {
        // A left press with Control opens the context menu in place of reaching the tool.
        if (event.hasModifier(platform::Keys::kControlKeyMask))
            onContextMenu(event);
        else
            onLButtonDown(event, point);
    }
    // The second press of a double click has already gone through onLButtonDown by now, so the
    // double-click handler runs on top of an ordinary press.
    if (event.clickCount > 1)
        onLButtonDblClk(event, point);
}

void QUBDrawView::rightMouseDown(const pageview::ViewMouseEvent& event)
{
    onContextMenu(event);
}

void QUBDrawView::mouseMoved(const pageview::ViewMouseEvent& event)
{
    if (bIsSpaceBarPressed)
        return;
    onMouseMove(event, convertPoint(event));
}

void QUBDrawView::mouseUp(const pageview::ViewMouseEvent& event)
{
    // The space bar is not tested here, so a tool whose drag began before the bar went down still
    // gets its release.
    const platform::Point point = convertPoint(event);
    if (event.type == pageview::ViewMouseEvent::LeftMouseUp) {
        onLButtonUp(event, point);
        update();
    }
}

void QUBDrawView::mouseDragged(const pageview::ViewMouseEvent& event)
{
    if (bIsSpaceBarPressed) {
        auto* scroll = platform::ScrollView::enclosingScrollView(this);
        if (scroll == nullptr)
            return;
        // The page follows the hand: the visible origin moves against the pointer.
        const platform::Point now = platform::fromQt(event.locationInWindow);
        // Measured from the press and not from the previous event, so rounding to whole steps does
        // not add up. With a start origin of 200, a press at 500 and the pointer now at 470, the
        // bar goes to 200 - (470 - 500) = 230. Qt keeps the value within the bar's range.
        scroll->horizontalScrollBar()->setValue(int(startOrigin.x - (now.x - startPt.x)));
        scroll->verticalScrollBar()->setValue(int(startOrigin.y - (now.y - startPt.y)));
        return;
    }
    onMouseDrag(event, convertPoint(event));
}

void QUBDrawView::onMouseMove(const pageview::ViewMouseEvent& event, const platform::Point& point)
{
    // The point is noted before the activity test, so it stays current even while the view passes
    // no moves to the tool.
    m_CurrentPoint = point;
    if (!m_bActive)
        return;
    if (CDrawTool* tool = currentTool())
        tool->onMouseMove(this, event, point);
}

void QUBDrawView::onMouseDrag(const pageview::ViewMouseEvent& event, const platform::Point& point)
{
    m_CurrentPoint = point;
    if (CDrawTool* tool = currentTool())
        tool->onMouseDrag(this, event, point);
}

void QUBDrawView::onLButtonDblClk(const pageview::ViewMouseEvent& event,
                                  const platform::Point& point)
{
    m_bActive = true;
    CDrawTool* tool = currentTool();
    if (tool == nullptr)
        return;
    // The selection is emptied first, so what is selected after the tool's handler has run is what
    // that handler selected; the favourites update below reads it.
    select(nullptr, false);
    QUBDocument* document = qubDocument();
    if (document != nullptr && document->getEditMode() == CPaintObj::kEditModeCrop) {
        const undo::PaintObjPtr clicked = document->objectAt(&point);
        if (clicked && clicked->isShape()) {
            // Only the crop frame answers: the page's own shapes lie hidden in crop mode, and
            // one moved onto the photo would cover it, and take the lower panel, once crop mode
            // ends.
            if (clicked != document->m_CropRect)
                return;
            const undo::PaintObjList objects = document->getObjects();
            for (const undo::PaintObjPtr& object : objects) {
                if (!object || !object->isPhoto()
                    || object.get() != static_cast<CPaintObj*>(document->m_CropPhoto)
                    || clicked->m_bLock)
                    continue;
                // Called while the frame still has its old place, before setPosition moves it. The
                // photo is then locked, and the frame alone becomes the selection.
                InvalObj(*clicked);
                clicked->setPosition(object->getPosition());
                object->m_bLock = true;
                clicked->setProperty(EffectProperty::Opacity, kCropFrameOpacity);
                select(clicked, false);
            }
            return;
        }
    }
    tool->onLButtonDblClk(this, event, point);
    if (IDesignerController* designer = PageViewServices::designer()) {
        // The loop runs over a copy, so a change to m_selection during the favourites calls cannot
        // disturb it.
        const undo::PaintObjList selected = m_selection;
        for (const undo::PaintObjPtr& object : selected)
            if (object && object->isPhoto())
                designer->onUpdateFavourites(object->getPhotoFileName(), true);
    }
    select(nullptr, false);
    onUpdate(nullptr, 0, nullptr);
}

void QUBDrawView::setCursor(const QString& imageName)
{
    QCursor cursor(Qt::ArrowCursor);
    // "ARROW" gives the plain arrow without looking for a file. Other names are files in the
    // resources folder, with the hot spot at the middle: (16, 16) for a 32 by 32 image. An image
    // that cannot be loaded leaves the arrow.
    if (imageName != QLatin1String("ARROW")) {
        const QPixmap image(QDir(platform::Fs::programsFolder())
                                .filePath(QStringLiteral("resources/") + imageName));
        if (!image.isNull())
            cursor = QCursor(image, image.width() / 2, image.height() / 2);
        makeWindowKey();
    }
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this))
        scroll->viewport()->setCursor(cursor);
    QWidget::setCursor(cursor);
}
