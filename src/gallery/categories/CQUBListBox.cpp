/*
 * Keeps texts and tool tips in two parallel lists and shows them in a grid that fills column by
 * column and scrolls sideways. Changes to the items touch only the lists; updateMatrix copies them
 * into fresh cells and then sets the scroll range. Index and cell convert by index = row + rows *
 * column, so the row count must be that of the grid last built. Clicks come back from the grid,
 * become grid points through the scroll position, and end in a selection and a notification.
 */
#include "gallery/categories/CQUBListBox.h"

#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CategoryHost.h"

#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Columns are about this wide when the frame holds more than two of them.
constexpr double kColumnWidth = 80.0;
// Rows in use drop by one (room for the scroller) past this many items: in the small gallery and
// in the enlarged gallery window.
constexpr int kSmallGalleryThreshold = 6;
constexpr int kBigGalleryThreshold = 12;
// The columns kept in view at the end of the grid after a rebuild.
constexpr int kColumnsInView = 3;

} // namespace

CQUBListBox::CQUBListBox(const platform::Rect& frame, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_ListMatrix(new CSelectableMatrix(*this))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewport(m_ListMatrix);
    // Keys go to the grid, which passes them up while it is enabled.
    m_ListMatrix->setFocusProxy(nullptr);
    // Setting a viewport makes the list box its focus proxy. That link is cleared first, since two
    // proxies pointing at each other would form a loop.
    setFocusProxy(m_ListMatrix);
    setFrame(frame);
}

CQUBListBox::~CQUBListBox() = default;

void CQUBListBox::setFrame(const platform::Rect& frame)
{
    platform::setMacFrame(*this, frame);
    adjustCellSizeForFrame(frame);
}

void CQUBListBox::adjustCellSizeForFrame(const platform::Rect& frame)
{
    const double width = frame.width();
    // A frame 250 points wide holds trunc(3.125) = 3 columns of 83.33, each then made one point
    // narrower.
    double column = width > 2 * kColumnWidth ? width / std::trunc(width / kColumnWidth) : width;
    // A frame narrower than two points still gets a cell one point wide.
    column = std::max(1.0, column - 1.0);
    m_ListMatrix->setCellSize(QSizeF(column, kCellHeight));
    backup = std::max(1, int(std::trunc(frame.height() / kCellHeight)));
    m_iNumRows = backup;
    horizontalScrollBar()->setSingleStep(std::max(1, int(std::lround(column))));
    // Read before the rebuild, because renewRows drops the selection. An index of -1 is refused by
    // setSelectedByIndex, so no selection stays none.
    const int selected = selectedItemIndex();
    updateMatrix();
    setSelectedByIndex(selected);
}

void CQUBListBox::addItem(const QString& text)
{
    m_ItemList.append(text);
    m_ToolTipList.append(QString());
}

QString CQUBListBox::itemAtIndex(int index) const
{
    return index >= 0 && index < count() ? m_ItemList.at(index) : QString();
}

int CQUBListBox::indexForItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_ItemList.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool CQUBListBox::removeItemAtIndex(int index)
{
    if (index < 0 || index >= count())
        return false;
    // Both lists lose the same index, so texts and tool tips stay paired; the cells keep their old
    // contents until updateMatrix runs.
    m_ItemList.removeAt(index);
    m_ToolTipList.removeAt(index);
    return true;
}

void CQUBListBox::removeAllItems()
{
    m_ItemList.clear();
    m_ToolTipList.clear();
}

void CQUBListBox::setToolTip(const QString& text, int forItem)
{
    if (forItem >= 0 && forItem < count())
        m_ToolTipList[forItem] = text;
}

QString CQUBListBox::toolTipForItem(int index) const
{
    return index >= 0 && index < count() ? m_ToolTipList.at(index) : QString();
}

// Leaves nothing selected, so a caller that wants to keep the selection must read it first and set
// it again, as adjustCellSizeForFrame does.
void CQUBListBox::updateMatrix()
{
    const int items = count();
    const bool big = gallerycategories::CategoryServices::host().galleryType()
        == gallerycategories::kBigGallery;
    const int threshold = big ? kBigGalleryThreshold : kSmallGalleryThreshold;
    // When 5 rows fit, 6 items in the small gallery use 5 rows, while 7 items use 4 rows and (7 +
    // 4 - 1) / 4 = 2 columns. There is always at least one row, which the division relies on.
    const int rows = items <= threshold ? backup : std::max(1, backup - 1);
    m_iNumRows = rows;
    const int columns = (items + rows - 1) / rows;
    m_ListMatrix->renewRows(rows, columns);
    m_ListMatrix->removeAllToolTips();
    fillCells(rows, columns);
    // The range comes before the position because the bar limits setValue to its range. Five
    // columns of 80 points ask for position 400 - 240 = 160.
    updateScrollRange();
    if (columns >= kColumnsInView) {
        const double width = m_ListMatrix->cellSize().width();
        horizontalScrollBar()->setValue(
            int(std::lround(m_ListMatrix->gridSize().width() - kColumnsInView * width)));
    }
    viewport()->update();
}

