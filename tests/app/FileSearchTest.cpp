// The missing-file search: folder walks, the deep search, the memo, the user's question and the
// fall-backs when the user cancels.
#include "HeadlessController.h"
#include "TestFiles.h"
#include "fakes/AppFakes.h"

#include "app/controller/CFileSearch.h"
#include "app/windows/DesignerFilePanels.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using jorv::test::touch;

using platform::Alert;

} // namespace

// Runs the search for a missing file through a headless controller, with a fake file panel in
// place of the user. Each test lays out small files in temporary folders, asks for a path with
// browse and checks both the answer and how often the user was asked. The answers come from the
// path itself, a folder walk, a deep search by name, the memo of earlier finds or the panel. A
// cancelled panel leads to a fall-back that depends on the kind of file. The controller, its memo
// and the panel's queued answers are shared by all calls within a test, so the order of the calls
// matters.
class FileSearch : public jorv::test::HeadlessControllerTest<> {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it provides the controller that the panel is
        // installed in.
        jorv::test::HeadlessControllerTest<>::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it is checked here
        // before the controller is touched.
        if (HasFatalFailure())
            return;
        auto scripted = std::make_shared<jorv::test::FakeMissingFilePanel>();
        // The controller's parts keep the panel alive; the fixture holds a plain pointer to queue
        // answers and read the requests. With no answer queued, the panel acts as a user who
        // cancels.
        panel = scripted.get();
        controller().informationParts().openPanel = scripted;
        root = tree.path();
    }

    // The default frame is wider than high, so a cancelled photo gets the landscape placeholder
    // unless a test passes another size.
    QString browse(const QString& path, unsigned kind = 2, platform::Size size = {400, 300})
    {
        return controller().browseImageFile(path, kind, size, "Holiday", true);
    }

    jorv::test::FakeMissingFilePanel* panel = nullptr;
    jorv::test::TempDir tree;
    QString root;
};

TEST_F(FileSearch, AnExistingFileIsItsOwnAnswer)
{
    touch(root + "/a.jpg");
    EXPECT_EQ(browse(root + "/a.jpg"), root + "/a.jpg");
    // An empty path gives an empty answer, with no search result or placeholder in its place.
    EXPECT_EQ(browse(""), "");
}

TEST_F(FileSearch, ARelativePathNamesAPlaceBelowTheProgramsFolderAndNeverTheWorkingFolder)
{
    platform::AlertTestHook alerts;
    const QString programs = fixture.programs();
    touch(programs + "/Borders/Classic/Gold.png");
    // The working folder holds a picture under the same relative path, and one of its own.
    touch(root + "/Borders/Classic/Gold.png");
    touch(root + "/Borders/Fun/OnlyHere.png");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    // Both answers are taken before anything is checked, so the process-wide working folder is
    // restored even when an expectation fails.
    const QString shipped = browse("Borders/Classic/Gold.png", 5);
    const QString foreign = browse("Borders/Fun/OnlyHere.png", 5);
    QDir::setCurrent(before);
    EXPECT_EQ(shipped, programs + "/Borders/Classic/Gold.png");
    EXPECT_EQ(foreign, "");
    // Only the second picture leads to a question: the first is found below the programs folder,
    // while the other exists only below the working folder.
    EXPECT_EQ(alerts.count(), 1);
}

TEST_F(FileSearch, TheFolderWalkSkipsALostMiddleFolder)
{
    touch(root + "/A/C/f.jpg");
    // A exists, B does not and is passed over, and C is then looked for directly below A, which
    // leads to A/C/f.jpg.
    EXPECT_EQ(app::filesearch::searchFolder(root + "/A/B/C/f.jpg"), root + "/A/C/f.jpg");
    EXPECT_EQ(browse(root + "/A/B/C/f.jpg"), root + "/A/C/f.jpg");
    // Remembered: the second page that asks is answered from the memo.
    EXPECT_EQ(controller().findInFileVector(root + "/A/B/C/f.jpg"), root + "/A/C/f.jpg");
    // With the file gone, no walk could find it, so the same answer below can only come from the
    // memo.
    QFile::remove(root + "/A/C/f.jpg");
    EXPECT_EQ(browse(root + "/A/B/C/f.jpg"), root + "/A/C/f.jpg");
}

