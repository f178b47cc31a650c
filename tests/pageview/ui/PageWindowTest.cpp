// The page window and its page view driven as a user would: opening a page, drawing, keys,
// context menus, menu validation, update hints, the page bitmap, printing and the export entry.
#include "PageWindowFakes.h"

#include "pageview/paint/QUBPageExport.h"
#include "pageview/paint/QUBPagePrint.h"
#include "pageview/view/PageRoute.h"

#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "ZOrderRecorder.h"

#include "platform/BitmapContext.h"
#include "platform/ScrollView.h"
#include "platform/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>

using namespace jorv::test::pagewin;

namespace {

// Three squares of 100 units on a diagonal, with centres (-200, -100), (0, 0) and (200, 100) and
// gaps between them. A click or a pixel read at one centre belongs to that object alone, and
// several tests place empty spots and rubber bands by these gaps, so moving a square means
// checking those numbers too.
const platform::Rect kRectA{-250, -150, 100, 100};
const platform::Rect kRectB{-50, -50, 100, 100};
const platform::Rect kRectC{150, 50, 100, 100};

// The widget position of the middle of a page rectangle, cut to whole pixels. It goes through the
// view's present zoom and scroll place, so it must be worked out after the last zoom and not kept
// across one.
QPoint widgetPoint(const QUBDrawView& view, const platform::Rect& rect)
{
    const platform::Point p = view.toWidget(rect.mid());
    return QPoint(int(p.x), int(p.y));
}

// A picture file of one colour.
QString pictureFile(const QString& folder, const QString& name, QColor colour)
{
    // The format is named when saving, so the ending of the file name does not choose it. One flat
    // colour keeps its value however the picture is scaled into a photo's frame, which lets tests
    // compare single pixels.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

// The page printed into a PDF file and that file's first page rasterised (pdftoppm, 72 DPI); a
// null image when either fails.
QImage printedRaster(QUBDocument& document, QUBDrawView& view, const QString& pdfPath)
{
    // The print goes through the same entry the print panel uses, with 1 as the answer that
    // prints; 0 makes that call return false, as printingToAPdfPageWorks checks.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    QUBPagePrint print(document, &view);
    if (!print.printPanelDidEnd(printer, 1))
        return {};
    // Cuts the four characters of ".pdf" off, so the path must end that way. With -singlefile the
    // tool adds only ".png" and no page number: "plain.pdf" gives the prefix "plain" and the
    // picture "plain.png".
    const QString prefix = pdfPath.chopped(4);
    if (!jorv::test::runTool("pdftoppm",
                             {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                              QStringLiteral("-singlefile"), pdfPath, prefix}))
        return {};
    // A picture that cannot be loaded stays null through the conversion, so callers need to test
    // for null only. The fixed format lets two rasters be compared pixel by pixel.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The colour an image from renderPage has at a page point. The image starts at the canvas corner,
// so that corner is taken off before scaling: with a corner at (-300, -200) and zoom 1, the page
// point (-200, -100) is pixel (100, 100). The zoom must be the one the image was rendered with.
QColor pixelAt(const QImage& image, const QUBDrawView& view, const platform::Rect& canvas,
               const platform::Point& page, float zoom)
{
    Q_UNUSED(view);
    return image.pixelColor(int((page.x - canvas.x()) * zoom), int((page.y - canvas.y()) * zoom));
}

} // namespace

// Qt Test runs init before and cleanup after each test slot, so every test starts from a fresh
// album, designer and set of fakes. The page window is not opened by init but by the test through
// openPage, which leaves room to change the album or the designer first. Tests then drive the view
// with real key and mouse events or direct calls, and read the result from the document, the
// selection, rendered images and what the fakes recorded.
class PageWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, so that it also outlives it when the members are destroyed: the
    // page closes while the services it works with are still installed.
    std::unique_ptr<Environment> env;
    std::unique_ptr<PageWindow> window;
    // The objects added by addThreeShapes, shared with the document. Holding them here lets a test
    // compare by pointer and read a position even after a shape was taken off the page.
    std::vector<std::shared_ptr<CPaintShape>> shapes;

    // Opens a page from whatever the designer holds in docPath and newPage at this moment. Called
    // with a window already open, it would build the new one before the old one closes, so a test
    // that reopens a page resets the window first.
    void openPage()
    {
        window = std::make_unique<PageWindow>(*env);
        // Showing a window only asks the window system for it. Waiting until it is exposed lets
        // the test send events to a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
    }

    void addThreeShapes()
    {
        // The order here is the order on the page: Tab, undo and rubber band tests expect red,
        // blue, green as objects 0, 1 and 2.
        shapes = {colouredShape(kRectA, platform::Color(1, 0, 0)),
                  colouredShape(kRectB, platform::Color(0, 0, 1)),
                  colouredShape(kRectC, platform::Color(0, 0.5f, 0))};
        // Added this way the shapes leave no undo step behind: returnOutsideCropModeDoesNothing
        // expects a count of 0 after this helper.
        for (const auto& shape : shapes)
            window->document->Add(shape, false);
        // Drawn once, the shapes have their bitmaps and can move.
        window->view->renderPage(window->document->getCanvasRect(), 1.0f);
    }

private slots:
    void init() { env = std::make_unique<Environment>(); }
    void cleanup()
    {
        // The order matters. The window closes its document first, with all services still there;
        // then the test's own hold on the shapes goes. Tools live in a registry shared by all
        // tests, so one registered here must not reach the next test. The environment goes last,
        // since it uninstalls the services and destroys the undo manager.
        window.reset();
        shapes.clear();
        CDrawTool::removeAllTools();
        env.reset();
    }

    // ---- Opening a page window ----

    void newPageIsFilledSavedOnceAndTitled()
    {
        openPage();
        QUBDocument& document = *window->document;
        QVERIFY(document.getCanvasData() != nullptr);
        QCOMPARE(document.getCanvasSize(), platform::Size(600, 400));
        // Index 0 is the album's first page, which opening the window must have entered in the
        // list.
        const QString pageName = env->album.getPageNameFromLst(0);
        QVERIFY(!pageName.isEmpty());
        // Built by hand from project folder, project name and page name, so the check does not
        // depend on the album's own idea of the path. The test saves nothing itself: opening a new
        // page has to write the file.
        const QString pagePath = env->dir.filePath(QStringLiteral("Holiday/") + pageName
                                                   + QStringLiteral(".xpg"));
        QVERIFY2(QFile::exists(pagePath), qPrintable(pagePath));
        QCOMPARE(
            window->controller->window()->windowTitle(),
            QStringLiteral("Holiday : %1 -- Photo Book").arg(env->album.getPageNameForDisplay(0)));
        platform::ScrollView* scroll = window->controller->scrollView();
        QVERIFY(scroll->horizontalRuler() != nullptr && scroll->verticalRuler() != nullptr);
        QVERIFY(scroll->rulersVisible());
        // The view sends its undoable work to the document through this interface. The cast is
        // needed because the target is held as the interface and not as a document.
        QCOMPARE(window->view->getActionTarget(), static_cast<IUndoPageDocument*>(&document));
    }

    void onlyAChangeOfTheMainPageWindowRearrangesTheWindows()
    {
        openPage();
        QWidget* first = window->controller->window();
        QEvent activate(QEvent::WindowActivate);
        // Makes this window the main one before counting. Opening may already have arranged the
        // windows, so the test compares with the count taken after this point. The same event
        // object can be sent again, as sendEvent does not take it over.
        QCoreApplication::sendEvent(first, &activate);
        const int arranged = env->designer->rearranged;
        // A click on the toolbar hands the activation back to the page window that stayed main:
        // its zoom and place stay as they are.
        QCoreApplication::sendEvent(first, &activate);
        QCOMPARE(env->designer->rearranged, arranged);
        // Another page window becoming main, then the first again: one arrangement each.
        PageWindow second(*env);
        // The second window lives on the stack and closes at the end of the test, before cleanup
        // closes the first.
        QCoreApplication::sendEvent(second.controller->window(), &activate);
        QCOMPARE(env->designer->rearranged, arranged + 1);
        QCoreApplication::sendEvent(first, &activate);
        QCOMPARE(env->designer->rearranged, arranged + 2);
        // Hidden, the main window resigns; shown and activated again, it is main once more.
        first->hide();
        // Showing the window is not enough for the count below; the activation that follows makes
        // it main again. That gives the third arrangement, after the second window's and the
        // return to the first.
        first->show();
        QCoreApplication::sendEvent(first, &activate);
        QCOMPARE(env->designer->rearranged, arranged + 3);
    }

    void openedPageReadsItsFile()
    {
        openPage();
        // The path is read from the album while the page is open and kept as a copy, since the
        // window is closed next.
        const QString pagePath = env->album.getActiveAlbumPage(0)->pageFilePath();
        // Closes the new page before it is opened again from its file, so the two are never open
        // together.
        window.reset();
        // Both values are read when the page window is built, so they must be set before openPage.
        env->designer->newPage = false;
        env->designer->docPath = pagePath;
        openPage();
        QCOMPARE(window->document->fileName(), pagePath);
        QCOMPARE(window->document->getCanvasSize(), platform::Size(600, 400));
    }

    void routeFindsEachPagesOwnWindowAndView()
    {
        openPage();
        // Building a second window makes its document the current one, which is why currentView
        // below answers with the second view while viewOf still finds each page's own.
        PageWindow second(*env);
        QUBDocument* first = window->document.get();
        QCOMPARE(QUBDrawWindowController::of(first), window->controller);
        QCOMPARE(pageview::viewOf(first), window->view);
        QCOMPARE(pageview::viewOf(second.document.get()), second.view);
        // The second window made its page the current one.
        QCOMPARE(pageview::currentView(), second.view);
        // A document for which no window controller was ever made: the route has to answer null
        // for it.
        const QUBDocument withoutWindow;
        QCOMPARE(pageview::viewOf(&withoutWindow), nullptr);
        // Closed, the page has no window left to route to.
        first->close();
        QCOMPARE(first->getWindowController(), nullptr);
        QCOMPARE(QUBDrawWindowController::of(first), nullptr);
        QCOMPARE(pageview::viewOf(first), nullptr);
    }

    void firstResizeFitsSecondKeepsZoom()
    {
        openPage();
        QWidget* top = window->controller->window();
        // The fit is done by the first resize, which arrives through the event loop. Reading the
        // zoom earlier could give the value from before the fit.
        QTRY_VERIFY(!window->controller->firstResizePending());
        const float fitted = window->view->zoomScale();
        const platform::Size clip = window->view->superviewFrame().size;
        // Fitting leaves a margin by dividing by 1.1. A clip view of 800 x 600 would give 800 /
        // 600 / 1.1 = 1.21 by width and 600 / 400 / 1.1 = 1.36 by height. Either side is accepted
        // here, because the real clip size depends on the window's rulers and frame.
        QVERIFY(std::abs(fitted - float(clip.width) / 600.0f / 1.1f) < 0.01f
                || std::abs(fitted - float(clip.height) / 400.0f / 1.1f) < 0.01f);
        // Moves the zoom away from the fitted value. Without this step a second fit could land
        // near the old zoom and go unnoticed.
        window->view->doZoomIn();
        const float zoomed = window->view->zoomScale();
        const platform::Size before = window->view->superviewFrame().size;
        top->resize(top->width() + 120, top->height() + 80);
        // Once the clip view has its new size, the resize has been handled.
        QTRY_VERIFY(window->view->superviewFrame().size != before);
        QCOMPARE(window->view->zoomScale(), zoomed);
    }

    void theViewCoversTheClipViewWhenTheScrollersGo()
    {
        openPage();
        // The pending first fit must be over, or it would replace the zoom steps made below.
        QTRY_VERIFY(!window->controller->firstResizePending());
        QUBDrawView& view = *window->view;
        QWidget* clip = window->controller->scrollView()->viewport();
        // Zoomed in, the page scrolls; zoomed out again while the scrollers are still there, the
        // frame is laid out for the smaller clip view, which then grows as they go.
        for (int i = 0; i < 3; ++i)
            view.doZoomIn();
        // Proves that the page really became larger than the clip view; without a visible scroller
        // the rest of the test would show nothing.
        QTRY_VERIFY(window->controller->scrollView()->verticalScrollBar()->isVisible());
        for (int i = 0; i < 3; ++i)
            view.doZoomOut();
        QTRY_VERIFY(!window->controller->scrollView()->verticalScrollBar()->isVisible());
        // Lets the layout work that follows the vanishing scrollers run before the geometry is
        // read.
        QCoreApplication::processEvents();
        // Nothing of the clip view is left unpainted (the page window's black shows there).
        QVERIFY2(view.geometry().contains(clip->rect()),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                .arg(view.width())
                                .arg(view.height())
                                .arg(view.x())
                                .arg(view.y())
                                .arg(clip->width())
                                .arg(clip->height())));
    }

