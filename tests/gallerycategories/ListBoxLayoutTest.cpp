// The list box's grid: cell size and rows for a frame, columns and scrolling for the items,
// selection by index and text, the item under a point, items and tool tips kept in step, the
// click that selects and tells the observers, and the picture the selected item stands on.
#include "ListBoxSupport.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "fakes/GalleryCategoriesFakes.h"

#include "gallery/categories/CSelectableMatrix.h"

#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace jorv::test::categories;

namespace {

// One row of the table: a frame size, an item count and a kind of gallery go in, and the rest is
// what the box must report. rowsThatFit follows from the frame's height alone, while rows is what
// the grid really uses, so the two may differ: 54 high fits 3 rows, yet seven items in a small
// gallery stand in 2.
struct LayoutCase {
    const char* name;
    double width, height;
    int items;
    int gallery;
    double cellWidth;
    int rowsThatFit, rows, columns;
    // Expected horizontal scroll position; -1: at the end of the grid.
    int scroll;
};

} // namespace

TEST(ListBoxLayout, CellsRowsColumnsAndScrollFollowTheFrameAndTheItems)
{
    using gallerycategories::kBigGallery;
    using gallerycategories::kSmallGallery;
    // The expected widths equal the frame's width shared among some columns, less 1: 400 / 5 - 1 =
    // 79, 161 / 2 - 1 = 79.5, 150 / 1 - 1 = 149, and never below 1. Pairs of cases stand on either
    // side of a limit: 160 against 161 for the width, six against seven items in a small gallery
    // and twelve against thirteen in a big one for the drop from 3 rows to 2. Columns are the
    // items divided by the rows, rounded up, so 13 items in 2 rows need 7.
    const LayoutCase cases[] = {
        {"400x54 empty", 400, 54, 0, kSmallGallery, 79, 3, 3, 0, 0},
        {"400x54 six items", 400, 54, 6, kSmallGallery, 79, 3, 3, 2, 0},
        {"400x54 seven items", 400, 54, 7, kSmallGallery, 79, 3, 2, 4, 0},
        {"big gallery twelve items", 400, 54, 12, kBigGallery, 79, 3, 3, 4, 0},
        {"big gallery thirteen items", 400, 54, 13, kBigGallery, 79, 3, 2, 7, -1},
        {"one column of 159", 160, 54, 2, kSmallGallery, 159, 3, 3, 1, 0},
        {"two columns of 79.5", 161, 54, 2, kSmallGallery, 79.5, 3, 3, 1, 0},
        {"last three columns scrolled to", 150, 54, 7, kSmallGallery, 149, 3, 2, 4, 149},
        {"one row high", 400, 18, 7, kSmallGallery, 79, 1, 1, 7, -1},
        {"narrower than 2 and lower than 18", 1, 10, 3, kSmallGallery, 1, 1, 1, 3, 0},
        {"no frame at all", 0, 0, 2, kSmallGallery, 1, 1, 1, 2, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a host of its own, declared before the box so that it outlives it. The
        // gallery kind is set before the box is built and filled, because the number of rows
        // depends on it.
        InstalledCategoryHost host;
        host->gallery = c.gallery;
        const auto box = shownListBox<CQUBListBox>(c.width, c.height, itemTexts(c.items));
        ASSERT_TRUE(box);
        EXPECT_DOUBLE_EQ(box->cellSize().width(), c.cellWidth);
        EXPECT_DOUBLE_EQ(box->cellSize().height(), 18.0);
        EXPECT_EQ(box->rowsThatFit(), c.rowsThatFit);
        EXPECT_EQ(box->numRows(), c.rows);
        EXPECT_EQ(box->numColumns(), c.columns);
        const QScrollBar* bar = box->horizontalScrollBar();
        // The scroll bar steps by one column in whole pixels. lround rounds halves away from zero,
        // so a cell of 79.5 gives a step of 80.
        EXPECT_EQ(bar->singleStep(), std::max(1, int(std::lround(c.cellWidth))));
        // The end of the grid is taken from the bar itself instead of a fixed number. The check
        // that the maximum is above 0 keeps the case from passing on a grid that can't scroll at
        // all.
        if (c.scroll == -1) {
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_EQ(box->scrollPosition(), bar->maximum());
        } else {
            EXPECT_EQ(box->scrollPosition(), c.scroll);
        }
        // Items run down a column, then on to the next.
        const CSelectableMatrix& grid = *box->getCategoryListMatrix();
        // With seven items in 2 rows, item 5 belongs at row 5 % 2 = 1 and column 5 / 2 = 2. The
        // loop doesn't run for an empty list, so c.rows is used here only with items present.
        for (int i = 0; i < c.items; ++i)
            EXPECT_EQ(grid.cellTitle(i % c.rows, i / c.rows), QStringLiteral("Item %1").arg(i));
        // A last column that isn't full ends in a transparent cell: seven items in 2 rows leave
        // row 1 of column 3 without an item. When the items fill their columns exactly there is no
        // such cell to look at, and the empty list is skipped too, since 0 % 3 is 0.
        if (c.items % c.rows != 0) {
            EXPECT_TRUE(grid.isCellTransparent(c.rows - 1, c.columns - 1));
        }
    }
}

// Five items first stand in 3 rows, which puts item 4 at row 1 of column 1. The new frame is 36
// high and fits 2 rows, so the same item moves to row 0 of column 2. The index must survive and
// the marked cell must follow it, so both are checked.
TEST(ListBoxLayout, AFrameChangeLaysOutAgainAndKeepsTheSelection)
{
    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(400, 54, itemTexts(5));
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->setSelectedByIndex(4));
    box->setFrame(platform::Rect(0, 0, 240, 36));
    EXPECT_DOUBLE_EQ(box->cellSize().width(), 79);
    EXPECT_EQ(box->numRows(), 2);
    EXPECT_EQ(box->numColumns(), 3);
    EXPECT_EQ(box->selectedItemIndex(), 4);
    EXPECT_EQ(box->getCategoryListMatrix()->selectedRow(), 0);
    EXPECT_EQ(box->getCategoryListMatrix()->selectedColumn(), 2);
}

