// The mouse tools driven through real mouse and key events on a page window: shapes made and
// taken back, selection moves and resizes as undo steps, the line snap, rotation, guides pulled
// from the rulers and dropped back, snapping, nudges, empty texts, the wheel, the zoom key and
// the drag feedback.
#include "PanelFakes.h"

#include "pageview/tools/CRectTool.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/tools/CSelectTool.h"
#include "pageview/tools/ToolSupport.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/GridLine.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace jorv::test::pagewin;
using platform::Point;
using platform::Rect;

namespace {

// Only builds the object: the caller adds it to a document, and calls paint() too where a drag has
// to move, resize or pan something. Fixing the kind to kPhoto matters because the drag feedback
// treats a kClipArt object differently.
std::shared_ptr<CPaintPhoto> photoFrame(const Rect& rect)
{
    auto photo = std::make_shared<CPaintPhoto>(rect);
    photo->m_nPaintImg = CPaintPhoto::kPhoto;
    return photo;
}

} // namespace

// Qt Test runs init() before and cleanup() after each private slot, so a test starts with new
// panels and no window and calls openPage() itself. Not all state lives in the fixture: the tools
// keep the drawing shape, the selection mode and the grabbed handle in statics, and the tests read
// these directly to see what a press has started.
class ToolsTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, which is built on its environment: members are destroyed in
    // reverse order, so the window goes first here too.
    std::unique_ptr<PanelEnvironment> panels;
    // Null until openPage() runs; view(), document(), at() and pageAt() dereference it unchecked.
    std::unique_ptr<PageWindow> window;

    Environment& environment() { return panels->env; }
    jorv::test::FakeDesigner& designer() { return *panels->designer; }

    QUBDrawView& view() { return *window->view; }
    QUBDocument& document() { return *window->document; }
    // Looks the page up anew at each call. Index 0 is the one under which openPage() registers the
    // document.
    CActiveAlbumPage& page() { return *environment().album.getActiveAlbumPage(0); }

    // A page window at 100 %, its page the album's page 0.
    void openPage()
    {
        window = std::make_unique<PageWindow>(environment());
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
        environment().album.addActiveDoc(window->document.get(), 0);
        // At 100 % one widget pixel is one page unit, so a test can drag by QPoint(40, 0) and
        // expect an object to move by 40 units.
        view().doZoomActualSize();
        view().setActive(true);
    }

    // The widget point of a page point (whole pixels at 100 %), and back.
    QPoint at(const Point& page) const
    {
        // Rounding can shift the point by up to half a pixel. A test that needs exact figures
        // therefore converts the rounded point back with pageAt() and compares with that, not with
        // the point it asked for.
        const Point w = window->view->toWidget(page);
        return {int(std::lround(w.x)), int(std::lround(w.y))};
    }
    Point pageAt(const QPoint& widget) const
    {
        return window->view->toPage({double(widget.x()), double(widget.y())});
    }

    // Drawing builds the objects' bitmaps, which moving and resizing need.
    void paint() { view().renderPage(document().getCanvasRect(), 1.0f); }

    std::shared_ptr<CPaintShape> addShape(const Rect& rect)
    {
        // Passing false to Add leaves the undo count alone: tests that add shapes this way and
        // then only click still count 0 steps. The paint that follows lets the caller drag the
        // shape at once.
        auto shape = colouredShape(rect, platform::Color(0, 0, 1));
        document().Add(shape, false);
        paint();
        return shape;
    }

    void press(const QPoint& where, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the press alone, without a release, so that a test can look at the state in the
        // middle of a drag.
        QTest::mousePress(&view(), Qt::LeftButton, modifiers, where);
    }
    void dragTo(const QPoint& where, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Built by hand because QTest::mouseMove takes no modifiers. For a move, button() is
        // NoButton and the held button goes into buttons(); that is what sets a drag apart from a
        // hover.
        QMouseEvent move(QEvent::MouseMove, where, view().mapToGlobal(where), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        // sendEvent returns after the event has been handled, so the result can be checked on the
        // next line without running an event loop.
        QApplication::sendEvent(&view(), &move);
    }
    void hover(const QPoint& where)
    {
        // Both button arguments are NoButton: the pointer passes over the view with nothing held.
        QMouseEvent move(QEvent::MouseMove, where, view().mapToGlobal(where), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
    void release(const QPoint& where, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends no move first. A test that wants a drag calls dragTo() itself; one that releases
        // elsewhere without it shows what press and release do on their own.
        QTest::mouseRelease(&view(), Qt::LeftButton, modifiers, where);
    }

    // The cursor the drag feedback pushed.
    static Qt::CursorShape dragCursor()
    {
        // The override cursor is null when none has been pushed. BitmapCursor then serves as a
        // marker that no test expects, so a missing cursor fails the comparison and does not
        // crash.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr ? cursor->shape() : Qt::BitmapCursor;
    }

    void showRulerGuides()
    {
        // The guide tests set all three switches after openPage() and before the press in a ruler
        // band.
        designer().settings.gridShow = true;
        designer().settings.ruler.blGridOnOff = 1;
        designer().settings.ruler.blVisible = 1;
    }

private slots:
    void init()
    {
        panels = std::make_unique<PanelEnvironment>();
        // These statics outlive a test. Without the reset, a test that stopped halfway through a
        // drag would hand its tool, mode or handle to the next one.
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        CSelectTool::selectMode = CSelectTool::kModeNone;
        CSelectTool::nDragHandle = 0;
    }
    void cleanup()
    {
        // The order counts: the window was built on the environment inside the panels, so it has
        // to go before them. The tools are removed in between, once no view can send them events.
        window.reset();
        CDrawTool::removeAllTools();
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        panels.reset();
    }

    // ---- Shape tools ----

    void aPlainClickWithTheRectangleToolMakesNothing()
    {
        openPage();
        view().onDrawRect();
        QCOMPARE(CDrawTool::c_drawShape(), int(CDrawTool::kRect));
        // The baseline is taken after the tool is chosen, so that only the press and the release
        // can change it.
        const int counts = undoSteps(document());
        const QPoint where = at({100, 100});
        press(where);
        // The press alone already puts a rectangle into the document. The release at the same
        // point takes it out again, along with its selection and any undo step.
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        release(where);
        QVERIFY(document().getObjects().empty());
        QVERIFY(view().selection().empty());
        QCOMPARE(undoSteps(document()), counts);
        QVERIFY(!gUndoManager->CanUndo(&document(), 1));
        // The tool serves for one press and release: afterwards the selection tool is active
        // again, even though nothing was made.
        QCOMPARE(CDrawTool::c_drawShape(), int(CDrawTool::kSelect));
    }

    void aDragWithTheRectangleToolMakesOneRectangle()
    {
        openPage();
        view().onDrawRect();
        const QPoint from = at({100, 100});
        // The expected corner is read back from the rounded widget point, so the exact comparisons
        // below hold wherever the page lies in the window.
        const Point p = pageAt(from);
        press(from);
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        const undo::PaintObjPtr made = document().getObjects().front();
        QVERIFY(made->isShape());
        QCOMPARE(std::dynamic_pointer_cast<CPaintShape>(made)->getEnumShape(),
                 int(CPaintShape::kRectangle));
        // A square of the preference's size (3 by default) at the press.
        QCOMPARE(made->getPosition(), Rect(p.x, p.y, 3, 3));
        // After creating the object the shape tool hands the drag to the selection tool, as a
        // resize by handle 3. The moves that follow therefore run through the same code as a
        // resize of an existing object.
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeResize));
        QCOMPARE(CSelectTool::nDragHandle, 3);
        // The new object has not been drawn yet, and the resize needs its bitmap.
        paint();
        const QPoint to = at({200, 150});
        dragTo(to);
        release(to);
        // Handle 3 (the lower right corner) follows the pointer.
        const Point q = pageAt(to);
        QCOMPARE(made->getPosition(), Rect(p.x, p.y, q.x - p.x, q.y - p.y));
        QCOMPARE(made->getPosition().size, platform::Size(100, 50));
        // Creating and resizing count together as one step, so the single undo below removes the
        // rectangle and does not merely shrink it back to 3 by 3.
        QCOMPARE(undoSteps(document()), 1);
        QCOMPARE(view().selection(), undo::PaintObjList{made});
        view().onEditUndo();
        QVERIFY(document().getObjects().empty());
    }

    void theShapeToolsMakeTheirKinds_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("kind");
        QTest::newRow("rounded rectangle")
            << int(CDrawTool::kRoundRect) << int(CPaintShape::kRoundRect);
        QTest::newRow("ellipse") << int(CDrawTool::kEllipse) << int(CPaintShape::kEllipse);
    }
    void theShapeToolsMakeTheirKinds()
    {
        QFETCH(int, shape);
        QFETCH(int, kind);
        openPage();
        // Has to be set before the press, which reads it: the new object is then 7 by 7 instead of
        // the default 3 by 3.
        designer().profile[QStringLiteral("Preferences/WorkingBitmapSize")] = 7;
        CDrawTool::setDrawShape(shape);
        // The checks come between press and release, while the object still has its initial size.
        press(at({0, 0}));
        const undo::PaintObjPtr made = document().getObjects().front();
        QCOMPARE(std::dynamic_pointer_cast<CPaintShape>(made)->getEnumShape(), kind);
        QCOMPARE(made->getPosition().size, platform::Size(7, 7));
        QVERIFY(made->m_bTrackerStart);
        release(at({30, 30}));
    }

    // ---- Selection tool: moves, undo steps, Shift ----

    void aDragOfSeveralObjectsIsOneUndoStep()
    {
        openPage();
        const auto a = addShape({-250, -150, 100, 100});
        const auto b = addShape({-50, -50, 100, 100});
        const auto c = addShape({150, 50, 100, 100});
        view().select(a, false);
        // The second argument true adds to the selection, where false replaces it. So a and c are
        // selected and b, which lies between them, is not.
        view().select(c, true);
        const int counts = undoSteps(document());
        // Shift keeps the selection and, with the first move keeping y, moves along x only.
        const QPoint from = at({-200, -100});
        press(from, Qt::ShiftModifier);
        dragTo(from + QPoint(10, 0), Qt::ShiftModifier);
        dragTo(from + QPoint(40, 25), Qt::ShiftModifier);
        release(from + QPoint(40, 25), Qt::ShiftModifier);
        // The offset is the whole way from the press, 40, and not the sum of both moves: -250 + 40
        // = -210 and 150 + 40 = 190. The 25 units downwards are dropped because the first move
        // fixed the axis.
        QCOMPARE(a->getPosition(), Rect(-210, -150, 100, 100));
        QCOMPARE(c->getPosition(), Rect(190, 50, 100, 100));
        QCOMPARE(b->getPosition(), Rect(-50, -50, 100, 100));
        // Two objects and two moves still make one step, and one undo puts both objects back.
        QCOMPARE(undoSteps(document()), counts + 1);
        QVERIFY(view().canAddNewAction());
        view().onEditUndo();
        QCOMPARE(a->getPosition(), Rect(-250, -150, 100, 100));
        QCOMPARE(c->getPosition(), Rect(150, 50, 100, 100));
    }

    void aShiftDragWhoseFirstMoveChangesYMovesOnlyVertically()
    {
        openPage();
        const auto shape = addShape({-50, -50, 100, 100});
        view().select(shape, false);
        const QPoint from = at({0, 0});
        press(from, Qt::ShiftModifier);
        // The first move changes both coordinates, and the change in y decides. Of the final
        // offset (30, 20) only the 20 counts: the top goes from -50 to -30, and x stays at -50
        // without even the first 3 units.
        dragTo(from + QPoint(3, 5), Qt::ShiftModifier);
        dragTo(from + QPoint(30, 20), Qt::ShiftModifier);
        release(from + QPoint(30, 20), Qt::ShiftModifier);
        QCOMPARE(shape->getPosition(), Rect(-50, -30, 100, 100));
    }

    void aPressOnAnObjectSelectsItAndShowsTheClosedHand()
    {
        openPage();
        const auto a = addShape({-250, -150, 100, 100});
        const auto b = addShape({-50, -50, 100, 100});
        // With a selected first, the press without Shift has to replace the selection, not add to
        // it.
        view().select(a, false);
        const QPoint where = at({0, 0});
        press(where);
        QCOMPARE(view().selection(), undo::PaintObjList{b});
        QCOMPARE(view().documentCursor(), pageview::toolsupport::kCursorClosedHand);
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeMove));
        release(where);
        // A click without a move records nothing and leaves the arrow.
        QCOMPARE(undoSteps(document()), 0);
        QCOMPARE(view().documentCursor(), pageview::toolsupport::kCursorArrow);
    }

    void aRubberBandSelectsWhatLiesInside()
    {
        openPage();
        const auto a = addShape({-250, -150, 100, 100});
        const auto b = addShape({-50, -50, 100, 100});
        const auto c = addShape({150, 50, 100, 100});
        // Lies up and to the left of the first shape, on bare page: a press there starts the
        // rubber band and not a move.
        const QPoint from = at({-280, -180});
        press(from);
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeNetSelection));
        dragTo(at({70, 70}));
        // From -280 to 70 is 350 across, and from -180 to 70 is 250 down.
        QCOMPARE(view().paintState.mc_NetSelection, Rect(-280, -180, 350, 250));
        release(at({70, 70}));
        // The band ends at 70. The second shape ends at 50 and so lies inside; the third begins at
        // x = 150 and stays out. The result keeps the document's order.
        QCOMPARE(view().selection(), (undo::PaintObjList{a, b}));
        QCOMPARE(view().paintState.mc_NetSelection, Rect());
        Q_UNUSED(c);
    }

    void resizingByAHandleIsOneUndoStep()
    {
        openPage();
        const auto shape = addShape({-50, -50, 100, 100});
        view().select(shape, false);
        // Handle 4, the middle of the right edge.
        const Point handle = shape->getHandle(4);
        const QPoint from = at(handle);
        press(from);
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeResize));
        QCOMPARE(CSelectTool::nDragHandle, 4);
        dragTo(from + QPoint(20, 0));
        dragTo(from + QPoint(50, 0));
        release(from + QPoint(50, 0));
        // The left edge stays at -50, so the width is the pointer's x plus 50: from about 50 the
        // handle goes to about 100, which makes the shape about 150 wide.
        QCOMPARE(shape->getPosition().width(), pageAt(from + QPoint(50, 0)).x + 50);
        QCOMPARE(undoSteps(document()), 1);
        view().onEditUndo();
        // The undo goes back to the size before the press, not to the size after the first of the
        // two moves.
        QCOMPARE(shape->getPosition(), Rect(-50, -50, 100, 100));
    }

    void panningAPhotoAfterAResizeLeavesItsSize()
    {
        openPage();
        const auto shape = addShape({-250, -150, 100, 100});
        auto photo = photoFrame({0, 0, 120, 80});
        document().Add(photo, false);
        paint();
        view().select(shape, false);
        // This first drag exists to leave handle 4 behind in the tool's static state.
        const QPoint handle = at(shape->getHandle(4));
        press(handle);
        dragTo(handle + QPoint(10, 0));
        release(handle + QPoint(10, 0));
        // The resize's handle is still remembered; the pan of another photo does not use it.
        view().select(nullptr, false);
        // The centre of the photo, well away from the resized shape. Nothing is selected at this
        // point, and the press on the photo starts a pan.
        const QPoint inPhoto = at({60, 40});
        press(inPhoto);
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModePhotoPan));
        QCOMPARE(view().documentCursor(), pageview::toolsupport::kCursorOpenHand);
        dragTo(inPhoto + QPoint(15, 10));
        release(inPhoto + QPoint(15, 10));
        // The pan leaves the frame alone. Had the remembered handle 4 been applied, the 15 units
        // to the right would have changed the width.
        QCOMPARE(photo->getPosition(), Rect(0, 0, 120, 80));
    }

    void aShiftDragOfALineEndSnapsTo45Degrees()
    {
        openPage();
        view().onDrawLine();
        const QPoint from = at({-100, 0});
        const Point anchor = pageAt(from);
        press(from);
        const undo::PaintObjPtr line = document().getObjects().front();
        QVERIFY(line->isLineObject());
        paint();
        // 44.9 degrees below the horizontal: snaps to 0, not to 45.
        const double radians = 44.9 * M_PI / 180.0;
        // About 71 units across and 71 down from the anchor, 100 units along the line.
        const QPoint to = at(
            {anchor.x + 100 * std::cos(radians), anchor.y + 100 * std::sin(radians)});
        dragTo(to, Qt::ShiftModifier);
        release(to, Qt::ShiftModifier);
        QCOMPARE(line->getPosition().origin, anchor);
        QCOMPARE(line->getPosition().height(), 0.0);
        // The snapped line keeps the length of the pull, 100, and not its horizontal share of
        // about 71. The margin of one unit allows for the end point's rounding to whole pixels.
        QVERIFY(std::abs(line->getPosition().width() - 100) <= 1.0);
        // The tool remembers the pointer's own position, not the snapped end of the line.
        QCOMPARE(CDrawTool::c_last(), pageAt(to));
    }

    // ---- Rotation ----

    void theOuterRingOfACornerHandleRotatesAsOneUndoStep()
    {
        openPage();
        const auto shape = addShape({-50, -50, 100, 100});
        view().select(shape, false);
        const Rect handle = shape->getHandleRect(3, &view(), 1.0f, document().getDPI(), 0);
        // Inside the lower right handle, outside its inner half and outside the shape: the
        // rotation zone.
        const QPoint ring = at(
            {handle.maxX() - handle.width() * 0.1, handle.maxY() - handle.height() * 0.1});
        hover(ring);
        QVERIFY(view().m_blRotateFlag);
        QCOMPARE(view().documentCursor(), shape->getRotationCursor(3));
        const int counts = undoSteps(document());
        press(ring);
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeRotate));
        QCOMPARE(view().rotateMode(), 1);
        // A quarter turn on: from the lower right corner to the lower left.
        const QPoint end = at({-pageAt(ring).x, pageAt(ring).y});
        dragTo(end);
        QVERIFY(view().rotateTracker()->isDragging());
        // The drawing shows the turned outline and its angle while the drag lasts.
        const QImage turning = view().renderPage(document().getCanvasRect(), 1.0f);
        release(end);
        // The angle the handle computes for the same press and release (whole degrees, 3.14).
        CRotateTracker reference;
        // A second tracker gets the same rectangle and the same two points. Its angle only has to
        // be within one degree of 90, but the shape's property has to equal it exactly.
        reference.SetPosition(Rect(-50, -50, 100, 100), Rect(-50, -50, 100, 100), 0);
        reference.OnLButtonDown(0, pageAt(ring));
        reference.OnLButtonUp(0, pageAt(end));
        QVERIFY(std::abs(reference.angle() - 90) <= 1);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::RotationAngle), reference.angle());
        QCOMPARE(view().rotateMode(), 0);
        QVERIFY(!view().m_blRotateFlag);
        QVERIFY(!view().rotateTracker()->isDragging());
        // The image taken during the drag has to differ from the final one, which shows the turned
        // shape without the outline and the angle.
        QVERIFY(turning != view().renderPage(document().getCanvasRect(), 1.0f));
        QCOMPARE(undoSteps(document()), counts + 1);
        view().onEditUndo();
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::RotationAngle), 0);
    }

    void inRotationModeAPressRightOfTheCentreAndAReleaseBelowItTurnBy89()
    {
        openPage();
        const auto shape = addShape({-50, -50, 100, 100});
        view().select(shape, false);
        view().onSetRotationMode();
        QCOMPARE(view().rotateMode(), 1);
        // Pressed on the handle right of the centre (a press elsewhere leaves rotation mode;
        // Shift keeps the selection), released straight below the centre.
        press(at(shape->getHandle(4)), Qt::ShiftModifier);
        QCOMPARE(view().rotateMode(), 1);
        // No move is sent, so the angle comes from the press and the release alone. Geometrically
        // the way from right of the centre to below it is 90 degrees; the tracker's own arithmetic
        // gives the 89 expected here.
        release(at({0, 80}), Qt::ShiftModifier);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::RotationAngle), 89);
        QCOMPARE(view().rotateMode(), 0);
        QVERIFY(view().paintState.m_bOnlineRot);
    }

    // ---- Guides ----

    void aPressInTheTopRulerBandPullsAHorizontalGuide()
    {
        openPage();
        showRulerGuides();
        const Rect visible = view().visibleRect();
        // 20 units below the visible top edge lies in the top band, and 200 units from the left
        // keeps clear of the left one.
        const QPoint from = at({visible.minX() + 200, visible.minY() + 20});
        const double y = pageAt(from).y;
        press(from);
        QCOMPARE(page().getPageGridLinesCount(), 1);
        const std::shared_ptr<GridLine> guide = page().getCurrentActiveGridLine();
        QVERIFY(guide);
        QCOMPARE(guide->getGirddLine_Direction(), 0);
        QCOMPARE(guide->getGirddLine_Start_Point().y, y);
        // The flag is up only while the guide is being pulled: the release below lowers it.
        QVERIFY(designer().guideFlag);
        QCOMPARE(undoSteps(document()), 1);
        // The drag moves it; the release records the drag as one step.
        const QPoint to = from + QPoint(0, 120);
        dragTo(from + QPoint(0, 60));
        QCOMPARE(view().documentCursor(), pageview::toolsupport::kCursorGuideDragHorizontal);
        dragTo(to);
        release(to);
        QVERIFY(!designer().guideFlag);
        QCOMPARE(guide->getGirddLine_Start_Point().y, pageAt(to).y);
        // The band in which the guide can be grabbed is 10 units high, with the line in its
        // middle, and as wide as the view's bounds. It has to follow the line, or the pointer
        // would find the guide at its old place.
        QCOMPARE(guide->getGirddLineRect(),
                 Rect(view().bounds().minX(), pageAt(to).y - 5, view().bounds().width(), 10));
        // Pulling the guide out and dragging it are separate steps. The first undo takes it back
        // to where the press put it, the second removes it.
        QCOMPARE(undoSteps(document()), 2);
        view().onEditUndo();
        QCOMPARE(guide->getGirddLine_Start_Point().y, y);
        view().onEditUndo();
        QCOMPARE(page().getPageGridLinesCount(), 0);
    }

    void aGuideReleasedInItsRulerBandIsDeleted()
    {
        openPage();
        showRulerGuides();
        const Rect visible = view().visibleRect();
        const QPoint where = at({visible.minX() + 200, visible.minY() + 20});
        press(where);
        QCOMPARE(page().getPageGridLinesCount(), 1);
        // Released where it was pressed, so still inside the band. Without a move in between, the
        // release itself must notice this and delete the guide.
        release(where);
        QCOMPARE(page().getPageGridLinesCount(), 0);
        QVERIFY(!designer().guideFlag);
        // Pulled and deleted: two steps, and the first undo brings it back.
        view().onEditUndo();
        QCOMPARE(page().getPageGridLinesCount(), 1);
    }

    void aVerticalGuideNudgedByTheArrowsKeepsItsBandCentred()
    {
        openPage();
        showRulerGuides();
        const Rect visible = view().visibleRect();
        const QPoint from = at({visible.minX() + 20, visible.minY() + 200});
        press(from);
        // The 150 units carry the guide out of the left band, where a release would delete it.
        dragTo(from + QPoint(150, 0));
        release(from + QPoint(150, 0));
        const std::shared_ptr<GridLine> guide = page().getCurrentActiveGridLine();
        QVERIFY(guide);
        QCOMPARE(guide->getGirddLine_Direction(), 1);
        const double x = guide->getGirddLine_Start_Point().x;
        const int counts = undoSteps(document());
        QTest::keyClick(&view(), Qt::Key_Right);
        // One arrow key at 100 % is one unit. Start, end and grab band are stored separately and
        // have to move together, so each is checked.
        QCOMPARE(guide->getGirddLine_Start_Point().x, x + 1);
        QCOMPARE(guide->getGirddLine_End_Point().x, x + 1);
        QCOMPARE(guide->getGirddLineRect().midX(), x + 1);
        QCOMPARE(guide->getGirddLineRect().width(), 10.0);
        QCOMPARE(undoSteps(document()), counts + 1);
        // Up and down leave a vertical guide where it is.
        QTest::keyClick(&view(), Qt::Key_Up);
        QCOMPARE(guide->getGirddLine_Start_Point().x, x + 1);
        // Hovering it shows the vertical guide cursor.
        hover(at({x + 1, 0}));
        QCOMPARE(view().documentCursor(), pageview::toolsupport::kCursorGuideVertical);
    }

    void snappingPullsAnEdgeWithinTheTolerance_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("snaps");
        // The tolerance is 5: one row lies a unit inside it and the other a unit outside.
        QTest::newRow("4 units above") << 4 << true;
        QTest::newRow("6 units above") << 6 << false;
    }
    void snappingPullsAnEdgeWithinTheTolerance()
    {
        QFETCH(int, distance);
        QFETCH(bool, snaps);
        openPage();
        designer().settings.snap = true;
        designer().settings.tolerance = 5;
        // This guide is built by hand, so its grab band has to be set as well; guideHitBand
        // derives it from the two end points.
        auto guide = std::make_shared<GridLine>();
        guide->setGirddLine_Start_Point({-300, 100});
        guide->setGirddLine_End_Point({300, 100});
        guide->setGirddLineRect(CSelectTool::guideHitBand(*guide));
        page().addActivePageGridLine(guide);
        // The odd width of 100.5 makes a side effect of the snap visible: a shape that snaps comes
        // out 100 wide, one that does not keeps 100.5.
        const auto shape = addShape({-50.25, -50, 100.5, 100});
        view().select(shape, false);
        // Moved down so that its bottom lies the distance above the guide.
        const QPoint from = at({0, 0});
        press(from);
        // The bottom starts at 50 and the guide is at 100. For a distance of 4 the drag is 46 and
        // the bottom reaches 96, from where it is pulled to 100 and the top lands on 0. For 6 the
        // drag is 44, the bottom stays at 94 and the top at -6.
        dragTo(from + QPoint(0, 50 - distance));
        release(from + QPoint(0, 50 - distance));
        if (snaps)
            QCOMPARE(shape->getPosition(), Rect(-50.25, 0, 100, 100));
        else
            QCOMPARE(shape->getPosition(), Rect(-50.25, double(-distance), 100.5, 100));
    }

    void arrowsNudgeTheSelectionByOneScreenPixel()
    {
        openPage();
        const auto shape = addShape({-50, -50, 100, 100});
        view().select(shape, false);
        view().doZoomIn();
        const float zoom = view().zoomScale();
        QVERIFY(zoom > 1.0f);
        QTest::keyClick(&view(), Qt::Key_Down);
        // One screen pixel is 1 / zoom page units; at a zoom of 1.25 that would be 0.8. The
        // expected value passes through float because the comparison is exact and the nudged
        // position has only float precision.
        QCOMPARE(shape->getPosition(),
                 Rect(-50, double(float(-50.0 + 1.0 / double(zoom))), 100, 100));
        QCOMPARE(CSelectTool::selectMode, int(CSelectTool::kModeMove));
        view().onEditUndo();
        QCOMPARE(shape->getPosition(), Rect(-50, -50, 100, 100));
    }

    // ---- Press and release of the view ----

    void anEmptiedTextDisappearsAtTheNextPressAsOneStep()
    {
        openPage();
        // No text is ever set on this object, which is what makes it an empty one.
        auto empty = std::make_shared<CPaintText>(Rect(-100, -100, 80, 30));
        auto full = std::make_shared<CPaintText>(Rect(50, 50, 80, 30));
        full->setTextString(QStringLiteral("Holiday"));
        document().Add(empty, false);
        document().Add(full, false);
        const int counts = undoSteps(document());
        // Bare page, away from both texts: the press has to clear the empty text without touching
        // it.
        press(at({200, -150}));
        release(at({200, -150}));
        QCOMPARE(document().getObjects(), undo::PaintObjList{full});
        QVERIFY(full->m_bTrackerStart);
        QCOMPARE(undoSteps(document()), counts + 1);
        QVERIFY(document().isDocumentEdited());
        view().onEditUndo();
        // The undo brings the text back at its old index, in front of the other one. The order
        // matters because it is also the stacking order.
        QCOMPARE(document().getObjects(), (undo::PaintObjList{empty, full}));
    }

    void commandEqualsIsTheZoomInButton()
    {
        openPage();
        // Qt reports the Command key as ControlModifier on macOS. The fake toolbar counts the
        // clicks, so the second key press, without the modifier, must leave the count at 1.
        QTest::keyClick(&view(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(panels->toolbar->zoomInClicks, 1);
        QTest::keyClick(&view(), Qt::Key_Equal);
        QCOMPARE(panels->toolbar->zoomInClicks, 1);
    }

    void theWheelZoomsASelectedPhotoInsteadOfScrolling()
    {
        openPage();
        auto photo = photoFrame({-100, -100, 200, 150});
        document().Add(photo, false);
        paint();
        const QPoint over = at({0, 0});
        // One notch of a common wheel: 120 as the angle and no pixel distance. The result tells
        // whether the event was used.
        const auto wheel = [this, &over] {
            QWheelEvent event(over, view().mapToGlobal(over), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&view(), &event);
            return event.isAccepted();
        };
        // Not selected: the view passes the wheel on to its scroll view.
        QVERIFY(!wheel());
        QCOMPARE(photo->getShapeRect(), Rect());
        // Selected: the picture zooms inside the frame (its crop starts as the whole frame) and
        // nothing scrolls.
        view().select(photo, false);
        QVERIFY(wheel());
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 200, 150));
    }

    // ---- Drag feedback ----

    void onlyTheUpperOfTwoOverlappingFramesIsHighlighted()
    {
        openPage();
        auto lower = photoFrame({-100, -100, 200, 150});
        auto upper = photoFrame({-50, -50, 200, 150});
        document().Add(lower, false);
        document().Add(upper, false);
        // The point lies in both frames, and the one added last is on top.
        QCOMPARE(view().draggingUpdated(pageview::DragSource::Gallery, {0, 0}), 15);
        QVERIFY(upper->m_bDragOnPhoto);
        QVERIFY(!lower->m_bDragOnPhoto);
        QCOMPARE(dragCursor(), Qt::ClosedHandCursor);
        // The page drawing frames the highlighted photo in green, 5 units outside it.
        const Rect canvas = document().getCanvasRect();
        const QImage image = view().renderPage(canvas, 1.0f);
        // Page coordinates become image pixels by taking off the canvas origin. The frame's right
        // edge is at -50 + 200 = 150, so the pixel looked at is x = 155 on the page, at y = 0.
        const QColor frame = image.pixelColor(int(upper->getPosition().maxX() + 5 - canvas.x()),
                                              int(0 - canvas.y()));
        QCOMPARE(frame, QColor(0, 255, 0));
        // The flag was still set before the page was drawn: drawing uses the highlight up, so it
        // has to be checked before renderPage().
        QVERIFY(!upper->m_bDragOnPhoto);
        // Ends the drag and takes its cursor off again. The override cursor belongs to the whole
        // application and would otherwise still be there in the next test.
        view().draggingExited();
    }

    void ofThreeFramesTheTopAndTheBottomAreHighlighted()
    {
        openPage();
        auto bottom = photoFrame({-100, -100, 200, 150});
        auto middle = photoFrame({-80, -80, 200, 150});
        auto top = photoFrame({-60, -60, 200, 150});
        // All three frames contain the point (0, 0), and the order of adding is the order from
        // bottom to top.
        for (const auto& frame : {bottom, middle, top})
            document().Add(frame, false);
        // Through the view's drag-move event, as the drag-and-drop system hands it over (the
        // application passes drag moves on only while a drag of its own runs).
        QMimeData data;
        data.setData(QString::fromLatin1(QUBDrawView::kCoverDragType), QByteArray("3"));
        QDragMoveEvent move(at({0, 0}), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // event() is protected in QWidget but public in QObject. The cast makes the call possible,
        // and being virtual it still reaches the view's own handler.
        static_cast<QObject&>(view()).event(&move);
        QVERIFY(move.isAccepted());
        QVERIFY(top->m_bDragOnPhoto);
        QVERIFY(!middle->m_bDragOnPhoto);
        QVERIFY(bottom->m_bDragOnPhoto);
        // Off the frames every highlight is cleared.
        view().draggingUpdated(pageview::DragSource::Gallery, {280, 180});
        QVERIFY(!top->m_bDragOnPhoto && !middle->m_bDragOnPhoto && !bottom->m_bDragOnPhoto);
        view().draggingExited();
    }

    void theDragSourceIsTheListThatClaimsIt()
    {
        openPage();
        QObject templates;
        QObject pages;
        QObject favourites;
        QObject gallery;
        // Plain QObjects are enough here because the source is recognised by the object's
        // identity. The fourth one is claimed by no panel and so counts as the gallery.
        panels->templates->list = &templates;
        panels->storyboard->pages = &pages;
        panels->storyboard->favouritesList = &favourites;
        QCOMPARE(QUBDrawView::dragSourceOf(&templates), pageview::DragSource::TemplateList);
        QCOMPARE(QUBDrawView::dragSourceOf(&pages), pageview::DragSource::AlbumPageStrip);
        QCOMPARE(QUBDrawView::dragSourceOf(&favourites), pageview::DragSource::FavouritesStrip);
        QCOMPARE(QUBDrawView::dragSourceOf(&gallery), pageview::DragSource::Gallery);
    }

    void dragFeedbackFollowsTheSourceAndTheGalleryMode()
    {
        openPage();
        auto photo = photoFrame({-100, -100, 200, 150});
        // Lies apart from the photo: (0, 0) is only inside the photo and (200, 100) only inside
        // the clip art. It is added first and is therefore the lower of the two.
        auto clipArt = photoFrame({150, 50, 100, 100});
        clipArt->m_nPaintImg = CPaintPhoto::kClipArt;
        document().Add(clipArt, false);
        document().Add(photo, false);
        // A page from the album strip never highlights a frame.
        view().draggingUpdated(pageview::DragSource::AlbumPageStrip, {0, 0});
        QVERIFY(!photo->m_bDragOnPhoto);
        // A mask onto a photo lying above a clip art: the photo is highlighted, and the clip art
        // the scan reaches afterwards shows the deny cursor.
        designer().galleryModeValue = 3;
        view().draggingUpdated(pageview::DragSource::Gallery, {0, 0});
        QVERIFY(photo->m_bDragOnPhoto);
        // The cursor and the highlight are separate results: the photo is marked, yet the cursor
        // comes from the clip art, although the pointer is not over it.
        QCOMPARE(dragCursor(), Qt::ForbiddenCursor);
        // Onto the clip art itself: denied.
        view().draggingUpdated(pageview::DragSource::Gallery, {200, 100});
        QVERIFY(!clipArt->m_bDragOnPhoto);
        QCOMPARE(dragCursor(), Qt::ForbiddenCursor);
        view().draggingExited();
        // Leaving has to remove the pushed cursor altogether, however many updates the drag had.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void aFrameOverAnEmptyPageIsDeniedUnlessItComesFromTheFavourites()
    {
        openPage();
        designer().galleryModeValue = 2;
        view().draggingUpdated(pageview::DragSource::Gallery, {0, 0});
        QCOMPARE(dragCursor(), Qt::ForbiddenCursor);
        // Mode and point are the same as before and only the source differs. The new cursor has to
        // replace the denying one from the previous update.
        view().draggingUpdated(pageview::DragSource::FavouritesStrip, {0, 0});
        QCOMPARE(dragCursor(), Qt::ClosedHandCursor);
        view().draggingExited();
    }
};

// The class is defined in this source file and not in a header, so the moc output for its Q_OBJECT
// has to be included below it.
JORV_QTEST_MAIN(ToolsTest)
#include "ToolsTest.moc"
