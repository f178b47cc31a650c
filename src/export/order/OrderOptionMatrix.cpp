/*
 * Lays out a fixed grid of radio cells once, in the constructor, and afterwards only looks cells
 * up, retags them or changes which one is selected. One list holds the cells row after row for
 * lookups by position or tag, while an exclusive button group over the same cells holds the
 * selection. The tag travels with the cell as a dynamic property.
 */
#include "export/order/OrderOptionMatrix.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

const char* const kTagProperty = "tag";

} // namespace

OrderOptionMatrix::OrderOptionMatrix(int rows, int columns, QSize cellSize, QSize spacing,
                                     QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_columns(columns)
    , m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // Small control size: a smaller font than the dialog's.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* cell = new QRadioButton(this);
            cell->setObjectName(QStringLiteral("cell%1_%2").arg(row).arg(column));
            cell->setFont(small);
            // Each step is one cell plus one gap: cells 100 wide with a gap of 4 put column 2 at x
            // = 208.
            cell->setGeometry(column * (cellSize.width() + spacing.width()),
                              row * (cellSize.height() + spacing.height()), cellSize.width(),
                              cellSize.height());
            setTag(cell, kEmptyTag);
            m_group->addButton(cell);
            m_cells.append(cell);
        }
    // The group reports clicks but not setChecked(), so selectCell() changes the selection without
    // emitting cellClicked.
    connect(m_group, &QButtonGroup::buttonClicked, this, &OrderOptionMatrix::cellClicked);
}

QRadioButton* OrderOptionMatrix::cellAt(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    // With 3 columns, row 1 and column 2 give cell 5.
    return m_cells[row * m_columns + column];
}

int OrderOptionMatrix::tag(const QAbstractButton* cell) const
{
    // Null gives 0, as does a button that never got the property; neither gives kEmptyTag.
    return cell ? cell->property(kTagProperty).toInt() : 0;
}

void OrderOptionMatrix::setTag(QAbstractButton* cell, int tag)
{
    cell->setProperty(kTagProperty, tag);
}

QAbstractButton* OrderOptionMatrix::button(int tag) const
{
    for (QRadioButton* cell : m_cells)
        if (this->tag(cell) == tag)
            return cell;
    return nullptr;
}

QList<QAbstractButton*> OrderOptionMatrix::buttons() const
{
    return {m_cells.begin(), m_cells.end()};
}

QAbstractButton* OrderOptionMatrix::selectedCell() const
{
    return m_group->checkedButton();
}

void OrderOptionMatrix::selectCell(QAbstractButton* cell)
{
    if (cell) {
        cell->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it for a moment to clear all.
    m_group->setExclusive(false);
    for (QRadioButton* each : m_cells)
        each->setChecked(false);
    m_group->setExclusive(true);
}
