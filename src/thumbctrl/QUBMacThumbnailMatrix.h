// The grid of thumbnail cells inside a thumbnail list: fixed cells 4 points apart, rows and
// columns added and removed, the cell at a point, per-cell enabled state and tool tips. It paints
// only the cells in the area asked for and leaves each cell's drawing to its list.
#pragma once

#include "thumbctrl/QUBMacImageCell.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace thumbctrl {

class QUBMacThumbnailMatrix : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 4;

    // Draws one cell: painter, cell frame, row, column, cell.
    using CellDrawer = std::function<void(QPainter&, const QRect&, int, int, QUBMacImageCell&)>;

    explicit QUBMacThumbnailMatrix(QWidget* parent = nullptr);
    ~QUBMacThumbnailMatrix() override;

    void setCellDrawer(CellDrawer drawer) { m_drawer = std::move(drawer); }
    void setCellSize(QSize size) { m_cellSize = size; }
    QSize cellSize() const { return m_cellSize; }

    int numberOfRows() const { return m_rows; }
    int numberOfColumns() const { return m_cols; }
    void addRow();
    void addColumn();
    void removeRow(int row);
    // Makes the matrix rows x columns of fresh cells.
    void renewRows(int rows, int columns);
    // Lays the cells out as rows x columns keeping each cell at its index (row by row); cells
    // past the new end are dropped, new ones added at the end. Answers the old cell count.
    int reshape(int rows, int columns);
    QUBMacImageCell* cellAtRow(int row, int column) const;
    int getIndexForRow(int row, int column) const { return row * m_cols + column; }

    // The frame of a cell in the matrix.
    QRect cellFrame(int row, int column) const;
    // The cell under a point of the matrix; false between cells and outside.
    bool getRowColumnForPoint(QPoint point, int* row, int* column) const;
    // Sizes the matrix to its cells, then 4 points taller.
    void sizeToCellsWithMargin();
    // Removes all rows and leaves one cell, sized as above.
    void clearThumbnailMatrix();
    // Scrolls the enclosing scroll area so the cell is visible.
    void scrollCellToVisible(int row, int column);

    // Selection mode: the matrix's own selection marks items; else cells are highlighted.
    bool isUseSelectionMode() const { return m_bUseSelection; }
    void setSelectionMode(bool useSelection) { m_bUseSelection = useSelection; }
    bool isCellSelected(int row, int column) const;
    void selectCell(int row, int column);
    void deselectAllCells();

    // Closes the picture tool tip of every cell (on scrolling and drags).
    void closeAllTooltips();
    // The screen position the pointer was last seen at over the matrix.
    QPoint lastPointer() const { return m_lastPointer; }

signals:
    // The matrix asked its scroll area to show a cell.
    void cellScrolledToVisible(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void trackPointer(QPoint local, QPoint global);
    // A cell in the state of a new one, reused from the spare cells when there is one.
    std::unique_ptr<QUBMacImageCell> newCell();
    void retire(std::unique_ptr<QUBMacImageCell> cell);
    QRect visibleOnScreen() const;

    std::vector<std::unique_ptr<QUBMacImageCell>> m_cells; // row by row
    // Cells of removed rows, reused by the next rows added: relaying a long list after a resize
    // makes no new cells.
    std::vector<std::unique_ptr<QUBMacImageCell>> m_spare;
    int m_rows = 0;
    int m_cols = 0;
    QSize m_cellSize{64, 64};
    bool m_bUseSelection = false;
    std::set<int> m_selected; // indexes of selected cells in selection mode
    CellDrawer m_drawer;
    QUBMacImageCell* m_hovered = nullptr;
    QPoint m_lastPointer;
};

} // namespace thumbctrl