void CQUBListBox::fillCells(int rows, int columns)
{
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Slots past the last item stay transparent, as renewRows left them.
            const int index = row + rows * column;
            if (index < count())
                m_ListMatrix->setCell(row, column, m_ItemList.at(index), m_ToolTipList.at(index));
        }
    }
}

int CQUBListBox::selectedItemIndex() const
{
    const int row = m_ListMatrix->selectedRow();
    const int column = m_ListMatrix->selectedColumn();
    if (row < 0 || column < 0)
        return -1;
    // The row count is the grid's own, not m_iNumRows: adjustCellSizeForFrame has already
    // overwritten that member when it asks for the selection, which was made under the old layout.
    return row + m_ListMatrix->numberOfRows() * column;
}

QString CQUBListBox::selectedItemText() const
{
    return itemAtIndex(selectedItemIndex());
}

bool CQUBListBox::setSelectedByIndex(int index)
{
    const int items = count();
    if (index < 0 || items == 0)
        return false;
    index = std::min(index, items - 1);
    const int rows = std::max(1, m_ListMatrix->numberOfRows());
    // With 3 rows, index 7 is row 1 of column 2.
    m_ListMatrix->selectCell(index % rows, index / rows);
    // The picture of each item is written, which also clears the mark of the previous selection.
    for (int i = 0; i < items; ++i)
        m_ListMatrix->setCellPicture(i % rows, i / rows, i == index);
    return true;
}

void CQUBListBox::setSelectedByText(const QString& text)
{
    const int index = indexForItem(text);
    if (index != -1)
        setSelectedByIndex(index);
}

int CQUBListBox::itemFromPoint(const QPointF& point) const
{
    int row = 0;
    int column = 0;
    if (!m_ListMatrix->getRow(row, column, point))
        return -1;
    // The last column may be partly filled: with 5 items in 3 rows, row 2 of column 1 gives index
    // 5, which is no item.
    const int index = m_iNumRows * column + row;
    return index < count() ? index : -1;
}

void CQUBListBox::mouseDown(QMouseEvent* event)
{
    if (platform::Keys::macModifierFlags(event->modifiers()) & platform::Keys::kControlKeyMask) {
        rightMouseDown(event);
        return;
    }
    setSelectedByIndex(itemFromPoint(gridPoint(*event)));
    postSelectionChange();
}

void CQUBListBox::rightMouseDown(QMouseEvent*)
{
}

void CQUBListBox::keyDown(QKeyEvent* event)
{
    QAbstractScrollArea::keyPressEvent(event);
}

int CQUBListBox::numColumns() const
{
    return m_ListMatrix->numberOfColumns();
}

QSizeF CQUBListBox::cellSize() const
{
    return m_ListMatrix->cellSize();
}

int CQUBListBox::scrollPosition() const
{
    return horizontalScrollBar()->value();
}

QPointF CQUBListBox::gridPoint(const QMouseEvent& event) const
{
    // The event position is relative to the visible part, so 30 points from its left edge at
    // scroll position 160 is x = 190 in the grid.
    return m_ListMatrix->mapFromGlobal(event.globalPosition()) + QPointF(scrollPosition(), 0);
}

void CQUBListBox::postSelectionChange()
{
    platform::NotificationCenter::defaultCenter().postNotification(kSelectionChangeNotification,
                                                                   this);
}

void CQUBListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    adjustCellSizeForFrame(platform::macFrame(*this));
}

void CQUBListBox::keyPressEvent(QKeyEvent* event)
{
    if (m_ListMatrix->isGridEnabled())
        QAbstractScrollArea::keyPressEvent(event);
    else
        event->ignore();
}

void CQUBListBox::scrollContentsBy(int, int)
{
    m_ListMatrix->setScrollOffset(horizontalScrollBar()->value());
}

// Qt asks here before the viewport gets an event, and false lets the event through to the grid.
// The base class would hand paint and mouse events to the list box's own handlers instead.
bool CQUBListBox::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: updateScrollRange(); return false;
    // The grid draws itself and takes its clicks, keys and tool tips.
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::ToolTip: return false;
    default: return QAbstractScrollArea::viewportEvent(event);
    }
}

void CQUBListBox::updateScrollRange()
{
    const int grid = int(std::ceil(m_ListMatrix->gridSize().width()));
    const int visible = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(std::max(1, visible));
    bar->setRange(0, std::max(0, grid - visible));
    m_ListMatrix->setScrollOffset(bar->value());
}
