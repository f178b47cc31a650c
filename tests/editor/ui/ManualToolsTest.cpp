// The manual tools as the user meets them: the Levels, Curve and Color panels of the "Manual"
// tab on a real photo document, and the three dialogs of the Image menu.
#include "AlertKeys.h"
#include "ManualToolSteps.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/manual/BSPCurve.h"
#include "editor/manual/QUBMac_Edtr_CurveControl.h"
#include "editor/manual/QUBMac_Edtr_CurveCtrller.h"
#include "editor/manual/QUBMac_Edtr_LevelControl.h"
#include "editor/manual/QUBMac_Edtr_LevelsCtrller.h"
#include "editor/manual/QUBMac_Edtr_RGBControl.h"
#include "editor/manual/QUBMac_Edtr_RGBCtrller.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/Alert.h"
#include "platform/Document.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace manualtoolstest {

using editor::QUBMac_Edtr_Document;
using editortest::StartedEditor;

using editortest::colourPhotoAt;
using editortest::drag;
using editortest::enter;
using editortest::pixelsOf;

// Null when no photo is open; the tests call it after opening one.
QUBMac_Edtr_Document* current()
{
    return editortest::currentPhoto();
}

// Returns a copy of the shown photo's bytes, so a "before" value stays fixed while the tools
// change the photo. Without a photo it is empty.
QByteArray pixels()
{
    return editortest::shownPixels();
}

// Searches the whole tree below parent by object name, so the names in the tests must match those
// set on the widgets. Callers use the result at once; the warning is what tells which name was not
// found.
template <typename T>
T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// The common path of these tests: openPhoto() starts an editor on a generated photo and selects a
// tool, the panel is found through levels() or panel(), a value goes in by enter() or drag(), and
// then pixels(), the field texts and the edited flag are compared with those taken before. The
// dialog tests build a dialog by hand from the current photo or open it from the menu.
class ManualToolsTest : public QObject {
    Q_OBJECT

    jorv::test::TempDir m_dir;

    // Owns the running editor, so a test must keep the returned value in a variable until its end.
    // The document pointer is borrowed and is not to be used after the editor has gone.
    struct Opened {
        std::unique_ptr<StartedEditor> editor;
        QUBMac_Edtr_Document* document = nullptr;
    };

    // The order matters: the photo is opened first, so that it is the current document when the
    // pointer is taken and when the tool is selected. Rows of a data-driven test write the same
    // file name again, with the same pixels.
    Opened openPhoto(const QString& name, const char* tool, QSize size = QSize(48, 32))
    {
        Opened opened;
        opened.editor = std::make_unique<StartedEditor>();
        opened.editor->open(colourPhotoAt(m_dir.filePath(name), size));
        opened.document = current();
        opened.editor->controller->selectManualTool(QString::fromLatin1(tool));
        return opened;
    }

    // The controller hands out an interface; the cast reaches the panel itself, with its popup,
    // buttons and histogram data. It gives null if the control is of another class.
    editor::QUBMac_Edtr_LevelControl* levels(const Opened& opened)
    {
        return dynamic_cast<editor::QUBMac_Edtr_LevelControl*>(
            opened.editor->controller->levelControl());
    }

    // Finds a panel by its type alone, starting from the window that holds the manual tabs. The
    // result is null if the window has no such panel.
    template <typename T>
    T* panel(const Opened& opened)
    {
        return opened.editor->controller->manualTabView()->window()->findChild<T*>();
    }

private slots:
    // Written without openPhoto(), which selects the tool before it returns: the pixels have to be
    // taken before the Manual tab is shown.
    void manualTabChangesNoPixel()
    {
        auto editor = std::make_unique<StartedEditor>();
        editor->open(colourPhotoAt(m_dir.filePath("neutral.png")));
        const QByteArray before = pixels();
        editor->controller->selectManualTool(QStringLiteral("Levels"));
        QCOMPARE(editor->controller->tabView()->currentWidget()->objectName(), QString("Manual"));
        QCOMPARE(pixels(), before);
        QVERIFY(!current()->isDocumentEdited());
    }