TEST_F(FileSearch, TheFolderWalkNeverClimbsAndNeedsTheLastComponent)
{
    touch(root + "/f.jpg");
    // Neither the missing A nor the two dots move the walk away from root. Had the dots climbed,
    // f.jpg would have been looked for in root's parent.
    EXPECT_EQ(app::filesearch::searchFolder(root + "/A/../f.jpg"), root + "/f.jpg");
    // The existing part of the path is not an answer by itself: without g.jpg at the end the
    // result is empty.
    EXPECT_EQ(app::filesearch::searchFolder(root + "/A/g.jpg"), "");
    EXPECT_EQ(app::filesearch::searchFolder(""), "");
}

TEST_F(FileSearch, WhenAllFoldersAreLostTheDeepSearchFindsTheFileByName)
{
    touch(fixture.programs() + "/Gallery/Photos/Beach/sunset.jpg");
    EXPECT_EQ(browse("/no/such/place/sunset.jpg"),
              fixture.programs() + "/Gallery/Photos/Beach/sunset.jpg");
    // A deep find is remembered under the path that was asked for, not under the place where it
    // was found.
    EXPECT_EQ(controller().findInFileVector("/no/such/place/sunset.jpg"),
              fixture.programs() + "/Gallery/Photos/Beach/sunset.jpg");
}

TEST_F(FileSearch, TheWorkingCopyIsFoundUnderItsOwnExtension)
{
    touch(fixture.programs() + "/Temp2/sunset.dvf");
    EXPECT_EQ(browse("/no/such/place/sunset.jpg"), fixture.programs() + "/Temp2/sunset.dvf");
    // Unlike a deep find, a working copy is not entered in the memo.
    EXPECT_EQ(controller().findInFileVector("/no/such/place/sunset.jpg"), "");
}

TEST_F(FileSearch, UpdateFoldersAreWalkedOneToUAndDeepSearchedOneToUMinusOne)
{
    jorv::test::TempDir one, two, three;
    controller().writeProfileInt("Dorvain", "UpdateCount", 3);
    controller().writeProfileString("Dorvain", "Update1", one.path());
    controller().writeProfileString("Dorvain", "Update2", two.path());
    controller().writeProfileString("Dorvain", "Update3", three.path());
    // The walk below update folder 3 finds a file under its stored path there.
    touch(three.path() + "/stored/x/walk3.jpg");
    // The whole stored path is appended to the update folder, so folder 3 of 3 is still reached by
    // the walk.
    EXPECT_EQ(browse("/stored/x/walk3.jpg"), three.path() + "/stored/x/walk3.jpg");
    // The deep search covers folders 1 and 2 only.
    touch(two.path() + "/deep/in/two.jpg");
    EXPECT_EQ(browse("/gone/two.jpg"), two.path() + "/deep/in/two.jpg");
    touch(three.path() + "/deep/in/three.jpg");
    platform::AlertTestHook alerts;
    // The file lies nested in folder 3, where the walk misses it and the deep search does not
    // look; the user is asked, and cancelling kind 5 gives an empty text.
    EXPECT_EQ(browse("/gone/three.jpg", 5), "");
    controller().writeProfileInt("Dorvain", "UpdateCount", 0);
}

