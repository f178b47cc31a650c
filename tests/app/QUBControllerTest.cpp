// The controller's quit path, album closing, menu validation, memory relief and view menu.
#include "HeadlessController.h"
#include "NullAppController.h"
#include "fakes/AppFakes.h"
#include "fakes/QUBArchivingFakes.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "platform/Alert.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Strings.h"

#include <QDir>

#include <gtest/gtest.h>

using platform::Alert;

// Drives the controller over fake page windows, mostly through the action names the menu uses. A
// test builds an album with albumWithPages, sets an alert hook that supplies the answers, calls
// the controller, and then reads the hook's records and the lists of saves, closes and updates
// kept by the fakes. Quitting and closing share the close question and the shouldCloseAlbum flag,
// so several tests check both the return value and that flag.
class QUBControllerTest : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    // An album saved in a folder of its own with one page per document.
    CAlbumManager& albumWithPages(int pageCount, int openFrom, int openTo)
    {
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(saved.path());
        album->setProjName("Trip");
        // Pages outside openFrom to openTo get a null document: they belong to the album but are
        // not open. With 9, 1 and 7 the album has nine pages, of which 1 to 7 are open.
        for (int i = 0; i < pageCount; ++i)
            album->addActiveDoc(i >= openFrom && i <= openTo ? pages->addDocument() : nullptr, i);
        controller().setAlbumData(std::move(album));
        // The local pointer is empty after the move, so the reference comes from the controller
        // and lasts only as long as the controller keeps this album.
        return *controller().album();
    }

    // Tools > Enhance Photo with the photo selected on the current page.
    void handToEnhancement(CPaintPhoto& photo)
    {
        // The photo is handed over as the selection of the current page, so a test that built no
        // album needs a page first.
        if (!pages->current)
            pages->addDocument();
        pages->view(pages->current)->selected = {&photo};
        controller().launchXOLEnhancement();
    }

    jorv::test::TempDir saved;
    // A member rather than a local, so the pointer left in the fake view's selection stays good
    // after the test body ends.
    CPaintPhoto photo{platform::Rect{0, 0, 10, 10}};
};

// The enhancement tool cannot be asked to end here (no sibling program answers): the quit is
// refused and the user told why; once the tool has reported back, quitting asks the close question.
TEST_F(QUBControllerTest, QuitIsRefusedAndSaidSoWhileTheEnhancementProgramCannotBeAsked)
{
    albumWithPages(1, 0, 0);
    // The alternate button means no. It does not matter for the first alert, which only informs,
    // but it refuses the close question later on.
    platform::AlertTestHook alerts(Alert::AlternateReturn);
    handToEnhancement(photo);
    EXPECT_TRUE(controller().enhancementRunning());
    EXPECT_FALSE(controller().applicationShouldTerminate());
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_QUIT_ENHANCEMENT_UNANSWERED");
    // A refused quit must leave the flag set, or the next attempt would skip the check.
    EXPECT_TRUE(controller().enhancementRunning());

    auto* center = controller().notificationCenter();
    // The centre holds notifications while inactive, so it has to be active for the next line to
    // reach the controller at once.
    center->setActive(true);
    center->receive("EnhancementTermination", "myObj");
    EXPECT_FALSE(controller().enhancementRunning());
    // False again, but for another reason: the tool is done and the close question was answered
    // no. The second alert's key tells the two apart.
    EXPECT_FALSE(controller().applicationShouldTerminate());
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.records()[1].request.textKey, "IDS_PROMPTMSG");
    // A question is asked as one: its own icon and a title that names no error.
    EXPECT_EQ(alerts.records()[1].request.style, platform::AlertStyle::Question);
    EXPECT_EQ(alerts.records()[1].request.titleKey, "IDS_TITLE_CLOSE_ALBUM");
}

