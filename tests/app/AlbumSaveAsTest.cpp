// Album Save As: the panel's start folder, the copy of the page files into the new album folder,
// the switch of the album's place, and what is never removed.
#include "AppPartFakes.h"
#include "HeadlessController.h"
#include "TestFiles.h"
#include "fakes/AppFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "app/controller/CAlbumSaveAs.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using jorv::test::touch;

using platform::Alert;

// The list is sorted by name and leaves out hidden entries, so expected lists must be in that
// order, and a check for dot files needs its own listing with QDir::Hidden.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test puts an album into the controller with albumIn, sets panel->answer to the path the
// user would choose, and calls onAlbumSaveAs. An answer left empty stands for a cancelled panel.
// The tests then compare the album object, the folders on disk and the alerts raised.
class AlbumSaveAs : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    void SetUp() override
    {
        jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows>::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would go on to use a controller that may not be ready.
        if (HasFatalFailure())
            return;
        auto scripted = std::make_shared<jorv::test::FakeAlbumSavePanel>();
        // The raw pointer lets tests script and read the panel; it does not own it. The fake lives
        // as long as the controller's savePanel holds it.
        panel = scripted.get();
        controller().informationParts().savePanel = scripted;
    }

    // An album "Trip" in the folder with two pages, their side files and a sub-folder.
    CAlbumManager& albumIn(const QString& parent, const QString& name = "Trip")
    {
        // Ownership goes to the controller with setAlbumData, so the returned reference is valid
        // only while this album stays the controller's current one. Just one document is open,
        // though two page files lie on disk: the copy tests expect both files, so they do not
        // depend on which pages are open.
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(parent);
        album->setProjName(name);
        album->addActiveDoc(pages->addDocument(), 0);
        controller().setAlbumData(std::move(album));
        touch(parent + "/" + name + ".xlb", "<Album/>");
        touch(parent + "/" + name + "/Page001.xpg", "page one");
        touch(parent + "/" + name + "/Page001.xbi", "side one");
        touch(parent + "/" + name + "/Page002.xpg", "page two");
        touch(parent + "/" + name + "/sub/inner.xpg");
        return *controller().album();
    }

    // Set in SetUp and owned through the controller's parts, so it must not be deleted here.
    jorv::test::FakeAlbumSavePanel* panel = nullptr;
    jorv::test::TempDir folder;
};

