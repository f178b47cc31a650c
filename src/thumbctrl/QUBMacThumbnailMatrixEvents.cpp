// The matrix's mouse and keys: clicks, Shift and Command clicks, the context click, arrow keys.
#include "platform/Keys.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace thumbctrl {
namespace {

using platform::Keys;

// Turns Qt's modifiers into the Mac flag mask. The three tests below and the key notifications all
// use it, so one mapping decides what counts as Command, Shift or Control.
unsigned macFlags(const QInputEvent& event)
{
    return Keys::macModifierFlags(event.modifiers());
}

bool command(const QInputEvent& event)
{
    return (macFlags(event) & Keys::kCommandKeyMask) != 0;
}

bool shift(const QInputEvent& event)
{
    return (macFlags(event) & Keys::kShiftKeyMask) != 0;
}

bool control(const QInputEvent& event)
{
    return (macFlags(event) & Keys::kControlKeyMask) != 0;
}

} // namespace

void QUBMacThumbnailMatrix::mousePressEvent(QMouseEvent* event)
{
    // Set for whichever button is pressed and read by mouseUp on release. Without this reset, the
    // single click after a double click would count as a double click too.
    m_clickCount = 1;
    if (event->button() == Qt::LeftButton)
        mouseDown(*event);
}

void QUBMacThumbnailMatrix::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: its release counts two clicks.
    m_clickCount = 2;
    if (event->button() == Qt::LeftButton)
        mouseDown(*event);
}

void QUBMacThumbnailMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseUp(*event);
    else if (event->button() == Qt::RightButton)
        rightMouseUp(*event);
}

void QUBMacThumbnailMatrix::mouseMoveEvent(QMouseEvent* event)
{
    trackPointer(event->position().toPoint(), event->globalPosition().toPoint());
    if (event->buttons() & Qt::LeftButton)
        mouseDragged(*event);
}

void QUBMacThumbnailMatrix::keyPressEvent(QKeyEvent* event)
{
    keyDown(*event);
}

bool QUBMacThumbnailMatrix::handleDisabledMouse(QEvent* event)
{
    // A disabled matrix still answers a press and a right release: the owner hears of a click
    // outside every item and may show its menu.
    const bool press = event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool rightUp = event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    if (!press && !rightUp)
        return false;
    auto& mouse = *static_cast<QMouseEvent*>(event);
    QUBThumbListCtrl* owner = list();
    // An export window swallows the left press without a notice, while a right release still goes
    // on to the notification and the menu.
    if (press && owner && owner->isExportWindow())
        return true;
    post(kThumbRightClickedNotification, {{QStringLiteral("INDEX"), kNoItemIndex}});
    if (rightUp || control(mouse))
        popUpContextMenu(mouse);
    return true;
}

// Does only what has to happen at press time: it records the point, clears the selection for a
// press on empty space and serves the Control click. Selecting an item otherwise waits for
// mouseUp.
void QUBMacThumbnailMatrix::mouseDown(QMouseEvent& event)
{
    QUBThumbListCtrl* owner = list();
    if (owner && owner->isExportWindow())
        return;
    downEvent = event.position().toPoint();
    const int index = indexAt(*downEvent);
    if (index < 0) {
        if (!command(event) && !shift(event)) {
            // The notices go out first because notifyForDeselectedItems walks the current
            // selection and would find nothing after deselectAllCells. With Command or Shift held
            // the selection stays.
            notifyForDeselectedItems();
            deselectAllCells();
        }
        return;
    }
    if (owner && owner->contextMenu() && control(event)) {
        // Runs the release logic at once, so that the right click is reported and the item
        // selected before the menu opens.
        mouseUp(event);
        popUpContextMenu(event);
    }
}

