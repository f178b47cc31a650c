// The mouse events that reach the thumbnail list itself, outside the matrix's cells: clicks that
// deselect, the rubber band, the context menu and the wheel.
#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace thumbctrl {

using platform::Keys;

void QUBThumbListCtrl::postRightClickOutside(QMouseEvent& event)
{
    // Without a context menu the notification is not posted either.
    if (!nsMenu_ContextMenu)
        return;
    // Posted before the menu is opened, with kNoItemIndex because the click hit no item.
    platform::NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(kThumbRightClickedNotification), this,
        {{QStringLiteral("INDEX"), kNoItemIndex}});
    nsMenu_ContextMenu->popup(event.globalPosition().toPoint());
}

void QUBThumbListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (bIsExportWindow || event->button() != Qt::LeftButton)
        return;
    const unsigned flags = Keys::macModifierFlags(event->modifiers());
    // A Control click counts as a right click, and the press then still goes on to the selection
    // code below.
    if (flags & Keys::kControlKeyMask)
        postRightClickOutside(*event);
    if (matrixEnabled()) {
        m_bShiftSelection = false;
        m_bCmdSelection = false;
        // The start point's y is stored in content coordinates, so it stays with the content when
        // the list scrolls: a press at 40 with the bar at 200 gives 240. Its x stays relative to
        // the viewport.
        srcPoint = event->position().toPoint() + QPoint(0, verticalScrollBar()->value());
        m_banding = true;
        // Command or Shift keeps the selection and remembers it for the band to work against.
        // Shift wins if both are held.
        if (flags & (Keys::kCommandKeyMask | Keys::kShiftKeyMask)) {
            m_selectedCells = m_pThumbnailMatrix->selectedCells();
            m_bShiftSelection = (flags & Keys::kShiftKeyMask) != 0;
            m_bCmdSelection = !m_bShiftSelection;
        } else {
            // The list is taken before deselecting, because it is needed afterwards to report each
            // cell as deselected.
            const std::vector<int> selected = m_pThumbnailMatrix->selectedCells();
            m_pThumbnailMatrix->deselectAllCells();
            for (const int index : selected)
                m_pThumbnailMatrix->handleSelectionChange(index, 0);
        }
    }
    QScrollArea::mousePressEvent(event);
}

void QUBThumbListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_banding && (event->buttons() & Qt::LeftButton) && matrixEnabled())
        updateRubberBand(event->position().toPoint());
    QScrollArea::mouseMoveEvent(event);
}

void QUBThumbListCtrl::updateRubberBand(QPoint p)
{
    const QPoint b(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The band is in content coordinates like the item rectangles. With the start at y 240, the
    // pointer at 100 and the bar at 250, it runs from 240 to 350.
    const QRect band(std::min(p.x(), srcPoint.x()) + b.x(), std::min(p.y() + b.y(), srcPoint.y()),
                     std::abs(p.x() - srcPoint.x()), std::abs(p.y() + b.y() - srcPoint.y()));
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    // The band widget lives in the viewport, so the scroll offset is taken off again.
    m_rubberBand->setGeometry(band.translated(-b));
    m_rubberBand->show();

    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    const int c = std::max(matrix.numberOfColumns(), 1);
    auto mark = [&](int i, bool on) {
        matrix.highlightCell(on, i / c, i % c);
        matrix.handleSelectionChange(i, on ? 1 : 0);
    };
    // Every item of the list takes part, also those an owner added one by one.
    for (int i = 0; i < itemCount(); ++i) {
        const bool meets = getItemRect(i).intersects(band);
        const bool selected = isItemSelected(i);
        const auto found = std::find(m_selectedCells.begin(), m_selectedCells.end(), i);
        // What is remembered counts just with Shift or Command, so a list left from an earlier
        // drag does no harm in a plain one.
        const bool remembered = found != m_selectedCells.end();
        if (!meets && selected) {
            // A cell outside the band loses its selection, unless it was selected before a Shift
            // or Command drag.
            if (!((m_bShiftSelection || m_bCmdSelection) && remembered))
                mark(i, false);
        } else if (!meets) {
            // Command toggles: a remembered cell the band has left again gets its selection back.
            if (m_bCmdSelection && remembered)
                mark(i, true);
        } else if (selected) {
            // With Shift, a remembered cell the band reaches is forgotten, so it is deselected
            // once the band leaves it. With Command it is deselected at once.
            if (m_bShiftSelection && remembered)
                m_selectedCells.erase(found);
            else if (m_bCmdSelection && remembered)
                mark(i, false);
        } else if (!(m_bCmdSelection && remembered)) {
            mark(i, true);
        }
    }
    // Scrolls to keep the pointer's place in view. The next move reads the new bar values.
    ensureVisible(p.x() + b.x(), p.y() + b.y(), 0, 0);
}

void QUBThumbListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_banding = false;
    if (m_rubberBand)
        m_rubberBand->hide();
    // The right button acts on release; mousePressEvent returns early for it.
    if (event->button() == Qt::RightButton)
        rightMouseUp(*event);
    QScrollArea::mouseReleaseEvent(event);
}

void QUBThumbListCtrl::rightMouseUp(QMouseEvent& event)
{
    // The selection is dropped before the notification goes out, so observers find none.
    if (matrixEnabled())
        deSelectAll();
    postRightClickOutside(event);
}

void QUBThumbListCtrl::wheelEvent(QWheelEvent* event)
{
    // While the matrix is disabled, wheel events are not passed on to the scroll area.
    if (matrixEnabled())
        QScrollArea::wheelEvent(event);
}

} // namespace thumbctrl
