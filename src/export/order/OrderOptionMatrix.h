// The order options of the export dialog's first step: a matrix of radio cells in rows and
// columns, each cell carrying a tag (the option it stands for, or kEmptyTag), with one cell
// selected at a time. Cells lie in the matrix's own flipped space: row 0 at the top.
#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QRadioButton;

class OrderOptionMatrix : public QWidget {
    Q_OBJECT
public:
    // The tag of a cell that holds no option.
    static constexpr int kEmptyTag = 10;

    // rows × columns cells of cellSize, spacing across and down between them; every cell starts
    // empty (tag kEmptyTag, no title).
    OrderOptionMatrix(int rows, int columns, QSize cellSize, QSize spacing,
                      QWidget* parent = nullptr);

    int numberOfRows() const { return m_rows; }
    int numberOfColumns() const { return m_columns; }
    // The cell at row and column; null outside the matrix.
    QRadioButton* cellAt(int row, int column) const;
    int tag(const QAbstractButton* cell) const;
    void setTag(QAbstractButton* cell, int tag);
    // The first cell (row by row) with the tag; null when none has it.
    QAbstractButton* button(int tag) const;
    // Every cell, row by row.
    QList<QAbstractButton*> buttons() const;

    // The selected cell, or null when none is.
    QAbstractButton* selectedCell() const;
    // Selects the cell (whether enabled or not), deselecting the others; null deselects all.
    void selectCell(QAbstractButton* cell);

signals:
    // The user clicked a cell (the matrix's action).
    void cellClicked();

private:
    int m_rows;
    int m_columns;
    QButtonGroup* m_group;
    QList<QRadioButton*> m_cells;
};
