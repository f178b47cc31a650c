// The colour-correction road in the running program, with the mouse and the keys: a region drawn
// with the pen and brightened in the settings panel, saved and handed back. The saved photo is the
// photo's own outside the region (the grey of the background region is only shown) and brighter
// inside, also after each tool of the side panel was taken and the photo saved again. Closing the
// region is answered before its pictures are made, and the view shows them once they are there.
#include "ui/RunningProgram.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/EnhancementTempFile.h"

#include <QtTest>

#include <array>

using namespace enhancement;
using Settings = QUBMacColourCorrectionSettingsController;
using enhancementtest::pixelFromTop;
using enhancementtest::Rgb;

namespace {

// The pen region's corners (photo pixels) and probes inside it and far outside it (whole coding
// blocks of the saved picture away from its edge).
constexpr std::array<QPoint, 4> kCorners{QPoint(100, 60), QPoint(220, 60), QPoint(220, 180),
                                         QPoint(100, 180)};
constexpr QPoint kInside[] = {{130, 90}, {190, 90}, {130, 150}, {190, 150}};
constexpr QPoint kOutside[] = {{20, 20}, {300, 20}, {20, 220}, {300, 220}, {60, 120}, {270, 120}};

// The running program with the quarters open; saves answer the next name in the folder.
struct Road {
    enhancementtest::RunningProgram program;
    std::unique_ptr<QUBMacCMBitmap> asWritten;
    int saves = 0;

    Road()
    {
        QVERIFY(program.start(enhancementtest::quartersPhoto(program.folder.path())));
        // The photo as the writer of a save writes it untouched (its body is lossy).
        const QString plain = program.folder.filePath(QStringLiteral("plain.jrv"));
        QVERIFY(writeSavedPicture(*document().mCMBitmap(), plain));
        asWritten = QUBMacCMBitmapCompanion::fromFile(plain, false);
        program.controller->setSavePanelRunner([this](const QString&) {
            return std::optional<QString>(
                program.folder.filePath(QStringLiteral("saved%1").arg(++saves)));
        });
    }
    QUBMacEnhancementDocument& document() const { return *program.controller->document(); }
    QUBMacEnhancementSidebarController& side() const { return *program.controller->sidePanel(); }
    void click(const QPoint& photoPoint) const
    {
        QTest::mouseMove(program.view(), program.onScreen(photoPoint));
        QTest::mouseClick(program.view(), Qt::LeftButton, {}, program.onScreen(photoPoint));
    }
    // The region's corners clicked with the pen and the path closed on the first, then 50 typed
    // into the settings panel's brightness field.
    void drawBrightenedRegion() const
    {
        for (const QPoint& corner : kCorners)
            click(corner);
        click(kCorners.front());
        Settings& settings = *program.controller->colourPanel();
        QUBMac_Edtr_TextField* brightness = settings.field(Settings::kBrightness);
        brightness->setFocus();
        brightness->selectAll();
        QTest::keyClicks(brightness, QStringLiteral("50"));
        QTest::keyClick(brightness, Qt::Key_Return);
    }
    // The palette's save, answered Yes; the saved picture as the designer reads it.
    std::unique_ptr<QUBMacCMBitmap> save() const
    {
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        const int before = saves;
        program.palette()->otlSaveAs()->click();
        if (saves != before + 1)
            return nullptr;
        const std::optional<QString> handedOver = platform::EnhancementTempFile::read(
            program.folder.path());
        return handedOver ? QUBMacCMBitmapCompanion::fromFile(*handedOver, false) : nullptr;
    }
    // Outside the region the photo as written untouched; inside at least 40 brighter in each
    // channel that had room.
    void expectOnlyTheRegionBrighter(const QUBMacCMBitmap& saved) const
    {
        for (const QPoint& p : kOutside)
            QCOMPARE(pixelFromTop(saved, p.x(), p.y()), pixelFromTop(*asWritten, p.x(), p.y()));
        for (const QPoint& p : kInside) {
            const Rgb was = pixelFromTop(*asWritten, p.x(), p.y());
            const Rgb now = pixelFromTop(saved, p.x(), p.y());
            for (std::size_t c = 0; c < 3; ++c)
                QVERIFY2(now[c] >= std::min(255, was[c] + 40),
                         qPrintable(QStringLiteral("(%1, %2) channel %3: %4 -> %5")
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(c)
                                        .arg(was[c])
                                        .arg(now[c])));
        }
    }
};

} // namespace

