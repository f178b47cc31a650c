// The page view's paint as the user sees it: rendered offscreen and probed pixel by pixel for the
// desk, canvas, numbered placeholders, quality triangles, trim bands, gutter and spine, bar code,
// rubber band and caption, and for what the paint changes (selection, panel, tool tips, flags).
#include "PaintFakes.h"
#include "TestEnvironment.h"

#include "pageobjects/CPaintShape.h"
#include "pageobjects/GridLine.h"
#include "platform/Strings.h"

#include <QtTest>

#include <chrono>

using namespace jorv::test::painttest;
using platform::Point;
using platform::Rect;

namespace {

constexpr QRgb kDesk = 0x8C8C8C;

QRgb rgb(const QColor& color)
{
    return color.rgb() & 0xFFFFFF;
}

// Close to the expected colour on every channel.
bool near(const QColor& actual, QColor expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Source-over of a colour at alpha on white.
QColor overWhite(double r, double g, double b, double alpha)
{
    const auto c = [alpha](double v) {
        return int(std::lround((v * alpha + (1.0 - alpha)) * 255.0));
    };
    return QColor(c(r), c(g), c(b));
}

const QColor kPhotoBlue(20, 60, 200);

} // namespace

class PageViewPainterTest : public QObject {
    Q_OBJECT

private slots:
    void desk_data();
    void desk();
    void deskCoversEveryPixelOfEveryDirtyRectangle();
    void canvasAndObjects();
    void aPaintHeldByItsCallerStaysAsItWas();
    void placeholdersAreNumberedInListOrder();
    void firstPlaceholderIsSelectedOnce();
    void numbersCloseUpWhenAPlaceholderIsFilled();
    void bandTurnsRedUnderAnObject_data();
    void bandTurnsRedUnderAnObject();
    void gutterSideFollowsThePage_data();
    void gutterSideFollowsThePage();
    void oddSpineStartsHalfAPixelLeft();
    void paintingMakesThePageMarginsTheAlbums();
    void trimToolTipsFollowTheToggle();
    void qualityTriangle_data();
    void qualityTriangle();
    void noTriangleWithoutSelection();
    void unselectedPoorPhotoKeepsItsTriangleOnly();
    void barCodeOnlyOnTheCover();
    void barCodePictureIsUpright();
    void cropModeOutlinesTheCanvas();
    void rubberBandAndCaption();
    void captionKeepsItsScreenSizeThroughZoomSteps();
    void centreLinesUnlessFromTemplate();
    void firstPaintOfANewPageShowsItInTheStoryboard();
    void pendingPanelRefreshIsConsumed();
    void guidesDrawnInNormalModeOnly();
    void aZoomStepsRepaintDrawsTheNewZoomExactly();
};

void PageViewPainterTest::desk_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("propertiesRunning");
    QTest::newRow("no document") << false << false;
    QTest::newRow("page properties changing") << true << true;
}

void PageViewPainterTest::desk()
{
    QFETCH(bool, withDocument);
    QFETCH(bool, propertiesRunning);
    Installed services;
    services.controller->propertiesRunning = propertiesRunning;
    PaintDocument document;
    document.objects.push_back(
        makePhoto({-200, -200, 400, 400}, solidBitmap(400, 400, kPhotoBlue)));
    PaintWindow window(document, {500, 400});
    if (!withDocument)
        window.view->document = nullptr;
    const QImage image = window.view->renderAll();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            QCOMPARE(rgb(image.pixelColor(x, y)), kDesk);
}

void PageViewPainterTest::deskCoversEveryPixelOfEveryDirtyRectangle()
{
    // Whole or partial paints at several zooms: each pixel fully desk grey, none blended at an
    // edge.
    Installed services;
    PaintDocument document;
    PaintWindow window(document, {500, 400});
    window.view->document = nullptr;
    for (int step = 0; step < 4; ++step) {
        for (const QRect& rect :
             {QRect(0, 0, 500, 400), QRect(13, 7, 211, 97), QRect(1, 2, 3, 4)}) {
            const QImage image = window.view->renderRect(rect.intersected(window.view->rect()));
            QImage desk(image.size(), image.format());
            desk.fill(PageViewPainter::deskColor().toQColor());
            QCOMPARE(image, desk);
        }
        window.view->doZoomIn();
    }
}

