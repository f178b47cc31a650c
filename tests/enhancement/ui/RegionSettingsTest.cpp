// The colour-correction settings panel with a region in the running program: shown with the mode,
// closed until a region is selected; a rectangle drawn in colour correction takes a slider's drag
// and a typed value and shows them; the side panel's settings button hides and shows the panel;
// showing the panel, and going to it and back, keeps the photo window where it is and its zoom.
#include "ui/RunningProgram.h"

#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"

#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"

#include <QtTest>

using namespace enhancement;
using Settings = QUBMacColourCorrectionSettingsController;
using enhancementtest::kQuarterColours;
using enhancementtest::Rgb;

namespace {

// The running program with the quarters open at fit zoom, its side panel and settings panel.
struct Scene {
    enhancementtest::RunningProgram program;

    Scene() { QVERIFY(program.start(enhancementtest::quartersPhoto(program.folder.path()))); }
    QUBMacEnhancementSidebarController& side() const { return *program.controller->sidePanel(); }
    Settings& settings() const { return *program.controller->colourPanel(); }
    QWidget& photoWindow() const { return *program.controller->documentWindow(); }
    QUBMacEnhancementDocument& document() const { return *program.controller->document(); }
    // A drag with the rectangle tool from one photo point to another.
    void drawRectangle(const QPoint& from, const QPoint& to) const
    {
        QTest::mouseClick(side().otlRectangle, Qt::LeftButton);
        QWidget* view = program.view();
        QTest::mousePress(view, Qt::LeftButton, {}, program.onScreen(from));
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = program.onScreen(from + (to - from) * step / 4);
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, program.onScreen(to));
    }
    // The colour the view shows at a photo point.
    Rgb shownAt(const QPoint& photoPoint) const
    {
        const QRgb rgb = program.view()->grab().toImage().pixel(program.onScreen(photoPoint));
        return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    }
    // What the photo window and its view are at.
    struct Place {
        QRect frame;
        double zoom;
        bool operator==(const Place&) const = default;
    };
    Place place() const { return {photoWindow().geometry(), program.view()->mZoomScale()}; }
};

Rgb brighter(const Rgb& colour, int by)
{
    Rgb out = colour;
    for (int& c : out)
        c = std::min(255, c + by);
    return out;
}

} // namespace

class RegionSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void aRectangleTakesADraggedAndATypedSettingAndShowsThem()
    {
        Scene scene;
        Settings& settings = scene.settings();
        QVERIFY(settings.isVisible());
        QVERIFY(!settings.slider(Settings::kBrightness)->isEnabled());
        scene.drawRectangle({20, 20}, {140, 100});
        const auto& objects = scene.document().getObjects();
        auto* region = dynamic_cast<CDrawRect*>(objects.back().get());
        QVERIFY(region && region->m_blColorCorrection);
        QCOMPARE(scene.program.view()->selection(), std::vector<CDrawObj*>{region});
        TECustomSlider* slider = settings.slider(Settings::kBrightness);
        QVERIFY(slider->isEnabled());
        QVERIFY(settings.field(Settings::kBrightness)->isEnabled());

        // A drag of the brightness knob, applied at the release.
        const QPoint start = slider->knobRect().center().toPoint();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        const QPoint end = start + QPoint(60, 0);
        QMouseEvent move(QEvent::MouseMove, end, slider->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
        QVERIFY(slider->value() > 0);
        QVERIFY(region->m_pPhoto);
        QCOMPARE(region->m_pPhoto->m_nBrightness, slider->value());

        // 50 typed into the field: the region shows the top left quarter 50 brighter.
        QUBMac_Edtr_TextField* field = settings.field(Settings::kBrightness);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("50"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(region->m_pPhoto->m_nBrightness, 50);
        // Shown once the region's picture, made aside, is there.
        QTRY_COMPARE(scene.shownAt({80, 60}), brighter(kQuarterColours[0], 50));
    }

    void theSettingsButtonHidesAndShowsThePanel()
    {
        Scene scene;
        QUBuBitmapButton* button = scene.side().otlShowProp;
        Settings& settings = scene.settings();
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!settings.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(settings.isVisible());

        // Hidden, the panel a region brings up again goes at the first press.
        QTest::mouseClick(button, Qt::LeftButton);
        scene.drawRectangle({180, 130}, {300, 220});
        QVERIFY(settings.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!settings.isVisible());
    }

    void showingThePanelKeepsThePhotoWindowAndItsZoom()
    {
        Scene scene;
        Settings& settings = scene.settings();
        const Scene::Place fitted = scene.place();
        scene.program.controller->performMenuAction(QStringLiteral("doShowProperties:"));
        QVERIFY(!settings.isVisible());
        QVERIFY(scene.place() == fitted);
        scene.program.controller->performMenuAction(QStringLiteral("doShowProperties:"));
        QVERIFY(settings.isVisible());
        QVERIFY(scene.place() == fitted);
        QVERIFY(!settings.geometry().intersects(scene.photoWindow().geometry()));

        // Zoomed in, going to the panel and back to the photo keeps the zoom.
        scene.program.palette()->otlZoomIn()->click();
        const Scene::Place zoomed = scene.place();
        QVERIFY(zoomed.zoom > fitted.zoom);
        settings.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&settings));
        scene.photoWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scene.photoWindow()));
        QVERIFY(scene.place() == zoomed);
        scene.program.controller->performMenuAction(QStringLiteral("doShowProperties:"));
        QVERIFY(!settings.isVisible());
        QVERIFY(scene.place() == zoomed);

        // A region closed with the pen brings the panel back: still nothing moves.
        QTest::mouseClick(scene.side().otlPen, Qt::LeftButton);
        for (const QPoint& node : {QPoint(40, 40), QPoint(90, 40), QPoint(90, 80), QPoint(40, 40)})
            QTest::mouseClick(scene.program.view(), Qt::LeftButton, {},
                              scene.program.onScreen(node));
        QVERIFY(settings.isVisible());
        QVERIFY(scene.place() == zoomed);
    }
};

JORV_QTEST_MAIN(RegionSettingsTest)
#include "RegionSettingsTest.moc"