TEST_F(QUBControllerTest, TeardownHidesTheInformationPanelWhileThePagesAreThere)
{
    CAlbumManager& album = albumWithPages(1, 0, 0);
    IPageDocument* page = controller().getActiveDoc();
    ASSERT_NE(page, nullptr);
    std::vector<IPageDocument*> answers;
    // The designer's own host is kept so that it can be put back once the fake has supplied the
    // panel.
    const std::shared_ptr<IAlbumHost> designer = AlbumHostServices::host();
    // An information panel whose hiding asks the controller for the current page, as its
    // handlers do.
    auto maker = std::make_shared<jorv::test::FakeAlbumHost>();
    maker->makePanel = [&answers] {
        auto panel = std::make_unique<jorv::test::FakeInfoPanel>();
        panel->onOrderOut = [&answers] {
            // The hiding may run while the controller is going away, so the shared pointer is
            // checked before use.
            if (QUBController* controller = QUBController::shared())
                answers.push_back(controller->getActiveDoc());
        };
        return panel;
    };
    AlbumHostServices::install(maker);
    album.onCreateShowInfoDlg();
    AlbumHostServices::install(designer);
    // Drops anything recorded while the panel was created; what follows comes from the teardown
    // alone.
    answers.clear();
    fixture.controller.reset();
    // Exactly one hide, and the page could still be reached during it. If the pages went first,
    // the answer would be null instead of this page.
    EXPECT_EQ(answers, std::vector<IPageDocument*>{page});
}

TEST_F(QUBControllerTest, NotificationsWhileInactiveAreHeldUntilActivation)
{
    auto* center = controller().notificationCenter();
    handToEnhancement(photo);
    center->setActive(false);
    center->receive("EnhancementTermination", "myObj");
    EXPECT_TRUE(controller().enhancementRunning());
    EXPECT_EQ(center->heldCount(), 1);
    // Activation delivers what was held: the count goes from 1 to 0 and the running flag is
    // cleared without a second receive.
    center->setActive(true);
    EXPECT_FALSE(controller().enhancementRunning());
    EXPECT_EQ(center->heldCount(), 0);
}

TEST_F(QUBControllerTest, QuitWithACleanSavedAlbumAsksOnlyThePromptAndNoKeepsRunning)
{
    albumWithPages(2, 0, 1);
    platform::AlertTestHook alerts(Alert::AlternateReturn);
    EXPECT_FALSE(controller().terminate());
    // A refused quit has to take the terminating state back, since the program goes on running.
    EXPECT_FALSE(controller().isTerminating());
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_PROMPTMSG");
    EXPECT_NE(controller().album(), nullptr);
    EXPECT_FALSE(controller().shouldCloseAlbum());
}

TEST_F(QUBControllerTest, YesOnACleanSavedAlbumClosesItWithoutTheSaveQuestion)
{
    albumWithPages(2, 0, 1);
    platform::AlertTestHook alerts(Alert::DefaultReturn);
    controller().closeAlbum();
    // One alert is the close question alone; an album without edits has nothing to ask about
    // saving.
    EXPECT_EQ(alerts.count(), 1);
    EXPECT_TRUE(controller().shouldCloseAlbum());
    EXPECT_EQ(controller().album(), nullptr);
    EXPECT_EQ(pages->closed.size(), 2u);
}

TEST_F(QUBControllerTest, CancelOnTheSaveAlertMarksEveryPageEdited)
{
    CAlbumManager& album = albumWithPages(3, 0, 2);
    // Only the middle page has changes, which is enough to bring up the save question.
    pages->open[1]->edited = true;
    platform::AlertTestHook alerts;
    // Answers are used in order: yes to closing, then cancel on the save question.
    alerts.scriptAnswers({Alert::DefaultReturn, Alert::OtherReturn});
    EXPECT_FALSE(controller().applicationShouldTerminate());
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.records()[1].request.textKey, "IDS_SAVE_EXALBUM");
    EXPECT_EQ(alerts.records()[1].request.style, platform::AlertStyle::Question);
    EXPECT_EQ(alerts.records()[1].request.titleKey, "IDS_TITLE_UNSAVED_CHANGES");
    EXPECT_FALSE(controller().shouldCloseAlbum());
    EXPECT_EQ(controller().album(), &album);
    // Cancel marks the two pages that were clean as well, each by a single change entry, so all
    // three count as unsaved afterwards.
    for (const auto& document : pages->open) {
        EXPECT_TRUE(document->edited);
        EXPECT_EQ(document->changes, std::vector<int>{0});
    }
}