namespace {

// A 600 x 400 page with one blue photo at its upper left, shown at zoom 1 in an 800 x 600 window.
struct OnePhotoPage {
    OnePhotoPage()
    {
        document.objects.push_back(
            makePhoto({-250, -150, 200, 100}, solidBitmap(200, 100, kPhotoBlue)));
        window.view->doZoomActualSize();
    }
    Installed services;
    PaintDocument document{{600, 400}};
    PaintWindow window{document, {800, 600}};
};

} // namespace

void PageViewPainterTest::canvasAndObjects()
{
    OnePhotoPage page;
    PaintWindow& window = page.window;
    const QImage image = window.view->renderAll();
    QVERIFY(near(pixelAtPage(image, *window.view, {100, 100}), Qt::white));
    QVERIFY(near(pixelAtPage(image, *window.view, {-150, -100}), kPhotoBlue));
    QCOMPARE(rgb(pixelAtPage(image, *window.view, {-320, 0})), kDesk);
    // The widget shows the same picture through its paint event.
    const QImage shown = window.view->grab().toImage();
    QVERIFY(near(pixelAtPage(shown, *window.view, {-150, -100}), kPhotoBlue));
}

void PageViewPainterTest::aPaintHeldByItsCallerStaysAsItWas()
{
    // Paints draw into the image of the paint before once nobody holds it any more; one still
    // held keeps its picture while the next paint shows the page as it is now.
    OnePhotoPage page;
    PaintWindow& window = page.window;
    CPaintObj& photo = *page.document.objects.front();
    window.view->renderAll();
    const QImage held = window.view->renderAll();
    const QImage before = held.copy();
    photo.setPosition({50, 50, 200, 100});
    const QImage moved = window.view->renderAll();
    QCOMPARE(held, before);
    QVERIFY(near(pixelAtPage(held, *window.view, {-150, -100}), kPhotoBlue));
    QCOMPARE(rgb(pixelAtPage(moved, *window.view, {-150, -100})), rgb(Qt::white));
    QVERIFY(near(pixelAtPage(moved, *window.view, {150, 100}), kPhotoBlue));
    // Released, the next paints of the same size show the page as it is.
    photo.setPosition({-250, -150, 200, 100});
    window.view->renderAll();
    QCOMPARE(window.view->renderAll(), before);
}

namespace {

// Three placeholder frames, then a photo and a clip art that carry no marks.
const Rect kFrames[] = {{-280, -180, 160, 160}, {-80, -180, 160, 160}, {120, -180, 160, 160}};

void addPlaceholders(PaintDocument& document)
{
    for (const Rect& frame : kFrames)
        document.objects.push_back(
            makePhoto(frame, solidBitmap(160, 160, kPhotoBlue), "/opt/jorv/H.jpg"));
    document.objects.push_back(makePhoto({-280, 20, 160, 160}, solidBitmap(160, 160, kPhotoBlue)));
    document.objects.push_back(
        makePhoto({-80, 20, 160, 160}, solidBitmap(160, 160, kPhotoBlue), "/opt/jorv/V.jpg", 1));
}

// The mark around a frame's centre at zoom 1 (circle and number).
QImage markOf(const QImage& image, const QUBZoomView& view, const Rect& frame)
{
    const Point c = view.toWidget(frame.mid());
    return image.copy(int(c.x) - 20, int(c.y) - 20, 44, 40);
}

int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 80;
    return count;
}

} // namespace

