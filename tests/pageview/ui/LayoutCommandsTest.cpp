// The page view's clipboard, z-order, alignment, placement, equal-spacing and guide commands
// driven on a real page window: what lands on the page, on the clipboard and in the undo steps.
#include "PageWindowFakes.h"

#include "pageview/view/PageObjectPasteboard.h"

#include "TestEnvironment.h"

#include "pageobjects/CCanvasData.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <random>

using namespace jorv::test::pagewin;
using platform::Rect;

namespace {

// Rect values are copied out in list order, so a snapshot taken before a command keeps the old
// places while the same objects move on.
std::vector<Rect> positionsOf(const undo::PaintObjList& objects)
{
    std::vector<Rect> positions;
    for (const undo::PaintObjPtr& object : objects)
        positions.push_back(object->getPosition());
    return positions;
}

// Puts raw bytes on the clipboard under a chosen format, going round the view's own copy command,
// so paste can be fed content that copying would not produce.
void offerOnClipboard(const QByteArray& payload, const QString& format)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, payload);
    // The clipboard takes ownership of the mime data, hence release(). Keeping the unique_ptr as
    // owner would delete the data twice.
    QApplication::clipboard()->setMimeData(data.release());
}

QString pasteboardType()
{
    return QString::fromLatin1(PageObjectPasteboard::kMimeType);
}

// Builds a horizontal guide from x -300 to 300 whose rectangle reaches 5 units above and below the
// line: guideAt(50) gets a rectangle from y 45 to 55.
std::shared_ptr<GridLine> guideAt(double y)
{
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Start_Point({-300, y});
    guide->setGirddLine_End_Point({300, y});
    guide->setGirddLineRect(Rect(-300, y - 5, 600, 10));
    return guide;
}

} // namespace

class LayoutCommandsTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window because the window is built on *env. Members are destroyed in
    // reverse order, so the environment outlives the window here too.
    std::unique_ptr<Environment> env;
    std::unique_ptr<PageWindow> window;

    QUBDrawView& view() { return *window->view; }
    QUBDocument& document() { return *window->document; }

    // Needs env from init(). Tests that change the album's size do so before this call.
    void openPage()
    {
        window = std::make_unique<PageWindow>(*env);
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
        // The title is part of the paste rules: copy stores it in the profile under
        // Preferences/AlbmPageName, and the paste tests expect a shift on the page with that title
        // and none on a page titled differently.
        window->controller->window()->setWindowTitle(
            QStringLiteral("Holiday : Page 1 -- Photo Book"));
    }

    // Shapes at the rectangles, on the page in this order; all selected in this order.
    undo::PaintObjList addShapes(const std::vector<Rect>& rects, bool selectThem = true)
    {
        // The order of the rectangles matters twice: the last shape is the front object, and when
        // selected it is also the last selected, which alignment takes as its reference.
        undo::PaintObjList shapes;
        for (const Rect& rect : rects) {
            auto shape = colouredShape(rect, platform::Color(0, 0, 1));
            document().Add(shape, false);
            shapes.push_back(shape);
        }
        // Selecting with true adds to the selection, while false replaces it. Shapes already
        // selected by an earlier call therefore stay selected alongside these.
        if (selectThem)
            for (const undo::PaintObjPtr& shape : shapes)
                view().select(shape, true);
        return shapes;
    }

    // Checks that the command is one undo step and that undo puts every object back.
    void checkOneUndoStep(const std::function<void()>& command, const undo::PaintObjList& objects)
    {
        // Both the positions and the step count must be read before the command runs, as they are
        // the baseline for all the checks that follow.
        const std::vector<Rect> before = positionsOf(objects);
        const int counts = undoSteps(document());
        command();
        QCOMPARE(undoSteps(document()), counts + 1);
        // The command has to move at least one object. Without this check, a command that did
        // nothing but record a step would pass the undo and redo comparisons.
        QVERIFY(positionsOf(objects) != before);
        const std::vector<Rect> after = positionsOf(objects);
        view().onEditUndo();
        QCOMPARE(positionsOf(objects), before);
        // Redo is left applied, so the caller can go on to check the command's final positions
        // after this helper returns.
        view().onEditRedo();
        QCOMPARE(positionsOf(objects), after);
    }

    // Gives the page that the services report as active, so it is called after openPage(). The
    // guide tests use it to add page guides and to choose the current one.
    CActiveAlbumPage& albumPage()
    {
        CActiveAlbumPage* page = PageViewServices::activeAlbumPage();
        Q_ASSERT(page != nullptr);
        return *page;
    }