    void enhancementRunningOpensTheLastPhotoAndLeavesTheViewInactive()
    {
        openPage();
        // A real file, since the path handed to the other program is compared below.
        const QString picture = pictureFile(env->dir.path(), QStringLiteral("p.png"), Qt::red);
        auto photo = std::make_shared<CPaintPhoto>(kRectA);
        photo->setPhotoFileName(picture);
        window->document->Add(photo, false);
        window->view->select(photo, false);
        // Set beforehand, so that the last check tells whether becoming key has activated the
        // view.
        window->view->setActive(false);
        // Both conditions are set up before the window becomes key: the program is running, and
        // the designer is waiting for a picture to come back from it.
        env->programs->running.insert(QStringLiteral("Jorv Enhancement"));
        env->designer->awaitsEnhancement = true;
        window->controller->windowDidBecomeKey();
        // The size is checked first because front() of an empty list is undefined. The fake
        // registry records an opening as program name, a bar and the file.
        QCOMPARE(env->programs->opened.size(), std::size_t(1));
        QCOMPARE(env->programs->opened.front(), QStringLiteral("Jorv Enhancement|") + picture);
        QVERIFY(!window->view->isActive());
    }

    // ---- Drawing ----

    void cropModeDrawsOnlyTheCropPhotoAndTheCropRectangle()
    {
        openPage();
        QUBDocument& document = *window->document;
        // Plays the part of the crop rectangle: it is an ordinary blue shape on the page and is
        // named to the document further down.
        auto cropFrame = colouredShape(kRectB, platform::Color(0, 0, 1));
        auto other = colouredShape(kRectA, platform::Color(1, 0, 0));
        auto otherPhoto = std::make_shared<CPaintPhoto>(kRectC);
        otherPhoto->setPhotoFileName(
            pictureFile(env->dir.path(), QStringLiteral("g.png"), Qt::green));
        document.Add(other, false);
        document.Add(otherPhoto, false);
        document.Add(cropFrame, false);
        // At 100 % the view draws its marks (caption, lines) at the sizes of this render.
        window->view->doZoomActualSize();
        const platform::Rect canvas = document.getCanvasRect();
        // The normal picture comes first to show that the red shape and the green photo do get
        // drawn. Otherwise their absence in crop mode could just as well come from a failed
        // drawing.
        const QImage normal = window->view->renderPage(canvas, 1.0f);
        QCOMPARE(pixelAt(normal, *window->view, canvas, kRectA.mid(), 1.0f), QColor(Qt::red));
        QVERIFY(pixelAt(normal, *window->view, canvas, kRectC.mid(), 1.0f) != QColor(Qt::white));

        // The document learns its crop rectangle before the mode changes, so crop mode is never
        // drawn without one.
        document.m_CropRect = cropFrame;
        document.setEditMode(QUBDocument::kCropMode);
        const QImage crop = window->view->renderPage(canvas, 1.0f);
        // Crop mode shows no canvas either: what is not drawn shows the desk.
        const QColor desk = pixelAt(crop, *window->view, canvas, {0, 150}, 1.0f);
        // The desk colour is sampled at (0, 150), which lies below the middle square (it ends at y
        // = 50) and left of the third (it starts at x = 150). Nothing was placed there, so the
        // colour need not be written into the test.
        QCOMPARE(pixelAt(crop, *window->view, canvas, kRectB.mid(), 1.0f), QColor(Qt::blue));
        QCOMPARE(pixelAt(crop, *window->view, canvas, kRectA.mid(), 1.0f), desk);
        QCOMPARE(pixelAt(crop, *window->view, canvas, kRectC.mid(), 1.0f), desk);
        // Leaves crop mode and drops the extra hold on the shape before the window is closed.
        document.setEditMode(QUBDocument::kNormalMode);
        document.m_CropRect.reset();
    }