void QUBMacThumbnailMatrix::mouseUp(QMouseEvent& event)
{
    QUBThumbListCtrl* owner = list();
    if ((owner && owner->isExportWindow()) || !isEnabled())
        return;
    const int index = indexAt(event.position().toPoint());
    // Every row and column below is found by dividing by m_cols, so an empty grid has to leave
    // here.
    if (index < 0 || m_cols <= 0)
        return;
    // Read before anything changes the selection; the Control and Command branches both depend on
    // the state before the click.
    const bool selected = isIndexSelected(index);
    if (control(event)) {
        handleRightClick(index);
        // A Control click on a selected item keeps the whole selection, so the menu can apply to
        // several items. This branch returns before handleClick, so no ordinary click is reported.
        if (selected)
            return;
        handleSelectionChange(index, 1);
        notifyForDeselectedItems();
        selectOnly(index);
        return;
    }
    int anchorRow = -1;
    int anchorColumn = -1;
    bool hasAnchor = getHighlightedRow(&anchorRow, &anchorColumn);
    // The two modes anchor a Shift click differently. Highlight mode uses the corner that
    // getHighlightedRow finds, selection mode the lowest selected index. With nothing marked both
    // parts are -1 and the anchor is negative: with 4 columns, -1 * 4 - 1 = -5.
    if (m_bUseSelection) {
        const std::vector<int> cells = selectedCells();
        anchorRow = cells.empty() ? -1 : cells.front() / m_cols;
        anchorColumn = cells.empty() ? -1 : cells.front() % m_cols;
        hasAnchor = false;
    }
    const int anchor = anchorRow * m_cols + anchorColumn;
    if (!command(event) && !shift(event)) {
        if (bDragSupported) {
            // Order matters: the old items are reported as deselected while they are still marked,
            // then the mark moves, then the new item is reported. An item that was already
            // selected is therefore reported with 0 and then with 1.
            notifyForDeselectedItems();
            selectOnly(index);
            handleSelectionChange(index, 1);
        } else {
            // The press that began a refused drag selects nothing.
            bDragSupported = true;
        }
    } else if (shift(event) && !command(event)) {
        if (!m_bUseSelection && hasAnchor) {
            // Highlight mode marks the block between the two corners, and the notices then cover
            // every marked item, including those marked before the click.
            setHighlightFrom(anchor, index);
            notifyForSelectedItems();
        } else if (!m_bUseSelection) {
            highlightCell(true, index / m_cols, index % m_cols);
            handleSelectionChange(index, 1);
        } else if (anchor < 0) {
            setSelectionFrom(index, index, anchor, true);
            handleSelectionChange(index, 1);
        } else {
            // Selection mode takes the run of indexes across row ends, not a block: with 4
            // columns, anchor 1 and index 6 select cells 1 to 6.
            setSelectionFrom(anchor, index, anchor, true);
            for (int i = anchor; i <= index; ++i)
                handleSelectionChange(i, 1);
        }
    } else if (!selected) {
        if (m_bUseSelection)
            setSelectionFrom(index, index, index, true);
        else
            highlightCell(true, index / m_cols, index % m_cols);
        handleSelectionChange(index, 1);
    } else {
        if (m_bUseSelection && owner)
            owner->deSelectSingleItem(index);
        else
            highlightCell(false, index / m_cols, index % m_cols);
        handleSelectionChange(index, 0);
    }
    handleClick(index);
    // The click count is still 2 at the second release, so a double click posts a click for each
    // release and then the double click.
    if (m_clickCount >= 2)
        handleDblClick(index);
}

void QUBMacThumbnailMatrix::rightMouseUp(QMouseEvent& event)
{
    const int index = indexAt(event.position().toPoint());
    if (index < 0)
        return;
    // The right click is reported whether or not the item was selected. Only an unselected item
    // replaces the selection, and the menu opens last, when the selection is settled.
    handleRightClick(index);
    if (!isIndexSelected(index)) {
        handleSelectionChange(index, 1);
        notifyForDeselectedItems();
        selectOnly(index);
    }
    popUpContextMenu(event);
}

void QUBMacThumbnailMatrix::popUpContextMenu(QMouseEvent& event)
{
    QUBThumbListCtrl* owner = list();
    if (owner && owner->contextMenu())
        owner->contextMenu()->popup(event.globalPosition().toPoint());
}

