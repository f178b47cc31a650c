// The page operations where nothing may happen: no current page, an album file that cannot be
// read, pages that are not there, a project name that would lead out of the project folder.
#include "TestEnvironment.h"

#include "albumsetup/OpenAlbumPageOperations.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A host that records what the operations asked of it.
class RecordingPageHost : public albumsetup::IPageOperationsHost {
public:
    CAlbumManager* openAlbum = nullptr;
    IPageDocument* current = nullptr;
    // Starts raised, so a test can tell a cleared flag from one that was never touched.
    bool importing = true;
    bool usedPhotos = false;
    int borderRefreshes = 0;
    int made = 0;
    int storyboardCalls = 0;

    CAlbumManager* album() const override { return openAlbum; }
    QString getPageExt() const override { return QStringLiteral(".xpg"); }
    int currentAlbIdx() const override { return 0; }
    void setCurrentAlbIdx(int) override {}
    bool importPages() const override { return importing; }
    void setImportPages(bool on) override { importing = on; }
    void setTemplateMode(bool) override {}
    bool importAlbum() const override { return usedPhotos; }
    IPageDocument* currentDocument() const override { return current; }
    void gotoPage(int) override {}
    std::unique_ptr<QUBDocument> makePageFromFile(const QString&) override
    {
        // The null return plays a page file that cannot be turned into a document, and the count
        // shows whether an operation got as far as trying.
        ++made;
        return nullptr;
    }
    void redrawTopOfPage(IPageDocument&, double) override {}
    // The four storyboard calls share one counter, so a single check for 0 rules out all of them.
    void deletePageFromStoryboard(int) override { ++storyboardCalls; }
    void displayPageIndex(int) override { ++storyboardCalls; }
    void insertStoryboardPage(const QString&, int) override { ++storyboardCalls; }
    void openPageThroughStoryboard(int) override { ++storyboardCalls; }
    void refreshStoryBoard() override {}
    void refreshRedIndicatorsCtrl() override { ++borderRefreshes; }
    void refreshRedIndicatorsCtrlForTemplate() override {}
};

// An album of three pages in a temporary folder, with the operations already wired to the
// recording host. The host must be declared before the operations, because members are initialised
// in that order and the operations are built from it.
struct PageOperationsFixture {
    std::shared_ptr<RecordingPageHost> host = std::make_shared<RecordingPageHost>();
    albumsetup::OpenAlbumPageOperations operations{host};
    CAlbumManager album;
    jorv::test::TempDir folder;

    PageOperationsFixture()
    {
        album.setProjPath(folder.path());
        album.setProjName(QStringLiteral("Trip"));
        // The pages get indices 0 to 2 and no documents, so 3 is the first index outside the
        // album.
        for (int i = 0; i < 3; ++i)
            album.addActiveDoc(nullptr, i);
        host->openAlbum = &album;
    }
};

TEST(OpenAlbumPageOperationsTest, ImportWithoutACurrentPageAsksNothing)
{
    // The host's current document stays null, which is the case under test.
    PageOperationsFixture f;
    platform::AlertTestHook alerts;
    f.operations.importPages({f.folder.filePath(QStringLiteral("Other/Page001.xpg"))}, {});
    EXPECT_EQ(alerts.count(), 0);
    // The flag began as true, so the import has to clear it even when it finds no page to import
    // into.
    EXPECT_FALSE(f.host->importing);
    EXPECT_EQ(f.host->storyboardCalls, 0);
}

TEST(OpenAlbumPageOperationsTest, UsedPhotoModeWithAnUnreadableAlbumAddsNothing)
{
    PageOperationsFixture f;
    f.host->usedPhotos = true;
    platform::AlertTestHook alerts;
    // The album file is never created, so reading it must fail without a question to the user.
    f.operations.importPages({}, {f.folder.filePath(QStringLiteral("Missing.xlb"))});
    EXPECT_EQ(alerts.count(), 0);
    // The refresh runs once even though no photo was added.
    EXPECT_EQ(f.host->borderRefreshes, 1);
    // The used-photo mode leaves the import flag as the dialog set it.
    EXPECT_TRUE(f.host->importing);
}

TEST(OpenAlbumPageOperationsTest, MovingAPageThatIsNotThereChangesNothing)
{
    PageOperationsFixture f;
    const QString first = f.album.getPageNameFromLst(0);
    // The pairs cover a source below the range, a target one past the last page and a source
    // beyond the end. Only the first pair names its type; the braces after it are then converted
    // to the same type.
    for (const auto& [from, to] : {std::pair{-1, 1}, {0, 3}, {5, 0}}) {
        f.operations.swapPages(from, to);
        EXPECT_EQ(f.album.getPageNameFromLst(0), first);
    }
    EXPECT_EQ(f.host->storyboardCalls, 0);
    // No album file on disk means the refused moves did not save anything either.
    EXPECT_FALSE(QFile::exists(f.album.get_LBM_FilePath()));
}

TEST(OpenAlbumPageOperationsTest, AddedPagesStayInTheProjectFolder)
{
    PageOperationsFixture f;
    const QString source = f.folder.filePath(QStringLiteral("Page.xpg"));
    QFile file(source);
    // The source really exists, so the refusal below cannot come from a missing file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Document/>");
    file.close();
    // Joined to the temporary folder, this name leads to a sibling of it, outside the project
    // path.
    f.album.setProjName(QStringLiteral("../Elsewhere"));
    f.operations.addPagesToAlbum(source);
    // Zero shows the name is refused before a page is read from any file.
    EXPECT_EQ(f.host->made, 0);
    EXPECT_FALSE(QDir(f.folder.path() + QStringLiteral("/../Elsewhere")).exists());
    EXPECT_EQ(f.album.getNoOfAlbumPages(), 3);
}

TEST(OpenAlbumPageOperationsTest, APageFileThatCannotBeMadeLeavesNoCopy)
{
    PageOperationsFixture f;
    // The project folder has to be there and empty: the final check for an empty folder then shows
    // that no copy of the page was left in it.
    ASSERT_TRUE(QDir().mkpath(f.folder.filePath(QStringLiteral("Trip"))));
    const QString source = f.folder.filePath(QStringLiteral("Page.xpg"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Document/>");
    file.close();
    // Set against the host's default of true, so the check at the end proves the old value came
    // back and not just a fixed one.
    f.host->importing = false;
    f.operations.addPagesToAlbum(source);
    // One attempt shows that the operation reached the host and failed there, not earlier.
    EXPECT_EQ(f.host->made, 1);
    EXPECT_TRUE(QDir(f.folder.filePath(QStringLiteral("Trip"))).isEmpty());
    // The import flag held while the page was read is back as it was.
    EXPECT_FALSE(f.host->importing);
    EXPECT_EQ(f.host->storyboardCalls, 0);
}

TEST(OpenAlbumPageOperationsTest, NothingWithoutAnAlbum)
{
    PageOperationsFixture f;
    // Each call below must cope with a null album, and neither touch the storyboard nor make a
    // page.
    f.host->openAlbum = nullptr;
    f.operations.deletePage(0);
    f.operations.swapPages(0, 1);
    f.operations.addPagesToAlbum(f.folder.filePath(QStringLiteral("Page.xpg")));
    f.operations.addTempaltesToAlbum(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(f.host->storyboardCalls, 0);
    EXPECT_EQ(f.host->made, 0);
}

} // namespace