    void dropTargetFrameIsDrawnOnce()
    {
        openPage();
        auto photo = std::make_shared<CPaintPhoto>(kRectB);
        photo->setPhotoFileName(pictureFile(env->dir.path(), QStringLiteral("r.png"), Qt::red));
        window->document->Add(photo, false);
        // The mark a drag over the photo would leave; here it is set directly, without a drag.
        photo->m_bDragOnPhoto = true;
        window->view->doZoomActualSize();
        const platform::Rect canvas = window->document->getCanvasRect();
        // The frame runs 5 units outside the photo, 2 units wide at zoom 1.
        const platform::Point onFrame{kRectB.minX() - 5, kRectB.midY()};
        // Drawing uses the mark up: this render shows the green frame and clears the flag. On the
        // left the frame passes through x = -50 - 5 = -55, at half the photo's height.
        const QImage first = window->view->renderPage(canvas, 1.0f);
        QCOMPARE(pixelAt(first, *window->view, canvas, onFrame, 1.0f), QColor(0, 255, 0));
        QVERIFY(!photo->m_bDragOnPhoto);
        const QImage second = window->view->renderPage(canvas, 1.0f);
        QCOMPARE(pixelAt(second, *window->view, canvas, onFrame, 1.0f), QColor(Qt::white));
    }

    void anObjectThatCannotBeDrawnStaysOnThePage()
    {
        openPage();
        auto missing = std::make_shared<CPaintPhoto>(kRectA);
        // The file is never written, so the photo cannot load its picture. Rendering may leave it
        // undrawn but must not remove it from the page, or a missing file would cost the user an
        // object.
        missing->setPhotoFileName(env->dir.filePath(QStringLiteral("gone.png")));
        window->document->Add(missing, false);
        window->view->renderPage(window->document->getCanvasRect(), 1.0f);
        QCOMPARE(window->document->getObjects().size(), std::size_t(1));
    }

    // ---- Keys ----

