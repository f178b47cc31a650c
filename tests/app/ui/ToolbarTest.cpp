// The toolbar: its 29 buttons with kinds, tool tips and enabling, undo and redo after a window
// update, selection feedback, lock, save, zoom, full screen and the dual-page switches.
#include "AppPartFakes.h"
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "app/InformationParts.h"

#include "UndoManager/core/CAction.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMTarget.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/GridLine.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/WindowUpdateNotifier.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using jorv::test::designerui::DesignerFixture;

namespace {

// Adds nothing to its base; the undo test only needs an object with its own identity to register
// and record actions against.
struct Target : UMTarget {};

// Registering a target takes a callback. The test reads the button states instead, so
// notifications can be dropped.
void noNotification(UMTarget*, const UMNotificationData&)
{
}

} // namespace

// Drives the toolbar controller through clicks and direct calls, and reads the results from button
// states, the controller, and fakes that record what they were asked to do. Each test gets a fresh
// DesignerFixture from init, and tests that need a page add one to its fake page views before
// acting. Many enable the controls or a single button by hand first, because a disabled button
// would not act on a click. The save and close tests also replace the save panel with a fake that
// gives a prepared answer, and check real files in temporary folders.
class ToolbarTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
    }
    void cleanup() { m_designer.reset(); }

    void theButtonTable()
    {
        QUBToolbarController& t = m_designer->toolbar();
        const std::vector<QUBuBitmapButton*> buttons = t.buttons();
        // 29 fields: 28 bitmap buttons and the dual-page flag.
        QCOMPARE(buttons.size(), std::size_t(28));
        // Buttons named here must report type 1, and the others type 0. A new toggle button has to
        // be added to this list or the loop below fails.
        const QStringList toggles{"otlActualSize",         "otlFullScreen",
                                  "otlDualPageMode",       "otlShowHideGallery",
                                  "otlShowHideStoryBoard", "otlShowHideTemplateBox",
                                  "otlLockUnlock"};
        // The state before a page is added or enableControls is called. The comparison works both
        // ways, so a button missing from this list must be disabled.
        const QStringList enabledAtLoad{"otlNewAlbum",           "otlOpenAlbum",
                                        "otlPlaySlideShow",      "otlShowHideGallery",
                                        "otlShowHideStoryBoard", "otlShowHideTemplateBox",
                                        "otlLaunchViewer",       "otlHelp",
                                        "otlPriceLink"};
        for (QUBuBitmapButton* button : buttons) {
            const QString name = button->objectName();
            QCOMPARE(button->buttonType(), toggles.contains(name) ? 1 : 0);
            QCOMPARE(button->isEnabled(), enabledAtLoad.contains(name));
            // Every button says what it does, the price link too.
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
            // Text keys start with IDS_, so a tool tip with that prefix would be a key shown in
            // place of its text.
            QVERIFY2(!button->toolTip().startsWith("IDS_"), qPrintable(name));
        }
        // The panel switches come on at load; view mode and lock are off.
        QCOMPARE(t.otlShowHideGallery->state(), 1);
        QCOMPARE(t.otlShowHideStoryBoard->state(), 1);
        QCOMPARE(t.otlShowHideTemplateBox->state(), 1);
        QCOMPARE(t.otlDualPageMode->state(), 0);
        QCOMPARE(t.otlLockUnlock->state(), 0);
        QVERIFY(!t.viewmodeselected);
    }

    void enableControlsFollowsTheTable()
    {
        QUBToolbarController& t = m_designer->toolbar();
        t.enableControls(true);
        for (QUBuBitmapButton* button :
             {t.otlSaveAlbum, t.otlExport, t.otlRedo, t.otlZoomIn, t.otlFullScreen,
              t.otlDualPageMode, t.otlLockUnlock, t.otlCloseAlbum})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        // These stay off even with the controls enabled. Selection, copying and the undo manager
        // switch them on, as the tests further down show.
        for (QUBuBitmapButton* button : {t.otlCut, t.otlCopy, t.otlPaste, t.otlUndo})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // The panel switches show the panels' visibility.
        QUBController& c = m_designer->controller();
        // One panel is hidden and the other shown so that the two switches must differ, which
        // proves that enableControls reads each window and does not set a fixed value.
        c.windows().gallery->hide();
        c.windows().storyboard->show();
        t.enableControls(true);
        QCOMPARE(t.otlShowHideGallery->state(), 0);
        QCOMPARE(t.otlShowHideStoryBoard->state(), 1);
        t.enableControls(false);
        QVERIFY(!t.otlSaveAlbum->isEnabled());
        QVERIFY(!t.otlShowHideGallery->isEnabled());
        // Disabling leaves the switch at 0, in line with the gallery that is still hidden.
        QCOMPARE(t.otlShowHideGallery->state(), 0);
    }

    void aPanoramicAlbumKeepsTheViewModeOff()
    {
        QUBToolbarController& t = m_designer->toolbar();
        // The setting has to be made before enableControls, which decides on the view mode button
        // when it is called.
        m_designer->controller().album()->getProjectSettings().setIsPanaromic(true);
        t.enableControls(true);
        QVERIFY(!t.otlDualPageMode->isEnabled());
        // Shows that the call did enable the other controls, so the view mode button is off
        // because of the panoramic setting.
        QVERIFY(t.otlSaveAlbum->isEnabled());
    }

    void undoAndRedoFollowTheUndoManagerAfterAWindowUpdate()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        Target target;
        gUndoManager->RegisterTarget(&target, CUndoManager::kStackCapacity, noNotification);
        // The target lives on the stack, and a failed check returns early. The guard is declared
        // after the target, so it runs first and the undo manager never keeps a pointer to a
        // destroyed object.
        const auto unregister = qScopeGuard([&target] { gUndoManager->RemoveTarget(&target); });
        t.window()->show();
        // The controller's start-up lets the toolbar observe the window updates.
        t.addObservers();
        // The toolbar takes the undo target from the active page view. It is set before the update
        // so that the buttons are judged by this test's still empty stacks.
        m_designer->pages->view(document)->target = &target;
        platform::WindowUpdateNotifier::shared()->updateNow();
        QVERIFY(!t.otlUndo->isEnabled());
        QVERIFY(!t.otlRedo->isEnabled());

        undo::core::DoRecorded(std::make_unique<CAction>(&target, 1, true));
        CArrayOfActionNums* redoCounts = CArrayOfActionNums::getRedoStackObject(&target);
        // A redo count is pushed although nothing can be redone. The update must notice the
        // mismatch and empty the list, which is checked below.
        redoCounts->pushLastActionNumbers(1);
        // A click anywhere is an input event: one coalesced update follows.
        QTest::mouseClick(t.window(), Qt::LeftButton);
        // The update after an input event comes later and may cover several events, so the state
        // is polled here, whereas updateNow takes effect at once.
        QTRY_VERIFY(t.otlUndo->isEnabled());
        QVERIFY(!t.otlRedo->isEnabled());
        // No redo possible: the redo counts went with it.
        QVERIFY(redoCounts->isEmpty());

        // The only recorded action moves from undo to redo, so the two buttons swap states.
        // Calling Undo directly is not an input event, hence the explicit update.
        gUndoManager->Undo(&target, 1);
        platform::WindowUpdateNotifier::shared()->updateNow();
        QVERIFY(!t.otlUndo->isEnabled());
        QVERIFY(t.otlRedo->isEnabled());
    }

    void selectionFeedback()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        CPaintShape shape(platform::Rect(0, 0, 100, 50), false);
        shape.m_bLock = true;
        // The view holds plain pointers to the selected objects, so the shape must outlive their
        // use in this test.
        m_designer->pages->view(document)->selected = {&shape};
        t.setValue(&shape);
        QVERIFY(t.otlLockUnlock->isEnabled());
        // The switch shows the lock of the shape passed to setValue: 1 because m_bLock was set
        // above.
        QCOMPARE(t.otlLockUnlock->state(), 1);
        QVERIFY(t.otlCopy->isEnabled());
        QVERIFY(t.otlCut->isEnabled());
        t.deselect();
        QVERIFY(!t.otlCopy->isEnabled() && !t.otlCut->isEnabled() && !t.otlLockUnlock->isEnabled());
        // Nothing in crop mode.
        document->editMode = 1;
        // The same shape enabled the lock button a few lines earlier, so only the edit mode can be
        // what keeps it off now.
        t.setValue(&shape);
        QVERIFY(!t.otlLockUnlock->isEnabled());
    }

    void lockWithOnlyAGuideLocksTheGuideInAStepOfNoAction()
    {
        QUBToolbarController& t = m_designer->toolbar();
        QUBController& c = m_designer->controller();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        auto guide = std::make_shared<GridLine>();
        c.album()->getActiveAlbumPage(0)->setCurrentActiveGridLine(guide);
        // Enabled by hand, since nothing is selected here and the test does not call
        // enableControls.
        t.otlLockUnlock->setEnabled(true);
        t.otlLockUnlock->click();
        QCOMPARE(int(guide->getGridLineLock()), 1);
        // One step was pushed, and it holds 0 actions. That differs from an empty list, which
        // would mean no step at all.
        QCOMPARE(document->steps.pushed, std::vector<int>{0});
        QVERIFY(document->steps.actionIds.empty());
    }

    void lockRecordsOneEditActionPerSelectedObject()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        CPaintShape a(platform::Rect(0, 0, 10, 10), false);
        CPaintShape b(platform::Rect(20, 0, 10, 10), false);
        m_designer->pages->view(document)->selected = {&a, &b};
        t.otlLockUnlock->setEnabled(true);
        t.otlLockUnlock->click();
        QVERIFY(a.m_bLock && b.m_bLock);
        // Both objects share one step with a count of 2, so a single undo step covers the whole
        // selection.
        QCOMPARE(document->steps.pushed, std::vector<int>{2});
        QCOMPARE(document->steps.actionIds, (std::vector<int>{33021, 33021}));
        // Each action took the state before the lock.
        QCOMPARE(document->steps.statesBefore, (std::vector<bool>{false, false}));
        // Both recorded actions were also marked as done.
        QCOMPARE(document->steps.done, 2);
        // Empty selection, no guide: nothing at all.
        m_designer->pages->view(document)->selected.clear();
        t.otlLockUnlock->click();
        // The size is still 1, from the first click: with nothing selected, the second click must
        // not push even an empty step.
        QCOMPARE(document->steps.pushed.size(), std::size_t(1));
    }

    // A value of -1 means no page on that side. With the first page on the right and 6 pages, the
    // spreads are (-1, 0), (1, 2), (3, 4) and (5, -1); with it on the left, they are (0, 1), (2,
    // 3) and so on. Either page of a spread must give the same pair, which is why index 3 and
    // index 4 both expect 3 and 4.
    void theDualPagePairTable_data()
    {
        QTest::addColumn<bool>("firstRight");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("right, cover") << true << 0 << 6 << -1 << 0;
        QTest::newRow("right, odd") << true << 3 << 6 << 3 << 4;
        QTest::newRow("right, odd last") << true << 5 << 6 << 5 << -1;
        QTest::newRow("right, even") << true << 4 << 6 << 3 << 4;
        QTest::newRow("left, odd") << false << 3 << 6 << 2 << 3;
        QTest::newRow("left, even") << false << 2 << 6 << 2 << 3;
        // The partner would be page 4 + 1 = 5, but 5 pages end at index 4, so the right side stays
        // empty.
        QTest::newRow("left, even last") << false << 4 << 5 << 4 << -1;
    }
    void theDualPagePairTable()
    {
        QFETCH(bool, firstRight);
        QFETCH(int, index);
        QFETCH(int, pages);
        QFETCH(int, left);
        QFETCH(int, right);
        const auto pair = QUBToolbarController::dualPagePair(firstRight, index, pages);
        QCOMPARE(pair.first, left);
        QCOMPARE(pair.second, right);
    }

    void viewModeSwitchesTheSpreadOnAndOff()
    {
        QUBToolbarController& t = m_designer->toolbar();
        QUBController& c = m_designer->controller();
        // Puts the first page on the right, the case of the cover row in the pair table: left -1
        // and right 0 are expected below.
        c.album()->getProjectSettings().setFirstPagePos(true);
        jorv::test::FakeDocument* first = m_designer->addPage(0);
        m_designer->addPage(1);
        c.reArrangeWindows();
        t.enableControls(true);
        t.otlDualPageMode->click();
        QVERIFY(t.viewmodeselected);
        QCOMPARE(t.otlDualPageMode->state(), 1);
        QCOMPARE(c.arrangement().m_nDualLeftIndex, -1);
        QCOMPARE(c.arrangement().m_nDualRightIndex, 0);
        QVERIFY(c.windows().dualBackdrop->isVisible());
        t.otlDualPageMode->click();
        QVERIFY(!t.viewmodeselected);
        QVERIFY(!c.windows().dualBackdrop->isVisible());
        // Leaving the spread must bring back the single page window as well as hide the backdrop.
        QVERIFY(m_designer->pageWindow(first)->isVisible());
        // Not in crop mode, but the actual-size toggle still goes off.
        first->editMode = 1;
        // Set by hand so that the change to 0 can be seen; the click has this effect even though
        // the edit mode refuses the switch itself.
        t.otlActualSize->setState(1);
        t.otlDualPageMode->click();
        QVERIFY(!t.viewmodeselected);
        QCOMPARE(t.otlActualSize->state(), 0);
    }

    // The rows cover the three outcomes of the save panel: a null answer stands for cancel and
    // still saves at the old place, an answer without a file name writes nothing, and a full name
    // moves the album.
    void saveOfAnAlbumAmongTheNewAlbums_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("savedInPlace");
        QTest::addColumn<bool>("moved");
        QTest::newRow("cancel saves in place") << QString() << true << false;
        QTest::newRow("no file name saves nothing") << QString("") << false << false;
        QTest::newRow("a name moves the album") << QString("Holiday.xlb") << false << true;
    }
    void saveOfAnAlbumAmongTheNewAlbums()
    {
        QFETCH(QString, answer);
        QFETCH(bool, savedInPlace);
        QFETCH(bool, moved);
        QUBController& c = m_designer->controller();
        // The counter gives each row its own folder and album name, so files left by one row
        // cannot satisfy or upset the checks of the next.
        const QString run = QString::number(++m_run);
        const QString albums = QDir::tempPath() + "/albums-" + run;
        QVERIFY(QDir().mkpath(albums));
        QVERIFY(c.writeProfileString("Preferences", "Album Path", albums));
        auto panel = std::make_shared<jorv::test::FakeAlbumSavePanel>();
        // The null test must come first, because a null QString also counts as empty. In the other
        // order, cancel would be taken for an answer without a file name.
        panel->answer = answer.isNull() ? QString()
            : answer.isEmpty()          ? QString("")
                                        : albums + "/" + answer;
        c.informationParts().savePanel = panel;
        // Only the path is known at this point; the album file does not exist yet. Finding it
        // after the click therefore proves a save in place.
        const QString oldFile = inNewAlbumsFolder("Trip" + run);
        m_designer->addPage(0);
        m_designer->toolbar().otlSaveAlbum->setEnabled(true);
        QTest::mouseClick(m_designer->toolbar().otlSaveAlbum, Qt::LeftButton);
        // The panel starts in the album folder of the preferences.
        QCOMPARE(panel->directories, QStringList({albums}));
        QCOMPARE(QFileInfo::exists(oldFile), savedInPlace);
        QCOMPARE(QFileInfo::exists(albums + "/Holiday.xlb"), moved);
        // The page file written by inNewAlbumsFolder has to travel with the album, into a folder
        // named after the new album.
        QCOMPARE(QFileInfo::exists(albums + "/Holiday/Page1.xpg"), moved);
        if (moved) {
            QCOMPARE(c.album()->getProjectName(), QString("Holiday"));
            // Dropping the four characters of the extension turns the album file's path into that
            // of its page folder, Trip1.xlb into Trip1, which a move must not leave behind.
            QVERIFY(!QFileInfo::exists(oldFile.chopped(4)));
        }
    }

    // The same three answers as for the save button, with one more result: closing goes ahead
    // after cancel and after a move, but an answer without a file name stops it and nothing is
    // saved.
    void closingANewAlbumAsksTheSavePanelOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("savedInPlace");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("closed");
        QTest::newRow("cancel saves in place") << QString() << true << false << true;
        QTest::newRow("no file name keeps the album open")
            << QString("") << false << false << false;
        QTest::newRow("a name moves the album") << QString("Holiday.xlb") << false << true << true;
    }
    void closingANewAlbumAsksTheSavePanelOnce()
    {
        QFETCH(QString, answer);
        QFETCH(bool, savedInPlace);
        QFETCH(bool, moved);
        QFETCH(bool, closed);
        QUBController& c = m_designer->controller();
        const QString run = QString::number(++m_run);
        const QString albums = QDir::tempPath() + "/closed-albums-" + run;
        QVERIFY(QDir().mkpath(albums));
        // The guards copy their paths and also run when a check fails early, so no folder stays
        // behind for a later run.
        const auto removeAlbums = qScopeGuard([albums] { QDir(albums).removeRecursively(); });
        QVERIFY(c.writeProfileString("Preferences", "Album Path", albums));
        auto panel = std::make_shared<jorv::test::FakeAlbumSavePanel>();
        panel->answer = answer.isNull() ? QString()
            : answer.isEmpty()          ? QString("")
                                        : albums + "/" + answer;
        c.informationParts().savePanel = panel;
        const QString oldFile = inNewAlbumsFolder("NewTrip" + run);
        const auto removeOld = qScopeGuard([oldFile] {
            QFile::remove(oldFile);
            QDir(oldFile.chopped(4)).removeRecursively();
        });
        m_designer->addPage(0);
        // Yes to closing, Save to the save question.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        c.closeAlbum();
        // A list with exactly one entry shows that the panel was asked once, even though closing
        // involves both a closing and a saving question.
        QCOMPARE(panel->directories, QStringList({albums}));
        QCOMPARE(QFileInfo::exists(oldFile), savedInPlace);
        QCOMPARE(QFileInfo::exists(albums + "/Holiday.xlb"), moved);
        QCOMPARE(QFileInfo::exists(albums + "/Holiday/Page1.xpg"), moved);
        // A finished close leaves the controller without an album, so the pointer is only compared
        // here and not used.
        QCOMPARE(c.album() == nullptr, closed);
    }

    void theDocumentsOwnSaveNeverAsks()
    {
        QUBController& c = m_designer->controller();
        auto panel = std::make_shared<jorv::test::FakeAlbumSavePanel>();
        c.informationParts().savePanel = panel;
        const QString file = inNewAlbumsFolder("Quiet");
        m_designer->addPage(0);
        // This calls the save handler directly and must write the file silently. A mouse click on
        // the button for an album in the same folder does ask, as the save test above shows.
        c.parts().toolbar->onSaveBtnClk();
        QVERIFY(panel->directories.isEmpty());
        QVERIFY(QFileInfo::exists(file));
        // An album outside the folder of new albums is saved without a panel, by the button too.
        c.album()->setProjPath(QDir::tempPath() + "/elsewhere");
        // The page folder has to match the project path and name just set, elsewhere plus Quiet,
        // because the save now goes there.
        QVERIFY(QDir().mkpath(QDir::tempPath() + "/elsewhere/Quiet"));
        QTest::mouseClick(m_designer->toolbar().otlSaveAlbum, Qt::LeftButton);
        QVERIFY(panel->directories.isEmpty());
    }

    void zoomButtonsSwitchActualSizeOff()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        t.enableControls(true);
        t.otlActualSize->click();
        QCOMPARE(t.otlActualSize->state(), 1);
        QCOMPARE(m_designer->pages->view(document)->count("onZoomActual:"), 1);
        t.otlFitToScreen->click();
        QCOMPARE(t.otlActualSize->state(), 0);
        QCOMPARE(m_designer->pages->view(document)->count("onZoomFitToScreen:"), 1);
        // Off again by its own click: the page fits the window.
        t.otlActualSize->click();
        t.otlActualSize->click();
        // The first click turns actual size on and the second turns it off, which fits the page
        // again: one call from the fit button plus this one makes 2.
        QCOMPARE(m_designer->pages->view(document)->count("onZoomFitToScreen:"), 2);
    }

    void aMouseClickOnAButtonSendsItsAction()
    {
        QUBToolbarController& t = m_designer->toolbar();
        m_designer->addPage(0);
        t.enableControls(true);
        t.window()->show();
        // Unlike click(), the mouse event below goes through the window, so the test waits until
        // it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(t.window()));
        QTest::mouseClick(t.otlActualSize, Qt::LeftButton, {}, t.otlActualSize->rect().center());
        QCOMPARE(t.otlActualSize->state(), 1);
    }

    void thePageViewReachesTheZoomAndClipboardButtons()
    {
        QUBToolbarController& t = m_designer->toolbar();
        m_designer->addPage(0);
        t.enableControls(true);
        // The page view knows the toolbar only through this interface. The calls below must
        // therefore reach the same buttons that the test reads through the controller.
        IDesignerToolbar* toolbar = PageViewServices::toolbar();
        QVERIFY(toolbar);
        // The page view's zoom-in key clicks the zoom-in button, which switches actual size off.
        t.otlActualSize->click();
        QCOMPARE(t.otlActualSize->state(), 1);
        toolbar->clickZoomIn();
        QCOMPARE(t.otlActualSize->state(), 0);
        // Both values are tried, true first, so that enabling and disabling are each seen to work.
        for (bool enabled : {true, false}) {
            toolbar->setCutEnabled(enabled);
            toolbar->setCopyEnabled(enabled);
            QCOMPARE(t.otlCut->isEnabled(), enabled);
            QCOMPARE(t.otlCopy->isEnabled(), enabled);
        }
    }

    void fullScreenButtonAsksThePageView()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        t.enableControls(true);
        // Set beforehand so that the click can be seen to clear it.
        m_designer->controller().setZoomInFlag(true);
        t.otlFullScreen->click();
        QCOMPARE(m_designer->pages->view(document)->count("processFullScreen:"), 1);
        QVERIFY(!m_designer->controller().zoomInFlag());
        // The panel switches and album buttons go off as a group for full screen and must come
        // back with the opposite call.
        t.setFullScreenButtonsEnabled(false);
        QVERIFY(!t.otlShowHideGallery->isEnabled());
        QVERIFY(!t.otlNewAlbum->isEnabled());
        t.setFullScreenButtonsEnabled(true);
        QVERIFY(t.otlShowHideGallery->isEnabled());
    }

    void copyEnablesPaste()
    {
        QUBToolbarController& t = m_designer->toolbar();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        t.otlCopy->setEnabled(true);
        t.otlCopy->click();
        // Paste was not enabled by hand, so it is the copy click that turned it on.
        QVERIFY(t.otlPaste->isEnabled());
        QCOMPARE(m_designer->pages->view(document)->performed, std::vector<QString>{"onEditCopy:"});
    }

    void panelSwitchesToggleThePanels()
    {
        QUBToolbarController& t = m_designer->toolbar();
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        // Arranges the windows first, so that the storyboard starts from its normal visible state
        // and the click hides it.
        c.reArrangeWindows();
        t.otlShowHideStoryBoard->click();
        QCOMPARE(t.otlShowHideStoryBoard->state(), 0);
        QVERIFY(!c.windows().storyboard->isVisible());
        // Button, window and stored panel state must agree; the stored flag is checked as well
        // because it is kept apart from the window.
        QVERIFY(!c.panelState().m_bIsStoryboardVisible);
        // The menu form sets the button from the window, then toggles.
        c.showHideStoryboard();
        // The storyboard is hidden, so the button is first set to 0 and then toggled to 1, and the
        // panel returns.
        QCOMPARE(t.otlShowHideStoryBoard->state(), 1);
        QVERIFY(c.windows().storyboard->isVisible());
    }

private:
    // Puts the controller's album into the folder of new albums under the name, with a plain
    // file in its page folder; answers the album file's path (not written yet).
    QString inNewAlbumsFolder(const QString& name)
    {
        CAlbumManager* album = m_designer->controller().album();
        const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
        // Path and name are both set before the album file's path is read at the end, because that
        // path is built from them.
        album->setProjPath(newAlbums);
        album->setProjName(name);
        const QString folder = newAlbums + "/" + name;
        QDir().mkpath(folder);
        QFile page(folder + "/Page1.xpg");
        if (page.open(QIODevice::WriteOnly))
            page.write("page");
        return album->get_LBM_FilePath();
    }

    std::unique_ptr<DesignerFixture> m_designer;
    // The test object is created once for the whole run, so this keeps counting across rows and
    // tests while init replaces the fixture.
    int m_run = 0;
};

JORV_QTEST_MAIN_1280(ToolbarTest)
#include "ToolbarTest.moc"
