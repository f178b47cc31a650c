/*
 * Stores the grid as one row-by-row vector of slots, where a cell's index is row * columns +
 * column, and makes cell objects on first access. Changes of shape move or retire slots: retired
 * cells are reset and wait in a spare list, from which new cells are taken first. Painting, hit
 * testing and sizing all derive from the same pitch, cell size plus spacing. The selection is a
 * set of indexes, so operations that renumber cells must clear or trim it. The pointer's position
 * picks the hovered cell, which is told of entering and leaving.
 */
#include "thumbctrl/QUBMacThumbnailMatrix.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>

namespace thumbctrl {

QUBMacThumbnailMatrix::QUBMacThumbnailMatrix(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The smallest grid, the same one clearThumbnailMatrix returns to.
    renewRows(1, 1);
}

QUBMacThumbnailMatrix::~QUBMacThumbnailMatrix() = default;

std::unique_ptr<QUBMacImageCell> QUBMacThumbnailMatrix::newCell() const
{
    if (m_spare.empty())
        return std::make_unique<QUBMacImageCell>();
    std::unique_ptr<QUBMacImageCell> cell = std::move(m_spare.back());
    m_spare.pop_back();
    return cell;
}

void QUBMacThumbnailMatrix::retire(Slot& slot)
{
    if (!slot.cell)
        return;
    // The cell object lives on in the spare list, so a stale m_hovered would later match it in
    // another place and trackPointer would see no change.
    if (slot.cell.get() == m_hovered)
        m_hovered = nullptr;
    slot.cell->reset();
    m_spare.push_back(std::move(slot.cell));
}

QUBMacImageCell& QUBMacThumbnailMatrix::madeCell(Slot& slot) const
{
    // Applies the fill picture that fillCells could only note for a slot without a cell. One
    // shared picture is enough, because each fill marks all unmade slots again.
    if (!slot.cell) {
        slot.cell = newCell();
        if (slot.filled)
            slot.cell->setImage(m_fillImage);
    }
    return *slot.cell;
}

void QUBMacThumbnailMatrix::fillCells(const QImage& image)
{
    m_fillImage = image;
    for (Slot& slot : m_cells) {
        if (slot.cell)
            slot.cell->setImage(image);
        else
            slot.filled = true;
    }
}

void QUBMacThumbnailMatrix::addRow()
{
    // Rows are stored one after another, so appending leaves existing indexes, and with them the
    // selection, valid.
    m_cells.resize(m_cells.size() + std::size_t(std::max(m_cols, 0)));
    ++m_rows;
}

void QUBMacThumbnailMatrix::addColumn()
{
    // A wider row shifts the indexes of all rows after the first: with 3 columns, row 1 column 0
    // goes from index 3 to 4. The slots are therefore copied into a new vector and the selection
    // dropped. The cell objects themselves do not move, so pointers to them stay good.
    std::vector<Slot> cells;
    cells.reserve(std::size_t(m_rows) * std::size_t(m_cols + 1));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c)
            cells.push_back(std::move(m_cells[std::size_t(r * m_cols + c)]));
        cells.emplace_back();
    }
    m_cells = std::move(cells);
    ++m_cols;
    m_selected.clear();
}

void QUBMacThumbnailMatrix::removeRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    // Cells are retired before the erase so they reach the spare list instead of being destroyed.
    // Later rows move up and change index, which is why the selection is cleared.
    const auto first = m_cells.begin() + std::ptrdiff_t(row) * m_cols;
    for (auto slot = first; slot != first + m_cols; ++slot)
        retire(*slot);
    m_cells.erase(first, first + m_cols);
    --m_rows;
    m_selected.clear();
}

void QUBMacThumbnailMatrix::renewRows(int rows, int columns)
{
    // Retiring before clearing lets the new grid reuse these cells.
    for (Slot& slot : m_cells)
        retire(slot);
    m_cells.clear();
    m_rows = std::max(rows, 0);
    m_cols = std::max(columns, 0);
    m_cells.resize(std::size_t(m_rows) * std::size_t(m_cols));
    m_selected.clear();
}

int QUBMacThumbnailMatrix::reshape(int rows, int columns)
{
    const int old = int(m_cells.size());
    const std::size_t total = std::size_t(std::max(rows, 0)) * std::size_t(std::max(columns, 0));
    // Only the end of the vector changes, so index 4 of a 2 x 3 grid, at row 1 column 1, shows up
    // at row 2 column 0 after reshaping to 3 x 2.
    while (m_cells.size() > total) {
        retire(m_cells.back());
        m_cells.pop_back();
    }
    m_cells.resize(total);
    m_rows = std::max(rows, 0);
    m_cols = std::max(columns, 0);
    // Indexes keep their meaning here, so the selection survives except for those past the new
    // end.
    m_selected.erase(m_selected.lower_bound(int(total)), m_selected.end());
    update();
    return old;
}

QUBMacImageCell* QUBMacThumbnailMatrix::cellAtRow(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_cols)
        return nullptr;
    return &madeCell(m_cells[std::size_t(row * m_cols + column)]);
}

QRect QUBMacThumbnailMatrix::cellFrame(int row, int column) const
{
    return {column * (m_cellSize.width() + kSpacing), row * (m_cellSize.height() + kSpacing),
            m_cellSize.width(), m_cellSize.height()};
}

