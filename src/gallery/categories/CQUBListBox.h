// A compact list of short texts (category names) shown as a grid of cells in a horizontally
// scrolling view: items run down a column, then on to the next column. One item at most is marked
// selected, with a picture behind its title; a click selects the item under the mouse and posts
// kSelectionChangeNotification with the list box as object (through the default notification
// centre, at once). The list box knows nothing of categories: texts and tool tips by index.
#pragma once

#include "platform/Geometry.h"

#include <QAbstractScrollArea>
#include <QSizeF>
#include <QString>
#include <QStringList>

class CSelectableMatrix;
class QKeyEvent;
class QMouseEvent;

class CQUBListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double kCellHeight = 18.0;
    static inline const QString kSelectionChangeNotification = QStringLiteral(
        "QUBListBoxSelectionChangeNotification");

    // initWithFrame: a bezel border, a horizontal scroller shown only when needed and no vertical
    // one; an empty grid; then the cells are laid out for the frame (Mac geometry).
    explicit CQUBListBox(const platform::Rect& frame, QWidget* parent = nullptr);
    ~CQUBListBox() override;

    // Places the list box and lays its cells out for the new frame.
    void setFrame(const platform::Rect& frame);
    // Cell size, rows and layout for a frame: columns of w / trunc(w / 80) - 1 points when the
    // frame is wider than 160 (else w - 1, at least 1), as many rows of 18 points as fit (at
    // least one); the grid is rebuilt and the selection kept by index.
    void adjustCellSizeForFrame(const platform::Rect& frame);

    // addItem: appends the text with an empty tool tip; the grid changes only on refresh.
    void addItem(const QString& text);
    int count() const { return int(m_ItemList.size()); }
    // A null text at or past the end (and for a negative index).
    QString itemAtIndex(int index) const;
    // The first item equal to the text ignoring case; -1 when none.
    int indexForItem(const QString& text) const;
    // False (nothing changed) for an index outside the items.
    bool removeItemAtIndex(int index);
    void removeAllItems();
    // setToolTip:forItem: replaces the tool tip of an existing item (an empty text: none).
    using QWidget::setToolTip;
    void setToolTip(const QString& text, int forItem);
    QString toolTipForItem(int index) const;

    // Rebuilds the grid from the items; refresh is the same.
    void refresh() { updateMatrix(); }
    void updateMatrix();

    // The selected item, -1 (and a null text) when no cell is selected.
    int selectedItemIndex() const;
    QString selectedItemText() const;
    // Marks the item (an index past the end: the last one) selected; false, changing nothing, for
    // a negative index or an empty list. Posts nothing.
    bool setSelectedByIndex(int index);
    void setSelectedByText(const QString& text);
    // The item under a point of the grid (origin at its top left corner), -1 when none.
    int itemFromPoint(const QPointF& point) const;
    // The grid, so that callers can enable or disable it.
    CSelectableMatrix* getCategoryListMatrix() const { return m_ListMatrix; }

    // A click on the grid: Control-click is a right click; otherwise the item under the mouse is
    // selected and the change notification posted, also when the click hit no item.
    virtual void mouseDown(QMouseEvent* event);
    // A right click: nothing here; subclasses may answer with a context menu.
    virtual void rightMouseDown(QMouseEvent* event);
    // A key: the scroll view's own handling (the arrows scroll by a column).
    virtual void keyDown(QKeyEvent* event);

    // Rows in use since the last layout (m_iNumRows), rows that fit the height (backup).
    int numRows() const { return m_iNumRows; }
    int rowsThatFit() const { return backup; }
    int numColumns() const;
    QSizeF cellSize() const;
    // The grid's horizontal scroll position, points.
    int scrollPosition() const;

protected:
    // The point of a mouse event in grid coordinates.
    QPointF gridPoint(const QMouseEvent& event) const;
    // Posts kSelectionChangeNotification with the list box as object.
    void postSelectionChange();

    void resizeEvent(QResizeEvent* event) override;
    // Keys that reach the list box itself: none while the grid is disabled.
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fillCells(int rows, int columns);
    void updateScrollRange();

    CSelectableMatrix* m_ListMatrix;
    QStringList m_ItemList;
    QStringList m_ToolTipList;
    int m_iNumRows = 1;
    int backup = 1;
};
