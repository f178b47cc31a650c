// The shapes box driven on a real page: its sliders, fields and reset as undo steps over the
// selected shapes and lines, the preferences new shapes take, the outline colour and the fill.
#include "TextPanelFakes.h"

#include "panels/dialogs/CColourPicker.h"
#include "panels/text/PanelHelpers.h"
#include "panels/text/QUBShapesBoxController.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include "TestEnvironment.h"

#include <QtTest>

using namespace jorv::test::textui;

// The private slots are run by Qt Test, with each _data slot supplying the rows for the test of
// the same name. The steps are checked in two ways: undoSteps() counts steps on the page, while
// takeNewestStepCount() gives the number of actions inside the newest one.
class ShapesBoxTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Page> page;
    std::unique_ptr<Hosted<QUBShapesBoxController>> hosted;
    // Set by open() from hosted->box and not cleared by cleanup(), so it is good only between the
    // two.
    QUBShapesBoxController* box = nullptr;

    // Call this before touching box or page. The page comes first, and cleanup() drops the box
    // before the page, so the box always has a page while it lives.
    void open()
    {
        page = std::make_unique<Page>();
        hosted = std::make_unique<Hosted<QUBShapesBoxController>>();
        box = hosted->box;
    }

    // Any id other than the first two gives the outline opacity slider, so a new slider id needs a
    // branch of its own both here and in field().
    TECustomSlider* slider(int id) const
    {
        return id == QUBShapesBoxController::kShapeOpacitySlider ? box->otlShapeOpacity
            : id == QUBShapesBoxController::kThicknessSlider     ? box->otlOutlineThickness
                                                                 : box->otlOutlineOpacity;
    }
    // Must match slider() branch for branch: the slider test moves the one and reads the other
    // under the same id.
    TextField* field(int id) const
    {
        return id == QUBShapesBoxController::kShapeOpacitySlider ? box->otltxtShapeOpacity
            : id == QUBShapesBoxController::kThicknessSlider     ? box->otltxtOutlineThickness
                                                                 : box->otltxtOutlineOpacity;
    }

