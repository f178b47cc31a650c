// The matrix's selection and highlight, and the notifications that tell the list's owner of them.
#include "platform/NotificationCenter.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <algorithm>

namespace thumbctrl {

// Climbs the parents because a scroll area puts its widget inside its viewport, so the list is not
// the direct parent. The result is null until the matrix has been placed in a list, and callers
// have to allow for that.
QUBThumbListCtrl* QUBMacThumbnailMatrix::list() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* found = qobject_cast<QUBThumbListCtrl*>(w))
            return found;
    return nullptr;
}

// Counts item records, not cells; the grid can hold more cells than items when its last row is not
// full.
int QUBMacThumbnailMatrix::itemCount() const
{
    QUBThumbListCtrl* owner = list();
    return owner ? int(owner->m_Cache().items.size()) : 0;
}

int QUBMacThumbnailMatrix::indexAt(QPoint point) const
{
    int row = 0;
    int column = 0;
    return getRowColumnForPoint(point, &row, &column) ? getIndexForRow(row, column) : -1;
}

// Joins the two kinds of mark, m_selected and highlighted cells, naming a cell with both only
// once. The result is sorted, which callers that take front() as the lowest index rely on. It is a
// copy, so the selection may change while a caller loops over it.
std::vector<int> QUBMacThumbnailMatrix::selectedCells() const
{
    std::vector<int> indexes(m_selected.begin(), m_selected.end());
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (const QUBMacImageCell* cell = made(m_cells[i]);
            cell && cell->isHighlighted() && m_selected.count(int(i)) == 0)
            indexes.push_back(int(i));
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool QUBMacThumbnailMatrix::isIndexSelected(int index) const
{
    if (index < 0 || std::size_t(index) >= m_cells.size())
        return false;
    const QUBMacImageCell* cell = made(m_cells[std::size_t(index)]);
    return m_selected.count(index) != 0 || (cell && cell->isHighlighted());
}

int QUBMacThumbnailMatrix::lastItemCell() const
{
    // The cells beyond the last item are disabled: they are never selected, so that a click on
    // one leaves nothing selected and a selection always names items.
    const int cells = int(m_cells.size());
    // With 12 cells and 10 items the last usable cell is 9. An empty grid or list gives -1, which
    // makes the loops up to this value run zero times.
    return (list() ? std::min(cells, itemCount()) : cells) - 1;
}

// Adds to the selection and never removes, so a caller that wants to replace it calls
// deselectAllCells first. The ends may come in either order and are clamped to real items: 6 and 2
// select 2 to 6, -3 and 1 select 0 and 1. Reporting is left to the caller.
void QUBMacThumbnailMatrix::setSelectionFrom(int from, int to, int, bool)
{
    const int last = lastItemCell();
    for (int i = std::max(std::min(from, to), 0); i <= std::min(std::max(from, to), last); ++i)
        m_selected.insert(i);
    update();
}

void QUBMacThumbnailMatrix::selectAll()
{
    for (int i = 0; i <= lastItemCell(); ++i)
        m_selected.insert(i);
    update();
}

// A disabled cell can lose its highlight but not gain one, and a position without a cell is
// ignored. That lets setHighlightFrom run over a block that reaches past the last item.
void QUBMacThumbnailMatrix::highlightCell(bool flag, int row, int column)
{
    QUBMacImageCell* cell = cellAtRow(row, column);
    if (!cell)
        return;
    update(cellFrame(row, column));
    if (flag && !cell->isEnabled())
        return;
    cell->setHighlighted(flag);
}

// Marks the rectangle that has a and b as opposite corners. With 4 columns, 1 and 6 give rows 0 to
// 1 and columns 1 to 2, so cells 1, 2, 5 and 6.
void QUBMacThumbnailMatrix::setHighlightFrom(int a, int b)
{
    if (m_cols <= 0)
        return;
    const int r0 = std::min(a / m_cols, b / m_cols);
    const int r1 = std::max(a / m_cols, b / m_cols);
    const int c0 = std::min(a % m_cols, b % m_cols);
    const int c1 = std::max(a % m_cols, b % m_cols);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            highlightCell(true, r, c);
}

// Finds the largest row and the largest column separately, so the pair is the lower right corner
// of the area that the marks span. With 4 columns, marks on 3 and 4 give row 1 and column 3, which
// is cell 7 and not itself marked.
bool QUBMacThumbnailMatrix::getHighlightedRow(int* row, int* column) const
{
    *row = -1;
    *column = -1;
    if (m_cols <= 0)
        return false;
    for (const int index : selectedCells()) {
        *row = std::max(*row, index / m_cols);
        *column = std::max(*column, index % m_cols);
    }
    return *row >= 0;
}

void QUBMacThumbnailMatrix::post(const char* name, const QVariantMap& userInfo)
{
    platform::NotificationCenter::defaultCenter().postNotification(QString::fromLatin1(name), this,
                                                                   userInfo);
}

// The caller must have checked that there is a list and that the index names an item. An item
// whose extension is not allowed gives no value, and the handlers then post nothing.
std::optional<QVariantMap> QUBMacThumbnailMatrix::itemInfo(int index) const
{
    QUBThumbListCtrl* owner = list();
    const QString path = owner->m_Cache().items[std::size_t(index)]->strPath;
    if (!owner->isAllowed(path))
        return std::nullopt;
    return QVariantMap{{QStringLiteral("INDEX"), std::uint32_t(index)},
                       {QStringLiteral("PATH"), path},
                       {QStringLiteral("LENGTH"), std::uint32_t(path.size())}};
}

// Only reports; it does not touch the selection. State 1 means selected and 0 deselected. An index
// outside the items is posted as kNoItemIndex without a state.
void QUBMacThumbnailMatrix::handleSelectionChange(int index, int state)
{
    if (!list())
        return;
    if (index < 0 || index >= itemCount()) {
        post(kThumbSelectionChangedNotification, {{QStringLiteral("INDEX"), kNoItemIndex}});
        return;
    }
    if (std::optional<QVariantMap> info = itemInfo(index)) {
        info->insert(QStringLiteral("STATE"), state);
        post(kThumbSelectionChangedNotification, *info);
    }
}

void QUBMacThumbnailMatrix::handleClick(int index)
{
    if (!list())
        return;
    if (index < 0 || index >= itemCount()) {
        post(kThumbClickedNotification, {{QStringLiteral("INDEX"), kNoItemIndex}});
        return;
    }
    if (std::optional<QVariantMap> info = itemInfo(index)) {
        info->insert(QStringLiteral("STATE"), 0);
        post(kThumbClickedNotification, *info);
    }
}

void QUBMacThumbnailMatrix::handleDblClick(int index)
{
    // Unlike a single click, a double click outside the items is not reported at all.
    if (!list() || index < 0 || index >= itemCount())
        return;
    if (std::optional<QVariantMap> info = itemInfo(index))
        post(kThumbDoubleClickedNotification, *info);
}

void QUBMacThumbnailMatrix::handleRightClick(int index)
{
    if (!list())
        return;
    if (index < 0 || index >= itemCount()) {
        post(kThumbRightClickedNotification, {{QStringLiteral("INDEX"), kNoItemIndex}});
        return;
    }
    if (std::optional<QVariantMap> info = itemInfo(index))
        post(kThumbRightClickedNotification, *info);
}

void QUBMacThumbnailMatrix::handleKeyDown(int keyCode, unsigned modifierFlags)
{
    post(kThumbKeyDownNotification,
         {{QStringLiteral("CHAR"), QVariant::fromValue(ushort(keyCode))},
          {QStringLiteral("MODIFIERKEY"), modifierFlags}});
}

void QUBMacThumbnailMatrix::notifyForSelectedItems()
{
    for (const int index : selectedCells())
        handleSelectionChange(index, 1);
}

// Has to run before the marks are cleared, since it reads them to know which items to report.
void QUBMacThumbnailMatrix::notifyForDeselectedItems()
{
    for (const int index : selectedCells())
        handleSelectionChange(index, 0);
}

void QUBMacThumbnailMatrix::selectOnly(int index)
{
    if (m_cols <= 0)
        return;
    // Both ways of marking below only add, so the old marks must go first.
    deselectAllCells();
    if (m_bUseSelection)
        setSelectionFrom(index, index, index, true);
    else
        highlightCell(true, index / m_cols, index % m_cols);
}

} // namespace thumbctrl
