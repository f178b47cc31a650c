// The colour-correction settings panel on the real drawing view: slider drags applied on release,
// clamped entries, the knob's reset, ready tones, greyscale, resets, and tone files loaded into two
// regions, saved for the designer, and refused when short.
#include "EnhancementFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/view/QUBDrawView.h"

#include "UndoManager/core/CUndoManager.h"
#include "panels/widgets/PartialFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/ToneFile.h"
#include "platform/Alert.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace enhancement;
using Panel = QUBMacColourCorrectionSettingsController;

namespace {

// The program's parts with the panel as the updaters' colour-correction panel, a document with
// one plain shape and two regions that have region photos (all selected), and its view.
struct PanelScene {
    // The members are built in this order and destroyed in reverse. The folder comes first because
    // program takes its cache path from it, and it is removed after everything that may still use
    // it.
    jorv::test::TempDir folder;
    // Declared before program, which is given its address, so the pointer stays valid for the
    // whole life of the program parts.
    Panel panel;
    enhancementtest::ProgramParts program{
        QString(), folder.filePath(QStringLiteral("cache")), {nullptr, nullptr, &panel, nullptr}};
    jorv::test::FakeModeHost& host = program.host;
    // A reference to what program.open() returns. It can be bound in the initialiser list because
    // program is declared above it and is already built by then.
    QUBMacEnhancementDocument& document;
    QUBDrawView view{program.app};
    // Plain observers: each photo belongs to its shape's m_pPhoto, and the shape is handed to the
    // document. The pointers hold as long as the shapes stay there.
    std::array<CDrawPhoto*, 2> photos{};

    PanelScene()
        : document(program.open(enhancementtest::rgbPhoto(120, 90), QString()))
    {
        // The view gets its document before the first select(), because the shapes selected below
        // are that document's objects.
        view.setDocument(&document);
        // A plain shape first: selecting a region with a photo last enables the controls.
        auto plain = std::make_unique<CDrawRect>();
        // Covers x 10 to 30 and y 50 to 70, below the two regions, so that no shape overlaps
        // another.
        plain->m_position = platform::Rect(10, 50, 20, 20);
        // With false the shape starts a new selection. The regions below pass true and join it,
        // which leaves three shapes selected.
        view.select(document.addDrawObject(std::move(plain)), false);
        for (std::size_t i = 0; i < photos.size(); ++i) {
            auto shape = std::make_unique<CDrawRect>();
            // The first region spans x 10 to 40 and the second x 50 to 80, both y 10 to 40, with a
            // gap of ten pixels between them.
            shape->m_position = platform::Rect(10 + 40 * double(i), 10, 30, 30);
            shape->m_pPhoto = std::make_unique<CDrawPhoto>();
            // The address has to be taken here: after the std::move below, shape is null.
            photos[i] = shape->m_pPhoto.get();
            view.select(document.addDrawObject(std::move(shape)), true);
        }
        panel.show();
        // grab() renders each slider once, so that it has been drawn at its size before a test
        // asks for its knobRect().
        for (int i = 0; i < Panel::kSettingCount; ++i)
            panel.slider(Panel::Setting(i))->grab();
    }
    // Counts the undo steps kept for this document. Building the scene leaves the count at 0, so a
    // test can compare with absolute numbers: one change to both regions gives 2.
    long steps() const { return gUndoManager->GetStackSize(&document, UNDO); }
    void type(Panel::Setting setting, const QString& text)
    {
        // Goes through real key events, so the field's validator sees each character and may
        // refuse it. The old text is selected first and replaced by the typing, and Return applies
        // the result.
        QUBMac_Edtr_TextField* field = panel.field(setting);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

} // namespace

// Each test builds its own PanelScene, so no value, selection or undo step carries over from one
// test to the next.
class ColourSettingsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void aDragAppliesNothingUntilTheReleaseThenOneStepPerRegion()
    {
        PanelScene scene;
        TECustomSlider* slider = scene.panel.slider(Panel::kBrightness);
        // Pressing on the middle of the knob takes hold of it for the drag.
        const QPoint start = slider->knobRect().center().toPoint();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        // Three moves, to 15, 30 and 45 pixels right of the start. The release further down is at
        // 45 too, so it adds no movement of its own.
        for (int step = 1; step <= 3; ++step) {
            const QPointF to(start.x() + 15 * step, start.y());
            // A move during a drag has no button of its own but reports the left one as held.
            // sendEvent() delivers it at once, so the slider's value can be read straight after
            // the loop.
            QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(slider, &move);
        }
        const int dragged = slider->value();
        QVERIFY(dragged > 0);
        QCOMPARE(scene.panel.field(Panel::kBrightness)->text(), QString::number(dragged));
        // The slider and its field already follow the mouse here, while the photo and the undo
        // stack are still as they were.
        QCOMPARE(scene.photos[0]->m_nBrightness, 0);
        QCOMPARE(scene.steps(), 0L);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(45, 0));
        // One step for each of the two regions; the plain shape is selected too but has no photo
        // and adds none.
        QCOMPARE(scene.steps(), 2L);
        for (CDrawPhoto* photo : scene.photos) {
            QCOMPARE(photo->m_nBrightness, slider->value());
            QVERIFY(photo->m_blValueChanged);
        }
        // A single undo is enough to bring the second region back to 0.
        scene.view.onEditUndo();
        QCOMPARE(scene.photos[1]->m_nBrightness, 0);
    }

