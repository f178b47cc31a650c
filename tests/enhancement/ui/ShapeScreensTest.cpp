// What the user sees of the shapes at zoom 0.5, 1 and 3: region rectangles and ellipses with
// their handle squares, a closed region path with its node squares, and a path being built with
// its control line and first-node circle. The pictures are kept in JORV_SHAPE_SCREENS when set.
#include "EnhancementFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/view/QUBDrawView.h"

#include <QtTest>

using namespace enhancement;
using enhancementtest::box;

namespace {

// A plain grey photo, so every mark shows.
std::unique_ptr<QUBMacCMBitmap> greyPhoto(long width, long height)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    std::fill_n(bitmap->bitmapData(), bitmap->byteCount(), std::uint8_t(90));
    return bitmap;
}

CDrawBezier* addPath(QUBMacEnhancementDocument& document,
                     std::initializer_list<platform::Point> nodes, bool closed)
{
    auto path = std::make_unique<CDrawBezier>();
    for (const platform::Point& p : nodes)
        path->AddPoint(p);
    if (closed) {
        path->IsFinished = 1;
        path->AddPoint(path->m_nArrPts.front());
    }
    path->m_blColorCorrection = 1;
    return static_cast<CDrawBezier*>(document.addDrawObject(std::move(path)));
}

// Green over the grey photo, antialiased edges included.
bool isGreen(QRgb c)
{
    return qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60;
}

} // namespace

class ShapeScreensTest : public QObject {
    Q_OBJECT
private slots:
    void shapesWithTrackersAndNodeMarks_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 0.5") << 0.5;
        QTest::newRow("zoom 1") << 1.0;
        QTest::newRow("zoom 3") << 3.0;
    }
    void shapesWithTrackersAndNodeMarks()
    {
        QFETCH(double, zoom);
        enhancementtest::ProgramParts program;
        QUBMacEnhancementDocument& document = program.open(greyPhoto(240, 160), QString());
        QUBDrawView view(program.app);
        view.setDocument(&document);
        view.setZoomScale(zoom);

        auto rect = std::make_unique<CDrawRect>();
        rect->m_position = box(20, 20, 60, 40);
        rect->m_blColorCorrection = 1;
        CDrawObj* region = document.addDrawObject(std::move(rect));
        auto oval = std::make_unique<CDrawRect>();
        oval->m_position = box(100, 20, 60, 40);
        oval->m_nShape = CDrawRect::ellipse;
        oval->m_blColorCorrection = 1;
        CDrawObj* ellipse = document.addDrawObject(std::move(oval));
        CDrawBezier* closed = addPath(document, {{30, 90}, {90, 80}, {80, 140}, {20, 130}}, true);
        CDrawBezier* building = addPath(document, {{140, 90}, {200, 100}, {190, 140}}, false);
        building->m_blcanColorCorrect = 1;
        // The last node's control point pulled out, as while dragging with the pen.
        building->m_nArrPts[7] = {215, 150};
        building->m_nArrPts[5] = {165, 130};
        building->m_nCurPt = 7;
        building->nCurHandle = 3;
        view.select(region, false);
        view.select(ellipse, true);
        view.select(closed, true);
        view.show();
        const QImage shot = view.grab().toImage();
        const QString folder = qEnvironmentVariable("JORV_SHAPE_SCREENS");
        if (!folder.isEmpty())
            QVERIFY(shot.save(QStringLiteral("%1/shapes-zoom-%2.png").arg(folder).arg(zoom)));

        const auto at = [&](double x, double y) {
            return shot.pixel(int(x * zoom), int(y * zoom));
        };
        // The rectangle's edge is green; its handle squares invert the grey photo (90 -> 165).
        const int edge = int(20 * zoom);
        QVERIFY(isGreen(shot.pixel(int(35 * zoom), edge - 1))
                || isGreen(shot.pixel(int(35 * zoom), edge))
                || isGreen(shot.pixel(int(35 * zoom), edge + 1)));
        // Inside handle 1's square (bottom-left corner), clear of the outline.
        const QRgb handle = shot.pixel(int(20 * zoom) + 2, int(60 * zoom) + 2);
        QCOMPARE(qRed(handle), 255 - 90);
        // The ellipse's outline passes through the middle of its top edge, not its corner.
        QVERIFY(!isGreen(at(101, 21)));
        // The closed region's first node has its square; a node of the path being built its
        // current control point's square, inverted as well.
        QCOMPARE(qRed(shot.pixel(int(30 * zoom) + 2, int(90 * zoom) + 2)), 255 - 90);
        QCOMPARE(region->nTrackerSize, 5);
        QCOMPARE(building->m_nSize, 5);
        QVERIFY(building->m_lastRect.width() > 0);
    }
};

JORV_QTEST_MAIN(ShapeScreensTest)
#include "ShapeScreensTest.moc"