// Three answers end without a move: no answer, the album's own file, and a file whose ending is
// not .xlb.
TEST_F(AlbumSaveAs, CancelAndTheCurrentNameChangeNothing)
{
    CAlbumManager& album = albumIn(folder.path());
    EXPECT_FALSE(controller().onAlbumSaveAs());
    // The panel notes the start folder each time it is asked. An album outside the folder of new
    // albums starts in its own parent folder, not in the "Album Path" preference.
    EXPECT_EQ(panel->directories, QStringList({folder.path()}));
    panel->answer = folder.path() + "/Trip.xlb";
    EXPECT_FALSE(controller().onAlbumSaveAs());
    panel->answer = folder.path() + "/Other.txt";
    EXPECT_FALSE(controller().onAlbumSaveAs());
    EXPECT_EQ(album.get_LBM_FilePath(), folder.path() + "/Trip.xlb");
    EXPECT_EQ(entries(folder.path() + "/Trip"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg", "sub"}));
    EXPECT_EQ(entries(folder.path()), QStringList({"Trip", "Trip.xlb"}));
}

// The new folder gets the page files and their .xbi side files but not "sub": the copy does not go
// down into sub-folders.
TEST_F(AlbumSaveAs, PageFilesAreCopiedAndTheAlbumMoves)
{
    CAlbumManager& album = albumIn(folder.path());
    panel->answer = folder.path() + "/Journey.xlb";
    ASSERT_TRUE(controller().onAlbumSaveAs());
    EXPECT_EQ(album.get_LBM_ParentPath(), folder.path());
    EXPECT_EQ(album.getProjectName(), "Journey");
    EXPECT_EQ(entries(folder.path() + "/Journey"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg"}));
    // The old album stays as it was.
    EXPECT_EQ(entries(folder.path() + "/Trip"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg", "sub"}));
    EXPECT_TRUE(QFile::exists(folder.path() + "/Trip.xlb"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path() + "/Journey").constData(), &info), 0);
    // The mask can only be read by setting it, so it is set to 0 and put back at once. The new
    // folder must have the rights of a plainly made one: with a mask of 022 that is 0777 & ~022 =
    // 0755, so a folder left private at 0700 would fail here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);
}

TEST_F(AlbumSaveAs, EveryOpenPageWindowTakesTheNewAlbumName)
{
    CAlbumManager& album = albumIn(folder.path());
    album.setAlbumType("Photo Book");
    jorv::test::FakeDocument* second = pages->addDocument();
    album.addActiveDoc(second, 1);
    panel->answer = folder.path() + "/Journey.xlb";
    ASSERT_TRUE(controller().onAlbumSaveAs());
    // Index 0 is the document albumIn opened and index 1 the one added above; both windows must be
    // retitled, not just the front one.
    for (int index : {0, 1}) {
        const jorv::test::FakeDesignerView* view = pages->view(album.getDocPtr(index));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->title,
                  "Journey : " + album.getPageNameForDisplay(index) + " -- Photo Book");
    }
    // A cancelled Save As leaves the titles.
    pages->view(second)->title = "kept";
    // With "kept" as a marker in the title, a cancelled run that rebuilt the titles would
    // overwrite it and be noticed.
    panel->answer.clear();
    EXPECT_FALSE(controller().onAlbumSaveAs());
    EXPECT_EQ(pages->view(second)->title, "kept");
}

TEST_F(AlbumSaveAs, ANeverSavedAlbumOpensInAlbumPathAndLeavesNoCopyAmongTheNewAlbums)
{
    const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
    ASSERT_FALSE(newAlbums.isEmpty());
    CAlbumManager& album = albumIn(newAlbums, "Untitled");
    // The sub-folder goes first so that "Untitled" holds nothing but page files and their side
    // files; rmdir removes only an empty folder, hence the file before it. The test can then
    // expect the whole old folder to be gone after the move.
    QFile::remove(newAlbums + "/Untitled/sub/inner.xpg");
    QDir(newAlbums + "/Untitled").rmdir("sub");
    controller().writeProfileString("Preferences", "Album Path", folder.path() + "/Albums");
    panel->answer = folder.path() + "/Albums/Kept.xlb";
    QDir().mkpath(folder.path() + "/Albums");
    ASSERT_TRUE(controller().onAlbumSaveAs());
    // For a never saved album the panel starts in the preference's folder, although the album
    // itself lies elsewhere.
    EXPECT_EQ(panel->directories, QStringList({folder.path() + "/Albums"}));
    EXPECT_EQ(album.get_LBM_FilePath(), folder.path() + "/Albums/Kept.xlb");
    EXPECT_EQ(entries(folder.path() + "/Albums/Kept"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg"}));
    // Unlike an album saved before, whose old files stay, a new album is moved: its file and its
    // folder both disappear from the old place.
    EXPECT_FALSE(QFile::exists(newAlbums + "/Untitled.xlb"));
    EXPECT_FALSE(QFile::exists(newAlbums + "/Untitled"));
    // An empty list of exceptions clears the section, so the path into this test's temporary
    // folder does not stay behind as a preference.
    controller().profile().removeEntriesExcept("Preferences", {});
}

TEST_F(AlbumSaveAs, TheDefaultAlbumPathIsProjectsInTheUserDataFolder)
{
    const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
    albumIn(newAlbums, "Untitled");
    // Without an "Album Path" entry the controller has to fall back to its default.
    controller().profile().removeEntriesExcept("Preferences", {});
    // The panel has no answer, so this call is cancelled and only the start folder it noted
    // matters. The album therefore stays among the new albums and is removed by hand below.
    controller().onAlbumSaveAs();
    EXPECT_EQ(panel->directories, QStringList({fixture.data() + "/Projects"}));
    QFile::remove(newAlbums + "/Untitled.xlb");
    QDir(newAlbums + "/Untitled").removeRecursively();
}

// An album is new while it lies in the per-user folder of new albums, which only its owner may
// enter; the system's shared temporary folder is no such place.
TEST_F(AlbumSaveAs, OnlyTheFolderOfNewAlbumsHoldsNewAlbums)
{
    const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
    ASSERT_FALSE(newAlbums.isEmpty());
    struct stat facts {};
    ASSERT_EQ(::stat(QFile::encodeName(newAlbums).constData(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    // The parent must be the folder of new albums itself, however it is spelled: a trailing slash
    // or "Trip/.." still leads to it, while "Trip" below it does not count. A plain comparison of
    // text would fail the second and third rows, and a test for a common beginning would fail the
    // fourth. An empty parent is not new either.
    const struct {
        QString parent;
        bool isNew;
    } cases[] = {
        {newAlbums, true},
        {newAlbums + "/", true},
        {newAlbums + "/Trip/..", true},
        {newAlbums + "/Trip", false},
        {QDir::tempPath(), false},
        {folder.path(), false},
        {QString(), false},
    };
    for (const auto& row : cases) {
        CAlbumManager album;
        album.setProjPath(row.parent);
        album.setProjName("Trip");
        EXPECT_EQ(CAlbumSaveAs::isNeverSaved(album), row.isNew) << row.parent.toStdString();
    }
}

TEST_F(AlbumSaveAs, ThePageViewReachesItThroughTheInstalledController)
{
    CAlbumManager& album = albumIn(folder.path());
    panel->answer = folder.path() + "/Journey.xlb";
    // The assertion stops the test before the next line would use a null pointer.
    ASSERT_TRUE(PageViewServices::designer());
    EXPECT_TRUE(PageViewServices::designer()->onAlbumSaveAs());
    EXPECT_EQ(album.getProjectName(), "Journey");
}

// Old.xlb beside the folder "Old" marks its page files as that album's own, so they are replaced
// without a question and Page009.xpg is gone afterwards.
TEST_F(AlbumSaveAs, ReplacingAnAlbumReplacesOnlyItsOwnPageFolder)
{
    albumIn(folder.path());
    touch(folder.path() + "/Old.xlb", "<Album/>");
    touch(folder.path() + "/Old/Page009.xpg", "old page");
    panel->answer = folder.path() + "/Old.xlb";
    platform::AlertTestHook alerts;
    ASSERT_TRUE(controller().onAlbumSaveAs());
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_EQ(entries(folder.path() + "/Old"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg"}));
    // The album file at the place is the moved album's own.
    QFile written(folder.path() + "/Old.xlb");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Trip.xlb and the replaced Old.xlb both held exactly this text, so neither leaving the old
    // file nor copying the source file would pass; the album file has to be written anew.
    EXPECT_NE(written.readAll(), "<Album/>");
    // The copy was made beside the folder and leaves nothing there.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .filter(QStringLiteral(".saving")),
              QStringList());
}

TEST_F(AlbumSaveAs, AnUnrelatedSameNamedFolderSurvives)
{
    CAlbumManager& album = albumIn(folder.path());
    touch(folder.path() + "/Holiday.xlb", "<Album/>");
    // A file that is no page makes the folder more than an album's page folder, so the user is
    // asked even though Holiday.xlb lies beside it.
    touch(folder.path() + "/Holiday/photo.jpg", "precious");
    panel->answer = folder.path() + "/Holiday.xlb";
    {
        // AlternateReturn plays the user's "No" and DefaultReturn, further down, the "Yes". Each
        // hook has its own block, so its count covers one run only.
        platform::AlertTestHook alerts(Alert::AlternateReturn);
        EXPECT_FALSE(controller().onAlbumSaveAs());
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SAVEAS_FOLDER_IN_USE");
    }
    EXPECT_EQ(album.getProjectName(), "Trip");
    EXPECT_EQ(entries(folder.path() + "/Holiday"), QStringList({"photo.jpg"}));
    EXPECT_TRUE(QFile::exists(folder.path() + "/Holiday.xlb"));
    {
        platform::AlertTestHook alerts(Alert::DefaultReturn);
        EXPECT_TRUE(controller().onAlbumSaveAs());
    }
    EXPECT_EQ(album.getProjectName(), "Holiday");
    // After a "Yes" the pages are added to the folder and photo.jpg stays; nothing is cleared out
    // first.
    EXPECT_EQ(entries(folder.path() + "/Holiday"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg", "photo.jpg"}));
}

// A folder of page files that no album file beside it names is the user's, not an album's: Save
// As writes into it only when the user agrees, and a "No" leaves every file of it as it was.
TEST_F(AlbumSaveAs, AFolderOfPagesWithoutItsAlbumFileIsUsedOnlyWhenTheUserAgrees)
{
    CAlbumManager& album = albumIn(folder.path());
    // Page001.xpg has the same name as a page of the album and Page007.xpg has not, so the test
    // covers both a clash and a file the copy never touches.
    touch(folder.path() + "/Trip2/Page001.xpg", "the user's page");
    touch(folder.path() + "/Trip2/Page007.xpg", "another page of the user's");
    panel->answer = folder.path() + "/Trip2.xlb";
    {
        platform::AlertTestHook alerts(Alert::AlternateReturn);
        EXPECT_FALSE(controller().onAlbumSaveAs());
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SAVEAS_FOLDER_IN_USE");
    }
    EXPECT_EQ(album.getProjectName(), "Trip");
    EXPECT_EQ(entries(folder.path() + "/Trip2"), QStringList({"Page001.xpg", "Page007.xpg"}));
    EXPECT_EQ(jorv::test::readAll(folder.path() + "/Trip2/Page001.xpg"), "the user's page");
    // The working copy carries ".saving" in its name and would be hidden from entries(), so the
    // listing asks for hidden entries; a refusal must leave none behind.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .filter(QStringLiteral(".saving")),
              QStringList());
    {
        platform::AlertTestHook alerts(Alert::DefaultReturn);
        EXPECT_TRUE(controller().onAlbumSaveAs());
        EXPECT_EQ(alerts.count(), 1);
    }
    // The album's pages join the folder as the question said; its other files stay.
    EXPECT_EQ(album.getProjectName(), "Trip2");
    EXPECT_EQ(entries(folder.path() + "/Trip2"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg", "Page007.xpg"}));
    EXPECT_EQ(jorv::test::readAll(folder.path() + "/Trip2/Page007.xpg"),
              "another page of the user's");
}

TEST_F(AlbumSaveAs, ALinkedFolderIsNeverEmptied)
{
    albumIn(folder.path());
    touch(folder.path() + "/elsewhere/Page001.xpg", "someone else's");
    // Linked.xlb beside it would make "Linked" look like an album's own page folder, to be
    // replaced as in the test of "Old". Since it is a link, replacing its contents would remove
    // files in "elsewhere".
    ASSERT_TRUE(QFile::link(folder.path() + "/elsewhere", folder.path() + "/Linked"));
    touch(folder.path() + "/Linked.xlb", "<Album/>");
    panel->answer = folder.path() + "/Linked.xlb";
    // Even with DefaultReturn, which agrees to the question in other tests, the Save As ends in
    // one alert and fails.
    platform::AlertTestHook alerts(Alert::DefaultReturn);
    EXPECT_FALSE(controller().onAlbumSaveAs());
    EXPECT_EQ(alerts.count(), 1);
    QFile kept(folder.path() + "/elsewhere/Page001.xpg");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "someone else's");
}

// A name that is not one plain name in a folder that exists is refused before anything changes:
// the album keeps its name and place, and nothing is made on disk.
TEST_F(AlbumSaveAs, ANameThatIsNotOnePlainNameChangesNothing)
{
    CAlbumManager& album = albumIn(folder.path());
    // The first answer lies in a folder "Holiday" that does not exist, the second begins with a
    // dot. Each round has its own hook, so one alert is expected per answer.
    for (const QString& answer :
         {folder.path() + "/Holiday/2024.xlb", folder.path() + "/.hidden.xlb"}) {
        panel->answer = answer;
        platform::AlertTestHook alerts;
        EXPECT_FALSE(controller().onAlbumSaveAs()) << answer.toStdString();
        ASSERT_EQ(alerts.count(), 1) << answer.toStdString();
        EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SAVEAS_NAME_REFUSED");
    }
    EXPECT_EQ(album.get_LBM_FilePath(), folder.path() + "/Trip.xlb");
    EXPECT_EQ(entries(folder.path()), QStringList({"Trip", "Trip.xlb"}));
    // Counted with hidden entries, since a folder or file named ".hidden" would not show in the
    // check above; the two are "Trip" and "Trip.xlb".
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .size(),
              2);
}

// A Save As whose page files cannot be written at the new place fails as a whole: the album
// stays where it was with its files, and the user is told.
TEST_F(AlbumSaveAs, AFailedCopyLeavesTheAlbumWhereItWas)
{
    CAlbumManager& album = albumIn(folder.path());
    // Not even the superuser makes folders in the process file system.
    panel->answer = "/proc/Journey.xlb";
    platform::AlertTestHook alerts;
    EXPECT_FALSE(controller().onAlbumSaveAs());
    ASSERT_EQ(alerts.count(), 1);
    // /proc exists and "Journey" is a plain name, so the answer passes the check of the name and
    // fails only when the files are written; that is why the text differs from the refusal of a
    // name.
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_SAVEAS_FAILED");
    EXPECT_EQ(album.get_LBM_FilePath(), folder.path() + "/Trip.xlb");
    EXPECT_EQ(entries(folder.path() + "/Trip"),
              QStringList({"Page001.xbi", "Page001.xpg", "Page002.xpg", "sub"}));
}