TEST(ListBoxSelection, ByIndexClampsRefusesAndMarksOneCell)
{
    // A before of -1 means that nothing is selected first, and a selected of -1 that nothing is
    // selected afterwards. Too large an index is brought down to the last item and reported as
    // done, while a negative one, or any index on an empty list, returns false.
    struct Case {
        const char* name;
        int items;
        int before;
        int index;
        bool result;
        int selected;
    };
    const Case cases[] = {
        {"inside", 5, -1, 2, true, 2},
        {"past the end: the last", 5, -1, 100, true, 4},
        {"negative: refused, marking kept", 5, 1, -1, false, 1},
        {"empty list", 0, -1, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledCategoryHost host;
        const auto box = shownListBox<CQUBListBox>(400, 54, itemTexts(c.items));
        ASSERT_TRUE(box);
        if (c.before != -1)
            box->setSelectedByIndex(c.before);
        EXPECT_EQ(box->setSelectedByIndex(c.index), c.result);
        EXPECT_EQ(box->selectedItemIndex(), c.selected);
        // For the empty list both sides are asked about index -1, so this also holds the text of
        // no selection equal to the text of an item that doesn't exist.
        EXPECT_EQ(box->selectedItemText(), box->itemAtIndex(c.selected));
        const CSelectableMatrix& grid = *box->getCategoryListMatrix();
        // The rows are written as 3 because a frame 54 high with five items has 3. Looking at each
        // item's cell, not just the selected one, proves that the earlier marking is taken away
        // when the selection moves.
        for (int i = 0; i < c.items; ++i)
            EXPECT_EQ(grid.cellShowsSelectedPicture(i % 3, i / 3), i == c.selected) << i;
    }
}

TEST(ListBoxSelection, ByTextIgnoresCase)
{
    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(400, 54, {"Holiday", "Trips", "New"});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->indexForItem("new"), 2);
    EXPECT_EQ(box->indexForItem("TRIPS"), 1);
    EXPECT_EQ(box->indexForItem("Family"), -1);
    box->setSelectedByText("trips");
    EXPECT_EQ(box->selectedItemText(), QString("Trips"));
    // A text that no item has leaves the selection alone: Trips, at index 1, stays selected.
    box->setSelectedByText("Family");
    EXPECT_EQ(box->selectedItemIndex(), 1);
}