void QUBMacThumbnailMatrix::keyDown(QKeyEvent& event)
{
    if (!isEnabled())
        return;
    const std::optional<int> code = Keys::macKeyCode(event);
    // The range test relies on the codes of the four arrows lying next to each other, with left
    // lowest and up highest.
    const bool arrow = code && *code >= Keys::kLeftArrow && *code <= Keys::kUpArrow;
    if (!arrow) {
        // A key without a Mac code is sent as -1, which handleKeyDown narrows to 65535.
        handleKeyDown(code.value_or(-1), macFlags(event));
        return;
    }
    if (m_bUseSelection)
        moveMarkInSelectionMode(*code);
    else
        moveMarkInHighlightMode(*code, macFlags(event));
}

void QUBMacThumbnailMatrix::moveMarkInSelectionMode(int keyCode)
{
    const std::vector<int> cells = selectedCells();
    // The move starts from the lowest selected cell; with nothing selected, any arrow goes to item
    // 0.
    const int oldIdx = cells.empty() ? -1 : cells.front();
    notifyForDeselectedItems();
    // The grid moves its selection by one cell and stays at its edges.
    int newIdx = oldIdx < 0 ? 0 : oldIdx;
    if (oldIdx >= 0) {
        const int row = oldIdx / m_cols;
        const int column = oldIdx % m_cols;
        if (keyCode == Keys::kLeftArrow && column > 0)
            --newIdx;
        else if (keyCode == Keys::kRightArrow && column + 1 < m_cols)
            ++newIdx;
        else if (keyCode == Keys::kUpArrow && row > 0)
            newIdx -= m_cols;
        else if (keyCode == Keys::kDownArrow && row + 1 < m_rows)
            newIdx += m_cols;
    }
    if (!list())
        return;
    deselectAllCells();
    // The last row may be partly empty. With 10 items in 3 rows of 4, Down from 7 gives 11, which
    // is no item, so 7 is selected again. The unsigned comparison also refuses a negative index.
    if (unsigned(newIdx) < unsigned(itemCount())) {
        setSelectionFrom(newIdx, newIdx, newIdx, true);
        handleSelectionChange(newIdx, 1);
        scrollCellToVisible(newIdx / m_cols, newIdx % m_cols);
    } else if (oldIdx >= 0) {
        setSelectionFrom(oldIdx, oldIdx, oldIdx, true);
        handleSelectionChange(oldIdx, 1);
    }
}

void QUBMacThumbnailMatrix::moveMarkInHighlightMode(int keyCode, unsigned modifierFlags)
{
    int row = -1;
    int column = -1;
    getHighlightedRow(&row, &column);
    const int oldIdx = row * m_cols + column;
    int newIdx = oldIdx;
    // Left and Right step by index and so cross row ends: with 4 columns, Right from 3 goes to 4.
    // The default case is Right, since keyDown passes only arrows.
    switch (keyCode) {
    case Keys::kDownArrow: newIdx = (row + 1) * m_cols + column; break;
    case Keys::kUpArrow: newIdx = (row - 1) * m_cols + column; break;
    case Keys::kLeftArrow: newIdx = oldIdx - 1; break;
    default: newIdx = oldIdx + 1; break;
    }
    if (!list() || m_cols <= 0)
        return;
    // Up from the first row gives a negative index, such as 2 - 4 = -2, which becomes a huge
    // unsigned number and fails the test. With nothing highlighted row is -1 and the key does
    // nothing.
    if (row >= 0 && unsigned(newIdx) < unsigned(itemCount())) {
        notifyForDeselectedItems();
        deselectAllCells();
        // Unlike selection mode, a successful move also posts the key, at a moment when the old
        // mark is gone and the new one not yet set.
        handleKeyDown(keyCode, modifierFlags);
        highlightCell(true, newIdx / m_cols, newIdx % m_cols);
        handleSelectionChange(newIdx, 1);
        scrollCellToVisible(newIdx / m_cols, newIdx % m_cols);
    } else if (row >= 0) {
        highlightCell(true, row, column);
        handleSelectionChange(oldIdx, 1);
        scrollCellToVisible(row, column);
    }
}

} // namespace thumbctrl