void PageViewPainterTest::placeholdersAreNumberedInListOrder()
{
    Installed services;
    PaintDocument document({600, 400});
    addPlaceholders(document);
    PaintWindow window(document, {800, 600});
    window.view->doZoomActualSize();
    const QImage image = window.view->renderAll();
    const PaintView& view = *window.view;
    for (const Rect& frame : kFrames) {
        // A white disc of 36 points around the centre, the number in it.
        QVERIFY(near(pixelAtPage(image, view, {frame.midX() - 12, frame.midY()}), Qt::white));
        QVERIFY(near(pixelAtPage(image, view, {frame.midX() - 12, frame.midY() + 12}), Qt::white));
        QVERIFY(near(pixelAtPage(image, view, {frame.midX() - 22, frame.midY()}), kPhotoBlue));
        QVERIFY(darkPixels(markOf(image, view, frame)) > 20);
    }
    // Three different numbers.
    QVERIFY(markOf(image, view, kFrames[0]) != markOf(image, view, kFrames[1]));
    QVERIFY(markOf(image, view, kFrames[1]) != markOf(image, view, kFrames[2]));
    // No mark on the photo or the clip art.
    QVERIFY(near(pixelAtPage(image, view, {-200 - 12, 100}), kPhotoBlue));
    QVERIFY(near(pixelAtPage(image, view, {0 - 12, 100}), kPhotoBlue));
}

void PageViewPainterTest::firstPlaceholderIsSelectedOnce()
{
    Installed services;
    PaintDocument document({600, 400});
    addPlaceholders(document);
    PaintWindow window(document, {800, 600});
    window.view->state.m_bSelPhotoA = true;
    window.view->renderAll();
    QCOMPARE(window.view->selected.size(), size_t(1));
    QCOMPARE(window.view->selected.front(), document.objects.front());
    QVERIFY(!window.view->state.m_bSelPhotoA);
    // Consumed: the next paint selects nothing.
    window.view->selected.clear();
    window.view->renderAll();
    QVERIFY(window.view->selected.empty());
}

void PageViewPainterTest::numbersCloseUpWhenAPlaceholderIsFilled()
{
    Installed services;
    PaintDocument document({600, 400});
    addPlaceholders(document);
    PaintWindow window(document, {800, 600});
    window.view->doZoomActualSize();
    const QImage before = window.view->renderAll();
    const QImage one = markOf(before, *window.view, kFrames[0]);
    const QImage two = markOf(before, *window.view, kFrames[1]);
    static_cast<CPaintPhoto&>(*document.objects.front()).setPhotoFileName("/photos/filled.jpg");
    window.view->state.m_bSelPhotoA = true;
    const QImage after = window.view->renderAll();
    QCOMPARE(markOf(after, *window.view, kFrames[1]), one);
    QCOMPARE(markOf(after, *window.view, kFrames[2]), two);
    QVERIFY(near(pixelAtPage(after, *window.view, {kFrames[0].midX() - 12, kFrames[0].midY()}),
                 kPhotoBlue));
    // The frame now numbered 1 is the one selected.
    QCOMPARE(window.view->selected.back(), document.objects.at(1));
}

namespace {

// A 600 x 400 page at zoom 1 with margins 40 (sides) and 30 (top and bottom), gutter half 25.
struct BandPage {
    explicit BandPage(int index, bool cover = false)
    {
        CAlbumManager& album = *services.controller->album;
        album.setHasCoverPage(cover);
        album.setCenterMargin(25);
        for (int i = 0; i < index; ++i)
            album.addActiveDoc(nullptr, i);
        album.addActiveDoc(&document, index);
        document.canvas->setCanvasLeftMargin(40);
        document.canvas->setCanvasTopMargin(30);
        window = std::make_unique<PaintWindow>(document, QSize(800, 600));
        window->view->doZoomActualSize();
    }
    QColor at(const QImage& image, double x, double y) const
    {
        return pixelAtPage(image, *window->view, {x, y});
    }

    Installed services;
    PaintDocument document{{600, 400}};
    std::unique_ptr<PaintWindow> window;
};

} // namespace

void PageViewPainterTest::bandTurnsRedUnderAnObject_data()
{
    QTest::addColumn<Rect>("object");
    QTest::addColumn<bool>("red");
    QTest::newRow("overlapping the left band") << Rect(-280, -100, 100, 80) << true;
    QTest::newRow("inside the safe area") << Rect(-200, -100, 100, 80) << false;
    QTest::newRow("touching the band's edge") << Rect(-260, -100, 100, 80) << false;
}