TEST_F(FileSearch, TheDeepSearchDoesNotFollowLinkedFoldersAndEndsOnACycle)
{
    QDir().mkpath(root + "/a/b");
    ASSERT_TRUE(QFile::link(root + "/a", root + "/a/b/loop"));
    touch(tree.path() + "/elsewhere/target.jpg");
    ASSERT_TRUE(QFile::link(tree.path() + "/elsewhere", root + "/a/outside"));
    // The target exists only behind the link named outside, and loop leads back to a. An empty
    // result shows that the search neither enters links nor runs forever.
    EXPECT_EQ(app::filesearch::recurseSearch(root + "/a", "target.jpg"), "");
    // Two dots, or a name with a slash in it, find nothing: the search matches plain file names.
    EXPECT_EQ(app::filesearch::recurseSearch(root + "/a", ".."), "");
    EXPECT_EQ(app::filesearch::recurseSearch(root + "/a", "b/x"), "");
    touch(root + "/a/b/c/target.jpg");
    EXPECT_EQ(app::filesearch::recurseSearch(root + "/a", "target.jpg"),
              root + "/a/b/c/target.jpg");
}

TEST_F(FileSearch, CancelGivesThePlaceholderByFrameShapeOrXXXForABrush)
{
    platform::AlertTestHook alerts;
    const QString programs = fixture.programs();
    const QString portrait = programs + "/" + platform::Strings::localized("IDS_DUMMY_PHOTO2");
    const QString landscape = programs + "/" + platform::Strings::localized("IDS_DUMMY_PHOTO1");
    EXPECT_EQ(browse("/gone/p.jpg", 2, {300, 400}), portrait);
    // A square frame counts as landscape; only a frame higher than wide, such as 300 by 400, gets
    // the portrait placeholder.
    EXPECT_EQ(browse("/gone/q.jpg", 2, {300, 300}), landscape);
    EXPECT_EQ(browse("/gone/brush.png", 3), "XXX");
    EXPECT_EQ(browse("/gone/frame.png", 5), "");
    ASSERT_EQ(alerts.count(), 4);
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_FILE_X_FOUND_MSG");
    EXPECT_EQ(alerts.records()[0].request.textArguments[0].text(), "/gone/p.jpg");
    ASSERT_EQ(panel->requests.size(), 4u);
    // The panel opens at the folder of the lost file, and its first format entry is built from
    // that file's extension.
    EXPECT_EQ(panel->requests[0].directory, "/gone");
    EXPECT_EQ(panel->requests[0].formatEntries.value(0), "(*.jpg)");
    EXPECT_TRUE(controller().repeatDialogOn());
}

TEST_F(FileSearch, AChosenFileThatDoesNotExistAsksAgainForThatName)
{
    platform::AlertTestHook alerts;
    touch(root + "/chosen.jpg");
    // The first answer does not exist, so the second question names typo.jpg instead of the
    // original p.jpg. The second answer exists and ends the loop.
    panel->answers = {root + "/typo.jpg", root + "/chosen.jpg"};
    EXPECT_EQ(browse("/gone/p.jpg"), root + "/chosen.jpg");
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.records()[1].request.textArguments[0].text(), root + "/typo.jpg");
}

TEST_F(FileSearch, AfterTheUserLocatesOnePhotoTheOthersAreFoundInTheSameNewFolder)
{
    // Nine photos of a folder that was renamed; the user points at the first one.
    platform::AlertTestHook alerts;
    for (int i = 1; i <= 9; ++i)
        touch(root + QString("/Trip 2024/p%1.jpg").arg(i));
    touch(root + "/Trip 2024/nested/q.jpg");
    // A single answer is queued for all the photos. Later paths must be derived from the pair
    // /gone/Trip and Trip 2024, since another question would find no answer and fall back to a
    // placeholder.
    panel->answers = {root + "/Trip 2024/p1.jpg"};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(browse(QString("/gone/Trip/p%1.jpg").arg(i)),
                  root + QString("/Trip 2024/p%1.jpg").arg(i));
    // What lay below the old folder is looked for below the new one.
    EXPECT_EQ(browse("/gone/Trip/nested/q.jpg"), root + "/Trip 2024/nested/q.jpg");
    EXPECT_EQ(alerts.count(), 1);
    EXPECT_EQ(panel->requests.size(), 1u);
    // A photo that is not in the new folder either is asked for again.
    EXPECT_EQ(browse("/gone/Trip/p10.jpg"),
              fixture.programs() + "/" + platform::Strings::localized("IDS_DUMMY_PHOTO1"));
    EXPECT_EQ(alerts.count(), 2);
}