TEST_F(QUBControllerTest, QuitWithoutAPageTerminatesWhenTheLastCloseWasNotRefused)
{
    platform::AlertTestHook alerts;
    // No album is set and no close was refused before, so the quit goes through without a
    // question.
    EXPECT_TRUE(controller().applicationShouldTerminate());
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(QUBControllerTest, InCropModeOnlyTheListedActionsAreEnabled)
{
    albumWithPages(1, 0, 0);
    // An edit mode of 1 on the current page is what puts the menu into crop mode.
    pages->current->editMode = 1;
    const QStringList listed{"onZoomIn:",
                             "onZoomOut:",
                             "onZoomActual:",
                             "onZoomFitToScreen:",
                             "onShowGridLine:",
                             "onShowSafeArea:",
                             "onShowTracker:",
                             "onToggleRuler:",
                             "onScaleZeroAtCenter:",
                             "onScaleRulerInInches:",
                             "onScaleRulerInCms:",
                             "onSelectPhotoInCrop:",
                             "onSelectCropInCrop:",
                             "onCropResetRotation:",
                             "onExitCrop:",
                             "onShowToolTipOnTrim:",
                             "onShowQltyIndctr:"};
    for (const QString& action : listed)
        EXPECT_TRUE(controller().validateMenuItem(action).enabled) << action.toStdString();
    // The information item is listed too, but needs a photo selected.
    EXPECT_FALSE(controller().validateMenuItem("onClkImageInformation:").enabled);
    // Matching goes by the exact action: inches and centimetres are on the list above, but
    // millimetres are not. Even quitting and launching the viewer are off.
    for (const char* action : {"onScaleRulerInMM:", "newDocument:", "onCopyClick:", "onQuitQUB:",
                               "onObjectLeftAlign:", "onGridShow:", "launchXOLViewer:"})
        EXPECT_FALSE(controller().validateMenuItem(action).enabled) << action;
}

TEST_F(QUBControllerTest, AlignmentNeedsTwoSelectedObjects)
{
    albumWithPages(1, 0, 0);
    CPaintPhoto first(platform::Rect{0, 0, 10, 10});
    CPaintPhoto second(platform::Rect{20, 0, 10, 10});
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    // A single object has nothing to align with, so the same items are tested with one and then
    // with two.
    view->selected = {&first};
    EXPECT_FALSE(controller().validateMenuItem("onObjectLeftAlign:").enabled);
    EXPECT_FALSE(controller().validateMenuItem("onAlignHorCen:").enabled);
    view->selected = {&first, &second};
    EXPECT_TRUE(controller().validateMenuItem("onObjectLeftAlign:").enabled);
    // Without a page there is nothing to align: the item is off rather than silent.
    pages->current = nullptr;
    EXPECT_FALSE(controller().validateMenuItem("onObjectLeftAlign:").enabled);
    EXPECT_FALSE(controller().validateMenuItem("lockObject:").enabled);
}

TEST_F(QUBControllerTest, TogglesCarryTheirCheckMarks)
{
    // The pair is enabled, then checked. This test adds no page, so these toggles work without
    // one, and millimetres is the unit checked at the start.
    EXPECT_EQ(controller().validateMenuItem("onToggleRuler:"), (app::MenuState{true, true}));
    EXPECT_EQ(controller().validateMenuItem("onScaleRulerInMM:"), (app::MenuState{true, true}));
    EXPECT_EQ(controller().validateMenuItem("onScaleRulerInInches:"),
              (app::MenuState{true, false}));
    // The tracker item is checked while the trackers are hidden.
    EXPECT_EQ(controller().validateMenuItem("onShowTracker:"), (app::MenuState{true, false}));
    EXPECT_EQ(controller().validateMenuItem("onGridShow:"), (app::MenuState{true, true}));
}

TEST_F(QUBControllerTest, WithSevenDocumentsTheFarthestAfterTheCurrentIsSavedAndClosed)
{
    // Seven documents are open at indexes 1 to 7 and the first one is current, so none lie before
    // it and six after. The farthest is index 7, the last one added.
    CAlbumManager& album = albumWithPages(9, 1, 7);
    jorv::test::FakeDocument* farthest = pages->open.back().get();
    // An edited document shows that the save comes before the close.
    farthest->edited = true;
    ASSERT_EQ(album.getIndex(pages->current), 1);
    controller().closeDocWhenVirtualMemoryIsLow();
    ASSERT_EQ(pages->closed.size(), 1u);
    EXPECT_EQ(pages->closed[0], farthest);
    EXPECT_EQ(album.getDocPtr(7), nullptr);
    // Reading the document after its close relies on the fake keeping closed documents alive.
    EXPECT_EQ(farthest->saves.size(), 1u);
    // Six open now: nothing more closes.
    controller().closeDocWhenVirtualMemoryIsLow();
    EXPECT_EQ(pages->closed.size(), 1u);
}

TEST_F(QUBControllerTest, WithMoreDocumentsBeforeTheCurrentTheFarthestTowardTheStartCloses)
{
    CAlbumManager& album = albumWithPages(9, 0, 7);
    // Eight documents are open at 0 to 7. From index 6 there are six before and one after, so the
    // side toward the start is chosen and index 0 goes.
    pages->current = pages->open[6].get();
    ASSERT_EQ(album.getIndex(pages->current), 6);
    controller().closeDocWhenVirtualMemoryIsLow();
    // One call closes one document, so eight become seven rather than six.
    ASSERT_EQ(pages->closed.size(), 1u);
    EXPECT_EQ(album.getDocPtr(0), nullptr);
}

TEST_F(QUBControllerTest, MillimetresWhileInInchesRenameTheWindowAndDescribeTheSize)
{
    CAlbumManager& album = albumWithPages(2, 0, 0);
    // 3600 dots at 300 per inch are 12 inches, or 304.80 mm; 2400 dots are 8 inches, or 203.20 mm.
    album.setAlbumWidth(3600);
    album.setAlbumHeight(2400);
    album.setDPI(300);
    album.setAlbumType("Photo Book");
    // Mode 0 is inches and 2 is millimetres. Millimetres is the starting unit, so without this
    // line the action would change nothing.
    controller().settings().m_LastRuler.nMode = 0;
    controller().performMenuAction("onScaleRulerInMM:");
    EXPECT_EQ(controller().settings().m_LastRuler.nMode, 2u);
    const QString mm = platform::Strings::localized("MM");
    EXPECT_EQ(controller().getProjectDescription(), "304.80 X 203.20 ( 300 ) - " + mm);
    jorv::test::FakeDesignerView* view = pages->view(pages->current);
    EXPECT_EQ(view->title, "Trip : " + album.getPageNameForDisplay(0) + " -- Photo Book");
    EXPECT_EQ(view->count("onUpdate:"), 1);
    EXPECT_EQ(view->count("updateRulers:"), 1);
}

TEST_F(QUBControllerTest, CursorTableByIndex)
{
    // The number in a picture's name does not follow the index: 4 gives Rotate4 but 7 gives
    // Rotate1. Take names from the table instead of computing them.
    EXPECT_EQ(QUBController::cursorImageName(4), "Arrow_Rotate4.tif");
    EXPECT_EQ(QUBController::cursorImageName(7), "Arrow_Rotate1.tif");
    ASSERT_NE(controller().getCursor(4), nullptr);
    // Made from its picture.
    EXPECT_FALSE(controller().getCursor(4)->pixmap().isNull());
    // 13 is the last valid index; one past it gives null, which callers have to check for.
    EXPECT_NE(controller().getCursor(13), nullptr);
    EXPECT_EQ(controller().getCursor(14), nullptr);
}

TEST_F(QUBControllerTest, CursorPicturesAreUpright)
{
    // The lock's shackle is open above its body: inside the shackle is transparent.
    const QImage lock = controller().getCursor(10)->pixmap().toImage();
    // Asserted first because the fixed pixel positions below mean something only at this size. In
    // 24 rows, row 6 mirrors to 23 - 6 = 17, so an upside-down picture would swap the two alpha
    // values and fail both checks.
    ASSERT_EQ(lock.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(lock.pixel(12, 6)), 0);
    EXPECT_EQ(qAlpha(lock.pixel(12, 17)), 255);
}

TEST_F(QUBControllerTest, GridAndCursorPositionTogglesAreStoredWithoutAPage)
{
    // Read first so that the test expects a flip, whichever way the setting starts.
    const char gridBefore = controller().settings().m_LastRuler.blGridOnOff;
    controller().performMenuAction("onGridOnOff:");
    EXPECT_EQ(controller().getProfileInt("Preferences", "Grid On/Off", -1), gridBefore ? 0 : 1);
    controller().performMenuAction("onShowCurCursorPos:");
    // Here the stored number is compared with the live setting after the action, so the two must
    // agree.
    EXPECT_EQ(controller().getProfileInt("Preferences", "Current Cursor Position", -1),
              controller().settings().m_LastRuler.m_bCutCurrentPos ? 1 : 0);
}

TEST(QUBControllerServices, CalculateDimensionDropsTheBracketedPart)
{
    // The blank in front of the bracket goes too; otherwise the result would end in a space.
    EXPECT_EQ(QUBController::calculateDimension("30 x 30 cm (12 x 12 in)"), "30 x 30 cm");
    EXPECT_EQ(QUBController::calculateDimension("30 x 30 cm"), "30 x 30 cm");
    // A bracket at the very start has no blank before it.
    EXPECT_EQ(QUBController::calculateDimension("(12 x 12 in) album"), " album");
}

TEST_F(QUBControllerTest, FindInFileVectorIsCaseSensitive)
{
    // Each entry pairs the path that is looked for with the path where it was found.
    controller().scanFileVector().push_back({"/Photos/a.jpg", "/found/a.jpg"});
    EXPECT_EQ(controller().findInFileVector("/Photos/a.jpg"), "/found/a.jpg");
    EXPECT_EQ(controller().findInFileVector("/photos/a.jpg"), "");
}

TEST(QUBControllerPages, OpeningAPageWithoutAFileMakesANewPageDocument)
{
    // Uses the page windows the controller brings itself, not the fakes of the tests above.
    jorv::test::ControllerFixture fixture;
    QUBController::Options options;
    options.listen = false;
    ASSERT_TRUE(fixture.start(options));
    QUBController& controller = *fixture.controller;
    jorv::test::TempDir project;
    auto album = std::make_unique<CAlbumManager>();
    album->setProjPath(project.path());
    album->setProjName("Trip");
    album->setAlbumWidth(1200);
    album->setAlbumHeight(900);
    album->setDPI(300);
    // The null document makes page 0 known to the album but not open, and the fresh project folder
    // holds no file for it.
    album->addActiveDoc(nullptr, 0);
    controller.setAlbumData(std::move(album));
    controller.openPage(0);
    IPageDocument* page = controller.getActiveDoc();
    ASSERT_NE(page, nullptr);
    // The new document is entered in the album's slot as well as shown, so both ways of reaching
    // the page give the same object.
    EXPECT_EQ(controller.album()->getDocPtr(0), page);
    EXPECT_EQ(controller.parts().pageWindows->documents().size(), 1u);
    controller.parts().pageWindows->closeDocument(page);
    EXPECT_EQ(controller.getActiveDoc(), nullptr);
}

TEST_F(QUBControllerTest, SnapToGuidesFlipsAndIsStored)
{
    // The starting value is read, not assumed. The flip is then checked in the live setting, the
    // menu's check mark and the stored profile entry.
    const bool before = controller().settings().blSnapToGrid != 0;
    EXPECT_EQ(controller().validateMenuItem("onSnapToGrid:"), (app::MenuState{true, before}));
    EXPECT_TRUE(controller().performMenuAction("onSnapToGrid:"));
    EXPECT_EQ(controller().settings().blSnapToGrid != 0, !before);
    EXPECT_EQ(controller().validateMenuItem("onSnapToGrid:"), (app::MenuState{true, !before}));
    EXPECT_EQ(controller().getProfileInt("Preferences", "Snap To Grid", -1), before ? 0 : 1);
}
