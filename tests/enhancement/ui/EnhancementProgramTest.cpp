// The enhancement tool as it starts from "tempfile" and goes back to the designer: the photo in
// colour-correction mode with its palette, the alert and the notification when the photo cannot
// be opened, and the palette's back, save, zoom and tolerance commands.
#include "MisreadTexts.h"
#include "ResolutionPhotos.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "EnhancementFixtures.h"
#include "ui/RunningProgram.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/palette/ToleranceField.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"
#include "enhancement/panels/QUBMacTouchUpPropertiesController.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"
#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/WindowFrame.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using namespace enhancement;

namespace {

// A photo file of the size, in the folder.
QString writePhoto(const QString& folder, int width, int height)
{
    // Eight bits for each of three samples and no alpha, so a row takes width * 3 bytes: 120 for a
    // photo 40 wide.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    // The cast keeps the low eight bits, so the values wrap: byte 20 would be 260 and is stored as
    // 4. This gives a pattern instead of one flat colour.
    for (long i = 0; i < long(bitmap->byteCount()); ++i)
        bitmap->bitmapData()[i] = std::uint8_t(i * 13);
    // The fixed name matters to the save tests, which expect proposals made from "photo". A second
    // call for the same folder would write over the first photo.
    const QString path = folder + QStringLiteral("/photo.png");
    bitmap->saveImageToFile(path, QUBMacCMBitmap::kFormatPNG, 100);
    return path;
}

// The program in a private hand-over, cache and message folder, with a designer listening.
using Program = enhancementtest::RunningProgram;

// Qt counts 120 units for one notch of a common wheel, so -2 notches are sent as -240. sendEvent()
// returns after the widget has handled the event, and the result can be read at once.
void wheelOn(QWidget& widget, int notches)
{
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Each test builds its own program in a folder of its own, so none relies on another. Where a
// function has a twin ending in _data, Qt Test runs it once for each row the twin adds.
class EnhancementProgramTest : public QObject {
    Q_OBJECT
private slots:
    void thePhotoOpensInColourCorrectionWithThePen()
    {
        Program program;
        const QString photo = writePhoto(program.folder.path(), 64, 48);
        // Written and then removed, so nothing is at this path when the program starts. That start
        // must create it as a folder, which is checked at the end of the test.
        jorv::test::writeAll(program.folder.filePath("Temp1"), QByteArray());
        QFile::remove(program.folder.filePath("Temp1"));
        QVERIFY(program.start(photo));
        QCOMPARE(program.controller->document()->docName(), photo);
        QCOMPARE(program.modes().currentKind(), int(CAppModeManager::kColorCorrect));
        // Checked on its own, because the next line calls through the pointer.
        QVERIFY(program.tools().GetActiveTool());
        QCOMPARE(int(program.tools().GetActiveTool()->mDrawAction()), int(pen));
        QVERIFY(program.tools().penTool().m_blIsClrCorrect);
        QVERIFY(program.palette()->isVisible());
        QVERIFY(program.palette()->otlEnhancementMode()->isChecked());
        QVERIFY(!program.palette()->otlLassoMode()->isChecked());
        QCOMPARE(program.palette()->otlDocName()->text(), photo);
        // The palette is a panel of the tool, in front of its photo while the tool is active,
        // not a window kept above every program (it would cover the designer's menus).
        QVERIFY(!program.palette()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The level is what puts the palette in front of the photo, in place of the stay-on-top
        // flag ruled out above.
        QCOMPARE(platform::WindowFrame::level(program.palette()),
                 platform::WindowFrame::kFloatingLevel);
        QVERIFY(program.controller->documentWindow()->isVisible());
        QCOMPARE(program.view()->cursorName(), QString("Pen_1"));
        QVERIFY(QFileInfo(program.folder.filePath("Temp1")).isDir());
        // The menu follows the mode: undo off in lasso mode, the current mode's command off.
        QVERIFY(!program.controller->validateMenuItem("goToEnhancementMode:"));
        QVERIFY(program.controller->validateMenuItem("goToLassoMode:"));
        QVERIFY(program.controller->validateMenuItem("doZoomIn:"));
    }

    void aPhotoThatCannotBeOpenedIsToldThenTheDesignerHearsTheEnd_data()
    {
        // Only the last row writes a file, and its content is not a picture. The other two name
        // files that do not exist.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("missing") << "gone.jpg" << false;
        // The alert's text must contain the path unchanged. If the name were used as a format
        // string, its marks would be replaced or read arguments that are not there.
        QTest::newRow("printf marks") << "%s%n.jpg" << false;
        QTest::newRow("unreadable") << "broken.jpg" << true;
    }
    void aPhotoThatCannotBeOpenedIsToldThenTheDesignerHearsTheEnd()
    {
        QFETCH(QString, name);
        QFETCH(bool, written);
        Program program;
        const QString photo = program.folder.filePath(name);
        if (written)
            jorv::test::writeAll(photo, "not a picture");
        QStringList alerts;
        // The -1 tells a hook that never ran from one that ran and found 0 messages.
        int toldBeforeTheAlertEnded = -1;
        // The hook stands in for the user and runs while the alert is still up. It lets waiting
        // events through first, so a message sent too early would already be counted in told.
        platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
            alerts << record.text;
            QCoreApplication::processEvents();
            toldBeforeTheAlertEnded = int(program.told.count());
            return platform::Alert::DefaultReturn;
        });
        QVERIFY(!program.start(photo));
        QCOMPARE(alerts.size(), 1);
        // The designer hears of the end only after the alert.
        QCOMPARE(toldBeforeTheAlertEnded, 0);
        QVERIFY(alerts[0].contains(photo));
        // The message comes through the event loop, so the test waits for it instead of looking
        // once.
        QTRY_COMPARE(program.told.count(), 1);
        QCOMPARE(program.told.at(0).at(0).toString(), QString("EnhancementTermination"));
        QCOMPARE(program.told.at(0).at(1).toString(), QString("myObj"));
    }

    void backToTheDesigner_data()
    {
        // Each row gives the state of the document, the answer to the alert, whether the tool ends
        // and how many questions are expected.
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<int>("questions");
        // The answer in this row is never used, since no alert is expected to ask for it.
        QTest::newRow("unedited: no question") << false << 1 << true << 0;
        QTest::newRow("No: discarded")
            << true << int(platform::Alert::AlternateReturn) << true << 1;
        QTest::newRow("Yes and a cancelled panel: stays") << true << 1 << false << 1;
    }
    void backToTheDesigner()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, leaves);
        QFETCH(int, questions);
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        // Returning nothing stands for a cancelled save panel. It is set in each row, so no real
        // panel can open and wait for a user.
        program.controller->setSavePanelRunner([](const QString&) { return std::nullopt; });
        // Marks the document edited without changing it, which is enough to make Back ask.
        if (edited)
            program.controller->document()->updateChangeCount(platform::ChangeDone);
        int asked = 0;
        int questionsAsked = 0;
        // Alerts and questions are counted apart. Both must equal the expected number, so an
        // additional alert of another style fails the test as well.
        platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
            ++asked;
            if (record.request.style == platform::AlertStyle::Question)
                ++questionsAsked;
            return answer;
        });
        program.palette()->otlBack()->click();
        QCOMPARE(asked, questions);
        QCOMPARE(questionsAsked, questions);
        QCOMPARE(program.terminated, leaves ? 1 : 0);
        if (leaves) {
            QTRY_COMPARE(program.told.count(), 1);
            // Answering No also clears the edited mark, so the document does not count as unsaved
            // on the way out.
            QVERIFY(!program.controller->document()->isDocumentEdited());
        } else {
            QVERIFY(program.controller->document()->isDocumentEdited());
            // Delivers what is waiting first; without this, a message already sent could be missed
            // and the 0 below would prove little.
            QCoreApplication::processEvents();
            QCOMPARE(program.told.count(), 0);
        }
    }

    // The designer, quitting, asks the tool to end: its question offers Cancel besides saving
    // and dropping the retouch; Cancel keeps the tool and the retouch, and tells the designer so.
    void theDesignersQuitAsksWithCancel_data()
    {
        // The rows differ in their answer alone; the document is edited in each of them.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Cancel: stays") << int(platform::Alert::OtherReturn) << false;
        QTest::newRow("No: dropped, ends") << int(platform::Alert::AlternateReturn) << true;
        QTest::newRow("Yes and a cancelled panel: stays")
            << int(platform::Alert::DefaultReturn) << false;
    }
    void theDesignersQuitAsksWithCancel()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        program.controller->setSavePanelRunner([](const QString&) { return std::nullopt; });
        program.controller->document()->updateChangeCount(platform::ChangeDone);
        // A hook made from a plain value gives that answer to each alert and records it for the
        // checks below.
        platform::AlertTestHook hook(answer);
        // The return value tells the caller whether the tool ends: true after No, false after
        // Cancel and after a save whose panel was cancelled.
        QCOMPARE(program.controller->quitOnRequest(), ends);
        QCOMPARE(hook.count(), 1);
        QCOMPARE(hook.records().front().otherButton, QStringLiteral("Cancel"));
        QCOMPARE(program.terminated, ends ? 1 : 0);
        // The edited mark stays exactly when the tool stays, so the retouch is still there to be
        // saved.
        QCOMPARE(program.controller->document()->isDocumentEdited(), !ends);
    }

    void thePaletteShowsPicturesAndIgnoresTheMouseWhileTheWindowCaptures()
    {
        // The buttons' pictures come from the programs' resources.
        jorv::test::TempDir programs;
        // Links put the test resources under one folder, laid out with the names the program is
        // given to look in.
        QVERIFY(QFile::link(jorv::test::resourcesPath("buttons"), programs.filePath("resources")));
        QVERIFY(QFile::link(jorv::test::resourcesPath("strings"), programs.filePath("strings")));
        const QByteArray previous = qgetenv("JORV_PROGRAMS_DIR");
        // Set before the program is built and started, because the palette's pictures are looked
        // up through this folder.
        qputenv("JORV_PROGRAMS_DIR", QFile::encodeName(programs.path()));
        // Declared after programs and before program, so on leaving the test the program goes
        // first, then the variable is put back, and the folder is removed last.
        const auto restore = qScopeGuard([&] { qputenv("JORV_PROGRAMS_DIR", previous); });
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        QUBMacEnhancementToolbarController* palette = program.palette();
        for (QUBuBitmapButton* button :
             {palette->otlSaveAs(), palette->otlEnhancementMode(), palette->otlLassoMode(),
              palette->otlTouchUpMode(), palette->otlUndo(), palette->otlRedo(),
              palette->otlZoomOut(), palette->otlZoomIn(), palette->otlActSize(),
              palette->otlFitToScreen(), palette->otlBack()}) {
            // The button's name is given as the message, so a failure in this loop tells which
            // button has no picture.
            QVERIFY2(!button->shownImage().isNull(), qPrintable(button->objectName()));
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        }
        for (QUBuBitmapButton* mode :
             {palette->otlEnhancementMode(), palette->otlLassoMode(), palette->otlTouchUpMode()})
            QCOMPARE(int(mode->buttonType()), int(QUBuBitmapButton::RadioButton));

        // While the document window captures the mouse a press on a mode button does nothing.
        program.controller->documentWindow()->setCapture(1);
        QTest::mouseClick(palette->otlTouchUpMode(), Qt::LeftButton);
        QCOMPARE(program.modes().currentKind(), int(CAppModeManager::kColorCorrect));
        QVERIFY(!palette->otlTouchUpMode()->isChecked());
        program.controller->documentWindow()->setCapture(0);
        QTest::mouseClick(palette->otlTouchUpMode(), Qt::LeftButton);
        QCOMPARE(program.modes().currentKind(), int(CAppModeManager::kTouchUp));
        QVERIFY(palette->otlTouchUpMode()->isChecked());
        QVERIFY(!palette->otlEnhancementMode()->isChecked());
    }

    void theBracketKeysStepTheTouchUpBrushOnly()
    {
        // The program's parts over a recording host, the photo in the real drawing view.
        enhancementtest::ProgramParts program;
        // The host records each brush step in steps, so the test can compare the keys' effect
        // without a real panel.
        const jorv::test::FakeModeHost& host = program.host;
        QUBDrawView view(program.app);
        view.setDocument(&program.open(enhancementtest::rgbPhoto(40, 30), QString()));
        // Touch-up mode has not been entered yet, so the key must record nothing.
        QTest::keyClick(&view, '[');
        QVERIFY(host.steps.empty());
        QVERIFY(program.modes().ChangeMode(CAppModeManager::kTouchUp));
        QTest::keyClick(&view, '[');
        QTest::keyClick(&view, ']');
        QTest::keyClick(&view, 'a');
        // The opening bracket gives -1 and the closing one 1, in the order pressed. The letter
        // adds nothing.
        QCOMPARE(host.steps, (std::vector<int>{-1, 1}));
        QVERIFY(program.modes().ChangeMode(CAppModeManager::kLasso));
        QTest::keyClick(&view, ']');
        // Still the two steps from touch-up mode: in lasso mode the bracket is ignored again.
        QCOMPARE(host.steps.size(), std::size_t(2));
    }

    void theTouchUpModeShowsItsPanelBelowThePhotoInPlaceOfTheSidePanel()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        QUBMacTouchUpPropertiesController* panel = program.controller->touchUpPanel();
        QWidget* sidePanel = program.controller->sidePanel();
        // The pointer is tested before it is used, so a panel that was not made fails the check
        // instead of crashing the test.
        QVERIFY(panel && !panel->isVisible());
        QVERIFY(sidePanel && sidePanel->isVisible());
        QVERIFY(program.modes().ChangeMode(CAppModeManager::kTouchUp));
        QVERIFY(panel->isVisible());
        QVERIFY(!sidePanel->isVisible());
        // These two numbers follow the visibility of the panels: 1 for the one shown and 0 for the
        // other, and they swap when the mode goes back.
        QCOMPARE(program.controller->touchupdlg(), 1);
        QCOMPARE(program.controller->sidebardlg(), 0);
        QVERIFY(program.palette()->otlTouchUpMode()->isChecked());
        QCOMPARE(program.view()->activeTool()->mDrawAction(), cloneStamp);
        QCOMPARE(program.view()->cursorName(), QStringLiteral("ARROW"));
        const QRect photoWindow = program.controller->documentWindow()->frameGeometry();
        // QRect::bottom() is the last row inside the frame. For a frame from row 0 with 400 rows
        // it is 399, and a panel directly below starts at 400; the check accepts it from 398 on.
        QVERIFY2(panel->frameGeometry().top() >= photoWindow.bottom() - 1,
                 "the panel lies below the document window");
        // Going back to colour correction must undo the whole swap, the two numbers included.
        QVERIFY(program.modes().ChangeMode(CAppModeManager::kColorCorrect));
        QVERIFY(!panel->isVisible());
        QVERIFY(sidePanel->isVisible());
        QCOMPARE(program.controller->touchupdlg(), 0);
        QCOMPARE(program.controller->sidebardlg(), 1);
    }

    void theSidePanelsCommandsFollowTheModeAndTheFreshStatuses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("enabled");
        // The flags stand in the order touch-up, lasso, colour correction, and byKind below is
        // filled in the same order.
        const struct {
            const char* selector;
            bool touchUp, lasso, colour;
        } rows[] = {
            {"doAlphaInvert:", false, false, false},      {"doViewMask:", false, false, false},
            {"doInvertSelection:", false, false, false},  {"doShowProperties:", false, false, true},
            {"doSHSelection:", false, false, false},      {"getMagicWandTool:", false, true, false},
            {"getFreeHandTool:", false, true, false},     {"getLassoTool:", false, true, true},
            {"doConvertSelection:", false, false, false}, {"doSaveSelection:", false, false, false},
            {"doLoadSelection:", false, true, true},
        };
        for (const auto& row : rows) {
            // The index is the number later passed to ChangeMode(), so this order has to match the
            // numbering of the modes. A wrong order would test a command against another mode's
            // flag.
            const bool byKind[] = {row.touchUp, row.lasso, row.colour};
            // Eleven commands in three modes make 33 rows, each named after its command and mode
            // number.
            for (int kind = 0; kind < 3; ++kind)
                QTest::addRow("%s kind %d", row.selector, kind)
                    << kind << QString::fromLatin1(row.selector) << byKind[kind];
        }
    }

    void theSidePanelsCommandsFollowTheModeAndTheFreshStatuses()
    {
        QFETCH(int, kind);
        QFETCH(QString, selector);
        QFETCH(bool, enabled);
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        // The tool starts in colour correction, so in the rows for that mode this asks for the
        // mode already in use. That must succeed as well.
        QVERIFY(program.modes().ChangeMode(kind));
        QCOMPARE(program.controller->validateMenuItem(selector), enabled);
        // The side panel's file panels are cancelled: the mode and the document stay.
        QUBMacEnhancementSidebarController::setFilePanelRunner(
            [](auto, const QString&) { return std::optional<QString>(); });
        const auto restore = qScopeGuard(
            [] { QUBMacEnhancementSidebarController::setFilePanelRunner({}); });
        // Performed for disabled commands too: whether the command is off or its file panel is
        // cancelled, the mode stays and the document gets no object.
        program.controller->performMenuAction(selector);
        QCOMPARE(program.modes().currentKind(), kind);
        QVERIFY(program.controller->document()->getObjects().empty());
    }

    void colourCorrectionOfAShapeMakesOneBackgroundAndTogglesTheShape()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        QUBMacEnhancementDocument* document = program.controller->document();
        QUBDrawView* view = program.view();
        // Counts afresh at each call, since the document's objects change during the test. Objects
        // that are not a CDrawRect are passed over by the cast.
        const auto backgrounds = [document] {
            return std::count_if(document->getObjects().begin(), document->getObjects().end(),
                                 [](const auto& object) {
                                     const auto* rect = dynamic_cast<const CDrawRect*>(
                                         object.get());
                                     return rect && rect->m_bIsBg;
                                 });
        };
        auto shape = std::make_unique<CDrawRect>();
        shape->m_position = platform::Rect(5, 5, 10, 10);
        shape->m_blColorCorrection = 1;
        // Starts as greyscale so that the switch to colour below can be seen.
        shape->m_PhotoTone.IsGrayscale = true;
        auto* rect = static_cast<CDrawRect*>(document->addDrawObject(std::move(shape)));
        // The shape is selected before updateColorCorrectObj() is called, and the same selection
        // serves both calls below.
        view->select(rect, false);

        // The first call turns the shape's correction on: it shows colour, is locked, and a
        // greyscale background is added behind it.
        document->updateColorCorrectObj();
        QCOMPARE(int(rect->m_blcanColorCorrect), 1);
        QVERIFY(!rect->m_PhotoTone.IsGrayscale);
        QVERIFY(rect->m_blLock);
        QCOMPARE(backgrounds(), 1);
        // The background must be the first object in the list, ahead of the shape that was added
        // before it.
        const auto* background = dynamic_cast<const CDrawRect*>(
            document->getObjects().front().get());
        QVERIFY(background && background->m_bIsBg && background->m_blLock);
        // The background covers the whole photo of 40 by 30.
        QCOMPARE(background->m_position.width(), 40.0);
        QCOMPARE(background->m_position.height(), 30.0);
        QVERIFY(background->m_PhotoTone.IsGrayscale && background->m_blColorCorrection == 1);

        // The second time it is there already; switching the shape off keeps it.
        QCOMPARE(view->onBezierMessage(1, 0), 0);
        // The second call turns the same shape off and unlocks it. The count must stay 1: the
        // background is neither removed nor made twice.
        document->updateColorCorrectObj();
        QCOMPARE(int(rect->m_blcanColorCorrect), 0);
        QVERIFY(!rect->m_blLock);
        QCOMPARE(backgrounds(), 1);

        // Outside colour correction no background is made. (Each switch was an undoable step
        // that marked the document edited; cleared, the mode change asks nothing.)
        document->updateChangeCount(platform::ChangeCleared);
        QVERIFY(program.modes().ChangeMode(CAppModeManager::kLasso));
        // The same call gave 0 in colour correction. In lasso mode it gives 1, and the document
        // has no background any more.
        QCOMPARE(view->onBezierMessage(1, 0), 1);
        QCOMPARE(backgrounds(), 0);
    }

    void aModeButtonAnsweredWithYesAndACancelledPanelPutsThePaletteBack()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        // The cancelled panel turns the answer Yes into a save that does not happen, so the change
        // of mode has to be given up.
        program.controller->setSavePanelRunner([](const QString&) { return std::nullopt; });
        program.controller->document()->updateChangeCount(platform::ChangeDone);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        program.palette()->otlLassoMode()->click();
        QCOMPARE(program.modes().currentKind(), int(CAppModeManager::kColorCorrect));
        // The click was on the lasso button, so the palette must show the old mode again;
        // otherwise its buttons would not agree with the mode in use.
        QVERIFY(program.palette()->otlEnhancementMode()->isChecked());
        QVERIFY(!program.palette()->otlLassoMode()->isChecked());
        QVERIFY(!program.palette()->otlTouchUpMode()->isChecked());
        // Nothing was saved, so the document must still count as edited.
        QVERIFY(program.controller->document()->isDocumentEdited());

        // Unedited, the switch asks nothing and the palette follows.
        program.controller->document()->updateChangeCount(platform::ChangeCleared);
        program.palette()->otlTouchUpMode()->click();
        QCOMPARE(program.modes().currentKind(), int(CAppModeManager::kTouchUp));
        QVERIFY(program.palette()->otlTouchUpMode()->isChecked());
        QVERIFY(!program.palette()->otlEnhancementMode()->isChecked());
        // The menu follows the same change: the command for the mode now in use is off.
        QVERIFY(!program.controller->validateMenuItem("goToTouchupMode:"));
    }

    // Save goes straight to the panel, which proposes the photo's name as a JRV beside it: the
    // command asks nothing else.
    void saveWritesTheJrvAndTheHandOver()
    {
        Program program;
        const QString photo = writePhoto(program.folder.path(), 40, 30);
        QVERIFY(program.start(photo));
        // Has no extension on purpose. The checks below look for ".jrv", which the save has to
        // add.
        const QString chosen = program.folder.filePath("saved");
        QString proposed;
        // Notes the proposed path and then answers with another one, so the proposal and the
        // chosen name can be checked apart.
        program.controller->setSavePanelRunner([&](const QString& path) {
            proposed = path;
            return std::optional<QString>(chosen);
        });
        // An unedited document is not saved.
        program.palette()->otlSaveAs()->click();
        QVERIFY(!QFile::exists(chosen + ".jrv"));
        // Every left press marks the document edited. The select tool takes it: a pen press
        // would start a path, whose capture holds the save back until the path is done.
        program.modes().SelectTool(drawAction::select);
        QTest::mouseClick(program.view(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(program.controller->document()->isDocumentEdited());
        // Would answer an alert with its default button, but is here to count: the save must not
        // raise one.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        program.palette()->otlSaveAs()->click();
        QCOMPARE(alerts.count(), 0);
        QVERIFY(QFile::exists(chosen + ".jrv"));
        // The photo's folder and base name with the new extension: photo.png gives photo.jrv.
        QCOMPARE(proposed, program.folder.filePath("photo.jrv"));
        // The hand-over must name the file just written, extension included. If it cannot be read,
        // the empty string makes the comparison fail.
        QCOMPARE(platform::EnhancementTempFile::read(program.folder.path()).value_or(QString()),
                 chosen + ".jrv");
        // From here on the palette shows the saved file, and no longer the photo that was opened.
        QCOMPARE(program.palette()->otlDocName()->text(), chosen + ".jrv");
        QVERIFY(!program.controller->document()->isDocumentEdited());
    }

    // A photo enhanced before has its JRV beside it: Save proposes a name of its own, so that
    // taking the proposal replaces nothing.
    void saveProposesANameNoFileHas()
    {
        Program program;
        const QString photo = writePhoto(program.folder.path(), 40, 30);
        // Put there before the program starts, to occupy the name that would be proposed
        // otherwise.
        jorv::test::writeAll(program.folder.filePath("photo.jrv"), "the earlier enhancement");
        QVERIFY(program.start(photo));
        QString proposed;
        program.controller->setSavePanelRunner([&](const QString& path) {
            proposed = path;
            // The panel is cancelled once the proposal is noted, so the earlier file is not
            // written over.
            return std::optional<QString>();
        });
        program.modes().SelectTool(drawAction::select);
        // A left press marks the document edited; without it the save would stop before asking for
        // a name.
        QTest::mouseClick(program.view(), Qt::LeftButton, {}, QPoint(5, 5));
        program.palette()->otlSaveAs()->click();
        // A number is put before the extension: photo.jrv is taken, so photo 2.jrv is proposed.
        QCOMPARE(proposed, program.folder.filePath("photo 2.jrv"));
    }

    // Save As through the real panel, the name typed, then Back as the user goes on: no panel is
    // left behind watching the folder (a hidden one popped its name field's completion list up
    // over the photo when the save wrote there, and that list swallowed the click on Back).
    void saveAsThroughThePanelLeavesNoPanelAndBackEnds()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        // The select tool takes the press, as a pen press would begin a path and hold the save
        // back.
        program.modes().SelectTool(drawAction::select);
        QTest::mouseClick(program.view(), Qt::LeftButton, {}, QPoint(5, 5));
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        bool typed = false;
        QString proposed;
        // Has to be queued before the click below, which does not return while the panel is open.
        // The panel's own event loop runs this function, which then acts as the user.
        QTimer::singleShot(0, [&typed, &proposed] {
            QWidget* modal = QApplication::activeModalWidget();
            // This is the object name Qt gives the name field of its own file dialog, so the
            // lookup needs that dialog and not one drawn by the system.
            auto* name = modal ? modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                               : nullptr;
            if (!name) {
                // Without a name field the window is closed, so that the waiting click can return.
                // The test then fails on typed instead of hanging.
                if (modal)
                    modal->close();
                return;
            }
            proposed = name->text();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("IMG_1"));
            // Return accepts the panel, which ends its event loop and lets the save go on.
            QTest::keyClick(name, Qt::Key_Return);
            typed = true;
        });
        program.palette()->otlSaveAs()->click();
        QVERIFY(typed);
        QCOMPARE(proposed, QString("photo.jrv"));
        QCOMPARE(yes.count(), 0);
        // The typed name had no extension, so the save has added it here too.
        QVERIFY(QFile::exists(program.folder.filePath("IMG_1.jrv")));
        // Looks through the top-level windows, which include hidden ones. A panel that was merely
        // hidden would therefore be counted.
        const auto fileDialogs = [] {
            int count = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                count += qobject_cast<QFileDialog*>(window) != nullptr;
            return count;
        };
        // Waits, because a dialog may be deleted a little later, when the event loop gets round to
        // it.
        QTRY_COMPARE(fileDialogs(), 0);
        QTest::mouseClick(program.palette()->otlBack(), Qt::LeftButton);
        // The document has just been saved, so Back can end the tool without a question about
        // unsaved work.
        QCOMPARE(program.terminated, 1);
        QTRY_COMPARE(program.told.count(), 1);
    }

    // A photo of 300 dots per inch saved as JRV in each mode states 300 dots per inch, whatever
    // format and unit it came in.
    void aSavedJrvKeepsThePhotosResolution_data()
    {
        // The rows vary the format and the mode. The resolution is the same 300 in each, though
        // the TIFF states it in another unit.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("JPEG, colour correction")
            << "photo.jpg" << int(CAppModeManager::kColorCorrect);
        QTest::newRow("TIFF per centimetre, colour correction")
            << "photo.tif" << int(CAppModeManager::kColorCorrect);
        QTest::newRow("TIFF per centimetre, touch-up")
            << "photo.tif" << int(CAppModeManager::kTouchUp);
        QTest::newRow("PNG, lasso") << "photo.png" << int(CAppModeManager::kLasso);
    }

    void aSavedJrvKeepsThePhotosResolution()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        Program program;
        const QString path = program.folder.filePath(name);
        // The TIFF is given in dots per centimetre: 118.11 times 2.54 is 299.9994, which has to
        // come back as 300.
        const QString photo = name.endsWith(".tif")
            ? jorv::test::tiffAtResolution(path, 118.11, RESUNIT_CENTIMETER)
            : jorv::test::photoAtDpi(path, 300);
        QVERIFY(program.start(photo));
        QVERIFY(program.modes().ChangeMode(mode));
        const QString saved = program.folder.filePath("saved.jrv");
        program.controller->setSavePanelRunner(
            [&](const QString&) { return std::optional<QString>(saved); });
        // Marked after the change of mode, which would otherwise ask about the edit. The mark is
        // needed because an unedited document is not saved.
        program.controller->document()->updateChangeCount(platform::ChangeDone);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        program.palette()->otlSaveAs()->click();
        tagPictureHeader header;
        // The header is filled in while the picture is opened. The path is converted to the file
        // system's bytes first.
        const CPicture described(std::string(QFile::encodeName(saved).constData()), header);
        // The width of 40 confirms that the header really describes the saved photo before its
        // resolution is compared.
        QCOMPARE(header.biWidth, 40);
        QCOMPARE(header.xDPI, 300);
        QCOMPARE(header.yDPI, 300);
    }

    // Every text of the tool's menus, palette and panels reads as written.
    void theTextsReadAsWritten()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        QVERIFY(program.controller->menuBar());
        // A menu bar without entries would give the check below little to look at.
        QVERIFY(!program.controller->menuBar()->actions().isEmpty());
        // Compared with an empty list and not just counted, so a failure can show a text that
        // differs.
        QCOMPARE(jorv::test::misreadTexts(), QStringList());
    }

    void zoomStepsStopAtTheirLimitsAndTheFitPassesThePalette()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 40, 30)));
        QUBDrawView* view = program.view();
        // Starts from a scale of 1, so the expected scales below are plain powers of 1.25.
        view->zoomToActualSizeFromPoint();
        // More clicks than needed. The fifth step gives about 305 %, the sixth about 381 %, and
        // the rest must change nothing.
        for (int i = 0; i < 10; ++i)
            program.palette()->otlZoomIn()->click();
        const double top = view->mZoomScale();
        // 1.25 to the sixth: the first step at or past 350 %.
        QVERIFY(std::abs(top - 3.814697265625) < 1e-9);
        program.palette()->otlZoomIn()->click();
        QCOMPARE(view->mZoomScale(), top);
        // At the top scale this is 45 * 3.8147 = 171.66, rounded to 172 pixels.
        QCOMPARE(view->width(), int(std::lround(45 * top)));
        // From the top scale seventeen steps of 1.25 lead to about 8.59 %. The remaining clicks
        // must not go lower.
        for (int i = 0; i < 30; ++i)
            program.palette()->otlZoomOut()->click();
        QVERIFY(view->mZoomScale() * 100 <= 10);
        // The lower limit works like the upper one: the first step at or below 10 % is kept. One
        // step earlier the scale was above 10, so it cannot have fallen to 10 / 1.25 = 8 or less.
        QVERIFY(view->mZoomScale() * 100 > 10 / 1.25);
        // The count grows as the scale shrinks: at 0.0859 it is 8 / 0.0859 = 93.1, cut to 93.
        QCOMPARE(view->dashCount(), int(8 / view->mZoomScale()));
    }

    void theFirstPaintAtFitShowsTheWholePhotoUpright()
    {
        // A photo large enough to be reduced to less than half at fit, told apart from its mirror
        // images: colours running one way across and another way down, a block near the top left.
        Program program;
        QImage upright(3000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < upright.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(upright.scanLine(y));
            for (int x = 0; x < upright.width(); ++x) {
                // The block covers x 300 to 1199 and y 200 to 599. In a mirrored or turned picture
                // it would lie elsewhere.
                const bool block = x >= 300 && x < 1200 && y >= 200 && y < 600;
                // The divisors keep the colours in range over the whole picture: red runs from 0
                // to 199, green from 40 to 206 and blue from 0 to 124.
                row[x] = block ? qRgb(250, 20, 30) : qRgb(x / 15, 40 + y / 12, (x + y) / 40);
            }
        }
        const QString path = program.folder.path() + QStringLiteral("/upright.png");
        // PNG loses nothing, so the program opens exactly the pixels drawn above.
        QVERIFY(upright.save(path));
        QVERIFY(program.start(path));
        QUBDrawView* view = program.view();
        const double zoom = view->mZoomScale();
        // Makes sure the photo really is reduced to less than half; at a larger scale the test
        // would not look at the case it is for.
        QVERIFY(zoom < 0.5);
        // Rounded to whole pixels, so the part grabbed from the view and the expected picture have
        // the same size and can be compared point by point.
        const QSize zoomed(int(std::lround(3000 * zoom)), int(std::lround(2000 * zoom)));
        const QImage shown = view->grab(QRect(QPoint(0, 0), zoomed))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The reference is reduced by Qt itself, independently of the view's own drawing.
        const QImage expected = upright.scaled(zoomed, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
        QCOMPARE(shown.size(), expected.size());
        // Adds up the differences of the three channels over all pixels; the check below divides
        // by their number.
        long total = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb p = shown.pixel(x, y);
                const QRgb q = expected.pixel(x, y);
                total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                    + std::abs(qBlue(p) - qBlue(q));
            }
        }
        // A mean of up to 1.5 levels per channel leaves room for two ways of smoothing. The mean
        // is also the message, so a failure shows how far off it was.
        QVERIFY2(
            double(total) / (3.0 * shown.width() * shown.height()) <= 1.5,
            qPrintable(QString::number(double(total) / (3.0 * shown.width() * shown.height()))));
        // The block's middle in the photo is (300 + 1200) / 2 = 750 across and (200 + 600) / 2 =
        // 400 down, scaled to the view. The mean above could hide a small misplaced part; this
        // point would not.
        const QRgb middle = shown.pixel(int(750 * zoom), int(400 * zoom));
        QVERIFY(std::abs(qRed(middle) - 250) <= 2 && std::abs(qGreen(middle) - 20) <= 2
                && std::abs(qBlue(middle) - 30) <= 2);
    }

    void aSmallPictureStaysCentredALargeOneGetsScrollersAndTheSpaceBarPans()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 1600, 1200)));
        QUBMacEnhancementDrawWindowController* window = program.controller->documentWindow();
        // Much smaller than the photo of 1600 by 1200, so at actual size it needs scrolling in
        // both directions.
        window->resize(600, 400);
        QUBDrawView* view = program.view();
        CenteringClipView* clip = window->scrollView();
        view->zoomToActualSizeFromPoint();
        // The scroll bars appear when the layout has caught up with the new sizes, hence the wait.
        QTRY_VERIFY(clip->hasScrollbars());
        // Starts away from the edge, so that the pan has room to move the bars in either
        // direction.
        clip->horizontalScrollBar()->setValue(100);
        clip->verticalScrollBar()->setValue(100);
        // The key is pressed and not released, since the hand lasts as long as the space bar is
        // held.
        QTest::keyPress(view, Qt::Key_Space);
        QVERIFY(view->isKeyHand());
        QCOMPARE(view->cursorName(), QString("Open_hand"));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 300));
        // From 300, 300 to 260, 280 the hand pulls the photo 40 left and 20 up. The bars therefore
        // go up by the same amounts, from 100 to 140 and from 100 to 120.
        QMouseEvent drag(QEvent::MouseMove, QPointF(260, 280), view->mapToGlobal(QPointF(260, 280)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drag);
        QCOMPARE(clip->horizontalScrollBar()->value(), 140);
        QCOMPARE(clip->verticalScrollBar()->value(), 120);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(260, 280));
        // The pan marks nothing edited; releasing the space bar gives the arrow back.
        QVERIFY(!program.controller->document()->isDocumentEdited());
        QTest::keyRelease(view, Qt::Key_Space);
        QVERIFY(!view->isKeyHand());
        QCOMPARE(view->cursorName(), QString("ARROW"));

        // From actual size eleven steps of 1.25 reach about 8.59 %, where zooming out stops. The
        // photo is then about 137 by 103 pixels and fits the window.
        for (int i = 0; i < 12; ++i)
            view->zoomOutFromPoint();
        QTRY_VERIFY(!clip->hasScrollbars());
        // Centred: the view's middle is the visible area's middle.
        const QPoint middle = view->mapTo(clip->viewport(), view->rect().center());
        // One pixel is allowed because halving an odd width or height rounds.
        QVERIFY(std::abs(middle.x() - clip->viewport()->width() / 2) <= 1);
        QVERIFY(std::abs(middle.y() - clip->viewport()->height() / 2) <= 1);
    }

    void theToleranceFieldTakesThreeDigitsAndWraps()
    {
        Program program;
        QVERIFY(program.start(writePhoto(program.folder.path(), 20, 20)));
        ToleranceField* field = program.palette()->otlTolText();
        field->show();
        // Key events and the final Return are meant for this field, so it is shown and given the
        // focus first.
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, "1234");
        QCOMPARE(field->text(), QString("123"));
        // A fourth character is refused silently, a letter with the reason.
        QCOMPARE(program.palette()->toleranceError()->text(), QString());
        field->clear();
        // The digit before the letter stays: refusing a character does not undo what was typed so
        // far.
        QTest::keyClicks(field, "1x");
        QCOMPARE(field->text(), QString("1"));
        QCOMPARE(program.palette()->toleranceError()->text(), QString("Input is not an integer."));
        // setText() puts in a number that is too large without typing it. Return then brings 300
        // down to the upper limit, 255.
        field->setText("300");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString("255"));

        // One turn of the wheel: the value set before it, the notches and the value expected after
        // it.
        struct Step {
            int from;
            int notches;
            int to;
        };
        for (const Step step :
             {Step{0, -1, 255}, Step{255, 1, 0}, Step{254, 3, 3}, Step{10, -2, 8}}) {
            field->setText(QString::number(step.from));
            wheelOn(*field, step.notches);
            QCOMPARE(field->text(), QString::number(step.to));
        }
    }
};

// As the test class is declared in this .cpp, the generated .moc is included after it to supply
// the code Q_OBJECT asks for.
JORV_QTEST_MAIN(EnhancementProgramTest)
#include "EnhancementProgramTest.moc"
