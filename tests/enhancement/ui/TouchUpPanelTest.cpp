// The touch-up properties panel on the real drawing view and clone stamp: entries clamped and
// applied, the knob's reset, the preview of the feather, the align switch, the size keys followed
// by the field and slider, and changes before the clone stamp has its photo.
#include "EnhancementFixtures.h"

#include "enhancement/modes/CNormalMode.h"
#include "enhancement/panels/QUBMacTouchUpPropertiesController.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/view/QUBDrawView.h"

#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using namespace enhancement;
using TouchUp = QUBMacTouchUpPropertiesController;

namespace {

// The program's parts with the panel as the clone stamp's touch-up panel, a photo in the
// touch-up mode and its view.
struct TouchUpScene {
    // Members are built in the order they are declared, so the panel has to stand before the
    // program, whose initialiser takes its address. They are destroyed in reverse, which lets the
    // panel outlive the program that points to it.
    TouchUp panel;
    enhancementtest::ProgramParts program{
        QString(), QString(), {nullptr, nullptr, nullptr, &panel}};
    QUBMacEnhancementDocument& document;
    QUBDrawView view{program.app};
    CCloneTool* tool = nullptr;

    // The view has the document before the mode changes, and the clone tool is fetched only after
    // the change to touch-up mode.
    TouchUpScene()
        : document(program.open(enhancementtest::rgbPhoto(120, 90), QString()))
    {
        view.setDocument(&document);
        program.modes().ChangeMode(CAppModeManager::kTouchUp);
        tool = program.tools().cloneTool();
        panel.show();
        // Grabbing renders a widget off screen, so each slider has been painted once before a test
        // reads its geometry.
        for (int i = 0; i < TouchUp::kSettingCount; ++i)
            panel.slider(TouchUp::Setting(i))->grab();
    }
    // Enters a value as a user would, through key events. Selecting all first makes the keys
    // replace the old text instead of adding to it, and Return ends the entry.
    void type(TouchUp::Setting setting, const QString& text)
    {
        QUBMac_Edtr_TextField* field = panel.field(setting);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Reads the setting back from the tool, not from the panel, to prove that a change arrived
    // there. Opacity is the default case, and the softness is cut to a whole number.
    int toolValue(TouchUp::Setting setting) const
    {
        switch (setting) {
        case TouchUp::kBrushSize: return tool->m_nBrushSize;
        case TouchUp::kFeather: return int(tool->m_nSoftness);
        default: return tool->m_nOpacity;
        }
    }
    // The preview's grey at a pixel.
    int previewGrey(int x, int y) const
    {
        // The pixmap is fetched anew on each call, so the result follows the latest change. One
        // channel is enough for a grey.
        return qRed(panel.otlBrushImg->pixmap().toImage().pixel(x, y));
    }
};

} // namespace

// Each test builds its own scene, so no setting carries over from one to the next.
class TouchUpPanelTest : public QObject {
    Q_OBJECT

private slots:
    // The rows show both ends of the ranges: a size stays within 1 to 1000, while opacity accepts
    // 0 and stops at 100.
    void typedValuesAreClampedAndApplied_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("applied");
        QTest::newRow("size 0") << int(TouchUp::kBrushSize) << "0" << 1;
        QTest::newRow("size 5000") << int(TouchUp::kBrushSize) << "5000" << 1000;
        QTest::newRow("size 120") << int(TouchUp::kBrushSize) << "120" << 120;
        QTest::newRow("opacity 120") << int(TouchUp::kOpacity) << "120" << 100;
        QTest::newRow("opacity 0") << int(TouchUp::kOpacity) << "0" << 0;
        QTest::newRow("feather 150") << int(TouchUp::kFeather) << "150" << 100;
        // The sign is dropped, not clamped: "-5" gives 5, where clamping a negative number would
        // give 0.
        QTest::newRow("no minus sign") << int(TouchUp::kOpacity) << "-5" << 5;
    }
    void typedValuesAreClampedAndApplied()
    {
        QFETCH(int, setting);
        QFETCH(QString, typed);
        QFETCH(int, applied);
        TouchUpScene scene;
        const auto which = TouchUp::Setting(setting);
        scene.type(which, typed);
        QCOMPARE(scene.toolValue(which), applied);
        QCOMPARE(scene.panel.field(which)->text(), QString::number(applied));
        QCOMPARE(scene.panel.slider(which)->value(), applied);
        QVERIFY(scene.tool->brush());
        // This holds for the opacity and feather rows too, where the brush keeps the panel's
        // current size.
        QCOMPARE(int(scene.tool->brush()->pixelsWide()), scene.panel.m_nBrushSize);
    }