private slots:
    // Runs after each data row as well as after each plain test, so every row starts from a page
    // of its own.
    void cleanup()
    {
        hosted.reset();
        page.reset();
    }

    // A slider writes one preference but may set different properties on shapes and lines:
    // thickness is OuterOutlineWidth on a shape and LineSize on a line. Only opacity uses the same
    // property for both.
    void sliderReleaseChangesTheSelectedShapesAndLinesInOneStep_data()
    {
        QTest::addColumn<int>("sliderId");
        QTest::addColumn<QString>("preference");
        QTest::addColumn<unsigned>("shapeProperty");
        QTest::addColumn<unsigned>("lineProperty");
        QTest::addColumn<int>("value");
        // The casts to int keep the cell's type equal to that of its column, which Qt Test checks
        // when a row is filled.
        QTest::newRow("opacity") << int(QUBShapesBoxController::kShapeOpacitySlider)
                                 << "ShapeOpacity" << EffectProperty::Opacity
                                 << EffectProperty::Opacity << 40;
        QTest::newRow("thickness")
            << int(QUBShapesBoxController::kThicknessSlider) << "OutLineThickness"
            << EffectProperty::OuterOutlineWidth << EffectProperty::LineSize << 7;
        QTest::newRow("outline opacity")
            << int(QUBShapesBoxController::kOutlineOpacitySlider) << "OutLineOpacity"
            << EffectProperty::OuterOutlineOpacity << EffectProperty::LineOpacity << 30;
    }

    // Follows one slider through its two phases. While it moves, only the field and the preference
    // change; the release writes the value to the selected shapes and the line as a single step.
    void sliderReleaseChangesTheSelectedShapesAndLinesInOneStep()
    {
        QFETCH(int, sliderId);
        QFETCH(QString, preference);
        QFETCH(unsigned, shapeProperty);
        QFETCH(unsigned, lineProperty);
        QFETCH(int, value);
        open();
        const auto first = page->shape();
        const auto second = page->shape(Rect(200, 10, 60, 60));
        const auto line = page->line();
        const auto photo = page->photoOnPage();
        const int shapeBefore = first->getIntPropertyValue(shapeProperty);
        const int lineBefore = line->getIntPropertyValue(lineProperty);
        // The photo is selected too and has an opacity of its own, so the opacity row would show
        // up a slider that changed every selected object.
        const int photoOpacity = photo->getIntPropertyValue(EffectProperty::Opacity);
        // The photo stands between the two shapes, so a loop that stopped at the first object it
        // cannot change would miss the second shape and the line.
        page->selectOnly({first, photo, second, line});
        const int steps = page->undoSteps();

        // Moving shows the value and keeps it as the preference; the page stays as it was.
        drag(slider(sliderId), value);
        QCOMPARE(field(sliderId)->intValue(), value);
        QCOMPARE(page->profile(preference), value);
        QCOMPARE(first->getIntPropertyValue(shapeProperty), shapeBefore);
        QCOMPARE(page->undoSteps(), steps);

        // Only now does the page change. Recording a step for each move instead would leave the
        // user many undos for one drag.
        release(slider(sliderId));
        QCOMPARE(first->getIntPropertyValue(shapeProperty), value);
        QCOMPARE(second->getIntPropertyValue(shapeProperty), value);
        QCOMPARE(line->getIntPropertyValue(lineProperty), value);
        QCOMPARE(photo->getIntPropertyValue(EffectProperty::Opacity), photoOpacity);
        QCOMPARE(page->undoSteps(), steps + 1);

        page->undo();
        QCOMPARE(first->getIntPropertyValue(shapeProperty), shapeBefore);
        // shapeBefore was read from the first shape only. It serves for the second as well because
        // page->shape() makes both with the same starting values.
        QCOMPARE(second->getIntPropertyValue(shapeProperty), shapeBefore);
        QCOMPARE(line->getIntPropertyValue(lineProperty), lineBefore);
        QCOMPARE(page->undoSteps(), steps);
    }

    // Two shapes and a photo: two actions, and one undo takes back exactly those.
    void theStepHoldsOneActionPerShape()
    {
        open();
        const auto first = page->shape();
        const auto second = page->shape(Rect(200, 10, 60, 60));
        const auto photo = page->photoOnPage();
        page->selectOnly({first, second, photo});
        drag(box->otlShapeOpacity, 55);
        release(box->otlShapeOpacity);
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    // An entry in the field does at once what a slider needs a drag and a release for: 50 goes to
    // the preference, to the selected shape and to the slider.
    void aFieldEntryIsKeptAppliedAndGivenToNewShapes()
    {
        open();
        const auto shape = page->shape();
        page->selectOnly({shape});
        enter(box->otltxtOutlineOpacity, QStringLiteral("50"));
        QCOMPARE(page->profile(QStringLiteral("OutLineOpacity")), 50);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::OuterOutlineOpacity), 50);
        QCOMPARE(box->otlOutlineOpacity->value(), 50);
        // Built after the entry and never put on the page, so its 50 can come only from the stored
        // preference, not from the selection.
        const CPaintShape fresh(Rect(0, 0, 10, 10), false);
        QCOMPARE(fresh.getIntPropertyValue(EffectProperty::OuterOutlineOpacity), 50);
    }

    // -5 still reaches the preference, but the selected shape gets no step. The range check thus
    // stands between keeping the value and applying it, not before both.
    void aNegativeEntryIsKeptButNotApplied()
    {
        open();
        const auto shape = page->shape();
        page->selectOnly({shape});
        const int steps = page->undoSteps();
        enter(box->otltxtOutlineThickness, QStringLiteral("-5"));
        QCOMPARE(page->profile(QStringLiteral("OutLineThickness")), -5);
        QCOMPARE(page->undoSteps(), steps);
    }

    // The neutral values do not follow one pattern: Opacity goes to 0, while outline and line
    // opacity go to 100, and the width is 1 for a shape but 2 for a line. All start from other
    // values, so each check shows a real change.
    void resetGivesShapesAndLinesTheirNeutralValues()
    {
        open();
        const auto shape = page->shape();
        shape->setProperty(EffectProperty::Opacity, 70);
        shape->setProperty(EffectProperty::OuterOutlineWidth, 9);
        shape->setProperty(EffectProperty::OuterOutlineOpacity, 20);
        const auto line = page->line();
        line->setProperty(EffectProperty::LineSize, 12);
        line->setProperty(EffectProperty::LineOpacity, 40);
        const auto photo = page->photoOnPage();
        page->selectOnly({shape, line, photo});
        // Reset changes the selected objects only. This value is not a neutral one, so the later
        // check would notice if reset wrote to the preference too.
        page->designer->set(QStringLiteral("Preferences"), QStringLiteral("ShapeOpacity"), 33);

        box->otlReset->click();
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::Opacity), 0);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 1);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::OuterOutlineOpacity), 100);
        QCOMPARE(line->getIntPropertyValue(EffectProperty::LineSize), 2);
        QCOMPARE(line->getIntPropertyValue(EffectProperty::LineOpacity), 100);
        QCOMPARE(page->profile(QStringLiteral("ShapeOpacity")), 33);
        // Five properties were reset, yet the step holds two actions: one for the shape, one for
        // the line and none for the photo.
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    // One line in the selection is enough to keep the fill dialog shut, even though the shape
    // beside it could take a fill.
    void fillButtonWithALineSelectedDoesNothing()
    {
        open();
        const auto shape = page->shape();
        const auto line = page->line();
        page->selectOnly({shape, line});
        const int steps = page->undoSteps();
        FillDialogWatcher watcher(nullptr);
        box->m_btnFillColor->click();
        QCOMPARE(watcher.opened, 0);
        QCOMPARE(page->undoSteps(), steps);
    }

    // index is the direction code in the record, and shownDirection is the row chosen in the
    // dialog's list. They agree for 9001 and 9002 but cross over for 9005 and 9006: code 5 is
    // shown at row 4, and code 4 at row 5.
    void aShapesGradientPrimesTheFillDialog_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shownDirection");
        // The dialog lists "From Corners" (4) before "From Center" (5).
        QTest::newRow("9006 from the corners") << 9006 << 3 << 5 << 4;
        QTest::newRow("9005 from the centre") << 9005 << 3 << 4 << 5;
        QTest::newRow("9002 vertical") << 9002 << 4 << 0 << 0;
        QTest::newRow("9001 horizontal") << 9001 << 4 << 1 << 1;
    }

    // Checks both ends of the priming: the record the dialog was given and the entry its list
    // shows. The shape's gradient starts in green, so a green m_StartColor means the record came
    // from the shape and not from a default.
    void aShapesGradientPrimesTheFillDialog()
    {
        QFETCH(int, mode);
        QFETCH(int, brush);
        QFETCH(int, index);
        QFETCH(int, shownDirection);
        open();
        const auto shape = page->shape();
        shape->setPatternTypeForFill(1);
        shape->setPatternArgumentForFill(mode, platform::Color(0, 1, 0, 1),
                                         platform::Color(1, 1, 0, 1), 9022, 0, 0);
        page->selectOnly({shape});
        // No row expects -1, so the test also fails if the dialog's callback never runs.
        int shown = -1;
        FillDialogWatcher watcher(
            [&shown](QUBMacColorPicker& dialog) {
                shown = dialog.m_CmbTypeOfGradient->currentIndex();
            },
            false);
        box->m_btnFillColor->click();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(int(watcher.primed.m_BrushType), brush);
        QCOMPARE(int(watcher.primed.m_linearFillMode), index);
        QCOMPARE(shown, shownDirection);
        QCOMPARE(watcher.primed.m_StartColor, platform::Color(0, 1, 0, 1));
    }

    // Apply untouched keeps the gradient's own code and makes one step for the selection.
    void applyingTheFillKeepsAnUntouchedGradient()
    {
        open();
        const auto first = page->shape();
        const auto second = page->shape(Rect(200, 10, 60, 60));
        // Only the first shape gets a gradient; the second keeps the fill it was made with.
        first->setPatternTypeForFill(1);
        first->setPatternArgumentForFill(9006, platform::Color(0, 1, 0, 1),
                                         platform::Color(1, 1, 0, 1), 9022, 0, 0);
        page->selectOnly({first, second});
        FillDialogWatcher watcher(nullptr, true);
        box->m_btnFillColor->click();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(first->getShapeGradientFillMode(), 9006);
        // The first shape would read 9006 even if nothing had been applied. The second is the real
        // proof: it can have type 1 and mode 9006 only by taking over the first shape's gradient
        // through the dialog.
        QCOMPARE(second->getFillType(), 1);
        QCOMPARE(second->getShapeGradientFillMode(), 9006);
        QCOMPARE(textpanels::fillTitle(*box->m_btnFillColor), QStringLiteral("Fill_Gradient1"));
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    // The chosen colour is stored in a different place for each kind of object, OuterOutlineColor
    // on the shape and the line colour on the line, and it is kept as a preference too. The photo
    // is selected but adds no action, so the step holds two.
    void outlineColourGoesToShapesAndLines()
    {
        open();
        const auto shape = page->shape();
        const auto line = page->line();
        const auto photo = page->photoOnPage();
        page->selectOnly({shape, line, photo});
        const platform::Color chosen(0.0f, 0.5f, 1.0f, 1.0f);
        FillDialogWatcher watcher(
            [&chosen](QUBMacColorPicker& dialog) { dialog.m_dlgPickerData.m_StartColor = chosen; });
        pressOutlineButton();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(shape->getColorPropertyValue(EffectProperty::OuterOutlineColor), chosen);
        QCOMPARE(line->getLineColor(), chosen);
        QCOMPARE(textpanels::colorPreference(QStringLiteral("PrevOuterOutLineColor")), chosen);
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    // Each row pairs a button tag with the tool it must set. Tags 2 to 5 choose drawing tools and
    // raise the shape flag; tag 1 goes back to selecting and lowers it.
    void toolButtonsSwitchThePageViewsTool_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("drawShape");
        QTest::addColumn<bool>("shapeFlag");
        QTest::newRow("rectangle") << 2 << int(CDrawTool::kRect) << true;
        QTest::newRow("rounded rectangle") << 3 << int(CDrawTool::kRoundRect) << true;
        QTest::newRow("ellipse") << 4 << int(CDrawTool::kEllipse) << true;
        QTest::newRow("line") << 5 << int(CDrawTool::kLine) << true;
        // Kept last on purpose of order: the row before it has set the line tool, so kSelect here
        // has to come from the button press.
        QTest::newRow("selection") << 1 << int(CDrawTool::kSelect) << false;
    }

    void toolButtonsSwitchThePageViewsTool()
    {
        QFETCH(int, tag);
        QFETCH(int, drawShape);
        QFETCH(bool, shapeFlag);
        open();
        box->pressShapesBtn(tag);
        // The tool is read through the class and not through this test's page, so do not count on
        // a fresh page to reset it.
        QCOMPARE(CDrawTool::c_drawShape(), drawShape);
        QCOMPARE(page->host->oFlagShape, shapeFlag);
        // The two flags exclude each other: with a drawing tool oFlagArrow is false, and with the
        // selection tool it is true.
        QCOMPARE(page->host->oFlagArrow, !shapeFlag);
    }

private:
    // Tag 6 goes through the same pressShapesBtn() as the tools but opens the colour dialog, so a
    // FillDialogWatcher must exist before this is called. As it is not a slot, Qt Test does not
    // run it as a test.
    void pressOutlineButton() { box->pressShapesBtn(6); }
};

// The moc include that follows supplies the meta-object code for the Q_OBJECT class above, through
// which Qt Test finds its slots. Its name must match that of this .cpp file.
JORV_QTEST_MAIN(ShapesBoxTest)
#include "ShapesBoxTest.moc"
