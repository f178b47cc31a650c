// The text tool dialog driven on a real page: its value fields and sliders, colours, font family,
// style and size, alignment, shadow direction and fill priming over the selected texts.
#include "TextPanelFakes.h"

#include "panels/text/FillPriming.h"
#include "panels/text/FontLists.h"
#include "panels/text/QUBDlgText.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/XOLTextView.h"

#include "TestEnvironment.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace jorv::test::textui;

// Drives the dialog's controls as a user would and checks that each change reaches the selected
// texts, the control's own display and, in several tests, the host's last text settings and the
// undo counts. Each slot starts with open(), which builds the page and dialog, and usually selects
// its objects before touching a control, since the changes go to the selection. Two tests go the
// other way and load a text into the controls with setValue. Tests that may open the fill dialog
// set up a FillDialogWatcher first, which answers it from the event loop.
class TextDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Page> page;
    std::unique_ptr<Hosted<QUBDlgText>> hosted;
    QUBDlgText* dialog = nullptr;

    // The page is built first because its constructor installs the host for the text panels;
    // cleanup() takes the two down in the reverse order.
    void open()
    {
        page = std::make_unique<Page>();
        hosted = std::make_unique<Hosted<QUBDlgText>>();
        dialog = hosted->box;
    }

    // A text laid out at its size around the centre.
    std::shared_ptr<CPaintText> centredText(const QString& words, double cx, double cy)
    {
        auto text = page->text(words);
        const double h = text->maxHeight(page->view);
        const double w = text->textLen();
        // page->text() leaves the rectangle without a size, so it is set here from the measured
        // words. A text 60 wide and 20 high centred on (300, 200) gets its corner at (270, 190).
        text->setPosition(Rect(cx - w / 2, cy - h / 2, w, h));
        text->updateBaseRect();
        return text;
    }

