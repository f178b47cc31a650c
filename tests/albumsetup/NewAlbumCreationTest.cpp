// A new album made from an album type: its page files (cover, spreads, single pages) with their
// sizes, the rounding of its lengths, its folder among the new albums, its name and the album
// counter.
#include "ConfigFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "fakes/AlbumsetupFakes.h"

#include "albumsetup/NewAlbumCreation.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using albumsetup::NewAlbumCreation;

using jorv::test::FakeNewAlbumHost;
using MadePage = FakeNewAlbumHost::MadePage;

// The creation over one album type, its folder the per-user folder of new albums.
struct CreationRun {
    // The type becomes the configuration's only album, so create() can always take record 0.
    explicit CreationRun(const albumtest::Values& type)
    {
        albumtest::ConfigFixture fixture;
        fixture.albums = {type};
        config = fixture.load();
        creation = std::make_unique<NewAlbumCreation>(config, host);
        // The host and the creation refer to each other. The creation needs the host to be
        // constructed, so the way back can be set only afterwards, and it does not own the object.
        host.creation = creation.get();
    }

    // The index goes with the count: it picks the matching entry of the type's spine width list,
    // so 20 goes with 0 and 24 with 1 in these tests.
    bool create(const QString& pageCount, int pageCountIndex)
    {
        return creation->fillConfigData({config.albumArray().at(0).value("Album-Description"),
                                         pageCount, pageCountIndex,
                                         QStringLiteral("ALCOLOR=Red;Red linen")});
    }

    // Needs an album in the host, so call it only after create() has succeeded or the host has
    // been given one.
    CAlbumManager& album() { return *host.album(); }
    QStringList pageFiles()
    {
        // The page files lie in a folder named after the project, next to the album file and not
        // beside it in the same folder as the pages.
        const QString folder = album().get_LBM_ParentPath() + QLatin1Char('/')
            + album().getProjectName();
        return QDir(folder).entryList({QStringLiteral("*.xpg")}, QDir::Files);
    }

    // Declared in this order so that the creation, which was made with the configuration and the
    // host, is destroyed before them.
    CConfigAlbumData config;
    FakeNewAlbumHost host;
    std::unique_ptr<NewAlbumCreation> creation;
};

// A single page gets one side margin plus the binding width, a spread gets a margin at each side
// and no binding. The half pixel of 647.5 is cut off, not rounded.
constexpr int kSingleWidth = 647;  // trunc(600 + (35 + 12.5))
constexpr int kSpreadWidth = 1270; // 2 x (35 + 600)
constexpr int kPageHeight = 440;   // 400 + 2 x 20