bool QUBMacThumbnailMatrix::getRowColumnForPoint(QPoint point, int* row, int* column) const
{
    if (point.x() < 0 || point.y() < 0)
        return false;
    // With 64-point cells the pitch is 68: x 66 divides to column 0 but leaves 66, inside the gap,
    // so there is no hit; x 70 is column 1. On false, row and column are left untouched.
    const int pitchX = m_cellSize.width() + kSpacing;
    const int pitchY = m_cellSize.height() + kSpacing;
    const int c = point.x() / pitchX;
    const int r = point.y() / pitchY;
    if (r >= m_rows || c >= m_cols || point.x() % pitchX >= m_cellSize.width()
        || point.y() % pitchY >= m_cellSize.height())
        return false;
    *row = r;
    *column = c;
    return true;
}

void QUBMacThumbnailMatrix::sizeToCellsWithMargin()
{
    // The last cell has no gap after it: three 64-point columns give 3 * 68 - 4 = 200. The lower
    // bound catches an empty grid, which would give -4.
    const int width = std::max(m_cols * (m_cellSize.width() + kSpacing) - kSpacing, 0);
    const int height = std::max(m_rows * (m_cellSize.height() + kSpacing) - kSpacing, 0);
    resize(width, height + 4);
}

void QUBMacThumbnailMatrix::clearThumbnailMatrix()
{
    renewRows(1, 1);
    sizeToCellsWithMargin();
    update();
}

void QUBMacThumbnailMatrix::scrollCellToVisible(int row, int column)
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            const QRect frame = cellFrame(row, column);
            area->ensureVisible(frame.center().x(), frame.center().y(), frame.width() / 2,
                                frame.height() / 2);
            break;
        }
    }
    // Sent even when no scroll area encloses the matrix.
    emit cellScrolledToVisible(row, column);
}

bool QUBMacThumbnailMatrix::isCellSelected(int row, int column) const
{
    return m_selected.count(getIndexForRow(row, column)) != 0;
}

void QUBMacThumbnailMatrix::selectCell(int row, int column)
{
    const int index = getIndexForRow(row, column);
    // The last row may end in cells without items, and these cannot be selected.
    if (index < 0 || index > lastItemCell())
        return;
    m_selected.insert(index);
    update(cellFrame(row, column));
}

void QUBMacThumbnailMatrix::deselectAllCells()
{
    m_selected.clear();
    // Visits made cells only; a cell not yet made is not highlighted, and making it here would
    // defeat the lazy creation.
    for (const Slot& slot : m_cells)
        if (QUBMacImageCell* cell = made(slot))
            cell->setHighlighted(false);
    update();
}

void QUBMacThumbnailMatrix::closeAllTooltips()
{
    for (const Slot& slot : m_cells)
        if (QUBMacImageCell* cell = made(slot); cell && cell->tooltipWindow())
            cell->closeTooltip();
}

void QUBMacThumbnailMatrix::paintEvent(QPaintEvent* event)
{
    if (!m_drawer || m_rows == 0 || m_cols == 0)
        return;
    const QRect area = event->rect();
    const int pitchX = m_cellSize.width() + kSpacing;
    const int pitchY = m_cellSize.height() + kSpacing;
    // Turns the exposed area into a cell range, clipped to the grid: with a pitch of 68, y 100 to
    // 250 covers rows 1 to 3. Only these cells get made by cellAtRow.
    const int firstRow = std::max(area.top() / pitchY, 0);
    const int lastRow = std::min(area.bottom() / pitchY, m_rows - 1);
    const int firstCol = std::max(area.left() / pitchX, 0);
    const int lastCol = std::min(area.right() / pitchX, m_cols - 1);
    QPainter painter(this);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            m_drawer(painter, cellFrame(r, c), r, c, *cellAtRow(r, c));
}

void QUBMacThumbnailMatrix::leaveEvent(QEvent* event)
{
    if (m_hovered)
        m_hovered->mouseExited();
    // Forgotten so that coming back to the same cell counts as a new entry and starts its delay
    // again.
    m_hovered = nullptr;
    QWidget::leaveEvent(event);
}

bool QUBMacThumbnailMatrix::event(QEvent* event)
{
    // QWidget::event discards mouse events for a disabled widget, so they must be looked at before
    // it is called.
    if (!isEnabled() && handleDisabledMouse(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab is reported like any key and then moves the focus on.
            keyDown(*key);
            // QWidget::event would use Tab for focus before any key handler saw it, so both steps
            // are done here and the event ends.
            focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    int row = 0;
    int column = 0;
    const QUBMacImageCell* cell = getRowColumnForPoint(help->pos(), &row, &column)
        ? cellAtRow(row, column)
        : nullptr;
    if (cell && !cell->plainToolTip().isEmpty())
        QToolTip::showText(help->globalPos(), cell->plainToolTip(), this, cellFrame(row, column));
    else
        QToolTip::hideText();
    // Over a gap or a cell without a tip, the tip of the previous cell is hidden rather than left
    // standing.
    return true;
}

void QUBMacThumbnailMatrix::trackPointer(QPoint local, QPoint global)
{
    m_lastPointer = global;
    int row = 0;
    int column = 0;
    QUBMacImageCell* cell = getRowColumnForPoint(local, &row, &column) ? cellAtRow(row, column)
                                                                       : nullptr;
    // Also true when the pointer moves between two places without a cell, as both are null.
    // m_lastPointer is stored before this return, so moves inside one cell still update the
    // position its tip will open at.
    if (cell == m_hovered)
        return;
    if (m_hovered)
        m_hovered->mouseExited();
    m_hovered = cell;
    if (cell)
        cell->mouseEntered([this] { return m_lastPointer; }, [this] { return visibleOnScreen(); });
}

QRect QUBMacThumbnailMatrix::visibleOnScreen() const
{
    // The visible region is already clipped by the parents, so cells scrolled out of view fall
    // outside it.
    const QRect visible = visibleRegion().boundingRect();
    return QRect(mapToGlobal(visible.topLeft()), visible.size());
}

} // namespace thumbctrl
