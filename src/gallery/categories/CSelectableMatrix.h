// The cell grid of a category list box: rows by columns of push-button cells of one size, each
// with a title, a tool tip, the selection picture behind its title, or transparent. It draws the
// cells in view and passes every click and key up to its list box, which decides the selection.
#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <vector>

class CQUBListBox;

class CSelectableMatrix : public QWidget {
    Q_OBJECT
public:
    // initWithFrame: radio mode with an empty selection allowed; 0 rows by 0 columns. The grid is
    // the list box's clip view (its viewport), owned by the list box.
    explicit CSelectableMatrix(CQUBListBox& owner);

    // allowsEmptySelection, mode: always YES and 0 (radio mode).
    bool allowsEmptySelection() const { return true; }
    int mode() const { return 0; }

    // renewRows:columns: every cell transparent, untitled, without tool tip or selection.
    void renewRows(int rows, int columns);
    int numberOfRows() const { return m_rows; }
    int numberOfColumns() const { return m_columns; }
    void setCellSize(const QSizeF& size);
    QSizeF cellSize() const { return m_cellSize; }
    // The grid's size: its cells side by side without spacing (sizeToCells).
    QSizeF gridSize() const;

    // A cell that shows an item: its title (cut at the tail when too long) and tool tip (none
    // when empty).
    void setCell(int row, int column, const QString& title, const QString& toolTip);
    QString cellTitle(int row, int column) const;
    QString cellToolTip(int row, int column) const;
    bool isCellTransparent(int row, int column) const;
    // The selected picture behind the title, or the deselected one.
    void setCellPicture(int row, int column, bool selected);
    bool cellShowsSelectedPicture(int row, int column) const;
    void removeAllToolTips();

    // selectCell: selects the cell only while the grid is enabled; otherwise nothing.
    void selectCell(int row, int column);
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    void deselectAllCells();

    // getRow:column:forPoint: the cell under a point of the grid (origin at its top left corner,
    // y downwards); false when the point is on no cell.
    bool getRow(int& row, int& column, const QPointF& point) const;

    // The grid's left edge lies this far left of the clip view's (the horizontal scroll).
    void setScrollOffset(int x);
    int scrollOffset() const { return m_offset; }
    // The grid's enabled state, as getCategoryListMatrix's callers set it (setEnabled).
    bool isGridEnabled() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // While enabled: the grid takes the focus and the list box gets the click; no own tracking.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Cell {
        QString title;
        QString toolTip;
        bool transparent = true;
        bool selectedPicture = false;
    };
    Cell* cellAt(int row, int column);
    const Cell* cellAt(int row, int column) const;
    void paintCell(QPainter& painter, const Cell& cell, const QRectF& rect) const;
    void passClick(QMouseEvent* event);

    CQUBListBox& m_owner;
    std::vector<Cell> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    QSizeF m_cellSize{1.0, 18.0};
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    int m_offset = 0;
};