void PageViewPainterTest::bandTurnsRedUnderAnObject()
{
    QFETCH(Rect, object);
    QFETCH(bool, red);
    // Index 0 of an album without cover, first page on the left: a left-hand page.
    BandPage page(0);
    page.document.objects.push_back(makePhoto(object, solidBitmap(100, 80, kPhotoBlue)));
    const QImage image = page.window->view->renderAll();
    const QColor band = red ? overWhite(1.0, 0.0, 0.0, 0.58) : overWhite(0.5, 0.5, 0.5, 0.78);
    QVERIFY2(near(page.at(image, -290, 150), band), qPrintable(page.at(image, -290, 150).name()));
    // Top and bottom bands are grey: the object reaches neither.
    QVERIFY(near(page.at(image, 0, -190), overWhite(0.5, 0.5, 0.5, 0.78)));
    QVERIFY(near(page.at(image, 0, 190), overWhite(0.5, 0.5, 0.5, 0.78)));
    QCOMPARE(page.window->view->state.m_leftRegion, Rect(-300, -200, 40, 400));
}

void PageViewPainterTest::gutterSideFollowsThePage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("leftHand");
    QTest::newRow("page 1, left-hand") << 0 << true;
    QTest::newRow("page 2, right-hand") << 1 << false;
}

void PageViewPainterTest::gutterSideFollowsThePage()
{
    QFETCH(int, index);
    QFETCH(bool, leftHand);
    BandPage page(index);
    const QImage image = page.window->view->renderAll();
    const double sign = leftHand ? 1.0 : -1.0;
    // The fold line on the canvas edge at the gutter; the shade next to it nine tenths of the way
    // from the light colour to the dark one.
    QCOMPARE(rgb(page.at(image, sign * 299.5, 0)), 0x000000u);
    QVERIFY2(near(page.at(image, sign * 297.5, 0), overWhite(0.5, 0.41, 0.41, 0.909), 4),
             qPrintable(page.at(image, sign * 297.5, 0).name()));
    // The shade fades toward the page's inside.
    QVERIFY(qGray(page.at(image, sign * 276.5, 0).rgb()) > 230);
    // Only the outer band is filled.
    QVERIFY(near(page.at(image, -sign * 290, 0), overWhite(0.5, 0.5, 0.5, 0.78)));
}

void PageViewPainterTest::oddSpineStartsHalfAPixelLeft()
{
    BandPage page(0, true);
    page.services.controller->album->setSpineWidth(15.0f);
    const QImage image = page.window->view->renderAll();
    // Flat album, first page on the left: the cover is a right-hand page, fold on the spine's
    // left edge at -7 (= 0 - (15 - 1) / 2).
    QCOMPARE(rgb(page.at(image, -7.5, 0)), 0x000000u);
    QCOMPARE(rgb(page.at(image, -6.5, 0)), 0x000000u);
    QVERIFY(qGray(page.at(image, -9.5, 0).rgb()) > 200);
}

void PageViewPainterTest::paintingMakesThePageMarginsTheAlbums()
{
    BandPage page(0);
    page.window->view->renderAll();
    QCOMPARE(page.services.controller->album->getAlbumLeftMargin(), 40);
    QCOMPARE(page.services.controller->album->getAlbumTopMargin(), 30);
}

void PageViewPainterTest::trimToolTipsFollowTheToggle()
{
    BandPage page(0);
    page.services.controller->trimToolTips = true;
    PaintView& view = *page.window->view;
    view.renderAll();
    const QString warning = platform::Strings::localized("TrimmingWarning");
    QCOMPARE(view.state.toolTips.count(), 4);
    QCOMPARE(view.state.toolTips.textAt({-290, 0}), warning);
    QCOMPARE(view.state.toolTips.textAt({0, 195}), warning);
    QCOMPARE(view.state.toolTips.textAt({0, 0}), QString());
    view.renderAll();
    QCOMPARE(view.state.toolTips.count(), 4);
    page.services.controller->trimToolTips = false;
    view.renderAll();
    QCOMPARE(view.state.toolTips.count(), 0);
}

