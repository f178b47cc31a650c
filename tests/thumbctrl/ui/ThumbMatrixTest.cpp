// The thumbnail matrix as a user drives it: a table of gestures (clicks, Shift and Command
// clicks, keys, context clicks, drags) and the notifications and state each leaves.
#include "TestEnvironment.h"
#include "ThumbDrops.h"

#include "../ThumbFixtures.h"
#include "platform/DragTypes.h"
#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QDrag>
#include <QMimeData>
#include <QtTest>

#include <memory>

using namespace thumbctrl;

namespace {

// Every notification of the matrix and the list, as one line each: "SelectionChanged 3 1",
// "Clicked 3 0", "RightClicked -1", "KeyDown 48 0", "DRAGGING 2".
struct Heard : QObject {
    // Adds itself as an observer of seven notifications of the process-wide center. The sender is
    // not looked at, so a second list alive at the same time would write into the same lines.
    Heard()
    {
        for (const char* name : {kThumbClickedNotification, kThumbDoubleClickedNotification,
                                 kThumbRightClickedNotification, kThumbSelectionChangedNotification,
                                 kThumbKeyDownNotification, kThumbDraggingNotification,
                                 kThumbDropOutsideNotification}) {
            const QString full = QString::fromLatin1(name);
            // The name is captured by value, because the callback runs long after the loop's
            // variable is gone.
            platform::NotificationCenter::defaultCenter().addObserver(
                this, full, [this, full](const QObject*, const QVariantMap& info) {
                    // remove changes the string it is called on, so it works on a copy and the
                    // captured name stays whole for the next call.
                    QString line
                        = QString(full).remove("Thumb").remove("Notification").remove("THCN_");
                    // The parts follow in a fixed order whatever the map's own order: key and
                    // modifier, then index, then state. A part the notification lacks is left out,
                    // which is why some lines carry one number and others two.
                    if (info.contains("CHAR"))
                        line += QString(" %1 %2")
                                    .arg(info.value("CHAR").toInt())
                                    .arg(info.value("MODIFIERKEY").toUInt());
                    if (info.contains("INDEX"))
                        line += QString(" %1").arg(info.value("INDEX").toInt());
                    if (info.contains("STATE"))
                        line += QString(" %1").arg(info.value("STATE").toInt());
                    lines << line;
                });
        }
    }
    // The callbacks hold a pointer to this object; if they stayed registered, the next
    // notification would write into freed memory.
    ~Heard() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList lines;
};

// Twelve photos in a box of 500 make three full rows of four, so index i lies at row i / 4 and
// column i % 4. The expected selections and moves of the tests rest on this shape.
struct MatrixFixture {
    explicit MatrixFixture(std::uint32_t style)
    {
        container.resize(500, 400); // four columns
        _tThumbinfo info;
        info.nWidth = 100;
        info.nHeight = 100;
        info.dwStyle = style;
        info.bAppIcon = 0;
        list->createThumbsCtrl(&container, info, "_thumbs", 0);
        for (int i = 0; i < 12; ++i) {
            // Two digits keep the names at one length, which order() relies on when it cuts the
            // number out.
            const QString path = dir.filePath(QString("p%1.jpg").arg(i, 2, 10, QChar('0')));
            thumbfix::writeJpeg(path, 40, 30);
            list->addFromDir(path, -1, false, false, 0);
        }
        container.show();
    }
    QUBMacThumbnailMatrix& matrix() { return *list->getThumbnailMatrix(); }
    // Mouse events are sent to the matrix with this point, so it is in the matrix's own
    // coordinates.
    QPoint centre(int index) { return list->getItemRect(index).center(); }
    // Reads the order from the items themselves: the part after the last slash, then two
    // characters from the second on, so "p07.jpg" gives "07". A cell that shows the wrong picture
    // would not be noticed here.
    QString order()
    {
        QStringList names;
        for (const _tag_FILESLIST* item : list->m_Cache().items)
            names << item->strPath.section(u'/', -1).mid(1, 2);
        return names.join(' ');
    }
    // Nothing selected gives an empty string, as the gesture table expects it.
    QString selection()
    {
        QStringList indexes;
        for (const int index : matrix().selectedCells())
            indexes << QString::number(index);
        return indexes.join(',');
    }

