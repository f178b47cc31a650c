/*
 * Stores, draws and hit-tests a grid of equal cells, kept column after column in one vector of
 * rows * columns entries. The list box first calls renewRows, which empties the grid, then fills
 * cells and marks the selection. The selected cell and the selection picture are separate state,
 * so both have to be set for them to agree. Painting subtracts the scroll offset from grid
 * positions, and tool tip lookup adds it.
 */
#include "gallery/categories/CSelectableMatrix.h"

#include "gallery/categories/CQUBListBox.h"
#include "gallery/categories/CategoryCellPictures.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

CSelectableMatrix::CSelectableMatrix(CQUBListBox& owner)
    : m_owner(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    // The list box answers right clicks itself; no window above it gets them as well.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// Null outside the grid, which is how the setters come to ignore such cells. The pointer is good
// only until renewRows replaces the vector.
CSelectableMatrix::Cell* CSelectableMatrix::cellAt(int row, int column)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return &m_cells[std::size_t(row + m_rows * column)];
}

const CSelectableMatrix::Cell* CSelectableMatrix::cellAt(int row, int column) const
{
    return const_cast<CSelectableMatrix*>(this)->cellAt(row, column);
}

void CSelectableMatrix::renewRows(int rows, int columns)
{
    // Negative counts become 0 before the conversion to size_t, which would turn them into huge
    // sizes.
    m_rows = std::max(0, rows);
    m_columns = std::max(0, columns);
    m_cells.assign(std::size_t(m_rows) * std::size_t(m_columns), Cell{});
    // The old row and column could name another item in the new layout, or no cell at all.
    deselectAllCells();
    update();
}

void CSelectableMatrix::setCellSize(const QSizeF& size)
{
    m_cellSize = size;
    update();
}

QSizeF CSelectableMatrix::gridSize() const
{
    return {m_cellSize.width() * m_columns, m_cellSize.height() * m_rows};
}

void CSelectableMatrix::setCell(int row, int column, const QString& title, const QString& toolTip)
{
    if (Cell* cell = cellAt(row, column)) {
        cell->title = title;
        cell->toolTip = toolTip;
        // This makes paintEvent draw the cell; the selection picture is left as it was.
        cell->transparent = false;
        update();
    }
}

QString CSelectableMatrix::cellTitle(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    return cell ? cell->title : QString();
}

QString CSelectableMatrix::cellToolTip(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    return cell ? cell->toolTip : QString();
}

bool CSelectableMatrix::isCellTransparent(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    return !cell || cell->transparent;
}

void CSelectableMatrix::setCellPicture(int row, int column, bool selected)
{
    if (Cell* cell = cellAt(row, column)) {
        cell->selectedPicture = selected;
        update();
    }
}

bool CSelectableMatrix::cellShowsSelectedPicture(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    return cell && cell->selectedPicture;
}

void CSelectableMatrix::removeAllToolTips()
{
    for (Cell& cell : m_cells)
        cell.toolTip.clear();
}

// The attribute records setEnabled on this widget itself. Unlike isEnabled, it does not turn false
// because a parent is disabled.
bool CSelectableMatrix::isGridEnabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

// The cell's picture is not changed here; setCellPicture does that. A cell outside the grid leaves
// the earlier selection in place.
void CSelectableMatrix::selectCell(int row, int column)
{
    if (!isGridEnabled() || !cellAt(row, column))
        return;
    m_selectedRow = row;
    m_selectedColumn = column;
    update();
}

void CSelectableMatrix::deselectAllCells()
{
    m_selectedRow = -1;
    m_selectedColumn = -1;
    update();
}

bool CSelectableMatrix::getRow(int& row, int& column, const QPointF& point) const
{
    const QSizeF size = gridSize();
    // The right and bottom edges lie outside, and an empty grid has size 0, so it rejects each
    // point before the divisions. On false, row and column keep the caller's values.
    if (point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height())
        return false;
    // With cells of 80 by 18, the point (190, 40) is column 2, row 2. The limit guards against
    // rounding up at the far edge.
    column = std::min(m_columns - 1, int(point.x() / m_cellSize.width()));
    row = std::min(m_rows - 1, int(point.y() / m_cellSize.height()));
    return true;
}

void CSelectableMatrix::setScrollOffset(int x)
{
    m_offset = x;
    update();
}

bool CSelectableMatrix::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        int row = 0;
        int column = 0;
        const QString tip = getRow(row, column, help->pos() + QPointF(m_offset, 0))
            ? cellToolTip(row, column)
            : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Handled even without a tip, so that Qt does not go on to ask the parents for theirs.
        return true;
    }
    return QWidget::event(event);
}

void CSelectableMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double width = m_cellSize.width();
    // Only columns in view are drawn: at offset 160, with a view of 250 and cells 82.33 wide,
    // these are columns 1 to 4. An empty grid gives last = -1 and draws nothing.
    const int first = std::max(0, int(m_offset / width));
    const int last = std::min(m_columns - 1, int((m_offset + this->width()) / width));
    for (int column = first; column <= last; ++column) {
        for (int row = 0; row < m_rows; ++row) {
            const Cell& cell = *cellAt(row, column);
            if (!cell.transparent)
                paintCell(painter, cell,
                          QRectF(column * width - m_offset, row * m_cellSize.height(), width,
                                 m_cellSize.height()));
        }
    }
}

void CSelectableMatrix::paintCell(QPainter& painter, const Cell& cell, const QRectF& rect) const
{
    // Without a picture file the selected cell is still marked, by the highlight colour, and other
    // cells show just their title.
    const QImage& picture = gallerycategories::categoryCellPicture(cell.selectedPicture);
    if (!picture.isNull())
        painter.drawImage(rect, picture);
    else if (cell.selectedPicture)
        painter.fillRect(rect, palette().highlight());
    const QRectF text = rect.adjusted(3, 0, -3, 0);
    const QString title = painter.fontMetrics().elidedText(cell.title, Qt::ElideRight,
                                                           int(std::floor(text.width())));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(text, Qt::AlignCenter, title);
}

void CSelectableMatrix::passClick(QMouseEvent* event)
{
    // Accepted at once so that Qt does not offer the click to the parent widgets as well.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        m_owner.mouseDown(event);
    } else if (event->button() == Qt::RightButton) {
        m_owner.rightMouseDown(event);
    }
}

void CSelectableMatrix::mousePressEvent(QMouseEvent* event)
{
    passClick(event);
}

// Qt sends the second press of a quick pair as a double click, so it is passed on like a single
// one.
void CSelectableMatrix::mouseDoubleClickEvent(QMouseEvent* event)
{
    passClick(event);
}

void CSelectableMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CSelectableMatrix::keyPressEvent(QKeyEvent* event)
{
    m_owner.keyDown(event);
}