private slots:
    void cleanup()
    {
        // QtTest runs this after each data row as well, so rows share no page or undo history.
        hosted.reset();
        page.reset();
    }

    void fieldEntriesAreBroughtIntoTheirRange_data()
    {
        // The control number picks both the field and the slider, and the property is the one read
        // back from the text. Column types must match the QFETCH types exactly, hence the unsigned
        // property.
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("applied");
        QTest::addColumn<unsigned>("property");
        // Two rows lie outside the range and are cut to its nearer end, 150 to 100 and -200 to
        // -180; the third lies within it and must pass through unchanged.
        QTest::newRow("outline above")
            << int(QUBDlgText::kOutline) << "150" << 100 << EffectProperty::OuterOutlineWidth;
        QTest::newRow("rotation below")
            << int(QUBDlgText::kRotate) << "-200" << -180 << EffectProperty::RotationAngle;
        QTest::newRow("shadow within")
            << int(QUBDlgText::kShadow) << "35" << 35 << EffectProperty::ShadowDepth;
    }

    void fieldEntriesAreBroughtIntoTheirRange()
    {
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(int, applied);
        QFETCH(unsigned, property);
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        page->selectOnly({text});
        enter(dialog->field(control), typed);
        // The value brought into range must show in the field and the slider as well as in the
        // text, so that the three agree, and it must cost one action.
        QCOMPARE(dialog->field(control)->intValue(), applied);
        QCOMPARE(dialog->slider(control)->value(), applied);
        QCOMPARE(text->getIntPropertyValue(property), applied);
        QCOMPARE(page->takeNewestStepCount(), 1);
    }

    void endingAnEditWithoutAChangeAppliesNothing()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        page->selectOnly({text});
        const int steps = page->undoSteps();
        // The outline of a new text is already 0, so ending the edit with 0 changes nothing and
        // must not add an empty undo step.
        enter(dialog->m_editOutLine, QStringLiteral("0"));
        QCOMPARE(page->undoSteps(), steps);
    }

    // A text and a photo: one step of one action; the photo is untouched.
    void anOutlineChangeIsOneActionForTheText()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        const auto photo = page->photoOnPage();
        page->selectOnly({text, photo});
        // Dragging moves the slider without touching the text, which still reads 0. The value is
        // applied when release() posts the mouse-up notification, so a whole drag makes one step.
        drag(dialog->m_slrOutline, 12);
        QCOMPARE(text->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 0);
        release(dialog->m_slrOutline);
        QCOMPARE(text->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 12);
        QCOMPARE(photo->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 0);
        QCOMPARE(page->host->lastText()->m_nOutline, 12);
        // newestStepCount() puts the count back after reading it. takeNewestStepCount() would
        // leave it off, and the undo below needs it.
        QCOMPARE(page->newestStepCount(), 1);
        page->undo();
        QCOMPARE(text->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 0);
    }

    void shadowColourWithAPhotoSelectedDoesNothing()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        const auto photo = page->photoOnPage();
        page->selectOnly({text, photo});
        // The watcher is here to count: if the dialog did open, it would be applied and opened
        // would be 1, so the test fails instead of hanging.
        FillDialogWatcher watcher(nullptr);
        dialog->m_btnShadowColor->click();
        QCOMPARE(watcher.opened, 0);
    }

    void shadowColourGoesToTheTexts()
    {
        open();
        const auto first = page->text(QStringLiteral("Hello"));
        const auto second = page->text(QStringLiteral("World"));
        page->selectOnly({first, second});
        const platform::Color chosen(0.25f, 0.5f, 0.75f, 1.0f);
        // It must exist before the click, because the click does not return until the modal dialog
        // has been answered. The callback changes the start colour, and the watcher then applies
        // the dialog.
        FillDialogWatcher watcher(
            [&chosen](QUBMacColorPicker& picker) { picker.m_dlgPickerData.m_StartColor = chosen; });
        dialog->m_btnShadowColor->click();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(first->getColorPropertyValue(EffectProperty::ShadowColor), chosen);
        QCOMPARE(second->getColorPropertyValue(EffectProperty::ShadowColor), chosen);
        QCOMPARE(page->host->lastText()->m_ClrShadow, chosen);
        // Two actions in the newest step, one for each text.
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    void aFamilyChoiceGivesItsFirstStyle()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        const auto photo = page->photoOnPage();
        page->selectOnly({text, photo});
        const int index = dialog->m_FontName->findText(QStringLiteral("DejaVu Sans"));
        QVERIFY(index >= 0);
        dialog->m_FontName->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which QComboBox sends for a user's choice,
        // so the test emits it itself.
        emit dialog->m_FontName->activated(index);
        const QStringList styles = textpanels::fonts::styles(QStringLiteral("DejaVu Sans"));
        QVERIFY(!styles.isEmpty());
        QCOMPARE(text->getFontName(), QStringLiteral("DejaVu Sans"));
        // The style is checked against the first entry of the family's own list, not a fixed name,
        // because the installed styles can differ between machines.
        QCOMPARE(text->getFontStyle(), styles.first());
        QCOMPARE(dialog->m_FontStyle->currentText(), styles.first());
        QCOMPARE(page->host->lastText()->m_szFontName, QStringLiteral("DejaVu Sans"));
        // Every selected object gets an action in the family's step.
        QCOMPARE(page->takeNewestStepCount(), 2);
    }

    void theHiddenFamiliesAreNotOffered()
    {
        open();
        QCOMPARE(dialog->m_FontName->findText(QStringLiteral("LiHei Pro")), -1);
        QCOMPARE(dialog->m_FontName->findText(QStringLiteral("LiSong Pro")), -1);
        // The equal counts show that the two families are already left out of families(), not just
        // filtered from the combo box.
        QCOMPARE(dialog->m_FontName->count(), textpanels::fonts::families().size());
        const int index = dialog->m_FontName->findText(QStringLiteral("DejaVu Sans"));
        // Each entry carries its own font under Qt::FontRole, so the list can draw a family's name
        // in that family.
        QCOMPARE(dialog->m_FontName->itemData(index, Qt::FontRole).value<QFont>().family(),
                 QStringLiteral("DejaVu Sans"));
    }

    // Both ways of entering a size are covered, the field and the stepper, as each must apply the
    // same limit.
    void aSizeAbove255IsCutAndTheTextKeepsItsCentre_data()
    {
        QTest::addColumn<bool>("fromStepper");
        QTest::newRow("field") << false;
        QTest::newRow("stepper") << true;
    }

    void aSizeAbove255IsCutAndTheTextKeepsItsCentre()
    {
        QFETCH(bool, fromStepper);
        open();
        // The text needs a real size and a known centre here; the zero-size rectangle from
        // page->text() would make the width comparison meaningless.
        const auto text = centredText(QStringLiteral("Hello"), 300.0, 200.0);
        page->selectOnly({text});
        const Rect before = text->getPosition();
        if (fromStepper)
            dialog->m_stepperFontSize->setValue(300);
        else
            enter(dialog->m_editFontSize, QStringLiteral("300"));
        // 300 is cut to 255 in the text, in the field and in the host's last settings.
        QCOMPARE(text->m_fFontSize, 255.0f);
        QCOMPARE(dialog->m_editFontSize->intValue(), 255);
        const Rect after = text->getPosition();
        QVERIFY(after.width() > before.width());
        // The text must grow evenly around (300, 200) rather than from its corner; the small
        // tolerance allows for rounding in the measured sizes.
        QVERIFY(std::abs(after.x() + after.width() / 2 - 300.0) < 0.01);
        QVERIFY(std::abs(after.y() + after.height() / 2 - 200.0) < 0.01);
        QCOMPARE(page->host->lastText()->m_nFontSize, 255.0f);
    }

    void anAlignmentChangeMakesNoStep()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        page->selectOnly({text});
        const int steps = page->undoSteps();
        dialog->otlRightAllign->click();
        // 3 is the value behind the right button, as 2 is behind the centre one in
        // showingATextFillsTheControls(). The buttons exclude each other, so the left one must
        // read 0.
        QCOMPARE(text->textAllignment(), 3);
        QCOMPARE(dialog->otlRightAllign->state(), 1);
        QCOMPARE(dialog->otlLeftAllign->state(), 0);
        // The alignment is written without an undo step, so an undo after it would take back
        // whatever was done before.
        QCOMPARE(page->undoSteps(), steps);
    }

    void shadowDirectionButtonsWriteTheirDirection_data()
    {
        // The tag is the button's number counted from 1, the direction is the value stored in the
        // text. The two numberings differ, as with east, which is tag 3 but direction 5, so the
        // dialog has to translate between them.
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("direction");
        QTest::newRow("north") << 1 << 7;
        QTest::newRow("east") << 3 << 5;
        QTest::newRow("south-west") << 6 << 1;
        QTest::newRow("north-west") << 8 << 6;
        QTest::newRow("centre") << 9 << 0;
    }

    void shadowDirectionButtonsWriteTheirDirection()
    {
        QFETCH(int, tag);
        QFETCH(int, direction);
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        page->selectOnly({text});
        dialog->pressShadowButtons(tag);
        QCOMPARE(text->getIntPropertyValue(EffectProperty::ShadowDirection), direction);
        // Tags start at 1 and the button list at 0, so tag 3 is the button at index 2.
        QCOMPARE(dialog->m_shadowButtons.at(std::size_t(tag - 1))->state(), 1);
        QCOMPARE(page->host->lastText()->m_nShadowDirection, direction);
        QCOMPARE(page->takeNewestStepCount(), 1);
    }

    void resetClearsOutlineShadowAndRotation()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        // The values are set on the text itself, so the controls know nothing of them until
        // setValue() loads the text.
        text->setProperty(EffectProperty::OuterOutlineWidth, 8);
        text->setProperty(EffectProperty::ShadowDepth, 9);
        text->setProperty(EffectProperty::RotationAngle, 30);
        page->selectOnly({text});
        dialog->setValue(text.get());
        // Seeing 30 here first gives the later 0 in the same field its meaning: the reset must
        // update the controls as well as the text.
        QCOMPARE(dialog->m_editRotate->intValue(), 30);
        dialog->otlReset->click();
        QCOMPARE(text->getIntPropertyValue(EffectProperty::OuterOutlineWidth), 0);
        QCOMPARE(text->getIntPropertyValue(EffectProperty::ShadowDepth), 0);
        QCOMPARE(text->getIntPropertyValue(EffectProperty::RotationAngle), 0);
        QCOMPARE(dialog->m_editRotate->intValue(), 0);
        // All three properties are cleared within one action, so one undo would cover the reset.
        QCOMPARE(page->takeNewestStepCount(), 1);
    }

    void aTextsFillPrimesTheFillDialog_data()
    {
        // Each row pairs a gradient mode stored in the text with the brush type and linear mode
        // the dialog must open with. The brush alone does not identify the mode: 9002 and 9001
        // share brush 4 and differ in the linear value.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("linear");
        QTest::newRow("9002") << 9002 << 4 << 0;
        QTest::newRow("9001") << 9001 << 4 << 1;
        QTest::newRow("9006") << 9006 << 3 << 5;
    }

    void aTextsFillPrimesTheFillDialog()
    {
        QFETCH(int, mode);
        QFETCH(int, brush);
        QFETCH(int, linear);
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        text->setPatternTypeForFill(1);
        text->setPatternArgumentForFill(unsigned(mode), platform::Color(0, 1, 0, 1),
                                        platform::Color(1, 1, 0, 1), 9022u, 0u, 0u);
        page->selectOnly({text});
        // With no callback the dialog is applied just as it opened. The watcher copies the picker
        // data before it answers, so primed holds what the dialog was given.
        FillDialogWatcher watcher(nullptr, true);
        dialog->doClickFillText();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(int(watcher.primed.m_BrushType), brush);
        QCOMPARE(int(watcher.primed.m_linearFillMode), linear);
        // Apply untouched leaves the text's gradient as it was.
        QCOMPARE(text->getFillType(), 1);
        // The mode is translated into brush and linear values for the dialog and back again on
        // apply, so getting the same number shows that the two translations match.
        QCOMPARE(textpanels::fillOf(*text).gradientMode, mode);
        QCOMPARE(dialog->otlFillColor->title(), QStringLiteral("Fill_Gradient1"));
    }

    void showingATextFillsTheControls()
    {
        open();
        const auto text = page->text(QStringLiteral("Hello"));
        text->setFontName(QStringLiteral("DejaVu Sans"));
        text->m_fFontSize = 40.0f;
        text->setTextAllignment(2);
        text->setProperty(EffectProperty::ShadowDepth, 14);
        text->setProperty(EffectProperty::ShadowDirection, 5);
        // Nothing is selected here; setValue() alone must carry the text's values into the
        // controls.
        dialog->setValue(text.get());
        QCOMPARE(dialog->m_editShadow->intValue(), 14);
        QCOMPARE(dialog->m_editFontSize->intValue(), 40);
        QCOMPARE(dialog->m_FontName->currentText(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dialog->otlCenterAllign->state(), 1);
        // Direction 5 is east, whose button has tag 3 and so index 2, the reverse of the lookup
        // tested in shadowDirectionButtonsWriteTheirDirection().
        QCOMPARE(dialog->m_shadowButtons[2]->state(), 1);
        QCOMPARE(dialog->m_editText->string(), QStringLiteral("Hello"));
        // Loading a text that has words must enable the button too, without any typing.
        QVERIFY(dialog->otlApplyText->isEnabled());
    }
};

JORV_QTEST_MAIN(TextDialogTest)
#include "TextDialogTest.moc"