    jorv::test::TempDir dir;
    QWidget container;
    // Declared last and so destroyed first, before the box it lies in and the folder its items
    // point to.
    std::unique_ptr<QUBThumbListCtrl> list = std::make_unique<QUBThumbListCtrl>();
};

// Looks for the word anywhere in the verb, so "cmd-drag" and "cmd-click" work alike. Qt's names
// follow the Mac convention, where ControlModifier stands for the Command key and MetaModifier for
// Control. A verb without one of the words gives no modifiers.
Qt::KeyboardModifiers modifiersOf(const QString& word)
{
    Qt::KeyboardModifiers modifiers;
    if (word.contains("shift"))
        modifiers |= Qt::ShiftModifier;
    if (word.contains("cmd"))
        modifiers |= Qt::ControlModifier; // Command
    if (word.contains("ctl"))
        modifiers |= Qt::MetaModifier; // Control
    return modifiers;
}

using jorv::test::thumbdrops::dropOn;
using jorv::test::thumbdrops::moveWith;

} // namespace

// The gestures run from a table: one function turns the words of a row into events and compares
// three results, the notifications in their exact order, the selection and the order of the items.
// The tests after it cover what a row cannot express: rules of an album, foreign drag data, calls
// by index and clicks beside the cells.
class ThumbMatrixTest : public QObject {
    Q_OBJECT
private slots:
    // Steps, one per word group separated by ";":
    //   [shift|cmd|ctl-]click i, right i, dbl i, key left|right|up|down|tab,
    //   [cmd-]drag i j (press on i, move, drop on j), press-move i j (no drop), disable, hear
    // "hear" forgets what was heard so far.
    void gestures_data()
    {
        QTest::addColumn<std::uint32_t>("style");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("order");
        // The order of the items while nothing has been moved; most rows must leave it untouched.
        const QString plain = "00 01 02 03 04 05 06 07 08 09 10 11";
        // The selection is announced before the click, so an observer of the click finds the new
        // selection in place.
        QTest::newRow("click") << 0u << "click 3"
                               << QStringList{"SelectionChanged 3 1", "Clicked 3 0"} << "3"
                               << plain;
        // The old mark is taken away before the new one is set, so at no point are two cells
        // announced as selected.
        QTest::newRow("click moves the mark")
            << 0u << "click 3; click 5"
            << QStringList{"SelectionChanged 3 1", "Clicked 3 0", "SelectionChanged 3 0",
                           "SelectionChanged 5 1", "Clicked 5 0"}
            << "5" << plain;
        // Item 2 is row 0, column 2 and item 7 is row 1, column 3, so the rectangle covers columns
        // 2 and 3 of both rows: 2, 3, 6 and 7, not the run from 2 to 7. Item 2 is announced again
        // although it was already selected.
        QTest::newRow("shift-click is a rectangle")
            << 0u << "click 2; hear; shift-click 7"
            << QStringList{"SelectionChanged 2 1", "SelectionChanged 3 1", "SelectionChanged 6 1",
                           "SelectionChanged 7 1", "Clicked 7 0"}
            << "2,3,6,7" << plain;
        QTest::newRow("cmd-click adds")
            << 0u << "click 1; hear; cmd-click 4"
            << QStringList{"SelectionChanged 4 1", "Clicked 4 0"} << "1,4" << plain;
        // Command on a selected cell takes its mark away, while the click itself is still
        // reported. The next row expects the same in selection mode.
        QTest::newRow("cmd-click on a selected cell")
            << 0u << "click 3; hear; cmd-click 3"
            << QStringList{"SelectionChanged 3 0", "Clicked 3 0"} << "" << plain;
        QTest::newRow("selection mode cmd-click on a selected cell")
            << std::uint32_t(kStyleRadio) << "click 3; hear; cmd-click 3"
            << QStringList{"SelectionChanged 3 0", "Clicked 3 0"} << "" << plain;
        // The second press takes the mark away and sets it again, so a double click brings two
        // complete clicks before DoubleClicked comes last.
        QTest::newRow("double click")
            << 0u << "dbl 6"
            << QStringList{"SelectionChanged 6 1", "Clicked 6 0", "SelectionChanged 6 0",
                           "SelectionChanged 6 1", "Clicked 6 0", "DoubleClicked 6"}
            << "6" << plain;
        // There is nothing to the left of item 0, so the selection stays there and is announced
        // once more, without a deselection and without KeyDown.
        QTest::newRow("left on item 0") << 0u << "click 0; hear; key left"
                                        << QStringList{"SelectionChanged 0 1"} << "0" << plain;
        // One row down is four items on, 1 + 4 = 5. KeyDown arrives between the two selection
        // changes, so an observer of it finds the old mark gone and the new one not yet set.
        QTest::newRow("down a row")
            << 0u << "click 1; hear; key down"
            << QStringList{"SelectionChanged 1 0", "KeyDown 125 0", "SelectionChanged 5 1"} << "5"
            << plain;
        // In this style the arrow moves the mark without a KeyDown.
        QTest::newRow("selection mode right")
            << std::uint32_t(kStyleRadio) << "click 1; hear; key right"
            << QStringList{"SelectionChanged 1 0", "SelectionChanged 2 1"} << "2" << plain;
        QTest::newRow("tab") << 0u << "key tab" << QStringList{"KeyDown 48 0"} << "" << plain;
        // The order is the reverse of a left click: the notification comes first, the selection
        // after it. A Control click in the next row must give the same lines.
        QTest::newRow("right click")
            << 0u << "right 4" << QStringList{"RightClicked 4", "SelectionChanged 4 1"} << "4"
            << plain;
        QTest::newRow("control click")
            << 0u << "ctl-click 4" << QStringList{"RightClicked 4", "SelectionChanged 4 1"} << "4"
            << plain;
        // A disabled view reports a press without an item, as -1, and selects nothing; the next
        // row shows that a left press is reported in the same way.
        QTest::newRow("disabled right click")
            << 0u << "disable; right 4" << QStringList{"RightClicked -1"} << "" << plain;
        QTest::newRow("disabled press")
            << 0u << "disable; click 4" << QStringList{"RightClicked -1"} << "" << plain;
        // Style 0 lacks kStyleCoverDrop. The start is still announced with DRAGGING, but no drag
        // follows; the release over item 5 is reported as a click there and leaves the selection
        // empty.
        QTest::newRow("a refused drag starts nothing and its release selects nothing")
            << 0u << "press-move 2 5" << QStringList{"DRAGGING 2", "Clicked 5 0"} << "" << plain;
        // The refused drag must leave no state behind that would swallow or alter the next press.
        QTest::newRow("after a refused drag the next click selects")
            << 0u << "press-move 2 5; hear; click 6"
            << QStringList{"SelectionChanged 6 1", "Clicked 6 0"} << "6" << plain;
        // Item 2 is taken out and put in again so that it ends at index 5; items 3, 4 and 5 each
        // move one place forward. The place of the drop is selected.
        QTest::newRow("a drag moves") << std::uint32_t(kStyleCoverDrop) << "drag 2 5"
                                      << QStringList{"SelectionChanged 5 1", "DRAGGING 2"} << "5"
                                      << "00 01 03 04 05 02 06 07 08 09 10 11";
        // With Command the two items change places and those between them stay where they are. The
        // notifications are the same as for a move, so only the order tells the two apart.
        QTest::newRow("a cmd-drag swaps")
            << std::uint32_t(kStyleCoverDrop) << "cmd-drag 2 5"
            << QStringList{"SelectionChanged 5 1", "DRAGGING 2"} << "5"
            << "00 01 05 03 04 02 06 07 08 09 10 11";
    }
    void gestures()
    {
        QFETCH(std::uint32_t, style);
        QFETCH(QString, steps);
        QFETCH(QStringList, heard);
        QFETCH(QString, selection);
        QFETCH(QString, order);
        MatrixFixture f(style);
        // Made after the fixture, so what was announced while the list was being filled is not
        // among the lines.
        Heard notes;
        QUBMacThumbnailMatrix& matrix = f.matrix();
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QStringList words = step.trimmed().split(' ');
            // The verb keeps its prefix, as in "shift-click"; hence the tests on the end of the
            // word below.
            const QString verb = words.at(0);
            const Qt::KeyboardModifiers mods = modifiersOf(verb);
            // Missing numbers become 0. For a key step the second word is a name, which toInt also
            // turns into 0; that branch does not use it.
            const int a = words.size() > 1 ? words.at(1).toInt() : 0;
            const int b = words.size() > 2 ? words.at(2).toInt() : 0;
            if (verb == "hear") {
                notes.lines.clear();
            } else if (verb == "disable") {
                f.list->setViewEnabled(false);
            } else if (verb.endsWith("click")) {
                QTest::mouseClick(&matrix, Qt::LeftButton, mods, f.centre(a));
            } else if (verb == "right") {
                QTest::mouseClick(&matrix, Qt::RightButton, {}, f.centre(a));
            } else if (verb == "dbl") {
                QTest::mouseClick(&matrix, Qt::LeftButton, {}, f.centre(a));
                // The first click above and this press make the double click; the release is sent
                // on its own to finish the second press.
                QTest::mouseDClick(&matrix, Qt::LeftButton, {}, f.centre(a));
                QTest::mouseRelease(&matrix, Qt::LeftButton, {}, f.centre(a));
            } else if (verb == "key") {
                const QString key = words.at(1);
                // Any word other than the four directions becomes Tab, a misspelt one too.
                const Qt::Key qtKey = key == "left" ? Qt::Key_Left
                    : key == "right"                ? Qt::Key_Right
                    : key == "up"                   ? Qt::Key_Up
                    : key == "down"                 ? Qt::Key_Down
                                                    : Qt::Key_Tab;
                QTest::keyClick(&matrix, qtKey);
            } else if (verb == "press-move") {
                QTest::mousePress(&matrix, Qt::LeftButton, {}, f.centre(a));
                QTest::mouseMove(&matrix, f.centre(b));
                // No drag took over the mouse, so the matrix itself gets the release, unlike in
                // the drag branch below.
                QTest::mouseRelease(&matrix, Qt::LeftButton, {}, f.centre(b));
            } else if (verb.endsWith("drag")) {
                const QPoint target = f.centre(b);
                // The runner stands in for the drag's own event loop, which would wait for a real
                // mouse, and drops on the target at once. It refers to local variables, so it has
                // to be taken out again before this step ends.
                QUBMacThumbnailMatrix::setDragRunnerForTesting(
                    [&](QDrag& drag) { dropOn(matrix, drag, target); });
                QTest::mousePress(&matrix, Qt::LeftButton, mods, f.centre(a));
                moveWith(matrix, target, mods);
                QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
                // The drag's loop took the release.
                QTest::mouseRelease(&f.container, Qt::LeftButton, mods, QPoint(-5, -5));
            }
        }
        // Compares the whole list, so a missing, an extra or a misplaced notification fails the
        // row.
        QCOMPARE(notes.lines, heard);
        QCOMPARE(f.selection(), selection);
        QCOMPARE(f.order(), order);
    }

    // A matrix of 3 rows by 2 columns, its first cell made and disabled, filled with a picture,
    // then changed: the places filled before the change show the picture wherever their cells
    // are made, and the made cell keeps its state at its place.
    void cellsMadeLateShowWhatTheirPlacesWereGiven_data()
    {
        // "filled" lists the places that must show the picture after the change, counted row by
        // row in the new shape; "disabled" is the place of the disabled cell, or -1 if it is gone.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("disabled");
        QTest::newRow("unchanged") << "" << QList<int>{0, 1, 2, 3, 4, 5} << 6 << 0;
        // The new row adds places 6 and 7, which were not there when the picture was given out and
        // so stay empty.
        QTest::newRow("row added") << "addRow" << QList<int>{0, 1, 2, 3, 4, 5} << 8 << 0;
        // With three columns a place moves from row * 2 + column to row * 3 + column: 2 becomes 3
        // and 5 becomes 7. The new column takes 2, 5 and 8, which stay empty.
        QTest::newRow("column added") << "addColumn" << QList<int>{0, 1, 3, 4, 6, 7} << 9 << 0;
        // The disabled cell lay in the removed row and goes with it; the four remaining places
        // were all filled before.
        QTest::newRow("first row removed") << "removeRow" << QList<int>{0, 1, 2, 3} << 4 << -1;
        QTest::newRow("reshaped larger") << "grow" << QList<int>{0, 1, 2, 3, 4, 5} << 8 << 0;
        // One row of two remains, and the first cell in it is still the disabled one.
        QTest::newRow("reshaped smaller") << "shrink" << QList<int>{0, 1} << 2 << 0;
        // renewRows starts afresh even when the shape stays the same: the pictures and the cell's
        // state are both dropped.
        QTest::newRow("renewed") << "renew" << QList<int>{} << 6 << -1;
    }
    void cellsMadeLateShowWhatTheirPlacesWereGiven()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, filled);
        QFETCH(int, cells);
        QFETCH(int, disabled);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The matrix stands alone, without a list, so what the cells show comes from the matrix's
        // own record of its places.
        QUBMacThumbnailMatrix matrix;
        matrix.renewRows(3, 2);
        // Asking for a cell makes it. The other five are not asked for until the loop at the end,
        // so fillCells has to serve a cell that exists and places that have none yet.
        matrix.cellAtRow(0, 0)->setEnabled(false);
        matrix.fillCells(picture);
        if (change == "addRow")
            matrix.addRow();
        else if (change == "addColumn")
            matrix.addColumn();
        else if (change == "removeRow")
            matrix.removeRow(0);
        else if (change == "grow")
            matrix.reshape(4, 2);
        else if (change == "shrink")
            matrix.reshape(1, 2);
        else if (change == "renew")
            matrix.renewRows(3, 2);
        // Guards the loop below, which walks over this many places.
        QCOMPARE(matrix.numberOfRows() * matrix.numberOfColumns(), cells);
        const int c = matrix.numberOfColumns();
        for (int i = 0; i < cells; ++i) {
            const QUBMacImageCell& cell = *matrix.cellAtRow(i / c, i % c);
            // A place that was not filled must give a null picture, not an old one.
            QCOMPARE(cell.image(), filled.contains(i) ? picture : QImage());
            QCOMPARE(cell.isEnabled(), i != disabled);
            QVERIFY(!cell.isHighlighted());
        }
    }

    void aPanoramicStoryboardKeepsItsCoverAndSpreadPagesInPlace()
    {
        MatrixFixture f(kStyleCoverDrop);
        f.list->setStoryBoard(true);
        f.list->setAlbDict({{kIsPanoramic, true},
                            {kHasCoverPage, true},
                            {kFirstPagePosition, true},
                            {kTotalPages, 12}});
        QUBMacThumbnailMatrix& matrix = f.matrix();
        // The cover, the page after it and the last page are fixed; the pages between them may
        // move.
        for (const int index : {0, 1, 11})
            QVERIFY2(!matrix.isDraggingAllowed(index), qPrintable(QString::number(index)));
        // 12 and -1 are no items: this question does not check the range, so a caller must not
        // take true as proof that the item exists.
        for (const int index : {2, 10, 12, -1})
            QVERIFY(matrix.isDraggingAllowed(index));
        // Without a cover: the lone first and last pages of a book whose first page lies on the
        // right; every spread of one whose first page lies on the left moves.
        f.list->setAlbDict({{kIsPanoramic, true}, {kFirstPagePosition, true}, {kTotalPages, 12}});
        QVERIFY(!matrix.isDraggingAllowed(0));
        // The new dictionary replaces the old one as a whole: the cover entry no longer counts,
        // and item 1 is free to move.
        QVERIFY(matrix.isDraggingAllowed(1));
        QVERIFY(!matrix.isDraggingAllowed(11));
        f.list->setAlbDict({{kIsPanoramic, true}, {kTotalPages, 12}});
        for (const int index : {0, 1, 11})
            QVERIFY2(matrix.isDraggingAllowed(index), qPrintable(QString::number(index)));
        f.list->setAlbDict({{kIsPanoramic, true}, {kIsTemplate, true}, {kTotalPages, 12}});
        QVERIFY(matrix.isDraggingAllowed(0));

        // A drag of item 0 starts nothing; a drop on item 1 is refused.
        f.list->setAlbDict({{kIsPanoramic, true},
                            {kHasCoverPage, true},
                            {kFirstPagePosition, true},
                            {kTotalPages, 12}});
        // Counts the drags that really begin; a refused one does not reach the runner.
        int drags = 0;
        QUBMacThumbnailMatrix::setDragRunnerForTesting([&](QDrag& drag) {
            ++drags;
            dropOn(matrix, drag, f.centre(1));
        });
        QTest::mousePress(&matrix, Qt::LeftButton, {}, f.centre(0));
        QTest::mouseMove(&matrix, f.centre(5));
        QCOMPARE(drags, 0);
        // Ends the refused gesture, so the next press starts from a clean state.
        QTest::mouseRelease(&matrix, Qt::LeftButton, {}, f.centre(5));
        QTest::mousePress(&matrix, Qt::LeftButton, {}, f.centre(4));
        QTest::mouseMove(&matrix, f.centre(1));
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        // The drag of item 4 did begin, so the unchanged order below is owed to the refused drop
        // on item 1 and not to a refused start.
        QCOMPARE(drags, 1);
        QCOMPARE(f.order(), QString("00 01 02 03 04 05 06 07 08 09 10 11"));
    }

    // The data carries the matrix's own type and a plausible index, so the type alone must not be
    // enough to be let in.
    void coverDataOfferedByOthersIsNeverTaken()
    {
        MatrixFixture f(kStyleCoverDrop);
        QUBMacThumbnailMatrix& matrix = f.matrix();
        QVERIFY(matrix.acceptDrops());
        QMimeData foreign;
        foreign.setData(platform::kCoverDragType, "2");
        const QPoint target = f.centre(5);
        QDragEnterEvent enter(target, Qt::MoveAction, &foreign, Qt::LeftButton, {});
        // sendEvent delivers at once, so the event can live on the stack and its answer can be
        // read on the next line.
        QApplication::sendEvent(&matrix, &enter);
        QVERIFY(!enter.isAccepted());
        // The drop is sent although the entry was refused, to show that the drop handler makes the
        // same check by itself.
        QDropEvent drop(target, Qt::MoveAction, &foreign, Qt::LeftButton, {});
        QApplication::sendEvent(&matrix, &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(f.order(), QString("00 01 02 03 04 05 06 07 08 09 10 11"));
        // Another drop view: the matrix takes no drops and the drag is reported as going out.
        QWidget page;
        // Naming a drop window hands the taking of drops over: the matrix stops and the page
        // starts, both within this call.
        f.list->setDropWindow(&page);
        QVERIFY(!matrix.acceptDrops());
        QVERIFY(page.acceptDrops());
        Heard notes;
        // The empty runner ends the drag at once, without a drop anywhere.
        QUBMacThumbnailMatrix::setDragRunnerForTesting([](QDrag&) {});
        QTest::mousePress(&matrix, Qt::LeftButton, {}, f.centre(3));
        QTest::mouseMove(&matrix, f.centre(8));
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        // With another drop window this one line takes the place of DRAGGING, and the selection
        // does not change.
        QCOMPARE(notes.lines, QStringList{"DROPOUTSIDE 3"});
    }

    void listSelectionByIndex()
    {
        MatrixFixture f(0);
        Heard notes;
        // Both ends lie past the last index, 11; the call then selects item 0 instead of nothing.
        f.list->selectItem(20, 30, false);
        QCOMPARE(f.selection(), QString("0"));
        // The selection grows: item 0 keeps its mark beside the new range, whose two ends are
        // included.
        f.list->selectItem(4, 6, false);
        QCOMPARE(f.selection(), QString("0,4,5,6"));
        // An end of -1 means the one item at the start.
        f.list->deSelectItem(5, -1);
        QCOMPARE(f.selection(), QString("0,4,6"));
        // The search begins after the given index, so -1 starts at the front and each result can
        // be passed in again; -1 as the answer ends the walk.
        QCOMPARE(f.list->getNextSelectedItem(-1), 0);
        QCOMPARE(f.list->getNextSelectedItem(4), 6);
        QCOMPARE(f.list->getNextSelectedItem(6), -1);
        f.list->inverseSelection();
        // Three of the twelve were selected, so 12 - 3 = 9 are now.
        QCOMPARE(f.list->getSelectedItemCount(), 9);
        f.list->deSelectAll();
        QCOMPARE(f.list->getSelectedItemCount(), 0);
        f.list->selectAllCells();
        QCOMPARE(f.list->getSelectedItemCount(), 12);
        QCOMPARE(notes.lines.first(), QString("SelectionChanged 0 1"));
        // Item 11 was selected twice, once by the inversion and once by selectAllCells, with
        // deSelectAll between them; a count of 1 would mean that one of the calls did not announce
        // it.
        QCOMPARE(notes.lines.count("SelectionChanged 11 1"), 2);
    }

    // The last argument chooses: 1 exchanges the two items, 0 moves the first to the place of the
    // second and shifts those between.
    void swapsAndMovesByIndex()
    {
        MatrixFixture f(0);
        const QImage second = f.list->imageAt(2);
        f.list->swapItems(2, 5, 1);
        QCOMPARE(f.order(), QString("00 01 05 03 04 02 06 07 08 09 10 11"));
        // The picture has to travel with its item; order() would not show it if only the paths had
        // changed places.
        QCOMPARE(f.list->imageAt(5), second);
        // The same exchange again restores the first order, so the move below starts from 00 to
        // 11.
        f.list->swapItems(2, 5, 1);
        f.list->swapItems(2, 5, 0);
        QCOMPARE(f.order(), QString("00 01 03 04 05 02 06 07 08 09 10 11"));
        // A negative index and two equal ones leave the order as it is.
        f.list->swapItems(-1, 5, 0);
        f.list->swapItems(4, 4, 0);
        QCOMPARE(f.order(), QString("00 01 03 04 05 02 06 07 08 09 10 11"));
    }

    void aClickOutsideTheCellsDeselectsAndTheContextMenuShows()
    {
        MatrixFixture f(0);
        // The cells end at 3 * 112 - 4 = 332; the taller box leaves room below them for the clicks
        // at 376.
        f.container.resize(500, 600);
        QMenu menu;
        menu.addAction("Delete");
        f.list->setContextMenu(&menu);
        f.list->selectItem(1, 2, false);
        // Made after the selection, so the lines hold what the click causes and nothing earlier.
        Heard notes;
        QWidget* viewport = f.list->viewport();
        const QPoint below(50, 3 * 112 + 40); // under the last row
        // The event goes to the viewport, since the point lies below the matrix's cells.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        // A click beside the cells announces the deselected items one by one and brings no
        // Clicked.
        QCOMPARE(notes.lines, (QStringList{"SelectionChanged 1 0", "SelectionChanged 2 0"}));
        notes.lines.clear();
        QTest::mouseClick(viewport, Qt::RightButton, {}, below);
        QCOMPARE(notes.lines, QStringList{"RightClicked -1"});
        // The menu may open after the click has returned, hence the wait. It is hidden again
        // before the next click, so that no open popup is in the way.
        QTRY_VERIFY(menu.isVisible());
        menu.hide();
        // In an export window the same click leaves the selection alone.
        f.list->setExportWindow(true);
        f.list->selectItem(1, -1, false);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        QCOMPARE(f.selection(), QString("1"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included here, after it.
JORV_QTEST_MAIN(ThumbMatrixTest)
#include "ThumbMatrixTest.moc"