    void tabWithEmptySelectionSelectsTheSecond()
    {
        openPage();
        addThreeShapes();
        // With nothing selected, Tab counts from the first object as if it were selected, and so
        // arrives at index 1.
        QTest::keyClick(window->view, Qt::Key_Tab);
        QCOMPARE(window->view->selection().size(), std::size_t(1));
        QCOMPARE(window->view->selection().front(), undo::PaintObjPtr(shapes[1]));
    }

    void tabOnASingleObjectKeepsIt()
    {
        openPage();
        auto only = colouredShape(kRectA, platform::Color(1, 0, 0));
        window->document->Add(only, false);
        // The next object after the only one is that object again, so the selection must neither
        // become empty nor hold it twice.
        QTest::keyClick(window->view, Qt::Key_Tab);
        QCOMPARE(window->view->selection(), undo::PaintObjList{only});
    }

    void shiftTabFromTheFirstSelectsTheLast()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        // Qt reports Shift+Tab as its own key, Backtab, with the shift modifier still set. Going
        // back from index 0 wraps round to the last object, index 2.
        QTest::keyClick(window->view, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->view->selection(), undo::PaintObjList{shapes[2]});
    }

    void deleteRemovesTheSelectionAndOneUndoRestoresIt()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[1], false);
        QTest::keyClick(window->view, Qt::Key_Backspace);
        QCOMPARE(window->document->getObjects(), (undo::PaintObjList{shapes[0], shapes[2]}));
        QVERIFY(window->view->selection().empty());
        window->view->onEditUndo();
        // The comparison includes the order: the deleted shape must return to its place in the
        // middle, since appending it at the end would change what lies in front of what.
        QCOMPARE(window->document->getObjects(),
                 (undo::PaintObjList{shapes[0], shapes[1], shapes[2]}));
    }

    void theToolbarsUndoAndRedoWorkInCropModeToo()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[1], false);
        // The deletion provides the one step that is undone and redone below.
        QTest::keyClick(window->view, Qt::Key_Backspace);
        // The toolbar's buttons follow the undo manager, not the menu's rules for crop mode.
        window->document->setEditMode(QUBDocument::kCropMode);
        // Actions are called by name, with the colon as part of it. The returned value says
        // whether the action was carried out, so true here means that crop mode did not block it.
        QVERIFY(window->view->performAction(QStringLiteral("onEditUndo:")));
        QCOMPARE(window->document->getObjects(),
                 (undo::PaintObjList{shapes[0], shapes[1], shapes[2]}));
        QVERIFY(window->view->performAction(QStringLiteral("onEditRedo:")));
        QCOMPARE(window->document->getObjects(), (undo::PaintObjList{shapes[0], shapes[2]}));
        window->document->setEditMode(QUBDocument::kNormalMode);
    }

    void undoBringsThePageFrontBehindTheFloatingPanels()
    {
        openPage();
        addThreeShapes();
        // A floating panel in front of the page window.
        QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        // Raises the panel to the floating level, so that the frame code treats it as a window
        // that belongs in front of the page.
        platform::WindowFrame::setLevel(&panel, platform::WindowFrame::kFloatingLevel);
        panel.show();
        QWidget* page = window->controller->window();
        jorv::test::ZOrderRecorder recorder;
        recorder.watch({page, &panel});
        window->view->select(shapes[1], false);
        QTest::keyClick(window->view, Qt::Key_Backspace);
        // With the page window already active, the raise made by undo brings no activation event,
        // so putting the panels back cannot rely on one.
        QApplication::setActiveWindow(page);
        QVERIFY(page->isActiveWindow());
        // Showing and activating the windows has raised them too; from here on only what undo does
        // is recorded.
        recorder.order.clear();
        // The page window is key already: undo raises it without an activation, and the panel
        // must come back in front of it (or the page's title bar covers the panels).
        window->view->onEditUndo();
        QCOMPARE(window->document->getObjects().size(), std::size_t(3));
        QVERIFY(!recorder.order.empty());
        // The last window raised ends up in front. The check after it makes sure that the page was
        // raised at all, since otherwise the panel being last would prove nothing.
        QCOMPARE(recorder.order.back(), &panel);
        QVERIFY(std::count(recorder.order.begin(), recorder.order.end(), page) >= 1);
    }

    void deleteWithNothingSelectedAndNoGuideDoesNothing()
    {
        openPage();
        addThreeShapes();
        const int counts = undoSteps(*window->document);
        // Here the Delete key is sent, where other tests use Backspace. Neither the objects nor
        // the number of undo steps may change, as an empty step would make the user's next undo
        // seem to do nothing.
        QTest::keyClick(window->view, Qt::Key_Delete);
        QCOMPARE(window->document->getObjects().size(), std::size_t(3));
        QCOMPARE(undoSteps(*window->document), counts);
    }

    void arrowsMoveTheSelectionAsOneUndoStep()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        // The second argument true adds to the selection; false replaces it. This leaves the first
        // and third shapes selected and the middle one out.
        window->view->select(shapes[2], true);
        // One screen pixel is one page unit at 100 %.
        window->view->doZoomActualSize();
        const int counts = undoSteps(*window->document);
        QTest::keyClick(window->view, Qt::Key_Right);
        // One key press moves each selected shape by one unit, the first from x = -250 to -249.
        // Two shapes move but the count rises by one, so a single undo has to put both back.
        QCOMPARE(shapes[0]->getPosition(), kRectA.offsetBy(1, 0));
        QCOMPARE(shapes[2]->getPosition(), kRectC.offsetBy(1, 0));
        QCOMPARE(undoSteps(*window->document), counts + 1);
        window->view->onEditUndo();
        QCOMPARE(shapes[0]->getPosition(), kRectA);
        QCOMPARE(shapes[2]->getPosition(), kRectC);
    }

    void arrowsWithNothingSelectedRecordNothing()
    {
        openPage();
        addThreeShapes();
        const int counts = undoSteps(*window->document);
        QTest::keyClick(window->view, Qt::Key_Left);
        QCOMPARE(undoSteps(*window->document), counts);
        QCOMPARE(shapes[0]->getPosition(), kRectA);
    }

    void returnOutsideCropModeDoesNothing()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        QTest::keyClick(window->view, Qt::Key_Return);
        QCOMPARE(window->document->getEditMode(), int(QUBDocument::kNormalMode));
        // An absolute 0 and not a comparison: neither adding the shapes, selecting one nor
        // pressing Return may record a step.
        QCOMPARE(undoSteps(*window->document), 0);
        QCOMPARE(window->view->selection(), undo::PaintObjList{shapes[0]});
        QVERIFY(!env->designer->open);
    }

    void pageKeysTurnPages()
    {
        openPage();
        // One press back and two forward, so the expected counts 1 and 2 differ and exchanged keys
        // would be noticed.
        QTest::keyClick(window->view, Qt::Key_PageUp);
        QTest::keyClick(window->view, Qt::Key_PageDown);
        QTest::keyClick(window->view, Qt::Key_PageDown);
        QCOMPARE(env->designer->previousPage, 1);
        QCOMPARE(env->designer->nextPage, 2);
    }

    // ---- Mouse and context menus ----

    void metaClickOpensTheContextMenuWithoutAPress()
    {
        openPage();
        addThreeShapes();
        auto tool = std::make_unique<RecordingTool>();
        // The registry takes the tool over; the plain pointer stays good until cleanup removes all
        // tools, which is after its last use here.
        RecordingTool* recorder = tool.get();
        CDrawTool::registerTool(std::move(tool));
        // On macOS Qt's Meta modifier is the Control key, and Control with a click stands for a
        // right click there. Such a click has to open the menu without reaching the drawing tool.
        QTest::mouseClick(window->view, Qt::LeftButton, Qt::MetaModifier,
                          widgetPoint(*window->view, kRectB));
        QCOMPARE(recorder->presses, 0);
        QVERIFY(window->view->objectContextMenu()->isVisible());
        QCOMPARE(window->view->selection(), undo::PaintObjList{shapes[1]});
        // The open menu is put away so that the next click goes to the view and not to the menu.
        window->view->objectContextMenu()->hide();
        QTest::mouseClick(window->view, Qt::LeftButton, Qt::NoModifier,
                          widgetPoint(*window->view, kRectA));
        // The plain click is counted, which shows that the recording tool was in use all along and
        // that the 0 above means something.
        QCOMPARE(recorder->presses, 1);
    }

    void rightClickOnEmptyPageWithEmptyPasteboardShowsNoMenu()
    {
        openPage();
        addThreeShapes();
        // The clipboard belongs to the whole process, so anything left there by an earlier test
        // has to go first.
        QApplication::clipboard()->clear();
        window->view->select(shapes[0], false);
        // The middle of this rectangle is (5, 125), below the middle square and left of the third,
        // so the click meets no object. It still clears the selection, although no menu opens.
        QTest::mouseClick(window->view, Qt::RightButton, Qt::NoModifier,
                          widgetPoint(*window->view, {0, 120, 10, 10}));
        QVERIFY(!window->view->objectContextMenu()->isVisible());
        QVERIFY(window->view->selection().empty());
    }

    void rightClickOnAnUnselectedObjectSelectsItAlone()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        window->view->select(shapes[1], true);
        // The third shape is not part of the two selected, so the click replaces that selection
        // instead of adding to it.
        QTest::mouseClick(window->view, Qt::RightButton, Qt::NoModifier,
                          widgetPoint(*window->view, kRectC));
        QCOMPARE(window->view->selection(), undo::PaintObjList{shapes[2]});
        QVERIFY(window->view->objectContextMenu()->isVisible());
        window->view->objectContextMenu()->hide();
        // On a selected object of a multiple selection the selection stays.
        window->view->select(shapes[0], true);
        QTest::mouseClick(window->view, Qt::RightButton, Qt::NoModifier,
                          widgetPoint(*window->view, kRectA));
        // The selection keeps the order of selecting and not the page order: the third shape was
        // first, the first one was added later.
        QCOMPARE(window->view->selection(), (undo::PaintObjList{shapes[2], shapes[0]}));
        window->view->objectContextMenu()->hide();
    }

    void commandClickTogglesTheSelection()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        // Qt's Control modifier is the Command key on macOS. The first such click adds the third
        // shape; the second, on a shape already selected, takes that one out and leaves the rest.
        QTest::mouseClick(window->view, Qt::LeftButton, Qt::ControlModifier,
                          widgetPoint(*window->view, kRectC));
        QCOMPARE(window->view->selection(), (undo::PaintObjList{shapes[0], shapes[2]}));
        QTest::mouseClick(window->view, Qt::LeftButton, Qt::ControlModifier,
                          widgetPoint(*window->view, kRectA));
        QCOMPARE(window->view->selection(), undo::PaintObjList{shapes[2]});
    }

    void dragMovesTheSelectionAsOneStep()
    {
        openPage();
        addThreeShapes();
        QUBDrawView& view = *window->view;
        const QPoint from = widgetPoint(view, kRectB);
        const QPoint to = from + QPoint(40, 0);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
        // The move is sent by hand so that it carries the left button as held down, which tells a
        // drag from a plain move. The button that caused the event is none, as always for moves.
        QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
        // Only the direction is checked, because 40 widget pixels are a different page distance at
        // each zoom: at 1.25 they are 32 units. The undo, however, must give back the exact
        // rectangle.
        QVERIFY(shapes[1]->getPosition().x() > kRectB.x());
        view.onEditUndo();
        QCOMPARE(shapes[1]->getPosition(), kRectB);
    }

    // ---- Menu validation and swapping ----

    void equalSpacingIsDisabledInCropMode()
    {
        openPage();
        addThreeShapes();
        for (const auto& shape : shapes)
            window->view->select(shape, true);
        QAction item;
        item.setObjectName(QStringLiteral("onEqualHorizontalSpace:"));
        // Allowed first in normal mode with three shapes selected, so the refusal below can only
        // come from crop mode.
        QVERIFY(window->view->validateMenuItem(item));
        window->document->setEditMode(QUBDocument::kCropMode);
        QVERIFY(!window->view->validateMenuItem(item));
        // Validation also sets the state of the menu item itself, and does not merely return its
        // answer.
        QVERIFY(!item.isEnabled());
        // Zooming stays allowed, so crop mode does not simply turn off every command.
        item.setObjectName(QStringLiteral("onZoomIn:"));
        QVERIFY(window->view->validateMenuItem(item));
        window->document->setEditMode(QUBDocument::kNormalMode);
    }

    void swapIsOfferedOnlyForTwoPhotosOfDifferentFiles_data()
    {
        QTest::addColumn<QString>("fileB");
        QTest::addColumn<int>("kindB");
        QTest::addColumn<bool>("offered");
        QTest::newRow("two photos") << "b.png" << int(CPaintPhoto::kPhoto) << true;
        // Against "a.png" this differs only in case. It counts as the same file, and swapping a
        // picture with itself would change nothing.
        QTest::newRow("same file, other case") << "A.PNG" << int(CPaintPhoto::kPhoto) << false;
        QTest::newRow("a clip art") << "b.png" << int(CPaintPhoto::kClipArt) << false;
    }

    void swapIsOfferedOnlyForTwoPhotosOfDifferentFiles()
    {
        QFETCH(QString, fileB);
        QFETCH(int, kindB);
        QFETCH(bool, offered);
        openPage();
        auto a = std::make_shared<CPaintPhoto>(kRectA);
        // These paths need not exist: the offer depends on the names and the kinds of the objects,
        // not on loaded pictures.
        a->setPhotoFileName(QStringLiteral("/pictures/a.png"));
        auto b = std::make_shared<CPaintPhoto>(kRectB);
        b->setPhotoFileName(QStringLiteral("/pictures/") + fileB);
        b->m_nPaintImg = kindB;
        window->document->Add(a, false);
        window->document->Add(b, false);
        window->view->select(a, false);
        window->view->select(b, true);
        QCOMPARE(window->view->validateAction(QStringLiteral("onEditSwapPhotos:")), offered);
        // Selecting with false leaves only one photo, and a swap needs two. This must hold for
        // every row of the table.
        window->view->select(a, false);
        QVERIFY(!window->view->validateAction(QStringLiteral("onEditSwapPhotos:")));
    }

    void oneUndoRestoresBothSwappedPictures()
    {
        openPage();
        const QString red = pictureFile(env->dir.path(), QStringLiteral("red.png"), Qt::red);
        const QString blue = pictureFile(env->dir.path(), QStringLiteral("blue.png"), Qt::blue);
        auto a = std::make_shared<CPaintPhoto>(kRectA);
        a->setPhotoFileName(red);
        auto b = std::make_shared<CPaintPhoto>(kRectB);
        b->setPhotoFileName(blue);
        window->document->Add(a, false);
        window->document->Add(b, false);
        window->view->select(a, false);
        window->view->select(b, true);
        // One command changes two objects, so both changes have to share one undo step; the single
        // undo below would otherwise restore only one of the photos.
        window->view->onEditSwapPhotos();
        QCOMPARE(a->getPhotoFileName(), blue);
        QCOMPARE(b->getPhotoFileName(), red);
        window->view->onEditUndo();
        QCOMPARE(a->getPhotoFileName(), red);
        QCOMPARE(b->getPhotoFileName(), blue);
    }

    // ---- Update hints, selection, undo ----

    void updateHints()
    {
        openPage();
        addThreeShapes();
        QUBDrawView& view = *window->view;
        view.select(shapes[0], false);
        view.select(shapes[1], true);
        // A copy, since the view may change its own list while it handles the update.
        const undo::PaintObjList selection = view.selection();
        // Hint 3 with a list equal to the selection leaves it as it is. With a list holding only
        // part of it, those objects drop out: {0, 1} with {1} given becomes {0}.
        view.onUpdate(nullptr, 3, &selection);
        QCOMPARE(view.selection(), selection);
        const undo::PaintObjList leaving{shapes[1]};
        view.onUpdate(nullptr, 3, &leaving);
        QCOMPARE(view.selection(), undo::PaintObjList{shapes[0]});
        const undo::PaintObjList empty;
        // Hint 2 with an empty list or none, and a hint number such as 7, must leave the selection
        // alone. The null list also shows that the view does not read it unchecked.
        view.onUpdate(nullptr, 2, &empty);
        view.onUpdate(nullptr, 2, nullptr);
        view.onUpdate(nullptr, 7, nullptr);
        QCOMPARE(view.selection(), undo::PaintObjList{shapes[0]});
    }

    void undoWithAnEmptyStackOnlyRedraws()
    {
        openPage();
        addThreeShapes();
        // Set up before the undo, so the repaint it asks for cannot be missed.
        QSignalSpy drawn(window->view, &QUBDrawView::pageDrawn);
        window->view->onEditUndo();
        QVERIFY(drawn.wait(2000));
        QCOMPARE(window->document->getObjects().size(), std::size_t(3));
        QCOMPARE(shapes[0]->getPosition(), kRectA);
    }

    void aZoomStepIsPaintedAgainOnceItsQuickPictureIsShown()
    {
        openPage();
        addThreeShapes();
        QUBDrawView& view = *window->view;
        // Two paints at one zoom give the shapes' outlines their copies.
        for (int i = 0; i < 2; ++i) {
            // An update only schedules a paint, and Qt merges several into one. Waiting for each
            // paint with a fresh spy makes sure there really are two.
            QSignalSpy drawn(&view, &QUBDrawView::pageDrawn);
            view.update();
            QVERIFY(drawn.wait(2000));
        }
        QSignalSpy drawn(&view, &QUBDrawView::pageDrawn);
        view.doZoomIn();
        // The quick picture from the old zoom's copies, then the exact one without being asked,
        // and then no more paints (a busy machine's window system may add one of its own first).
        QTRY_VERIFY_WITH_TIMEOUT(drawn.count() >= 2 && !view.paintState.rebuildWanted, 5000);
        // The count is taken once the picture is exact and must not grow during the next 100 ms; a
        // view that kept asking itself for repaints would fail here.
        const auto painted = drawn.count();
        QTest::qWait(100);
        QCOMPARE(drawn.count(), painted);
    }

    void rubberBandInCropModeStillClearsTheSelection()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        window->document->setEditMode(QUBDocument::kCropMode);
        // This band covers all three shapes, yet in crop mode it selects none of them and still
        // drops the old selection.
        window->view->selectWithInRect({-300, -200, 600, 400}, false);
        QVERIFY(window->view->selection().empty());
        window->document->setEditMode(QUBDocument::kNormalMode);
        // The band reaches from x = -300 to 60: the first two squares lie inside it, while the
        // third starts at 150 and stays out.
        window->view->selectWithInRect({-300, -200, 360, 400}, false);
        QCOMPARE(window->view->selection(), (undo::PaintObjList{shapes[0], shapes[1]}));
    }

    void setActionTargetWithNullKeepsTheOld()
    {
        openPage();
        IUndoPageDocument* target = window->view->getActionTarget();
        // The view must keep a target for its undoable work, so null is ignored rather than taken
        // as a way to clear it.
        window->view->setActionTarget(nullptr);
        QCOMPARE(window->view->getActionTarget(), target);
    }

    // ---- Page bitmap, printing, export ----

    void getImageLeavesOutGridSafeAreaAndSelection()
    {
        openPage();
        addThreeShapes();
        QUBDrawView& view = *window->view;
        // Everything that the bitmap must leave out is turned on first: grid, safe area, and an
        // active view with a selection.
        env->designer->grid = true;
        env->designer->safeArea = true;
        view.setActive(true);
        view.select(shapes[1], false);
        // Making the bitmap may need another zoom, no selection and no guide lines, but all of
        // these must be as before when getImage returns; the checks below cover each one.
        const float zoom = view.zoomScale();
        const QImage image = view.getImage();
        QVERIFY(!image.isNull());
        QCOMPARE(view.selection(), undo::PaintObjList{shapes[1]});
        QVERIFY(env->designer->grid && env->designer->safeArea);
        QCOMPARE(view.zoomScale(), zoom);
        // The same page without selection, rendered at the bitmap's zoom, is the same picture.
        view.select(nullptr, false);
        const QImage withLines = view.renderPage(window->document->getCanvasRect(), view.fitZoom());
        env->designer->grid = false;
        env->designer->safeArea = false;
        const QImage plain = view.renderPage(window->document->getCanvasRect(), view.fitZoom());
        // Sizes are compared first, so that a wrong zoom shows up as such and not as a mere
        // difference between pictures.
        QCOMPARE(image.size(), plain.size());
        QCOMPARE(image, plain);
        // Shown on screen, the centre lines are part of the page.
        QVERIFY(withLines != plain);
    }

    void printingToAPdfPageWorks()
    {
        openPage();
        addThreeShapes();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = env->dir.filePath(QStringLiteral("page.pdf"));
        printer.setOutputFileName(pdf);
        QUBPagePrint print(*window->document, window->view);
        QVERIFY(print.printPanelDidEnd(printer, 1));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file begins with these four characters, so more than an empty file has been
        // written.
        QVERIFY(file.read(4) == "%PDF");
        // At 300 DPI the page is 2 x 1.33 inches, or 144 x 96 points. It fits on the paper, so no
        // question about fitting may be asked.
        QVERIFY(env->alerts.records().empty());
        QVERIFY(!print.printPanelDidEnd(printer, 0));
    }

    void printingLeavesOutTheSelectionAndTheViewMarks()
    {
        if (!jorv::test::requireTool("pdftoppm",
                                     "rasterises the printed PDF pages (poppler-utils)"))
            return;
        openPage();
        addThreeShapes();
        // Centred on the page and large enough to count its pixels later: at 300 DPI it prints as
        // 57.6 x 43.2 points, which at 72 DPI makes about 2480 pixels.
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect{-120, -90, 240, 180});
        photo->setPhotoFileName(
            pictureFile(env->dir.path(), QStringLiteral("p.png"), QColor(200, 160, 40)));
        window->document->Add(photo, false);
        QUBDrawView& view = *window->view;
        // Printed before anything is selected or switched on, as the picture to compare with.
        const QImage plain = printedRaster(*window->document, view,
                                           env->dir.filePath(QStringLiteral("plain.pdf")));
        QVERIFY(!plain.isNull());

        view.setActive(true);
        view.select(photo, false);
        env->designer->grid = true;
        env->designer->safeArea = true;
        // The view shows the selection's outline and handles.
        QVERIFY(view.renderPage(window->document->getCanvasRect(), 1.0f)
                != view.renderFinalPage(window->document->getCanvasRect(), 1.0f));
        const QImage selected = printedRaster(*window->document, view,
                                              env->dir.filePath(QStringLiteral("selected.pdf")));
        QCOMPARE(view.selection(), undo::PaintObjList{photo});
        QCOMPARE(selected.size(), plain.size());
        // Counts the pixels in which any colour channel differs by more than 16, so small rounding
        // differences from rasterising do not matter, while an outline, a handle or a guide line
        // would.
        long differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                differing += std::abs(qRed(plain.pixel(x, y)) - qRed(selected.pixel(x, y))) > 16
                    || std::abs(qGreen(plain.pixel(x, y)) - qGreen(selected.pixel(x, y))) > 16
                    || std::abs(qBlue(plain.pixel(x, y)) - qBlue(selected.pixel(x, y))) > 16;
        QCOMPARE(differing, 0L);
        // The page itself is printed: the photo's colour is there.
        long photoPixels = 0;
        // Two blank pages would be equal as well. Counting pixels within 20 of the photo's colour
        // (200, 160, 40) shows that the content did reach the paper.
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QColor c = plain.pixelColor(x, y);
                photoPixels += std::abs(c.red() - 200) < 20 && std::abs(c.green() - 160) < 20
                    && std::abs(c.blue() - 40) < 20;
            }
        QVERIFY2(photoPixels > 1000, qPrintable(QString::number(photoPixels)));
    }

    void aPageLargerThanThePaperAsksToFit()
    {
        // Set before the page is opened. A low resolution makes the same 600 x 400 pixels a very
        // large page: 600 / 10 * 72 = 4320 by 400 / 10 * 72 = 2880 points.
        env->album.setDPI(10);
        openPage();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env->dir.filePath(QStringLiteral("large.pdf")));
        QUBPagePrint print(*window->document, window->view);
        // Preparing the view asks the question, and the environment's alert hook answers with the
        // default button, which here means fitting the page. Printing is a separate call below.
        const QUBPagePrint::Printable printable = print.printableView(printer);
        QCOMPARE(env->alerts.records().size(), std::size_t(1));
        QCOMPARE(env->alerts.records().front().request.textKey, QStringLiteral("IDS_IMAGEFIT"));
        QVERIFY(env->alerts.records().front().request.style == platform::AlertStyle::Question);
        QCOMPARE(env->alerts.records().front().request.titleKey, QStringLiteral("IDS_TITLE_PRINT"));
        // 600 pixels at 10 DPI are 4320 points, wider than high: the horizontal pagination fits.
        QCOMPARE(printable.horizontalPagination, QUBPagePrint::FitPagination);
        QVERIFY(QUBPagePrint::print(printer, printable));
    }

    void exportWithTheViewerRunningAndNoOpensNothing()
    {
        openPage();
        env->programs->running.insert(QStringLiteral("Jorv Viewer"));
        // While it lives, this hook answers in place of the environment's and keeps the records
        // itself, so the checks look at it and not at env->alerts.
        platform::AlertTestHook no(platform::Alert::AlternateReturn);
        pageview::pageexport::onExportImage(*window->document);
        QCOMPARE(no.records().size(), std::size_t(1));
        QCOMPARE(no.records().front().request.textKey, QStringLiteral("IDS_VIEWER_IS_RUNNING_MSG"));
        // The dialog must not even be created, which is stricter than not being run.
        QCOMPARE(env->dialogs->exportCreated, 0);
        QVERIFY(env->programs->isRunning(QStringLiteral("Jorv Viewer")));
        QVERIFY(env->programs->terminated.empty());
    }

    void exportWithTheViewerRunningAndYesQuitsItAndOpensTheDialog()
    {
        openPage();
        env->programs->running.insert(QStringLiteral("Jorv Viewer"));
        // No hook of its own: the environment's gives the default answer, which here agrees to
        // quit the viewer.
        pageview::pageexport::onExportImage(*window->document);
        QCOMPARE(env->programs->terminated.size(), std::size_t(1));
        QCOMPARE(env->dialogs->exportRuns, 1);
        // The designer keeps its own note that the viewer is running; it has to be cleared along
        // with the program.
        QVERIFY(!env->designer->viewerRunning);
    }

    // The viewer's user keeps it (its own quit question answered no): the export says why and
    // does not start.
    void exportWithAViewerThatStaysSaysWhyAndOpensNothing()
    {
        openPage();
        env->programs->running.insert(QStringLiteral("Jorv Viewer"));
        // Makes the fake viewer survive the request to quit: the request is still recorded, but
        // the program goes on running.
        env->programs->staying.insert(QStringLiteral("Jorv Viewer"));
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        pageview::pageexport::onExportImage(*window->document);
        // Two alerts in order: the question whether to quit the viewer, then the message that it
        // is still running. Only the last one's text is checked.
        QCOMPARE(yes.records().size(), std::size_t(2));
        QCOMPARE(yes.records().back().request.textKey, QStringLiteral("IDS_VIEWER_STILL_RUNNING"));
        QCOMPARE(env->programs->terminated.size(), std::size_t(1));
        QCOMPARE(env->dialogs->exportCreated, 0);
        QVERIFY(env->designer->viewerRunning);
    }

    // ---- Commands ----

    void fullScreenTogglesTheToolbarButtons()
    {
        openPage();
        // The same command goes in and out of full screen, so its effect depends on the designer's
        // present state. The toolbar's full screen button follows that state, while the other flag
        // is its opposite.
        window->view->processCommand(QUBDrawView::kFullScreenCommand);
        QVERIFY(env->designer->fullScreen);
        QVERIFY(env->toolbar->fullScreenButton);
        QVERIFY(!env->toolbar->fullScreenButtonsEnabled);
        window->view->processCommand(QUBDrawView::kFullScreenCommand);
        QVERIFY(!env->designer->fullScreen);
        QVERIFY(!env->toolbar->fullScreenButton);
        QVERIFY(env->toolbar->fullScreenButtonsEnabled);
    }

    void lassoModeWithAShapeSavesAndHandsNothingOver()
    {
        openPage();
        addThreeShapes();
        window->view->select(shapes[0], false);
        // A shape has no picture file to hand over, so the call returns false, starts no program
        // and leaves the view waiting for nothing.
        QVERIFY(!window->view->onLassoMode());
        QVERIFY(env->programs->launched.empty());
        QVERIFY(!window->view->awaitsEnhancement());
    }

    void lassoModeHandsThePhotoOverThroughTempfile()
    {
        openPage();
        const QString picture = pictureFile(env->dir.path(), QStringLiteral("hand.png"), Qt::red);
        auto photo = std::make_shared<CPaintPhoto>(kRectA);
        photo->setPhotoFileName(picture);
        window->document->Add(photo, false);
        window->view->select(photo, false);
        QVERIFY(window->view->onLassoMode());
        // The other program learns which picture to open from this file. It holds the bare path in
        // UTF-8, without a line end, so the whole content is compared.
        QFile tempfile(QDir(platform::Fs::scratchFolder()).filePath(QStringLiteral("tempfile")));
        QVERIFY(tempfile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(tempfile.readAll()), picture);
        // Neither the group nor other users may read the file, since the scratch folder may be
        // shared and the path tells about the user's pictures.
        QCOMPARE(tempfile.permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(env->programs->launched, std::vector<QString>{QStringLiteral("Jorv Enhancement")});
        QVERIFY(window->view->awaitsEnhancement());
    }

    void aFailedLaunchAlerts()
    {
        openPage();
        auto photo = std::make_shared<CPaintPhoto>(kRectA);
        photo->setPhotoFileName(pictureFile(env->dir.path(), QStringLiteral("x.png"), Qt::red));
        window->document->Add(photo, false);
        window->view->select(photo, false);
        // Only the launch fails; photo and selection are in order, so the false result and the
        // alert come from the launch alone.
        env->programs->launchWorks = false;
        QVERIFY(!window->view->onLassoMode());
        QCOMPARE(env->alerts.records().size(), std::size_t(1));
        QCOMPARE(env->alerts.records().front().request.textKey,
                 QStringLiteral("Could not launch Jorv Enhancement"));
        // A view left waiting after a failed launch would expect a picture that nobody is going to
        // send back.
        QVERIFY(!window->view->awaitsEnhancement());
    }
};

// The test class is declared in a source file and not in a header, so its generated meta-object
// code has to be included below, after the class is complete.
JORV_QTEST_MAIN(PageWindowTest)
#include "PageWindowTest.moc"