TEST(NewAlbumCreation, MakesOnePageFilePerPageOfThePlanWithItsSize)
{
    // Twenty panoramic pages that begin on the right make a lone first page, 9 spreads and a lone
    // last page; with the cover that is 1 + 1 + 9 + 1 = 12 files. Beginning on the left, the same
    // pages pair up into 10 spreads. In the last case the second spine width applies: 21.7 is
    // first rounded to 22, so the cover is 30 + 1220 + 22 = 1272 wide, where cutting 1271.7 would
    // give 1271.
    const struct {
        const char* name;
        bool panoramic;
        bool firstRight;
        bool cover;
        const char* pages;
        int pageIndex;
        int files;
        // Width of each page file after the cover; the cover's size when there is one.
        std::vector<int> widths;
        int coverWidth;
        int coverHeight;
    } cases[] = {
        {"panoramic, first right, cover",
         true,
         true,
         true,
         "20",
         0,
         12,
         {kSingleWidth, kSpreadWidth, kSpreadWidth, kSpreadWidth, kSpreadWidth, kSpreadWidth,
          kSpreadWidth, kSpreadWidth, kSpreadWidth, kSpreadWidth, kSingleWidth},
         // trunc(2 x 15 + 2 x 610 + 21.3) x trunc(2 x 10 + 420)
         1271,
         440},
        {"panoramic, first left, no cover", true, false, false, "20", 0, 10,
         std::vector<int>(10, kSpreadWidth), 0, 0},
        {"single pages with cover, spine 21.7 rounded up", false, false, true, "24", 1, 25,
         std::vector<int>(24, kSingleWidth), 1272, 440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreationRun run(albumtest::pixelAlbumType(QString::fromLatin1(c.name), c.panoramic,
                                                  c.firstRight, c.cover));
        ASSERT_TRUE(run.create(QString::fromLatin1(c.pages), c.pageIndex));
        const std::vector<MadePage>& pages = run.host.pages;
        // Has to stop the case on a mismatch, because the loop below reads the recorded pages by
        // index.
        ASSERT_EQ(int(pages.size()), c.files);
        EXPECT_EQ(run.album().getNoOfAlbumPages(), c.files);
        EXPECT_EQ(run.pageFiles().size(), c.files);
        EXPECT_EQ(run.album().hasCoverPage(), c.cover);
        // The width list leaves out the cover, so with a cover page i is compared with entry i -
        // 1.
        const int first = c.cover ? 1 : 0;
        for (int i = 0; i < c.files; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pages[i].index, i);
            EXPECT_EQ(pages[i].pageCnt, i);
            EXPECT_TRUE(pages[i].isNew);
            EXPECT_EQ(pages[i].cover, c.cover && i == 0);
            if (i >= first) {
                EXPECT_EQ(pages[i].width, c.widths[i - first]);
                EXPECT_EQ(pages[i].height, kPageHeight);
            }
        }
        // The cover is checked by its own two fields, as its size comes from the cover's lengths
        // and the spine and not from the page width.
        if (c.cover) {
            EXPECT_EQ(int(pages[0].coverWidth), c.coverWidth);
            EXPECT_EQ(int(pages[0].coverHeight), c.coverHeight);
        }
        // The storyboard shows every page file, and the album file is written.
        EXPECT_EQ(run.host.storyboard.size(), c.files);
        EXPECT_TRUE(run.host.storyboardFilesPresent);
        EXPECT_TRUE(QFileInfo::exists(run.album().get_LBM_FilePath()));
        // The ruler counts from the centre just for panoramic albums, whose files show two facing
        // pages.
        EXPECT_EQ(run.host.rulerFromCenter, c.panoramic);
    }
}

TEST(NewAlbumCreation, ATypeWithoutCoverWidthHasNoCoverPage)
{
    albumtest::Values type = albumtest::pixelAlbumType(QStringLiteral("No cover width"), true, true,
                                                       true);
    // The type still asks for a cover, but a cover width of 0 overrides that. The pages are
    // numbered without a gap: 11 files instead of 12, and file 0 is now the lone first page with
    // the single width.
    type["CoverPageWidth"] = QStringLiteral("0");
    CreationRun run(type);
    ASSERT_TRUE(run.create(QStringLiteral("20"), 0));
    EXPECT_FALSE(run.album().hasCoverPage());
    ASSERT_EQ(run.host.pages.size(), 11u);
    EXPECT_FALSE(run.host.pages[0].cover);
    EXPECT_EQ(run.host.pages[0].width, kSingleWidth);
}

