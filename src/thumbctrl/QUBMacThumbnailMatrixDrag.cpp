// The matrix's drags: a cell dragged inside the matrix is moved, or swapped with the cell it is
// dropped on when Command was held; drags go out as the "Cover" type with a half-transparent
// picture of the cell.
#include "platform/DragTypes.h"
#include "platform/Keys.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace thumbctrl {
namespace {

// Holds the replacement runner; while it is empty, startDrag uses QDrag::exec.
std::function<void(QDrag&)>& dragRunner()
{
    static std::function<void(QDrag&)> runner;
    return runner;
}

// The drag this process has under way: its data and the matrix it came from. A drop is taken
// only when it brings exactly this data, so what other programs offer is never read.
const QMimeData* s_dragData = nullptr;
// A QPointer turns null if the matrix is destroyed during the drag, so it cannot match a later
// one.
QPointer<QUBMacThumbnailMatrix> s_dragSource;

constexpr Qt::DropActions kAllActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

QPixmap halfTransparent(const QImage& image)
{
    QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the picture is blended in at half
    // strength.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    painter.drawImage(0, 0, image);
    painter.end();
    return QPixmap::fromImage(faded);
}

} // namespace

void QUBMacThumbnailMatrix::setDragRunnerForTesting(std::function<void(QDrag&)> runner)
{
    dragRunner() = std::move(runner);
}

// Restricts only storyboards whose album is panoramic and no template. With 10 pages, a cover and
// the first-page flag, indexes 0, 1 and 9 are refused; without the cover, 0 and 9. Without the
// flag only the cover is fixed.
bool QUBMacThumbnailMatrix::isDraggingAllowed(int index) const
{
    QUBThumbListCtrl* owner = list();
    if (!owner || !owner->isStoryBoard())
        return true;
    const QVariantMap& dict = owner->albumDict();
    if (!dict.value(QLatin1String(kIsPanoramic)).toBool()
        || dict.value(QLatin1String(kIsTemplate)).toBool())
        return true;
    // The cover and the lone first and last pages of a book whose first page lies on the right
    // keep their places.
    const int last = dict.value(QLatin1String(kTotalPages)).toInt() - 1;
    const bool cover = dict.value(QLatin1String(kHasCoverPage)).toBool();
    if (cover && index == 0)
        return false;
    if (dict.value(QLatin1String(kFirstPagePosition)).toBool())
        return index != (cover ? 1 : 0) && index != last;
    return true;
}

void QUBMacThumbnailMatrix::clearDragDestinationMembers()
{
    // With no previous index, the next cell the drag crosses is selected and reported even if it
    // was the last one before the drag left.
    m_PrevSelIndex = -1;
    m_PrevPoint = QPoint(0, 0);
}

void QUBMacThumbnailMatrix::mouseDragged(QMouseEvent& event)
{
    const unsigned flags = platform::Keys::macModifierFlags(event.modifiers());
    if (!isEnabled() || (flags & platform::Keys::kShiftKeyMask) || !downEvent)
        return;
    // Small movements during a click do not count: with a start distance of 10, moving from (10,
    // 10) to (14, 17) gives 4 + 7 = 11 and starts the drag.
    if ((event.position().toPoint() - *downEvent).manhattanLength()
        < QApplication::startDragDistance())
        return;
    // Remembered now for dropEvent, which runs inside startDrag and picks swap or move by it.
    bCommandKeyPressed = (flags & platform::Keys::kCommandKeyMask) != 0;
    const int index = indexAt(*downEvent);
    if (index >= 0) {
        if (!isDraggingAllowed(index))
            return;
        startDrag(*downEvent);
        // QDrag::exec returns after the drop, which may have rearranged the items, so permission
        // is asked again before the notification. The index is still the one the drag began at.
        if (isDraggingAllowed(index)) {
            QUBThumbListCtrl* owner = list();
            const bool inside = owner && owner->dropWindow() == this;
            post(inside ? kThumbDraggingNotification : kThumbDropOutsideNotification,
                 {{QStringLiteral("INDEX"), index}});
        }
    }
    // Further moves of the same press now stop at the check above, so they start no second drag.
    downEvent.reset();
}