namespace {

// A 100 x 75 bitmap (50 x 37 for level 5) in a 1000 x 750 frame on a 2000 x 1500 page.
struct QualityPage {
    explicit QualityPage(int level)
    {
        photo = makePhoto({-500, -375, 1000, 750},
                          level == 5 ? solidBitmap(50, 37, kPhotoBlue)
                                     : solidBitmap(100, 75, kPhotoBlue));
        document.objects.push_back(photo);
        window = std::make_unique<PaintWindow>(document, QSize(800, 600));
        window->view->doZoomActualSize();
        window->scroll->resize(2200, 1700);
        window->view->updateFrame();
    }
    QColor at(const QImage& image, double x, double y) const
    {
        return pixelAtPage(image, *window->view, {x, y});
    }

    Installed services;
    PaintDocument document{{2000, 1500}};
    std::shared_ptr<CPaintPhoto> photo;
    std::unique_ptr<PaintWindow> window;
};

} // namespace

void PageViewPainterTest::qualityTriangle_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("key");
    QTest::newRow("q = 48, orange") << 4 << QColor(255, 128, 0) << "Quality_Loss_Tooltip";
    QTest::newRow("q = 11, red") << 5 << QColor(255, 0, 0) << "Quality_Loss_Tooltip_Redindication";
}

void PageViewPainterTest::qualityTriangle()
{
    QFETCH(int, level);
    QFETCH(QColor, colour);
    QFETCH(QString, key);
    QualityPage page(level);
    PaintView& view = *page.window->view;
    view.selected = {page.photo};
    const QImage image = view.renderAll();
    // Outer triangle (200 around the centre), white inner triangle, black bar and dot.
    QVERIFY2(near(page.at(image, 0, 170), colour, 2), qPrintable(page.at(image, 0, 170).name()));
    QVERIFY(near(page.at(image, 0, -150), colour, 2));
    QVERIFY(near(page.at(image, 60, 120), Qt::white));
    QCOMPARE(rgb(page.at(image, 0, 20)), 0x000000u);
    QCOMPARE(rgb(page.at(image, 1, 97)), 0x000000u);
    QVERIFY(near(page.at(image, 300, 0), kPhotoBlue));
    // The white shadow at 0.6, 5 points right and down of the outer triangle's right corner.
    const auto shadowOver = [](int c) { return int(std::lround(255 * 0.6 + c * 0.4)); };
    const QColor shadow(shadowOver(kPhotoBlue.red()), shadowOver(kPhotoBlue.green()),
                        shadowOver(kPhotoBlue.blue()));
    QVERIFY2(near(page.at(image, 203, 203), shadow), qPrintable(page.at(image, 203, 203).name()));
    QCOMPARE(page.services.templates->shownLevel, level);
    QCOMPARE(view.state.toolTips.textAt({-900, -700}), platform::Strings::localized(key));
}

void PageViewPainterTest::noTriangleWithoutSelection()
{
    QualityPage page(4);
    PaintView& view = *page.window->view;
    view.state.toolTips.add({0, 0, 10, 10}, "left over");
    const QImage image = view.renderAll();
    QVERIFY(near(page.at(image, 0, 170), kPhotoBlue));
    QCOMPARE(page.services.templates->shownLevel, 0);
    QCOMPARE(view.state.toolTips.count(), 0);

    // Switching the indicator off has the same effect with a selection.
    view.selected = {page.photo};
    page.services.controller->qualityIndicator = false;
    const QImage off = view.renderAll();
    QVERIFY(near(page.at(off, 0, 170), kPhotoBlue));
    QCOMPARE(page.services.templates->shownLevel, 0);
}

void PageViewPainterTest::unselectedPoorPhotoKeepsItsTriangleOnly()
{
    QualityPage page(4);
    // A good photo selected beside the poor one; a clip art of poor quality gets no triangle.
    auto good = makePhoto({600, -300, 200, 150}, solidBitmap(200, 150, kPhotoBlue));
    auto clipArt = makePhoto({-950, -700, 400, 300}, solidBitmap(4, 3, kPhotoBlue), "/clips/c.png",
                             1);
    page.document.objects.push_back(good);
    page.document.objects.push_back(clipArt);
    PaintView& view = *page.window->view;
    view.selected = {good};
    const QImage image = view.renderAll();
    QVERIFY(near(page.at(image, 0, 170), QColor(255, 128, 0), 2));
    QVERIFY(near(page.at(image, -750, -550), kPhotoBlue));
    QCOMPARE(page.services.templates->shownLevel, 1);
    QCOMPARE(view.state.toolTips.count(), 0);
}

