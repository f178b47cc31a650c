// The grid of thumbnail cells inside a thumbnail list: fixed cells 4 points apart, rows and
// columns added and removed, the cell at a point, per-cell enabled state and tool tips. It paints
// only the cells in the area asked for and leaves each cell's drawing to its list. Clicks, keys
// and drags select, highlight, move and swap cells; the owner of the list learns of them only
// through the notifications below on the default notification centre, with the matrix as their
// object, naming items by index.
#pragma once

#include "thumbctrl/QUBMacImageCell.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QDrag;
class QMimeData;

namespace thumbctrl {

class QUBThumbListCtrl;

// The notifications of the matrix.
inline constexpr const char* kThumbClickedNotification = "ThumbClickedNotification";
inline constexpr const char* kThumbDoubleClickedNotification = "ThumbDoubleClickedNotification";
inline constexpr const char* kThumbRightClickedNotification = "ThumbRightClickedNotification";
inline constexpr const char* kThumbSelectionChangedNotification
    = "ThumbSelectionChangedNotification";
inline constexpr const char* kThumbKeyDownNotification = "ThumbKeyDownNotification";
inline constexpr const char* kThumbDraggingNotification = "THCN_DRAGGING";
inline constexpr const char* kThumbDropOutsideNotification = "THCN_DROPOUTSIDE";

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
    // The cell at a place; cells are made when first asked for, so a long list costs only the
    // cells that were shown or changed.
    QUBMacImageCell* cellAtRow(int row, int column) const;
    // Gives every present cell this picture.
    void fillCells(const QImage& image);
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
    // The matrix's selected cells as item indexes in ascending order: the cells of its own
    // selection and the highlighted ones.
    std::vector<int> selectedCells() const;
    bool isIndexSelected(int index) const;
    // Selection mode: selects the cells a..b in index order, those that hold items (the anchor is
    // kept for the toolkit's sake and changes nothing here).
    void setSelectionFrom(int from, int to, int anchor, bool highlight);
    void selectAll();
    // Highlight mode: marks the cell for redrawing; a disabled cell is never highlighted.
    void highlightCell(bool flag, int row, int column);
    // Highlights every cell of the rectangle with the cells of a and b at its corners.
    void setHighlightFrom(int a, int b);
    // The largest row and, separately, the largest column among the selected cells; both -1 and
    // false when none is selected.
    bool getHighlightedRow(int* row, int* column) const;

    // The notifications, each with its user info ("INDEX", "PATH", "LENGTH", "STATE"); nothing
    // without a list, and nothing for an item the list's extension filter refuses. An index
    // outside the items posts the "INDEX"-only form with 0xFFFFFFFF (the double click nothing).
    void handleClick(int index);
    void handleDblClick(int index);
    void handleRightClick(int index);
    void handleSelectionChange(int index, int state);
    // "CHAR": the Mac key code, "MODIFIERKEY": the Mac modifier flags.
    void handleKeyDown(int keyCode, unsigned modifierFlags);
    void notifyForSelectedItems();
    void notifyForDeselectedItems();

    // Drags: whether item index may be dragged or dropped on (not the cover or a spread page of
    // a storyboard's panoramic album).
    bool isDraggingAllowed(int index) const;
    bool dragSupported() const { return bDragSupported; }
    void setDragSupported(bool on) { bDragSupported = on; }
    int destinationRow() const { return dstRow; }
    int destinationCol() const { return dstCol; }
    void clearDragDestinationMembers();
    // Test seam: runs a drag the matrix has set up instead of QDrag::exec (null restores it).
    static void setDragRunnerForTesting(std::function<void(QDrag&)> runner);

    // Closes the picture tool tip of every cell (on scrolling and drags).
    void closeAllTooltips();
    // The screen position the pointer was last seen at over the matrix.
    QPoint lastPointer() const { return m_lastPointer; }

signals:
    // The matrix asked its scroll area to show a cell.
    void cellScrolledToVisible(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QUBThumbListCtrl* list() const;
    int itemCount() const;
    // The index of the last cell that holds an item; -1 for none.
    int lastItemCell() const;
    // The item index of the cell under a point; -1 between cells and outside.
    int indexAt(QPoint point) const;
    void post(const char* name, const QVariantMap& userInfo);
    // The user info of an item, or nothing when the list refuses its path.
    std::optional<QVariantMap> itemInfo(int index) const;
    void selectOnly(int index);
    void mouseDown(QMouseEvent& event);
    void mouseUp(QMouseEvent& event);
    void rightMouseUp(QMouseEvent& event);
    void mouseDragged(QMouseEvent& event);
    void keyDown(QKeyEvent& event);
    void moveMarkInSelectionMode(int keyCode);
    void moveMarkInHighlightMode(int keyCode, unsigned modifierFlags);
    void popUpContextMenu(QMouseEvent& event);
    void startDrag(QPoint point);
    bool isOwnDrag(const QMimeData* data) const;
    bool handleDisabledMouse(QEvent* event);

    // A place of the grid: its cell once made; until then a new cell's state, with the fill
    // picture when `filled`.
    struct Slot {
        std::unique_ptr<QUBMacImageCell> cell;
        bool filled = false;
    };

    void trackPointer(QPoint local, QPoint global);
    // A cell in the state of a new one, reused from the spare cells when there is one.
    std::unique_ptr<QUBMacImageCell> newCell() const;
    void retire(Slot& slot);
    QRect visibleOnScreen() const;

    // The cell of a place, made now if it was not yet.
    QUBMacImageCell& madeCell(Slot& slot) const;
    // The cell of a made place, else null.
    static QUBMacImageCell* made(const Slot& slot) { return slot.cell.get(); }

    mutable std::vector<Slot> m_cells; // row by row
    // Cells of removed rows, reused by the next cells made: relaying a long list after a resize
    // makes no new cells.
    mutable std::vector<std::unique_ptr<QUBMacImageCell>> m_spare;
    QImage m_fillImage;
    int m_rows = 0;
    int m_cols = 0;
    QSize m_cellSize{64, 64};
    bool m_bUseSelection = false;
    std::set<int> m_selected; // indexes of selected cells in selection mode
    CellDrawer m_drawer;
    QUBMacImageCell* m_hovered = nullptr;
    QPoint m_lastPointer;

    // Mouse and drag state.
    std::optional<QPoint> downEvent; // where the last press was; the start of a drag
    int m_clickCount = 1;
    bool bCommandKeyPressed = false;
    int srcRow = -1;
    int srcCol = -1;
    int dstRow = -1;
    int dstCol = -1;
    QPoint m_PrevPoint;
    int m_PrevSelIndex = -1;
    bool bDragSupported = true;
};

} // namespace thumbctrl