TEST_F(FileSearch, TheQuestionNamesTheFileAndNoInternalWord)
{
    platform::AlertTestHook alerts;
    browse("/gone/p.jpg");
    ASSERT_EQ(alerts.count(), 1);
    const QString text = alerts.records()[0].text;
    EXPECT_TRUE(text.contains("/gone/p.jpg")) << text.toStdString();
    // Holiday is the text that browse passes along with every request; it must not show up in the
    // question.
    EXPECT_FALSE(text.contains("Holiday")) << text.toStdString();
    EXPECT_FALSE(text.contains("(")) << text.toStdString();
}

TEST_F(FileSearch, WhileExportingNothingIsAskedAndTheLogNamesTheFile)
{
    platform::AlertTestHook alerts;
    controller().exportState().m_blExportOn = true;
    // During an export the asked path comes back unchanged, with neither a placeholder nor XXX,
    // and the kind decides the word in the log: 2 Photo, 3 Brushes, 1 Background.
    EXPECT_EQ(browse("/gone/p.jpg", 2), "/gone/p.jpg");
    EXPECT_EQ(browse("/gone/b.png", 3), "/gone/b.png");
    EXPECT_EQ(browse("/gone/t.png", 1), "/gone/t.png");
    // Switched off before the checks, because a failed ASSERT leaves the test at once.
    controller().exportState().m_blExportOn = false;
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_TRUE(panel->requests.empty());
    QFile log(fixture.data() + "/Export.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "MISSING Photo :- /gone/p.jpg\nMISSING Brushes :- /gone/b.png\nMISSING Background :- "
              "/gone/t.png\n");
    EXPECT_TRUE(controller().fileMissing());
}

TEST(FileSearchPanel, TheFormatPopUpAndTheFilter)
{
    // One JPEG entry covers both spellings in both cases, since the filter below compares
    // extensions case-sensitively: jpg alone turns away photo.JPG.
    EXPECT_EQ(DesignerMissingFilePanel::allowedTypesForFormat(0, "(*.JPEG)"),
              QStringList({"jpg", "JPG", "jpeg", "JPEG"}));
    EXPECT_EQ(DesignerMissingFilePanel::allowedTypesForFormat(0, "(*.tiff)"),
              QStringList({"tif", "tiff"}));
    EXPECT_EQ(DesignerMissingFilePanel::allowedTypesForFormat(0, "(*.png)"), QStringList({"png"}));
    // The second pop-up entry ignores the format text and yields one empty type, which the filter
    // takes as every file, just like an empty list.
    EXPECT_EQ(DesignerMissingFilePanel::allowedTypesForFormat(1, "(*.png)"), QStringList({""}));
    jorv::test::TempDir folder;
    EXPECT_FALSE(DesignerMissingFilePanel::panelShouldShowFilename({"jpg"}, "/x/photo.JPG"));
    EXPECT_TRUE(DesignerMissingFilePanel::panelShouldShowFilename({"jpg"}, "/x/photo.jpg"));
    // Folders pass whatever the types are, so the user can still open them on the way to a file.
    EXPECT_TRUE(DesignerMissingFilePanel::panelShouldShowFilename({"jpg"}, folder.path()));
    EXPECT_TRUE(DesignerMissingFilePanel::panelShouldShowFilename({""}, "/x/notes.txt"));
    EXPECT_TRUE(DesignerMissingFilePanel::panelShouldShowFilename({}, "/x/notes.txt"));
}