TEST(ListBoxItems, ItemsAndToolTipsStayInStep)
{
    InstalledCategoryHost host;
    // This box is built directly and not shown, because the steps before the refresh are about the
    // stored items and tips, which need no window.
    CQUBListBox box(platform::Rect(0, 0, 400, 54));
    for (const char* item : {"A", "B", "C"})
        box.addItem(item);
    box.setToolTip("tip B", 1);
    // With three items, index 3 is one past the end. The tip given there must not turn up on
    // another item, which the checks on C's empty tip below look for.
    box.setToolTip("tip past the end", 3);
    EXPECT_FALSE(box.removeItemAtIndex(3));
    EXPECT_FALSE(box.removeItemAtIndex(-1));
    EXPECT_EQ(box.count(), 3);
    EXPECT_TRUE(box.itemAtIndex(3).isNull());
    // Removing A moves B from index 1 to index 0, and its tip has to move with it. C comes to
    // index 1 and still has no tip.
    EXPECT_TRUE(box.removeItemAtIndex(0));
    EXPECT_EQ(box.itemAtIndex(0), QString("B"));
    EXPECT_EQ(box.toolTipForItem(0), QString("tip B"));
    EXPECT_EQ(box.toolTipForItem(1), QString());
    // The grid shows the items only after a refresh, with their tool tips.
    EXPECT_EQ(box.getCategoryListMatrix()->cellTitle(0, 0), QString());
    box.refresh();
    EXPECT_EQ(box.getCategoryListMatrix()->cellTitle(0, 0), QString("B"));
    EXPECT_EQ(box.getCategoryListMatrix()->cellToolTip(0, 0), QString("tip B"));
    EXPECT_EQ(box.getCategoryListMatrix()->cellToolTip(1, 0), QString());
    // The tips must go with the items, or an item added later at index 0 would take over the old
    // tip of B.
    box.removeAllItems();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.toolTipForItem(0), QString());
}

TEST(ListBoxItems, TheGridShowsTheToolTipOfTheItemUnderTheMouse)
{
    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(400, 54, {"Holiday", "New"});
    ASSERT_TRUE(box);
    box->setToolTip("Name: Holiday", 0);
    box->refresh();
    CSelectableMatrix* grid = box->getCategoryListMatrix();
    // Sends the tool tip event straight to the grid, so the test needs neither a real pointer nor
    // the usual delay before a tip. The position is given both in the grid's own coordinates and
    // in those of the screen.
    const auto hover = [grid](const QPoint& where) {
        QHelpEvent help(QEvent::ToolTip, where, grid->mapToGlobal(where));
        QCoreApplication::sendEvent(grid, &help);
    };
    hover(cellCentre(*box, 0));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString("Name: Holiday"));
    // Cell 1 is New, an item without a tip, and cell 2 is the transparent cell below it, as 54
    // high gives 3 rows. The tip of cell 0 is brought back at the end of each round, so the next
    // round again starts from a visible tip that has to disappear.
    for (int cell : {1, 2}) {
        hover(cellCentre(*box, cell));
        // The tip goes after its short fade.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << cell;
        hover(cellCentre(*box, 0));
        EXPECT_TRUE(QToolTip::isVisible());
    }
}

TEST(ListBoxItems, ItemFromPointFindsTheCellsOfItemsOnly)
{
    struct Case {
        double x, y;
        int index;
    };
    // 5 items in 3 rows of 18 by columns of 79: a transparent cell at row 2 of column 1.
    const Case cases[] = {
        {10, 5, 0},   {10, 20, 1}, {10, 53, 2},  {85, 5, 3},   {85, 30, 4},
        {85, 40, -1}, {-1, 5, -1}, {10, 54, -1}, {158, 5, -1}, {300, 5, -1},
    };
    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(400, 54, itemTexts(5));
    ASSERT_TRUE(box);
    // The point (85, 30) lies in column 1, as 85 is between 79 and 158, and in row 1, as 30 is
    // between 18 and 36, so it is item 1 * 3 + 1 = 4. The far edges don't belong to the grid: y of
    // 53 still hits row 2 but 54 hits nothing, and x of 158 is past the second column.
    for (const Case& c : cases)
        EXPECT_EQ(box->itemFromPoint(QPointF(c.x, c.y)), c.index) << c.x << "," << c.y;
}

namespace {

// A list box that notes the right clicks it is handed.
class RightClickRecorder : public CQUBListBox {
public:
    using CQUBListBox::CQUBListBox;
    // Counts before handing the event on to the base class, so a recorder behaves as an ordinary
    // list box and differs only by its count.
    void rightMouseDown(QMouseEvent* event) override
    {
        ++rightClicks;
        CQUBListBox::rightMouseDown(event);
    }
    int rightClicks = 0;
};

} // namespace