    void typedValuesAreClampedShownAndApplied()
    {
        PanelScene scene;
        scene.type(Panel::kBrightness, QStringLiteral("150"));
        // The entry is clamped when Return applies it: 150 becomes 100, and the field, the slider
        // and the photos agree on the clamped value.
        QCOMPARE(scene.panel.field(Panel::kBrightness)->text(), QStringLiteral("100"));
        QCOMPARE(scene.panel.sliderValue(Panel::kBrightness), 100);
        QCOMPARE(scene.photos[0]->m_nBrightness, 100);
        scene.type(Panel::kGamma, QStringLiteral("-20"));
        // Gamma has a narrower range than brightness: -20 is raised to its lower end, -10.
        QCOMPARE(scene.panel.field(Panel::kGamma)->text(), QStringLiteral("-10"));
        QCOMPARE(scene.photos[1]->m_nGamma, -10);
        // The opacity field admits no minus sign.
        scene.type(Panel::kOpacity, QStringLiteral("-5"));
        QCOMPARE(scene.photos[0]->m_nOpacity, 5);
        // Three entries, each applied to two regions, make six steps.
        QCOMPARE(scene.steps(), 6L);
    }

    void theFieldsTakeDigitsAndAMinusOnlyWhereTheRangeHasOne()
    {
        PanelScene scene;
        // Feather and opacity refuse a minus sign; the other fields take one as first character.
        for (const auto& [setting, typed, shown] : {std::tuple{Panel::kFeather, "-7", "7"},
                                                    {Panel::kOpacity, "4-0", "40"},
                                                    {Panel::kBrightness, "-7", "-7"},
                                                    {Panel::kGamma, "3x", "3"},
                                                    {Panel::kContrast, "1-2", "12"}}) {
            // Return is not pressed here, so this looks at the filtering of single characters and
            // not at clamping. In "4-0" the minus is refused and the digits join to 40; in "1-2"
            // it is refused because it is not the first character.
            QUBMac_Edtr_TextField* field = scene.panel.field(setting);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QCOMPARE(field->text(), QString::fromLatin1(shown));
        }
        QVERIFY(
            qobject_cast<const PartialFormatter*>(scene.panel.field(Panel::kGamma)->validator()));
    }