TEST(NewAlbumCreation, RoundsLengthsToWholePixelsWithAHalfGoingDown)
{
    // The half is the case to watch: 1180.5 gives 1180, where the usual rounding would give 1181.
    // The spine is treated differently from the page width, as 21.3 keeps its fraction and only
    // 21.7 moves, up to 22.
    const struct {
        const char* width;
        int pageWidth;
        const char* spine;
        float spineWidth;
    } cases[] = {
        {"1180.5", 1180, "21.3", 21.3f},
        {"1180.6", 1181, "21.7", 22.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        albumtest::Values type = albumtest::pixelAlbumType(QStringLiteral("Rounding"), true, false,
                                                           false);
        type["PageWidth"] = QString::fromLatin1(c.width);
        type["SpineWidth"] = QString::fromLatin1(c.spine);
        CreationRun run(type);
        ASSERT_TRUE(run.create(QStringLiteral("20"), 0));
        EXPECT_EQ(run.creation->getPageWidth(), c.pageWidth);
        EXPECT_FLOAT_EQ(run.album().spineWidth(), c.spineWidth);
        // The binding width keeps its half pixel in the album; the fraction disappears only when a
        // page's width is calculated from it.
        EXPECT_FLOAT_EQ(run.album().bindWidth(), 12.5f);
    }
}

TEST(NewAlbumCreation, KeepsTheChoiceAndTheTypeInTheAlbum)
{
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Kept"), true, true, true));
    ASSERT_TRUE(run.create(QStringLiteral("24"), 1));
    CAlbumManager& album = run.album();
    EXPECT_EQ(album.noOfPages(), 24);
    // The chosen count also replaces the creation's own default, so both objects agree after a
    // successful run.
    EXPECT_EQ(run.creation->defaultPageNo(), 24);
    EXPECT_EQ(album.noOfCopies(), 1);
    EXPECT_EQ(album.getAlbumCode(), QStringLiteral("Kept"));
    EXPECT_EQ(album.albumType(), QStringLiteral("Kept"));
    EXPECT_TRUE(album.isPanaromic());
    EXPECT_TRUE(album.getAlbumFirstPgPosition());
    // The style is kept as the full entry that the chooser handed over, not just its name.
    EXPECT_EQ(album.getCoverPageStyle(), QStringLiteral("ALCOLOR=Red;Red linen"));
    EXPECT_EQ(album.getCoverPageType(), QStringLiteral("Hard cover"));
    EXPECT_EQ(album.barCodePath(), QStringLiteral("barcode.png"));
    EXPECT_EQ(album.getDPI(), 300);
    EXPECT_EQ(album.getAlbumOutlineWidth(), 2);
    EXPECT_EQ(album.centerMargin(), 8);
    // 600 x 400 pixels at 300 dpi, in the ruler's unit (inches when none was chosen).
    EXPECT_EQ(album.getDescription(), QStringLiteral("2.00 X 1.33 ( 300 ) - in"));
    // Built among the new albums, never in the shared temporary folder.
    EXPECT_EQ(QDir::cleanPath(album.get_LBM_ParentPath()),
              QDir::cleanPath(platform::Places::path(platform::Place::NewAlbums)));
}

TEST(NewAlbumCreation, CountsEachCreatedAlbumOnceAndNeverReusesAFolder)
{
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Counted"), true, false, false));
    ASSERT_TRUE(run.create(QStringLiteral("20"), 0));
    const QString firstAlbum = run.album().get_LBM_FilePath();
    // The counter lives in the host's profile, and a first album takes it from no entry to 1.
    EXPECT_EQ(run.host.profile.value(QStringLiteral("Dorvain/AlbumCount")), 1);
    // The host's records of the first run are dropped so that they do not mix with those of the
    // second.
    run.host.pages.clear();
    ASSERT_TRUE(run.create(QStringLiteral("20"), 0));
    EXPECT_EQ(run.host.profile.value(QStringLiteral("Dorvain/AlbumCount")), 2);
    // The same type is created twice in one run, so only the new folder name can tell the two
    // albums apart. The first album's file must still be there afterwards.
    EXPECT_NE(run.album().get_LBM_FilePath(), firstAlbum);
    EXPECT_TRUE(QFileInfo::exists(firstAlbum));
    EXPECT_EQ(run.pageFiles().size(), 10);
}

// The album file is written once, when every page is made, not again as each page joins.
TEST(NewAlbumCreation, WritesTheAlbumFileOnce)
{
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Once"), false, false, true));
    // The album file is written directly into this folder, while the pages go into a folder below
    // it. A watch does not reach into subfolders, so page files cause no events here.
    const QString folder = platform::Places::path(platform::Place::NewAlbums);
    // Non-blocking, so that reading an empty queue returns an error and ends the loop below
    // instead of waiting forever.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The temporaries' creations between the renames keep the kernel from merging these.
    ASSERT_GE(
        ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE),
        0);
    ASSERT_TRUE(run.create(QStringLiteral("24"), 1));
    // 24 single pages and the cover. This shows that many pages joined the album, without which a
    // single write would prove little.
    ASSERT_EQ(run.pageFiles().size(), 25);
    const QByteArray albumFile = QFileInfo(run.album().get_LBM_FilePath()).fileName().toUtf8();
    int albumWrites = 0;
    // The events are read in place through a cast, so the buffer needs the alignment of the event
    // structure.
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        // One read can return several events of different lengths, so the inner loop walks through
        // all of them before reading again.
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // A finished file arrives by being renamed into place, so a move to the album's name
            // is one write. Creations of temporaries are skipped, and the length is tested first
            // because an event may carry no name.
            if ((event->mask & IN_MOVED_TO) && event->len > 0 && albumFile == event->name)
                ++albumWrites;
            // The name follows the fixed part and its length includes the padding, so both must be
            // added to land on the next event.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(albumWrites, 1);
}