void PageViewPainterTest::barCodeOnlyOnTheCover()
{
    Installed services;
    CAlbumManager& album = *services.controller->album;
    album.setHasCoverPage(true);
    album.setBarCodeX(1000);
    album.setBarCodeY(800);
    album.setBarCodeWidth(200);
    album.setBarCodeHeight(100);
    album.setBarCodePath("/nowhere/barcode.png");
    PaintDocument cover({2000, 1500});
    PaintDocument inner({2000, 1500});
    album.addActiveDoc(&cover, 0);
    album.addActiveDoc(&inner, 1);
    PaintWindow window(cover, {800, 600});
    // x = 1000 - 0.48 x 2000 = 40, y from 800 - 0.52 x 1500 - 100 = -80 to 20. An unreadable
    // picture leaves half-transparent grey.
    const QImage image = window.view->renderAll();
    QVERIFY(near(pixelAtPage(image, *window.view, {140, -30}), overWhite(0.5, 0.5, 0.5, 0.5), 4));
    QVERIFY(near(pixelAtPage(image, *window.view, {140, 60}), Qt::white));

    window.view->document = &inner;
    inner.shownView = window.view;
    const QImage innerImage = window.view->renderAll();
    QVERIFY(near(pixelAtPage(innerImage, *window.view, {140, -30}), Qt::white));
}

void PageViewPainterTest::barCodePictureIsUpright()
{
    Installed services;
    jorv::test::TempDir dir;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const QString path = dir.filePath("barcode.png");
    QVERIFY(picture.save(path));
    CAlbumManager& album = *services.controller->album;
    album.setHasCoverPage(true);
    album.setBarCodeX(1000);
    album.setBarCodeY(800);
    album.setBarCodeWidth(200);
    album.setBarCodeHeight(100);
    album.setBarCodePath(path);
    PaintDocument cover({2000, 1500});
    album.addActiveDoc(&cover, 0);
    PaintWindow window(cover, {800, 600});
    const QImage image = window.view->renderAll();
    // The picture's top (red) at the top of the rectangle on screen.
    QVERIFY(near(pixelAtPage(image, *window.view, {140, -60}), Qt::red, 4));
    QVERIFY(near(pixelAtPage(image, *window.view, {140, 0}), Qt::blue, 4));
}

void PageViewPainterTest::cropModeOutlinesTheCanvas()
{
    Installed services;
    PaintDocument document({600, 400});
    document.editMode = 1;
    PaintWindow window(document, {800, 600});
    window.view->doZoomActualSize();
    const QImage image = window.view->renderAll();
    QCOMPARE(rgb(pixelAtPage(image, *window.view, {0, 0})), kDesk);
    QCOMPARE(rgb(pixelAtPage(image, *window.view, {-299.8, 0})), 0x000000u);
}

namespace {

// The 600 x 400 first page of the album "Summer" at zoom 1 in an 800 x 600 window.
struct CaptionedPage {
    CaptionedPage()
    {
        services.controller->album->setProjName("Summer");
        services.controller->album->addActiveDoc(&document, 0);
        window.view->doZoomActualSize();
    }
    // The dark pixels of the rows [top, top + height) above the visible area's bottom, 300
    // pixels wide about its middle.
    int darkAboveBottom(const QImage& image, int top, int height) const
    {
        const Rect visible = window.view->visibleRect();
        const Point bottom = window.view->toWidget({visible.midX(), visible.maxY()});
        return darkPixels(image.copy(int(bottom.x) - 150, int(bottom.y) - top, 300, height));
    }
    Installed services;
    PaintDocument document{{600, 400}};
    PaintWindow window{document, {800, 600}};
};

} // namespace

