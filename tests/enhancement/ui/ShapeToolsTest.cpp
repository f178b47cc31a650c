// The select, rectangle and pen tools driven with the mouse and keys on the real drawing view:
// selecting and moving, dragging out a rectangle, building and closing paths, the right button
// and the node menu, Escape and the double click.
#include "EnhancementFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/ViewCursors.h"

#include "UndoManager/core/CUndoManager.h"

#include <QMenu>
#include <QtTest>

#include <algorithm>

using namespace enhancement;
using enhancementtest::box;

namespace {

// The program's parts, a current document of a 300 x 200 photo and its view at zoom 1.
struct Scene {
    // The fields depend on their order. The program is built first, host refers into it, the
    // constructor opens the document through it, and the view takes its app. At the end the view
    // goes before the program it draws from.
    enhancementtest::ProgramParts program;
    jorv::test::FakeModeHost& host = program.host;
    QUBMacEnhancementDocument& document;
    QUBDrawView view{program.app};

    // Clearing the change count last means each test starts from an unedited document, which the
    // double-click test relies on when it checks isDocumentEdited.
    Scene()
        : document(program.open(enhancementtest::rgbPhoto(300, 200), QString()))
    {
        view.setDocument(&document);
        view.show();
        document.updateChangeCount(platform::ChangeCleared);
    }
    // The document takes ownership, and the returned pointer only serves to inspect the shape
    // while the document still holds it. Position and tracker size are set by hand because no tool
    // has drawn the shape.
    CDrawRect* addRect(const platform::Rect& position)
    {
        auto shape = std::make_unique<CDrawRect>();
        shape->m_position = position;
        shape->nTrackerSize = 5;
        return static_cast<CDrawRect*>(document.addDrawObject(std::move(shape)));
    }
    CDrawTool* active() { return program.tools().GetActiveTool(); }
    CBezierTool* pen() { return &program.tools().penTool(); }
    // The undo manager is shared by the process, so the count is asked for with this document as
    // the key. It is a long, hence the 1L and 0L in the comparisons.
    long steps() const { return gUndoManager->GetStackSize(&document, UNDO); }
    // The shapes made, without the background region a colour-correction region brings.
    int shapes() const
    {
        return int(
            std::count_if(document.getObjects().begin(), document.getObjects().end(),
                          [](const auto& object) { return !isBackgroundRegion(object.get()); }));
    }
    void click(const QPoint& at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&view, Qt::LeftButton, modifiers, at);
    }
    // Each point in through becomes a move event of its own, so a tool sees the intermediate
    // positions too. The button is released at the last point, or at from when the list is empty,
    // which makes it a plain click.
    void drag(const QPoint& from, std::initializer_list<QPoint> through)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QPoint last = from;
        for (const QPoint& p : through) {
            QTest::mouseMove(&view, p);
            last = p;
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, last);
    }
    // The node menu the view popped up, or null.
    QMenu* nodeMenu() const { return view.findChild<QMenu*>(QStringLiteral("nodeMenu")); }
};

} // namespace

// Qt Test runs the slots in the order they are declared, so a new test must go after the cursor
// test. The mouse tests each build their own Scene and pass no path, selection or tool on to the
// next.
class ShapeToolsTest : public QObject {
    Q_OBJECT
private slots:
    // First: the view keeps every cursor it made for the rest of the process.
    void theCursorsAreOurPicturesBesideThePrograms()
    {
        // The build lays the cursor pictures into "resources/" beside the programs; the test's
        // programs folder links the shipped folder itself.
        const QString shipped = qEnvironmentVariable("JORV_PROGRAMS_DIR") + "/cursors";
        jorv::test::TempDir programs;
        QVERIFY(QFile::link(shipped, programs.filePath("resources")));
        // The old value is put back at the end, so that later tests look for their pictures in the
        // usual folder again.
        const QByteArray before = qgetenv("JORV_PROGRAMS_DIR");
        qputenv("JORV_PROGRAMS_DIR", programs.path().toLocal8Bit());
        struct Case {
            const char* name;
            QPoint hotSpot;
        };
        // The hot spot is the pixel that counts as the mouse position. For the cross, the arrows
        // and the lasso it is the middle of the 24 x 24 picture, while the pens point with a spot
        // near the top, at (12, 4).
        for (const Case& row :
             {Case{"Cross", {12, 12}}, Case{"Arrow_DiagRise", {12, 12}},
              Case{"Arrow_DiagFall", {12, 12}}, Case{"Pen_1", {12, 4}}, Case{"Pen_2", {12, 4}},
              Case{"Pen_3", {12, 4}}, Case{"Pen_4", {12, 4}}, Case{"Lasso_Edit", {12, 12}}}) {
            const QCursor cursor = cursorForName(QString::fromLatin1(row.name));
            QVERIFY2(!cursor.pixmap().isNull(), row.name);
            QCOMPARE(cursor.pixmap().size(), QSize(24, 24));
            QCOMPARE(cursor.hotSpot(), row.hotSpot);
        }
        // The shared arrows are TIFF pictures.
        QVERIFY(!cursorForName(QStringLiteral("Arrow_Ver")).pixmap().isNull());
        // This name gives Qt's own arrow shape instead of a picture. It is also the name the view
        // reports after Escape.
        QCOMPARE(cursorForName(QStringLiteral("ARROW")).shape(), Qt::ArrowCursor);
        qputenv("JORV_PROGRAMS_DIR", before);
    }

