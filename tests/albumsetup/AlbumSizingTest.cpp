// The sizing rules of a new album: pixel rounding, page sizes per mode, the plan of cover, spreads
// and single pages, and the proposed album name.
#include "albumsetup/AlbumSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace albumsetup;

TEST(AlbumSizing, PixelRoundingGoesToTheNearestPixelWithAHalfGoingDown)
{
    // whole and rounded differ for fractions up to one half: 1180.5 gives 1180 whole pixels, but
    // pixelRound leaves it at 1180.5. Above one half both go up, so 21.7 gives 22. Text without a
    // number counts as 0.
    const struct {
        const char* value;
        // 0 takes the value as pixels and ignores the resolution; the others convert with it, as
        // in 100 / 25.4 * 300 = 1181.10 for unit 2, millimetres.
        int units;
        float dpi;
        int whole;
        float rounded;
    } cases[] = {
        {"1180.5", 0, 300.0f, 1180, 1180.5f}, {"1180.6", 0, 300.0f, 1181, 1181.0f},
        {"21.3", 0, 300.0f, 21, 21.3f},       {"21.7", 0, 300.0f, 22, 22.0f},
        {"100", 2, 300.0f, 1181, 1181.1023f}, // 1181.10 pixels
        {"2", 1, 300.0f, 600, 600.0f},        // inches
        {"2.54", 3, 100.0f, 100, 100.0f},     // centimetres
        {"abc", 2, 300.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(recordWholePixels(c.value, c.units, c.dpi), c.whole);
        EXPECT_NEAR(pixelRound(recordPixels(c.value, c.units, c.dpi)), c.rounded, 1e-3f);
    }
    // A spine keeps a fraction of at most one half.
    EXPECT_FLOAT_EQ(pixelRound(21.3f), 21.3f);
    EXPECT_FLOAT_EQ(pixelRound(21.7f), 22.0f);
    EXPECT_FLOAT_EQ(pixelRound(100.5f), 100.5f);
}

TEST(AlbumSizing, PageWidthsFollowTheirMode)
{
    // A page that is not a spread has one side margin and the binding: 600 + 35 + 12.5 = 647.5,
    // cut to 647. A spread has two pages and two margins: 1200 + 70 = 1270. The height is 800 + 2
    // * 20 = 840 for both, and an unknown mode such as 7 is sized like a single page.
    const struct {
        int mode;
        int width;
    } cases[] = {{kSinglePageOfSpreads, 647}, {kSpread, 1270}, {kSinglePage, 647}, {7, 647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(pageSizeWithMargin(c.mode, 600, 800, 35, 20, 12.5f), (PageSize{c.width, 840}));
    }
    // A bind width truncates with the width; the spread never has one.
    EXPECT_EQ(pageSizeWithMargin(kSinglePage, 600, 800, 35, 20, 12.99f).width, 647);
    EXPECT_EQ(pageSizeWithMargin(kSpread, 600, 800, 35, 20, 99.0f).width, 1270);
}

TEST(AlbumSizing, TheCoverHoldsBothSidesTheSpineAndItsMargins)
{
    EXPECT_EQ(coverPageSize(177, 177, 3602.36f, 3661.42f, 94.5f),
              (PageSize{int(2 * 177 + 2 * 3602.36f + 94.5f), int(2 * 177 + 3661.42f)}));
    // Unequal margins show which is which: 2 * 10 + 2 * 100 + 21.3 = 241.3 gives the width 241,
    // and 2 * 5 + 200 = 210 the height. The call above has equal margins and could not tell them
    // apart.
    EXPECT_EQ(coverPageSize(10, 5, 100.0f, 200.0f, 21.3f), (PageSize{241, 210}));
}

struct PlanCase {
    const char* name;
    AlbumShape shape;
    // Counts the cover too, so with a cover it is one more than modes has entries.
    int files;
    // Mode of every page file after the cover; the cover is checked apart.
    std::vector<int> modes;
};

std::vector<int> modesOf(int count, int first, int last, int inner)
{
    std::vector<int> modes(std::size_t(count), inner);
    // front() and back() are undefined on an empty vector. With one page both name the same entry,
    // and last wins.
    if (count > 0) {
        modes.front() = first;
        modes.back() = last;
    }
    return modes;
}

TEST(AlbumSizing, ThePagePlanGivesCoverSpreadsAndSinglePages)
{
    // In the expected modes 0 is a lone page beside spreads, 1 a spread and 2 a page of a
    // single-page album. 20 pages from the right make a lone first page, nine spreads and a lone
    // last page. 21 pages from the left make 21 / 2 = 10 spreads, so the odd page gets no file.
    const PlanCase cases[] = {
        {"panoramic 20, first right, cover", {20, true, true, true}, 12, modesOf(11, 0, 0, 1)},
        {"panoramic 20, first left, no cover", {20, true, false, false}, 10, modesOf(10, 1, 1, 1)},
        {"panoramic 20, first right, no cover", {20, true, true, false}, 11, modesOf(11, 0, 0, 1)},
        {"panoramic 21, first left, cover", {21, true, false, true}, 11, modesOf(10, 1, 1, 1)},
        {"single 24, cover", {24, false, false, true}, 25, modesOf(24, 2, 2, 2)},
        {"single 24, first right, no cover", {24, false, true, false}, 24, modesOf(24, 2, 2, 2)},
        {"no pages", {0, true, false, false}, 0, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(pageFileCount(c.shape), c.files);
        const int first = c.shape.hasCover ? 1 : 0;
        EXPECT_EQ(isCoverPage(c.shape, 0), c.shape.hasCover);
        for (int i = first; i < c.files; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(isCoverPage(c.shape, i));
            EXPECT_EQ(pageModeAt(c.shape, i), c.modes.at(std::size_t(i - first)));
        }
    }
}

TEST(AlbumSizing, PageFileCountsOfTheLargestPageCountsDoNotOverflow)
{
    const int most = std::numeric_limits<int>::max();
    // The cover would make the count one more than an int holds, so it stays at the maximum. The
    // panoramic sum below halves first and fits.
    EXPECT_EQ(pageFileCount({most, false, false, true}), most);
    EXPECT_EQ(pageFileCount({most, false, true, false}), most);
    EXPECT_EQ(pageFileCount({most, true, true, true}), most / 2 + 2);
}

TEST(AlbumSizing, TheProposedNameTakesTheNextFreeNumber)
{
    // The proposal is one above the highest number in use, not the first gap: 3 and 7 give 8. A
    // bare name or one without a number counts as 0, names with a dot do not count, and case
    // matters. 2147483648 still counts, while 99999999999 is passed over.
    const struct {
        const char* name;
        QStringList entries;
        const char* base;
        const char* proposal;
    } cases[] = {
        {"empty folder", {}, "Album", "Album"},
        {"numbers 3 and 7 and a dotted name",
         {"Album", "Album3", "Album7", "Album9.xlb", "Album12.bak"},
         "Album",
         "Album8"},
        {"bare name only", {"Album"}, "Album", "Album1"},
        {"no number after the name", {"AlbumX"}, "Album", "Album1"},
        {"other entries only", {"Other", "Albu", "album4"}, "Album", "Album"},
        {"eleven characters", {"Jorv Album ", "Jorv Album 2"}, "Jorv Album ", "Jorv Album 3"},
        {"a number beyond int",
         {"Album2147483647", "Album2147483648", "Album99999999999"},
         "Album",
         "Album2147483649"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString proposal = nextAlbumName(c.entries, QString::fromLatin1(c.base));
        EXPECT_EQ(proposal, QString::fromLatin1(c.proposal));
        EXPECT_FALSE(c.entries.contains(proposal));
    }
}

} // namespace
