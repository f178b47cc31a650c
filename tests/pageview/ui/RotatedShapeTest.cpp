// A filled shape turned by the outer ring of its corner handle, in a real page window: the fill
// turns the way the outline and the rotation handle turn, and the page drawn in the view, saved
// and opened again shows the same picture, compared with a checked-in golden picture. Set
// JORV_UPDATE_GOLDEN=1 to write the picture anew (and look at it before checking it in).
#include "PanelFakes.h"

#include "pageview/tools/CRotateTracker.h"
#include "pageview/tools/CSelectTool.h"

#include "effects/records/EffectPropertyIds.h"

#include "ImageDifference.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace jorv::test::pagewin;
using platform::Point;
using platform::Rect;

namespace {

const char* kGolden = "pageview/golden_rotated_shape.png";
// A long red bar with a black outline, in page coordinates (y down, origin at the page centre).
const Rect kBar{-150, -30, 300, 60};
constexpr int kOutlineWidth = 3;

bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool isWhite(QColor c)
{
    return c.red() > 230 && c.green() > 230 && c.blue() > 230;
}
bool isDark(QColor c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

// The point at a distance along a direction turned by degrees from the x axis, about the bar's
// centre, in page coordinates (y down: a positive angle turns clockwise on screen).
Point along(double degrees, double distance)
{
    const double radians = degrees * M_PI / 180.0;
    return {kBar.midX() + distance * std::cos(radians), kBar.midY() + distance * std::sin(radians)};
}

} // namespace

class RotatedShapeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PanelEnvironment> panels;
    std::unique_ptr<PageWindow> window;

    Environment& environment() { return panels->env; }
    QUBDrawView& view() { return *window->view; }
    QUBDocument& document() { return *window->document; }

    void openPage()
    {
        window = std::make_unique<PageWindow>(environment());
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
        view().doZoomActualSize();
        view().setActive(true);
    }

    QPoint at(const Point& page) const
    {
        const Point w = window->view->toWidget(page);
        return {int(std::lround(w.x)), int(std::lround(w.y))};
    }
    Point pageAt(const QPoint& widget) const
    {
        return window->view->toPage({double(widget.x()), double(widget.y())});
    }

    void mouse(QEvent::Type type, const QPoint& where, Qt::MouseButton button,
               Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, where, view().mapToGlobal(where), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }

    // The page as the view draws it at 100 %, without selection.
    QImage shown() { return view().renderPage(document().getCanvasRect(), 1.0f); }
    QColor pixel(const QImage& image, const Point& page)
    {
        const Rect canvas = document().getCanvasRect();
        return image.pixelColor(int(std::floor(page.x - canvas.x())),
                                int(std::floor(page.y - canvas.y())));
    }

    // The fill (and the outline, when the bar has one) lie along the turned axis and nowhere
    // along the axis turned the other way.
    void verifyTurnedBy(const QImage& image, int angle, bool withOutline = true)
    {
        for (double distance : {40.0, 90.0, 130.0}) {
            QVERIFY2(isRed(pixel(image, along(angle, distance))),
                     qPrintable(pixel(image, along(angle, distance)).name()));
            QVERIFY2(isRed(pixel(image, along(angle + 180, distance))),
                     qPrintable(pixel(image, along(angle + 180, distance)).name()));
            QVERIFY2(isWhite(pixel(image, along(-angle, distance + 40))),
                     qPrintable(pixel(image, along(-angle, distance + 40)).name()));
        }
        if (!withOutline)
            return;
        // The outline hugs the bar's turned ends.
        bool outlined = false;
        for (double d = 148; d <= 156; d += 0.5)
            outlined = outlined || isDark(pixel(image, along(angle, d)));
        QVERIFY(outlined);
    }

private slots:
    void init()
    {
        panels = std::make_unique<PanelEnvironment>();
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        CSelectTool::selectMode = CSelectTool::kModeNone;
        CSelectTool::nDragHandle = 0;
    }
    void cleanup()
    {
        window.reset();
        CDrawTool::removeAllTools();
        panels.reset();
    }

