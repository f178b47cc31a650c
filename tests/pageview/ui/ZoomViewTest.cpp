// The page view base: zoom steps and limits, fitting, actual size, the centred frame, and the
// page transform as the user sees it in a shown scroll view.
#include "TestEnvironment.h"
#include "ViewFakes.h"

#include <QPainter>
#include <QScrollBar>
#include <QtTest>

using jorv::test::FakePageView;
using jorv::test::pixelAt;

namespace {

// A page view that paints the page white on a black desk, in page coordinates.
class PaintingPageView : public FakePageView {
protected:
    // The desk is filled while the painter still works in widget coordinates, which rect() uses.
    // After setTransform the units are those of the page, with the origin at its centre, so a 200
    // x 100 page is filled from (-100, -50) to (100, 50).
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setTransform(pageTransform());
        const platform::Size size = documentSize();
        painter.fillRect(QRectF(-size.width / 2, -size.height / 2, size.width, size.height),
                         Qt::white);
    }
};

} // namespace

class ZoomViewTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtOneHundredPercent()
    {
        QUBZoomView view;
        QCOMPARE(view.zoomScale(), 1.0f);
        QCOMPARE(view.documentSize(), (platform::Size{1.0, 1.0}));
    }

    void zoomInStepsByAQuarterUntilTwoHundredPercent()
    {
        jorv::test::PageWindow window(QSize(800, 600));
        window.view->setDocumentSize({1000.0, 800.0});
        // Setting the document size has already fitted the page to the window, so the scale is put
        // back to 1.0 before the steps. The spy is made after this call and counts the steps
        // alone.
        window.view->doZoomActualSize();
        QSignalSpy spy(window.view, &QUBZoomView::zoomChanged);
        // Each value is the one before times 1.25, exact in a float. The limit is tested before a
        // step and not after it: at 1.953125 the view is still under 2.0 and may step once more,
        // to 2.44140625, where canZoomIn turns false.
        const float expected[] = {1.25f, 1.5625f, 1.953125f, 2.44140625f};
        for (float zoom : expected) {
            QVERIFY(window.view->canZoomIn());
            window.view->doZoomIn();
            QCOMPARE(window.view->zoomScale(), zoom);
        }
        QVERIFY(!window.view->canZoomIn());
        window.view->doZoomIn();
        QCOMPARE(window.view->zoomScale(), 2.44140625f);
        QCOMPARE(spy.count(), 4);
        // The frame grew with the page: 1000 x 800 page units at 244 %.
        QCOMPARE(window.view->frame().size, (platform::Size{2441.40625, 1953.125}));
    }

    void zoomOutTakesFourteenStepsThenRefuses()
    {
        QUBZoomView view;
        int steps = 0;
        // The cap of 100 ends the loop if canZoomOut stays true, so that the step count fails
        // instead of the test hanging.
        while (view.canZoomOut() && steps < 100) {
            view.doZoomOut();
            ++steps;
        }
        QCOMPARE(steps, 14);
        // Each step multiplies by 0.8. After 13 steps the scale is 5.498 % and one more step is
        // allowed; after 14 it is 4.398 % and the view refuses.
        QVERIFY(qAbs(100.0f * view.zoomScale() - 4.398f) < 0.001f);
        const float last = view.zoomScale();
        view.doZoomOut();
        QCOMPARE(view.zoomScale(), last);
        QVERIFY(view.canZoomIn());
    }

    void zoomOutUndoesZoomIn()
    {
        QUBZoomView view;
        for (int i = 0; i < 3; ++i)
            view.doZoomIn();
        view.doZoomOut();
        view.doZoomOut();
        view.doZoomOut();
        QCOMPARE(view.zoomScale(), 1.0f);
    }

    // The result is the new length of the side that was changed, and 0 when neither was. For 2000
    // x 1000 into 600 x 900 the width stays and the height becomes 600 / 2 = 300; into 1400 x 300
    // the height stays and the width becomes 300 * 2 = 600.
    void persistRatio_data()
    {
        QTest::addColumn<QSizeF>("source");
        QTest::addColumn<QSizeF>("dest");
        QTest::addColumn<QSizeF>("expected");
        QTest::addColumn<int>("result");
        QTest::newRow("wide page, tall window: height shrinks")
            << QSizeF(2000, 1000) << QSizeF(600, 900) << QSizeF(600, 300) << 300;
        QTest::newRow("wide page, very wide window: width shrinks")
            << QSizeF(2000, 1000) << QSizeF(1400, 300) << QSizeF(600, 300) << 600;
        // The side cut here is the height: 100 / 3 = 33.33 loses its fraction, and 33 is both the
        // new height and the result.
        QTest::newRow("width truncated")
            << QSizeF(3, 1) << QSizeF(100, 33.5) << QSizeF(100, 33) << 33;
        QTest::newRow("equal ratios unchanged")
            << QSizeF(200, 100) << QSizeF(400, 200) << QSizeF(400, 200) << 0;
        QTest::newRow("source without area unchanged")
            << QSizeF(0, 100) << QSizeF(400, 200) << QSizeF(400, 200) << 0;
        QTest::newRow("destination without area unchanged")
            << QSizeF(200, 100) << QSizeF(400, 0) << QSizeF(400, 0) << 0;
    }

    void persistRatio()
    {
        QFETCH(QSizeF, source);
        QFETCH(QSizeF, dest);
        QFETCH(QSizeF, expected);
        QFETCH(int, result);
        platform::Size d = platform::fromQt(dest);
        // d goes in as the box and comes out as the adapted size, so it can be compared only after
        // this call.
        QCOMPARE(QUBZoomView::persistRatio(platform::fromQt(source), d), result);
        QCOMPARE(platform::toQt(d), expected);
    }

    void fitToScreen_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("rulers");
        // Dividing by 1.1 leaves a margin around the page. The three windows give the same zoom,
        // 0.2727, because each has room for 600 x 300 at the page's ratio of 2 to 1.
        QTest::addColumn<float>("zoom");
        // A 2000 x 1000 page. Rulers take 16 points off each side of the clip view.
        QTest::newRow("tall window fits by width")
            << QSize(600, 900) << false << 600.0f / 2000.0f / 1.1f;
        QTest::newRow("very wide window fits by height")
            << QSize(1400, 300) << false << 600.0f / 2000.0f / 1.1f;
        QTest::newRow("tall window with rulers")
            << QSize(616, 916) << true << 600.0f / 2000.0f / 1.1f;
    }

    void fitToScreen()
    {
        QFETCH(QSize, window);
        QFETCH(bool, rulers);
        QFETCH(float, zoom);
        jorv::test::PageWindow page(window, rulers);
        QVERIFY(QTest::qWaitForWindowExposed(page.scroll.get()));
        // No zoom call is needed, since setting the size fits the page to the clip view. That is
        // why the window has to be exposed, and so laid out, before this line.
        page.view->setDocumentSize({2000.0, 1000.0});
        QCOMPARE(page.view->zoomScale(), zoom);
        // The fitted page leaves no scroll bar behind.
        QVERIFY(!page.scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!page.scroll->verticalScrollBar()->isVisible());
        QCOMPARE(page.scroll->horizontalScrollBar()->maximum(), 0);
    }

    void fittedPageIsCentredAndFillsAboutNinetyOnePercent()
    {
        jorv::test::PageWindow page(QSize(600, 900), false, new PaintingPageView);
        QVERIFY(QTest::qWaitForWindowExposed(page.scroll.get()));
        QUBZoomView* view = page.view;
        view->setDocumentSize({2000.0, 1000.0});
        const QImage image = page.scroll->grab().toImage();
        // 600 / 1.1 = 545.45 points of page, centred: from 27.3 to 572.7, 272.7 points high.
        QCOMPARE(pixelAt(image, 300, 450), 0xFFFFFFu);
        // The samples lie one to three pixels to either side of the computed edges, so rounding an
        // edge to a pixel does not flip them. Half the page is 136.4 points high: 135 from the
        // centre is still page, 138 is desk.
        QCOMPARE(pixelAt(image, 29, 450), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, 571, 450), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, 25, 450), 0x000000u);
        QCOMPARE(pixelAt(image, 575, 450), 0x000000u);
        QCOMPARE(pixelAt(image, 300, 450 - 138), 0x000000u);
        QCOMPARE(pixelAt(image, 300, 450 + 138), 0x000000u);
        QCOMPARE(pixelAt(image, 300, 450 - 135), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, 300, 450 + 135), 0xFFFFFFu);
    }

    void actualSizeOfASmallPageIsCentredWithMargins()
    {
        jorv::test::PageWindow page(QSize(600, 400), false, new PaintingPageView);
        QVERIFY(QTest::qWaitForWindowExposed(page.scroll.get()));
        QUBZoomView* view = page.view;
        view->setDocumentSize({200.0, 100.0});
        view->doZoomActualSize();
        QCOMPARE(view->zoomScale(), 1.0f);
        // The frame is the whole clip view; the page centre is its centre.
        QCOMPARE(view->frame(), (platform::Rect{0.0, 0.0, 600.0, 400.0}));
        QCOMPARE(view->geometry(), QRect(0, 0, 600, 400));
        // Page (0, 0) lies at widget (300, 200), so the page corner (-100, -50) is at (200, 150),
        // and toPage has to undo exactly that. The bounds are the same frame in page units, hence
        // -300 to 300 and -200 to 200.
        QCOMPARE(view->toWidget({0.0, 0.0}), (platform::Point{300.0, 200.0}));
        QCOMPARE(view->toWidget({-100.0, -50.0}), (platform::Point{200.0, 150.0}));
        QCOMPARE(view->toPage({200.0, 150.0}), (platform::Point{-100.0, -50.0}));
        QCOMPARE(view->bounds(), (platform::Rect{-300.0, -200.0, 600.0, 400.0}));
        const QImage image = page.scroll->grab().toImage();
        QCOMPARE(pixelAt(image, 201, 151), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, 398, 248), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, 198, 200), 0x000000u);
        QCOMPARE(pixelAt(image, 402, 200), 0x000000u);
        QCOMPARE(pixelAt(image, 300, 148), 0x000000u);
        QCOMPARE(pixelAt(image, 300, 252), 0x000000u);
    }

    void aPageLargerThanTheWindowScrolls()
    {
        jorv::test::PageWindow page(QSize(600, 400));
        QVERIFY(QTest::qWaitForWindowExposed(page.scroll.get()));
        page.view->setDocumentSize({2480.0, 3508.0});
        page.view->doZoomActualSize();
        QCOMPARE(page.view->frame().size, (platform::Size{2480.0, 3508.0}));
        QCOMPARE(page.view->bounds(), (platform::Rect{-1240.0, -1754.0, 2480.0, 3508.0}));
        QScrollBar* horizontal = page.scroll->horizontalScrollBar();
        QVERIFY(horizontal->maximum() > 0);
        QCOMPARE(page.view->pos(), QPoint(0, 0));
        horizontal->setValue(100);
        page.scroll->verticalScrollBar()->setValue(50);
        QCOMPARE(page.view->pos(), QPoint(-100, -50));
        // Zooming keeps the scroll position where the new frame allows it.
        page.view->doZoomOut();
        // At 0.8 the page still measures 1984 x 2806, far more than the clip view, so the offsets
        // 100 and 50 stay within the new scroll range.
        QCOMPARE(page.view->pos(), QPoint(-100, -50));
    }

    void zoomAtSizeOfNothingKeepsItsScale()
    {
        // Without a clip view there is nothing to fit into: no zoom of 0 or infinity.
        QUBZoomView view;
        view.setDocumentSize({500.0, 400.0});
        QCOMPARE(view.zoomScale(), 1.0f);
        view.setDocumentSize({0.0, 0.0});
        QCOMPARE(view.zoomScale(), 1.0f);
    }

    void scaleAndOriginOperations()
    {
        QUBZoomView view;
        view.setDocumentSize({100.0, 50.0});
        view.doZoomActualSize();
        // At scale 2 the 100 x 50 frame shows 50 x 25 page units, and centring puts the origin at
        // minus half of that, (-25, -12.5). Page (0, 0) then lies at 25 * 2 = 50 and 12.5 * 2 = 25
        // in the widget.
        view.setScale({2.0, 2.0});
        view.centerOriginInBounds();
        QCOMPARE(view.bounds(), (platform::Rect{-25.0, -12.5, 50.0, 25.0}));
        QCOMPARE(view.toWidget({0.0, 0.0}), (platform::Point{50.0, 25.0}));
        view.resetScaling();
        QCOMPARE(view.bounds().size, (platform::Size{100.0, 50.0}));
        // The origin becomes minus the rect's centre minus half the bounds: -5 - 50 = -55 and -10
        // - 25 = -35.
        view.centerOriginInRect({0.0, 0.0, 10.0, 20.0});
        QCOMPARE(view.bounds().origin, (platform::Point{-55.0, -35.0}));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included below it; without
// that the test class has no meta object to link with.
JORV_QTEST_MAIN(ZoomViewTest)
#include "ZoomViewTest.moc"
