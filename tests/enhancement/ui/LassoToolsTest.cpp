// The free hand and the magic wand with the mouse on the real drawing view: the outline while
// dragging keeps its on-screen width at any zoom, and on a photo read from a file whose top and
// bottom halves differ the selection lies under the pixels the user clicked or drew over.
#include "LassoFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/modes/CAppModeManager.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"

#include <QtTest>

using namespace enhancement;
using namespace enhancementtest;

namespace {

// The number of dark pixels in the column of the picture.
int darkInColumn(const QImage& picture, int x)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        dark += qGray(picture.pixel(x, y)) < 60;
    return dark;
}

// A 40 x 30 photo file: red above, blue below, read back as the program reads photos.
std::unique_ptr<QUBMacCMBitmap> halvesFromFile(const jorv::test::TempDir& dir)
{
    QImage picture(40, 30, QImage::Format_RGB888);
    picture.fill(QColor(220, 30, 30));
    for (int y = 15; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y, QColor(30, 30, 220));
    const QString path = dir.filePath(QStringLiteral("halves.png"));
    if (!picture.save(path))
        return nullptr;
    return QUBMacCMBitmapCompanion::fromFile(path, false);
}

bool isRed(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 90;
}

} // namespace

class LassoToolsTest : public QObject {
    Q_OBJECT
private slots:
    void theOutlineWhileDraggingIsAsThinAtAnyZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1") << 1.0;
        QTest::newRow("zoom 2") << 2.0;
    }
    void theOutlineWhileDraggingIsAsThinAtAnyZoom()
    {
        QFETCH(double, zoom);
        LassoScene scene(photoOfLetters(Rows(40, std::string(60, 'w'))));
        scene.view.setZoomScale(zoom);
        scene.view.show();
        scene.program.tools().SetActiveTool(freeHand);
        const auto at = [zoom](double x, double y) {
            return QPointF(x * zoom, y * zoom).toPoint();
        };
        QTest::mousePress(&scene.view, Qt::LeftButton, {}, at(10, 20));
        QTest::mouseMove(&scene.view, at(30, 20));
        QTest::mouseMove(&scene.view, at(50, 20));
        const QImage dragging = scene.view.grab().toImage();
        QCOMPARE(darkInColumn(dragging, int(40 * zoom)), 1);
        QTest::mouseRelease(&scene.view, Qt::LeftButton, {}, at(50, 20));
        // After the release the outline is gone: a line has no inside, nothing is selected.
        QTRY_COMPARE(darkInColumn(scene.view.grab().toImage(), int(40 * zoom)), 0);
    }

    void theWandSelectsUnderTheClickedPixel()
    {
        jorv::test::TempDir dir;
        LassoScene scene(halvesFromFile(dir));
        QVERIFY(scene.document.mCMBitmap());
        scene.view.show();
        scene.setUpWand(0);
        scene.program.tools().SetActiveTool(magicWand);
        const QPoint top(20, 5);
        QVERIFY(isRed(scene.view.grab().toImage().pixel(top)));
        QTest::mouseMove(&scene.view, top);
        QTest::mouseClick(&scene.view, Qt::LeftButton, {}, top);
        Rows expected(15, std::string(40, '#'));
        expected.insert(expected.end(), 15, std::string(40, '.'));
        QCOMPARE(scene.selection(), expected);
        QVERIFY(scene.view.outlineRunning());
    }

    void anAltDragCutsWhereTheUserDrew()
    {
        jorv::test::TempDir dir;
        LassoScene scene(halvesFromFile(dir));
        scene.view.show();
        scene.program.tools().SetActiveTool(freeHand);
        const auto drag = [&scene](std::initializer_list<QPoint> points,
                                   Qt::KeyboardModifiers modifiers) {
            QTest::mousePress(&scene.view, Qt::LeftButton, modifiers, *points.begin());
            for (const QPoint& p : points)
                QTest::mouseMove(&scene.view, p);
            QTest::mouseRelease(&scene.view, Qt::LeftButton, modifiers, *(points.end() - 1));
        };
        drag({{2, 2}, {38, 2}, {38, 28}, {2, 28}}, {});
        drag({{10, 5}, {30, 5}, {30, 12}, {10, 12}}, Qt::AltModifier);
        const Rows mask = scene.selection();
        QCOMPARE(mask[20][20], '#');
        QCOMPARE(mask[8][20], '.');
        QCOMPARE(mask[3][20], '#');
        QVERIFY(isRed(scene.view.grab().toImage().pixel(20, 8)));
    }

    // What the user sees: a wand selection with its marching ants, the selection converted to
    // shapes, and the mask view of those shapes. Kept in JORV_LASSO_SCREENS when set.
    void theSelectionAsTheUserSeesIt()
    {
        // A grey photo with a darker disc and a bar in the top half.
        std::vector<std::vector<Colour3>> rows(120,
                                               std::vector<Colour3>(160, Colour3{150, 150, 150}));
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const bool disc = (x - 50) * (x - 50) + (y - 40) * (y - 40) < 25 * 25;
                const bool bar = x > 95 && x < 145 && y > 20 && y < 50;
                if (disc || bar)
                    rows[std::size_t(y)][std::size_t(x)] = Colour3{60, 90, 160};
            }
        LassoScene scene(photoOfColours(rows));
        scene.view.resize(170, 130);
        scene.view.show();
        scene.program.modes().SelectTool(magicWand);
        QTest::mouseMove(&scene.view, QPoint(50, 40));
        QTest::mouseClick(&scene.view, Qt::LeftButton, {}, QPoint(50, 40));
        QTest::mouseMove(&scene.view, QPoint(120, 30));
        QTest::mouseClick(&scene.view, Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 30));
        QVERIFY(scene.view.outlineRunning());
        const QImage ants = scene.view.grab().toImage();
        const QString folder = qEnvironmentVariable("JORV_LASSO_SCREENS");
        if (!folder.isEmpty())
            QVERIFY(ants.save(folder + "/lasso-wand-ants.png"));
        // Dashes of black and white along the disc's edge, nothing inside it.
        int black = 0, white = 0;
        for (int y = 30; y < 50; ++y)
            for (int x = 20; x < 80; ++x) {
                const QRgb c = ants.pixel(x, y);
                black += qGray(c) < 30;
                white += qGray(c) > 225;
            }
        QVERIFY(black >= 8);
        QVERIFY(white >= 8);
        QCOMPARE(ants.pixel(50, 40), ants.pixel(51, 41));
        QVERIFY(qBlue(ants.pixel(50, 40)) > qRed(ants.pixel(50, 40)) + 60);

        std::vector<platform::Point> scratch;
        scene.document.convertToBezier(scratch);
        scene.view.stopOutlineTimer();
        scene.view.update();
        QCOMPARE(scene.document.getObjects().size(), std::size_t(2));
        const QImage shapes = scene.view.grab().toImage();
        if (!folder.isEmpty())
            QVERIFY(shapes.save(folder + "/lasso-converted-shapes.png"));
        // The converted outlines are drawn in white around the disc and the bar.
        int outline = 0;
        for (int x = 20; x < 80; ++x)
            outline += qGray(shapes.pixel(x, 40)) > 200;
        QVERIFY(outline >= 2);

        scene.program.modes().currentMode()->m_nModeFlags |= IAppMode::kMaskView;
        scene.view.update();
        const QImage maskView = scene.view.grab().toImage();
        if (!folder.isEmpty())
            QVERIFY(maskView.save(folder + "/lasso-mask-view.png"));
        // Inside the shapes the photo shows through a white veil; outside it does not.
        QVERIFY(qGray(maskView.pixel(50, 40)) > qGray(shapes.pixel(50, 40)) + 40);
        QCOMPARE(maskView.pixel(10, 100), shapes.pixel(10, 100));
    }
};

JORV_QTEST_MAIN(LassoToolsTest)
#include "LassoToolsTest.moc"