    void aRightClickOnTheOpacityKnobAppliesAHundred()
    {
        PanelScene scene;
        // The opacity is moved away from 100 first, otherwise the reset would have nothing to
        // change.
        scene.type(Panel::kOpacity, QStringLiteral("40"));
        QCOMPARE(scene.photos[0]->m_nOpacity, 40);
        TECustomSlider* slider = scene.panel.slider(Panel::kOpacity);
        // Typing 40 has moved the knob, so the slider is rendered again before the knob's place is
        // read for the click.
        slider->grab();
        QTest::mouseClick(slider, Qt::RightButton, {}, slider->knobRect().center().toPoint());
        QCOMPARE(slider->value(), 100);
        QCOMPARE(scene.photos[0]->m_nOpacity, 100);
        QCOMPARE(scene.photos[1]->m_nOpacity, 100);
        QCOMPARE(scene.panel.field(Panel::kOpacity)->text(), QStringLiteral("100"));
    }

    void readyToneFourIsAYellowMonochromeAndLeavesTheBox()
    {
        PanelScene scene;
        // A red of 50 in one region shows that the tone replaces the old colours: adding to them
        // would leave 50 and not 0.
        scene.photos[0]->m_nRed = 50;
        // The array counts from 0, so ready tone four is at index 3.
        QTest::mouseClick(scene.panel.otlRT[3], Qt::LeftButton);
        for (CDrawPhoto* photo : scene.photos) {
            // The extra parentheses keep the commas inside the braces from being taken as separate
            // arguments of the QCOMPARE macro.
            QCOMPARE((std::array{photo->m_nRed, photo->m_nGreen, photo->m_nBlue}),
                     (std::array{0, 0, -36}));
            QCOMPARE(photo->m_nGrayscale, 1);
        }
        QCOMPARE(scene.panel.sliderValue(Panel::kCyan2Red), 0);
        QCOMPARE(scene.panel.sliderValue(Panel::kMagenta2Green), 0);
        QCOMPARE(scene.panel.sliderValue(Panel::kYellow2Blue), -36);
        // The photos are grey now, but the box stays off: a ready tone moves the sliders and not
        // the greyscale box.
        QVERIFY(!scene.panel.otlGrayscale->isChecked());
        // Three colours and the greyscale change together, and still each region gets a single
        // step.
        QCOMPARE(scene.steps(), 2L);
    }

    void greyscaleGivesEveryRegionTheSameNewStateAndTheResetsTheirValues()
    {
        PanelScene scene;
        // The regions start out different, 0 and 1. If the click flipped each photo by itself they
        // would end as 1 and 0; both must take the box's new state.
        scene.photos[1]->m_nGrayscale = 1;
        QTest::mouseClick(scene.panel.otlGrayscale, Qt::LeftButton);
        QVERIFY(scene.panel.otlGrayscale->isChecked());
        QCOMPARE(scene.photos[0]->m_nGrayscale, 1);
        QCOMPARE(scene.photos[1]->m_nGrayscale, 1);
        QTest::mouseClick(scene.panel.otlGrayscale, Qt::LeftButton);
        QCOMPARE(scene.photos[0]->m_nGrayscale, 0);
        QCOMPARE(scene.photos[1]->m_nGrayscale, 0);

        // Written straight into the photos, past the panel, so that the resets are seen to change
        // the photos and not just the controls.
        for (CDrawPhoto* photo : scene.photos) {
            photo->m_nSharp = -20;
            photo->m_nFeather = 30;
            photo->m_nOpacity = 10;
            photo->m_nContrast = 5;
            photo->m_nBlue = 7;
        }
        QTest::mouseClick(scene.panel.otlEffectsReset, Qt::LeftButton);
        // The rest value is not the same for each setting: sharpness and feather go back to 0,
        // opacity to 100.
        QCOMPARE((std::array{scene.photos[0]->m_nSharp, scene.photos[0]->m_nFeather,
                             scene.photos[0]->m_nOpacity}),
                 (std::array{0, 0, 100}));
        QCOMPARE(scene.panel.field(Panel::kOpacity)->text(), QStringLiteral("100"));
        QTest::mouseClick(scene.panel.otlAdjustmentsReset, Qt::LeftButton);
        QCOMPARE(scene.photos[1]->m_nContrast, 0);
        QTest::mouseClick(scene.panel.otlColourReset, Qt::LeftButton);
        QCOMPARE(scene.photos[1]->m_nBlue, 0);
    }