void PageViewPainterTest::rubberBandAndCaption()
{
    CaptionedPage page;
    PaintWindow& window = page.window;
    window.view->state.mc_NetSelection = {-100, -100, 200, 150};
    const QImage image = window.view->renderAll();
    QCOMPARE(rgb(pixelAtPage(image, *window.view, {-99.5, 0})), 0x555555u);
    QCOMPARE(rgb(pixelAtPage(image, *window.view, {0, 49.5})), 0x555555u);
    QVERIFY(near(pixelAtPage(image, *window.view, {-98.5, 0}), Qt::white));
    // The caption: dark text centred near the bottom of the visible area (on the desk here).
    QVERIFY(page.darkAboveBottom(image, 16, 14) > 30);
    QCOMPARE(page.darkAboveBottom(image, 40, 20), 0);
}

void PageViewPainterTest::captionKeepsItsScreenSizeThroughZoomSteps()
{
    // The caption's font is kept from paint to paint: at every zoom, reached in steps and back,
    // the caption is the same ten pixels high text near the bottom of the visible area.
    CaptionedPage page;
    PaintWindow& window = page.window;
    const auto caption = [&] {
        window.view->renderAll();
        return page.darkAboveBottom(window.view->renderAll(), 24, 24);
    };
    const int atOne = caption();
    QVERIFY(atOne > 30);
    // 1.25, 1, 0.8 and 0.64: the page stays inside the window.
    for (const auto step : {&QUBZoomView::doZoomIn, &QUBZoomView::doZoomOut,
                            &QUBZoomView::doZoomOut, &QUBZoomView::doZoomOut}) {
        (window.view->*step)();
        const int dark = caption();
        QVERIFY2(std::abs(dark - atOne) <= atOne / 8,
                 qPrintable(QStringLiteral("%1 dark pixels at zoom %2, %3 at zoom 1")
                                .arg(dark)
                                .arg(window.view->zoomScale())
                                .arg(atOne)));
    }
}

void PageViewPainterTest::centreLinesUnlessFromTemplate()
{
    Installed services;
    PaintDocument document({600, 400});
    struct CountingView : PaintView {
        void drawCenterGridLines() override { ++centreLines; }
        void drawPosition() override { ++positions; }
        int centreLines = 0;
        int positions = 0;
    };
    auto* view = new CountingView;
    view->document = &document;
    document.shownView = view;
    platform::ScrollView scroll;
    scroll.setDocumentView(view);
    scroll.resize(400, 300);
    scroll.show();
    view->setDocumentSize(document.getCanvasSize());
    view->renderAll();
    QCOMPARE(view->centreLines, 1);
    QCOMPARE(view->positions, 1);
    services.controller->fromTemplatePanel = true;
    view->renderAll();
    QCOMPARE(view->centreLines, 1);
    QCOMPARE(view->positions, 2);
}

void PageViewPainterTest::firstPaintOfANewPageShowsItInTheStoryboard()
{
    Installed services;
    CAlbumManager& album = *services.controller->album;
    album.setProjPath("/albums");
    album.setProjName("Summer");
    PaintDocument document({600, 400});
    album.addActiveDoc(nullptr, 0);
    album.addActiveDoc(&document, 1);
    PaintWindow window(document, {800, 600});
    window.view->state.m_bFirstInstance = true;
    window.view->renderAll();
    QVERIFY(!window.view->state.m_bFirstInstance);
    QCOMPARE(window.view->insertedIndex, 1);
    QCOMPARE(window.view->insertedPath, album.getPagePath(1, "xpg"));
    QVERIFY(!album.getActiveAlbumPage(1)->isNew());
    QCOMPARE(services.controller->storyboardRefreshes, 1);
    QCOMPARE(window.view->selectedStoryboardIndex, 1);
    // A page that is not new, or a later paint, leaves the storyboard alone.
    window.view->insertedIndex = -1;
    window.view->state.m_bFirstInstance = true;
    window.view->renderAll();
    QCOMPARE(window.view->insertedIndex, -1);
    QCOMPARE(services.controller->storyboardRefreshes, 1);
}