class ColourCorrectionRoadTest : public QObject {
    Q_OBJECT
private slots:
    void aPenRegionBrightenedIsSavedAndTheRestOfThePhotoStaysItsOwn()
    {
        Road road;
        QTest::mouseClick(road.side().otlPen, Qt::LeftButton);
        road.drawBrightenedRegion();
        // The region and the background region below it; the settings panel came with them.
        QCOMPARE(road.document().getObjects().size(), std::size_t(2));
        QVERIFY(road.program.controller->colourPanel()->isVisible());

        const auto saved = road.save();
        QVERIFY(saved);
        road.expectOnlyTheRegionBrighter(*saved);

        // Back to the designer: the hand-over names the saved photo, the designer hears the end.
        road.program.palette()->otlBack()->click();
        QCOMPARE(road.program.terminated, 1);
        QTRY_COMPARE(road.program.told.count(), 1);
        QCOMPARE(
            platform::EnhancementTempFile::read(road.program.folder.path()),
            std::optional<QString>(road.program.folder.filePath(QStringLiteral("saved1.jrv"))));
    }

    void takingEachToolAndSavingAgainChangesNothingMore_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("select") << int(SideButton::otlSelectE);
        QTest::newRow("pen") << int(SideButton::otlPen);
        QTest::newRow("rectangle") << int(SideButton::otlRectangle);
        QTest::newRow("ellipse") << int(SideButton::otlEllipse);
    }
    void takingEachToolAndSavingAgainChangesNothingMore()
    {
        QFETCH(int, button);
        Road road;
        road.drawBrightenedRegion();
        QVERIFY(road.save());

        // The tool taken, one click on the photo away from the region (a pen's path begun there
        // is dropped again), then a second save.
        QTest::mouseClick(road.side().button(SideButton(button)), Qt::LeftButton);
        road.click(QPoint(30, 200));
        QTest::keyClick(road.program.view(), Qt::Key_Escape);
        const auto saved = road.save();
        QVERIFY(saved);
        road.expectOnlyTheRegionBrighter(*saved);
    }

    void closingAPathIsAnsweredBeforeItsRegionPicturesAreMade()
    {
        Road road;
        QTest::mouseClick(road.side().otlPen, Qt::LeftButton);
        for (const QPoint& corner : kCorners)
            road.click(corner);
        road.click(kCorners.front());
        // The closing click came back with the pictures of the region and of the background
        // region (the whole photo) still being made.
        const auto& objects = road.document().getObjects();
        QCOMPARE(objects.size(), std::size_t(2));
        for (const auto& object : objects) {
            const CDrawPhoto* photo = regionPhotoOf(object.get());
            QVERIFY(photo);
            QVERIFY(photo->building());
        }
        // Once they are there: outside the region the photo in grey, inside in its colours.
        const auto shownAt = [&road](const QPoint& photoPoint) {
            const QRgb rgb = road.program.view()->grab().toImage().pixel(
                road.program.onScreen(photoPoint));
            return Rgb{qRed(rgb), qGreen(rgb), qBlue(rgb)};
        };
        const Rgb& topLeft = enhancementtest::kQuarterColours[0];
        const int grey = (topLeft[0] + topLeft[1] + topLeft[2]) / 3;
        QTRY_COMPARE(shownAt(kOutside[0]), (Rgb{grey, grey, grey}));
        QTRY_COMPARE(shownAt(kInside[0]), topLeft);
    }
};

JORV_QTEST_MAIN(ColourCorrectionRoadTest)
#include "ColourCorrectionRoadTest.moc"
