// The editor's lists: the photo list as photos are handed over, opened and closed, the recent
// menu's titles, the open panel's formats and the hand-back list's bytes.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "editor/OpenPanelFormats.h"
#include "editor/PhotoList.h"
#include "editor/RecentTitles.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(PhotoList, HandedOverPathsJoinSortedAndOnlyNewOnesCount)
{
    editor::PhotoList list;
    // No file is created at these paths, and the list is still expected to give them back as they
    // were handed in.
    EXPECT_EQ(list.addNewPaths({"/p/b.jpg", "/p/a.jpg"}), 2);
    EXPECT_EQ(list.paths(), QStringList({"/p/a.jpg", "/p/b.jpg"}));
    // The same again: nothing new, so no "ViewFiles1".
    EXPECT_EQ(list.addNewPaths({"/p/b.jpg", "/p/a.jpg"}), 0);
    // One of the two is already listed, so the count is 1 although two paths are handed over.
    EXPECT_EQ(list.addNewPaths({"/p/a.jpg", "/p/C.jpg"}), 1);
    // Case-sensitive sort: capitals first.
    EXPECT_EQ(list.paths(), QStringList({"/p/C.jpg", "/p/a.jpg", "/p/b.jpg"}));
}

TEST(PhotoList, LinkedPathsJoinResolved)
{
    jorv::test::TempDir dir;
    const QString real = dir.filePath("real.jpg");
    jorv::test::touch(real);
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.jpg")));
    editor::PhotoList list;
    // The link's own path must not be what gets listed. The expected side goes through
    // canonicalFilePath too, because the temporary folder may itself lie behind a link and real
    // would then differ from the resolved path.
    list.addNewPaths({dir.filePath("link.jpg")});
    EXPECT_EQ(list.paths(), QStringList({QFileInfo(real).canonicalFilePath()}));
}

TEST(PhotoList, AnOpenedFileJoinsUnlessListedIgnoringCase)
{
    editor::PhotoList list;
    EXPECT_TRUE(list.addOpenedPath("/p/b.jpg"));
    // Joining ignores case, while closing compares exactly: the "exact comparison" case of the
    // next test leaves /b listed when /B is closed.
    EXPECT_FALSE(list.addOpenedPath("/P/B.JPG"));
    EXPECT_TRUE(list.addOpenedPath("/p/a.jpg"));
    // Not sorted.
    EXPECT_EQ(list.paths(), QStringList({"/p/b.jpg", "/p/a.jpg"}));
}

TEST(PhotoList, ClosingShowsThePhotoBefore)
{
    // listed goes in through addOpenedPath, which keeps its order; shown is what removeClosed must
    // return, with nullopt for no photo to show.
    struct Case {
        const char* name;
        QStringList listed;
        QString closed;
        std::optional<QString> shown;
        QStringList left;
    };
    // Closing the first photo shows nothing although two remain, since none stands before it. A
    // list of one is emptied even when the closed path is not the listed one: /other clears /a.
    const std::vector<Case> cases{
        {"third of three", {"/a", "/b", "/c"}, "/c", QString("/b"), {"/a", "/b"}},
        {"first of three", {"/a", "/b", "/c"}, "/a", std::nullopt, {"/b", "/c"}},
        {"the only one", {"/a"}, "/other", std::nullopt, {}},
        {"not listed", {"/a", "/b"}, "/x", std::nullopt, {"/a", "/b"}},
        {"exact comparison", {"/a", "/b"}, "/B", std::nullopt, {"/a", "/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor::PhotoList list;
        for (const QString& path : c.listed)
            list.addOpenedPath(path);
        EXPECT_EQ(list.removeClosed(c.closed), c.shown);
        EXPECT_EQ(list.paths(), c.left);
    }
}

TEST(RecentTitles, SharedTrailingFoldersTellPhotosApart)
{
    // The folder part reaches one folder above the shared ones, which here makes it the whole
    // folder. The first two paths share x, so /a and /b are needed to tell them apart; q.jpg
    // shares its name with none and stays bare.
    EXPECT_EQ(editor::recentMenuTitles({"/a/x/p.jpg", "/b/x/p.jpg", "/c/q.jpg"}),
              QStringList({"p.jpg - ... /a/x", "p.jpg - ... /b/x", "q.jpg"}));
    // Ignoring case, and the largest share with any other path.
    EXPECT_EQ(editor::recentMenuTitles({"/r/A/X/P.jpg", "/s/a/x/p.JPG", "/t/p.jpg"}),
              QStringList({"P.jpg - ... /r/A/X", "p.JPG - ... /s/a/x", "p.jpg - ... /t"}));
    EXPECT_EQ(editor::recentMenuTitles({"/only.jpg"}), QStringList({"only.jpg"}));
    EXPECT_TRUE(editor::recentMenuTitles({}).isEmpty());
}

TEST(OpenPanelFormats, EachIndexShowsItsExtensions)
{
    using editor::OpenPanelFormats;
    // Nine keys make 0 to 8 the valid indexes; 9 and -1 fall back to the JPEG list of index 1.
    EXPECT_EQ(OpenPanelFormats::formatKeys().size(), 9);
    EXPECT_EQ(OpenPanelFormats::extensionsFor(0), QStringList({"dvf"}));
    EXPECT_EQ(OpenPanelFormats::extensionsFor(6), QStringList({"tif", "tiff"}));
    EXPECT_EQ(OpenPanelFormats::extensionsFor(8), QStringList({QString()}));
    for (int other : {1, 9, -1})
        EXPECT_EQ(OpenPanelFormats::extensionsFor(other),
                  QStringList({"jpg", "JPG", "jpeg", "JPEG"}));
    EXPECT_TRUE(OpenPanelFormats::shouldShowFilename("/x/a.jpg", {"jpg"}));
    // Extensions compare exactly, and Jpg is neither of the two spellings given.
    EXPECT_FALSE(OpenPanelFormats::shouldShowFilename("/x/a.Jpg", {"jpg", "JPG"}));
    EXPECT_FALSE(OpenPanelFormats::shouldShowFilename("/x/a.png", {"jpg"}));
    EXPECT_TRUE(OpenPanelFormats::shouldShowFilename("/x/a.png", {QString()}));
    EXPECT_TRUE(OpenPanelFormats::shouldShowFilename("/x/a.png", {}));
    jorv::test::TempDir dir;
    // A folder passes whatever the extensions, so that the user can enter it; this needs a folder
    // that exists.
    EXPECT_TRUE(OpenPanelFormats::shouldShowFilename(dir.path(), {"jpg"}));
    EXPECT_EQ(OpenPanelFormats::initialIndex(false, QString()), 1);
    EXPECT_EQ(OpenPanelFormats::initialIndex(true, QString()), 0);
    // A stored index counts only while it is in range: 7 is taken, 99 falls back to 1.
    EXPECT_EQ(OpenPanelFormats::initialIndex(true, "7"), 7);
    EXPECT_EQ(OpenPanelFormats::initialIndex(true, "99"), 1);
}