    void aRightClickOnTheBrushSizeKnobAppliesFifty()
    {
        TouchUpScene scene;
        // Starts away from 50, so that the reset is a visible change.
        scene.type(TouchUp::kBrushSize, QStringLiteral("300"));
        QCOMPARE(scene.tool->m_nBrushSize, 300);
        TECustomSlider* slider = scene.panel.otlBrushSize();
        slider->grab();
        QTest::mouseClick(slider, Qt::RightButton, {}, slider->knobRect().center().toPoint());
        QCOMPARE(slider->value(), 50);
        QCOMPARE(scene.tool->m_nBrushSize, 50);
        QCOMPARE(scene.panel.otltxtBrush()->text(), QStringLiteral("50"));
    }

    void aDragShowsTheValueAndAppliesItOnRelease()
    {
        TouchUpScene scene;
        TECustomSlider* slider = scene.panel.slider(TouchUp::kOpacity);
        const QPoint start = slider->knobRect().center().toPoint();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        const QPointF to(start.x() - 60, start.y());
        // A move is caused by no button, hence NoButton, with the left one passed as held down.
        // sendEvent delivers it at once, so the value can be read straight afterwards.
        QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        const int dragged = slider->value();
        QVERIFY(dragged < 100);
        QCOMPARE(scene.panel.otltxtOpacity()->text(), QString::number(dragged));
        // During the drag only the slider and the field change; the tool keeps 100 until the
        // release.
        QCOMPARE(scene.tool->m_nOpacity, 100);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to.toPoint());
        QCOMPARE(scene.tool->m_nOpacity, slider->value());
    }

    void thePreviewShowsTheFeather()
    {
        TouchUpScene scene;
        // The width serves for both axes, so (w / 2, w / 2) is taken as the centre of the disc.
        const int w = scene.panel.otlBrushImg->width();
        scene.type(TouchUp::kFeather, QStringLiteral("0"));
        // A hard edge: as dark two pixels inside the rim as in the middle, light in the corner.
        QCOMPARE(scene.previewGrey(w / 2, 2), scene.previewGrey(w / 2, w / 2));
        QVERIFY(scene.previewGrey(0, 0) > scene.previewGrey(w / 2, w / 2) + 100);
        scene.type(TouchUp::kFeather, QStringLiteral("100"));
        // A soft disc: lighter at every step outwards.
        QVERIFY(scene.previewGrey(w / 2, w / 4) > scene.previewGrey(w / 2, w / 2 - 2));
        // The samples run up the middle column, from near the centre through w / 4 to 2 pixels
        // from the top.
        QVERIFY(scene.previewGrey(w / 2, 2) > scene.previewGrey(w / 2, w / 4));
    }

    void theAlignBoxSwitchesTheToolsAlign()
    {
        TouchUpScene scene;
        QVERIFY(scene.panel.otlAlign->isChecked());
        scene.panel.otlAlign->click();
        QCOMPARE(scene.tool->m_blAlign, false);
        scene.panel.otlAlign->click();
        QCOMPARE(scene.tool->m_blAlign, true);
    }

    void theSizeKeysAreFollowedByTheFieldAndTheSlider()
    {
        TouchUpScene scene;
        scene.view.show();
        scene.view.setFocus();
        // Presses with no release between them imitate a held key; the release then ends the run.
        // The single press of the other key below takes 56 to 55.
        for (int repeat = 0; repeat < 3; ++repeat)
            QTest::keyPress(&scene.view, Qt::Key_BracketRight);
        QTest::keyRelease(&scene.view, Qt::Key_BracketRight);
        QCOMPARE(scene.tool->m_nBrushSize, 56);
        QCOMPARE(scene.panel.otltxtBrush()->text(), QStringLiteral("56"));
        QCOMPARE(scene.panel.otlBrushSize()->value(), 56);
        QCOMPARE(int(scene.tool->brush()->pixelsWide()), 56);
        QTest::keyClick(&scene.view, Qt::Key_BracketLeft);
        QCOMPARE(scene.panel.otltxtBrush()->text(), QStringLiteral("55"));
    }

    void aChangeBeforeTheToolHasItsPhotoKeepsThePanelsValue()
    {
        TouchUpScene scene;
        // After initTool the tool stays at 50 whatever is typed. The field keeps the 300, while
        // the slider shows 50 like the tool.
        scene.tool->initTool();
        scene.type(TouchUp::kBrushSize, QStringLiteral("300"));
        QCOMPARE(scene.tool->m_nBrushSize, 50);
        QCOMPARE(scene.panel.otltxtBrush()->text(), QStringLiteral("300"));
        QCOMPARE(scene.panel.otlBrushSize()->value(), 50);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file, not in
// a header.
JORV_QTEST_MAIN(TouchUpPanelTest)
#include "TouchUpPanelTest.moc"