    void theSliderShowsARegionPhotosValues()
    {
        PanelScene scene;
        // PanelScene selected a region with a photo last, which is why the controls are enabled
        // from the start.
        QVERIFY(scene.panel.slider(Panel::kGamma)->isEnabled());
        scene.photos[0]->m_nFeather = 33;
        scene.photos[0]->m_nGamma = -4;
        // Shows the photo's values in the controls without applying them again: the undo count
        // checked below stays 0.
        scene.panel.setValue(scene.photos[0]);
        QCOMPARE(scene.panel.sliderValue(Panel::kFeather), 33);
        QCOMPARE(scene.panel.field(Panel::kGamma)->text(), QStringLiteral("-4"));
        QCOMPARE(scene.steps(), 0L);
        scene.panel.enableControls(false);
        QVERIFY(!scene.panel.slider(Panel::kGamma)->isEnabled());
        QVERIFY(!scene.panel.otlRT[5]->isEnabled());
        QVERIFY(!scene.panel.otlLoadTone->isEnabled());
        // Selecting a region with its photo enables them and shows its values.
        scene.view.select(scene.document.getObjects().back().get(), false);
        QVERIFY(scene.panel.otlLoadTone->isEnabled());
    }

    void aToneFileGoesIntoBothRegionsAsSevenStepsEach()
    {
        PanelScene scene;
        // The designer's colour-balance panel writes these bytes for 10, -5, 2, 0, 36, 0, grey.
        const QString path = scene.folder.filePath(QStringLiteral("designer.ton"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0a000000fbffffff0200000000000000240000000000000001000000"));
        file.close();
        QVERIFY(scene.panel.loadToneFrom(path));
        for (CDrawPhoto* photo : scene.photos) {
            QCOMPARE(
                (std::array{photo->m_nBrightness, photo->m_nContrast, photo->m_nGamma,
                            photo->m_nRed, photo->m_nGreen, photo->m_nBlue, photo->m_nGrayscale}),
                (std::array{10, -5, 2, 0, 36, 0, 1}));
        }
        // Seven values for each of two regions. Unlike a ready tone, a loaded file gives each
        // value a step of its own.
        QCOMPARE(scene.steps(), 14L);
        QCOMPARE(scene.panel.sliderValue(Panel::kMagenta2Green), 36);
        // As with a ready tone the box stays off, although the photos are grey. This decides what
        // the save below writes.
        QVERIFY(!scene.panel.otlGrayscale->isChecked());

        // Saved here, the designer's reader sees the panel's values and the box's greyscale.
        const QString saved = scene.folder.filePath(QStringLiteral("here.ton"));
        QVERIFY(scene.panel.saveToneTo(saved));
        // The six numbers come back as loaded, but the greyscale is false: it is taken from the
        // box, and not from the photos, where it is 1.
        QCOMPARE(panels::ToneFile::read(saved), (panels::ToneRecord{10, -5, 2, 0, 36, 0, false}));
    }

    void aShortToneFileIsRefusedAndChangesNothing()
    {
        PanelScene scene;
        const QString path = scene.folder.filePath(QStringLiteral("short.ton"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file accepted in the test above has 28 bytes, so 27 is one byte short. The record's
        // values are not 0, so a partly applied file would show in the checks below.
        file.write(panels::ToneFile::encode({50, 50, 5, 50, 50, 50, true}).left(27));
        file.close();
        // Put in place before the load, so that the alert is recorded by the hook.
        platform::AlertTestHook alerts;
        QVERIFY(!scene.panel.loadToneFrom(path));
        QCOMPARE(alerts.count(), 1);
        // Compared by its key, so the test does not depend on the wording of the message.
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_TONE_UNREADABLE"));
        QCOMPARE(scene.photos[0]->m_nBrightness, 0);
        QCOMPARE(scene.panel.sliderValue(Panel::kBrightness), 0);
        QCOMPARE(scene.steps(), 0L);
    }

    void aBrightenedRegionShowsOnTheViewAndNothingElseChanges()
    {
        PanelScene scene;
        QVERIFY(scene.program.workingFolder.createTemp1Folder());
        auto shape = std::make_unique<CDrawRect>();
        // Covers x 20 to 80 and y 50 to 80; the sample points below are chosen from these edges.
        shape->m_position = platform::Rect(20, 50, 60, 30);
        shape->m_blColorCorrection = 1;
        shape->m_blcanColorCorrect = 1;
        shape->m_PhotoTone.IsGrayscale = false;
        // addDrawObject() returns the base type, so the pointer is cast back. The document keeps
        // the shape.
        auto* region = static_cast<CDrawRect*>(scene.document.addDrawObject(std::move(shape)));
        // This gives the region the photo that is read through m_pPhoto below.
        QVERIFY(region->createPhotoObjForCorrection());
        // Selected alone, so the scene's other two regions keep their brightness and the points
        // outside can be compared with the plain photo.
        scene.view.select(region, false);
        scene.type(Panel::kBrightness, QStringLiteral("50"));
        QCOMPARE(region->m_pPhoto->m_nBrightness, 50);
        scene.view.show();
        const QImage shot = scene.view.grab().toImage();
        // With this variable set to a folder, the view and the panel are also saved there as
        // pictures to look at. Without it the test writes none.
        const QString folder = qEnvironmentVariable("JORV_SHAPE_SCREENS");
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(folder + QStringLiteral("/region-brightened.png")));
            QVERIFY(scene.panel.grab().save(folder + QStringLiteral("/colour-settings.png")));
        }
        const QUBMacCMBitmap& photo = *scene.document.mCMBitmap();
        // The bitmap's rows are stored from the bottom up, three bytes to a pixel. In this photo
        // of 90 rows, y 60 is read from row 90 - 1 - 60 = 29.
        const auto original = [&](int x, int y) {
            const std::uint8_t* p = photo.bitmapData()
                + (photo.pixelsHigh() - 1 - y) * photo.bytesPerRow() + x * 3;
            return std::array{int(p[0]), int(p[1]), int(p[2])};
        };
        const auto shown = [&](int x, int y) {
            const QRgb rgb = shot.pixel(x, y);
            return std::array{qRed(rgb), qGreen(rgb), qBlue(rgb)};
        };
        // Three points well inside the region's edges, compared one to one with the photo's
        // pixels.
        for (const QPoint inside : {QPoint(30, 60), QPoint(50, 65), QPoint(70, 72)}) {
            auto want = original(inside.x(), inside.y());
            // A brightness of 50 adds 50 to each channel and stops at 255: 100 becomes 150, 230
            // becomes 255.
            for (int& c : want)
                c = std::min(255, c + 50);
            QCOMPARE(shown(inside.x(), inside.y()), want);
        }
        // The last point lies in the gap between the scene's first two regions and five pixels
        // above the new one, so brightening that spills over the edge would show there.
        for (const QPoint outside : {QPoint(5, 5), QPoint(100, 85), QPoint(45, 45)})
            QCOMPARE(shown(outside.x(), outside.y()), original(outside.x(), outside.y()));
    }

    void withNoRegionSelectedOnlyTheControlsMove()
    {
        PanelScene scene;
        // Selecting nothing without extending clears the selection the scene made.
        scene.view.select(nullptr, false);
        scene.type(Panel::kContrast, QStringLiteral("25"));
        // The entry is still taken and the slider follows, but there is no region to apply it to,
        // so no undo step is made.
        QCOMPARE(scene.panel.sliderValue(Panel::kContrast), 25);
        QCOMPARE(scene.photos[0]->m_nContrast, 0);
        QCOMPARE(scene.steps(), 0L);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included here,
// after the class.
JORV_QTEST_MAIN(ColourSettingsPanelTest)
#include "ColourSettingsPanelTest.moc"