void QUBMacThumbnailMatrix::startDrag(QPoint point)
{
    QUBThumbListCtrl* owner = list();
    if (!isEnabled() || !owner)
        return;
    // Without the cover-drop style no drag begins, and bDragSupported stays off until
    // setDragSupported turns it on again.
    if (!(owner->getStyle() & kStyleCoverDrop)) {
        bDragSupported = false;
        return;
    }
    // Records the source cell in srcRow and srcCol, which dropEvent reads.
    if (!getRowColumnForPoint(point, &srcRow, &srcCol))
        return;
    QUBMacImageCell* cell = cellAtRow(srcRow, srcCol);
    cell->closeTooltip();
    auto* data = new QMimeData; // owned by the drag
    // The payload is empty because the drop works from the recorded source cell; the type alone
    // marks the drag.
    data->setData(QString::fromLatin1(platform::kCoverDragType), QByteArray());
    QDrag drag(this);
    drag.setMimeData(data);
    if (!cell->image().isNull()) {
        drag.setPixmap(halfTransparent(cell->image()));
        drag.setHotSpot(QPoint(cell->image().width() / 2, cell->image().height() / 2));
    }
    // Must be set before the drag runs, since the enter, move and drop events arrive while it is
    // running and are checked against these two.
    s_dragData = data;
    s_dragSource = this;
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    if (dragRunner())
        dragRunner()(drag);
    else
        drag.exec(kAllActions, Qt::MoveAction);
    QApplication::restoreOverrideCursor();
    // The data goes away with the drag, and a later object could get the same address, so the
    // pointer must not outlast it.
    s_dragData = nullptr;
    s_dragSource = nullptr;
}

bool QUBMacThumbnailMatrix::isOwnDrag(const QMimeData* data) const
{
    // Compares addresses, not contents or type: a cover drag from another matrix fails on the
    // source even though it carries the same type.
    return data != nullptr && data == s_dragData && s_dragSource == this;
}

void QUBMacThumbnailMatrix::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    clearDragDestinationMembers();
    event->acceptProposedAction();
}

void QUBMacThumbnailMatrix::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // The work is done once per position. A refused cell returns before m_PrevPoint is updated, so
    // resting on it is refused again instead of falling through to the acceptance below.
    if (point != m_PrevPoint) {
        int row = 0;
        int column = 0;
        if (getRowColumnForPoint(point, &row, &column)) {
            // Kept while the pointer crosses a gap, so a drop between cells goes to the last cell
            // entered.
            dstRow = row;
            dstCol = column;
            const int index = getIndexForRow(row, column);
            if (!isDraggingAllowed(index)) {
                event->ignore();
                return;
            }
            if (index != m_PrevSelIndex) {
                // The old selection is announced as deselected while it still stands; selectOnly
                // then replaces it.
                notifyForDeselectedItems();
                selectOnly(index);
                handleSelectionChange(index, 1);
                m_PrevSelIndex = index;
            }
        }
        m_PrevPoint = point;
    }
    event->acceptProposedAction();
}

void QUBMacThumbnailMatrix::dragLeaveEvent(QDragLeaveEvent* event)
{
    clearDragDestinationMembers();
    event->accept();
}

void QUBMacThumbnailMatrix::dropEvent(QDropEvent* event)
{
    const int dstIdx = getIndexForRow(dstRow, dstCol);
    QUBThumbListCtrl* owner = list();
    // Repeats the permission check because dragMoveEvent stores the destination before testing it.
    // The count check refuses empty places at the end: with 7 items in a 2 x 4 grid, index 7 holds
    // nothing.
    if (!isOwnDrag(event->mimeData()) || !owner || dstRow < 0 || dstCol < 0
        || !isDraggingAllowed(dstIdx) || dstIdx >= itemCount()) {
        event->ignore();
        return;
    }
    QUBMacImageCell* cell = cellAtRow(dstRow, dstCol);
    // A cell with no picture yet leaves the order as it was, though the drop is still accepted.
    if (cell && !cell->image().isNull()) {
        selectOnly(dstIdx);
        // The last argument is 1 for a swap, when Command was held as the drag began, and 0 for a
        // move.
        owner->swapItems(getIndexForRow(srcRow, srcCol), dstIdx, bCommandKeyPressed ? 1 : 0);
        bCommandKeyPressed = false;
    }
    event->acceptProposedAction();
}

} // namespace thumbctrl