    void aTurnedFillHasSharpEdges()
    {
        // Pictures of shapes are made at a third of their size while editing.
        panels->designer->profile[QStringLiteral("Preferences/WorkingBitmapSize")] = 3;
        openPage();
        auto bar = colouredShape(kBar, platform::Color(1, 0, 0));
        bar->setProperty(EffectProperty::OuterOutlineWidth, 0);
        bar->setProperty(EffectProperty::RotationAngle, 30);
        bar->m_bRotation = true;
        bar->m_bValueChanged = true;
        document().Add(bar, false);
        const QImage image = shown();
        verifyTurnedBy(image, 30, false);
        // Across the long edge (along the normal of the turned bar), the fill turns into the
        // white page within two pixels: a blended ramp wider than that is a blurred edge.
        int blended = 0;
        QPoint last(-1, -1);
        for (double d = 20.0; d <= 40.0; d += 0.25) {
            const Point p = along(30 + 90, d);
            const QPoint pixelPoint(int(std::floor(p.x)), int(std::floor(p.y)));
            if (pixelPoint == last)
                continue;
            last = pixelPoint;
            const QColor c = pixel(image, p);
            blended += c.green() > 25 && c.green() < 230;
        }
        QVERIFY2(blended <= 2, qPrintable(QString::number(blended)));
    }

    void aShapeTurnedByItsCornerRingMatchesItsOutlineAndTheGoldenAfterReopening()
    {
        openPage();
        auto bar = colouredShape(kBar, platform::Color(1, 0, 0));
        bar->setProperty(EffectProperty::OuterOutlineWidth, kOutlineWidth);
        document().Add(bar, false);
        shown();
        view().select(bar, false);

        // The outer ring of the lower right handle, then a drag of 30 degrees clockwise on screen
        // about the bar's centre.
        const Rect handle = bar->getHandleRect(3, &view(), 1.0f, document().getDPI(), 0);
        const QPoint ring = at(
            {handle.maxX() - handle.width() * 0.1, handle.maxY() - handle.height() * 0.1});
        mouse(QEvent::MouseMove, ring, Qt::NoButton, Qt::NoButton);
        QVERIFY(view().m_blRotateFlag);
        mouse(QEvent::MouseButtonPress, ring, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(view().rotateMode(), 1);
        const Point start = pageAt(ring);
        const double from = std::atan2(start.y - kBar.midY(), start.x - kBar.midX()) * 180.0 / M_PI;
        const QPoint end = at(
            along(from + 30.0, std::hypot(start.x - kBar.midX(), start.y - kBar.midY())));
        mouse(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        // The rotation handle shows the outline turned by its angle, clockwise for a positive one.
        const int trackerAngle = view().rotateTracker()->angle();
        QVERIFY2(std::abs(trackerAngle - 30) <= 1, qPrintable(QString::number(trackerAngle)));
        mouse(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        const int angle = bar->getIntPropertyValue(EffectProperty::RotationAngle);
        QCOMPARE(angle, trackerAngle);

        view().select(nullptr, false);
        const QImage turned = shown();
        verifyTurnedBy(turned, angle);

        // Saved and opened again in a new page window, the page draws the same picture.
        const QString path = environment().dir.filePath(QStringLiteral("Turned.xpg"));
        QVERIFY(document().onSaveDocument(path));
        window.reset();
        environment().designer->newPage = false;
        environment().designer->docPath = path;
        openPage();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(
            document().getObjects().front()->getIntPropertyValue(EffectProperty::RotationAngle),
            angle);
        const QImage reopened = shown();
        QCOMPARE(reopened.size(), turned.size());
        verifyTurnedBy(reopened, angle);
        const jorv::test::ImageDifference again = jorv::test::imageDifference(reopened, turned);
        QVERIFY2(again.isSmall(),
                 qPrintable(QStringLiteral("%1 %2").arg(again.mean).arg(again.share)));

        JORV_QVERIFY_GOLDEN(turned.convertToFormat(QImage::Format_RGBA8888), kGolden);
        JORV_QVERIFY_GOLDEN(reopened, kGolden);
    }
};

JORV_QTEST_MAIN(RotatedShapeTest)
#include "RotatedShapeTest.moc"