    void selectToolPresses_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("selectedAfter");
        // a (10,10,40,40) and b (100,10,40,40) selected; c (200,100,40,40) not.
        QTest::newRow("a handle of one of two moves both") << QPoint(49, 49) << false << 2;
        QTest::newRow("Shift adds another") << QPoint(220, 120) << true << 3;
        QTest::newRow("another without Shift replaces") << QPoint(220, 120) << false << 1;
        QTest::newRow("empty area empties") << QPoint(280, 20) << false << 0;
        QTest::newRow("empty area with Shift keeps") << QPoint(280, 20) << true << 2;
    }
    void selectToolPresses()
    {
        QFETCH(QPoint, press);
        QFETCH(bool, shift);
        QFETCH(int, selectedAfter);
        Scene scene;
        CDrawRect* a = scene.addRect(box(10, 10, 40, 40));
        CDrawRect* b = scene.addRect(box(100, 10, 40, 40));
        scene.addRect(box(200, 100, 40, 40));
        // A new scene has the pen active, so the select tool must be chosen before the press.
        scene.program.modes().SelectTool(drawAction::select);
        // The second argument tells whether to add to the selection: false starts again with a
        // alone, true adds b, giving the two selected shapes the rows assume.
        scene.view.select(a, false);
        scene.view.select(b, true);
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(&scene.view, Qt::LeftButton, modifiers, press);
        // The selection is checked before the mouse moves, because it is the press that changes
        // it.
        QCOMPARE(int(scene.view.selection().size()), selectedAfter);
        QTest::mouseMove(&scene.view, press + QPoint(5, 7));
        QTest::mouseRelease(&scene.view, Qt::LeftButton, modifiers, press + QPoint(5, 7));
        // Comparing with a QByteArray compares the text of the tag and not two pointers. The move
        // by (5, 7) takes a from (10, 10) to (15, 17) and b from (100, 10) to (105, 17). Both keep
        // their 40 x 40 size, so the handle did not resize a, and moving two shapes costs one undo
        // step.
        if (QTest::currentDataTag() == QByteArray("a handle of one of two moves both")) {
            QCOMPARE(a->m_position, box(15, 17, 40, 40));
            QCOMPARE(b->m_position, box(105, 17, 40, 40));
            QCOMPARE(scene.steps(), 1L);
        }
    }

    void escapeGivesTheSelectToolAndTheArrow()
    {
        Scene scene;
        QCOMPARE(int(scene.active()->mDrawAction()), int(drawAction::pen));
        QTest::keyClick(&scene.view, Qt::Key_Escape);
        QCOMPARE(int(scene.active()->mDrawAction()), int(drawAction::select));
        QCOMPARE(scene.view.cursorName(), QStringLiteral("ARROW"));
    }

    void aPlainClickWithTheRectangleToolIsTakenBack()
    {
        Scene scene;
        // This shape was there before the click and must survive it. Adding it directly records no
        // undo step, so the count below is 0 only if the click leaves none either.
        scene.addRect(box(0, 0, 10, 10));
        scene.program.modes().SelectTool(rectangleTool);
        scene.click(QPoint(50, 50));
        QCOMPARE(int(scene.document.getObjects().size()), 1);
        QCOMPARE(scene.steps(), 0L);
        QVERIFY(!scene.view.canDoUndo());
        // After a click without a drag the select tool comes back, whereas a real drag leaves the
        // rectangle tool active, as the next test shows.
        QCOMPARE(int(scene.active()->mDrawAction()), int(drawAction::select));
    }

    void draggingOutARectangleFlipsThroughBothTables()
    {
        Scene scene;
        scene.program.modes().SelectTool(rectangleTool);
        // The first move already passes the starting point both leftwards (40 < 50) and upwards
        // (45 < 50), so the dragged handle has to flip in both directions. The result is still
        // stored with a positive size: left 20, top 30, width 50 - 20 = 30, height 50 - 30 = 20.
        scene.drag(QPoint(50, 50), {QPoint(40, 45), QPoint(20, 30)});
        // Counting with shapes() keeps the result independent of a background region, which would
        // otherwise add to the number of objects.
        QCOMPARE(scene.shapes(), 1);
        auto* shape = dynamic_cast<CDrawRect*>(scene.document.getObjects().back().get());
        QVERIFY(shape);
        QCOMPARE(shape->m_position, box(20, 30, 30, 20));
        QCOMPARE(shape->m_nShape, std::int32_t(CDrawRect::rectangle));
        QCOMPARE(shape->m_blColorCorrection, std::uint8_t(1));
        // The drag handle is a static member shared by the draw tools, so it can still be read
        // after the drag has ended.
        QCOMPARE(CDrawTool::nDragHandle, 7);
        QCOMPARE(scene.steps(), 1L);
        QCOMPARE(int(scene.active()->mDrawAction()), int(rectangleTool));
        // The ellipse tool makes shape 2 the same way.
        scene.program.modes().SelectTool(ellipseTool);
        // This drag runs down and to the right, so nothing flips: 160 - 100 gives the width 60 and
        // 140 - 100 the height 40.
        scene.drag(QPoint(100, 100), {QPoint(160, 140)});
        auto* oval = dynamic_cast<CDrawRect*>(scene.document.getObjects().back().get());
        QVERIFY(oval);
        QCOMPARE(oval->m_nShape, std::int32_t(CDrawRect::ellipse));
        QCOMPARE(oval->m_position, box(100, 100, 60, 40));
        // One undo removes the whole ellipse and leaves the rectangle, so each drag is a step of
        // its own.
        scene.view.onEditUndo();
        QCOMPARE(scene.shapes(), 1);
    }

    void clickingTheFirstNodeAgainClosesThePath()
    {
        Scene scene;
        for (const QPoint& p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50)})
            scene.click(p);
        // The pointer is fetched before the closing click, because the pen lets go of a finished
        // path. The document owns the path, so it stays valid afterwards.
        CDrawBezier* path = scene.pen()->m_bzObj;
        QVERIFY(path);
        // The first node brings two points, itself and one control point, and each further node
        // three: control, node, control. Three nodes give 2 + 3 + 3 = 8, with the nodes at indexes
        // 0, 3 and 6.
        QCOMPARE(path->m_nPts, 8);
        QCOMPARE(path->nHandles, 3);
        // One pixel beside the first node is near enough to close the path. Closing adds a control
        // point at index 8 and a node at index 9, both exactly on the first node and not at the
        // clicked (11, 11), so 8 points become 10.
        scene.click(QPoint(11, 11));
        QCOMPARE(path->m_nPts, 10);
        QCOMPARE(path->nHandles, 4);
        QCOMPARE(path->m_nArrPts[8], path->m_nArrPts[0]);
        QCOMPARE(path->m_nArrPts[9], path->m_nArrPts[0]);
        QVERIFY(path->IsFinished);
        QVERIFY(path->m_blLock);
        QCOMPARE(scene.view.selection(), std::vector<CDrawObj*>{path});
        QCOMPARE(int(scene.active()->mDrawAction()), int(drawAction::select));
    }

    void returnClosesAfterTwoNodesAndSelectsThroughTheView()
    {
        Scene scene;
        scene.click(QPoint(20, 20));
        scene.click(QPoint(80, 40));
        CDrawBezier* path = scene.pen()->m_bzObj;
        QVERIFY(path);
        QTest::keyClick(&scene.view, Qt::Key_Return);
        // Two nodes make 2 + 3 = 5 points, and closing adds two more, so the repeated first node
        // ends up at index 6. It counts as a handle as well, hence 3 handles for two clicked
        // nodes.
        QCOMPARE(path->m_nPts, 7);
        QCOMPARE(path->nHandles, 3);
        QCOMPARE(path->m_nArrPts[6], path->m_nArrPts[0]);
        QVERIFY(path->IsFinished);
        QVERIFY(path->m_blLock);
        QCOMPARE(scene.view.selection(), std::vector<CDrawObj*>{path});
        QCOMPARE(int(scene.active()->mDrawAction()), int(drawAction::select));
        QCOMPARE(scene.pen()->m_bzObj, nullptr);
    }

    void theRightButtonOnTheSecondNodeDiscardsThePath()
    {
        Scene scene;
        scene.click(QPoint(20, 20));
        scene.click(QPoint(80, 40));
        // A path belongs to the document from its first clicks on, not only once it is closed, so
        // discarding it has to remove it there and clear the pen's pointer too.
        QCOMPARE(int(scene.document.getObjects().size()), 1);
        QTest::mouseClick(&scene.view, Qt::RightButton, {}, QPoint(80, 40));
        QVERIFY(scene.document.getObjects().empty());
        QCOMPARE(scene.pen()->m_bzObj, nullptr);
        // A tool change discards a path being built too.
        scene.click(QPoint(20, 20));
        QCOMPARE(int(scene.document.getObjects().size()), 1);
        scene.program.modes().SelectTool(drawAction::select);
        QVERIFY(scene.document.getObjects().empty());
    }

    void aDoubleClickWithThePenChangesNothing()
    {
        Scene scene;
        // The event is built by hand because QTest::mouseDClick would send presses and releases as
        // well, and those would place a node. Only the double click itself reaches the view here.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(30, 30),
                          scene.view.mapToGlobal(QPointF(30, 30)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&scene.view, &twice);
        QVERIFY(scene.document.getObjects().empty());
        QVERIFY(!scene.document.isDocumentEdited());
    }

    void theNodeMenuAddsAndDeletesNodes()
    {
        Scene scene;
        QVERIFY(scene.program.modes().ChangeMode(CAppModeManager::kLasso));
        auto owned = std::make_unique<CDrawBezier>();
        CDrawBezier* path = owned.get();
        for (const platform::Point p : {platform::Point{20, 20}, {120, 20}, {120, 120}, {20, 120}})
            path->AddPoint(p);
        // The flag is set before the first node is added again, so that the last call closes the
        // path. Four nodes give 2 + 3 * 3 = 11 points and closing adds two, 13 in all; an open
        // path of five nodes would have 14.
        path->IsFinished = 1;
        path->AddPoint(path->m_nArrPts.front());
        path->m_blLock = true;
        scene.document.addDrawObject(std::move(owned));
        QCOMPARE(path->m_nPts, 13);

        QTest::mouseClick(&scene.view, Qt::RightButton, {}, QPoint(120, 20));
        QTRY_VERIFY(scene.nodeMenu());
        QMenu* menu = scene.nodeMenu();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Add Node"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Delete Node"));
        QCOMPARE(scene.view.selection(), std::vector<CDrawObj*>{path});
        // Add Node puts the new node halfway along the segment that leads to the clicked one:
        // between (20, 20) and (120, 20), at (70, 20). It takes index 3 and moves the clicked node
        // to index 6, and its three points raise 13 to 16.
        menu->actions().at(0)->trigger();
        menu->close();
        QCOMPARE(path->m_nPts, 16);
        QCOMPARE(path->nHandles, 6);
        QCOMPARE(path->m_nArrPts[3], (platform::Point{70, 20}));
        // The old menu must be gone before the next click, or the lookup by name could return it
        // in place of the new one.
        QTRY_VERIFY(!scene.nodeMenu());

        // The Meta-click opens it as well; Delete Node takes the new node away again.
        QTest::mouseClick(&scene.view, Qt::LeftButton, Qt::MetaModifier, QPoint(70, 20));
        QTRY_VERIFY(scene.nodeMenu());
        scene.nodeMenu()->actions().at(1)->trigger();
        scene.nodeMenu()->close();
        QCOMPARE(path->m_nPts, 13);
        QCOMPARE(path->m_nArrPts[3], (platform::Point{120, 20}));
        // A right click on no node opens nothing.
        QTRY_VERIFY(!scene.nodeMenu());
        // The point (70, 70) is in the middle of the square, 50 pixels or more from each of its
        // nodes.
        QTest::mouseClick(&scene.view, Qt::RightButton, {}, QPoint(70, 70));
        QVERIFY(!scene.nodeMenu());
    }
};

JORV_QTEST_MAIN(ShapeToolsTest)
#include "ShapeToolsTest.moc"