    void levelsSliderStepsBelowOneSnapBack()
    {
        const Opened opened = openPhoto("snap.png", "Levels");
        auto* blackIn = child<TECustomSlider>(levels(opened), "otlLowInputSlider");
        const QByteArray before = pixels();
        // drag() counts in tenths, so 0.6 sets position 6, less than one whole level of 10. The
        // slider must return to 0 and leave the photo unedited.
        drag(blackIn, 0.6);
        QCOMPARE(blackIn->value(), 0);
        QCOMPARE(pixels(), before);
        QVERIFY(!current()->isDocumentEdited());
        // Position 700, which the field shows as 70: a whole level, so it stays and corrects the
        // photo.
        drag(blackIn, 70.0);
        QCOMPARE(child<QLineEdit>(levels(opened), "otlLowInputText")->text(), QString("70"));
        QVERIFY(pixels() != before);
        QVERIFY(current()->isDocumentEdited());
    }

    // A typed value out of range is refused with its alert and the focus back in the field: the
    // field shows the value in force again and the photo keeps it (no clamped value the user never
    // typed is applied).
    void levelsFieldsRefuseValuesOutOfRange_data()
    {
        // inForce is entered before the refused value; left empty, the field keeps what it shows
        // when the panel opens. The rows cover both cases as well as both ends of the ranges.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("alert");
        QTest::newRow("white output above 255") << "otlHighOutputText"
                                                << "200"
                                                << "300"
                                                << "Error0to255";
        QTest::newRow("black input above 255") << "otlLowInputText"
                                               << ""
                                               << "300"
                                               << "Error0to255";
        QTest::newRow("black input below 0") << "otlLowInputText"
                                             << "20"
                                             << "-5"
                                             << "Error0to255";
        QTest::newRow("gamma above 9.99") << "otlGammaText"
                                          << "2.5"
                                          << "12"
                                          << "Error0.1to9.99";
        QTest::newRow("gamma below 0.1") << "otlGammaText"
                                         << ""
                                         << "0.05"
                                         << "Error0.1to9.99";
    }

    void levelsFieldsRefuseValuesOutOfRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, inForce);
        QFETCH(QString, typed);
        QFETCH(QString, alert);
        const Opened opened = openPhoto("refused.png", "Levels");
        auto* panel = levels(opened);
        // A widget has the keyboard focus only in an active window, so without this the hasFocus()
        // check below could fail for a reason that has nothing to do with the refusal.
        panel->window()->activateWindow();
        auto* edit = child<QLineEdit>(panel, field.toLatin1().constData());
        edit->setFocus();
        if (!inForce.isEmpty())
            enter(edit, inForce);
        // Read back from the field and not taken from inForce, because the field may show another
        // text than the one typed: a gamma of 2.5 is shown as 2.49.
        const QString shown = edit->text();
        const QByteArray photo = pixels();
        // The flag depends on the row: entering a value in force edits the photo, an empty inForce
        // does not. Hence it is compared with its own earlier state.
        const bool edited = current()->isDocumentEdited();
        // Installed after the value in force has been entered, so the list holds just what the
        // refused value causes, and it must be exactly one alert.
        platform::AlertTestHook alerts;
        enter(edit, typed);
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({alert}));
        QCOMPARE(alerts.records().front().request.style, platform::AlertStyle::Critical);
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->hasFocus());
        QCOMPARE(pixels(), photo);
        QCOMPARE(current()->isDocumentEdited(), edited);
    }

    void levelsFieldsTakeEmptyAsNeutralAndGammaAsItsSliderApplies()
    {
        const Opened opened = openPhoto("fields.png", "Levels");
        auto* panel = levels(opened);
        platform::AlertTestHook alerts;
        // Empty fields stand for their neutral value, silently.
        auto* whiteIn = child<QLineEdit>(panel, "otlHighInputText");
        // 200 is entered first so that the empty text has something to replace; otherwise 255
        // would be there already and the check would show nothing.
        enter(whiteIn, "200");
        enter(whiteIn, "");
        QCOMPARE(whiteIn->text(), QString("255"));
        auto* blackIn = child<QLineEdit>(panel, "otlLowInputText");
        enter(blackIn, "20");
        enter(blackIn, "");
        QCOMPARE(blackIn->text(), QString("0"));
        QCOMPARE(alerts.count(), 0);
        // A gamma in range is shown as its slider applies it.
        auto* gamma = child<QLineEdit>(panel, "otlGammaText");
        // The typed gamma is fitted to a slider position, and the field then shows the gamma of
        // that position. So 2.5 becomes 2.49 at slider value -6270, which is -627 in the units
        // drag() takes.
        enter(gamma, "2.5");
        QCOMPARE(gamma->text(), QString("2.49"));
        QCOMPARE(child<TECustomSlider>(panel, "otlGammaSlider")->value(), -6270);
    }

    void rightClickOnTheGammaKnobRestoresNeutral()
    {
        const Opened opened = openPhoto("gamma.png", "Levels");
        auto* panel = levels(opened);
        auto* slider = child<TECustomSlider>(panel, "otlGammaSlider");
        const QByteArray neutral = pixels();
        // Position -6000, away from the neutral -5000, so the photo changes and the right click
        // has something to undo.
        drag(slider, -600);
        QVERIFY(pixels() != neutral);
        // The click is aimed at the knob's centre, so the test lets events run until the slider
        // has a knob rectangle that is not empty.
        QTRY_VERIFY(!slider->knobRect().isEmpty());
        QTest::mouseClick(slider, Qt::RightButton, {}, slider->knobRect().center().toPoint());
        QCOMPARE(slider->value(), -5000);
        QCOMPARE(child<QLineEdit>(panel, "otlGammaText")->text(), QString("1.00"));
        QCOMPARE(pixels(), neutral);
    }

    void channelSettingsSurviveSwitchesAndResets()
    {
        const Opened opened = openPhoto("channels.png", "Levels");
        auto* panel = levels(opened);
        auto* popup = panel->otlSelection();
        auto* blackIn = child<QLineEdit>(panel, "otlLowInputText");
        // Qt sends the activated signal for a user's choice but not for setCurrentIndex(), so the
        // test calls the handler itself after each change of the popup.
        popup->setCurrentIndex(1);
        panel->onSelectionChanged();
        enter(blackIn, "20");
        popup->setCurrentIndex(0);
        panel->onSelectionChanged();
        // Master, at index 0, has its own black input: the 20 entered for channel 1 must not show
        // here and must be back after the next switch.
        QCOMPARE(blackIn->text(), QString("0"));
        popup->setCurrentIndex(1);
        panel->onSelectionChanged();
        QCOMPARE(blackIn->text(), QString("20"));
        // Reset on master leaves red as it is.
        popup->setCurrentIndex(0);
        panel->onSelectionChanged();
        QTest::mouseClick(panel->otlReset(), Qt::LeftButton);
        // Read from the panel's data, because the popup is on master and the field shows master's
        // value, not that of red.
        QCOMPARE(panel->histogramData().low_input_level[1], 20);
        // Reset All answered "Yes": every channel neutral, the popup on master.
        popup->setCurrentIndex(1);
        // Leaving the popup on red gives Reset All something to move; otherwise the check for
        // index 0 would pass in any case.
        panel->onSelectionChanged();
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QTest::mouseClick(panel->otlResetAll(), Qt::LeftButton);
        QCOMPARE(jorv::test::alertKeys(yes), QStringList({"4100:Reset"}));
        QCOMPARE(yes.records().front().request.style, platform::AlertStyle::Question);
        QCOMPARE(popup->currentIndex(), 0);
        // Index 0 is master and 1 is red; the loop covers all four sets, including those not on
        // show.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(panel->histogramData().low_input_level[c], 0);
        QCOMPARE(blackIn->text(), QString("0"));
    }

    // The two orders give different reds. Master first, with black input 100: (150 - 100) / 155 of
    // 255 is about 82; the red table with white input 100 then makes 82 / 100 of 255, about 209.
    // The other way round, 150 lies above red's white input, becomes 255 and stays 255 through
    // master.
    void masterTableAppliesBeforeTheChannelTable()
    {
        auto editor = std::make_unique<StartedEditor>();
        // One colour throughout, so looking at the first pixel is enough.
        QImage single(4, 3, QImage::Format_RGB32);
        single.fill(qRgb(150, 120, 130));
        single.save(m_dir.filePath("order.png"));
        editor->open(m_dir.filePath("order.png"));
        editor->controller->selectManualTool(QStringLiteral("Levels"));
        auto* panel = dynamic_cast<editor::QUBMac_Edtr_LevelControl*>(
            editor->controller->levelControl());
        enter(child<QLineEdit>(panel, "otlLowInputText"), "100");
        panel->otlSelection()->setCurrentIndex(1);
        panel->onSelectionChanged();
        enter(child<QLineEdit>(panel, "otlHighInputText"), "100");
        // The first two bytes of the bitmap are the red and green of the first pixel.
        const QUBMacCMBitmap* picture = current()->activeImage();
        QCOMPARE(int(picture->bitmapData()[0]), 209);
        // Green only through the master table: (120 - 100) / 155 of 255, to the nearest.
        QCOMPARE(int(picture->bitmapData()[1]), 33);
    }

    void curvesDragCorrectsAndResetsClear()
    {
        const Opened opened = openPhoto("curve.png", "Curve");
        auto* curves = panel<editor::QUBMac_Edtr_CurveControl>(opened);
        QVERIFY(curves);
        editor::BSPCurve* view = curves->view(0);
        // Mouse positions below are in the view's own coordinates, so the test waits until the tab
        // really shows it.
        QTRY_VERIFY(view->isVisible());
        const QByteArray before = pixels();
        // In this view the input is x and the output is 255 - y. The press at y = 127 is output
        // 128, on the straight line; the release at y = 90 gives 255 - 90 = 165. The new point
        // joins the two end points, which makes three.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(128, 127));
        QTest::mouseMove(view, QPoint(128, 90));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(128, 90));
        QCOMPARE(view->curve().getNumPoints(), 3);
        QCOMPARE(curves->inputText()->text(), QString("Input: 128"));
        QCOMPARE(curves->outputText()->text(), QString("Output: 165"));
        QVERIFY(pixels() != before);
        QVERIFY(current()->isDocumentEdited());
        const QByteArray curved = pixels();
        // Reset All answered "No" changes nothing.
        {
            // The hook lives in this block alone, so its "No" answers this one question and
            // nothing later.
            platform::AlertTestHook no(platform::Alert::AlternateReturn);
            QTest::mouseClick(curves->otlResetAll(), Qt::LeftButton);
            QCOMPARE(jorv::test::alertKeys(no), QStringList({"4100:Reset"}));
        }
        QCOMPARE(view->curve().getNumPoints(), 3);
        QCOMPARE(pixels(), curved);
        // The delete key reaches the visible curve through the tool.
        curves->setFocus();
        // The click on the dragged point comes first, so that Delete has that point to act on. The
        // key goes to the tool and not to the view. With the two end points left, the curve is the
        // straight line again and the photo is back to its first pixels.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(128, 90));
        QTest::keyClick(curves, Qt::Key_Delete);
        QCOMPARE(view->curve().getNumPoints(), 2);
        QCOMPARE(pixels(), before);
        // Reset clears both fields.
        QTest::mouseClick(curves->otlReset(), Qt::LeftButton);
        // Cleared fields hold 23 spaces, not an empty string, so a check with isEmpty() would
        // fail.
        QCOMPARE(curves->inputText()->text(), QString(23, ' '));
        QCOMPARE(curves->outputText()->text(), QString(23, ' '));
        QCOMPARE(pixels(), before);
    }

    void colourBalanceRangesAndResets()
    {
        const Opened opened = openPhoto("balance.png", "Color");
        auto* balance = panel<editor::QUBMac_Edtr_RGBControl>(opened);
        QVERIFY(balance);
        using Axis = editor::QUBMac_Edtr_RGBControl;
        const QByteArray before = pixels();
        // The panel opens on range 1, so this 60 belongs to it; that is why going to range 0 shows
        // 0 and coming back to 1 shows 60.
        enter(balance->field(Axis::CyanRed), "60");
        const QByteArray midtones = pixels();
        QVERIFY(midtones != before);
        // Another range shows its own values and corrects nothing.
        balance->otlSelection()->setCurrentIndex(0);
        balance->onSelectionChanged();
        QCOMPARE(balance->field(Axis::CyanRed)->text(), QString("0"));
        QCOMPARE(pixels(), midtones);
        balance->otlSelection()->setCurrentIndex(1);
        balance->onSelectionChanged();
        QCOMPARE(balance->field(Axis::CyanRed)->text(), QString("60"));
        // Right after Reset a value out of range is refused without a word; the first value
        // typed in range is applied like any other.
        QTest::mouseClick(balance->otlReset(), Qt::LeftButton);
        // Reset gives back the exact first pixels, so the correction is worked out from the
        // untouched photo and not undone step by step.
        QCOMPARE(pixels(), before);
        platform::AlertTestHook alerts;
        enter(balance->field(Axis::CyanRed), "150");
        QCOMPARE(balance->field(Axis::CyanRed)->text(), QString("0"));
        QCOMPARE(pixels(), before);
        QCOMPARE(alerts.count(), 0);
        // The same bytes as the first 60 gave: neither the reset nor the refused 150 leaves a
        // trace in the result.
        enter(balance->field(Axis::CyanRed), "60");
        QCOMPARE(pixels(), midtones);
    }

    // A typed value out of range is refused as in Levels: its alert, the focus back in the field,
    // the field showing the value in force again and the photo keeping it (150 is never applied
    // as 100).
    void colourBalanceFieldsRefuseValuesOutOfRange_data()
    {
        // The axis is stored as a plain int and cast back to the panel's Axis in the test.
        QTest::addColumn<int>("axis");
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QString>("typed");
        using Axis = editor::QUBMac_Edtr_RGBControl;
        // The range is -100 to 100. The rows go past it on both sides and differ in the value in
        // force: positive, none entered, and negative.
        QTest::newRow("cyan-red above 100") << int(Axis::CyanRed) << "40"
                                            << "150";
        QTest::newRow("magenta-green below -100") << int(Axis::MagentaGreen) << ""
                                                  << "-150";
        QTest::newRow("yellow-blue far above") << int(Axis::YellowBlue) << "-30"
                                               << "999";
    }

    void colourBalanceFieldsRefuseValuesOutOfRange()
    {
        QFETCH(int, axis);
        QFETCH(QString, inForce);
        QFETCH(QString, typed);
        const Opened opened = openPhoto("balance refused.png", "Color");
        auto* balance = panel<editor::QUBMac_Edtr_RGBControl>(opened);
        QVERIFY(balance);
        balance->window()->activateWindow();
        QLineEdit* edit = balance->field(editor::QUBMac_Edtr_RGBControl::Axis(axis));
        edit->setFocus();
        if (!inForce.isEmpty())
            enter(edit, inForce);
        // Taken after the value in force is entered, together with the photo and the flag; all
        // three must be the same after the refusal.
        const QString shown = edit->text();
        const QByteArray photo = pixels();
        const bool edited = current()->isDocumentEdited();
        // No Reset comes before the refused value here, so the alert is expected, unlike in
        // colourBalanceRangesAndResets(), where the same 150 is refused silently.
        platform::AlertTestHook alerts;
        enter(edit, typed);
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"Error-100to100"}));
        QCOMPARE(alerts.records().front().request.style, platform::AlertStyle::Critical);
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->hasFocus());
        QCOMPARE(pixels(), photo);
        QCOMPARE(current()->isDocumentEdited(), edited);
    }

    void dialogPreviewIsPlacedInItsFrame()
    {
        // A photo twice as wide as high, so the width decides the scale. The 400 x 300 frame keeps
        // 2 pixels free on each side: 400 - 4 = 396 wide, and 1000 x 396 / 2000 = 198 high.
        // Centred, the top lies at (300 - 198) / 2 = 51.
        const Opened opened = openPhoto("wide.png", "Levels", QSize(2000, 1000));
        editor::QUBMac_Edtr_LevelsCtrller dialog;
        // The dialog tests keep this order: the picture is handed over, onDialogEdit() is called,
        // and then the dialog is shown.
        dialog.setDocImage(*current()->activeImage());
        dialog.onDialogEdit();
        dialog.show();
        QCOMPARE(dialog.reducedImage()->pixelsWide(), 396L);
        QCOMPARE(dialog.reducedImage()->pixelsHigh(), 198L);
        QCOMPARE(dialog.otlAfter()->size(), QSize(400, 300));
        QCOMPARE(dialog.otlAfter()->pictureRect(), QRect(2, 51, 396, 198));
        QCOMPARE(dialog.otlBefore()->pictureRect(), QRect(2, 51, 396, 198));
    }

    void dialogOkWhileEditingAppliesToThePreviewFirst()
    {
        const Opened opened = openPhoto("ok.png", "Levels");
        const QByteArray before = pixels();
        editor::QUBMac_Edtr_LevelsCtrller dialog;
        dialog.setDocImage(*current()->activeImage());
        dialog.onDialogEdit();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QByteArray preview = pixelsOf(dialog.previewImage());
        auto* field = child<QLineEdit>(dialog.levels(), "otlLowInputText");
        field->setFocus();
        field->selectAll();
        // No Return follows, so the 80 is still being edited when OK is clicked; enter() would
        // finish the edit and miss the case.
        QTest::keyClicks(field, "80");
        // The first OK takes the typed value into the preview and keeps the dialog open, with the
        // photo as it was. The second finds nothing left to take in, applies the correction to the
        // photo and closes.
        QTest::mouseClick(dialog.otlOk(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(pixelsOf(dialog.previewImage()) != preview);
        QCOMPARE(pixels(), before);
        QTest::mouseClick(dialog.otlOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(pixels() != before);
        QVERIFY(current()->isDocumentEdited());
    }

    void dialogCancelLeavesThePicture()
    {
        const Opened opened = openPhoto("cancel.png", "Levels");
        const QByteArray before = pixels();
        editor::QUBMac_Edtr_RGBCtrller dialog;
        dialog.setDocImage(*current()->activeImage());
        dialog.onDialogEdit();
        dialog.show();
        // Both ways of setting a value are used, a typed one and a dragged one (-40 is position
        // -400), so that Cancel has changes to throw away.
        enter(dialog.balance()->field(editor::QUBMac_Edtr_RGBControl::CyanRed), "70");
        drag(dialog.balance()->slider(editor::QUBMac_Edtr_RGBControl::YellowBlue), -40);
        QVERIFY(dialog.previewImage());
        QTest::mouseClick(dialog.otlCancel(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(pixels(), before);
        // Besides the pixels, the edited flag must stay off, or the user would be taken to have
        // changed a photo that is the same.
        QVERIFY(!current()->isDocumentEdited());
    }

    void imageMenuOpensEachDialog()
    {
        const Opened opened = openPhoto("menu.png", "Levels");
        QMenu* image = nullptr;
        for (QAction* action : opened.editor->controller->menuBar()->actions()) {
            if (action->menu() && action->text() == QString("Image"))
                image = action->menu();
        }
        QVERIFY(image);
        const QByteArray before = pixels();
        // The object names of the dialogs, in the order of the menu's items; the loop pairs them
        // by index.
        const char* names[] = {"QUBMac_Edtr_Levels", "QUBMac_Edtr_CurveCorr",
                               "QUBMac_Edtr_RGBCorr"};
        const QList<QAction*> actions = image->actions();
        QCOMPARE(actions.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QString opened;
            // The timer is set before trigger(), because a modal dialog holds trigger() until it
            // is closed. The timer fires inside the dialog's own event loop, notes its name and
            // clicks Cancel, which lets trigger() return. If no modal window is up, the name stays
            // empty and the comparison fails.
            QTimer::singleShot(0, this, [&opened] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                opened = modal->objectName();
                if (auto* cancel = modal->findChild<QPushButton*>("otlCancel"))
                    cancel->click();
            });
            actions[i]->trigger();
            QCOMPARE(opened, QString(names[i]));
        }
        // Opening and cancelling the three dialogs in turn must leave the photo as it was.
        QCOMPARE(pixels(), before);
    }
};

} // namespace manualtoolstest

// The name is qualified because the class lives in a named namespace, while the macro stands
// outside it.
JORV_QTEST_MAIN(manualtoolstest::ManualToolsTest)
#include "ManualToolsTest.moc"