private slots:
    // Qt Test runs this before each test function and again for each data row. The clipboard
    // belongs to the application and not to env, so it has to be emptied separately.
    void init()
    {
        env = std::make_unique<Environment>();
        QApplication::clipboard()->clear();
    }
    // Qt Test also runs this after a failed test. The window goes first because it was built on
    // *env, and the tools are removed through a static call because they are not owned by either
    // object.
    void cleanup()
    {
        window.reset();
        CDrawTool::removeAllTools();
        env.reset();
    }

    // ---- Clipboard ----

    void pasteOnTheSamePageCascades()
    {
        // Covers copy and two pastes on one page. Each paste shifts the group by another 50 units
        // both ways, so repeated pastes do not cover one another.
        openPage();
        const undo::PaintObjList shapes = addShapes(
            {Rect(100, 100, 40, 20), Rect(160, 130, 30, 30)});
        QVERIFY(view().performAction(QStringLiteral("copy:")));
        // Copy has to store the window title exactly, since a later paste depends on it to
        // recognise the page.
        QCOMPARE(
            env->designer->profile.value(QStringLiteral("Preferences/AlbmPageName")).toString(),
            QStringLiteral("Holiday : Page 1 -- Photo Book"));
        QVERIFY(env->toolbar->pasteEnabled);
        QVERIFY(view().onUpdateEditPaste());

        const int counts = undoSteps(document());
        QVERIFY(view().performAction(QStringLiteral("paste:")));
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(document().getObjects().size(), std::size_t(4));
        const undo::PaintObjList first = view().selection();
        // The first paste adds 50 to each coordinate: (100, 100) becomes (150, 150) and (160, 130)
        // becomes (210, 180). The distance between the two shapes is kept.
        QCOMPARE(positionsOf(first),
                 (std::vector<Rect>{Rect(150, 150, 40, 20), Rect(210, 180, 30, 30)}));
        // The base rectangle has to follow the position. A paste that shifted only one of them
        // would leave the object with two different places.
        QCOMPARE(first[0]->getBaseRect(), Rect(150, 150, 40, 20));
        QVERIFY(env->toolbar->cutEnabled && env->toolbar->copyEnabled);

        view().onEditPaste();
        // The second paste lies 100 units from the originals and not 50, so the shift builds up
        // from paste to paste. The pasted copies are the new selection each time.
        QCOMPARE(positionsOf(view().selection()),
                 (std::vector<Rect>{Rect(200, 200, 40, 20), Rect(260, 230, 30, 30)}));
        QCOMPARE(document().getObjects().size(), std::size_t(6));
        QCOMPARE(shapes[0]->getPosition(), Rect(100, 100, 40, 20));
    }

    void undoAndRedoOfAPasteKeepTheZOrder()
    {
        openPage();
        addShapes({Rect(0, 0, 10, 10), Rect(20, 0, 10, 10), Rect(40, 0, 10, 10)});
        view().onEditCopy();
        view().onEditPaste();
        // The list is kept to compare both the order and the objects themselves: redo has to bring
        // back the same pasted objects, in the same places in the z-order.
        const undo::PaintObjList afterPaste = document().getObjects();
        QCOMPARE(afterPaste.size(), std::size_t(6));
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        view().onEditRedo();
        QCOMPARE(document().getObjects(), afterPaste);
    }

    void pasteOnAnotherPageKeepsTheCoordinates()
    {
        openPage();
        addShapes({Rect(100, 100, 40, 20)});
        view().onEditCopy();
        // The second window shares env, and with it the profile entry written by copy. Only its
        // title differs, and that is what makes the paste keep (100, 100) and not shift to (150,
        // 150).
        auto other = std::make_unique<PageWindow>(*env);
        other->controller->window()->setWindowTitle(
            QStringLiteral("Holiday : Page 2 -- Photo Book"));
        other->view->onEditPaste();
        QCOMPARE(other->document->getObjects().size(), std::size_t(1));
        QCOMPARE(other->document->getObjects().front()->getPosition(), Rect(100, 100, 40, 20));
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        other.reset();
    }

    void pasteAtTheClickedPointPlacesTheGroupsOrigin()
    {
        openPage();
        addShapes({Rect(100, 100, 40, 20), Rect(160, 130, 30, 30)});
        view().onEditCopy();
        // A copy of the archived bytes is kept so that the end of the test can show that this kind
        // of paste did not rewrite the clipboard.
        const QByteArray onClipboard = QApplication::clipboard()->mimeData()->data(
            pasteboardType());
        // The entry is set to a name that matches no window, so a paste that updated it with the
        // current title would be noticed.
        env->designer->profile[QStringLiteral("Preferences/AlbmPageName")] = QStringLiteral(
            "another page");
        // The group's top left corner, (100, 100), goes to the clicked point (300, 200). That is a
        // shift of (200, 100), which takes the second shape from (160, 130) to (360, 230).
        view().m_PtRightClkPastePoint = {300, 200};
        const int counts = undoSteps(document());
        QVERIFY(view().performAction(QStringLiteral("onRightClickPaste:")));
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(positionsOf(view().selection()),
                 (std::vector<Rect>{Rect(300, 200, 40, 20), Rect(360, 230, 30, 30)}));
        // The profile entry and the clipboard stay as they were.
        QCOMPARE(
            env->designer->profile.value(QStringLiteral("Preferences/AlbmPageName")).toString(),
            QStringLiteral("another page"));
        QCOMPARE(QApplication::clipboard()->mimeData()->data(pasteboardType()), onClipboard);
    }

    void foreignOrDamagedClipboardPastesNothing_data()
    {
        // The rows go from a format that is not ours, through plain text under our type, to an
        // archive that starts correctly and bytes that are random throughout.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("format");
        QTest::newRow("text only") << QByteArray("hello") << QStringLiteral("text/plain");
        QTest::newRow("text under our type") << QByteArray("hello") << pasteboardType();
        // The seed is fixed, so the same bytes are produced on each run and a failing row can be
        // repeated.
        std::mt19937 random(7);
        QByteArray noise = PageObjectPasteboard::archive(
            {colouredShape(Rect(0, 0, 5, 5), platform::Color(1, 0, 0))});
        // The first eight bytes stay as archived, then every third byte from index 8 is
        // overwritten (8, 11, 14 and so on). The reader thus gets a correct beginning followed by
        // damaged contents.
        for (int i = 8; i < noise.size(); i += 3)
            noise[i] = char(random());
        QTest::newRow("damaged archive") << noise << pasteboardType();
        QByteArray randomBytes;
        for (int i = 0; i < 512; ++i)
            randomBytes.append(char(random()));
        QTest::newRow("random bytes") << randomBytes << pasteboardType();
    }

    void foreignOrDamagedClipboardPastesNothing()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, format);
        openPage();
        const undo::PaintObjList shapes = addShapes({Rect(0, 0, 10, 10)});
        // The payload is offered after the shape is selected, so the empty selection checked below
        // shows that even a fruitless paste drops the old selection.
        offerOnClipboard(payload, format);
        const int counts = undoSteps(document());
        view().onEditPaste();
        // One step that changes nothing.
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(document().getObjects(), shapes);
        QVERIFY(view().selection().empty());
        // Undo takes back the empty step alone. The shape added beforehand has to stay on the
        // page.
        view().onEditUndo();
        QCOMPARE(document().getObjects(), shapes);
    }

    void cutTakesTheSelectionAwayAndPasteBringsItBack()
    {
        openPage();
        addShapes({Rect(0, 0, 10, 10)});
        // Cut empties both the page and the selection, so cut and copy are switched off while
        // paste is switched on by the new clipboard content.
        view().onEditCut();
        QVERIFY(document().getObjects().empty());
        QVERIFY(!env->toolbar->cutEnabled && !env->toolbar->copyEnabled
                && env->toolbar->pasteEnabled);
        view().onEditPaste();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        // Cutting does not bring the object back to its old place: the page title still matches
        // the stored one, so the paste shifts it from (0, 0) to (50, 50).
        QCOMPARE(document().getObjects().front()->getPosition(), Rect(50, 50, 10, 10));
    }

    void nothingHappensInCropMode()
    {
        openPage();
        addShapes({Rect(0, 0, 10, 10)});
        // The shape is selected first, so copy and delete have something to act on and it is the
        // mode alone that stops them.
        document().setEditMode(QUBDocument::kCropMode);
        const int counts = undoSteps(document());
        view().onEditCopy();
        view().onEditDelete();
        view().onEditPaste();
        const QMimeData* onClipboard = QApplication::clipboard()->mimeData();
        // init() cleared the clipboard, so it may have no mime data at all. Both that and data
        // without our format count as nothing copied.
        QVERIFY(onClipboard == nullptr || !onClipboard->hasFormat(pasteboardType()));
        // Copy writes this entry, so its absence is a second sign that copy stopped before doing
        // any of its work.
        QVERIFY(!env->designer->profile.contains(QStringLiteral("Preferences/AlbmPageName")));
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(undoSteps(document()), counts);
        document().setEditMode(QUBDocument::kNormalMode);
    }

    void deleteWithNothingSelectedRecordsAStepThatChangesNothing()
    {
        openPage();
        const undo::PaintObjList shapes = addShapes({Rect(0, 0, 10, 10)}, false);
        // The step count still goes up by one here, unlike in crop mode, where delete records
        // nothing.
        const int counts = undoSteps(document());
        view().onEditDelete();
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(document().getObjects(), shapes);
        QVERIFY(!env->toolbar->lockEnabled);
    }

    void deleteClearsTheOpenInformationPanel()
    {
        openPage();
        // The panel has to exist and the designer has to report it open before the delete, so that
        // the resetting can be counted on the panel.
        env->album.onCreateShowInfoDlg();
        env->designer->open = true;
        addShapes({Rect(0, 0, 10, 10)});
        view().onEditDelete();
        QVERIFY(env->albumHost->infoPanel != nullptr);
        QCOMPARE(env->albumHost->infoPanel->zeroed, 1);
        QVERIFY(!env->albumHost->infoPanel->enabled);
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
    }

    void selectAllLeavesTheBackgroundPhotoOut()
    {
        openPage();
        // The photo covers the default canvas and is marked as background through m_bSetAsBG.
        // Select all has to pass over it although it is an ordinary entry in the object list.
        auto background = std::make_shared<CPaintPhoto>(Rect(-300, -200, 600, 400));
        background->m_bSetAsBG = true;
        document().Add(background, true);
        const undo::PaintObjList shapes = addShapes({Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)},
                                                    false);
        QVERIFY(view().onUpdateEditSelectAll());
        view().onEditSelectAll();
        // The selection follows the page order from back to front. This decides which object a
        // following alignment uses as reference, since that is the last one selected.
        QCOMPARE(view().selection(), shapes);
        // The front object is the last selected.
        QCOMPARE(view().selection().back(), document().getObjects().back());
    }

    // ---- Z-order ----

    void frontOnTheFrontObjectAlertsAndRecordsNothing()
    {
        openPage();
        const undo::PaintObjList shapes = addShapes({Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)},
                                                    false);
        // The last shape added is already at the front, so the command is refused with one alert
        // and leaves the step count alone.
        view().select(shapes[1], false);
        const int counts = undoSteps(document());
        view().onObjectMoveToFront();
        QCOMPARE(int(env->alerts.records().size()), 1);
        QCOMPARE(env->alerts.records().front().request.textKey, QStringLiteral("IDS_FRONT_MSG"));
        QCOMPARE(env->alerts.records().front().request.style, platform::AlertStyle::Critical);
        QCOMPARE(undoSteps(document()), counts);
        QCOMPARE(document().getObjects(), shapes);
    }

    void zOrderRefusals_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("message");
        // Index 0 is the rearmost object and index 2 the front one, so each row picks the object
        // that has no room left in the direction of its command.
        QTest::newRow("back") << QStringLiteral("CustomMoveBack:") << 0
                              << QStringLiteral("IDS_BACK_MSG");
        QTest::newRow("forward") << QStringLiteral("CustomMoveForward:") << 2
                                 << QStringLiteral("IDS_FORWARD_MSG");
        QTest::newRow("backward") << QStringLiteral("CustomMoveBackward:") << 0
                                  << QStringLiteral("IDS_BACKWARD_MSG");
    }

    void zOrderRefusals()
    {
        QFETCH(QString, command);
        QFETCH(int, selected);
        QFETCH(QString, message);
        openPage();
        const undo::PaintObjList shapes = addShapes(
            {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10), Rect(40, 0, 10, 10)}, false);
        view().select(shapes[std::size_t(selected)], false);
        QVERIFY(view().performAction(command));
        QCOMPARE(env->alerts.records().back().request.textKey, message);
        QCOMPARE(document().getObjects(), shapes);
    }

    void onlyTheFirstSelectedObjectMovesInZOrder()
    {
        openPage();
        const undo::PaintObjList s = addShapes(
            {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10), Rect(40, 0, 10, 10)}, false);
        // s[0] is selected first and s[1] is added to it. Only s[0] goes to the front, giving
        // s[1], s[2], s[0]; s[1] keeps its place relative to s[2].
        view().select(s[0], false);
        view().select(s[1], true);
        const int counts = undoSteps(document());
        view().onObjectMoveToFront();
        QCOMPARE(document().getObjects(), (undo::PaintObjList{s[1], s[2], s[0]}));
        QCOMPARE(undoSteps(document()), counts + 1);
        view().onEditUndo();
        QCOMPARE(document().getObjects(), s);

        // Passing false replaces the selection. With true, the earlier choice would remain first
        // and would be the object that moves.
        view().select(s[2], false);
        view().onObjectMoveToBack();
        QCOMPARE(document().getObjects(), (undo::PaintObjList{s[2], s[0], s[1]}));
        view().onEditUndo();
        QCOMPARE(document().getObjects(), s);

        view().select(s[0], false);
        view().onObjectMoveForward();
        QCOMPARE(document().getObjects(), (undo::PaintObjList{s[1], s[0], s[2]}));
        view().onObjectMoveBack();
        QCOMPARE(document().getObjects(), s);
        // Forward and back are separate steps, so one undo returns to the order after the forward
        // move and not to the starting order.
        view().onEditUndo();
        QCOMPARE(document().getObjects(), (undo::PaintObjList{s[1], s[0], s[2]}));
    }

    // ---- Alignment ----

    void rightAlignmentUsesTheWholeWidth()
    {
        openPage();
        // The reference (last selected) ends at 300 with a fraction of its own: 259.5 + 40.5.
        const undo::PaintObjList s = addShapes(
            {Rect(0, 10, 50.7f, 20), Rect(259.5f, 40, 40.5f, 20)});
        // Code 2 aligns right edges. Widths count without their fraction: the first shape goes to
        // 300 - 50 = 250 and not 249.3, and the reference to 300 - 40 = 260. The stored widths
        // keep their fractions.
        checkOneUndoStep([this] { view().alignObjects(2, true); }, s);
        QCOMPARE(s[0]->getPosition(), Rect(250, 10, 50.7f, 20));
        // The reference itself moves by its fraction.
        QCOMPARE(s[1]->getPosition(), Rect(260, 40, 40.5f, 20));
    }

    void centreAlignmentMovesOnlyTheOthers()
    {
        openPage();
        const undo::PaintObjList s = addShapes({Rect(0, 0, 21, 11), Rect(100, 100, 50, 50)});
        // Code 17 centres both ways on the last selected shape, whose centre is (125, 125). Half
        // of 21 and half of 11 count as 10 and 5, which gives 115 and 120, not 114.5 and 119.5.
        view().alignObjects(17, true);
        QCOMPARE(s[0]->getPosition(), Rect(115, 120, 21, 11));
        QCOMPARE(s[1]->getPosition(), Rect(100, 100, 50, 50));
    }

    void centreLineAlignmentEvensTheSize()
    {
        openPage();
        // The third shape is the reference, with its centre at x = 50. The widths 101 and 100.6
        // both become 100, the even whole number below, so half a width is whole and the left edge
        // falls on 50 - 50 = 0.
        const undo::PaintObjList s = addShapes(
            {Rect(0, 0, 101, 40), Rect(0, 60, 100.6f, 40), Rect(-50, 200, 200, 10)});
        checkOneUndoStep(
            [this] { QVERIFY(view().performAction(QStringLiteral("onAlignHorizontalCenter:"))); },
            s);
        QCOMPARE(s[0]->getPosition(), Rect(0, 0, 100, 40));
        QCOMPARE(s[1]->getPosition(), Rect(0, 60, 100, 40));
        // This command changes sizes as well as places, so the base rectangle has to take the new
        // width too.
        QCOMPARE(s[0]->getBaseRect(), Rect(0, 0, 100, 40));
    }

    void centreLineWithOneObjectDoesNothing()
    {
        openPage();
        const undo::PaintObjList s = addShapes({Rect(0, 0, 101, 40)});
        // With no second object there is nothing to align to. The command stops before it evens
        // the size, so the odd width of 101 stays, and before it records a step.
        const int counts = undoSteps(document());
        view().onAlignVerticalCenter();
        QCOMPARE(undoSteps(document()), counts);
        QCOMPARE(s[0]->getPosition(), Rect(0, 0, 101, 40));
    }

    void alignmentWithRecordingSwitchedOffRecordsNothing()
    {
        openPage();
        const undo::PaintObjList s = addShapes({Rect(0, 0, 10, 10), Rect(50, 50, 10, 10)});
        const int counts = undoSteps(document());
        // 0 switches recording off and 1 switches it on again. The alignment itself still runs,
        // moving the first shape to the reference's left edge at 50, but no step is added.
        view().Lock_UnlockUndoAction(0);
        view().alignObjects(0, true);
        view().Lock_UnlockUndoAction(1);
        QCOMPARE(undoSteps(document()), counts);
        QCOMPARE(s[0]->getPosition().x(), 50.0);
    }

    void safeAreaToggleTwiceRestoresTheEntry()
    {
        openPage();
        QAction item;
        // The object name is the command's key: performAction runs the command by it, and
        // validateMenuItem uses it to find which check mark to set.
        item.setObjectName(QStringLiteral("onAlignMenuWithinSafeArea:"));
        item.setCheckable(true);
        // No entry exists in the fresh profile, so the first toggle switches the option on. The
        // second one switches it off again.
        QVERIFY(view().performAction(item.objectName()));
        view().validateMenuItem(item);
        QVERIFY(item.isChecked());
        view().onAlignMenuWithinSafeArea();
        view().validateMenuItem(item);
        QVERIFY(!item.isChecked());
        QCOMPARE(env->designer->profile.value(QStringLiteral("Preferences/SafeAreaBasedAlignment"))
                     .toInt(),
                 0);
    }

    // ---- Page-relative placement ----

    void bottomRightWithinTheSafeArea_data()
    {
        // Only the value 1 turns the inset on. The row with 2 shows that the entry is compared
        // with 1 and not merely tested for being other than zero.
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("inset");
        QTest::newRow("entry 0") << 0 << false;
        QTest::newRow("entry 1") << 1 << true;
        QTest::newRow("entry 2") << 2 << false;
    }

    void bottomRightWithinTheSafeArea()
    {
        QFETCH(int, entry);
        QFETCH(bool, inset);
        openPage();
        env->designer->profile[QStringLiteral("Preferences/SafeAreaBasedAlignment")] = entry;
        // Left and top margins differ, so a mix-up between them would show. The left margin also
        // insets the right edge, and the top margin the bottom edge.
        document().getCanvasData()->setCanvasLeftMargin(20);
        document().getCanvasData()->setCanvasTopMargin(30);
        const Rect canvas = view().getBgRect(document());
        const undo::PaintObjList s = addShapes({Rect(0, 0, 40, 20), Rect(50, 30, 10, 10)});
        checkOneUndoStep([this] { view().performAction(QStringLiteral("pgBottomRight:")); }, s);
        const double right = canvas.maxX() - (inset ? 20 : 0);
        const double bottom = canvas.maxY() - (inset ? 30 : 0);
        // The group's box runs from (0, 0) to (60, 40), and its lower right corner goes to the
        // target corner. The second shape fills that corner, and the first starts 60 to the left
        // of it and 40 above.
        QCOMPARE(s[1]->getPosition(), Rect(right - 10, bottom - 10, 10, 10));
        QCOMPARE(s[0]->getPosition(), Rect(right - 60, bottom - 40, 40, 20));
    }

    void edgePlacementsKeepTheGroup_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // Group from (10, 20) to (70, 60) on the canvas (-300, -200, 600, 400).
        QTest::newRow("left") << QStringLiteral("pgLeft:") << -310.0 << 0.0;
        // The group's right edge at 70 moves to the canvas edge at 300, which gives 230. In the
        // same way left is -300 - 10 = -310, top is -200 - 20 = -220 and bottom is 200 - 60 = 140.
        QTest::newRow("right") << QStringLiteral("pgRight:") << 230.0 << 0.0;
        QTest::newRow("top") << QStringLiteral("pgTop:") << 0.0 << -220.0;
        QTest::newRow("bottom") << QStringLiteral("pgBottom:") << 0.0 << 140.0;
        QTest::newRow("top left") << QStringLiteral("pgTopLeft:") << -310.0 << -220.0;
        QTest::newRow("top right") << QStringLiteral("pgTopRight:") << 230.0 << -220.0;
        QTest::newRow("bottom left") << QStringLiteral("pgBottomLeft:") << -310.0 << 140.0;
    }

    void edgePlacementsKeepTheGroup()
    {
        QFETCH(QString, command);
        QFETCH(double, dx);
        QFETCH(double, dy);
        openPage();
        // The shifts in the data rows are worked out for this canvas. A change of the default page
        // size stops the test here, before the positions are compared.
        QCOMPARE(view().getBgRect(document()), Rect(-300, -200, 600, 400));
        const undo::PaintObjList s = addShapes({Rect(10, 20, 40, 20), Rect(50, 40, 20, 20)});
        checkOneUndoStep([this, &command] { QVERIFY(view().performAction(command)); }, s);
        QCOMPARE(s[0]->getPosition(), Rect(10 + dx, 20 + dy, 40, 20));
        QCOMPARE(s[1]->getPosition(), Rect(50 + dx, 40 + dy, 20, 20));
    }

    void centreAndEdgeIsOneUndoStep()
    {
        openPage();
        const undo::PaintObjList s = addShapes({Rect(10, 20, 40, 20), Rect(50, 40, 20, 20)});
        // The command both centres and moves to an edge, yet has to count as one step. The group
        // shifts by 300 - 70 = 230 across and by -20 - 20 = -40 down.
        checkOneUndoStep([this] { view().onPgRightCenter(); }, s);
        // Centred vertically (box 40 high: top -20), right edge on the canvas's right edge.
        QCOMPARE(s[0]->getPosition(), Rect(240, -20, 40, 20));
        QCOMPARE(s[1]->getPosition(), Rect(280, 0, 20, 20));
        // m_nAddAction has to read 1 once the command, its undo and its redo are done.
        QCOMPARE(view().m_nAddAction, 1);
    }

    void centringBothWaysTruncatesTheBox()
    {
        openPage();
        // Only the centring works with the height cut to 101. The object keeps its height of
        // 101.5, and its top lands on -200 + 149.5 = -50.5.
        const undo::PaintObjList s = addShapes({Rect(0, 0, 40, 101.5f)});
        checkOneUndoStep([this] { view().pgCenterHV(); }, s);
        // (400 - 101) / 2 = 149.5 below the canvas top; (600 - 40) / 2 = 280 right of its left.
        QCOMPARE(s[0]->getPosition(), Rect(-20, -50.5f, 40, 101.5f));
    }

    void lassoModeLeavesEdgePlacementButStillCentres()
    {
        openPage();
        env->album.onCreateShowInfoDlg();
        env->designer->open = true;
        const undo::PaintObjList s = addShapes({Rect(10, 20, 40, 20)});
        document().setEditMode(QUBDocument::kLassoMode);
        const int counts = undoSteps(document());
        const int refreshes = env->albumHost->infoPanel->refreshed;
        // In lasso mode the edge placement leaves the shape where it is, but still records a step
        // and refreshes the panel once.
        view().pgLeft();
        QCOMPARE(s[0]->getPosition(), Rect(10, 20, 40, 20));
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(env->albumHost->infoPanel->refreshed, refreshes + 1);
        // Only the centring half takes effect: y becomes -200 + (400 - 20) / 2 = -10, while x
        // stays at 10 because the edge half is passed over.
        view().onPgLeftCenter();
        QCOMPARE(s[0]->getPosition(), Rect(10, -10, 40, 20));
        view().pgCenterHV();
        QCOMPARE(s[0]->getPosition(), Rect(-20, -10, 40, 20));
        document().setEditMode(QUBDocument::kNormalMode);
    }

    // ---- Equal spacing ----

    void equalSpacingWithinTheSelection()
    {
        openPage();
        // The span is 0 to 400 and the widths add up to 180, so two gaps share 220 at 110 each.
        // The outer shapes stay, and the middle one goes to 50 + 110 = 160.
        const undo::PaintObjList s = addShapes(
            {Rect(0, 0, 50, 10), Rect(100, 20, 60, 10), Rect(330, 40, 70, 10)});
        checkOneUndoStep(
            [this] { QVERIFY(view().performAction(QStringLiteral("onEqualHorizontalSpace:"))); },
            s);
        QCOMPARE(
            positionsOf(s),
            (std::vector<Rect>{Rect(0, 0, 50, 10), Rect(160, 20, 60, 10), Rect(330, 40, 70, 10)}));
        QVERIFY(view().selection().empty());
    }

    void equalSpacingAcrossTheCanvas()
    {
        // The width is set before the page is opened, and the canvas check below confirms that the
        // page took it over.
        env->album.setAlbumWidth(400);
        openPage();
        const Rect canvas = view().getBgRect(document());
        QCOMPARE(canvas.width(), 400.0);
        const double x0 = canvas.x();
        const undo::PaintObjList s = addShapes(
            {Rect(x0, 0, 50, 10), Rect(x0 + 100, 20, 60, 10), Rect(x0 + 330, 40, 70, 10)});
        const int counts = undoSteps(document());
        // Here the canvas edges count as well, so three shapes have four gaps of (400 - 180) / 4 =
        // 55. They start at 55, 55 + 50 + 55 = 160 and 160 + 60 + 55 = 275, and the outer ones
        // move too.
        view().onEqualSpacingHorizontalWhSafeArea();
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(s[0]->getPosition().x(), x0 + 55);
        QCOMPARE(s[1]->getPosition().x(), x0 + 160);
        QCOMPARE(s[2]->getPosition().x(), x0 + 275);
        QVERIFY(view().selection().empty());
        view().onEditUndo();
        QCOMPARE(s[2]->getPosition().x(), x0 + 330);
        // The command cleared the selection, and undo puts back the positions without selecting
        // the shapes again.
        QVERIFY(view().selection().empty());
    }

    void insetSpacingUsesTheMarginsWhateverThePreference()
    {
        openPage();
        // The safe area preference is left unset on purpose. This command applies the top margin
        // anyway, at both ends of the height.
        document().getCanvasData()->setCanvasTopMargin(40);
        const undo::PaintObjList s = addShapes({Rect(0, -200, 10, 20), Rect(0, 0, 10, 20)});
        view().onEqualSpacingVerticalWSafeArea();
        // Span -160..160: gap (320 - 40) / 3 = 93; from 160: 47, then -66.
        QCOMPARE(s[1]->getPosition().y(), 47.0);
        // Shapes are placed from the bottom upwards, so what is lost by cutting 93.3 to 93
        // collects at the top: the gap there is 94.
        QCOMPARE(s[0]->getPosition().y(), -66.0);
    }

    void equalSpacingOfOneObjectAndOfSharedPositions()
    {
        openPage();
        const undo::PaintObjList one = addShapes({Rect(5, 5, 10, 10)});
        view().onEqualVerticalSpace();
        QCOMPARE(one[0]->getPosition(), Rect(5, 5, 10, 10));
        // Clears the selection. Otherwise the single shape would still be selected and would take
        // part in the spacing below.
        view().select(nullptr, false);
        // 100.2 and 100.7 share the whole number 100 and count as equal. The shape added first
        // then ends up further right: 300 - 64 - 40 = 196, then 196 - 64 - 30 = 102. By exact
        // position the two would change places.
        const undo::PaintObjList s = addShapes(
            {Rect(100.2f, 0, 40, 10), Rect(300, 0, 50, 10), Rect(100.7f, 0, 30, 10)});
        view().onEqualHorizontalSpace();
        // Box 100.2..350: gap trunc(249.8 - 120) / 2 = 64; 300 stays, 196, then 102.
        QCOMPARE(s[0]->getPosition().x(), 196.0);
        QCOMPARE(s[1]->getPosition().x(), 300.0);
        QCOMPARE(s[2]->getPosition().x(), 102.0);
    }

    // ---- Guides ----

    void deletingTheCurrentGuideIsOneUndoStep()
    {
        openPage();
        CActiveAlbumPage& page = albumPage();
        const auto first = guideAt(-50);
        const auto second = guideAt(50);
        page.addActivePageGridLine(first);
        page.addActivePageGridLine(second);
        // The second guide is the current one, so the command has to remove that one and hand the
        // role to the guide that remains.
        page.setCurrentActiveGridLine(second);
        env->designer->guideFlag = true;
        const int counts = undoSteps(document());
        QVERIFY(view().performAction(QStringLiteral("onDeleteGrid:")));
        QVERIFY(!env->designer->guideFlag);
        QCOMPARE(undoSteps(document()), counts + 1);
        QCOMPARE(page.getPageGridLinesCount(), 1);
        QCOMPARE(page.getCurrentActiveGridLine(), first);
        view().onEditUndo();
        QCOMPARE(page.getPageGridLinesCount(), 2);
        // Undo puts the guide back at its old index, not merely somewhere on the page.
        QCOMPARE(page.getGridLineObject(1), second);
    }

    void deletingTheOnlyGuideLeavesNoCurrentGuide()
    {
        openPage();
        CActiveAlbumPage& page = albumPage();
        const auto guide = guideAt(0);
        // With no other guide to take over, the current guide has to become null and must not go
        // on pointing to the deleted one.
        page.addActivePageGridLine(guide);
        page.setCurrentActiveGridLine(guide);
        view().onDeleteGrid();
        QCOMPARE(page.getPageGridLinesCount(), 0);
        QVERIFY(!page.getCurrentActiveGridLine());
    }

    void deletingAnAlbumGuideTakesItOffTheAlbum()
    {
        openPage();
        CActiveAlbumPage& page = albumPage();
        const auto guide = guideAt(10);
        // The guide is held by the album and is not in the page's list. The page only refers to it
        // as its current guide.
        env->album.addAlbumGridLine(guide);
        page.setCurrentActiveGridLine(guide);
        view().onDeleteGrid();
        QCOMPARE(env->album.getAlbumGridLinesCount(), 0);
        view().onEditUndo();
        // After undo the guide is in the page's own list.
        QCOMPARE(page.getPageGridLinesCount(), 1);
        QCOMPARE(page.getGridLineObject(0), guide);
    }

    void deleteWithoutAGuideOnlyResetsThePanel()
    {
        openPage();
        env->album.onCreateShowInfoDlg();
        env->designer->open = true;
        // The flag is raised beforehand to show that the command lowers it and zeroes the panel
        // even when there is no guide to delete and no step to record.
        env->designer->guideFlag = true;
        const int counts = undoSteps(document());
        view().onDeleteGrid();
        QCOMPARE(undoSteps(document()), counts);
        QVERIFY(!env->designer->guideFlag);
        QCOMPARE(env->albumHost->infoPanel->zeroed, 1);
    }

    void makingAGuideAlbumWideTwiceKeepsOneEntry()
    {
        openPage();
        CActiveAlbumPage& page = albumPage();
        const auto guide = guideAt(20);
        // This second guide stays on the page. It makes the final page count 1 and shows that only
        // the current guide moves to the album.
        page.addActivePageGridLine(guideAt(-20));
        page.addActivePageGridLine(guide);
        page.setCurrentActiveGridLine(guide);
        const int counts = undoSteps(document());
        QVERIFY(view().performAction(QStringLiteral("onGridUniversal:")));
        // The guide is already on the album by now. The second call must neither add it again nor
        // take it away, and it stays the current guide throughout.
        view().onGridUniversal();
        QCOMPARE(env->album.getAlbumGridLinesCount(), 1);
        QCOMPARE(env->album.getGridLineObject(0), guide);
        QCOMPARE(page.getPageGridLinesCount(), 1);
        QCOMPARE(page.getCurrentActiveGridLine(), guide);
        QCOMPARE(undoSteps(document()), counts);
    }

    void guidesAreDashedForTheZoom()
    {
        openPage();
        // Starts from actual size and goes one step out, so the scale differs from 1 and a missing
        // division by the zoom would be noticed.
        view().doZoomActualSize();
        view().doZoomOut();
        const double zoom = view().zoomScale();
        platform::BezierPath path;
        view().drawDashLine(path);
        // Dividing by the zoom keeps the line and its dashes the same size on screen. At a zoom of
        // 0.5, for example, the width would be 2 and the dashes 8 and 10.
        QCOMPARE(path.lineWidth(), 1.0 / zoom);
        QCOMPARE(path.lineDash(), (std::vector<double>{4.0 / zoom, 5.0 / zoom}));
        QCOMPARE(path.lineDashPhase(), 0.0);
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included after
// the class. Without that include the Q_OBJECT members would have no definitions at link time.
JORV_QTEST_MAIN(LayoutCommandsTest)
#include "LayoutCommandsTest.moc"