TEST(NewAlbumCreation, ProposesTheNextNumberAfterTheLargest)
{
    const QString base = platform::Strings::localized(QStringLiteral("ALBUM_NAME"));
    jorv::test::TempDir folder;
    // The gaps at 1, 2 and 4 to 6 are left open: the next number is the largest plus one, 7 + 1 =
    // 8, not the first free one.
    for (const QString& name : {base, base + QStringLiteral("3"), base + QStringLiteral("7")})
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    // A file whose name has another ending does not count, or the proposal would be 13.
    jorv::test::touch(folder.filePath(base + QStringLiteral("12.bak")));
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Named"), true, false, false));
    EXPECT_EQ(run.creation->getNextAlbumName(folder.path()), base + QStringLiteral("8"));
    // The proposal is also kept in the creation, so asking for a name changes its state.
    EXPECT_EQ(run.creation->albumName(), base + QStringLiteral("8"));
    jorv::test::TempDir empty;
    // Without an earlier album the bare name is proposed, with no number.
    EXPECT_EQ(run.creation->getNextAlbumName(empty.path()), base);
}

TEST(NewAlbumCreation, SizesThePagesOfAnOpenAlbumByTheirIndex)
{
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Reopened"), true, true, true));
    ASSERT_TRUE(run.create(QStringLiteral("20"), 0));
    // The album has 12 files, 0 to 11: the cover, the lone first page, the spreads and the lone
    // last page. The cover's entry here is the spread width of 1270, not the 1271 of the cover
    // itself.
    const struct {
        int index;
        bool cover;
        int width;
    } cases[] = {{1, false, kSingleWidth},
                 {5, false, kSpreadWidth},
                 {11, false, kSingleWidth},
                 {0, true, kSpreadWidth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The calculation takes the page from the host's current index, so this must be set before
        // the call.
        run.host.index = c.index;
        run.creation->calculatePageDimensions();
        EXPECT_EQ(run.album().isCoverPage(), c.cover);
        EXPECT_EQ(run.album().getPageSettings().getWidth(), c.width);
    }
    // Mode by mode, from width 600, margin 35 and binding 12.5.
    run.creation->calculatePageSizeWithMargin(2);
    EXPECT_EQ(run.album().getPageSettings().getWidth(), kSingleWidth);
    run.creation->calculatePageSizeWithMargin(1);
    EXPECT_EQ(run.album().getPageSettings().getWidth(), kSpreadWidth);
    EXPECT_EQ(run.album().getPageSettings().getHeight(), kPageHeight);
}

TEST(NewAlbumCreation, AnAlbumWithoutPageContentSizeKeepsItsPageSize)
{
    CreationRun run(albumtest::pixelAlbumType(QStringLiteral("Read"), false, false, false));
    // Built by hand and not by a creation run, so what is not set here, such as the binding width,
    // adds nothing to the sizes below.
    auto album = std::make_unique<CAlbumManager>();
    album->setAlbumWidth(600);
    album->setAlbumHeight(400);
    album->setAlbumLeftMargin(35);
    album->setNoOfPages(4);
    // The host takes ownership; the reference stays usable for as long as the host keeps this
    // album.
    CAlbumManager& open = run.host.takeAlbum(std::move(album));
    run.host.index = 1;
    // As read from a file whose page content size is 0.
    run.creation->setPageWidth(0);
    run.creation->setPageHeight(0);
    run.creation->calculatePageDimensions();
    EXPECT_EQ(open.getPageSettings().getWidth(), 600);
    EXPECT_EQ(open.getPageSettings().getHeight(), 400);
    run.creation->setPageWidth(600);
    run.creation->setPageHeight(400);
    run.creation->calculatePageDimensions();
    // With a content size the margin counts again: 600 + 35 = 635, without the 12.5 of binding
    // that the other tests include.
    EXPECT_EQ(open.getPageSettings().getWidth(), 635);
}

} // namespace