TEST(ListBoxClick, SelectsTheItemAndAlwaysTellsTheObservers)
{
    // Qt reports the Mac's Control key as MetaModifier and its Command key as ControlModifier, so
    // the two modifier cases are the reverse of what their Qt names suggest. Each case starts with
    // item 1 selected, and a selected of 1 therefore means that the click changed nothing. A left
    // click on a transparent cell still posts once.
    struct Case {
        const char* name;
        int item;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int selected;
        int posts;
        int rightClicks;
    };
    // Five items in three rows: the cell below the fifth item is transparent.
    const Case cases[] = {
        {"an item", 3, Qt::LeftButton, {}, 3, 1, 0},
        {"a transparent cell", 5, Qt::LeftButton, {}, 1, 1, 0},
        {"Control-click: a right click", 3, Qt::LeftButton, Qt::MetaModifier, 1, 0, 1},
        {"a right click", 3, Qt::RightButton, {}, 1, 0, 1},
        {"Command-click: a click", 3, Qt::LeftButton, Qt::ControlModifier, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledCategoryHost host;
        const auto box = shownListBox<RightClickRecorder>(400, 54, itemTexts(5));
        ASSERT_TRUE(box);
        // The starting selection is made before the counter exists, so that nothing it may post is
        // counted with the click.
        box->setSelectedByIndex(1);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, box.get());
        QTest::mouseClick(box->getCategoryListMatrix(), c.button, c.modifiers,
                          cellCentre(*box, c.item));
        EXPECT_EQ(box->selectedItemIndex(), c.selected);
        EXPECT_EQ(changes.posts, c.posts);
        EXPECT_EQ(box->rightClicks, c.rightClicks);
    }
}

TEST(ListBoxClick, AClickOnAScrolledGridFindsTheItemUnderTheMouse)
{
    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(150, 54, itemTexts(7));
    ASSERT_TRUE(box);
    ASSERT_EQ(box->scrollPosition(), 149);
    // The point is in the coordinates of the grid as it shows. With 149 scrolled away, x of 20
    // means 169 in the whole grid, which is column 1 of cells 149 wide, and y of 25 is row 1. In 2
    // rows that is item 1 * 2 + 1 = 3; ignoring the scroll would give item 1.
    QTest::mouseClick(box->getCategoryListMatrix(), Qt::LeftButton, {}, QPoint(20, 25));
    EXPECT_EQ(box->selectedItemIndex(), 3);
}

namespace {

// Compares two colours channel by channel, allowing a difference of 8 in each of red, green and
// blue, so small changes from drawing don't matter. Alpha is not compared.
bool near(QRgb a, QRgb b)
{
    const int tolerance = 8;
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(ListBoxLook, TheSelectedItemStandsOnItsOwnPicture)
{
    // The shipped pictures, where the programs find them.
    const QString resources = platform::Places::path(platform::Place::Resources);
    ASSERT_TRUE(QDir().mkpath(resources));
    // QFile::copy refuses to overwrite a file, so a picture left by an earlier run is removed
    // first. The copies are made before the list box is built.
    for (const QString name : {"SelectCategory.bmp", "DeselectCategory.bmp"}) {
        QFile::remove(resources + '/' + name);
        ASSERT_TRUE(
            QFile::copy(jorv::test::resourcesPath("buttons/" + name), resources + '/' + name));
    }
    const QImage selected(resources + "/SelectCategory.bmp");
    const QImage other(resources + "/DeselectCategory.bmp");
    ASSERT_FALSE(selected.isNull());
    ASSERT_FALSE(other.isNull());
    // If the two pictures were alike within the tolerance, the comparisons below could not tell a
    // selected cell from another, so their difference is established first.
    EXPECT_FALSE(near(selected.pixel(10, 5), other.pixel(10, 5)));

    InstalledCategoryHost host;
    const auto box = shownListBox<CQUBListBox>(400, 54, {"Holiday", "Trips", "Family", "Work"});
    ASSERT_TRUE(box);
    box->setSelectedByIndex(1);
    const QImage shown = box->getCategoryListMatrix()->grab().toImage();
    // Away from the titles: the left end of each cell.
    EXPECT_TRUE(near(shown.pixel(3, 5), other.pixel(3, 5)));
    // Item 1 is in row 1, which starts at y of 18. Pixel 5 of that cell is compared with pixel 5
    // of the picture, because the picture is drawn from the top of each cell.
    EXPECT_TRUE(near(shown.pixel(3, 18 + 5), selected.pixel(3, 5)));
    EXPECT_TRUE(near(shown.pixel(3, 36 + 5), other.pixel(3, 5)));
    EXPECT_TRUE(near(shown.pixel(79 + 3, 5), other.pixel(3, 5)));
    // The transparent cells after the last item show the list's background.
    EXPECT_FALSE(near(shown.pixel(79 + 3, 18 + 5), other.pixel(3, 5)));
    // Four items in 3 rows leave row 1 of column 1 without an item. Its pixel must match neither
    // picture, which is why both are checked.
    EXPECT_FALSE(near(shown.pixel(79 + 3, 18 + 5), selected.pixel(3, 5)));
}