void PageViewPainterTest::pendingPanelRefreshIsConsumed()
{
    Installed services;
    services.controller->album->onCreateShowInfoDlg();
    QVERIFY(services.albumHost->infoPanel);
    services.controller->open = true;
    PaintDocument document({600, 400});
    PaintWindow window(document, {800, 600});
    window.view->state.m_bOnlineRot = true;
    window.view->renderAll();
    QCOMPARE(services.albumHost->infoPanel->refreshed, 1);
    QVERIFY(!window.view->state.m_bOnlineRot);
    window.view->renderAll();
    QCOMPARE(services.albumHost->infoPanel->refreshed, 1);
}

void PageViewPainterTest::guidesDrawnInNormalModeOnly()
{
    Installed services;
    CAlbumManager& album = *services.controller->album;
    PaintDocument document({600, 400});
    album.addActiveDoc(&document, 0);
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Start_Point({-300, 50});
    guide->setGirddLine_End_Point({300, 50});
    guide->setGirddLine_Direction(0);
    album.getActiveAlbumPage(0)->addActivePageGridLine(guide);
    PaintWindow window(document, {800, 600});
    window.view->doZoomActualSize();
    const auto guideInk = [&](const QImage& image) {
        int coloured = 0;
        for (int x = -250; x < 250; ++x) {
            const QColor c = pixelAtPage(image, *window.view, {double(x), 50.2});
            coloured += c.blue() - c.red() > 60;
        }
        return coloured;
    };
    QVERIFY(guideInk(window.view->renderAll()) > 100);
    document.editMode = 2;
    QCOMPARE(guideInk(window.view->renderAll()), 0);
}

JORV_QTEST_MAIN(PageViewPainterTest)
#include "PageViewPainterTest.moc"

void PageViewPainterTest::aZoomStepsRepaintDrawsTheNewZoomExactly()
{
    Installed services;
    const auto fill = [](PaintDocument& document) {
        for (int i = 0; i < 6; ++i) {
            const Rect place(-280 + 95 * i, -170 + 40 * (i % 3), 80, 120);
            if (i % 2 == 0) {
                document.objects.push_back(
                    makePhoto(place, solidBitmap(160, 240, QColor(40 * i, 90, 200 - 30 * i))));
            } else {
                auto shape = std::make_shared<CPaintShape>(place, false);
                shape->setPatternTypeForFill(0);
                shape->setPatternArgumentForFill(platform::Color(0.2f, 0.1f * i, 0.8f, 1.0f));
                document.objects.push_back(shape);
            }
        }
    };
    PaintDocument stepped({600, 400});
    fill(stepped);
    PaintWindow window(stepped, {800, 600});
    window.view->renderAll();
    window.view->renderAll();
    window.view->doZoomIn();
    const QImage quick = window.view->renderAll();
    QVERIFY(window.view->state.rebuildWanted);
    window.view->state.rebuildWanted = false;
    // The copies of the new zoom are made a slice at a time (the canvas, then one object each
    // when the slice's time is up at once); a paint between slices still draws the old copies
    // scaled and asks for nothing more.
    const auto slice = [&] {
        return PageViewPainter::prepareCopies(*window.view, window.view->state, *window.view,
                                              window.view->rect(),
                                              std::chrono::steady_clock::now());
    };
    QVERIFY(!slice());
    const QImage during = window.view->renderAll();
    QVERIFY(!window.view->state.rebuildWanted);
    int slices = 1;
    while (!slice())
        ++slices;
    QCOMPARE(slices + 1, 1 + 6);
    const QImage rebuilt = window.view->renderAll();

    // The same page shown at that zoom from its first paint.
    PaintDocument direct({600, 400});
    fill(direct);
    PaintWindow other(direct, {800, 600});
    other.view->doZoomIn();
    const QImage exact = other.view->renderAll();
    QVERIFY(!other.view->state.rebuildWanted);
    QCOMPARE(rebuilt, exact);
    QCOMPARE(window.view->renderAll(), exact);
    QCOMPARE(quick.size(), exact.size());
    QVERIFY(during != exact);
}
